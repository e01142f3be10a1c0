#include "platform/physics/WheelShape.h"

#include "LayerTestSupport.h"

#include <cmath>

namespace {

// A four-wheel test car: x forward, y up, z to the right, wheels mounted like the game's
// (shape rotated a quarter turn about y, so the shape's z axis is the car's x axis).
struct CarLayout {
    NxReal mass = 1000;
    NxVec3 half {2, 0.4f, 1};
    NxReal frontX = 1.5f, rearX = -1.5f, wheelY = -0.3f, wheelZ = 1;
    NxReal radius = 0.4f, travel = 0.3f, spring = 40000, damper = 0;
    NxReal longStiffness = 1e6f, latStiffness = 1e6f;
    NxVec3 centreOfMass;
};

class WheelShapeTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        addBox(NxVec3(0, -1, 0), NxVec3(500, 1, 500), 0);
    }

    NxActor* buildCar(const CarLayout& layout, NxReal height)
    {
        NxBoxShapeDesc chassis;
        chassis.dimensions = layout.half;
        NxWheelShapeDesc wheels[4];
        const NxVec3 mounts[4] = {{layout.frontX, layout.wheelY, layout.wheelZ},
                                  {layout.frontX, layout.wheelY, -layout.wheelZ},
                                  {layout.rearX, layout.wheelY, layout.wheelZ},
                                  {layout.rearX, layout.wheelY, -layout.wheelZ}};
        NxBodyDesc body;
        body.mass = layout.mass;
        NxActorDesc desc;
        desc.shapes.pushBack(&chassis);
        for (int i = 0; i < 4; ++i) {
            NxWheelShapeDesc& w = wheels[i];
            w.localPose.t = mounts[i];
            NxQuat q(90, NxVec3(0, 1, 0));
            w.localPose.M.fromQuat(q);
            w.radius = layout.radius;
            w.suspensionTravel = layout.travel;
            w.suspension = NxSpringDesc(layout.spring, layout.damper, 0);
            w.inverseWheelMass = 0.1f;
            w.longitudinalTireForceFunction.stiffnessFactor = layout.longStiffness;
            w.lateralTireForceFunction.stiffnessFactor = layout.latStiffness;
            desc.shapes.pushBack(&w);
        }
        desc.body = &body;
        desc.globalPose.t.set(0, height, 0);
        NxActor* car = scene->createActor(desc);
        if (car && !layout.centreOfMass.isZero())
            car->setCMassOffsetLocalPosition(layout.centreOfMass);
        for (NxU32 i = 0; car && i < car->getNbShapes(); ++i)
            if (NxWheelShape* w = car->getShapes()[i]->isWheel())
                carWheels.push_back(w);
        return car;
    }

    // Torques in N m, converted to the layer's wheel-torque unit.
    void setAll(NxReal motor, NxReal brake)
    {
        for (NxWheelShape* w : carWheels) {
            w->setMotorTorque(motor / NX_WHEEL_TORQUE_UNIT);
            w->setBrakeTorque(brake / NX_WHEEL_TORQUE_UNIT);
        }
    }

    std::vector<NxWheelShape*> carWheels;
};

// The game's numbers: heavy, soft, undamped, stiff and slippery tyres.
CarLayout hovercraftLayout()
{
    CarLayout hovercraft;
    hovercraft.mass = 1200;
    hovercraft.half.set(3.7f, 0.5f, 4.6f);
    hovercraft.frontX = 1.8f;
    hovercraft.rearX = -1.5f;
    hovercraft.wheelY = -0.8f;
    hovercraft.wheelZ = 2;
    hovercraft.radius = 1;
    hovercraft.travel = 0.4f;
    hovercraft.spring = 14000;
    hovercraft.longStiffness = 2e7f;
    hovercraft.latStiffness = 1e4f;
    hovercraft.centreOfMass.set(0, -1.5f, 0);
    return hovercraft;
}

