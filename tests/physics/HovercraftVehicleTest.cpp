/*
 * Tests the hovercraft builder. The hull point lists must hold their expected sizes and values.
 * The built craft must have its hull shapes, wheel flags and positions, mass, centre of mass,
 * gearbox, pose and registration. Its wheel shapes must carry the suspension and tyre values, and
 * it must steer as expected. The front and rear arguments choose which wheel pairs are driven. The
 * convex argument set to false gives box hulls and, in the case tested, no gearbox. With no SDK
 * the builder returns null and registers nothing.
 */
#include "physics/HovercraftVehicle.h"

#include "VehicleTestScene.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxWheel.h"

#include <algorithm>
#include <cmath>

namespace {

// Every hovercraft wheel sits on the wheel shape with a half hull; the front pair steers, the
// rear pair holds the hand brake, and the drive goes to the front or the rear pair.
constexpr NxU32 kHovercraftWheel = NX_WF_WHEEL_SHAPE | NX_WF_HALF_HULL;
constexpr NxU32 kFront = kHovercraftWheel | NX_WF_STEERABLE_INPUT;
constexpr NxU32 kRear = kHovercraftWheel | NX_WF_HANDBRAKE_WHEEL;

} // namespace

class HovercraftVehicleTest : public VehicleTestScene {
protected:
    // front and rear choose the driven pairs and convex chooses convex hulls over boxes; the
    // position and the two trailing false arguments stay fixed.
    NxVehicle* build(bool front, bool rear, bool convex)
    {
        return keep(createHovercraftVehicle(NxVec3(0.0f, 2.0f, 0.0f), front, rear, convex, false,
                                            false, sdk));
    }
};

