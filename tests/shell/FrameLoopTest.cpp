/*
 * Tests the frame loop's parts one at a time: the 10 ms frame cap on a millisecond clock that
 * wraps, the ring of frame times behind gFps, the key map for each player's controls, and
 * runRaceStep on the game's own scene. The race tests build a CraftScene, load a two-waypoint
 * course from the temporary directory, and install the tracker, race state and level as globals,
 * which TearDown clears again. Each test starts both craft high above the water at rest. A step
 * then shows as a fall, and no step as the same pose with zero velocity.
 */
#include "shell/FrameLoop.h"

#include "CraftScene.h"
#include "physics/NxVehicleGearbox.h"
#include "scene/Level.h"
#include "shell/InitGame.h"
#include "shell/InputCallbacks.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A frame draws when now minus gLastFrameTime, taken modulo 2^32, is at least 10. From 0xFFFFFFFB
// to 5 that is 10 and it draws, to 4 it is 9 and it does not.
TEST(FrameCap, DrawsFromTenMillisecondsOnAcrossTheWrap)
{
    const struct {
        std::uint32_t last, now;
        bool draws;
    } cases[] = {
        {0u, 0u, false},
        {0u, 9u, false},
        {0u, 10u, true},
        {1000u, 1009u, false},
        {1000u, 1010u, true},
        {1000u, 5000u, true},
        {0xFFFFFFFBu, 4u, false},
        {0xFFFFFFFBu, 5u, true}, // 9 and 10 ms across 2^32
        {0xFFFFFFFFu, 0xFFFFFFFFu, false},
        {0u, 123456u, true}, // start-up leaves the last frame at 0: the first call draws
    };
    for (const auto& c : cases) {
        gLastFrameTime = c.last;
        EXPECT_EQ(frameCapPasses(c.now), c.draws) << c.last << " -> " << c.now;
        // Only a drawn frame moves gLastFrameTime, so the time of skipped calls adds up toward the
        // next draw.
        EXPECT_EQ(gLastFrameTime, c.draws ? c.now : c.last) << c.last << " -> " << c.now;
    }
}

// Ten frames of 0.02 s total 0.2 s, giving 50 fps. gFps changes only on every tenth record: frames
// 11 to 19 keep 50, and the tenth frame of 0.01 s gives 100.
TEST(FrameRateRing, ZeroUntilTheTenthFrameThenEveryTenth)
{
    double ring[10] = {};
    gFrameTimes = ring;
    gFrameTimeIndex = 0;
    gFps = 0.0;
    for (int frame = 1; frame <= 9; ++frame) {
        recordFrameTime(0.02);
        EXPECT_EQ(gFps, 0.0) << frame;
    }
    recordFrameTime(0.02);
    EXPECT_NEAR(gFps, 50.0, 1e-9);
    for (int frame = 11; frame <= 19; ++frame) {
        recordFrameTime(0.01);
        EXPECT_NEAR(gFps, 50.0, 1e-9) << frame;
    }
    recordFrameTime(0.01);
    EXPECT_NEAR(gFps, 100.0, 1e-9);
    gFrameTimes = nullptr;
    // With gFrameTimes null, nothing is recorded and gFps keeps its value.
    recordFrameTime(0.01); // no ring yet: nothing happens
    EXPECT_NEAR(gFps, 100.0, 1e-9);
}

// The letters drive one player each, the arrows add to both players, and space brakes both.
// Opposite inputs cancel. In "a with Right arrow", player 0's -1 and +1 steering sum to 0, while
// player 1 gets only the arrow's +1.
TEST(PlayerControls, KeysToSteeringAccelerationAndBrake)
{
    const struct {
        const char* name;
        std::vector<unsigned char> keys;
        PlayerControls player0, player1;
    } cases[] = {
        {"none", {}, {0, 0, false}, {0, 0, false}},
        {"player 0 letters", {'a', 'w'}, {-1, 1, false}, {0, 0, false}},
        {"player 1 letters", {'l', 'k'}, {0, 0, false}, {1, -1, false}},
        {"arrows drive both", {KEY_LEFT_ARROW, KEY_DOWN_ARROW}, {-1, -1, false}, {-1, -1, false}},
        {"a with Right arrow", {'a', KEY_RIGHT_ARROW}, {0, 0, false}, {1, 0, false}},
        {"forward and back cancel", {'w', 's', 'i', KEY_DOWN_ARROW}, {0, 0, false}, {0, 0, false}},
        {"space brakes both", {KEY_SPACE}, {0, 0, true}, {0, 0, true}},
        {"capitals do not drive", {'W', 'A', 'I', 'J'}, {0, 0, false}, {0, 0, false}},
    };
    for (const auto& c : cases) {
        // A 256-entry table indexed by key code, in the layout of gKeyState, where nonzero means
        // held.
        unsigned char keys[256] = {};
        for (unsigned char key : c.keys)
            keys[key] = 1;
        const PlayerControls p0 = readPlayerControls(keys, 0);
        const PlayerControls p1 = readPlayerControls(keys, 1);
        EXPECT_EQ(p0.steering, c.player0.steering) << c.name;
        EXPECT_EQ(p0.acceleration, c.player0.acceleration) << c.name;
        EXPECT_EQ(p0.handBrake, c.player0.handBrake) << c.name;
        EXPECT_EQ(p1.steering, c.player1.steering) << c.name;
        EXPECT_EQ(p1.acceleration, c.player1.acceleration) << c.name;
        EXPECT_EQ(p1.handBrake, c.player1.handBrake) << c.name;
    }
}

