/*
 * Tests scene simulation against numbers that can be worked by hand under gravity 10: free fall,
 * resting and sliding with combined and anisotropic friction, per-triangle materials,
 * centre-of-mass offsets, sleeping, restitution and overlong steps. Actor order, SDK parameters
 * and refused actor descriptions are checked too. Each test builds actors with the fixture's
 * helpers or by hand, steps with the fixture, then compares positions or velocities. Tests with
 * several cases release their actors, and where needed their materials, before the next case.
 */
#include "LayerTestSupport.h"

#include <cmath>

namespace {

class SceneTest : public SceneFixture { };

TEST_F(SceneTest, FreeFallMatchesHalfGTSquared)
{
    // Step lengths of the game: fixed 1/47 s, 100 Hz frames, and a slow 30 Hz frame.
    for (NxReal dt : {0.021276595f, 0.01f, 1.0f / 30}) {
        NxActor* box = addBox(NxVec3(0, 100, 0), NxVec3(0.5f, 0.5f, 0.5f), 1);
        // Steps are rounded so the run lasts about one second. For dt = 1/47, steps is 47, t is 1
        // and the box should fall 5 m, within 1 %.
        int steps = static_cast<int>(std::round(1.0f / dt));
        step(dt, steps);
        NxReal t = steps * dt;
        NxReal fallen = 100 - box->getGlobalPosition().y;
        EXPECT_NEAR(fallen, 5 * t * t, 0.01f * 5 * t * t) << "dt " << dt;
        // Released so the next step length starts with a fresh box.
        scene->releaseActor(*box);
    }
}

TEST_F(SceneTest, ActorsListedInCreationOrder)
{
    NxActor* a = addBox(NxVec3(0, 10, 0), NxVec3(1, 1, 1), 1);
    NxActor* b = addBox(NxVec3(5, 10, 0), NxVec3(1, 1, 1), 1);
    NxActor* c = addBox(NxVec3(0, -1, 0), NxVec3(10, 1, 10), 0);
    ASSERT_EQ(scene->getNbActors(), 3u);
    EXPECT_EQ(scene->getActors()[0], a);
    EXPECT_EQ(scene->getActors()[1], b);
    EXPECT_EQ(scene->getActors()[2], c);
    scene->releaseActor(*b);
    ASSERT_EQ(scene->getNbActors(), 2u);
    // Releasing b moves c up to index 1, so the list stays in creation order with no gap.
    EXPECT_EQ(scene->getActors()[1], c);
    EXPECT_FALSE(c->isDynamic());
}

TEST_F(SceneTest, BoxRestsWithoutDrift)
{
    // The mesh is cooked once and used by the mesh case; only its actor is released after that
    // case.
    NxTriangleMesh* mesh = cookGrid(8, 40, 0);
    ASSERT_NE(mesh, nullptr);
    struct Case {
        const char* ground;
    } cases[] = {{"box"}, {"mesh"}};
    for (const Case& c : cases) {
        NxActor* ground = std::string(c.ground) == "box"
            ? addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0)
            : addMeshActor(mesh);
        // The box starts in resting contact on the ground top at y = 0, away from the origin and
        // grid lines, so any sideways drift shows in x or z.
        NxActor* box = addBox(NxVec3(1.3f, 0.5f, 2.1f), NxVec3(0.5f, 0.5f, 0.5f), 10);
        step(1.0f / 60, 180);
        NxVec3 p = box->getGlobalPosition();
        EXPECT_NEAR(p.x, 1.3f, 0.01f) << c.ground;
        EXPECT_NEAR(p.z, 2.1f, 0.01f) << c.ground;
        EXPECT_NEAR(p.y, 0.5f, 0.06f) << c.ground;
        EXPECT_LT(box->getLinearVelocity().magnitude(), 0.01f) << c.ground;
        scene->releaseActor(*box);
        scene->releaseActor(*ground);
    }
}

