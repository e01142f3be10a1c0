// The walk over the level's course models into the physics' course collision.
#include "scene/CourseCollision.h"

#include "FbxFixture.h"
#include "PhysicsTestScene.h"
#include "physics/CourseCollision.h"
#include "scene/Course.h"
#include "scene/Level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Faces in this order: vertical, then three flat ones facing up.
std::string writeSlopeModel(const std::string& name)
{
    // Points are the origin and the unit points on x, y and z; face {0,1,2} lies in the plane z =
    // 0 and so stands upright, while {0,3,1} lies in y = 0 and lies flat, repeated three times so
    // the same flat geometry can meet different material expectations below.
    FixtureNode node;
    node.name = name;
    node.points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    node.polygons = {{0, 1, 2}, {0, 3, 1}, {0, 3, 1}, {0, 3, 1}};
    const std::string path = testing::TempDir() + name + ".fbx";
    EXPECT_TRUE(writeFixtureFile(path, fbxAscii({node})));
    return path;
}

// One model line per entry: model file and its placement fields (x, y, z, degrees about y
// and z, scale).
std::unique_ptr<Course> writeCourse(const std::string& name,
                                    const std::vector<std::pair<std::string, std::string>>& models)
{
    std::string text;
    for (const auto& model : models)
        text += "model,part," + model.first + "," + model.second + "\n";
    const std::string path = testing::TempDir() + name + ".course";
    EXPECT_TRUE(writeFixtureFile(path, text));
    // The caller owns the course and must keep it alive while a Level points at it.
    return std::unique_ptr<Course>(new Course(path.c_str()));
}

using CourseCollisionWalkTest = PhysicsTestScene;

} // namespace

TEST_F(CourseCollisionWalkTest, EachModelHandsOverItsPlacedTrianglesInFaceOrder)
{
    const std::string model = writeSlopeModel("walk_slopes");
    // The second copy turned a quarter about y, doubled and moved: the same slopes.
    std::unique_ptr<Course> course =
        writeCourse("walk", {{model, "0,0,0,0,0,1"}, {model, "100,5,-20,90,0,2"}});
    ASSERT_EQ(course->getModelCount(), 2);
    Level level;
    level.setCourse(course.get());

    // Walks the level's course models into the scene and records the course it used.
    createCourseCollision(&level, scene);

    EXPECT_EQ(gCollisionCourse, course.get());
    // Two models give four actors: actor 2i holds model i's triangle mesh and actor 2i + 1 a box.
    ASSERT_EQ(scene->getNbActors(), 4u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Model& placed = *course->getModel(i);
        NxShape* shape = scene->getActors()[2 * i]->getShapes()[0];
        ASSERT_NE(shape->isTriangleMesh(), nullptr);
        EXPECT_NE(scene->getActors()[2 * i + 1]->getShapes()[0]->isBox(), nullptr);
        const NxTriangleMesh& mesh = shape->isTriangleMesh()->getTriangleMesh();
        NxTriangleMeshDesc desc;
        ASSERT_TRUE(mesh.saveToDesc(desc));
        // The mesh must carry the model's already placed vertices, each cast to float, in the same
        // order, so the physics applies no placement of its own.
        ASSERT_EQ(desc.numVertices, placed.getVertices().size());
        const NxVec3* points = static_cast<const NxVec3*>(desc.points);
        for (NxU32 j = 0; j < desc.numVertices; ++j) {
            const Vector3d& v = placed.getVertices()[j];
            EXPECT_EQ(points[j], NxVec3(float(v.x), float(v.y), float(v.z))) << "vertex " << j;
        }
        ASSERT_EQ(desc.numTriangles, static_cast<NxU32>(placed.getFaceCount()));
        const NxU32* triangles = static_cast<const NxU32*>(desc.triangles);
        // Triangles keep both the model's face order and each face's corner order.
        for (NxU32 t = 0; t < desc.numTriangles; ++t) {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(triangles[3 * t + c], NxU32(placed.getFaceVertices(t)[c])) << t;
        }
        // The running slope starts again for every model.
        const NxMaterialIndex sequence[] = {gSteepMaterial, gSlopeMaterial, gGentleMaterial,
                                            gFlatMaterial};
        // Triangle 0 stands upright and the other three are flat, yet the expected materials run
        // steep, slope, gentle, flat for both models.
        for (NxU32 t = 0; t < 4; ++t)
            EXPECT_EQ(mesh.getTriangleMaterial(t), sequence[t]) << "triangle " << t;
    }
    // The placement reached the physics: the second mesh lies around (100, 5, -20).
    NxTriangleMeshDesc moved;
    // Actor 2 is model 1's mesh; its point 0 is the model's origin corner, which rotation and
    // scale leave in place and the translation moves to (100, 5, -20).
    scene->getActors()[2]->getShapes()[0]->isTriangleMesh()->getTriangleMesh().saveToDesc(moved);
    EXPECT_EQ(static_cast<const NxVec3*>(moved.points)[0], NxVec3(100, 5, -20));
}

TEST_F(CourseCollisionWalkTest, MissingModelGetsOnlyItsBox)
{
    // A model line whose file does not exist still makes the course list one model.
    std::unique_ptr<Course> course = writeCourse(
        "walk_missing", {{testing::TempDir() + "no_such_walk_model.fbx", "0,0,0,0,0,1"}});
    Level level;
    level.setCourse(course.get());
    createCourseCollision(&level, scene);
    // Only the box actor appears; no mesh actor is made for the faceless model.
    ASSERT_EQ(scene->getNbActors(), 1u);
    EXPECT_NE(scene->getActors()[0]->getShapes()[0]->isBox(), nullptr);
}

TEST_F(CourseCollisionWalkTest, LevelWithoutCourseOnlySetsMaterials)
{
    Level level;
    // With no course set, no actors are created, but materials are still registered: index 0 gets
    // static friction 0.5 and the flat material gets its own non-zero index.
    createCourseCollision(&level, scene);
    EXPECT_EQ(scene->getNbActors(), 0u);
    EXPECT_EQ(scene->getMaterialFromIndex(0)->getStaticFriction(), 0.5f);
    EXPECT_NE(scene->getMaterialFromIndex(gFlatMaterial), nullptr);
    EXPECT_NE(gFlatMaterial, 0);
}
