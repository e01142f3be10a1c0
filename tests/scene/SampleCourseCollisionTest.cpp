// The generated sample course's collision; runs in the run directory.
#include "PhysicsTestScene.h"
#include "physics/CourseCollision.h"
#include "scene/Course.h"
#include "scene/CourseCollision.h"
#include "scene/Level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The sample course's collision in a fresh scene with the game's gravity.
class SampleCourseScene : public PhysicsTestScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PhysicsTestScene::SetUp());
        // The sample data lives in the run directory, where ctest starts this test.
        ASSERT_GT(course.getModelCount(), 3) << "run from the run directory";
        level.setCourse(&course);
        createCourseCollision(&level, scene);
    }

    NxActor* dropSphere(const NxVec3& position, const NxVec3& velocity)
    {
        NxSphereShapeDesc sphere;
        sphere.radius = 1;
        NxBodyDesc body;
        body.mass = 100;
        body.linearVelocity = velocity;
        NxActorDesc desc;
        desc.shapes.pushBack(&sphere);
        desc.body = &body;
        desc.globalPose.t = position;
        return scene->createActor(desc);
    }

    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.01) {
            scene->simulate(0.01f);
            scene->flushStream();
            scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    Course course {"data/garden.course"};
    Level level;
};

} // namespace

TEST_F(SampleCourseScene, EveryModelGetsItsMeshAndBox)
{
    const int models = course.getModelCount();
    ASSERT_EQ(scene->getNbActors(), static_cast<NxU32>(2 * models));
    std::map<NxMaterialIndex, int> materials;
    for (int i = 0; i < models; ++i) {
        NxShape* meshShape = scene->getActors()[2 * i]->getShapes()[0];
        ASSERT_NE(meshShape->isTriangleMesh(), nullptr) << "model " << i;
        ASSERT_NE(scene->getActors()[2 * i + 1]->getShapes()[0]->isBox(), nullptr);
        const NxTriangleMesh& mesh = meshShape->isTriangleMesh()->getTriangleMesh();
        for (int t = 0; t < course.getModel(i)->getFaceCount(); ++t)
            ++materials[mesh.getTriangleMaterial(t)];
    }
    // Beaches and ramps are drivable, rock faces slippery: all four materials occur.
    for (NxMaterialIndex index : {gSteepMaterial, gSlopeMaterial, gGentleMaterial, gFlatMaterial})
        EXPECT_GT(materials[index], 0) << "material " << index;
}

TEST_F(SampleCourseScene, BodyAtTheStartRestsOnTheWater)
{
    // Waypoint 0 lies 3 above the water at the origin.
    NxActor* body = dropSphere(NxVec3(0, 3, 0), NxVec3(0, 0, 0));
    ASSERT_NE(body, nullptr);
    run(3.0);
    EXPECT_NEAR(body->getGlobalPosition().y, 1.0f, 0.1f);
    EXPECT_LT(body->getLinearVelocity().magnitude(), 0.1f);
}

TEST_F(SampleCourseScene, SteepRockFaceThrowsABodyBack)
{
    // The largest steep, nearly vertical rock triangle well above the water.
    const Model& rocks = *course.getModel(1);
    const NxTriangleMesh& mesh =
        scene->getActors()[2]->getShapes()[0]->isTriangleMesh()->getTriangleMesh();
    NxVec3 centre, normal;
    float bestArea = 0;
    for (int t = 0; t < rocks.getFaceCount(); ++t) {
        if (mesh.getTriangleMaterial(t) != gSteepMaterial)
            continue;
        NxVec3 p[3];
        for (int c = 0; c < 3; ++c) {
            const Vector3d& v = rocks.getVertices()[rocks.getFaceVertices(t)[c]];
            p[c].set(float(v.x), float(v.y), float(v.z));
        }
        NxVec3 n = (p[1] - p[0]).cross(p[2] - p[0]);
        const float area = n.normalize() / 2;
        const NxVec3 middle = (p[0] + p[1] + p[2]) / 3;
        if (std::fabs(n.y) < 0.2f && middle.y > 5 && area > bestArea) {
            bestArea = area;
            centre = middle;
            normal = n;
        }
    }
    ASSERT_GT(bestArea, 0.0f);

    // Thrown at 20 m/s straight at the face from 4 m out.
    NxActor* body = dropSphere(centre + normal * 4, normal * -20);
    ASSERT_NE(body, nullptr);
    run(0.5);
    EXPECT_GT(body->getLinearVelocity().dot(normal), 2.0f) << "it should come back off the rock";
}
