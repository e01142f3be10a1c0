/*
 * Tests the RaceTracker: load reads a course file of waypoint lines, and each update moves each
 * craft's nextWaypoint on when the craft is within reach, keeps per-player snapshots of the index
 * it had before that update, and sets the race phase and winner once the last index is reached.
 * The fixture writes the course files to the test temp folder and holds its own Level for the two
 * craft and a RaceState; the tests set positions and indices directly before calling update.
 */
#include "shell/RaceTracker.h"

#include "scene/Level.h"
#include "scene/WaypointList.h"
#include "shell/RaceState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

std::string writeCourse(const std::string& name, const std::string& content)
{
    // The process id in the name keeps two test processes running at once from writing the same
    // file.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned for loading.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Waypoints along x, 100 apart; the craft stand where a test puts them.
class RaceTrackerTest : public ::testing::Test {
protected:
    // Waypoint i sits at x = i * 100, so load(3) gives waypoints at 0, 100 and 200, and the last
    // index is 2.
    void load(int waypoints)
    {
        std::string content;
        for (int i = 0; i < waypoints; ++i)
            content += "waypoint," + std::to_string(i * 100) + ",0,0\n";
        tracker.load(writeCourse("race" + std::to_string(waypoints) + ".course", content).c_str());
    }
    Hovercraft& craft(int player) { return *level.getHovercraft(player); }
    // z is 5, so a craft is always 5 off the line of waypoints.
    void place(int player, double x) { craft(player).position = Vector3d(x, 0.0, 5.0); }

    RaceTracker tracker;
    Level level;
    RaceState race;
};

TEST_F(RaceTrackerTest, LoadResetsTheHudValues)
{
    load(3);
    ASSERT_NE(tracker.getWaypointList(), nullptr);
    EXPECT_EQ(tracker.getWaypointList()->getCount(), 3);
    EXPECT_EQ(tracker.getWinner(), 0);
    EXPECT_EQ(tracker.getPlayerWaypoint(0), 0);
    EXPECT_EQ(tracker.getPlayerWaypoint(1), 0);
}

// In the first update both craft reach waypoint 0 and move on to 1, while the snapshot still shows
// 0. In the second, player 0 at x = 100 reaches waypoint 1 and moves on to 2, and the snapshot
// shows 1. The out-of-range indices 2 and -1 return the same 1 as player 1.
TEST_F(RaceTrackerTest, SnapshotsShowTheIndicesBeforeTheAdvance)
{
    load(3);
    place(0, 0.0);
    place(1, 0.0); // both beside the start, inside the reach radius
    tracker.update(&level, &race);
    EXPECT_EQ(craft(0).nextWaypoint, 1);
    EXPECT_EQ(craft(1).nextWaypoint, 1);
    EXPECT_EQ(tracker.getPlayerWaypoint(0), 0);
    place(0, 100.0);
    tracker.update(&level, &race);
    EXPECT_EQ(craft(0).nextWaypoint, 2);
    EXPECT_EQ(craft(1).nextWaypoint, 1);
    EXPECT_EQ(tracker.getPlayerWaypoint(0), 1);
    for (int player : {1, 2, -1})
        EXPECT_EQ(tracker.getPlayerWaypoint(player), 1) << player;
    EXPECT_EQ(race.phase, RACE_PHASE_COUNTDOWN); // the tracker never touches the phase otherwise
}

// With three waypoints the last index is 2. A craft whose next index is 2 and that stands at x =
// 200 finishes. When both finish in one update the winner is 1, because player 1 is judged after
// player 0. At x = 180 the craft is about 20.6 from waypoint 2, which is out of reach, so the race
// keeps going.
TEST_F(RaceTrackerTest, FinishRules)
{
    const struct {
        const char* name;
        double x0, x1;    // positions along x
        int next0, next1; // next-waypoint indices before the update
        int phase, winner;
    } cases[] = {
        {"player 0 alone", 200.0, 0.0, 2, 1, RACE_PHASE_FINISHED, 0},
        {"player 1 alone", 0.0, 200.0, 1, 2, RACE_PHASE_FINISHED, 1},
        {"both at once: player 1", 200.0, 200.0, 2, 2, RACE_PHASE_FINISHED, 1},
        {"last index not reached", 180.0, 0.0, 2, 1, RACE_PHASE_RACING, 0},
    };
    for (const auto& c : cases) {
        load(3);
        race.phase = RACE_PHASE_RACING;
        craft(0).nextWaypoint = c.next0;
        craft(1).nextWaypoint = c.next1;
        place(0, c.x0);
        place(1, c.x1);
        tracker.update(&level, &race);
        EXPECT_EQ(race.phase, c.phase) << c.name;
        EXPECT_EQ(tracker.getWinner(), c.winner) << c.name;
    }
}

// The tracker ignores the phase: after a finish it keeps advancing and judging, and the
// winner is set again by every update, player 0 first.
TEST_F(RaceTrackerTest, KeepsJudgingAfterTheFinish)
{
    tracker.load(
        writeCourse("close.course", "waypoint,0,0,0\nwaypoint,10,0,0\nwaypoint,20,0,0\n").c_str());
    craft(0).nextWaypoint = 2;
    craft(0).position = Vector3d(20.0, 0.0, 0.0);
    craft(1).nextWaypoint = 1;
    craft(1).position = Vector3d(10.0, 0.0, 0.0); // within reach of waypoints 1 and 2
    tracker.update(&level, &race);
    EXPECT_EQ(race.phase, RACE_PHASE_FINISHED);
    EXPECT_EQ(tracker.getWinner(), 0);
    EXPECT_EQ(craft(1).nextWaypoint, 2);
    // In the first update player 1 moved from 1 to 2 but was not judged at 2. Now it is within
    // reach of its last index, so it is judged after player 0 and becomes the winner. After it
    // moves to x = 100 only player 0 is within reach, and the winner goes back to 0.
    tracker.update(&level, &race);
    EXPECT_EQ(tracker.getWinner(), 1);
    EXPECT_EQ(craft(1).nextWaypoint, 2);
    craft(1).position = Vector3d(100.0, 0.0, 0.0);
    tracker.update(&level, &race);
    EXPECT_EQ(tracker.getWinner(), 0);
}

// With one waypoint, index 0 is also the last, so both craft finish in the first update and player
// 1, judged second, wins.
TEST_F(RaceTrackerTest, SingleWaypointFinishesInTheFirstUpdateWithPlayerOne)
{
    load(1);
    place(0, 0.0);
    place(1, 0.0);
    tracker.update(&level, &race);
    EXPECT_EQ(race.phase, RACE_PHASE_FINISHED);
    EXPECT_EQ(tracker.getWinner(), 1);
}

// Each update here comes before a load, after an empty course, or with a null level or race, and
// none of them may advance a craft or change the phase.
TEST_F(RaceTrackerTest, EmptyCourseAndMissingObjectsChangeNothing)
{
    tracker.update(&level, &race); // before load
    load(0);
    place(0, 0.0);
    tracker.update(&level, &race);
    tracker.update(nullptr, &race);
    tracker.update(&level, nullptr);
    EXPECT_EQ(craft(0).nextWaypoint, 0);
    EXPECT_EQ(race.phase, RACE_PHASE_COUNTDOWN);
}

} // namespace
