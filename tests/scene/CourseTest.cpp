/*
 * Tests how Course reads "model" lines and places each model: the fields after the file name give
 * a translation, degrees about y and z and a scale, applied to the model's vertices as it is
 * loaded. A one-triangle FBX fixture lets each placement be checked by where its three corners
 * land. Other cases cover which lines are taken and in what order, missing files, loading again,
 * and a mutation fuzz run over the model-line reader.
 */
#include "scene/Course.h"

#include "FbxFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// A triangle with corners (0, 0, 0), (1, 0, 0), (0, 1, 0) in the model's own frame.
std::string triangleFile()
{
    FixtureNode node;
    node.name = "triangle";
    node.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    node.polygons = {{0, 1, 2}};
    const std::string path = testing::TempDir() + "course_triangle.fbx";
    EXPECT_TRUE(writeFixtureFile(path, fbxAscii({node})));
    return path;
}

std::string courseFile(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name + ".course";
    EXPECT_TRUE(writeFixtureFile(path, text));
    return path;
}

// Returns the placed position of corner c of the model's first face.
Vector3d corner(const Course& course, int model, int c)
{
    const Model& m = *course.getModel(model);
    return m.getVertices().at(m.getFaceVertices(0)[c]);
}

void expectNear(const Vector3d& actual, const Vector3d& expected)
{
    // A 1e-12 tolerance allows only rounding, since the expected values use the course's own
    // 3.1415.
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

} // namespace

