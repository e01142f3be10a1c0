// Costs of the shell's per-frame and start-up work (built, not run by ctest).
#include "scene/CourseFile.h"
#include "scene/Level.h"
#include "scene/WaypointList.h"
#include "shell/FrameLoop.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Writes one comment line, then for each waypoint a model line and a waypoint line ending in
// "\r\n". x grows by 20.5 and z falls by 3.75 per waypoint, so waypoint 2 lies at (41, 1.25,
// -7.5). The process id and count in the name keep the two Arg sizes and parallel runs apart.
std::string writeCourse(int waypoints)
{
    const std::string path =
        "/tmp/bench-" + std::to_string(getpid()) + "-" + std::to_string(waypoints) + ".course";
    std::ofstream out(path);
    out << "# benchmark course\n";
    for (int i = 0; i < waypoints; ++i)
        out << "model,m,Models/rock.fbx,1,2,3,45,0,1\nwaypoint," << i * 20.5 << ",1.25,"
            << -i * 3.75 << "\r\n";
    return path;
}

void BM_WaypointListLoad(benchmark::State& state)
{
    const std::string path = writeCourse(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        WaypointList list;
        list.load(path.c_str());
        benchmark::DoNotOptimize(list.getCount());
    }
    // Counts waypoints, not loads, so the reported rate is waypoints per second for both the 100
    // and 10000 sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(path.c_str());
}
BENCHMARK(BM_WaypointListLoad)->Arg(100)->Arg(10000);

void BM_SkippedFrame(benchmark::State& state)
{
    // The stored frame time is set once, so every call checks the same gap of 5 between 1000 and
    // 1005.
    gLastFrameTime = 1000;
    for (auto _ : state)
        benchmark::DoNotOptimize(frameCapPasses(1005));
}
BENCHMARK(BM_SkippedFrame);

void BM_RaceTrackerUpdate(benchmark::State& state)
{
    const std::string path = writeCourse(100);
    RaceTracker tracker;
    tracker.load(path.c_str());
    Level level;
    RaceState race;
    // With writeCourse(100) the waypoints run from x 0 to 2029.5, and the craft is placed once
    // among them before the loop.
    level.getHovercraft(0)->position = Vector3d(500.0, 1.0, -80.0);
    for (auto _ : state) {
        tracker.update(&level, &race);
        benchmark::DoNotOptimize(level.getHovercraft(0)->nextWaypoint);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_RaceTrackerUpdate);

} // namespace

BENCHMARK_MAIN();
