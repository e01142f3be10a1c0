/*
 * Exercises vehicle creation, destruction, control input, steering, ground reference and reset
 * against the scene that VehicleTestScene supplies. makeCar places a CarDesc's vehicle description
 * and hands the new vehicle to keep. makeBox adds a box that wheels can be made to touch. Each
 * test builds its cars from fresh CarDesc values and drives them by setting body velocities,
 * orientations and wheel contact records directly, instead of stepping long simulations. It then
 * reads back pedals, gears, velocities or scene counts. Only the random-push tests advance the
 * scene, by one settleContacts step each.
 */
#include "VehicleTestScene.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotor.h"
#include "physics/NxWheel1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

class NxVehicleTest : public VehicleTestScene {
protected:
    // Only the position is set here, at (x, height, 0); everything else comes from CarDesc or from
    // the caller's changes. When one test makes several cars, they are spread along x, as with the
    // second car at x = 20.
    NxVehicle* makeCar(CarDesc& desc, float x = 0.0f, float height = 2.0f)
    {
        desc.vehicle.position.set(x, height, 0.0f);
        return keep(NxVehicle::create(scene, &desc.vehicle));
    }

    // Box dimensions are half-extents, so this is a 2 m cube. With dynamic false the actor gets no
    // body and is static; with true it gets a mass of 10.
    NxActor* makeBox(const NxVec3& at, bool dynamic)
    {
        NxBoxShapeDesc box;
        box.dimensions.set(1.0f, 1.0f, 1.0f);
        NxBodyDesc bodyDesc;
        bodyDesc.mass = 10.0f;
        NxActorDesc desc;
        desc.shapes.pushBack(&box);
        desc.body = dynamic ? &bodyDesc : nullptr;
        desc.globalPose.t = at;
        return scene->createActor(desc);
    }
};

// Each refused description must give null and leave no actor behind. The expected stdout text
// shows which check refused it, and an empty expectation means the refusal printed nothing to
// stdout.
TEST_F(NxVehicleTest, RefusedDescriptionsGiveNullWithTheirMessages)
{
    // Both factories must accept a null description and return null without touching the scene.
    EXPECT_EQ(NxVehicle::create(scene, nullptr), nullptr);
    EXPECT_EQ(NxVehicle::createWithChildren(scene, nullptr), nullptr);

    struct Case {
        void (*spoil)(CarDesc&);
        std::string out;
    } cases[] = {
        {[](CarDesc& d) { d.vehicle.mass = -1.0f; }, "Vehicle Desc not valid!!\n"},
        {[](CarDesc& d) { d.vehicle.steeringTurnPoint.z = 0.5f; }, "Vehicle Desc not valid!!\n"},
        {[](CarDesc& d) { d.gears.nbForwardGears = 0; }, "Vehicle gear-creation failed\n"},
        {[](CarDesc& d) { d.motor.minRpmToGearDown = 9000.0f; }, ""},
        {[](CarDesc& d) { d.wheels[2].suspensionTravel = 0.0f; }, ""},
    };
    // Counts are taken once before the loop, so every case is compared with the same baseline.
    const NxU32 actorsBefore = scene->getNbActors();
    const NxU32 materialsBefore = scene->getNbMaterials();
    for (const Case& c : cases) {
        CarDesc desc;
        c.spoil(desc);
        desc.vehicle.position.set(0.0f, 2.0f, 0.0f);
        testing::internal::CaptureStdout();
        // stderr is captured only so it can be discarded below; only stdout is compared.
        testing::internal::CaptureStderr();
        EXPECT_EQ(NxVehicle::create(scene, &desc.vehicle), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        testing::internal::GetCapturedStderr();
        // Nothing of the failed vehicle is left in the scene.
        EXPECT_EQ(scene->getNbActors(), actorsBefore);
        // The one material allowed to remain is the shared wheel-shape material, which is counted
        // only when getWheelShapeMaterial returns one.
        EXPECT_EQ(scene->getNbMaterials(),
                  materialsBefore + (NxWheel2::getWheelShapeMaterial() ? 1 : 0));
    }
}

TEST_F(NxVehicleTest, CreationCopiesTheDescriptionAndStartsAtRest)
{
    CarDesc desc;
    // The reference is taken before creation, so the check below sees what create wrote back into
    // the caller's description.
    NxBoxShapeDesc& body = desc.body;
    NxVehicle* car = makeCar(desc);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getActor()->userData, car);
    EXPECT_EQ(car->getNbWheels(), 4u);
    EXPECT_EQ(car->getMotorForce(), 0.0f);
    // Forty degrees, expected in radians.
    EXPECT_NEAR(car->getSteeringMaxAngle(), 40.0f * NxDegToRad, 1e-7f);
    EXPECT_EQ(car->getMaxVelocity(), 200.0f);
    EXPECT_NEAR(car->getActor()->getMass(), 1200.0f, 1e-3f);
    EXPECT_EQ(car->getActor()->getCMassLocalPosition(), NxVec3(0.0f, -0.5f, 0.0f));
    ASSERT_NE(car->getMaterial(), nullptr);
    EXPECT_EQ(body.materialIndex, car->getMaterial()->getMaterialIndex()); // changed in place
    EXPECT_FLOAT_EQ(car->getMaterial()->getDynamicFriction(), 0.4f);
    EXPECT_FLOAT_EQ(car->getMaterial()->getStaticFriction(), 0.4f);
    EXPECT_EQ(car->getMaterial()->getFrictionCombineMode(), NX_CM_MULTIPLY);
    EXPECT_EQ(car->getSteeringWheelState(), 0.0f);
    EXPECT_EQ(car->getAccelerationPedal(), 0.0f);
    EXPECT_EQ(car->getBrakePedal(), 0.0f);
    EXPECT_FALSE(car->getHandBrake());
    EXPECT_FALSE(car->isBraking());

    // Without a motor description, the fixed motorForce is used exactly as given.
    CarDesc noMotor;
    noMotor.vehicle.motorDesc = nullptr;
    noMotor.vehicle.motorForce = 321.0f;
    EXPECT_EQ(makeCar(noMotor, 20.0f)->getMotorForce(), 321.0f);
}

