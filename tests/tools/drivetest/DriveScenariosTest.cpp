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
