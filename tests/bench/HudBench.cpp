// One player's head-up display pass (texts, countdown image, speedometer) and the music's
// start-up. Run under a display from the build, e.g.
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" ./bench_hud
#include "scene/Overlay2D.h"
#include "shell/Hud.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"
#include "shell/SoundPlayer.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

void openWindow()
{
    static bool open = false;
    if (open)
        return;
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("bench");
    open = true;
}

// A whole pass with every text on, the ready image and the dial, in player 0's half.
void BM_HudPass(benchmark::State& state)
{
    openWindow();
    if (chdir(HOVER_RUN_DIR) != 0)
        state.SkipWithError("no run directory");
    Hud hud;
    RaceState race;
    RaceTracker tracker;
    glViewport(0, 0, 1024, 384);
    for (auto _ : state) {
        gCountdownTimer = 1.0;
        race.phase = RACE_PHASE_COUNTDOWN;
        gOverlay.begin(1024.0f, 384.0f);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        hud.draw(&race, &tracker, &gOverlay, nullptr, 0, 0.0, true, true, true, 60.0, false, false);
        Hud::drawSpeedometer(gOverlay, 1024, 384, 50.0f, 200.0f);
        glPopMatrix();
        gOverlay.end();
        glFinish();
    }
}
BENCHMARK(BM_HudPass)->Unit(benchmark::kMicrosecond);

// From nothing to music playing: device, stream and first mix. Once per process.
void BM_MusicStart(benchmark::State& state)
{
    if (chdir(HOVER_RUN_DIR) != 0)
        state.SkipWithError("no run directory");
    for (auto _ : state) {
        SoundPlayer player;
        player.init();
    }
}
BENCHMARK(BM_MusicStart)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
