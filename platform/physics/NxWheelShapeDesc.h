#pragma once

#include "platform/physics/NxShapeDesc.h"

// Spring of a suspension: spring in N/m, damper in N s/m, target value as a fraction of
// the travel (see NxWheelShape.h).
class NxSpringDesc {
public:
    NxReal spring = 0;
    NxReal damper = 0;
    NxReal targetValue = 0;

    NxSpringDesc() { }
    NxSpringDesc(NxReal s, NxReal d = 0, NxReal t = 0) : spring(s), damper(d), targetValue(t) { }
    void setToDefault() { spring = damper = targetValue = 0; }
    bool isValid() const
    {
        return std::isfinite(spring) && spring >= 0 && std::isfinite(damper) && damper >= 0 &&
            std::isfinite(targetValue);
    }
};

// Tyre force curve over slip: rises from (0, 0) to the extremum, falls to the asymptote
// and stays there; the value is scaled by stiffnessFactor (units in NxWheelShape.h).
class NxTireFunctionDesc {
public:
    NxReal extremumSlip;
    NxReal extremumValue;
    NxReal asymptoteSlip;
    NxReal asymptoteValue;
    NxReal stiffnessFactor;

    NxTireFunctionDesc() { setToDefault(); }
    void setToDefault()
    {
        extremumSlip = 1.0f;
        extremumValue = 0.02f;
        asymptoteSlip = 2.0f;
        asymptoteValue = 0.01f;
        stiffnessFactor = 1000000.0f;
    }
    bool isValid() const
    {
        auto ok = [](NxReal v) { return std::isfinite(v) && v >= 0; };
        return ok(extremumSlip) && ok(extremumValue) && ok(asymptoteSlip) && ok(asymptoteValue) &&
            ok(stiffnessFactor) && extremumSlip > 0 && asymptoteSlip > extremumSlip;
    }
    // Curve value at a slip of either sign (the result has no sign), before stiffnessFactor.
    NxReal hermiteEval(NxReal slip) const;
};

// A wheel on a dynamic actor: a ray along the shape's -y axis with a suspension and a tyre.
// The wheel rolls along the shape's +z axis; its axle is the shape's x axis.
class NxWheelShapeDesc : public NxShapeDesc {
public:
    NxReal radius;           // m
    NxReal suspensionTravel; // m
    NxSpringDesc suspension;
    NxTireFunctionDesc longitudinalTireForceFunction;
    NxTireFunctionDesc lateralTireForceFunction;
    NxReal inverseWheelMass; // 1 / axle inertia, 1/(kg m^2)
    NxU32 wheelFlags;        // no flags are defined; kept and reported back
    NxReal motorTorque;      // on the axle, positive drives along +z (unit: NxWheelShape.h)
    NxReal brakeTorque;      // not negative (unit: NxWheelShape.h)
    NxReal steerAngle;       // radians about the shape's y axis (right-hand rule)

    NxWheelShapeDesc() : NxShapeDesc(NX_SHAPE_WHEEL) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        radius = 1;
        suspensionTravel = 1;
        suspension.setToDefault();
        longitudinalTireForceFunction.setToDefault();
        lateralTireForceFunction.setToDefault();
        inverseWheelMass = 1;
        wheelFlags = 0;
        motorTorque = 0;
        brakeTorque = 0;
        steerAngle = 0;
    }
    bool isValid() const override
    {
        auto fin = [](NxReal v) { return std::isfinite(v); };
        return NxShapeDesc::isValid() && fin(radius) && radius > 0 && fin(suspensionTravel) &&
            suspensionTravel >= 0 && suspension.isValid() &&
            longitudinalTireForceFunction.isValid() && lateralTireForceFunction.isValid() &&
            fin(inverseWheelMass) && inverseWheelMass > 0 && fin(motorTorque) && fin(brakeTorque) &&
            brakeTorque >= 0 && fin(steerAngle);
    }
};
