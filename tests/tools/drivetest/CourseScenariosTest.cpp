#include "tools/drivetest/CourseScenarios.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sample course's collision built as start-up builds it, at the frame-dependent 100
// steps per second and at the fixed 1/47 s step.
class CourseScenarios : public testing::TestWithParam<float> {
protected:
    DriveTestOptions options() const
    {
        DriveTestOptions o;
        o.stepSeconds = GetParam();
        return o;
    }

    static void expectPassed(const ScenarioResult& result)
    {
        std::string measures;
        for (const std::string& m : result.measures)
            measures += "\n  " + m;
        EXPECT_TRUE(result.passed) << result.name << measures << "\n" << formatTable(result.table);
    }
};

} // namespace

// Waypoint 0 of the course file, -5 and +5 along z: both land on the water and settle on
// four wheels, nothing falls through or flies off.
TEST_P(CourseScenarios, BothCraftSettleOnTheWaterAtTheStart)
{
    expectPassed(runCourseStart(options()));
}

// Both holding forward for 10 s from there: on or above the water, finite and bounded, and
// well along +x, the way to waypoint 1.
TEST_P(CourseScenarios, BothCraftDriveAlongTheFirstLeg)
{
    expectPassed(runCourseDrive(options()));
}

// Driven at the sea stack's steep face: it turns round and comes back out, no hull point
// deep in the rock, not thrown high.
TEST_P(CourseScenarios, ACraftDrivenAtASteepRockFaceComesBackOff)
{
    expectPassed(runRockFace(options()));
}

// Player 0 driven by the autopilot with the race's reach rule, from the start placement and
// its neighbours: in nearly all of them every waypoint reached in order within the time
// limit, nothing through the water, thrown high, spun or sped up past what the craft can do.
TEST_P(CourseScenarios, TheAutopilotGetsRoundTheWholeLap)
{
    expectPassed(runCourseLaps(options(), true));
}

// The same driven nose first only, the reverse key only braking: nearly all the starts get
// round too, with what failed printed.
TEST_P(CourseScenarios, TheForwardOnlyAutopilotGetsRoundTheWholeLap)
{
    expectPassed(runCourseLaps(options(), false));
}

INSTANTIATE_TEST_SUITE_P(Steps, CourseScenarios, testing::Values(0.01f, 0.021276595f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param < 0.015f ? std::string("HundredPerSecond")
                                                        : std::string("FixedStep47");
                         });
