/*
 * Tests the course collision code in four parts: the running slope average that
 * assignTriangleMaterial keeps, the range of randomUnit, the actors addCourseModelCollision adds
 * for each model, and the reset of the scene's default material. The tests share global state: the
 * gCollisionVertices, gCollisionTriangles and gCollisionMaterials working arrays, and the
 * gSteepMaterial to gFlatMaterial indices. The slope test fills the arrays and sets the indices by
 * hand, so it needs no scene. The scene tests call createCourseMaterials before
 * addCourseModelCollision, so the indices are set when meshes are built.
 */
#include "physics/CourseCollision.h"

#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Faces in this order: vertical, then three flat ones facing up.
const std::vector<NxVec3> kSlopePoints = {NxVec3(0, 0, 0), NxVec3(1, 0, 0), NxVec3(0, 1, 0),
                                          NxVec3(0, 0, 1)};
// The vertical face (0,1,2) comes first, then three copies of (0,3,1), the face that faces up, so
// the slope test's sequence steep, slope, gentle, flat applies.
const std::vector<NxU32> kSlopeTriangles = {0, 1, 2, 0, 3, 1, 0, 3, 1, 0, 3, 1};

// Working arrays of one model, for assignTriangleMaterial on its own.
void setWorkingArrays(const std::vector<NxVec3>& vertices, const std::vector<NxU32>& triangles)
{
    gCollisionVertices = vertices;
    gCollisionTriangles = triangles;
    // One material slot per triangle, all 0: for example, 12 indices give 4 slots.
    gCollisionMaterials.assign(triangles.size() / 3, 0);
}

// A physics SDK and scene holding two dynamic bodies, as the two craft leave it.
class CourseCollisionSceneTest : public PhysicsTestScene {
protected:
    // A fatal failure in the base setup returns here before any craft is created, so the two craft
    // are always actors 0 and 1.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PhysicsTestScene::SetUp());
        for (int i = 0; i < 2; ++i) {
            NxBoxShapeDesc box;
            box.dimensions.set(1, 1, 1);
            NxBodyDesc body;
            body.mass = 1200;
            NxActorDesc craft;
            craft.shapes.pushBack(&box);
            craft.body = &body;
            craft.globalPose.t.set(10.0f * i, 5, 0);
            ASSERT_NE(scene->createActor(craft), nullptr);
        }
    }
};

} // namespace

