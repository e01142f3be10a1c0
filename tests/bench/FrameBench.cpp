// One drawn frame of the race as the level's classes make it, at 1024 x 768 on the sample
// course, no frame cap: the level update and both players' views (sky, arrow, normal and
// mirrored model passes, water). Beside it the same two views with sky and water only (the
// floor of what a frame can cost here), and the parts of a frame on their own. Runs in the
// run directory the build writes, under a display of that size:
//   xvfb-run -a -s "-screen 0 1024x768x24" ./bench_frame
#include "GlBenchMain.h"
#include "physics/NxVehicleRegistry.h"
#include "scene/ChaseCamera.h"
#include "scene/Course.h"
#include "scene/CourseFile.h"
#include "scene/FixedGlState.h"
#include "scene/Hovercraft.h"
#include "scene/Level.h"
#include "scene/ParticleSystem.h"
#include "scene/WaypointList.h"
#include "shell/InitGame.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kFrameTime = 1.0 / 60.0;

// The race at its start: both craft beside waypoint 0, the cameras one frame in.
struct RaceWorld {
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    std::unique_ptr<Level> level;
    std::unique_ptr<ChaseCamera> cameras[2];
    WaypointList waypoints;

    RaceWorld()
    {
        setFixedGlState();
        sdk = startPhysics();
        scene = createGameScene(*sdk, nullptr);
        level.reset(new Level(sdk));
        level->setFrustumCulling(true);
        level->setWobble(true);
        level->prepareModels();
        for (auto& camera : cameras)
            camera.reset(new ChaseCamera(level.get()));
        waypoints.load(kCourseFile);
        const WaypointPosition start = waypoints.getStart();
        placeCraftAtStart(*scene, NxVec3(start.x, start.y, start.z));
        level->getHovercraft(1)->nextWaypoint = 1;
    }

    NxActor* body(int player) { return scene->getActors()[player]; }

    // Both halves of the window: the camera's set-up, then `draw` for that player.
    void views(const std::function<void(int)>& draw)
    {
        for (int player = 0; player < 2; ++player) {
            cameras[player]->setupView(body(player)->getGlobalPose(), kWidth, kHeight, player);
            draw(player);
        }
    }
};

RaceWorld& world()
{
    static RaceWorld race;
    return race;
}

void finishFrame()
{
    glutSwapBuffers();
    glFinish();
}

// The models' state in the normal pass, then in the mirrored pass, as the level sets it.
void inBothPasses(const std::function<void()>& draw)
{
    double view[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    draw();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    glCullFace(GL_FRONT);
    glLoadMatrixd(view);
    glScaled(1.0, -1.0, 1.0);
    const GLdouble plane[4] = {0.0, 1.0, 0.0, 0.0};
    glClipPlane(GL_CLIP_PLANE0, plane);
    glEnable(GL_CLIP_PLANE0);
    draw();
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glLoadMatrixd(view);
}

void runFrames(benchmark::State& state, const std::function<void()>& frame)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        finishFrame();
    }
    // Frames per second of wall time: llvmpipe draws on threads of its own.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WholeFrame(benchmark::State& state)
{
    RaceWorld& race = world();
    runFrames(state, [&race] {
        race.level->update(kFrameTime);
        race.views([&race](int player) { race.cameras[player]->render(player, &race.waypoints); });
    });
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SkyAndWaterOnly(benchmark::State& state)
{
    RaceWorld& race = world();
    runFrames(state, [&race] {
        race.views([&race](int player) {
            glDepthMask(GL_FALSE);
            race.level->renderSkybox(race.body(player)->getGlobalPose());
            glDepthMask(GL_TRUE);
            race.level->renderWater();
        });
    });
}
BENCHMARK(BM_SkyAndWaterOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClearAndSwap(benchmark::State& state)
{
    world();
    runFrames(state, [] {});
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoursePasses(benchmark::State& state)
{
    RaceWorld& race = world();
    runFrames(state, [&race] {
        race.views([&race](int) { inBothPasses([&race] { race.level->getCourse()->draw(1.0); }); });
    });
}
BENCHMARK(BM_CoursePasses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CraftPasses(benchmark::State& state)
{
    RaceWorld& race = world();
    runFrames(state, [&race] {
        race.views([&race](int) {
            inBothPasses([&race] {
                for (int player = 0; player < 2; ++player)
                    race.level->getHovercraft(player)->draw(race.body(player)->getGlobalPose());
            });
        });
    });
}
BENCHMARK(BM_CraftPasses)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two emitters of the shared pool, drawn as the level draws its two sprays.
void BM_SprayPasses(benchmark::State& state)
{
    RaceWorld& race = world();
    ParticleSystem spray(0, -1, -1, race.body(0));
    runFrames(state, [&race, &spray] {
        spray.update(kFrameTime);
        spray.update(kFrameTime);
        race.views([&spray](int) {
            inBothPasses([&spray] {
                spray.draw();
                spray.draw();
            });
        });
    });
}
BENCHMARK(BM_SprayPasses)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The game's fixed GL state comes with its first use of the race world.
    return runGlBenchmarks(argc, argv, kWidth, kHeight, "frame benchmark");
}
