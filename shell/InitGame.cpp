#include "shell/InitGame.h"

#include "shell/FrameLoop.h"
#include "shell/GameWorld.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"
#include "shell/Timer.h"

Timer* gTimer = nullptr;
Level* gLevel = nullptr;
RaceTracker* gRaceTracker = nullptr;
RaceState* gRaceState = nullptr;
GameWorld* gGameWorld = nullptr;

const char* const kCourseFile = "data/garden.course";

namespace {

constexpr int kFrameRingSize = 10;

} // namespace

void initGame()
{
    // Frame timing. The tick comes before the loading, so the first frame's time covers it.
    gFps = 0.0;
    gFrameTimeIndex = 0;
    gFrameTimes = new double[kFrameRingSize]();
    gTimer = new Timer();
    gTimer->reset();
    gTimer->tick();

    // Race tracker and race state.
    gRaceTracker = new RaceTracker();
    gRaceTracker->load(kCourseFile);
    gRaceState = new RaceState();
    gRaceState->phase = RACE_PHASE_COUNTDOWN;
}