TEST(CourseCollisionTest, SlopeIsARunningAverageOverTheFacesBefore)
{
    // Distinct made-up indices let the expected materials show which class each face got, with no
    // scene.
    gSteepMaterial = 11;
    gSlopeMaterial = 12;
    gGentleMaterial = 13;
    gFlatMaterial = 14;
    const std::vector<NxVec3> points = {NxVec3(0, 0, 0), NxVec3(1, 0, 0), NxVec3(0, 1, 0),
                                        NxVec3(0, 0, 1)};
    const NxU32 vertical[] = {0, 1, 2};
    const NxU32 up[] = {0, 3, 1};   // counter-clockwise seen from above
    const NxU32 down[] = {0, 1, 3}; // clockwise seen from above
    const NxU32 degenerate[] = {0, 1, 1};
    struct Case {
        const char* name;
        std::vector<const NxU32*> faces;
        std::vector<float> slopes;
        std::vector<NxMaterialIndex> materials;
    };
    // The expected slopes fit (previous + 1 - n.y) / 2, with n the face's unit normal: an up face
    // adds 0, a vertical face 1, a down face 2, and a degenerate face counts as vertical. From 0,
    // vertical gives 0.5 and each following up face halves that: 0.25, 0.125, 0.0625.
    const Case cases[] = {
        {"vertical, flat, flat, flat",
         {vertical, up, up, up},
         {0.5f, 0.25f, 0.125f, 0.0625f},
         {11, 12, 13, 14}},
        {"flat only", {up, up}, {0.0f, 0.0f}, {14, 14}},
        {"facing down first", {down, up}, {1.0f, 0.5f}, {11, 11}},
        {"degenerate counts as vertical", {degenerate}, {0.5f}, {11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NxU32> triangles;
        for (const NxU32* face : c.faces)
            triangles.insert(triangles.end(), face, face + 3);
        setWorkingArrays(points, triangles);
        // Each case starts the average at 0, and each call's result is passed to the next.
        float slope = 0.0f;
        for (std::size_t t = 0; t < c.faces.size(); ++t) {
            slope = assignTriangleMaterial(static_cast<int>(t), slope);
            // Only halving is involved, so these values are exact in binary and exact float
            // equality holds.
            EXPECT_EQ(slope, c.slopes[t]) << "face " << t;
            EXPECT_EQ(gCollisionMaterials[t], c.materials[t]) << "face " << t;
        }
    }
}

TEST(CourseCollisionTest, RandomUnitStaysWithinItsRange)
{
    float previous = 2.0f;
    bool changes = false;
    for (int i = 0; i < 1000; ++i) {
        // The accepted range is (-1, 1]: -1 itself fails, 1 passes.
        const float value = randomUnit();
        EXPECT_GT(value, -1.0f);
        EXPECT_LE(value, 1.0f);
        changes = changes || value != previous;
        previous = value;
    }
    EXPECT_TRUE(changes);
}

TEST_F(CourseCollisionSceneTest, EachModelGetsAMeshActorAndABox)
{
    // Start-up gave the default material other values before.
    NxMaterial* defaultMaterial = scene->getMaterialFromIndex(0);
    // These values differ from the expected results (restitution 0, frictions 0.5), so the later
    // checks show a reset rather than untouched defaults.
    defaultMaterial->setRestitution(0.7f);
    defaultMaterial->setStaticFriction(0.1f);
    defaultMaterial->setDynamicFriction(0.2f);

    createCourseMaterials(*scene);
    // Three models with the same four-face mesh should give three mesh and box pairs.
    for (int model = 0; model < 3; ++model)
        addCourseModelCollision(*scene, kSlopePoints, kSlopeTriangles);

    EXPECT_EQ(defaultMaterial->getRestitution(), 0.0f);
    EXPECT_EQ(defaultMaterial->getStaticFriction(), 0.5f);
    EXPECT_EQ(defaultMaterial->getDynamicFriction(), 0.5f);

    // The course's four materials, created in this order, with their values.
    EXPECT_LT(gSteepMaterial, gSlopeMaterial);
    EXPECT_LT(gSlopeMaterial, gGentleMaterial);
    EXPECT_LT(gGentleMaterial, gFlatMaterial);
    struct Expected {
        NxMaterialIndex index;
        float dynamicFriction, staticFriction, restitution;
    };
    const Expected materials[] = {{gSteepMaterial, 0.05f, 0.05f, 1.0f},
                                  {gSlopeMaterial, 0.9f, 1.2f, 0.3f},
                                  {gGentleMaterial, 0.2f, 0.8f, 0.0f},
                                  {gFlatMaterial, 0.4f, 0.4f, 0.1f}};
    for (const Expected& expected : materials) {
        NxMaterial* material = scene->getMaterialFromIndex(expected.index);
        ASSERT_NE(material, nullptr);
        // Course materials must not reuse index 0, the default material that the boxes keep.
        EXPECT_NE(expected.index, 0);
        EXPECT_EQ(material->getDynamicFriction(), expected.dynamicFriction);
        EXPECT_EQ(material->getStaticFriction(), expected.staticFriction);
        EXPECT_EQ(material->getRestitution(), expected.restitution);
    }

    // After the two craft: a mesh and a box per model, all static.
    ASSERT_EQ(scene->getNbActors(), 2u + 6u);
    // After craft 0 and 1, each model adds its mesh and then its box, so even offsets from 2 are
    // meshes.
    NxActor** actors = scene->getActors();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        NxActor* actor = actors[2 + i];
        EXPECT_FALSE(actor->isDynamic());
        EXPECT_EQ(actor->userData, nullptr);
        ASSERT_EQ(actor->getNbShapes(), 1u);
        NxShape* shape = actor->getShapes()[0];
        ASSERT_EQ(shape->getType(), i % 2 == 0 ? NX_SHAPE_MESH : NX_SHAPE_BOX);
        if (NxBoxShape* box = shape->isBox()) {
            // Top face at y = 0, reaching from -11000 to 9000 in x and z.
            EXPECT_EQ(box->getDimensions(), NxVec3(10000, 1, 10000));
            EXPECT_EQ(box->getGlobalPosition(), NxVec3(-1000, -1, -1000));
            EXPECT_EQ(box->getMaterial(), 0);
        } else {
            const NxTriangleMesh& mesh = shape->isTriangleMesh()->getTriangleMesh();
            const NxMaterialIndex sequence[] = {gSteepMaterial, gSlopeMaterial, gGentleMaterial,
                                                gFlatMaterial};
            // The cooked mesh keeps the per-triangle materials from the running average, in face
            // order.
            for (NxU32 t = 0; t < 4; ++t)
                EXPECT_EQ(mesh.getTriangleMaterial(t), sequence[t]) << "triangle " << t;
        }
    }
    // The working arrays are let go once the meshes exist.
    EXPECT_TRUE(gCollisionVertices.empty());
    EXPECT_TRUE(gCollisionMaterials.empty());
}

TEST_F(CourseCollisionSceneTest, ModelWithoutTrianglesGetsOnlyItsBox)
{
    createCourseMaterials(*scene);
    // Empty vertex and triangle lists add only the ground box, giving the 2 craft plus 1.
    addCourseModelCollision(*scene, {}, {});
    ASSERT_EQ(scene->getNbActors(), 3u);
    EXPECT_NE(scene->getActors()[2]->getShapes()[0]->isBox(), nullptr);
}