TEST(HovercraftHulls, PointListsFromTheExtents)
{
    const NxArray<NxVec3> flat = hovercraftHullPoints(1);
    const NxArray<NxVec3> cabin = hovercraftHullPoints(2);
    ASSERT_EQ(flat.size(), 18u);
    // The cabin's 10 points start with flat points 2 to 7, so both hull lists share those 6
    // points.
    ASSERT_EQ(cabin.size(), 10u);
    for (NxU32 i = 0; i < 6; ++i)
        EXPECT_EQ(cabin[i], flat[i + 2]);
    struct Case {
        const NxArray<NxVec3>* hull;
        NxU32 index;
        NxVec3 value;
    } cases[] = {
        {&flat, 0, NxVec3(3.7f, -0.05f, 0.0f)},    {&flat, 4, NxVec3(0.37f, 0.1f, 4.14f)},
        {&flat, 14, NxVec3(2.96f, -0.5f, 3.634f)}, {&flat, 17, NxVec3(-2.96f, -0.5f, -3.634f)},
        {&cabin, 6, NxVec3(-1.85f, 0.4f, 3.22f)},  {&cabin, 9, NxVec3(-2.59f, 0.35f, -3.22f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(((*c.hull)[c.index] - c.value).magnitude(), 0.0f, 1e-5f) << c.index;
}

TEST_F(HovercraftVehicleTest, BuildsTheGamesHovercraft)
{
    NxVehicle* craft = build(true, true, true);
    ASSERT_NE(craft, nullptr);
    NxActor* body = craft->getActor();
    int convex = 0;
    int wheels = 0;
    for (NxU32 i = 0; i < body->getNbShapes(); ++i) {
        convex += body->getShapes()[i]->getType() == NX_SHAPE_CONVEX ? 1 : 0;
        wheels += body->getShapes()[i]->getType() == NX_SHAPE_WHEEL ? 1 : 0;
    }
    EXPECT_EQ(convex, 2);
    EXPECT_EQ(wheels, 4);
    // With front and rear both true, all four wheels carry NX_WF_DRIVEN on top of their pair's
    // flags.
    const NxU32 flags[4] = {kFront | NX_WF_DRIVEN, kFront | NX_WF_DRIVEN, kRear | NX_WF_DRIVEN,
                            kRear | NX_WF_DRIVEN};
    ASSERT_EQ(craft->getNbWheels(), 4u);
    for (NxU32 i = 0; i < 4; ++i)
        EXPECT_EQ(craft->getWheel(i)->getWheelFlags(), flags[i]) << i;
    EXPECT_EQ(craft->getWheel(2)->getWheelPosition(), NxVec3(-1.5f, -0.8f, 2.0f));
    EXPECT_NEAR(body->getMass(), 1200.0f, 0.01f);
    // The centre of mass sits 1.5 below the body origin.
    EXPECT_EQ(body->getCMassLocalPosition(), NxVec3(0.0f, -1.5f, 0.0f));
    EXPECT_EQ(craft->getMaxVelocity(), 200.0f);
    EXPECT_NEAR(craft->getSteeringMaxAngle(), 40.0f * NxDegToRad, 1e-7f);
    ASSERT_NE(craft->getGears(), nullptr);
    EXPECT_EQ(craft->getGears()->getMaxGear(), 6);
    // Half a turn about y: the body's x axis points along world -x, at the given position.
    const NxMat33 m = body->getGlobalOrientation();
    EXPECT_NEAR((m.getColumn(0) - NxVec3(-1.0f, 0.0f, 0.0f)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((body->getGlobalPosition() - NxVec3(0.0f, 2.0f, 0.0f)).magnitude(), 0.0f, 1e-5f);
    // Building a craft makes it the registry's active vehicle.
    EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), craft);
}

// The hovercraft's wheels, steering step and steering geometry, read back from the built craft.
TEST_F(HovercraftVehicleTest, BuiltCraftCarriesItsWheelsAndSteering)
{
    NxVehicle* craft = build(true, true, true);
    ASSERT_NE(craft, nullptr);
    ASSERT_EQ(craft->getNbWheels(), 4u);
    const NxVec3 positions[4] = {NxVec3(1.8f, -0.8f, 2.0f), NxVec3(1.8f, -0.8f, -2.0f),
                                 NxVec3(-1.5f, -0.8f, 2.0f), NxVec3(-1.5f, -0.8f, -2.0f)};
    for (NxU32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(craft->getWheel(i)->getWheelPosition(), positions[i]);
        // The cast relies on every wheel having NX_WF_WHEEL_SHAPE, so each wheel is backed by a
        // wheel shape.
        const NxWheelShape* shape = static_cast<NxWheel2*>(craft->getWheel(i))->getWheelShape();
        ASSERT_NE(shape, nullptr);
        // Spring and target are scaled by (travel + radius) / travel = 3.5.
        const struct {
            const char* name;
            float actual;
            float expected;
        } values[] = {
            {"radius", shape->getRadius(), 1.0f},
            {"suspension travel", shape->getSuspensionTravel(), 0.4f},
            {"spring", shape->getSuspension().spring, 14000.0f},
            {"damper", shape->getSuspension().damper, 0.0f},
            {"target", shape->getSuspension().targetValue, 0.0f},
            {"lateral stiffness", shape->getLateralTireForceFunction().stiffnessFactor, 10000.0f},
            {"longitudinal stiffness", shape->getLongitudinalTireForceFunction().stiffnessFactor,
             20000000.0f},
            {"inverse wheel mass", shape->getInverseWheelMass(), 0.1f},
        };
        for (const auto& v : values)
            EXPECT_NEAR(v.actual, v.expected, 1e-6f * std::max(1.0f, v.expected)) << v.name;
    }

    // One key-steering call moves the wheel state by the step 0.05.
    craft->setControls(1.0f, false, 0.0f, false, false);
    EXPECT_FLOAT_EQ(craft->getSteeringWheelState(), 0.05f);
    // Full lock: the steer point (x 1.8) and turn point (x -1.5) give the front wheels their
    // angles about a turn centre on the rear axle.
    craft->applySteering(1.0f, true);
    // The front wheels are 3.3 ahead of x -1.5 and 4 apart in z. tan 59.64° ≈ 3.3 / 1.93 and tan
    // 29.08° ≈ 3.3 / 5.93, and the two lateral distances differ by that same 4, so both wheels aim
    // at one centre.
    EXPECT_NEAR(craft->computeSteeringAngle(positions[0]) * NxRadToDeg, 59.64f, 0.01f);
    EXPECT_NEAR(craft->computeSteeringAngle(positions[1]) * NxRadToDeg, 29.08f, 0.01f);
    craft->update(0.01f); // the steer and turn points share z: no assertion
}

TEST_F(HovercraftVehicleTest, DriveFlagsAndTheBoxBody)
{
    NxVehicle* rearDriven = build(false, true, true);
    ASSERT_NE(rearDriven, nullptr);
    // With front false, only the rear pair is driven, and the front wheels keep just their
    // steering flags.
    const NxU32 flags[4] = {kFront, kFront, kRear | NX_WF_DRIVEN, kRear | NX_WF_DRIVEN};
    for (NxU32 i = 0; i < 4; ++i)
        EXPECT_EQ(rearDriven->getWheel(i)->getWheelFlags(), flags[i]);

    NxVehicle* boxed = build(true, false, false);
    ASSERT_NE(boxed, nullptr);
    NxActor* body = boxed->getActor();
    int boxes = 0;
    for (NxU32 i = 0; i < body->getNbShapes(); ++i)
        boxes += body->getShapes()[i]->getType() == NX_SHAPE_BOX ? 1 : 0;
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(boxed->getGears(), nullptr);
    // The box variant gets 0.6 wheels instead of the convex craft's 1.0.
    EXPECT_EQ(boxed->getWheel(0)->getRadius(), 0.6f);
    EXPECT_EQ(boxed->getWheel(0)->getWheelFlags(), kFront | NX_WF_DRIVEN);
    EXPECT_EQ(boxed->getWheel(2)->getWheelFlags(), kRear);
}

TEST_F(HovercraftVehicleTest, NoVehicleMeansNullAndNothingRegistered)
{
    const unsigned before = NxVehicleRegistry::getVehicleCount();
    // A null SDK must yield null and leave the registry's count unchanged.
    EXPECT_EQ(
        createHovercraftVehicle(NxVec3(0.0f, 2.0f, 0.0f), true, true, true, false, false, nullptr),
        nullptr);
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), before);
}