TEST_F(WheelShapeTest, RestsAtSuspensionEquilibrium)
{
    const CarLayout hovercraft = hovercraftLayout();
    struct Case {
        const char* what;
        CarLayout layout;
        NxReal dt;
    } cases[] = {{"car at 1/47 s", CarLayout(), 0.021276595f},
                 {"car at 100 Hz", CarLayout(), 0.01f},
                 {"hovercraft at 1/47 s", hovercraft, 0.021276595f},
                 {"hovercraft at 100 Hz", hovercraft, 0.01f}};
    for (const Case& c : cases) {
        carWheels.clear();
        NxActor* car = buildCar(c.layout, 2.5f);
        ASSERT_NE(car, nullptr) << c.what;
        step(c.dt, static_cast<int>(6 / c.dt));
        // Static load per wheel from the lever arms about the centre of mass.
        NxReal weight = c.layout.mass * 10;
        NxReal span = c.layout.frontX - c.layout.rearX;
        NxReal frontLoad = weight * (-c.layout.rearX) / span / 2,
               rearLoad = weight * c.layout.frontX / span / 2;
        for (size_t i = 0; i < carWheels.size(); ++i) {
            NxWheelContactData contact;
            ASSERT_NE(carWheels[i]->getContact(contact), nullptr) << c.what;
            NxReal expected = (i < 2 ? frontLoad : rearLoad) / c.layout.spring;
            EXPECT_NEAR(contact.contactPosition, expected, 0.05f * expected)
                << c.what << " wheel " << i;
        }
        EXPECT_LT(car->getLinearVelocity().magnitude(), 0.02f) << c.what;
        EXPECT_GT(car->getGlobalOrientation().getColumn(1).y, 0.999f) << c.what;
        scene->releaseActor(*car);
    }
}

TEST_F(WheelShapeTest, DrivesBrakesAndReportsAxleSpeed)
{
    NxActor* car = buildCar(CarLayout(), 1.2f);
    step(1.0f / 60, 60);
    setAll(500, 0);
    step(1.0f / 60, 120);
    NxVec3 v = car->getLinearVelocity();
    EXPECT_GT(v.x, 6); // about 4.5 m/s^2 for 2 s, less what the tyres slip
    EXPECT_NEAR(v.z, 0, 0.1f);
    EXPECT_GT(carWheels[0]->getAxleSpeed() * 0.4f, v.x); // driven wheels slip ahead
    setAll(0, 0);
    step(1.0f / 60, 30);
    v = car->getLinearVelocity();
    EXPECT_NEAR(carWheels[0]->getAxleSpeed() * 0.4f, v.x,
                0.02f * v.x); // coasting, they roll: w r = v

    setAll(0, 2000);
    step(1.0f / 60, 180);
    EXPECT_LT(car->getLinearVelocity().magnitude(), 0.1f);
    EXPECT_NEAR(carWheels[0]->getAxleSpeed(), 0, 0.5f);

    // Backwards, the axle turns the other way.
    setAll(-500, 0);
    step(1.0f / 60, 60);
    EXPECT_LT(car->getLinearVelocity().x, -1);
    EXPECT_LT(carWheels[2]->getAxleSpeed(), 0);
}

TEST_F(WheelShapeTest, SteersTheWayTheAngleSays)
{
    // A positive steer angle turns the heading counter-clockwise seen from above: with the
    // game's mounting, towards the car's -z side, and the car yaws about +y.
    for (NxReal angle : {0.3f, -0.3f}) {
        carWheels.clear();
        NxActor* car = buildCar(CarLayout(), 1.2f);
        step(1.0f / 60, 30);
        setAll(300, 0);
        carWheels[0]->setSteerAngle(angle);
        carWheels[1]->setSteerAngle(angle);
        step(1.0f / 60, 120);
        NxReal sign = angle > 0 ? 1.0f : -1.0f;
        EXPECT_GT(car->getAngularVelocity().y * sign, 0.2f) << angle;
        EXPECT_LT(car->getGlobalPosition().z * sign, -1) << angle;
        scene->releaseActor(*car);
    }
}

