#pragma once

// Race phases. The head-up display ends the countdown, the race tracker ends the race and
// the restart key starts a new countdown. 2 is never used.
enum RacePhase { RACE_PHASE_COUNTDOWN = 0, RACE_PHASE_RACING = 1, RACE_PHASE_FINISHED = 3 };

// The one race phase shared by the frame loop, the head-up display and the race tracker.
class RaceState {
public:
    RaceState() : phase(RACE_PHASE_COUNTDOWN) { }

    int phase; // a RacePhase value
};
