#include "shell/FrameLoop.h"

#include "FakeGameWorld.h"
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
    };
    for (const auto& c : cases) {
        gLastFrameTime = c.last;
        EXPECT_EQ(frameCapPasses(c.now), c.draws) << c.last << " -> " << c.now;
        EXPECT_EQ(gLastFrameTime, c.draws ? c.now : c.last) << c.last << " -> " << c.now;
    }
}

TEST(FrameCap, FirstCallDraws)
{
    gLastFrameTime = 0; // as at start-up
    EXPECT_TRUE(frameCapPasses(123456u));
}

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
    recordFrameTime(0.01); // no ring yet: nothing happens
    EXPECT_NEAR(gFps, 100.0, 1e-9);
}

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

// The race step over a fake world, with the real tracker, state and level.
class RaceStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(gKeyState, 0, sizeof gKeyState);
        gFrameDependentPhysics = true;
        const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-step.course";
        std::ofstream(path) << "waypoint,10.5,2,100.25\nwaypoint,300,0,0\n";
        tracker.load(path.c_str());
        gRaceTracker = &tracker;
        gRaceState = &race;
        gLevel = &level;
    }
    void TearDown() override
    {
        gRaceTracker = nullptr;
        gRaceState = nullptr;
        gLevel = nullptr;
    }

    FakeGameWorld world;
    RaceTracker tracker;
    RaceState race;
    Level level;
};

TEST_F(RaceStepTest, CountdownSetsControlsButDoesNotStep)
{
    gKeyState['w'] = 1;
    gKeyState['m'] = 1; // no restart outside the finished phase
    runRaceStep(world, 0.02);
    EXPECT_EQ(world.calls, (Calls {"controls 0 0 off 1 off off", "controls 1 0 off 0 off off"}));
    EXPECT_EQ(race.phase, RACE_PHASE_COUNTDOWN);
}

TEST_F(RaceStepTest, RacingStepsByFrameTimeOrByTheFixedStep)
{
    race.phase = RACE_PHASE_RACING;
    gKeyState['m'] = 1;
    runRaceStep(world, 0.5); // unclamped
    gFrameDependentPhysics = false;
    runRaceStep(world, 0.5);
    EXPECT_EQ(world.calls,
              (Calls {"controls 0 0 off 0 off off", "controls 1 0 off 0 off off", "vehicles 0.5",
                      "step 0.5", "controls 0 0 off 0 off off", "controls 1 0 off 0 off off",
                      "vehicles 0.021276595", "step 0.021276595"}));
    EXPECT_EQ(race.phase, RACE_PHASE_RACING);
}

TEST_F(RaceStepTest, RestartInTheFinishedPhaseRunsInOrderAndDoesNotStep)
{
    race.phase = RACE_PHASE_FINISHED;
    level.getHovercraft(0)->nextWaypoint = 1;
    level.getHovercraft(1)->nextWaypoint = 1;
    gKeyState['m'] = 1;
    gKeyState['i'] = 1;
    runRaceStep(world, 0.02);
    EXPECT_EQ(world.calls,
              (Calls {"controls 0 0 off 0 off off", "controls 1 0 off 1 off off",
                      "controls 0 0 off 0 off on", "controls 1 0 off 0 off on", "upright 0",
                      "upright 1", "linear 0", "linear 1", "angular 0", "angular 1",
                      "pose 0 10.5 2 95.25", "pose 1 10.5 2 105.25"}));
    EXPECT_EQ(race.phase, RACE_PHASE_COUNTDOWN);
    EXPECT_EQ(level.getHovercraft(0)->nextWaypoint, 0);
    EXPECT_EQ(level.getHovercraft(1)->nextWaypoint, 0);
}

TEST_F(RaceStepTest, FinishedWithoutRestartKeyStaysFinished)
{
    race.phase = RACE_PHASE_FINISHED;
    gKeyState['M'] = 1; // only the lower-case letter restarts
    runRaceStep(world, 0.02);
    EXPECT_EQ(world.calls.size(), 2u);
    EXPECT_EQ(race.phase, RACE_PHASE_FINISHED);
}

} // namespace
