#pragma once

class Level;
class RaceState;
class WaypointList;

// Moves both players along the waypoints once per frame and decides the winner.
class RaceTracker {
public:
    RaceTracker();
    ~RaceTracker();
    RaceTracker(const RaceTracker&) = delete;
    RaceTracker& operator=(const RaceTracker&) = delete;

    // Creates and loads the waypoint list from the course file at path; resets the winner
    // and both waypoint snapshots to 0.
    void load(const char* path);

    // One race step: snapshots both next-waypoint indices, then for player 0 and then
    // player 1 either finishes the race (winner, phase finished) or advances the index.
    // Reads and writes the craft's nextWaypoint and reads their drawn position.
    void update(Level* level, RaceState* raceState);

    // Player 0's snapshot for 0, player 1's for any other value.
    int getPlayerWaypoint(int player) const;

    int getWinner() const;

    // Null before load.
    WaypointList* getWaypointList();

private:
    WaypointList* waypointList;
};