TEST_F(SceneTest, CentreOfMassOffsetKeepsTheActorFrame)
{
    addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
    NxActor* body = addBox(NxVec3(0, 2, 0), NxVec3(2, 0.25f, 1), 100);
    // The centre of mass is moved 1.5 m below the actor frame, which stays where it was put.
    body->setCMassOffsetLocalPosition(NxVec3(0, -1.5f, 0));
    EXPECT_NEAR(body->getGlobalPosition().y, 2, 1e-5f);
    // The actor at 2 with the offset of -1.5 gives 0.5.
    EXPECT_NEAR(body->getCMassGlobalPosition().y, 0.5f, 1e-5f);

    // A pose set is the actor frame's pose, read back unchanged.
    NxMat34 pose;
    pose.M.rotY(0.7f);
    pose.t.set(3, 1, -2);
    body->setGlobalPose(pose);
    NxMat34 back = body->getGlobalPose();
    EXPECT_NEAR(back.t.distance(pose.t), 0, 1e-5f);
    EXPECT_NEAR(back.M.getColumn(0).dot(pose.M.getColumn(0)), 1, 1e-5f);

    // Tipped by 40 degrees, the low centre of mass rights it.
    NxQuat tilt(40, NxVec3(1, 0, 0));
    body->setGlobalOrientationQuat(tilt);
    body->setGlobalPosition(NxVec3(0, 1.5f, 0));
    step(1.0f / 60, 300);
    // Above 0.99 the body's up axis is within about 8 degrees of vertical.
    EXPECT_GT(body->getGlobalOrientation().getColumn(1).y, 0.99f);
}

TEST_F(SceneTest, TriangleMaterialDecidesTheSlide)
{
    NxMaterialDesc slippery, grippy;
    slippery.dynamicFriction = slippery.staticFriction = 0.05f;
    grippy.dynamicFriction = grippy.staticFriction = 0.9f;
    NxMaterialIndex s = scene->createMaterial(slippery)->getMaterialIndex();
    NxMaterialIndex g = scene->createMaterial(grippy)->getMaterialIndex();
    NxMaterialDesc boxMaterial;
    boxMaterial.dynamicFriction = boxMaterial.staticFriction = 1;
    // Multiply with friction 1 makes each contact's friction equal to the triangle's material.
    boxMaterial.frictionCombineMode = NX_CM_MULTIPLY;
    NxMaterialIndex b = scene->createMaterial(boxMaterial)->getMaterialIndex();
    // Left half of the grid slippery, right half grippy.
    const int cells = 16;
    std::vector<NxMaterialIndex> materials;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            materials.insert(materials.end(), 2, i < cells / 2 ? s : g);
    addMeshActor(cookGrid(cells, 200, 0, materials));
    // x = -50 lies in the slippery half and x = 50 in the grippy half of the grid, which runs from
    // -100 to 100.
    NxActor* left = addBox(NxVec3(-50, 0.5f, -40), NxVec3(0.5f, 0.5f, 0.5f), 10, b);
    NxActor* right = addBox(NxVec3(50, 0.5f, -40), NxVec3(0.5f, 0.5f, 0.5f), 10, b);
    // Ten steps settle the boxes before they are pushed along z.
    step(1.0f / 60, 10);
    left->setLinearVelocity(NxVec3(0, 0, 10));
    right->setLinearVelocity(NxVec3(0, 0, 10));
    step(1.0f / 60, 240);
    // In 4 s at 0.05 the box slows to 8 m/s after 36 m; at 0.9 it stops after v^2/(2 mu g) = 5.6 m.
    NxReal slid = left->getGlobalPosition().z + 40, stopped = right->getGlobalPosition().z + 40;
    EXPECT_NEAR(slid, 36, 1);
    EXPECT_NEAR(left->getLinearVelocity().z, 8, 0.3f);
    EXPECT_NEAR(stopped, 5.6f, 0.6f);
}

