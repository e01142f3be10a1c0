/*
 * Checks the gear description's six-gear preset and its isValid rules. The forward gear count must
 * lie in 1 to 32. The reverse ratio may be zero or negative but not positive. The forward ratios
 * within the gear count may be zero but not negative. The first failing rule is printed to
 * standard error with three decimals; the reverse ratio is checked before the forward entries.
 */
#include "physics/NxVehicleGearDesc.h"

#include <gtest/gtest.h>

#include <string>

TEST(NxVehicleGearDesc, PresetHasSixGearsAndReverse)
{
    NxVehicleGearDesc desc;
    desc.setPreset();
    // 32 is the array capacity, so nbForwardGears 32 still passes and 33 fails.
    EXPECT_EQ(NxVehicleGearDesc::getMaxGearCount(), 32u);
    EXPECT_EQ(desc.nbForwardGears, 6u);
    const float ratios[] = {2.66f, 1.78f, 1.3f, 1.0f, 0.74f, 0.5f};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(desc.forwardGearRatios[g], ratios[g]);
    EXPECT_EQ(desc.backwardGearRatio, -2.9f);
    EXPECT_TRUE(desc.isValid());
}

TEST(NxVehicleGearDesc, ChecksPrintTheFirstFailureToStandardError)
{
    struct Case {
        unsigned gears;
        float backward;
        int badEntry; // -1: none
        float badRatio;
        bool valid;
        std::string message;
    } cases[] = {
        {33, -1.0f, -1, 0.0f, false,
         "NxVehicleGearDesc::isValid(): nbForwardGears(33) is bigger than max (32)\n"},
        {32, -1.0f, -1, 0.0f, true, ""},
        {0, -1.0f, -1, 0.0f, false,
         "NxVehicleGearDesc::isValid(): nbForwardGears(0) smaller or equal 0\n"},
        {4, 0.0f, -1, 0.0f, true, ""},
        {4, 0.5f, -1, 0.0f, false,
         "NxVehilceGearDesc::isValid(): backwardGearRatio(0.500) is bigger than 0, make it "
         "negative\n"},
        {4, -1.0f, 2, -0.1f, false,
         "NxVehilceGearDesc::isValid(): forwardGearRatios[2] (-0.100) has value smaller 0\n"},
        {4, -1.0f, 2, 0.0f, true, ""},
        {4, 0.5f, 2, -0.1f, false, // the reverse ratio is judged first
         "NxVehilceGearDesc::isValid(): backwardGearRatio(0.500) is bigger than 0, make it "
         "negative\n"},
        {4, -1.0f, 4, -0.1f, true, ""}, // beyond the gear count: not read
    };
    for (const Case& c : cases) {
        NxVehicleGearDesc desc;
        desc.nbForwardGears = c.gears;
        // Every slot starts at 1.0, so only the one planted entry can fail a case.
        for (float& r : desc.forwardGearRatios)
            r = 1.0f;
        desc.backwardGearRatio = c.backward;
        if (c.badEntry >= 0)
            desc.forwardGearRatios[c.badEntry] = c.badRatio;
        // The message is compared exactly, so format and wording changes break this test.
        testing::internal::CaptureStderr();
        EXPECT_EQ(desc.isValid(), c.valid) << c.gears;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}
