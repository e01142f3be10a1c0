/*
 * Tests the wheel that uses a physics wheel shape. The fixture builds each wheel on a body from
 * makeWheelBody, using a hovercraftWheelAt description with zero bias, ten hull segments and
 * NX_WF_WHEEL_SHAPE added to the given flags, so every wheel here is an NxWheel2. The tests read
 * back the wheel shape's settings, the torques that update writes, the rpm and steering
 * conversions, contact after scene steps, and how the factory refuses a description and shares one
 * material.
 */
#include "VehicleTestScene.h"
#include "physics/NxWheel.h"

#include <cmath>
#include <memory>

class NxWheel2Test : public VehicleTestScene {
protected:
    void SetUp() override
    {
        VehicleTestScene::SetUp();
        body = makeWheelBody(1.7f);
        ASSERT_NE(body, nullptr);
    }

    // This is static and returns the description so the factory test can change it before calling
    // createWheel.
    static NxWheelDesc hovercraftWheel(NxU32 flags)
    {
        NxWheelDesc desc = hovercraftWheelAt(NxVec3(1.8f, -0.8f, 2.0f));
        desc.suspensionBias = 0.0f;
        desc.hullSegments = 10;
        desc.wheelFlags = NX_WF_WHEEL_SHAPE | flags;
        return desc;
    }

    std::unique_ptr<NxWheel2> make(NxU32 flags)
    {
        const NxWheelDesc desc = hovercraftWheel(flags);
        // The cast relies on NX_WF_WHEEL_SHAPE, which hovercraftWheel always adds.
        return std::unique_ptr<NxWheel2>(static_cast<NxWheel2*>(NxWheel::createWheel(body, &desc)));
    }

    NxActor* body = nullptr;
};

