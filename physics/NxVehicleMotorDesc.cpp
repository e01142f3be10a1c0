/*
 * Holds and checks an engine description. setPreset adds five (rpm, torque) points and the shift
 * and minimum rpm limits. isValid rejects an empty curve or a down-shift limit above the up-shift
 * limit, and prints why.
 */
#include "physics/NxVehicleMotorDesc.h"

#include <cstdio>

// The rpm fields are the creator's to set; zero keeps a forgotten one from being garbage.
NxVehicleMotorDesc::NxVehicleMotorDesc() :
    maxRpmToGearUp(0.0f), minRpmToGearDown(0.0f), minRpm(0.0f)
{
}

void NxVehicleMotorDesc::setPreset()
{
    // Torque rises to a flat top between 4000 and 5000 rpm, then falls.
    TorqueCurve.insert(1000.0f, 393.0f);
    TorqueCurve.insert(2000.0f, 434.0f);
    TorqueCurve.insert(4000.0f, 475.0f);
    TorqueCurve.insert(5000.0f, 475.0f);
    TorqueCurve.insert(6000.0f, 366.0f);
    minRpmToGearDown = 2500.0f;
    maxRpmToGearUp = 5000.0f;
    minRpm = 1500.0f;
}

bool NxVehicleMotorDesc::isValid() const
{
    if (TorqueCurve.getSize() == 0) {
        std::fprintf(stderr, "NxVehicleMotorDesc::isValid(): Empty TorqueCurve\n");
        return false;
    }
    // Equal limits pass.
    if (minRpmToGearDown > maxRpmToGearUp) {
        std::fprintf(stderr,
                     "NxVehicleMotorDesc::isValid(): maxRpmToGearUp (%2.3f) is smaller than "
                     "minRpmToGearDown (%2.3f)\n",
                     maxRpmToGearUp, minRpmToGearDown);
        return false;
    }
    return true;
}