TEST_F(NxVehicleTest, DestructionReleasesBodyAndMaterial)
{
    CarDesc desc;
    const NxU32 actorsBefore = scene->getNbActors();
    // The car is not passed through keep because the test deletes it itself.
    NxVehicle* car = NxVehicle::create(scene, &desc.vehicle);
    ASSERT_NE(car, nullptr);
    // Materials are counted after creation, so the drop by one below is the vehicle's own material
    // only.
    const NxU32 materials = scene->getNbMaterials();
    delete car;
    EXPECT_EQ(scene->getNbActors(), actorsBefore);
    EXPECT_EQ(scene->getNbMaterials(), materials - 1);
}

TEST_F(NxVehicleTest, ControlsWakeTheBodyOnlyOnInput)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc);
    NxActor* body = car->getActor();
    // With the body asleep, an input of all zeros must not wake it, and the hand brake alone must
    // wake it.
    body->putToSleep();
    car->setControls(0.0f, false, 0.0f, false, false);
    EXPECT_TRUE(body->isSleeping());
    EXPECT_EQ(car->getAccelerationPedal(), 0.0f);
    EXPECT_EQ(car->getBrakePedal(), 0.0f);
    car->setControls(0.0f, false, 0.0f, false, true);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_TRUE(car->getHandBrake());
}

TEST_F(NxVehicleTest, ReverseWhileRollingForwardBrakesUntilReleased)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc, 0.0f, 20.0f);
    NxActor* body = car->getActor();
    // Each row sets the body's x velocity, then passes input as the acceleration argument; pedal,
    // brake and braking are the expected readings. The rows run in order and the braking state
    // carries from one row to the next, so reordering the rows changes what each one should
    // expect.
    struct Step {
        float vx;
        float input;
        float pedal;
        float brake;
        bool braking;
    } steps[] = {
        {5.0f, -1.0f, 0.0f, 1.0f, true}, // against the motion: brake
        {2.0f, -1.0f, 0.0f, 1.0f, true},
        {0.0f, -1.0f, 0.0f, 1.0f, true},   // still braking after the stop
        {0.0f, 0.0f, 0.0f, 0.0f, true},    // released: the next call decides again
        {0.0f, -1.0f, -1.0f, 0.0f, false}, // now it drives backwards
        {-3.0f, -1.0f, -1.0f, 0.0f, false},
        {-3.0f, 1.0f, 0.0f, 1.0f, true}, // forward while rolling back: brake
        {0.05f, 0.0f, 0.0f, 0.0f, true},
        {0.05f, -1.0f, -1.0f, 0.0f, false}, // 0.05 m/s is within the threshold
    };
    for (const Step& s : steps) {
        // The scene is never stepped, so the velocity set here is exactly what setControls sees.
        body->setLinearVelocity(NxVec3(s.vx, 0.0f, 0.0f));
        car->setControls(0.0f, false, s.input, false, false);
        EXPECT_EQ(car->getAccelerationPedal(), s.pedal) << s.vx << " " << s.input;
        EXPECT_EQ(car->getBrakePedal(), s.brake) << s.vx << " " << s.input;
        EXPECT_EQ(car->isBraking(), s.braking) << s.vx << " " << s.input;
    }
}

