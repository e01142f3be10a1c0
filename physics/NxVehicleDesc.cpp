/*
 * Sets up and checks a vehicle description. The constructor zeroes every field the creator sets,
 * then applies setToDefault, which resets the drivetrain defaults and empties the wheel and child
 * lists but keeps shapes, mass, steering and position.
 */
#include "physics/NxVehicleDesc.h"

#include "physics/NxWheelDesc.h"

// The creator sets the fields without a default; zeros keep a forgotten one sound.
NxVehicleDesc::NxVehicleDesc() :
    motorDesc(nullptr), gearDesc(nullptr), mass(0.0f), motorForce(0.0f),
    transmissionEfficiency(1.0f), differentialRatio(1.0f), steeringMaxAngle(0.0f),
    digitalSteeringDelta(0.0f), maxVelocity(80.0f)
{
    setToDefault();
}

void NxVehicleDesc::setToDefault()
{
    wheels.clear();
    children.clear();
    motorDesc = nullptr;
    gearDesc = nullptr;
    transmissionEfficiency = 1.0f;
    differentialRatio = 1.0f;
    maxVelocity = 80.0f;
}

bool NxVehicleDesc::isValid() const
{
    for (const NxWheelDesc* wheel : wheels) {
        if (!wheel->isValid())
            return false;
    }
    // Zero mass passes; only a negative mass fails.
    return !(mass < 0.0f);
}