TEST_F(SceneTest, HullRestsAndSlidesOnTheHugeWaterBox)
{
    // The course's box under the water: 20 km wide, its centre 1.4 km away.
    NxBoxShapeDesc water;
    water.dimensions.set(10000, 1, 10000);
    water.localPose.t.set(-1000, -1, -1000);
    NxActorDesc ground;
    ground.shapes.pushBack(&water);
    scene->createActor(ground);
    const NxVec3 corners[8] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    NxConvexMeshDesc hull;
    hull.numVertices = 8;
    hull.pointStrideBytes = sizeof(NxVec3);
    hull.points = corners;
    hull.flags = NX_CF_COMPUTE_CONVEX;
    TestStream cooked;
    ASSERT_TRUE(NxCookConvexMesh(hull, cooked));
    NxConvexShapeDesc shape;
    shape.meshData = sdk->createConvexMesh(cooked);
    NxBodyDesc body;
    body.mass = 8;
    body.sleepEnergyThreshold = 0; // stays awake: any jitter would show
    NxActorDesc desc;
    desc.shapes.pushBack(&shape);
    desc.body = &body;
    desc.globalPose.t.set(3, 3, 7);
    NxActor* block = scene->createActor(desc);
    step(1.0f / 60, 120);
    // The mean speed over a further second of steps, not only the final speed, must stay near
    // zero.
    NxReal speedSum = 0;
    for (int i = 0; i < 60; ++i) {
        step(1.0f / 60);
        speedSum += block->getLinearVelocity().magnitude();
    }
    EXPECT_LT(speedSum / 60, 0.01f);
    EXPECT_NEAR(block->getGlobalPosition().y, 1, 0.06f);
    block->setLinearVelocity(NxVec3(10, 0, 0));
    step(1.0f / 60, 60);
    EXPECT_NEAR(block->getLinearVelocity().x, 5, 0.2f); // default material 0.5: 5 m/s^2
}

TEST_F(SceneTest, ResizedStaticBoxStillCarriesABody)
{
    NxActor* ground = addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
    NxActor* box = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
    step(1.0f / 60, 30);
    // Growing past a few hundred metres turns the ground into a mesh of its faces; shrinking
    // turns it back into a box. The body resting on it must notice either way.
    for (NxReal half : {600.0f, 20.0f}) {
        // Resizing the static ground in place, without releasing the actor.
        static_cast<NxBoxShape*>(ground->getShapes()[0])->setDimensions(NxVec3(half, 1, half));
        step(1.0f / 60, 30);
        EXPECT_NEAR(box->getGlobalPosition().y, 0.5f, 0.05f) << half;
    }
}

TEST_F(SceneTest, FrictionCombinesPerContact)
{
    // Box 0.2 on ground 0.8; the stronger mode of the two wins; flag 0x10 turns friction off.
    struct Case {
        const char* what;
        NxCombineMode boxMode;
        NxCombineMode groundMode;
        NxU32 boxFlags;
        NxReal mu;
    } cases[] = {{"average", NX_CM_AVERAGE, NX_CM_AVERAGE, 0, 0.5f},
                 {"min", NX_CM_MIN, NX_CM_AVERAGE, 0, 0.2f},
                 {"multiply", NX_CM_AVERAGE, NX_CM_MULTIPLY, 0, 0.16f},
                 {"max", NX_CM_MAX, NX_CM_MIN, 0, 0.8f},
                 {"no friction", NX_CM_MAX, NX_CM_AVERAGE, NX_MF_DISABLE_FRICTION, 0}};
    for (const Case& c : cases) {
        // Fresh materials per case, released at the end so each case starts from the same material
        // set.
        NxMaterialDesc box, ground;
        box.dynamicFriction = box.staticFriction = 0.2f;
        box.frictionCombineMode = c.boxMode;
        box.flags = c.boxFlags;
        ground.dynamicFriction = ground.staticFriction = 0.8f;
        ground.frictionCombineMode = c.groundMode;
        NxMaterial* boxMaterial = scene->createMaterial(box);
        NxMaterial* groundMaterial = scene->createMaterial(ground);
        NxActor* floor =
            addBox(NxVec3(0, -1, 0), NxVec3(50, 1, 50), 0, groundMaterial->getMaterialIndex());
        NxActor* body = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10,
                               boxMaterial->getMaterialIndex());
        step(1.0f / 60, 10);
        body->setLinearVelocity(NxVec3(5, 0, 0));
        // Thirty steps are 0.5 s. The speed lost, divided by g times t = 10 x 0.5, gives the
        // friction. With mu 0.5, 5 m/s drops to 2.5. Even at 0.8 the box keeps 1 m/s, so it never
        // stops within the measured time.
        step(1.0f / 60, 30);
        NxReal mu = (5 - body->getLinearVelocity().x) / (10 * 0.5f);
        EXPECT_NEAR(mu, c.mu, 0.02f) << c.what;
        scene->releaseActor(*body);
        scene->releaseActor(*floor);
        scene->releaseMaterial(*boxMaterial);
        scene->releaseMaterial(*groundMaterial);
    }
}

