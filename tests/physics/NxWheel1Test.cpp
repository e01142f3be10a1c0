/*
 * Tests the capsule wheel. It first checks the static hull-point builder, then wheels made on a
 * body from makeWheelBody with one fixed description that is varied by flags, hull segments,
 * radius and travel. Each wheel is held in a unique_ptr, so it is destroyed at the end of its test
 * or loop pass. Tests write the wheel's contact record by hand before calling update, which reads
 * the record and then resets it, and then check friction, rolling, steering and push.
 */
#include "physics/NxWheel1.h"

#include "VehicleTestScene.h"

#include <cmath>
#include <memory>

TEST(NxWheel1Hull, PointsOfFullAndHalfHulls)
{
    // Ten segments give ten pairs at 36 degree steps, one point at -0.8 and one at +0.8 along z.
    const auto full = NxWheel1::buildHullPoints(1.0f, 0.8f, 10, false);
    ASSERT_EQ(full.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        const float t = static_cast<float>(i) * 36.0f * NxDegToRad;
        EXPECT_NEAR(full[2 * i].x, std::sin(t), 1e-5f);
        EXPECT_NEAR(full[2 * i].y, std::cos(t), 1e-5f);
        EXPECT_EQ(full[2 * i].z, -0.8f);
        EXPECT_EQ(full[2 * i + 1].z, 0.8f);
    }
    const auto half = NxWheel1::buildHullPoints(1.0f, 0.8f, 10, true);
    ASSERT_EQ(half.size(), 22u);
    // A half hull of 10 samples the circle in 22 steps and keeps the 11 angles with positive
    // cosine: steps 0 to 5 (up to about 82 degrees) and 17 to 21 (from about 278 degrees).
    const int js[11] = {0, 1, 2, 3, 4, 5, 17, 18, 19, 20, 21};
    for (int i = 0; i < 11; ++i) {
        const float t = static_cast<float>(js[i]) * NxTwoPi / 22.0f;
        EXPECT_NEAR(half[2 * i].x, std::sin(t), 1e-5f) << i;
        EXPECT_NEAR(half[2 * i].y, std::cos(t), 1e-5f) << i;
        EXPECT_GT(half[2 * i].y, 0.0f); // below the centre once turned half about x
    }
    // Nine segments give 18 points, the same count as a full hull of nine.
    EXPECT_EQ(NxWheel1::buildHullPoints(1.0f, 0.8f, 9, true).size(), 18u); // odd: kept
}

class NxWheel1Test : public VehicleTestScene {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because making the body needs its scene.
        VehicleTestScene::SetUp();
        body = makeWheelBody(30.0f);
        ASSERT_NE(body, nullptr);
    }

    // No NX_WF_WHEEL_SHAPE is set, so the result is handled as an NxWheel1. The wheel sits at (1,
    // -0.5, 1) on the body.
    std::unique_ptr<NxWheel1> make(NxU32 flags, NxU32 segments = 0, float radius = 1.0f,
                                   float travel = 0.4f)
    {
        NxWheelDesc desc;
        desc.position.set(1.0f, -0.5f, 1.0f);
        desc.radius = radius;
        desc.suspensionTravel = travel;
        desc.width = 0.8f;
        desc.lateralFriction = 0.3f;
        desc.longitudinalFriction = 2.0f;
        desc.hullSegments = segments;
        desc.wheelFlags = flags;
        return std::unique_ptr<NxWheel1>(static_cast<NxWheel1*>(NxWheel::createWheel(body, &desc)));
    }

    NxActor* body = nullptr;
};

