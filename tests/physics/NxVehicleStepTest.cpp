#include "VehicleTestScene.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotor.h"
#include "physics/NxWheel.h"
#include "platform/base/GameAssert.h"

#include <cmath>
#include <string>

namespace {

float degrees(float radians)
{
    return radians * NxRadToDeg;
}

// The preset motor at its minimum 1500 rpm, halfway between 393 N m (1000 rpm) and 434 N m
// (2000 rpm) on its curve, and the preset gearbox's first two ratios.
constexpr float kMinRpmTorque = 413.5f;
constexpr float kFirstGear = 2.66f;
constexpr float kSecondGear = 1.78f;

} // namespace

class NxVehicleStep : public VehicleTestScene {
protected:
    NxVehicle* makeCar(CarDesc& desc, float height = 2.0f)
    {
        // Side by side, never overlapping.
        desc.vehicle.position.set(20.0f * static_cast<float>(made.size()), height, 0.0f);
        NxVehicle* car = keep(NxVehicle::create(scene, &desc.vehicle));
        EXPECT_NE(car, nullptr);
        return car;
    }

    // Motor torque the step handed each driven wheel.
    static float wheelTorque(NxVehicle* car, NxU32 i)
    {
        return static_cast<NxWheel2*>(car->getWheel(i))->getWheelShape()->getMotorTorque();
    }
};

TEST_F(NxVehicleStep, AckermannAnglesOfTheHovercraftGeometry)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc);
    const NxVec3 left(1.8f, -0.8f, 2.0f);
    const NxVec3 right(1.8f, -0.8f, -2.0f);
    struct Case {
        float state;
        float atPlus2;
        float atMinus2;
    } cases[] = {
        {1.0f, 59.64f, 29.08f}, {0.5f, 25.03f, 16.60f},    {0.01f, 0.0f, 0.0f},
        {0.005f, 0.0f, 0.0f},   {-1.0f, -29.08f, -59.64f}, {-0.5f, -16.60f, -25.03f},
    };
    for (const Case& c : cases) {
        car->applySteering(c.state, true);
        EXPECT_NEAR(degrees(car->computeSteeringAngle(left)), c.atPlus2, 0.01f) << c.state;
        EXPECT_NEAR(degrees(car->computeSteeringAngle(right)), c.atMinus2, 0.01f) << c.state;
    }

    // The step hands the angle to the wheels; the wheel shape turns the other way round.
    car->applySteering(1.0f, true);
    car->update(0.01f);
    EXPECT_NEAR(
        degrees(-static_cast<NxWheel2*>(car->getWheel(0))->getWheelShape()->getSteerAngle()),
        59.64f, 0.01f);
    EXPECT_NEAR(
        degrees(-static_cast<NxWheel2*>(car->getWheel(1))->getWheelShape()->getSteerAngle()),
        29.08f, 0.01f);
    EXPECT_EQ(static_cast<NxWheel2*>(car->getWheel(2))->getWheelShape()->getSteerAngle(), 0.0f);
}

TEST_F(NxVehicleStep, WheelOnTheTurnCentreLineStandsAcross)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc);
    for (float state : {1.0f, -1.0f}) {
        car->applySteering(state, true);
        const float radius = (1.8f - -1.5f) / std::tan(state * car->getSteeringMaxAngle());
        const float angle = car->computeSteeringAngle(NxVec3(1.8f, 0.0f, radius));
        EXPECT_FLOAT_EQ(angle, state * NxPi / 2.0f);
    }
}

