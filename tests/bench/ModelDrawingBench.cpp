// Drawing course models: faces in batches under one texture binding (what Model::draw
// does) against one begin/end per face, on a synthetic 20,000-triangle grid and on the
// sample course seen from the start. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" ./bench_model_drawing
#include "GlBenchMain.h"
#include "scene/Course.h"
#include "scene/Model.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kGridSide = 100; // 100 x 100 quads: 20,000 triangles, about the course budget
// Bands are z * 8 / 100, so rows 0 to 12 use texture 0 and row 13 begins texture 1 (13 * 8 = 104).
constexpr int kTexturesUsed = 8;

// A grid in the x-z plane seen from above; each band of rows uses its own texture.
Model& gridModel()
{
    // Built once per process and shared by both grid benchmarks.
    static Model model;
    static bool made = false;
    if (made)
        return model;
    made = true;
    for (int z = 0; z <= kGridSide; ++z) {
        for (int x = 0; x <= kGridSide; ++x) {
            // Positions run from -50 to 50 on x and z, the extent glOrtho shows in setUpView.
            model.addVertex(Vector3d(x - kGridSide / 2.0, 0, z - kGridSide / 2.0));
            model.addNormal(Vector3d(0, 1, 0));
            // A texture repeats every four quads.
            model.addTexCoord({x / 4.0, z / 4.0});
        }
    }
    for (int z = 0; z < kGridSide; ++z) {
        for (int x = 0; x < kGridSide; ++x) {
            // Vertices are row-major with 101 per row. For z = 1 and x = 2: a = 103, b = 104, c =
            // 204, d = 205.
            const int a = z * (kGridSide + 1) + x;
            const int b = a + 1, c = a + kGridSide + 1, d = c + 1;
            const int texture = z * kTexturesUsed / kGridSide;
            // The same index triple serves position, normal and texture coordinate.
            model.addFace({a, c, b}, {a, c, b}, {a, c, b}, texture);
            // Every second face leaves the binding as it is, as untextured faces do.
            model.addFace({b, c, d}, {b, c, d}, {b, c, d}, (x % 2) ? -1 : texture);
        }
    }
    // The flat arrays must exist before draw or drawPerFace reads them.
    model.buildArrays();
    return model;
}

std::vector<unsigned int> makeTextures()
{
    std::vector<unsigned int> ids(kTexturesUsed);
    glGenTextures(kTexturesUsed, ids.data());
    std::vector<unsigned char> pixels(64 * 64 * 3);
    for (int i = 0; i < kTexturesUsed; ++i) {
        for (std::size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = static_cast<unsigned char>((p * (i + 3)) & 0xff);
        glBindTexture(GL_TEXTURE_2D, ids[i]);
        // Only level 0 is uploaded, so a filter that needs no mipmaps keeps the texture usable.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Rows of 64 RGB pixels are 192 bytes, a multiple of the default unpack alignment of 4.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    }
    return ids;
}

void setUpView()
{
    // One player's half of the 1024 x 768 window.
    glViewport(0, 0, 1024, 384);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-50, 50, -50, 50, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Turning 90 degrees about x puts the x-z grid face-on to the viewer, seen from above.
    glRotated(90, 1, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

// The one-begin/end-per-face loop, on the model's own arrays and binding rule.
void drawPerFace(const Model& model, const std::vector<unsigned int>& ids)
{
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The pointers go straight into the model's double arrays; stride 0 means tightly packed.
    glVertexPointer(3, GL_DOUBLE, 0, model.getVertexArray().data());
    glNormalPointer(GL_DOUBLE, 0, model.getNormalArray().data());
    glTexCoordPointer(2, GL_DOUBLE, 0, model.getTexCoordArray().data());
    const std::vector<unsigned int>& indices = model.getIndexArray();
    for (int f = 0; f < model.getFaceCount(); ++f) {
        const int texture = model.getFaceTexture(f);
        // A face texture of -1 leaves the previous binding in place.
        if (texture >= 0)
            glBindTexture(GL_TEXTURE_2D, ids[texture]);
        glBegin(GL_TRIANGLES);
        // Three indices per face, taken from the model's index array.
        glArrayElement(indices[3 * f]);
        glArrayElement(indices[3 * f + 1]);
        glArrayElement(indices[3 * f + 2]);
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void BM_DrawBatched(benchmark::State& state)
{
    Model& model = gridModel();
    // A fresh set of eight textures is generated each time the benchmark runs.
    const std::vector<unsigned int> ids = makeTextures();
    setUpView();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model.draw(ids);
        glFinish();
    }
    state.counters["triangles"] = model.getFaceCount();
}
BENCHMARK(BM_DrawBatched)->Unit(benchmark::kMillisecond);

void BM_DrawPerFace(benchmark::State& state)
{
    Model& model = gridModel();
    const std::vector<unsigned int> ids = makeTextures();
    setUpView();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawPerFace(model, ids);
        glFinish();
    }
    state.counters["triangles"] = model.getFaceCount();
}
BENCHMARK(BM_DrawPerFace)->Unit(benchmark::kMillisecond);

// The sample course from behind the start, one view's normal pass, culling off.
struct SampleCourse {
    std::unique_ptr<Course> course;
    std::vector<std::vector<unsigned int>> ids;
};

SampleCourse& sampleCourse()
{
    static SampleCourse sample;
    // The course and its textures load on first use only; ids[i] holds the texture ids of model i.
    if (!sample.course) {
        sample.course.reset(new Course("data/garden.course"));
        for (int i = 0; i < sample.course->getModelCount(); ++i)
            sample.ids.push_back(sample.course->getModel(i)->loadTextures());
    }
    return sample;
}

void setUpStartView()
{
    glViewport(0, 0, 1024, 384);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The aspect ratio matches the 1024 x 384 viewport.
    gluPerspective(60, 1024.0 / 384.0, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The eye sits at (-34, 15, 0), looking at the origin with y up.
    gluLookAt(-34, 15, 0, 0, 0, 0, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    // Back faces are culled here; only frustum culling is left off.
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void BM_SampleCourseBatched(benchmark::State& state)
{
    SampleCourse& sample = sampleCourse();
    setUpStartView();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < sample.course->getModelCount(); ++i)
            sample.course->getModel(i)->draw(sample.ids[i]);
        glFinish();
    }
}
BENCHMARK(BM_SampleCourseBatched)->Unit(benchmark::kMillisecond);

void BM_SampleCoursePerFace(benchmark::State& state)
{
    SampleCourse& sample = sampleCourse();
    setUpStartView();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < sample.course->getModelCount(); ++i)
            drawPerFace(*sample.course->getModel(i), sample.ids[i]);
        glFinish();
    }
}
BENCHMARK(BM_SampleCoursePerFace)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A 1024 x 768 window, of which each view uses the lower half.
    return runGlBenchmarks(argc, argv, 1024, 768, "model drawing benchmark");
}
