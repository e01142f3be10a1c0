/*
 * Checks the gearbox built from the preset description. It starts in gear 1 of 6, reverse is gear
 * -1, and gear 0 and unknown gears have ratio zero. Shifting stops at reverse and at the top gear,
 * and create returns null for a description that fails validation.
 */
#include "physics/NxVehicleGearbox.h"

#include "physics/NxVehicleGearDesc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// create hands back a raw pointer; wrapping it gives each test ownership and cleanup.
std::unique_ptr<NxVehicleGearbox> presetGearbox()
{
    NxVehicleGearDesc desc;
    desc.setPreset();
    return std::unique_ptr<NxVehicleGearbox>(NxVehicleGearbox::create(desc));
}

} // namespace

TEST(NxVehicleGearbox, StartsInFirstGearWithItsRatio)
{
    auto gears = presetGearbox();
    ASSERT_TRUE(gears);
    EXPECT_EQ(gears->getGear(), 1);
    EXPECT_EQ(gears->getMaxGear(), 6);
    EXPECT_EQ(gears->getCurrentRatio(), 2.66f);
}

TEST(NxVehicleGearbox, RatiosByGear)
{
    auto gears = presetGearbox();
    struct Case {
        int gear;
        float ratio;
    } cases[] = {
        {1, 2.66f},  {3, 1.3f},  {6, 0.5f}, {0, 0.0f},
        {-1, -2.9f}, {-2, 0.0f}, {7, 0.0f}, {1000, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gears->getRatio(c.gear), c.ratio) << "gear " << c.gear;
}

// gearDown goes 1 to 0 to -1 and then holds; seven gearUp calls take -1 to 6, and an eighth leaves
// 6. Each shift returns the resulting gear.
TEST(NxVehicleGearbox, ShiftsStopAtTopGearAndReverse)
{
    auto gears = presetGearbox();
    EXPECT_EQ(gears->gearDown(), 0);
    EXPECT_EQ(gears->gearDown(), -1);
    EXPECT_EQ(gears->gearDown(), -1);
    EXPECT_EQ(gears->getCurrentRatio(), -2.9f);
    for (int g = 0; g <= 6; ++g)
        gears->gearUp();
    EXPECT_EQ(gears->getGear(), 6);
    EXPECT_EQ(gears->gearUp(), 6);
}

TEST(NxVehicleGearbox, InvalidDescriptionGivesNull)
{
    NxVehicleGearDesc desc;
    desc.nbForwardGears = 0;
    testing::internal::CaptureStderr();
    // Zero forward gears fails validation, so create yields null and the check's message reaches
    // standard error.
    EXPECT_EQ(NxVehicleGearbox::create(desc), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}
