#include "tools/drivetest/DriveScenarios.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void expectPassed(const ScenarioResult& result)
{
    std::string measures;
    for (const std::string& m : result.measures)
        measures += "\n  " + m;
    EXPECT_TRUE(result.passed) << result.name << measures << "\n" << formatTable(result.table);
}

DriveTestOptions hundredHertz()
{
    DriveTestOptions options;
    options.stepSeconds = 0.01f;
    return options;
}

} // namespace

// The handling targets, on flat ground at 100 steps per second, for the hovercraft as the
// game builds it. Gear-change lines may appear on standard output; they are the game's.
TEST(DriveScenarios, RestsOnItsWheels)
{
    expectPassed(runRest(hundredHertz()));
}
TEST(DriveScenarios, Accelerates)
{
    expectPassed(runAcceleration(hundredHertz()));
}
TEST(DriveScenarios, TurnsLeftOnTheLeftKey)
{
    expectPassed(runSteering(hundredHertz(), -1.0f));
}
TEST(DriveScenarios, TurnsRightOnTheRightKey)
{
    expectPassed(runSteering(hundredHertz(), 1.0f));
}
TEST(DriveScenarios, BrakesThenReverses)
{
    expectPassed(runBraking(hundredHertz()));
}
TEST(DriveScenarios, HandBrakeSlowsIt)
{
    expectPassed(runHandBrake(hundredHertz()));
}
TEST(DriveScenarios, ResetUprightFromTheRoof)
{
    expectPassed(runUprightReset(hundredHertz()));
}
TEST(DriveScenarios, TwoCraftTouchAtTheStart)
{
    expectPassed(runStartContact(hundredHertz()));
}

// The fixed 1/47 s step must stay stable too.
TEST(DriveScenarios, RestsAndTouchesAtTheFixedStep)
{
    DriveTestOptions options;
    options.stepSeconds = 0.021276595f;
    expectPassed(runRest(options));
    expectPassed(runStartContact(options));
}

// Its slower steering ramp must still get the held turn round, sliding, both ways.
TEST(DriveScenarios, TurnsBothWaysAtTheFixedStep)
{
    DriveTestOptions options;
    options.stepSeconds = 0.021276595f;
    expectPassed(runSteering(options, -1.0f));
    expectPassed(runSteering(options, 1.0f));
}

// A turn dies away once the steering key is let go, after a short and a long press, at
// both steps.
class DriveControl : public testing::TestWithParam<float> { };

TEST_P(DriveControl, ALetGoTurnDiesAway)
{
    DriveTestOptions options;
    options.stepSeconds = GetParam();
    expectPassed(runControllability(options));
}

// Raced, then restarted as the frame loop restarts: reverse and the forward brake after it
// give the figures of a fresh start, at both steps.
TEST_P(DriveControl, ARestartedRaceDrivesLikeAFreshStart)
{
    DriveTestOptions options;
    options.stepSeconds = GetParam();
    expectPassed(runRestart(options));
}

INSTANTIATE_TEST_SUITE_P(Steps, DriveControl, testing::Values(0.01f, 0.021276595f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param < 0.015f ? std::string("HundredPerSecond")
                                                        : std::string("FixedStep47");
                         });
