/*
 * Checks the wheel description's defaults, that setToDefault resets the other fields but leaves
 * hullSegments as it was, and what isValid returns and prints to stderr for various hull segment
 * counts and steering flags.
 */
#include "physics/NxWheelDesc.h"

#include <gtest/gtest.h>

#include <string>

TEST(NxWheelDesc, Defaults)
{
    NxWheelDesc desc;
    EXPECT_EQ(desc.position, NxVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(desc.radius, 1.0f);
    EXPECT_EQ(desc.width, 0.1f);
    EXPECT_EQ(desc.suspensionTravel, 1.0f);
    EXPECT_EQ(desc.suspensionSpring, 1.0f);
    EXPECT_EQ(desc.suspensionBias, 0.0f);
    EXPECT_EQ(desc.lateralFriction, 1.0f);
    EXPECT_EQ(desc.longitudinalFriction, 1.0f);
    EXPECT_EQ(desc.wheelFlags, 0u);
    desc.hullSegments = 10;
    desc.radius = 3.0f;
    desc.setToDefault();
    EXPECT_EQ(desc.hullSegments, 10u); // left as it was
    EXPECT_EQ(desc.radius, 1.0f);
}

TEST(NxWheelDesc, Checks)
{
    const std::string steering =
        "NX_WF_STEERABLE_AUTO and NX_WF_STEERABLE_INPUT not permitted at the same time\n";
    const unsigned hull = NX_WF_WHEEL_SHAPE | NX_WF_HALF_HULL;
    const unsigned front = hull | NX_WF_STEERABLE_INPUT | NX_WF_DRIVEN;
    const unsigned rear = hull | NX_WF_HANDBRAKE_WHEEL | NX_WF_DRIVEN;
    const unsigned bothSteerings = NX_WF_STEERABLE_INPUT | NX_WF_STEERABLE_AUTO;
    // Zero segments, or four or more, are valid; one to three fail without a message. Two segments
    // with both steering flags fail without the steering message, because the hull check stops
    // first.
    struct Case {
        unsigned segments;
        unsigned flags;
        bool valid;
        std::string message;
    } cases[] = {
        {0, 0, true, ""},
        {1, 0, false, ""},
        {3, 0, false, ""},
        {4, 0, true, ""},
        {10, front, true, ""},
        {10, rear, true, ""},
        {0, bothSteerings, false, steering},
        {2, bothSteerings, false, ""}, // the hull check comes first
        {0, NX_WF_STEERABLE_AUTO, true, ""},
    };
    for (const Case& c : cases) {
        NxWheelDesc desc;
        desc.hullSegments = c.segments;
        desc.wheelFlags = c.flags;
        // stderr is captured for each case, so every message is compared on its own.
        testing::internal::CaptureStderr();
        EXPECT_EQ(desc.isValid(), c.valid) << c.segments << " " << c.flags;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}
