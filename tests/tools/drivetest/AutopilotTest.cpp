#include "tools/drivetest/Autopilot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const NxVec3 kOrigin(0.0f, 0.0f, 0.0f);
const NxVec3 kAlongX(1.0f, 0.0f, 0.0f);

NxVec3 flat(float x, float z)
{
    return NxVec3(x, 0.0f, z);
}

// One step from a fresh autopilot: a craft at the origin with its nose along +x.
struct KeysCase {
    const char* name;
    const char* what;
    NxVec3 velocity;
    float turnRate;
    NxVec3 target;
    float steering;
    float acceleration;
};

class AutopilotKeys : public testing::TestWithParam<KeysCase> { };

} // namespace

TEST_P(AutopilotKeys, FirstStep)
{
    const KeysCase& c = GetParam();
    Autopilot autopilot;
    const DriveInput in = autopilot.keys(kOrigin, kAlongX, c.velocity, c.turnRate, c.target);
    EXPECT_EQ(in.steering, c.steering) << c.what;
    EXPECT_EQ(in.acceleration, c.acceleration) << c.what;
    EXPECT_FALSE(in.handBrake) << c.what;
}

// Forward with right (+1) swings the nose towards +z, with left towards -z; backing swaps
// them. The nose only swings under power.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotKeys,
    testing::Values(
        KeysCase {"AtRestAhead", "at rest, waypoint dead ahead", flat(0, 0), 0.0f, flat(100, 0),
                  0.0f, 1.0f},
        KeysCase {"Right", "waypoint to the right", flat(5, 0), 0.0f, flat(100, 50), 1.0f, 1.0f},
        KeysCase {"Left", "waypoint to the left", flat(5, 0), 0.0f, flat(100, -50), -1.0f, 1.0f},
        KeysCase {"SwingingTooFast", "already swinging left faster than it can stop: counter",
                  flat(5, 0), 1.0f, flat(100, -5), 1.0f, 1.0f},
        KeysCase {"AtCruise", "straight on at the wanted speed", flat(12, 0), 0.0f, flat(200, 0),
                  0.0f, 0.0f},
        KeysCase {"TooFast", "straight on, far too fast for a near waypoint", flat(25, 0), 0.0f,
                  flat(30, 0), 0.0f, -1.0f},
        KeysCase {"Behind", "waypoint behind, at rest: the tail is driven at it, keys swapped",
                  flat(0, 0), 0.0f, flat(-100, -20), -1.0f, -1.0f}),
    [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

// Braking, then asking for forward: the game would brake on, so the keys are let go for a step.
TEST(Autopilot, LetsGoForAStepBetweenReverseAndForward)
{
    Autopilot autopilot;
    const NxVec3 fast = flat(25, 0);
    ASSERT_EQ(autopilot.keys(kOrigin, kAlongX, fast, 0.0f, flat(30, 0)).acceleration, -1.0f);
    const NxVec3 slow = flat(5, 0);
    EXPECT_EQ(autopilot.keys(kOrigin, kAlongX, slow, 0.0f, flat(300, 0)).acceleration, 0.0f);
    EXPECT_EQ(autopilot.keys(kOrigin, kAlongX, slow, 0.0f, flat(300, 0)).acceleration, 1.0f);
}

// Forward held while the craft does not move its way (the game brakes): let go for a step
// after stallSteps, then press again.
TEST(Autopilot, LetsGoWhenForwardDoesNotSpeedItUp)
{
    Autopilot autopilot;
    const int stall = autopilot.getSettings().stallSteps;
    int released = -1;
    for (int step = 0; step < 3 * stall && released < 0; ++step) {
        if (autopilot.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, flat(100, 0)).acceleration == 0.0f)
            released = step;
    }
    EXPECT_EQ(released, stall);
    EXPECT_EQ(autopilot.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, flat(100, 0)).acceleration, 1.0f);
}

// Nose first, the reverse key only ever brakes: a waypoint behind a craft at rest is reached
// by swinging round under power, and a craft running too fast at a near waypoint brakes.
TEST(Autopilot, NoseFirstNeverBacksAndBrakesWhenTooFast)
{
    Autopilot::Settings noseFirst;
    noseFirst.tailFirst = false;
    Autopilot behind(noseFirst);
    for (int step = 0; step < 5; ++step) {
        const DriveInput in = behind.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, flat(-100, -20));
        EXPECT_GE(in.acceleration, 0.0f) << step;
        EXPECT_NE(in.steering, 0.0f) << step;
        EXPECT_FALSE(behind.isReversing()) << step;
    }
    Autopilot fast(noseFirst);
    EXPECT_EQ(fast.keys(kOrigin, kAlongX, flat(25, 0), 0.0f, flat(30, 0)).acceleration, -1.0f);
}
