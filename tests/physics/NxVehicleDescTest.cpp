/*
 * Checks the vehicle description's defaults and what setToDefault resets: it empties wheels and
 * children but keeps shapes. It then checks that isValid accepts a plain mass and sound wheels
 * without printing. Negative mass is rejected silently, and a bad wheel is rejected with a message
 * on standard error.
 */
#include "physics/NxVehicleDesc.h"

#include "physics/NxWheelDesc.h"

#include <gtest/gtest.h>

TEST(NxVehicleDesc, DefaultsAndSetToDefault)
{
    NxVehicleDesc desc;
    EXPECT_EQ(desc.motorDesc, nullptr);
    EXPECT_EQ(desc.gearDesc, nullptr);
    EXPECT_EQ(desc.transmissionEfficiency, 1.0f);
    EXPECT_EQ(desc.differentialRatio, 1.0f);
    EXPECT_EQ(desc.maxVelocity, 80.0f);
    EXPECT_EQ(desc.shapes.size(), 0u);

    NxWheelDesc wheel;
    NxBoxShapeDesc box;
    // Only pointers are stored, so the description may list itself as a child; setToDefault must
    // still drop that entry.
    desc.wheels.pushBack(&wheel);
    desc.children.pushBack(&desc);
    desc.shapes.pushBack(&box);
    desc.maxVelocity = 200.0f;
    desc.setToDefault();
    EXPECT_EQ(desc.wheels.size(), 0u);
    EXPECT_EQ(desc.children.size(), 0u);
    EXPECT_EQ(desc.shapes.size(), 1u); // shapes are kept
    EXPECT_EQ(desc.maxVelocity, 80.0f);
}

// A mass of zero with no wheels is valid. Negative mass fails without output. A wheel with both
// steering flags fails and writes to standard error.
TEST(NxVehicleDesc, ValidWithSoundWheelsAndMassSilently)
{
    NxWheelDesc good;
    NxWheelDesc bothSteerings;
    bothSteerings.wheelFlags = NX_WF_STEERABLE_INPUT | NX_WF_STEERABLE_AUTO;
    struct Case {
        float mass;
        NxWheelDesc* wheel;
        bool valid;
        bool message;
    } cases[] = {
        {0.0f, nullptr, true, false},
        {1200.0f, &good, true, false},
        {-1.0f, &good, false, false},
        {1200.0f, &bothSteerings, false, true},
    };
    for (const Case& c : cases) {
        NxVehicleDesc desc;
        desc.mass = c.mass;
        if (c.wheel)
            desc.wheels.pushBack(c.wheel);
        // Both streams are captured, so any stdout output at all fails the test, and stderr is
        // judged per case.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(desc.isValid(), c.valid) << c.mass;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(!testing::internal::GetCapturedStderr().empty(), c.message);
    }
}
