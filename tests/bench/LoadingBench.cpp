// Loading the sample game data as start-up does: both craft models, the course with its
// models placed, every model texture decoded and uploaded with mipmaps, the level's and the
// head-up display's bitmaps decoded, and the course collision cooked into a physics scene.
// Runs in the run directory the build writes; needs a display for the texture upload:
//   xvfb-run -a -s "-screen 0 1024x768x24" ./bench_loading
#include "GlBenchMain.h"
#include "scene/BitmapLoader.h"
#include "scene/Course.h"
#include "scene/CourseCollision.h"
#include "scene/Level.h"
#include "scene/Model.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const char* const kCraftFiles[] = {"Models/hovercraft_1.fbx", "Models/hovercraft_2.fbx"};
const char* const kLevelBitmaps[] = {"water.bmp",      "reef_east.bmp", "reef_north.bmp",
                                     "reef_south.bmp", "reef_up.bmp",   "reef_west.bmp",
                                     "ready.bmp",      "set.bmp",       "go.bmp",
                                     "winner.bmp",     "looser.bmp",    "Particle.bmp"};

struct Loaded {
    std::unique_ptr<Model> craft[2];
    std::unique_ptr<Course> course;
    std::vector<unsigned int> textures;
};

void importModels(Loaded& loaded)
{
    for (int i = 0; i < 2; ++i) {
        loaded.craft[i].reset(new Model);
        loaded.craft[i]->load(kCraftFiles[i]);
        loaded.craft[i]->buildArrays();
    }
    loaded.course.reset(new Course("data/garden.course"));
}

void uploadTextures(Loaded& loaded)
{
    loaded.course->loadTextures();
    for (auto& craft : loaded.craft) {
        const std::vector<unsigned int> ids = craft->loadTextures();
        loaded.textures.insert(loaded.textures.end(), ids.begin(), ids.end());
    }
}

void decodeLevelBitmaps()
{
    for (const char* file : kLevelBitmaps) {
        RGBImage* image = loadBMP(file);
        benchmark::DoNotOptimize(image);
        releaseImage(image);
    }
}

void cookCollision(Loaded& loaded)
{
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    NxSceneDesc sceneDesc;
    sceneDesc.gravity.set(0, -10, 0);
    NxScene* scene = sdk->createScene(sceneDesc);
    Level level;
    level.setCourse(loaded.course.get());
    createCourseCollision(&level, scene);
    benchmark::DoNotOptimize(scene->getNbActors());
    sdk->release();
}

int courseTriangles(const Course& course)
{
    int total = 0;
    for (int i = 0; i < course.getModelCount(); ++i)
        total += course.getModel(i)->getFaceCount();
    return total;
}

void BM_LoadSampleData(benchmark::State& state)
{
    int triangles = 0;
    for (auto _ : state) {
        Loaded loaded;
        importModels(loaded);
        uploadTextures(loaded);
        decodeLevelBitmaps();
        cookCollision(loaded);
        triangles = courseTriangles(*loaded.course);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["course_triangles"] = triangles;
}
BENCHMARK(BM_LoadSampleData)->Unit(benchmark::kMillisecond);

// The same steps one by one, to see where the time goes.
void BM_ImportModels(benchmark::State& state)
{
    for (auto _ : state) {
        Loaded loaded;
        importModels(loaded);
    }
}
BENCHMARK(BM_ImportModels)->Unit(benchmark::kMillisecond);

void BM_UploadModelTextures(benchmark::State& state)
{
    Loaded loaded;
    importModels(loaded);
    for (auto _ : state) {
        uploadTextures(loaded);
        glFinish();
    }
}
BENCHMARK(BM_UploadModelTextures)->Unit(benchmark::kMillisecond);

void BM_DecodeLevelBitmaps(benchmark::State& state)
{
    for (auto _ : state)
        decodeLevelBitmaps();
}
BENCHMARK(BM_DecodeLevelBitmaps)->Unit(benchmark::kMillisecond);

void BM_CookCourseCollision(benchmark::State& state)
{
    Loaded loaded;
    importModels(loaded);
    for (auto _ : state)
        cookCollision(loaded);
}
BENCHMARK(BM_CookCourseCollision)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runGlBenchmarks(argc, argv, 256, 256, "loading benchmark");
}
