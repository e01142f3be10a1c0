// The generated sample data through the game's own readers; runs in the run directory.
#include "scene/BitmapLoader.h"
#include "scene/Course.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The n > 0 test rules out zero and negatives. n & (n - 1) clears the lowest set bit, so it is
// zero only when one bit was set: 64 & 63 is 0, but 96 & 95 is 64.
bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Each texture is loaded with loadBMP and released after its check. A failed load ends this helper
// only, not the calling test, so later models are still checked.
void expectTexturesDecode(const Model& model, const std::string& what)
{
    EXPECT_FALSE(model.getTextureNames().empty()) << what;
    for (const std::string& name : model.getTextureNames()) {
        RGBImage* image = loadBMP(name.c_str());
        ASSERT_NE(image, nullptr) << what << ": " << name;
        EXPECT_TRUE(isPowerOfTwo(image->width) && isPowerOfTwo(image->height)) << name;
        releaseImage(image);
    }
}

} // namespace

TEST(SampleCourseTest, CourseModelsImportWithTheirTextures)
{
    const Course course("data/garden.course");
    // The course file lists more than three models.
    ASSERT_GT(course.getModelCount(), 3);
    int triangles = 0;
    for (int i = 0; i < course.getModelCount(); ++i) {
        const Model& model = *course.getModel(i);
        const std::string what = "model " + std::to_string(i);
        EXPECT_GT(model.getFaceCount(), 0) << what;
        EXPECT_TRUE(model.isBuilt()) << what;
        expectTexturesDecode(model, what);
        triangles += model.getFaceCount();
    }
    // Every view draws the course twice, two views a frame, on a software renderer.
    EXPECT_LE(triangles, 20000);
}

// Each craft model is loaded by itself from the Models directory, and its face count and textures
// are checked.
TEST(SampleCourseTest, CraftModelsImportWithTheirTextures)
{
    for (const char* file : {"Models/hovercraft_1.fbx", "Models/hovercraft_2.fbx"}) {
        Model model;
        model.load(file);
        EXPECT_GT(model.getFaceCount(), 0) << file;
        expectTexturesDecode(model, file);
    }
}
