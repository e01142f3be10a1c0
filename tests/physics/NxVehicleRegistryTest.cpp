/*
 * Tests the process-wide vehicle registry on a test scene. Main and child vehicles are kept in
 * separate lists, only main vehicles are counted and selectable, and the active index cycles
 * through them and then through none. createWithChildren registers what it builds and chooses the
 * active vehicle. Contact pairs are routed to the wheel shapes on either side and stored in the
 * body's frame.
 */
#include "VehicleTestScene.h"
#include "physics/MyContactReport.h"
#include "physics/NxWheel1.h"

#include <string>

// Registry state is process-wide: each test takes out what it put in.
class NxVehicleRegistryTest : public VehicleTestScene {
protected:
    // Gives four distinct addresses to register; these tests only add, select, look up and remove
    // them.
    NxVehicle* fake(int i) { return reinterpret_cast<NxVehicle*>(&fakes[i]); }

    // Removes all four fakes whether or not a test added them, so no entry leaks into later tests
    // through the shared registry.
    void TearDown() override
    {
        for (int i = 0; i < 4; ++i)
            NxVehicleRegistry::removeVehicle(fake(i));
        VehicleTestScene::TearDown();
    }

    // Zeroed, aligned storage whose only role is to supply the fake addresses.
    alignas(16) char fakes[4][16] = {};
};

TEST_F(NxVehicleRegistryTest, SelectNextCyclesThroughMainVehiclesAndNone)
{
    // With nothing registered, selecting the next vehicle stays at none.
    NxVehicleRegistry::selectNext();
    EXPECT_EQ(NxVehicleRegistry::getActiveIndex(), -1);
    EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), nullptr);

    NxVehicleRegistry::addVehicle(fake(0));
    NxVehicleRegistry::addVehicle(fake(1));
    NxVehicleRegistry::addChildVehicle(fake(2));
    // The child is stored but not counted: the count covers main vehicles only.
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), 2u);
    // Selection runs 0, 1, then none (-1), then wraps to 0; the child is never selected.
    const int expected[] = {0, 1, -1, 0};
    for (int index : expected) {
        NxVehicleRegistry::selectNext();
        EXPECT_EQ(NxVehicleRegistry::getActiveIndex(), index);
        EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), index < 0 ? nullptr : fake(index));
    }
    NxVehicleRegistry::setActiveIndex(1);
    EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), fake(1));
    NxVehicleRegistry::setActiveIndex(-1);
    EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), nullptr);
    EXPECT_EQ(NxVehicleRegistry::getVehicle(1), fake(1));
    // Index 2 is past the two main vehicles; children are not reachable by index.
    EXPECT_EQ(NxVehicleRegistry::getVehicle(2), nullptr);
}

// Duplicates are ignored, and so are attempts to move a vehicle between the main and child lists.
// Each list keeps one entry, and isVehicle finds a vehicle in either list but never null.
TEST_F(NxVehicleRegistryTest, RegisteringTwiceChangesNothing)
{
    NxVehicleRegistry::addVehicle(fake(0));
    NxVehicleRegistry::addChildVehicle(fake(1));
    NxVehicleRegistry::addVehicle(fake(0));
    NxVehicleRegistry::addVehicle(fake(1));      // already a child
    NxVehicleRegistry::addChildVehicle(fake(0)); // already a main vehicle
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), 1u);
    EXPECT_EQ(gVehicleList.get().size(), 1u);
    EXPECT_EQ(gChildVehicles.get().size(), 1u);
    EXPECT_TRUE(NxVehicleRegistry::isVehicle(fake(0)));
    EXPECT_TRUE(NxVehicleRegistry::isVehicle(fake(1)));
    EXPECT_FALSE(NxVehicleRegistry::isVehicle(fake(2)));
    EXPECT_FALSE(NxVehicleRegistry::isVehicle(nullptr));
}

