/*
 * Exercises the motor built from its preset together with the preset gearbox. A new motor starts
 * at zero rpm with the description's minimum rpm, and torque comes from the curve. The gear-change
 * decision compares the current rpm with the 5000 up and 2500 down thresholds in the current gear,
 * and holds at gear 1 and at the top gear. An invalid description yields no motor.
 */
#include "physics/NxVehicleMotor.h"

#include "physics/NxVehicleGearDesc.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotorDesc.h"

#include <gtest/gtest.h>

#include <memory>

class NxVehicleMotorTest : public testing::Test {
protected:
    // Builds both objects fresh; reset frees any motor and gearbox from a previous call, so tests
    // may call SetUp again.
    void SetUp() override
    {
        NxVehicleMotorDesc motorDesc;
        motorDesc.setPreset();
        motor.reset(NxVehicleMotor::create(motorDesc));
        NxVehicleGearDesc gearDesc;
        gearDesc.setPreset();
        gears.reset(NxVehicleGearbox::create(gearDesc));
        ASSERT_TRUE(motor && gears);
    }

    // Only shifts up, so the gearbox must start at or below the target gear; a fresh gearbox
    // starts in gear 1.
    void shiftTo(int gear)
    {
        while (gears->getGear() < gear)
            gears->gearUp();
    }

    std::unique_ptr<NxVehicleMotor> motor;
    std::unique_ptr<NxVehicleGearbox> gears;
};

TEST_F(NxVehicleMotorTest, NewMotorCopiesTheDescription)
{
    EXPECT_EQ(motor->getRpm(), 0.0f);
    EXPECT_EQ(motor->getMinRpm(), 1500.0f);
    // The preset curve: 434 N m at 2000 rpm, 475 at 4000, 393 at its first key (1000).
    motor->setRpm(3000.0f);
    // 3000 rpm is halfway between 2000 and 4000, so the torque is 454.5.
    EXPECT_FLOAT_EQ(motor->getTorque(), (434.0f + 475.0f) / 2.0f);
    motor->setRpm(0.0f);
    EXPECT_EQ(motor->getTorque(), 393.0f); // below the curve: its first value
}

// 5000 exactly does not shift up but 5000.5 does. 2500 holds but 2499 shifts down. Gear 6 never
// shifts up and gear 1 never shifts down; 3000 lies between the thresholds.
TEST_F(NxVehicleMotorTest, GearChangeDecisions)
{
    struct Case {
        int gear;
        float rpm;
        int change;
    } cases[] = {
        {1, 5000.0f, 0}, {1, 5000.5f, 1},  {5, 6000.0f, 1}, {6, 9000.0f, 0},
        {2, 2500.0f, 0}, {2, 2499.0f, -1}, {1, 100.0f, 0},  {3, 3000.0f, 0},
    };
    for (const Case& c : cases) {
        // Re-running SetUp per case restarts the gearbox in gear 1, so shiftTo can reach each
        // case's gear.
        SetUp();
        shiftTo(c.gear);
        motor->setRpm(c.rpm);
        EXPECT_EQ(motor->getGearChange(*gears, 0.2f), c.change)
            << "gear " << c.gear << " rpm " << c.rpm;
    }
}

TEST(NxVehicleMotor, InvalidDescriptionGivesNull)
{
    NxVehicleMotorDesc desc;
    testing::internal::CaptureStderr();
    // A default description has an empty torque curve, so validation fails and create returns
    // null.
    EXPECT_EQ(NxVehicleMotor::create(desc), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "NxVehicleMotorDesc::isValid(): Empty TorqueCurve\n");
}