TEST(CourseTest, ModelLinesPlaceTheirModels)
{
    const std::string model = triangleFile();
    // The course's degrees use 3.1415 for a half turn.
    const double a = 90 * 3.1415 / 180;
    struct Case {
        const char* name;
        std::string fields; // fields 3 to 8
        Vector3d corner1;   // where (1, 0, 0) ends up
        Vector3d corner2;   // where (0, 1, 0) ends up
    };
    // Scale 2 with x offset 10 takes (1, 0, 0) to 10 + 2 = 12, and in the last case (1, 0, 0)
    // first turns about z to (cos a, sin a, 0) and then about y to the listed corner.
    const Case cases[] = {
        {"translation only", "5,6,7,0,0,1", Vector3d(6, 6, 7), Vector3d(5, 7, 7)},
        {"180 degrees is 3.1415 rad", "0,0,0,180,0,1",
         Vector3d(std::cos(3.1415), 0, -std::sin(3.1415)), Vector3d(0, 1, 0)},
        {"scale about the model's origin", "10,0,0,0,0,2", Vector3d(12, 0, 0), Vector3d(10, 2, 0)},
        {"z turns before y", "0,0,0,90,90,1",
         Vector3d(std::cos(a) * std::cos(a), std::sin(a), -std::sin(a) * std::cos(a)),
         Vector3d(-std::sin(a) * std::cos(a), std::cos(a), std::sin(a) * std::sin(a))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Course course(
            courseFile("placement", "model,scenery," + model + "," + c.fields + "\n").c_str());
        ASSERT_EQ(course.getModelCount(), 1);
        // Corner 0 is the model's origin, so it must land exactly on the pivot, which is the
        // translation.
        expectNear(corner(course, 0, 0), course.getModel(0)->getPivot());
        expectNear(corner(course, 0, 1), c.corner1);
        expectNear(corner(course, 0, 2), c.corner2);
        EXPECT_TRUE(course.getModel(0)->isBuilt());
    }
}

TEST(CourseTest, TakesModelLinesInFileOrderAndSkipsTheRest)
{
    const std::string model = triangleFile();
    const std::string missing = testing::TempDir() + "no_such_course_model.fbx";
    // Of seven lines three become models: the comment, the waypoint, the line with too few fields
    // and the one with a leading space are skipped, while "models" still begins with "model" and
    // the CRLF ending and the extra field are tolerated.
    const std::string text = "# model," + model +
        ",a comment\n"
        "waypoint,1,2,3\n"
        "model,first," +
        model +
        ",1,0,0,0,0,1\n"
        "model,short," +
        model +
        ",1,0,0\n"
        " model,blank first," +
        model +
        ",2,0,0,0,0,1\n"
        "model,missing," +
        missing +
        ",3,0,0,0,0,1\r\n"
        "models,third," +
        model + ",4,0,0,0,0,1,extra";
    const Course course(courseFile("order", text).c_str());
    ASSERT_EQ(course.getModelCount(), 3);
    EXPECT_EQ(course.getModel(0)->getPivot(), Vector3d(1, 0, 0));
    // A missing model file still yields a model, with no faces but with its placement.
    EXPECT_EQ(course.getModel(1)->getFaceCount(), 0); // its file is missing
    EXPECT_EQ(course.getModel(1)->getPivot(), Vector3d(3, 0, 0));
    EXPECT_EQ(course.getModel(2)->getPivot(), Vector3d(4, 0, 0));
    EXPECT_EQ(course.getModel(2)->getFaceCount(), 1);
}

TEST(CourseTest, CourseWithoutModelLinesIsEmpty)
{
    const Course empty(courseFile("empty", "waypoint,0,3,0\n").c_str());
    EXPECT_EQ(empty.getModelCount(), 0);
    // A course file that cannot be opened yields no models.
    const Course unopened((testing::TempDir() + "no_such.course").c_str());
    EXPECT_EQ(unopened.getModelCount(), 0);
}

TEST(CourseTest, LoadingAgainKeepsOnlyTheNewFilesModels)
{
    const std::string model = triangleFile();
    Course course(
        courseFile("two_models",
                   "model,a," + model + ",1,0,0,0,0,1\nmodel,b," + model + ",2,0,0,0,0,1\n")
            .c_str());
    ASSERT_EQ(course.getModelCount(), 2);
    // load replaces the earlier models instead of adding to them.
    course.load(courseFile("one_model", "model,c," + model + ",7,0,0,0,0,1\n").c_str());
    ASSERT_EQ(course.getModelCount(), 1);
    EXPECT_EQ(course.getModel(0)->getPivot(), Vector3d(7, 0, 0));
    // Corner (1, 0, 0) plus the translation of 7 gives (8, 0, 0).
    expectNear(corner(course, 0, 1), Vector3d(8, 0, 0));
}

// A short deterministic fuzz run of the model-line reader: mutated course files must load
// without reading out of bounds (the sanitizer build checks that) and leave built models.
TEST(CourseTest, MutatedCourseFilesLoadSafely)
{
    const std::string model = triangleFile();
    // The seed mixes extreme numbers (nan, inf, overflow, subnormal), a missing model file, an
    // extra field and a comment.
    const std::string seed = "# course\nmodel,a," + model + ",1,2,3,45,-30,2\n" +
        "waypoint,0,3,0\nmodel,b,missing.fbx,1e3,-2.5,0,0,0,1,extra\n" + "model,c," + model +
        ",nan,inf,-0,1e308,1e-308,-1e309\n";
    const std::string alphabet = "model,#\r\n 0123456789.-+eE";
    std::mt19937 random(5);
    const std::string path = testing::TempDir() + "fuzz.course";
    for (int round = 0; round < 300; ++round) {
        std::string text = seed;
        // One to six mutations per round: replace a byte, erase up to 8 bytes, or insert a byte,
        // each new byte taken from the grammar's characters.
        const int mutations = 1 + static_cast<int>(random() % 6);
        for (int m = 0; m < mutations && !text.empty(); ++m) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1 + random() % 8);
                break;
            default:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            }
        }
        ASSERT_TRUE(writeFixtureFile(path, text));
        const Course course(path.c_str());
        // Every model the course keeps, however odd its line, must be built.
        for (int i = 0; i < course.getModelCount(); ++i)
            ASSERT_TRUE(course.getModel(i)->isBuilt());
    }
}