TEST_F(NxVehicleStep, SelfSteeringWheelFollowsTheLocalVelocity)
{
    CarDesc desc;
    desc.wheels[0].wheelFlags = NX_WF_WHEEL_SHAPE | NX_WF_STEERABLE_AUTO;
    NxVehicle* car = makeCar(desc, 20.0f); // in the air: nothing else acts
    NxWheelShape* shape = static_cast<NxWheel2*>(car->getWheel(0))->getWheelShape();
    struct Case {
        NxVec3 velocity;
        float angle;
    } cases[] = {
        {NxVec3(0.0f, 0.0f, 0.0f), 0.0f},   {NxVec3(0.05f, 0.0f, 0.05f), 0.0f},
        {NxVec3(-5.0f, 0.0f, 0.0f), 0.0f},  {NxVec3(5.0f, 0.0f, 1.0f), std::atan(0.2f)},
        {NxVec3(5.0f, 0.0f, 2.0f), 0.3f},   {NxVec3(-5.0f, 0.0f, 2.0f), -0.3f},
        {NxVec3(5.0f, 0.0f, -2.0f), -0.3f},
    };
    for (const Case& c : cases) {
        car->getActor()->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
        car->getActor()->setLinearVelocity(c.velocity);
        car->update(0.01f);
        EXPECT_NEAR(-shape->getSteerAngle(), c.angle, 1e-5f) << c.velocity.x << " " << c.velocity.z;
    }
}

TEST_F(NxVehicleStep, TorqueSharesWithWheelsInTheAir)
{
    // Wheels lifted far above the body never reach the ground. The grounded wheels split one
    // share (the drive torque over all four wheels), less share * 0.5^n with n wheels in the air.
    const float share = kMinRpmTorque * kFirstGear / 4.0f;
    struct Case {
        int lifted;
        float each;
    } cases[] = {
        {0, share / 4.0f}, {1, (share - share / 2.0f) / 3.0f}, {2, (share - share / 4.0f) / 2.0f}};
    for (const Case& c : cases) {
        CarDesc desc;
        for (int i = 0; i < c.lifted; ++i)
            desc.wheels[3 - i].position.y = 10.0f;
        NxVehicle* car = makeCar(desc);
        settleContacts();
        car->setControls(0.0f, false, 1.0f, false, false);
        car->update(0.01f);
        EXPECT_EQ(car->getMotor()->getRpm(), 1500.0f);
        for (int i = 0; i < 4 - c.lifted; ++i)
            EXPECT_NEAR(wheelTorque(car, i), c.each, 0.001f) << c.lifted << " lifted, wheel " << i;
    }
}

TEST_F(NxVehicleStep, HandBrakeTakesItsWheelsOutOfTheShare)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc);
    settleContacts();
    car->setControls(0.0f, false, 1.0f, false, true);
    car->update(0.01f);
    // Rear (hand-brake) wheels are out: share = T / 2 over the two front wheels.
    const float expected = kMinRpmTorque * kFirstGear / 2.0f / 2.0f;
    EXPECT_NEAR(wheelTorque(car, 0), expected, 0.001f);
    EXPECT_NEAR(wheelTorque(car, 1), expected, 0.001f);
    EXPECT_EQ(static_cast<NxWheel2*>(car->getWheel(2))->getWheelShape()->getBrakeTorque(), 1000.0f);

    // Every driven wheel held: no torque at all.
    CarDesc rearOnly;
    for (int i = 0; i < 2; ++i)
        rearOnly.wheels[i].wheelFlags &= ~NX_WF_DRIVEN;
    NxVehicle* held = makeCar(rearOnly);
    settleContacts();
    held->setControls(0.0f, false, 1.0f, false, true);
    held->update(0.01f);
    for (NxU32 i = 0; i < 4; ++i)
        EXPECT_EQ(wheelTorque(held, i), 0.0f);
}

TEST_F(NxVehicleStep, NoTorqueWithoutPedalOrGround)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc);
    settleContacts();
    car->setControls(0.0f, false, 0.005f, false, false); // within the dead zone
    car->update(0.01f);
    EXPECT_EQ(wheelTorque(car, 0), 0.0f);
    EXPECT_EQ(car->getMotor()->getRpm(), 1500.0f); // refreshed from the wheels

    CarDesc high;
    NxVehicle* flying = makeCar(high, 30.0f);
    settleContacts();
    flying->setControls(0.0f, false, 1.0f, false, false);
    flying->update(0.01f);
    EXPECT_EQ(wheelTorque(flying, 0), 0.0f);
}

