#include "platform/physics/NxWheelShapeDesc.h"

NxReal NxTireFunctionDesc::hermiteEval(NxReal slip) const
{
    NxReal s = std::fabs(slip);
    if (!(s == s))
        return 0; // NaN slip gives no force
    if (s < extremumSlip) {
        // Smooth rise from 0 with slope extremumValue / extremumSlip * 1.5, flat at the extremum.
        NxReal t = s / extremumSlip;
        return extremumValue * (1.5f * t - 0.5f * t * t * t);
    }
    if (s < asymptoteSlip) {
        NxReal t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        NxReal h = t * t * (3 - 2 * t); // smoothstep: flat at both ends
        return extremumValue + (asymptoteValue - extremumValue) * h;
    }
    return asymptoteValue;
}
