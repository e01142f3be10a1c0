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

namespace {

Autopilot::Settings noseFirst()
{
    Autopilot::Settings settings;
    settings.tailFirst = false;
    return settings;
}

// One step from a fresh nose-first autopilot: a craft at the origin with its nose along +x.
struct NoseFirstCase {
    const char* name;
    const char* what;
    NxVec3 velocity;
    NxVec3 target;
    float steering;
    float acceleration;
    bool handBrake;
};

class AutopilotNoseFirst : public testing::TestWithParam<NoseFirstCase> { };

} // namespace

TEST_P(AutopilotNoseFirst, FirstStep)
{
    const NoseFirstCase& c = GetParam();
    Autopilot autopilot(noseFirst());
    const DriveInput in = autopilot.keys(kOrigin, kAlongX, c.velocity, 0.0f, c.target);
    EXPECT_EQ(in.steering, c.steering) << c.what;
    EXPECT_EQ(in.acceleration, c.acceleration) << c.what;
    EXPECT_EQ(in.handBrake, c.handBrake) << c.what;
    EXPECT_FALSE(autopilot.isReversing()) << c.what;
}

// Right (+1) swings the nose towards +z under power, the other way on the brake.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotNoseFirst,
    testing::Values(NoseFirstCase {"AimWellOffPivots",
                                   "waypoint 60 deg to the right: forward and right on "
                                   "the hand brake",
                                   flat(10, 0), flat(20, 35), 1.0f, 1.0f, true},
                    NoseFirstCase {
                        "TooFastBrakesKeysSwapped",
                        "far too fast, waypoint a little to the left: brake, keys swapped",
                        flat(25, 0), flat(200, -30), 1.0f, -1.0f, false},
                    NoseFirstCase {"SlowAheadPowers", "slow, waypoint dead ahead: forward only",
                                   flat(3, 0), flat(200, 0), 0.0f, 1.0f, false}),
    [](const testing::TestParamInfo<NoseFirstCase>& info) { return std::string(info.param.name); });

// Once pivoting it holds the hand brake until the aim is well in front, not just back inside
// the angle that started it.
TEST(Autopilot, NoseFirstPivotsUntilTheAimIsWellInFront)
{
    const NxVec3 aim25Right = flat(200, 93); // 25 deg right of the nose
    Autopilot fresh(noseFirst());
    EXPECT_FALSE(fresh.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, aim25Right).handBrake);
    Autopilot pivoting(noseFirst());
    ASSERT_TRUE(pivoting.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, flat(20, 35)).handBrake);
    EXPECT_TRUE(pivoting.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, aim25Right).handBrake);
    EXPECT_FALSE(pivoting.keys(kOrigin, kAlongX, flat(0, 0), 0.0f, flat(200, 0)).handBrake);
}

// Nose first, the aim moves inside the waypoint towards the one after it: running straight at
// a waypoint where the course turns right, it already steers right; tail first it does not.
TEST(Autopilot, NoseFirstAimsInsideTheWaypointTowardsTheNext)
{
    const NxVec3 cruising = flat(12, 0);
    const NxVec3 waypoint = flat(60, 0);
    const NxVec3 after = flat(60, 100);
    Autopilot straight(noseFirst());
    EXPECT_EQ(straight.keys(kOrigin, kAlongX, cruising, 0.0f, waypoint).steering, 0.0f);
    Autopilot turning(noseFirst());
    EXPECT_EQ(turning.keys(kOrigin, kAlongX, cruising, 0.0f, waypoint, after).steering, 1.0f);
    Autopilot tailFirst;
    EXPECT_EQ(tailFirst.keys(kOrigin, kAlongX, cruising, 0.0f, waypoint, after).steering, 0.0f);
}
