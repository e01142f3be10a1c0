#pragma once

class Level;
class RaceState;
class RaceTracker;
class Timer;

// The game's long-lived objects, created once by initGame and kept until the process ends.
extern Timer* gTimer;
extern Level* gLevel;
extern RaceTracker* gRaceTracker;
extern RaceState* gRaceState;

// The course file, relative to the working directory.
extern const char* const kCourseFile;

// Builds what the game runs on, in start-up order, after the window exists: frame timing
// (the timer is ticked before anything loads), the race tracker with the course's
// waypoints and the race state in the countdown.
void initGame();