// A craft spun on the spot on slippery tyres stops turning, no faster and no slower than
// four contacts holding at most kTwistArm x their load allow, at either step.
TEST_F(WheelShapeTest, TwistStopsASpinAtTheRateItsArmAllows)
{
    for (NxReal dt : {0.01f, 0.021276595f}) {
        carWheels.clear();
        NxActor* craft = buildCar(hovercraftLayout(), 2.5f);
        step(dt, static_cast<int>(2 / dt));
        const NxReal spin = 0.5f;
        craft->setAngularVelocity(NxVec3(0, spin, 0));
        const NxReal slowing = kTwistArm * 1200 * 10 / craft->getMassSpaceInertiaTensor().y;
        const NxReal stopTime = spin / slowing;
        step(dt, static_cast<int>(0.4f * stopTime / dt));
        EXPECT_GT(craft->getAngularVelocity().y, 0.4f * spin) << dt;
        step(dt, static_cast<int>(0.9f * stopTime / dt));
        EXPECT_LT(std::fabs(craft->getAngularVelocity().y), 0.02f * spin) << dt;
        scene->releaseActor(*craft);
    }
}

// Steered wheels hold a rolling craft to the turn their headings roll it round, at either end
// (front and rear steered opposite ways both turn it counter-clockwise), even with almost no
// sideways grip; centred again, they straighten it.
TEST_F(WheelShapeTest, SteeredWheelsTurnARollingCraftAndCentredOnesStopIt)
{
    NxActor* craft = buildCar(hovercraftLayout(), 2.5f);
    step(0.01f, 200);
    craft->setLinearVelocity(NxVec3(10, 0, 0));
    const NxReal angles[4] = {0.2f, 0.2f, -0.2f, -0.2f};
    for (int i = 0; i < 4; ++i)
        carWheels[i]->setSteerAngle(angles[i]);
    step(0.01f, 200);
    EXPECT_GT(craft->getAngularVelocity().y, 0.2f);
    for (NxWheelShape* w : carWheels)
        w->setSteerAngle(0);
    step(0.01f, 400);
    EXPECT_LT(std::fabs(craft->getAngularVelocity().y), 0.01f);
}

// A driven car stopped by hand stays stopped: its spinning wheels stop with it rather than
// drive it on, whether its velocities are set to zero or it is put to sleep and woken.
TEST_F(WheelShapeTest, ABodyStoppedByHandStopsItsWheels)
{
    const struct {
        const char* what;
        void (*stop)(NxActor&);
    } cases[] = {
        {"velocities set to zero",
         [](NxActor& car) {
             car.setLinearVelocity(NxVec3(0, 0, 0));
             car.setAngularVelocity(NxVec3(0, 0, 0));
         }},
        {"put to sleep", [](NxActor& car) { car.putToSleep(); }},
    };
    for (const auto& c : cases) {
        carWheels.clear();
        NxActor* car = buildCar(CarLayout(), 1.2f);
        step(1.0f / 60, 60);
        setAll(500, 0);
        step(1.0f / 60, 120);
        ASSERT_GT(carWheels[0]->getAxleSpeed(), 15.0f) << c.what;
        setAll(0, 0);
        c.stop(*car);
        for (NxWheelShape* w : carWheels)
            EXPECT_EQ(w->getAxleSpeed(), 0.0f) << c.what;
        car->wakeUp();
        step(1.0f / 60, 60);
        EXPECT_LT(car->getLinearVelocity().magnitude(), 0.05f) << c.what;
        scene->releaseActor(*car);
    }
}

