#pragma once

#include "physics/NxInterpolationTable.h"

class NxVehicleMotorDesc;
class NxVehicleGearbox;

// The engine: its current rpm, its torque curve and the automatic gear-change decision.
class NxVehicleMotor {
public:
    // Null when the description is invalid (it prints its reason). Starts at rpm 0.
    static NxVehicleMotor* create(const NxVehicleMotorDesc& desc);

    void setRpm(float value) { rpm = value; }
    float getRpm() const { return rpm; }

    // Engine torque at the stored rpm, from the curve (clamped at its ends).
    float getTorque() const { return TorqueCurve.getValue(rpm); }
    float getMinRpm() const { return minRpm; }

    // +1 to shift up, -1 to shift down, 0 to stay, judged on the stored rpm. Never from
    // gear 1 into neutral and never past the top gear. The threshold is not used.
    int getGearChange(const NxVehicleGearbox& gears, float threshold) const;

private:
    NxVehicleMotor();

    NxInterpolationTable TorqueCurve;
    float rpm;
    float maxRpmToGearUp;
    float minRpmToGearDown;
    float minRpm;
};