TEST_F(NxWheel1Test, CapsuleHullAndFlags)
{
    const NxU32 unknownFlag = 0x1000;
    // Of the three flags only NX_WF_DRIVEN survives, and zero segments give no hull despite
    // NX_WF_HALF_HULL.
    auto plain = make(NX_WF_DRIVEN | NX_WF_HALF_HULL | unknownFlag);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getHullShape(), nullptr);
    EXPECT_EQ(plain->getWheelFlags(), NX_WF_DRIVEN); // low four bits only
    EXPECT_EQ(plain->getCapsuleShape()->userData, plain.get());
    EXPECT_EQ(plain->getCapsuleShape()->getType(), NX_SHAPE_CAPSULE);

    // The capsule's height is radius plus travel (1 + 0.4 = 1.4, 0.5 + 1.5 = 2.0), its radius is
    // always 0.1, and its centre sits half its height below the wheel position: -0.5 - 0.7 = -1.2.
    struct Case {
        float radius;
        float travel;
        float height;
        NxVec3 centre;
    } cases[] = {
        {1.0f, 0.4f, 1.4f, NxVec3(1.0f, -1.2f, 1.0f)},
        {0.5f, 1.5f, 2.0f, NxVec3(1.0f, -1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        auto wheel = make(0, 0, c.radius, c.travel);
        NxCapsuleShape* capsule = wheel->getCapsuleShape()->isCapsule();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FLOAT_EQ(capsule->getHeight(), c.height);
        EXPECT_FLOAT_EQ(capsule->getRadius(), 0.1f);
        EXPECT_NEAR((wheel->getWheelPosition() - c.centre).magnitude(), 0.0f, 1e-6f);
    }

    // With ten segments the half-hull flag does make a convex shape.
    auto hulled = make(NX_WF_HALF_HULL, 10);
    ASSERT_TRUE(hulled);
    ASSERT_NE(hulled->getHullShape(), nullptr);
    EXPECT_EQ(hulled->getHullShape()->getType(), NX_SHAPE_CONVEX);
}

TEST_F(NxWheel1Test, BrakeAndHandBrakeChangeTheMaterial)
{
    // d and s stay at the description's lateral 0.3 and longitudinal 2. dV and sV fall linearly
    // with the brake pedal to half at full pedal: 2 and 8 at 0, 1.5 and 6 at 0.5, 1 and 4 at 1. A
    // held hand brake on a hand-brake wheel gives the full-brake V values and changes d and s to
    // 0.4 and 1.
    struct Case {
        NxU32 flags;
        bool handBrake;
        float brake;
        float d;
        float s;
        float dV;
        float sV;
    } cases[] = {
        {0, false, 0.0f, 0.3f, 2.0f, 2.0f, 8.0f},
        {0, false, 1.0f, 0.3f, 2.0f, 1.0f, 4.0f},
        {0, false, 0.5f, 0.3f, 2.0f, 1.5f, 6.0f},
        {NX_WF_HANDBRAKE_WHEEL, true, 0.0f, 0.4f, 1.0f, 1.0f, 4.0f},
        {0, true, 0.0f, 0.3f, 2.0f, 2.0f, 8.0f}, // not a hand-brake wheel
    };
    for (const Case& c : cases) {
        auto wheel = make(c.flags);
        wheel->update(c.handBrake, 0.0f, c.brake, 0.01f);
        NxMaterial* m = wheel->getMaterial();
        EXPECT_FLOAT_EQ(m->getDynamicFriction(), c.d);
        EXPECT_FLOAT_EQ(m->getStaticFriction(), c.s);
        EXPECT_FLOAT_EQ(m->getDynamicFrictionV(), c.dV);
        EXPECT_FLOAT_EQ(m->getStaticFrictionV(), c.sV);
    }
}

TEST_F(NxWheel1Test, RollingFromContactAndCoasting)
{
    auto wheel = make(0);
    ContactInfo& contact = wheel->getContactInfo();
    contact.touchedActor = ground;
    // On this 1 m wheel, a contact speed of -4π reads as an angular speed of -2, and the rpm is
    // its size times 60, which is 120.
    contact.contactSpeed = -2.0f * NxTwoPi; // -2 revolutions per second on a 1 m wheel
    wheel->update(false, 0.0f, 0.0f, 0.01f);
    EXPECT_NEAR(wheel->getAngularSpeed(), -2.0f, 1e-5f);
    EXPECT_NEAR(wheel->getRpm(), 120.0f, 1e-3f);
    EXPECT_FALSE(contact.isTouching()); // read, then reset
    // With no contact, each update of 0.01 s scales the speed by 0.99, and the rolling angle stays
    // in [0, 2π). The drawn contact point settles at y = -0.5 - 1 - 0.4 = -1.9.
    for (int i = 0; i < 100; ++i) {
        const float before = wheel->getAngularSpeed();
        wheel->update(false, 0.0f, 0.0f, 0.01f);
        EXPECT_NEAR(wheel->getAngularSpeed(), before * 0.99f, 1e-6f);
        EXPECT_GE(wheel->getRollingAngle(), 0.0f);
        EXPECT_LT(wheel->getRollingAngle(), NxTwoPi);
    }
    // Without contact the drawn contact point hangs at full travel.
    EXPECT_NEAR((contact.localContactPoint - NxVec3(1.0f, -1.9f, 1.0f)).magnitude(), 0.0f, 1e-6f);

    // A wild contact speed does not hang the angle wrap.
    contact.touchedActor = ground;
    contact.contactSpeed = 1e30f;
    // Only the range of the angle is checked; the update must return.
    wheel->update(false, 0.0f, 0.0f, 0.01f);
    EXPECT_GE(wheel->getRollingAngle(), 0.0f);
    EXPECT_LT(wheel->getRollingAngle(), NxTwoPi);
}

TEST_F(NxWheel1Test, SteeringTurnsCapsuleAndHullAndZeroRestores)
{
    auto wheel = make(NX_WF_STEERABLE_INPUT, 10);
    const NxMat33 start = wheel->getCapsuleShape()->getLocalOrientation();
    // Steering 0.4 turns the capsule's x axis toward +z, to (cos 0.4, 0, sin 0.4), and the hull
    // must turn the same way.
    wheel->setAngle(0.4f);
    const NxMat33 turned = wheel->getCapsuleShape()->getLocalOrientation();
    EXPECT_NEAR((turned.getColumn(0) - NxVec3(std::cos(0.4f), 0.0f, std::sin(0.4f))).magnitude(),
                0.0f, 1e-6f);
    EXPECT_NEAR((wheel->getHullShape()->getLocalOrientation().getColumn(0) - turned.getColumn(0))
                    .magnitude(),
                0.0f, 1e-6f);
    // An angle of zero must give back the exact starting orientation, not one turned twice.
    wheel->setAngle(0.0f);
    const NxMat33 back = wheel->getCapsuleShape()->getLocalOrientation();
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR((back.getColumn(c) - start.getColumn(c)).magnitude(), 0.0f, 1e-6f);
}

TEST_F(NxWheel1Test, DrivenWheelPushesAtItsContactUnlessHeld)
{
    for (bool held : {false, true}) {
        auto wheel = make(NX_WF_DRIVEN | NX_WF_HANDBRAKE_WHEEL);
        body->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
        // The contact is set by hand at the full-travel point below the wheel, (1, -1.9, 1) from
        // the body's position.
        wheel->getContactInfo().touchedActor = ground;
        wheel->getContactInfo().contactPoint =
            body->getGlobalPosition() + NxVec3(1.0f, -1.9f, 1.0f);
        // A motor torque of 1000 is applied both times; only the hand brake differs.
        wheel->update(held, 1000.0f, 0.0f, 0.01f);
        // One step of 0.01 s turns the wheel's push into body velocity.
        settleContacts(0.01f);
        const float vx = body->getLinearVelocity().x;
        if (held)
            EXPECT_NEAR(vx, 0.0f, 1e-4f);
        else
            EXPECT_GT(vx, 0.05f);
    }
}