// The race step on the game's scene with both craft, the real tracker, state and level.
class RaceStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(craft.ready);
        // Clears keys left held by an earlier test.
        std::memset(gKeyState, 0, sizeof gKeyState);
        gFrameDependentPhysics = true;
        const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-step.course";
        // Waypoint 0 at (10.5, 2, 100.25) is where a restart places the craft. The second waypoint
        // is only there so the race does not end at the first.
        std::ofstream(path) << "waypoint,10.5,2,100.25\nwaypoint,300,0,0\n";
        tracker.load(path.c_str());
        gRaceTracker = &tracker;
        gRaceState = &race;
        gLevel = &level;
        // High above the water, apart, at rest: a step shows as a fall.
        craft.place(0, NxVec3(0.0f, 50.0f, 0.0f));
        craft.place(1, NxVec3(20.0f, 50.0f, 0.0f));
    }
    void TearDown() override
    {
        gRaceTracker = nullptr;
        gRaceState = nullptr;
        gLevel = nullptr;
    }

    // At the position (to rounding) and not moving: no step was made.
    bool stillAt(int player, const NxVec3& position) const
    {
        // The position is compared within 1e-4 to allow for float rounding, but the velocity must
        // be exactly zero.
        const NxActor* body = craft.body(player);
        return body->getGlobalPosition().distance(position) < 1e-4f &&
            body->getLinearVelocity() == NxVec3(0.0f, 0.0f, 0.0f);
    }

    CraftScene craft;
    RaceTracker tracker;
    RaceState race;
    Level level;
};

// In the countdown the controls are still read: player 0's pedal comes from 'w', and both hand
// brakes come from space. The scene is not stepped, and 'm' does not restart.
TEST_F(RaceStepTest, CountdownSetsControlsButDoesNotStep)
{
    gKeyState['w'] = 1;
    gKeyState['m'] = 1; // no restart outside the finished phase
    gKeyState[KEY_SPACE] = 1;
    runRaceStep(0.02);
    EXPECT_EQ(craft.craft[0]->getAccelerationPedal(), 1.0f);
    EXPECT_EQ(craft.craft[1]->getAccelerationPedal(), 0.0f);
    EXPECT_TRUE(craft.craft[0]->getHandBrake() && craft.craft[1]->getHandBrake());
    EXPECT_TRUE(stillAt(0, NxVec3(0.0f, 50.0f, 0.0f)));
    EXPECT_TRUE(stillAt(1, NxVec3(20.0f, 50.0f, 0.0f)));
    EXPECT_EQ(race.phase, RACE_PHASE_COUNTDOWN);
}

TEST_F(RaceStepTest, RacingStepsByFrameTimeOrByTheFixedStep)
{
    // With frame-dependent physics, one step lasts the frame time even at 0.15 s. Otherwise it
    // lasts the fixed 1/47 s. After one free-fall step, y velocity is -10 times the step: 0.15 s
    // gives -1.5. The tolerance is 1% of the step.
    const struct {
        bool frameDependent;
        double frameTime;
        float step;
    } cases[] = {
        {true, 0.15, 0.15f}, // unclamped
        {true, 0.02, 0.02f},
        {false, 0.15, 1.0f / 47.0f},
    };
    race.phase = RACE_PHASE_RACING;
    // Holding 'm' while racing must neither restart nor change the phase.
    gKeyState['m'] = 1;
    for (const auto& c : cases) {
        craft.place(0, NxVec3(0.0f, 50.0f, 0.0f));
        craft.place(1, NxVec3(20.0f, 50.0f, 0.0f));
        gFrameDependentPhysics = c.frameDependent;
        runRaceStep(c.frameTime);
        // Free fall for one step of the step length.
        for (int player = 0; player < 2; ++player)
            EXPECT_NEAR(craft.body(player)->getLinearVelocity().y, -10.0f * c.step, 0.01f * c.step)
                << c.frameTime << " " << c.frameDependent;
        EXPECT_EQ(race.phase, RACE_PHASE_RACING);
    }
}