TEST_F(SceneTest, AnisotropicMaterialRubsByDirection)
{
    // Second pair 0.05 along the box's x axis, first pair 0.8 across it.
    NxMaterialDesc skid;
    skid.dynamicFriction = skid.staticFriction = 0.8f;
    skid.dynamicFrictionV = skid.staticFrictionV = 0.05f;
    skid.dirOfAnisotropy.set(1, 0, 0);
    skid.flags = NX_MF_ANISOTROPIC;
    skid.frictionCombineMode = NX_CM_MIN;
    NxMaterialIndex m = scene->createMaterial(skid)->getMaterialIndex();
    // The ground uses material 0 with friction 1, so the minimum mode gives the box material's
    // 0.05 or 0.8.
    scene->getMaterialFromIndex(0)->setDynamicFriction(1);
    scene->getMaterialFromIndex(0)->setStaticFriction(1);
    addBox(NxVec3(0, -1, 0), NxVec3(50, 1, 50), 0);
    struct Case {
        NxVec3 velocity;
        NxReal mu;
    } cases[] = {{NxVec3(5, 0, 0), 0.05f}, {NxVec3(0, 0, 5), 0.8f}};
    for (const Case& c : cases) {
        NxActor* box = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10, m);
        step(1.0f / 60, 10);
        box->setLinearVelocity(c.velocity);
        step(1.0f / 60, 30);
        // g times t is 10 x 0.5 = 5, so the friction is the speed lost over 5. At 0.8, 5 m/s falls
        // to 1.
        NxReal mu = (5 - box->getLinearVelocity().magnitude()) / 5;
        EXPECT_NEAR(mu, c.mu, 0.03f) << c.velocity.x;
        scene->releaseActor(*box);
    }
}

TEST_F(SceneTest, ParametersOfTheGameAreAccepted)
{
    const NxU32 ids[] = {1, 9, 11, 39, 40, 33, 34, 27, 28, 29, 68};
    for (NxU32 id : ids)
        EXPECT_TRUE(sdk->setParameter(static_cast<NxParameter>(id), id == 1 ? 0.025f : 1)) << id;
    EXPECT_EQ(sdk->getParameter(NX_SKIN_WIDTH), 0.025f);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(sdk->setParameter(static_cast<NxParameter>(500), 1));
    EXPECT_FALSE(sdk->setParameter(NX_SKIN_WIDTH, -1));
    // Only the unknown id 500 and the negative skin width are refused, each with one
    // invalid-parameter report.
    EXPECT_EQ(output.count(NXE_INVALID_PARAMETER), 2u);
    EXPECT_EQ(sdk->getScene(0), scene);
    // The fixture made just one scene, so index 1 is empty.
    EXPECT_EQ(sdk->getScene(1), nullptr);
}

TEST_F(SceneTest, BoxSlidesOverTriangleEdgesWithoutHopping)
{
    addMeshActor(cookGrid(40, 200, 0));
    // With 5 m cells, z = 0.3 keeps the box off the grid lines running along x while it crosses
    // edges.
    NxActor* box = addBox(NxVec3(-80, 0.5f, 0.3f), NxVec3(0.5f, 0.5f, 0.5f), 10);
    step(1.0f / 60, 10);
    box->setLinearVelocity(NxVec3(15, 0, 0));
    NxReal highest = 0;
    for (int i = 0; i < 120; ++i) {
        step(1.0f / 60);
        highest = std::max(highest, box->getGlobalPosition().y);
    }
    EXPECT_GT(box->getGlobalPosition().x, -70); // it did slide over many edges
    // A peak below 0.6 means the box never rose more than 0.1 m above its resting height of 0.5.
    EXPECT_LT(highest, 0.6f);
}