TEST_F(NxVehicleTest, DigitalSteeringStepsAndAnalogClamps)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc, 0.0f, 20.0f);
    // Twenty steps of 0.05 reach 1.0; the last five calls show the state stays capped at 1.
    for (int i = 1; i <= 25; ++i) {
        car->applySteering(1.0f, false);
        EXPECT_NEAR(car->getSteeringWheelState(), std::min(1.0f, 0.05f * i), 1e-5f) << i;
    }
    EXPECT_EQ(car->getSteeringWheelState(), 1.0f);
    // Releasing the input moves the state back by one 0.05 step.
    car->applySteering(0.0f, false);
    EXPECT_NEAR(car->getSteeringWheelState(), 0.95f, 1e-6f);
    // Nineteen of these thirty calls bring 0.95 to zero; the rest show it stops there instead of
    // passing zero.
    for (int i = 0; i < 30; ++i)
        car->applySteering(0.0f, false);
    EXPECT_NEAR(car->getSteeringWheelState(), 0.0f, 1e-4f);
    // A digital input of -0.3 moves one 0.05 step, not by its size.
    car->applySteering(-0.3f, false);
    EXPECT_NEAR(car->getSteeringWheelState(), -0.05f, 1e-4f);
    // Analog input is taken as given and clamped to [-1, 1], so -4 reads -1.
    car->applySteering(0.37f, true);
    EXPECT_EQ(car->getSteeringWheelState(), 0.37f);
    car->applySteering(-4.0f, true);
    EXPECT_EQ(car->getSteeringWheelState(), -1.0f);
}

