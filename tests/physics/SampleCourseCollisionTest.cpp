// The generated sample course's collision; runs in the run directory.
#include "physics/CourseCollision.h"

#include "scene/Course.h"
#include "scene/Level.h"

#include <gtest/gtest.h>

#include <map>

TEST(SampleCourseCollisionTest, EveryModelGetsItsMeshAndBox)
{
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    ASSERT_NE(sdk, nullptr);
    NxSceneDesc sceneDesc;
    sceneDesc.gravity.set(0, -10, 0);
    NxScene* scene = sdk->createScene(sceneDesc);
    ASSERT_NE(scene, nullptr);

    // The path is relative, so the test must run from the directory that holds data.
    Course course("data/garden.course");
    // At least four models are required.
    ASSERT_GT(course.getModelCount(), 3);
    Level level;
    level.setCourse(&course);
    createCourseCollision(&level, scene);

    const int models = course.getModelCount();
    // Each model gives two actors, a mesh and then a box, in model order, so model i's mesh is
    // actor 2i and its box is actor 2i + 1.
    ASSERT_EQ(scene->getNbActors(), static_cast<NxU32>(2 * models));
    std::map<NxMaterialIndex, int> materials;
    for (int i = 0; i < models; ++i) {
        NxShape* meshShape = scene->getActors()[2 * i]->getShapes()[0];
        ASSERT_NE(meshShape->isTriangleMesh(), nullptr) << "model " << i;
        ASSERT_NE(scene->getActors()[2 * i + 1]->getShapes()[0]->isBox(), nullptr);
        const NxTriangleMesh& mesh = meshShape->isTriangleMesh()->getTriangleMesh();
        // Each face of the model is one triangle of its mesh, and every triangle's material index
        // is tallied.
        for (int t = 0; t < course.getModel(i)->getFaceCount(); ++t)
            ++materials[mesh.getTriangleMaterial(t)];
    }
    // Beaches and ramps are drivable, rock faces slippery: all four materials occur.
    for (NxMaterialIndex index : {gSteepMaterial, gSlopeMaterial, gGentleMaterial, gFlatMaterial})
        EXPECT_GT(materials[index], 0) << "material " << index;
    sdk->release();
}
