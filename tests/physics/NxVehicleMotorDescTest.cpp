/*
 * Checks the motor description's preset: a five-point torque curve with the shift thresholds and
 * minimum rpm, valid and silent. It then checks isValid's two rules: the torque curve must not be
 * empty, and maxRpmToGearUp must not be below minRpmToGearDown. Each failure's reason goes to
 * standard error and nothing goes to standard output.
 */
#include "physics/NxVehicleMotorDesc.h"

#include <gtest/gtest.h>

#include <string>

TEST(NxVehicleMotorDesc, PresetFillsTheHovercraftCurveAndPasses)
{
    NxVehicleMotorDesc desc;
    desc.setPreset();
    EXPECT_EQ(desc.TorqueCurve.getSize(), 5u);
    EXPECT_EQ(desc.TorqueCurve.getMinKey(), 1000.0f);
    EXPECT_EQ(desc.TorqueCurve.getMaxKey(), 6000.0f);
    const struct {
        float rpm;
        float torque;
    } points[] = {{1000, 393}, {2000, 434}, {4000, 475}, {5000, 475}, {6000, 366}};
    // Each point is checked twice: by index, which follows key order, and by value at its exact
    // key.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(desc.TorqueCurve.getValueAtIndex(i), points[i].torque) << i;
        EXPECT_EQ(desc.TorqueCurve.getValue(points[i].rpm), points[i].torque) << points[i].rpm;
    }
    EXPECT_EQ(desc.minRpmToGearDown, 2500.0f);
    EXPECT_EQ(desc.maxRpmToGearUp, 5000.0f);
    EXPECT_EQ(desc.minRpm, 1500.0f);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(desc.isValid());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Equal thresholds (2000 and 2000) pass; the check fails only when up is strictly smaller, and
// 2500.5 shows the message's three decimals.
TEST(NxVehicleMotorDesc, ChecksPrintTheirReasonToStandardError)
{
    struct Case {
        bool withCurve;
        float up;
        float down;
        bool valid;
        std::string message;
    } cases[] = {
        {false, 5000.0f, 2500.0f, false, "NxVehicleMotorDesc::isValid(): Empty TorqueCurve\n"},
        {true, 2000.0f, 2000.0f, true, ""},
        {true, 2000.0f, 2500.5f, false,
         "NxVehicleMotorDesc::isValid(): maxRpmToGearUp (2000.000) is smaller than "
         "minRpmToGearDown (2500.500)\n"},
    };
    for (const Case& c : cases) {
        NxVehicleMotorDesc desc;
        // A single curve point is enough to pass the curve check; the first case leaves the curve
        // empty while its thresholds are in order, so only the empty-curve reason prints.
        if (c.withCurve)
            desc.TorqueCurve.insert(1000.0f, 100.0f);
        desc.maxRpmToGearUp = c.up;
        desc.minRpmToGearDown = c.down;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(desc.isValid(), c.valid);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}