TEST_F(NxVehicleTest, MostTouchedActorAndTheVelocityRelativeToIt)
{
    CarDesc desc(0); // capsule wheels: their contact records can be set directly
    NxVehicle* car = makeCar(desc, 0.0f, 20.0f);
    ASSERT_NE(car, nullptr);
    NxActor* boxA = makeBox(NxVec3(30.0f, 5.0f, 0.0f), true);
    NxActor* boxB = makeBox(NxVec3(40.0f, 5.0f, 0.0f), true);
    // Ties are settled by address, so the boxes are ordered by pointer value; the row {high, high,
    // low, low} expects the lower address to win.
    NxActor* low = boxA < boxB ? boxA : boxB;
    NxActor* high = boxA < boxB ? boxB : boxA;
    // Null entries count as a touched actor: three nulls beat one boxA, and a 2-2 tie with null
    // goes to null.
    struct Case {
        NxActor* touched[4];
        NxActor* expected;
    } cases[] = {
        {{nullptr, nullptr, nullptr, boxA}, nullptr},
        {{boxA, boxA, nullptr, nullptr}, nullptr}, // null wins the tie
        {{boxA, boxA, boxB, nullptr}, boxA},
        {{high, high, low, low}, low},
        {{boxB, boxB, boxB, boxB}, boxB},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            static_cast<NxWheel1*>(car->getWheel(i))->getContactInfo().touchedActor = c.touched[i];
        // findMostTouchedActor reads the four contact records set just above.
        car->findMostTouchedActor();
        EXPECT_EQ(car->getMostTouchedActor(), c.expected);
    }

    // Standing on boxB (which moves at 3 m/s along x) while moving at 5: 2 m/s relative.
    boxB->setLinearVelocity(NxVec3(3.0f, 0.0f, 0.0f));
    car->getActor()->setLinearVelocity(NxVec3(5.0f, 0.0f, 1.0f));
    // The most touched actor is still boxB from the last row, so its velocity (3, 0, 0) is
    // subtracted: 5 - 3 = 2 along x, and the 1 along z is kept.
    car->computeLocalVelocity();
    EXPECT_NEAR((car->getLocalVelocity() - NxVec3(2.0f, 0.0f, 1.0f)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(car->getDriveSpeed(), 2.0f, 1e-5f);

    // Turned a quarter about y, the same world velocity reads in the body frame.
    for (int i = 0; i < 4; ++i)
        static_cast<NxWheel1*>(car->getWheel(i))->getContactInfo().touchedActor = nullptr;
    // A +90 degree turn about y carries the body's x axis to world -z, so a world velocity of (0,
    // 0, -4) reads as 4 along the body's x.
    car->getActor()->setGlobalOrientationQuat(NxQuat(90.0f, NxVec3(0.0f, 1.0f, 0.0f)));
    car->getActor()->setLinearVelocity(NxVec3(0.0f, 0.0f, -4.0f));
    car->computeLocalVelocity();
    EXPECT_NEAR(car->getLocalVelocity().x, 4.0f, 1e-5f);
    EXPECT_NEAR(car->getDriveSpeed(), 4.0f, 1e-5f);
}

TEST_F(NxVehicleTest, ResetUprightKeepsTheHeading)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc, 0.0f, 20.0f);
    NxActor* body = car->getActor();
    const NxQuat onSide(90.0f, NxVec3(1.0f, 0.0f, 0.0f));
    // Each case pairs a starting orientation with the expected heading in degrees about y. The
    // last case is upside down and turned half about y, so it ends level facing -x.
    struct Case {
        NxQuat orientation;
        float heading;
    } cases[] = {
        {onSide, 0.0f},                                   // on its side, facing +x
        {NxQuat(90.0f, NxVec3(0.0f, 1.0f, 0.0f)), 90.0f}, // facing -z
        {NxQuat(-120.0f, NxVec3(0.0f, 1.0f, 0.0f)) * onSide, -120.0f},
        {NxQuat(180.0f, NxVec3(0.0f, 1.0f, 0.0f)) * NxQuat(180.0f, NxVec3(1.0f, 0.0f, 0.0f)),
         180.0f},
    };
    for (const Case& c : cases) {
        body->setGlobalPosition(NxVec3(1.0f, 5.0f, 2.0f));
        body->setGlobalOrientationQuat(c.orientation);
        body->setLinearVelocity(NxVec3(3.0f, 1.0f, 0.0f));
        body->setAngularVelocity(NxVec3(0.0f, 2.0f, 1.0f));
        car->resetUpright();
        const NxVec3 p = body->getGlobalPosition();
        // The car is lifted 2 above its starting height of 5, and its x and z are kept.
        EXPECT_NEAR((p - NxVec3(1.0f, 7.0f, 2.0f)).magnitude(), 0.0f, 1e-4f);
        const NxMat33 m = body->getGlobalOrientation();
        EXPECT_NEAR(m.getColumn(1).y, 1.0f, 1e-5f); // level
        // The heading is the angle of the body's x axis in the ground plane, measured from +x
        // toward -z, so a +90 degree turn about y reads 90.
        const float heading = std::atan2(-m.getColumn(0).z, m.getColumn(0).x) * NxRadToDeg;
        // remainder folds the difference into [-180, 180], so 180 and -180 compare as equal.
        EXPECT_NEAR(std::fabs(std::remainder(heading - c.heading, 360.0f)), 0.0f, 0.01f)
            << c.heading;
        EXPECT_EQ(body->getLinearVelocity(), NxVec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(body->getAngularVelocity(), NxVec3(0.0f, 0.0f, 0.0f));
    }
}

// Put back on its wheels at rest, the craft starts as created: wheels still, gear 1, engine
// speed 0, and the speedometer at 0 at once, whatever it was doing before.
TEST_F(NxVehicleTest, ResetUprightStartsTheDrivetrainAfresh)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc, 0.0f, 20.0f);
    car->getActor()->setLinearVelocity(NxVec3(30.0f, 0.0f, 0.0f));
    // Two shifts from gear 1 reach gear 3, which the assert below confirms before the reset.
    car->gearUp();
    car->gearUp();
    car->getMotor()->setRpm(5000.0f);
    for (NxU32 i = 0; i < car->getNbWheels(); ++i)
        static_cast<NxWheel2*>(car->getWheel(i))->getWheelShape()->setAxleSpeed(40.0f);
    // This makes the drive speed read 30 before the reset, so the reset must visibly clear it.
    car->computeLocalVelocity();
    ASSERT_EQ(car->getGears()->getGear(), 3);
    ASSERT_NEAR(car->getDriveSpeed(), 30.0f, 1e-4f);

    car->resetUpright();
    EXPECT_EQ(car->getGears()->getGear(), 1);
    EXPECT_EQ(car->getMotor()->getRpm(), 0.0f);
    EXPECT_EQ(car->averageWheelRpm(), 0.0f);
    EXPECT_EQ(car->getDriveSpeed(), 0.0f);
}