// The first created vehicle becomes active (index 0). The second one is made active too (index 1).
// Once the selection is cleared with more than one vehicle, a third creation leaves it at none.
TEST_F(NxVehicleRegistryTest, CreateWithChildrenRegistersAndPicksTheActiveVehicle)
{
    CarDesc first;
    first.vehicle.position.set(0.0f, 2.0f, 0.0f);
    NxVehicle* a = keep(NxVehicle::createWithChildren(scene, &first.vehicle));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(NxVehicleRegistry::getActiveIndex(), 0);
    first.vehicle.position.set(20.0f, 2.0f, 0.0f);
    NxVehicle* b = keep(NxVehicle::createWithChildren(scene, &first.vehicle));
    EXPECT_EQ(NxVehicleRegistry::getActiveIndex(), 1);
    EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), b);
    NxVehicleRegistry::setActiveIndex(-1);
    first.vehicle.position.set(40.0f, 2.0f, 0.0f);
    keep(NxVehicle::createWithChildren(scene, &first.vehicle));
    EXPECT_EQ(NxVehicleRegistry::getActiveIndex(), -1); // none active and more than one: stays
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), 3u);

    // Children: one made, one that fails with a warning; the parent stands.
    CarDesc parent;
    CarDesc goodChild;
    CarDesc badChild;
    // Negative mass makes this child's description fail validation.
    badChild.vehicle.mass = -5.0f;
    parent.vehicle.position.set(60.0f, 2.0f, 0.0f);
    goodChild.vehicle.position.set(80.0f, 2.0f, 0.0f);
    parent.vehicle.children.pushBack(&badChild.vehicle);
    parent.vehicle.children.pushBack(&goodChild.vehicle);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    NxVehicle* p = keep(NxVehicle::createWithChildren(scene, &parent.vehicle));
    // The failed child prints the invalid-description line on stdout, then a warning naming its
    // position (0) in the children list on stderr; the parent and the good child are still built.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vehicle Desc not valid!!\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning, child 0 could not be created\n");
    ASSERT_NE(p, nullptr);
    // The parent is the fourth main vehicle; the one good child goes to the child list only.
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), 4u);
    ASSERT_EQ(gChildVehicles.get().size(), 1u);
    keep(*gChildVehicles.get().begin());

    // A vehicle that cannot be made registers nothing.
    testing::internal::CaptureStdout();
    // A top-level invalid description returns null and registers nothing. Its stdout line is
    // captured only to keep the run quiet.
    EXPECT_EQ(NxVehicle::createWithChildren(scene, &badChild.vehicle), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), 4u);
}

// Vehicles made with create are not registered, so the test adds them by hand. A single updateAll
// step turns the first wheel of both, showing that children are stepped along with main vehicles.
TEST_F(NxVehicleRegistryTest, UpdateAllStepsMainAndChildVehicles)
{
    CarDesc desc;
    desc.vehicle.position.set(0.0f, 2.0f, 0.0f);
    NxVehicle* main = keep(NxVehicle::create(scene, &desc.vehicle));
    desc.vehicle.position.set(20.0f, 2.0f, 0.0f);
    NxVehicle* child = keep(NxVehicle::create(scene, &desc.vehicle));
    NxVehicleRegistry::addVehicle(main);
    NxVehicleRegistry::addChildVehicle(child);
    for (NxVehicle* v : {main, child})
        v->applySteering(1.0f, true);
    NxVehicleRegistry::updateAll(0.01f);
    for (NxVehicle* v : {main, child})
        EXPECT_NE(static_cast<NxWheel2*>(v->getWheel(0))->getWheelShape()->getSteerAngle(), 0.0f);
}

// A contact pair built by hand: one shape pair with one point.
struct HandPair {
    NxContactStream stream;
    NxContactPair pair;

    // Builds one shape pair with one patch (upward normal) holding one point. pair.stream points
    // at this object's own stream member, so a HandPair must stay where it was built; a copy would
    // still point at the original's stream.
    HandPair(NxActor* a0, NxShape* s0, NxActor* a1, NxShape* s1, const NxVec3& point)
    {
        NxContactShapePair shapes;
        shapes.shapes[0] = s0;
        shapes.shapes[1] = s1;
        shapes.patchCount = 1;
        stream.pairs.pushBack(shapes);
        NxContactPatch patch;
        patch.normal.set(0.0f, 1.0f, 0.0f);
        patch.pointCount = 1;
        stream.patches.pushBack(patch);
        NxContactPoint p;
        p.point = point;
        stream.points.pushBack(p);
        pair.actors[0] = a0;
        pair.actors[1] = a1;
        pair.stream = &stream;
    }
};

