#pragma once

#include "physics/NxInterpolationTable.h"

// Description of a vehicle motor: torque curve and the rpm limits of the automatic gearbox.
// The three rpm values have no default; the creator sets them.
class NxVehicleMotorDesc {
public:
    NxVehicleMotorDesc();

    // The hovercraft's motor: a five-point curve and shifts at 5000 up, 2500 down.
    void setPreset();

    // False, with the reason on standard error, for an empty curve or crossed shift limits.
    bool isValid() const;

    NxInterpolationTable TorqueCurve; // engine torque by engine rpm
    float maxRpmToGearUp;             // shift up above this rpm
    float minRpmToGearDown;           // shift down below this rpm
    float minRpm;                     // the engine never runs slower
};