TEST_F(NxVehicleTest, RandomPushLiftsTheBody)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc, 0.0f, 50.0f);
    car->applyRandomForce();
    // One step of 0.01 s is enough to see the sign of the vertical velocity.
    settleContacts(0.01f);
    // At least 100 * 0.5 * mass upward against 10 * mass of gravity.
    EXPECT_GT(car->getActor()->getLinearVelocity().y, 0.0f);
}

// The push is (0, 100 m, 0) with m drawn from [0.5, 2) times the mass, at a body point whose
// coordinates are drawn from [-4, 4): read back from one step of the free body, the force per
// mass lies in [50, 200) and the point's x and z (from the turn it gives) in [-4, 4), and
// over many pushes each spreads across its range.
TEST_F(NxVehicleTest, RandomPushStaysWithinItsRanges)
{
    CarDesc desc;
    NxVehicle* car = makeCar(desc, 0.0f, 50.0f);
    NxActor* body = car->getActor();
    const NxVec3 inertia = body->getMassSpaceInertiaTensor();
    const NxVec3 centre = body->getCMassLocalPosition();
    // One step of this length is read back after each push.
    const float dt = 0.01f;
    // least and most start beyond any expected value, so the first sample sets both.
    struct Range {
        const char* name;
        float low;
        float high;
        float least = 1e9f;
        float most = -1e9f;
    } ranges[] = {{"force per mass", 50.0f, 200.0f}, {"x", -4.0f, 4.0f}, {"z", -4.0f, 4.0f}};
    // Every seed restarts the body at the same pose and at rest, so each push is read from one
    // step out of the same state.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        body->setGlobalPosition(NxVec3(0.0f, 50.0f, 0.0f));
        body->setGlobalOrientationQuat(NxQuat());
        body->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
        body->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
        // Seeding before each push makes each of the 60 draws repeatable.
        std::srand(seed);
        car->applyRandomForce();
        settleContacts(dt);
        // The step's change in vertical velocity over dt is the acceleration; adding 10 puts back
        // the gravity the step took off. For example, 0.9 m/s after 0.01 s gives 90 + 10 = 100 per
        // unit mass.
        const float perMass = body->getLinearVelocity().y / dt + 10.0f;
        const float force = perMass * body->getMass();
        // Torque of an upward force F at r from the centre of mass: (-r.z F, 0, r.x F).
        const NxVec3 spin = body->getAngularVelocity();
        // Solving the torque for r: spin.z * I.z / dt = r.x F gives r.x = spin.z I.z / (F dt), and
        // likewise r.z = -spin.x I.x / (F dt). Adding the centre of mass turns these into body
        // coordinates.
        const float values[3] = {perMass, centre.x + spin.z * inertia.z / (force * dt),
                                 centre.z - spin.x * inertia.x / (force * dt)};
        for (int i = 0; i < 3; ++i) {
            Range& r = ranges[i];
            // One percent of each range is allowed for float error: 1.5 for force per mass and
            // 0.08 for x and z.
            const float slack = 0.01f * (r.high - r.low);
            EXPECT_GE(values[i], r.low - slack) << r.name << ", seed " << seed;
            EXPECT_LT(values[i], r.high + slack) << r.name << ", seed " << seed;
            r.least = std::min(r.least, values[i]);
            r.most = std::max(r.most, values[i]);
        }
    }
    // Over 60 seeds, the smallest value must fall in the lowest 15% of its range and the largest
    // in the top 15%. For force per mass that means below 72.5 and above 177.5; for x and z, below
    // -2.8 and above 2.8.
    for (const Range& r : ranges) {
        const float span = r.high - r.low;
        EXPECT_LT(r.least, r.low + 0.15f * span) << r.name;
        EXPECT_GT(r.most, r.high - 0.15f * span) << r.name;
    }
}