TEST_F(NxVehicleRegistryTest, ContactPairsReachTheVehiclesOnEitherSide)
{
    CarDesc desc(0); // capsule wheels record their contacts
    desc.vehicle.position.set(0.0f, 2.0f, 0.0f);
    NxVehicle* a = keep(NxVehicle::create(scene, &desc.vehicle));
    desc.vehicle.position.set(20.0f, 2.0f, 0.0f);
    NxVehicle* b = keep(NxVehicle::create(scene, &desc.vehicle));
    NxVehicleRegistry::addVehicle(a);
    NxVehicleRegistry::addVehicle(b);
    NxWheel1* wheelA = static_cast<NxWheel1*>(a->getWheel(0));
    NxWheel1* wheelB = static_cast<NxWheel1*>(b->getWheel(1));
    NxShape* groundShape = ground->getShapes()[0];
    NxShape* capsuleA = wheelA->getCapsuleShape();
    NxShape* capsuleB = wheelB->getCapsuleShape();

    struct Case {
        NxActor* a0;
        NxShape* s0;
        NxActor* a1;
        NxShape* s1;
        NxActor* touchedByA;
        NxActor* touchedByB;
    } cases[] = {
        {a->getActor(), capsuleA, ground, groundShape, ground, nullptr},
        {ground, groundShape, a->getActor(), capsuleA, ground, nullptr},
        {a->getActor(), capsuleA, b->getActor(), capsuleB, b->getActor(), a->getActor()},
        {a->getActor(), a->getActor()->getShapes()[0], ground, groundShape, nullptr,
         nullptr}, // not a wheel
    };
    for (const Case& c : cases) {
        // Cleared before each case so a contact from an earlier case cannot satisfy the checks.
        wheelA->getContactInfo().reset();
        wheelB->getContactInfo().reset();
        HandPair hand(c.a0, c.s0, c.a1, c.s1, NxVec3(1.8f, 0.1f, 2.0f));
        MyContactReport report;
        report.onContactNotify(hand.pair, NX_NOTIFY_ON_TOUCH);
        EXPECT_EQ(wheelA->getContactInfo().touchedActor, c.touchedByA);
        EXPECT_EQ(wheelB->getContactInfo().touchedActor, c.touchedByB);
    }

    // What the contact record holds: point, body-frame point, speed along the body's x. The
    // body at (0, 2, 0) is turned about y, so the world's point and velocity must be turned
    // back into its frame: its x axis points along world x, -z and -x.
    struct Turned {
        float degrees;
        NxVec3 point;    // world position of the body-frame point (1.8, -1.9, 2)
        NxVec3 velocity; // world velocity of 3 along the body's x
    } turned[] = {
        {0.0f, NxVec3(1.8f, 0.1f, 2.0f), NxVec3(3.0f, 0.0f, 0.0f)},
        {90.0f, NxVec3(2.0f, 0.1f, -1.8f), NxVec3(0.0f, 0.0f, -3.0f)},
        {180.0f, NxVec3(-1.8f, 0.1f, -2.0f), NxVec3(-3.0f, 0.0f, 0.0f)},
    };
    // Worked example at 90 degrees about y: the body-frame offset (1.8, -1.9, 2) turns to world
    // (2, -1.9, -1.8), plus the body at (0, 2, 0) gives the point (2, 0.1, -1.8). The velocity (0,
    // 0, -3) lies along the turned x axis, so the speed stays 3.
    for (const Turned& t : turned) {
        a->getActor()->setGlobalPosition(NxVec3(0.0f, 2.0f, 0.0f));
        a->getActor()->setGlobalOrientationQuat(NxQuat(t.degrees, NxVec3(0.0f, 1.0f, 0.0f)));
        // Angular velocity is zeroed so the recorded speed comes only from the linear velocity
        // along the body's x.
        a->getActor()->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
        a->getActor()->setLinearVelocity(t.velocity);
        wheelA->getContactInfo().reset();
        HandPair hand(a->getActor(), capsuleA, ground, groundShape, t.point);
        // Dispatches straight through the registry, the same routing the contact report uses.
        NxVehicleRegistry::dispatchContactPair(hand.pair);
        const ContactInfo& info = wheelA->getContactInfo();
        EXPECT_EQ(info.contactPoint, t.point) << t.degrees;
        EXPECT_NEAR((info.localContactPoint - NxVec3(1.8f, -1.9f, 2.0f)).magnitude(), 0.0f, 1e-5f)
            << t.degrees;
        EXPECT_NEAR(info.contactSpeed, 3.0f, 1e-4f) << t.degrees;
    }
    // After these ground contacts have been recorded, the wheel reports ground contact.
    EXPECT_TRUE(wheelA->hasGroundContact());
}