TEST_F(NxWheel2Test, HovercraftWheelShapeNumbers)
{
    const NxU32 shapesBefore = body->getNbShapes();
    auto wheel = make(NX_WF_STEERABLE_INPUT | NX_WF_HALF_HULL | NX_WF_DRIVEN);
    ASSERT_TRUE(wheel);
    NxWheelShape* shape = wheel->getWheelShape();
    EXPECT_EQ(body->getNbShapes(), shapesBefore + 1); // no capsule, no hull
    EXPECT_EQ(shape->getType(), NX_SHAPE_WHEEL);
    // The wheel adds its own kind to the flags it was given.
    EXPECT_EQ(wheel->getWheelFlags(),
              NX_WF_WHEEL_SHAPE | NX_WF_HALF_HULL | NX_WF_DRIVEN | NX_WF_STEERABLE_INPUT);
    const NxSpringDesc spring = shape->getSuspension();
    EXPECT_FLOAT_EQ(spring.spring, 14000.0f);
    EXPECT_EQ(spring.damper, 0.0f);
    EXPECT_EQ(spring.targetValue, 0.0f);
    EXPECT_EQ(shape->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(shape->getSuspensionTravel(), 0.4f);
    EXPECT_FLOAT_EQ(shape->getInverseWheelMass(), 0.1f);
    const NxTireFunctionDesc lateral = shape->getLateralTireForceFunction();
    const NxTireFunctionDesc longitudinal = shape->getLongitudinalTireForceFunction();
    EXPECT_FLOAT_EQ(lateral.stiffnessFactor, 10000.0f);
    EXPECT_FLOAT_EQ(longitudinal.stiffnessFactor, 20000000.0f);
    for (const NxTireFunctionDesc& f : {lateral, longitudinal}) {
        EXPECT_EQ(f.extremumSlip, 1.0f);
        EXPECT_EQ(f.extremumValue, 0.02f);
        EXPECT_EQ(f.asymptoteSlip, 2.0f);
        EXPECT_EQ(f.asymptoteValue, 0.01f);
    }
    // Shape x along the body's -z, y up, z along +x.
    const NxMat33 local = shape->getLocalOrientation();
    const NxVec3 expectedAxes[3] = {NxVec3(0, 0, -1), NxVec3(0, 1, 0), NxVec3(1, 0, 0)};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR((local.getColumn(c) - expectedAxes[c]).magnitude(), 0.0f, 1e-6f) << c;
    EXPECT_EQ(wheel->getWheelPosition(), NxVec3(1.8f, -0.8f, 2.0f));
    // The ground contact lies one radius below the wheel position: -0.8 - 1 = -1.8.
    EXPECT_EQ(wheel->getGroundContactPosition(), NxVec3(1.8f, -1.8f, 2.0f));
    EXPECT_EQ(wheel->getRadius(), 1.0f);
    ASSERT_NE(NxWheel2::getWheelShapeMaterial(), nullptr);
    EXPECT_EQ(shape->getMaterial(), NxWheel2::getWheelShapeMaterial()->getMaterialIndex());
    // The shared material's only flag is NX_MF_DISABLE_FRICTION.
    EXPECT_EQ(NxWheel2::getWheelShapeMaterial()->getFlags(), NxU32(NX_MF_DISABLE_FRICTION));
}

TEST_F(NxWheel2Test, UpdateSetsMotorAndBrakeTorques)
{
    // motor is the expected motor torque and brakeTorque the expected brake torque. Only driven
    // wheels get the 300, held hand brake or not, and a held hand brake on a hand-brake wheel
    // replaces the pedal's share.
    struct Case {
        NxU32 flags;
        bool handBrake;
        float brake;
        float motor;
        float brakeTorque;
    } cases[] = {
        // The brake pedal gives 500 N m per unit; a held hand brake gives its wheels 1000.
        {NX_WF_DRIVEN | NX_WF_HANDBRAKE_WHEEL, true, 0.5f, 300.0f, 1000.0f},
        {NX_WF_DRIVEN, true, 0.5f, 300.0f, 250.0f},
        {0, true, 0.5f, 0.0f, 250.0f},
        {NX_WF_DRIVEN | NX_WF_HANDBRAKE_WHEEL, false, 0.0f, 300.0f, 0.0f},
        {NX_WF_HANDBRAKE_WHEEL, false, 1.0f, 0.0f, 500.0f},
    };
    for (const Case& c : cases) {
        auto wheel = make(c.flags);
        // Starting from 77 shows that update overwrites the brake torque every time, including
        // with zero.
        wheel->getWheelShape()->setBrakeTorque(77.0f);
        wheel->update(c.handBrake, 300.0f, c.brake, 0.01f);
        EXPECT_EQ(wheel->getWheelShape()->getMotorTorque(), c.motor) << c.flags;
        EXPECT_EQ(wheel->getWheelShape()->getBrakeTorque(), c.brakeTorque) << c.flags;
    }
}

TEST_F(NxWheel2Test, RpmSteeringAndContact)
{
    auto wheel = make(NX_WF_DRIVEN);
    // Rpm takes the size of the axle speed: 2π rad/s in either direction is one turn per second,
    // or 60 rpm.
    for (float speed : {-NxTwoPi, NxTwoPi}) {
        wheel->getWheelShape()->setAxleSpeed(speed);
        EXPECT_NEAR(wheel->getRpm(), 60.0f, 1e-4f);
    }
    // The wheel shape's steer angle has the opposite sign to the wheel's angle.
    wheel->setAngle(0.3f);
    EXPECT_FLOAT_EQ(wheel->getWheelShape()->getSteerAngle(), -0.3f);

    EXPECT_EQ(wheel->getContactActor(), nullptr); // before any step
    settleContacts();
    EXPECT_EQ(wheel->getContactActor(), ground);
    EXPECT_TRUE(wheel->hasGroundContact());
    // Lifting the body to 50 must clear the contact at the next step.
    body->setGlobalPosition(NxVec3(0.0f, 50.0f, 0.0f));
    settleContacts();
    EXPECT_EQ(wheel->getContactActor(), nullptr);
}

TEST_F(NxWheel2Test, FactoryRefusesNoSuspensionTravelAndSharesOneMaterial)
{
    NxWheelDesc flat = hovercraftWheel(0);
    // Zero suspension travel must make the factory return null.
    flat.suspensionTravel = 0.0f;
    EXPECT_EQ(NxWheel::createWheel(body, &flat), nullptr);

    const NxU32 materialsBefore = scene->getNbMaterials();
    CarDesc car;
    // The same description is used twice, only moved from z = 10 to z = 30.
    car.vehicle.position.set(0.0f, 2.0f, 10.0f);
    keep(NxVehicle::create(scene, &car.vehicle));
    car.vehicle.position.set(0.0f, 2.0f, 30.0f);
    keep(NxVehicle::create(scene, &car.vehicle));
    // Both vehicles must have gone through keep before the materials are counted.
    ASSERT_EQ(made.size(), 2u);
    // Two vehicle materials and one wheel-shape material for all eight wheels.
    EXPECT_EQ(scene->getNbMaterials(), materialsBefore + 3);
}