// Motion set by hand carries the axles: each rolls at its mount's new velocity along its
// steered heading. The car's wheels stand at x 1.5 and -1.5, z 1 and -1 from its centre.
TEST_F(WheelShapeTest, AxlesRollWithTheMotionSetByHand)
{
    NxActor* car = buildCar(CarLayout(), 5.0f); // in the air, at its build pose
    const NxReal r = CarLayout().radius;
    const NxReal steered = (10 * std::cos(0.3f) + 4 * std::sin(0.3f)) / r;
    const struct {
        const char* what;
        NxVec3 linear, angular;
        NxReal steer;    // on every wheel
        NxReal axles[4]; // front z+, front z-, rear z+, rear z-
    } cases[] = {
        {"forward", {10, 0, 0}, {0, 0, 0}, 0, {10 / r, 10 / r, 10 / r, 10 / r}},
        {"sideways", {0, 0, 3}, {0, 0, 0}, 0, {0, 0, 0, 0}},
        // A turn about +y moves the mount at z along +x by the rate times z.
        {"turning on the spot", {0, 0, 0}, {0, 2, 0}, 0, {2 / r, -2 / r, 2 / r, -2 / r}},
        // Steered by 0.3 towards -z, a forward mount rolls by the cosine; sideways motion
        // towards -z adds the sine.
        {"steered", {10, 0, -4}, {0, 0, 0}, 0.3f, {steered, steered, steered, steered}},
        {"put at rest", {0, 0, 0}, {0, 0, 0}, 0.3f, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (NxWheelShape* w : carWheels) {
            w->setAxleSpeed(-30);
            w->setSteerAngle(c.steer);
        }
        car->setLinearVelocity(c.linear);
        car->setAngularVelocity(c.angular);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(carWheels[i]->getAxleSpeed(), c.axles[i], 1e-4f) << c.what << " " << i;
    }
}

// Moved by hand, a wheel no longer claims the ground it stood on; the next step finds what
// it touches now.
TEST_F(WheelShapeTest, ABodyMovedByHandForgetsItsWheelsContacts)
{
    NxActor* car = buildCar(CarLayout(), 1.2f);
    step(1.0f / 60, 30);
    NxWheelContactData contact;
    ASSERT_NE(carWheels[0]->getContact(contact), nullptr);
    car->setGlobalPosition(car->getGlobalPosition() + NxVec3(50, 0, 0));
    for (NxWheelShape* w : carWheels)
        EXPECT_EQ(w->getContact(contact), nullptr);
    step(1.0f / 60);
    EXPECT_NE(carWheels[0]->getContact(contact), nullptr);
}

TEST_F(WheelShapeTest, AirborneWheelHasNoContact)
{
    NxActor* car = buildCar(CarLayout(), 20);
    step(1.0f / 60);
    NxWheelContactData contact;
    EXPECT_EQ(carWheels[0]->getContact(contact), nullptr);
    // Motor torque alone spins the free axle through its inertia (1 / 0.1 = 10 kg m^2).
    carWheels[0]->setMotorTorque(100 / NX_WHEEL_TORQUE_UNIT);
    step(0.1f);
    EXPECT_NEAR(carWheels[0]->getAxleSpeed(), 1.0f, 0.01f);
    ASSERT_NE(car, nullptr);
}

TEST_F(WheelShapeTest, ReleasedGroundIsForgotten)
{
    NxBoxShapeDesc pad, spare;
    pad.dimensions.set(5, 0.5f, 5);
    pad.localPose.t.set(0, 5, 0);
    spare.dimensions.set(1, 1, 1);
    spare.localPose.t.set(100, 0, 0);
    NxActorDesc desc;
    desc.shapes.pushBack(&pad);
    desc.shapes.pushBack(&spare);
    NxActor* ground = scene->createActor(desc);
    buildCar(CarLayout(), 6.7f);
    step(1.0f / 60, 30);
    NxWheelContactData contact;
    NxShape* touched = carWheels[0]->getContact(contact);
    ASSERT_NE(touched, nullptr);
    ground->releaseShape(*touched);
    EXPECT_EQ(carWheels[0]->getContact(contact), nullptr);
    scene->releaseActor(*ground);
    step(1.0f / 60);
}

TEST_F(WheelShapeTest, ContactNamesTheGroundShapeAndTriangleMaterial)
{
    NxMaterialDesc m;
    m.dynamicFriction = 0.3f;
    NxMaterialIndex index = scene->createMaterial(m)->getMaterialIndex();
    NxTriangleMesh* mesh = cookGrid(4, 40, 2, std::vector<NxMaterialIndex>(32, index));
    NxActor* ground = addMeshActor(mesh);
    buildCar(CarLayout(), 3.5f);
    step(1.0f / 60, 60);
    NxWheelContactData contact;
    NxShape* touched = carWheels[3]->getContact(contact);
    ASSERT_NE(touched, nullptr);
    EXPECT_EQ(&touched->getActor(), ground);
    EXPECT_EQ(contact.otherShapeMaterialIndex, index);
    EXPECT_NEAR(contact.contactNormal.y, 1, 1e-4f);
}

} // namespace