TEST_F(RaceStepTest, RacingFrameDrivesWithThisFramesKeys)
{
    // Both craft resting on the water.
    craft.place(0, NxVec3(0.0f, 1.5f, 0.0f));
    craft.place(1, NxVec3(0.0f, 1.5f, 20.0f));
    // 600 steps of 0.01 s let both craft come to rest on the water, so any later forward speed
    // comes from the key.
    craft.settle(600);
    ASSERT_LT(craft.body(0)->getLinearVelocity().magnitude(), 0.05f);
    race.phase = RACE_PHASE_RACING;
    gKeyState['w'] = 1; // player 0 only
    runRaceStep(0.02);
    // The vehicle update between the controls and the step turned the key into torque
    // for this very step.
    const float forward0 = craft.body(0)->getLinearVelocity().x;
    const float forward1 = craft.body(1)->getLinearVelocity().x;
    // Both craft share the same step. Only player 0 held 'w', so only its x velocity gains.
    EXPECT_GT(forward0 - forward1, 0.01f);
}

TEST_F(RaceStepTest, RestartInTheFinishedPhaseRunsInOrderAndDoesNotStep)
{
    // Sets up every state a restart has to undo: tracker progress at 1, craft turned 120 degrees
    // about x and moving, wheels spinning, and a higher gear.
    race.phase = RACE_PHASE_FINISHED;
    level.getHovercraft(0)->nextWaypoint = 1;
    level.getHovercraft(1)->nextWaypoint = 1;
    // Tipped over and moving, wheels spinning in a high gear.
    for (int player = 0; player < 2; ++player) {
        craft.place(player, NxVec3(40.0f * player, 30.0f, 7.0f),
                    NxQuat(120.0f, NxVec3(1.0f, 0.0f, 0.0f)));
        craft.body(player)->setLinearVelocity(NxVec3(3.0f, -2.0f, 1.0f));
        craft.body(player)->setAngularVelocity(NxVec3(0.5f, 1.0f, 0.0f));
        NxVehicle* vehicle = craft.craft[player];
        for (NxU32 i = 0; i < vehicle->getNbWheels(); ++i)
            static_cast<NxWheel2*>(vehicle->getWheel(i))->getWheelShape()->setAxleSpeed(40.0f);
        vehicle->gearUp();
    }
    gKeyState['m'] = 1;
    // Player 1's 'i' is held as well, so the test shows the restart's controls replacing the keys'
    // controls.
    gKeyState['i'] = 1;
    runRaceStep(0.02);
    EXPECT_EQ(race.phase, RACE_PHASE_COUNTDOWN);
    EXPECT_EQ(level.getHovercraft(0)->nextWaypoint, 0);
    EXPECT_EQ(level.getHovercraft(1)->nextWaypoint, 0);
    // The restart's controls came after the keys': no acceleration, hand brake on.
    for (int player = 0; player < 2; ++player) {
        EXPECT_EQ(craft.craft[player]->getAccelerationPedal(), 0.0f) << player;
        EXPECT_TRUE(craft.craft[player]->getHandBrake()) << player;
        // Upright first, then the start pose: exactly at the start, nothing stepped.
        EXPECT_EQ(craft.body(player)->getAngularVelocity(), NxVec3(0.0f, 0.0f, 0.0f)) << player;
        const NxMat34 pose = craft.body(player)->getGlobalPose();
        // Rows near the x and y axes mean the rotation is back to identity, upright again.
        EXPECT_LT(pose.M.getRow(0).distance(NxVec3(1.0f, 0.0f, 0.0f)), 1e-6f) << player;
        EXPECT_LT(pose.M.getRow(1).distance(NxVec3(0.0f, 1.0f, 0.0f)), 1e-6f) << player;
        // Standing as at the first start, and shown so in this frame's speedometer.
        EXPECT_EQ(craft.craft[player]->averageWheelRpm(), 0.0f) << player;
        EXPECT_EQ(craft.craft[player]->getGears()->getGear(), 1) << player;
        EXPECT_EQ(craft.craft[player]->getDriveSpeed(), 0.0f) << player;
    }
    // The two start places are 5 either side of waypoint 0 along z: 100.25 - 5 and 100.25 + 5.
    EXPECT_TRUE(stillAt(0, NxVec3(10.5f, 2.0f, 95.25f)));
    EXPECT_TRUE(stillAt(1, NxVec3(10.5f, 2.0f, 105.25f)));
}

TEST_F(RaceStepTest, FinishedWithoutRestartKeyStaysFinished)
{
    race.phase = RACE_PHASE_FINISHED;
    // Upper-case 'M' is a different entry in the key table, so it does not restart.
    gKeyState['M'] = 1; // only the lower-case letter restarts
    runRaceStep(0.02);
    EXPECT_EQ(race.phase, RACE_PHASE_FINISHED);
    EXPECT_TRUE(stillAt(0, NxVec3(0.0f, 50.0f, 0.0f)));
    EXPECT_TRUE(stillAt(1, NxVec3(20.0f, 50.0f, 0.0f)));
}

} // namespace