TEST_F(NxVehicleStep, ShiftsUpOnTheRpmOfThePreviousStepAndUsesTheNewRatio)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc);
    settleContacts();
    car->setControls(0.0f, false, 1.0f, false, false);
    car->getMotor()->setRpm(5001.0f);
    testing::internal::CaptureStdout();
    car->update(0.01f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Changing gear from 1 to 2\n");
    EXPECT_EQ(car->getGears()->getGear(), 2);
    // The minimum rpm's torque in second gear: one share of four, split over four wheels.
    EXPECT_NEAR(wheelTorque(car, 0), kMinRpmTorque * kSecondGear / 4.0f / 4.0f, 0.001f);

    // Below the shift-down rpm in gear 2 (the minimum 1500 is stored now): back to 1.
    testing::internal::CaptureStdout();
    car->update(0.01f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Changing gear from 2 to 1\n");
}

TEST_F(NxVehicleStep, WithoutMotorThePedalScalesTheMotorForceAndNoGearChanges)
{
    CarDesc desc;
    desc.vehicle.motorDesc = nullptr;
    desc.vehicle.motorForce = 800.0f;
    NxVehicle* car = makeCar(desc);
    settleContacts();
    car->setControls(0.0f, false, 0.5f, false, false);
    testing::internal::CaptureStdout();
    car->update(0.01f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(wheelTorque(car, 0), 0.5f * 800.0f / 4.0f / 4.0f, 0.001f); // pedal x force, shared
    EXPECT_EQ(car->getGears()->getGear(), 1);
}

TEST_F(NxVehicleStep, DifferentialAndEfficiencyScaleTorqueAndRpm)
{
    // Gear 1, wheels at rest: the engine runs at its minimum 1500 rpm.
    struct Case {
        float differential;
        float efficiency;
    } cases[] = {{1.0f, 1.0f}, {3.0f, 0.7f}, {0.5f, 0.9f}};
    for (const Case& c : cases) {
        CarDesc desc;
        desc.vehicle.differentialRatio = c.differential;
        desc.vehicle.transmissionEfficiency = c.efficiency;
        NxVehicle* car = makeCar(desc);
        // Wheel rpm to engine rpm goes through gear and differential, not the efficiency.
        EXPECT_FLOAT_EQ(car->computeMotorRpm(2000.0f), 2000.0f * kFirstGear * c.differential)
            << c.differential;
        car->getMotor()->setRpm(0.0f);
        settleContacts();
        car->setControls(0.0f, false, 1.0f, false, false);
        car->update(0.01f);
        // One share of four, split over four grounded wheels.
        const float each = kMinRpmTorque * kFirstGear * c.differential * c.efficiency / 4.0f / 4.0f;
        for (NxU32 i = 0; i < 4; ++i)
            EXPECT_NEAR(wheelTorque(car, i), each, 1e-3f) << c.differential << ", wheel " << i;
    }
}

TEST_F(NxVehicleStep, DrivetrainHelpersAtTheirEdges)
{
    CarDesc desc;
    for (NxWheelDesc& w : desc.wheels)
        w.wheelFlags &= ~NX_WF_DRIVEN;
    desc.vehicle.gearDesc = nullptr;
    NxVehicle* car = makeCar(desc);
    EXPECT_EQ(car->averageWheelRpm(), 0.0f);
    EXPECT_EQ(car->currentGearRatio(), 1.0f);
    testing::internal::CaptureStdout();
    car->gearUp();
    car->gearDown();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "gearUp not supported if no gears available\ngearDown not supported if no gears "
              "available\n");
    EXPECT_EQ(car->computeMotorRpm(0.0f), 1500.0f);
    EXPECT_EQ(car->computeMotorRpm(2000.0f), 2000.0f);
}
