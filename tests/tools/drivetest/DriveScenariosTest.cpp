#include "tools/drivetest/DriveScenarios.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr float kHundredPerSecond = 0.01f;
constexpr float kFixedStep = 0.021276595f; // 1/47 s

struct Scenario {
    const char* name;
    float stepSeconds;
    std::function<ScenarioResult(const DriveTestOptions&)> run;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// The handling targets on flat ground, for the hovercraft as the game builds it. Gear-change
// lines may appear on standard output; they are the game's.
const Scenario kScenarios[] = {
    {"RestsOnItsWheels", kHundredPerSecond, runRest},
    {"Accelerates", kHundredPerSecond, runAcceleration},
    {"TurnsLeftOnTheLeftKey", kHundredPerSecond,
     [](const DriveTestOptions& o) { return runSteering(o, -1.0f); }},
    {"TurnsRightOnTheRightKey", kHundredPerSecond,
     [](const DriveTestOptions& o) { return runSteering(o, 1.0f); }},
    {"BrakesThenReverses", kHundredPerSecond, runBraking},
    {"HandBrakeSlowsIt", kHundredPerSecond, runHandBrake},
    {"ResetUprightFromTheRoof", kHundredPerSecond, runUprightReset},
    {"TwoCraftTouchAtTheStart", kHundredPerSecond, runStartContact},
    // A turn dies away once the steering key is let go, after a short and a long press.
    {"ALetGoTurnDiesAway", kHundredPerSecond, runControllability},
    // The fixed step must stay stable too, and its slower steering ramp must still get the
    // held turn round, sliding, both ways.
    {"RestsAtTheFixedStep", kFixedStep, runRest},
    {"TouchesAtTheFixedStep", kFixedStep, runStartContact},
    {"TurnsLeftAtTheFixedStep", kFixedStep,
     [](const DriveTestOptions& o) { return runSteering(o, -1.0f); }},
    {"TurnsRightAtTheFixedStep", kFixedStep,
     [](const DriveTestOptions& o) { return runSteering(o, 1.0f); }},
    {"ALetGoTurnDiesAwayAtTheFixedStep", kFixedStep, runControllability},
    // Raced, then restarted as the frame loop restarts: the craft stands as at a fresh start,
    // and reverse and the forward brake after it give the same figures to the last bit.
    {"ARestartedRaceDrivesLikeAFreshStart", kHundredPerSecond, runRestart},
    {"ARestartedRaceDrivesLikeAFreshStartAtTheFixedStep", kFixedStep, runRestart},
};

// One scenario per test, so that ctest runs them side by side.
class DriveScenarios : public testing::TestWithParam<Scenario> { };

TEST_P(DriveScenarios, MeetsItsTargets)
{
    DriveTestOptions options;
    options.stepSeconds = GetParam().stepSeconds;
    const ScenarioResult result = GetParam().run(options);
    std::string measures;
    for (const std::string& m : result.measures)
        measures += "\n  " + m;
    EXPECT_TRUE(result.passed) << result.name << measures << "\n" << formatTable(result.table);
}

INSTANTIATE_TEST_SUITE_P(Handling, DriveScenarios, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
