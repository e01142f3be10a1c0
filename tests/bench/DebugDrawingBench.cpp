// Debug drawing of the race scene (both craft on the sample course, settled for a second):
// filling the layer's debug record, drawing it, and the shape routines' wireframe and solid
// drawing of every actor. Runs in the run directory; needs a display:
//   xvfb-run -a -s "-screen 0 1024x768x24" ./bench_debug_drawing
#include "GlBenchMain.h"
#include "physics/HovercraftVehicle.h"
#include "scene/Course.h"
#include "scene/CourseCollision.h"
#include "scene/CourseFile.h"
#include "scene/DebugActors.h"
#include "scene/Level.h"
#include "scene/PhysicsDebugView.h"
#include "shell/InitGame.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>

namespace {

struct RaceScene {
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    Course course {kCourseFile};
    Level level;

    RaceScene()
    {
        sdk = startPhysics();
        scene = createGameScene(*sdk, nullptr);
        createHovercraftVehicle(NxVec3(0, 3, -5), true, true, true, false, false, sdk);
        createHovercraftVehicle(NxVec3(0, 3, 5), true, true, true, false, false, sdk);
        level.setCourse(&course);
        createCourseCollision(&level, scene);
        for (int i = 0; i < 60; ++i) {
            scene->simulate(1.0f / 60);
            scene->flushStream();
            scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }
};

RaceScene& race()
{
    static RaceScene scene; // the vehicles live as long as the process
    return scene;
}

void view()
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-400, 400, -300, 300, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(60, 1, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BM_FillDebugRecord(benchmark::State& state)
{
    NxScene* scene = race().scene;
    NxU32 lines = 0;
    for (auto _ : state)
        lines = scene->getDebugRenderable()->getNbLines();
    state.counters["lines"] = lines;
}
BENCHMARK(BM_FillDebugRecord)->Unit(benchmark::kMillisecond);

void BM_RenderDebugData(benchmark::State& state)
{
    const NxDebugRenderable* record = race().scene->getDebugRenderable();
    view();
    for (auto _ : state) {
        PhysicsDebugView().renderDebugData(*record);
        glFinish();
    }
}
BENCHMARK(BM_RenderDebugData)->Unit(benchmark::kMillisecond);

void BM_WireActors(benchmark::State& state)
{
    NxScene* scene = race().scene;
    view();
    for (auto _ : state) {
        for (NxU32 i = 0; i < scene->getNbActors(); ++i)
            drawWireActor(scene->getActors()[i]);
        glFinish();
    }
}
BENCHMARK(BM_WireActors)->Unit(benchmark::kMillisecond);

void BM_SolidActors(benchmark::State& state)
{
    NxScene* scene = race().scene;
    view();
    for (auto _ : state) {
        for (NxU32 i = 0; i < scene->getNbActors(); ++i)
            drawActor(scene->getActors()[i], nullptr);
        glFinish();
    }
}
BENCHMARK(BM_SolidActors)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runGlBenchmarks(argc, argv, 1024, 768, "debug drawing benchmark");
}
