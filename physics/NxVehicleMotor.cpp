/*
 * Builds an engine from a checked description and decides automatic shifts by comparing its stored
 * rpm against the description's two limits.
 */
#include "physics/NxVehicleMotor.h"

#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotorDesc.h"

NxVehicleMotor::NxVehicleMotor() :
    rpm(0.0f), maxRpmToGearUp(0.0f), minRpmToGearDown(0.0f), minRpm(0.0f)
{
}

NxVehicleMotor* NxVehicleMotor::create(const NxVehicleMotorDesc& desc)
{
    if (!desc.isValid())
        return nullptr;
    NxVehicleMotor* motor = new NxVehicleMotor();
    motor->TorqueCurve = desc.TorqueCurve;
    motor->maxRpmToGearUp = desc.maxRpmToGearUp;
    motor->minRpmToGearDown = desc.minRpmToGearDown;
    motor->minRpm = desc.minRpm;
    motor->rpm = 0.0f;
    return motor;
}

int NxVehicleMotor::getGearChange(const NxVehicleGearbox& gears, float /*threshold*/) const
{
    const int gear = gears.getGear();
    // isValid keeps minRpmToGearDown at or below maxRpmToGearUp, so both tests never hold at once;
    // the shift up is tried first.
    if (rpm > maxRpmToGearUp && gear < gears.getMaxGear())
        return 1;
    if (rpm < minRpmToGearDown && gear > 1)
        return -1;
    return 0;
}