TEST_F(SceneTest, SleepsAtRestAndWakesOnRequest)
{
    addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
    NxActor* box = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
    step(1.0f / 60, 240);
    EXPECT_TRUE(box->isSleeping());
    // Waking for 5 s keeps the box awake through the next 4 s of rest, then it sleeps again during
    // the following 4 s.
    box->wakeUp(5);
    EXPECT_FALSE(box->isSleeping());
    step(1.0f / 60, 240); // 4 s at rest: still within the wake counter
    EXPECT_FALSE(box->isSleeping());
    step(1.0f / 60, 240);
    EXPECT_TRUE(box->isSleeping());
    box->addForce(NxVec3(0, 200, 0)); // a force wakes it
    EXPECT_FALSE(box->isSleeping());
    step(1.0f / 60);
    // It acted through both sub-steps of the step, once: (200 - 100) N / 10 kg for 1/60 s.
    EXPECT_NEAR(box->getLinearVelocity().y, 1.0f / 6, 0.005f);
}

TEST_F(SceneTest, RestitutionOneBounces)
{
    NxMaterialDesc bouncy;
    bouncy.restitution = 1;
    NxMaterialIndex m = scene->createMaterial(bouncy)->getMaterialIndex();
    // Material 0 is the ground's, so with the maximum mode the ball's restitution of 1 governs the
    // contact.
    scene->getMaterialFromIndex(0)->setRestitutionCombineMode(NX_CM_MAX);
    addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
    NxSphereShapeDesc sphere;
    sphere.radius = 0.5f;
    sphere.materialIndex = m;
    NxBodyDesc body;
    body.mass = 1;
    body.angularDamping = 0;
    NxActorDesc desc;
    desc.shapes.pushBack(&sphere);
    desc.body = &body;
    // The ball's bottom starts 5 m above the ground's top at y = 0.
    desc.globalPose.t.set(0, 5.5f, 0);
    NxActor* ball = scene->createActor(desc);
    NxReal highest = 0;
    bool falling = true;
    for (int i = 0; i < 240; ++i) {
        step(1.0f / 120);
        NxReal v = ball->getLinearVelocity().y;
        // The peak is tracked only after the first upward velocity, so the starting height cannot
        // count as the bounce.
        if (falling && v > 0)
            falling = false;
        if (!falling)
            highest = std::max(highest, ball->getGlobalPosition().y);
    }
    // 240 steps of 1/120 s give 2 s: about 1 s to fall and 1 s to rise back.
    EXPECT_GT(highest, 5.0f);
}

TEST_F(SceneTest, OverlongStepIsCutAndReported)
{
    // A five-second stall, and one far too long to count in sub-steps at all.
    for (NxReal stall : {5.0f, 1e9f}) {
        NxActor* box = addBox(NxVec3(0, 1000, 0), NxVec3(0.5f, 0.5f, 0.5f), 1);
        size_t before = output.count(NXE_DB_WARNING);
        step(stall);
        // A velocity of -2 m/s means the stall was cut to 0.2 s of fall, with one warning for each
        // overlong step.
        EXPECT_NEAR(box->getLinearVelocity().y, -10 * 0.2f, 1e-3f) << stall;
        EXPECT_EQ(output.count(NXE_DB_WARNING), before + 1) << stall;
        scene->releaseActor(*box);
    }
}

TEST_F(SceneTest, RefusedDescriptionsGiveNullAndAReport)
{
    NxBoxShapeDesc negative;
    negative.dimensions.set(-1, 1, 1);
    NxBoxShapeDesc nan;
    nan.dimensions.set(NAN, 1, 1);
    NxBodyDesc body;
    body.mass = 1;
    NxPlaneShapeDesc plane;
    struct Case {
        const char* what;
        NxShapeDesc* shape;
        bool dynamic;
    } cases[] = {{"negative box", &negative, true},
                 {"NaN box", &nan, false},
                 {"dynamic plane", &plane, true},
                 {"no shapes", nullptr, true}};
    for (const Case& c : cases) {
        NxActorDesc desc;
        if (c.shape)
            desc.shapes.pushBack(c.shape);
        if (c.dynamic)
            desc.body = &body;
        size_t before = output.count(NXE_INVALID_PARAMETER);
        // Every refused description must give null and exactly one invalid-parameter report.
        EXPECT_EQ(scene->createActor(desc), nullptr) << c.what;
        EXPECT_EQ(output.count(NXE_INVALID_PARAMETER), before + 1) << c.what;
    }
    // None of the refused descriptions left an actor in the scene.
    EXPECT_EQ(scene->getNbActors(), 0u);
}

} // namespace
