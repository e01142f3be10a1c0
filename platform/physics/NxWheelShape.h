#pragma once

#include "platform/physics/NxShape.h"
#include "platform/physics/NxWheelShapeDesc.h"

// The wheel model (units are SI: m, s, kg, N, N m, rad, except the wheel torques below).
//
// Wheel torques: motorTorque and brakeTorque count in units of NX_WHEEL_TORQUE_UNIT N m.
// The game's drivetrain hands each wheel of its 1200 kg craft about 69 units at full
// throttle and 500 units of brake; in plain newton-metres on a 1 m wheel that would take two
// minutes to reach 100 km/h, in these units it takes about five seconds.
//
// Each sub-step of the scene (see NxScene::simulate) a wheel casts a ray from its shape's
// origin (the mount) along the shape's -y axis over suspensionTravel + radius, skipping its
// own actor. On a hit at distance s the compression is c = travel + radius - s (0 to travel,
// more when the ground comes above the fully compressed wheel, where a stiff bump stop adds
// to the spring). The suspension pushes along the ground's normal with
//   N = spring (c - targetValue travel) + (damper + spring * kSuspensionDampingTime) dc/dt,
// never pulling (N >= 0); the layer's own damping term settles a spring that has no damper.
// The axle spins with speed w (rad/s, positive rolls the wheel along its +z heading):
// motorTorque accelerates it through the axle inertia 1 / inverseWheelMass, brakeTorque
// slows it towards 0 and never reverses it. The tyre works in the ground plane along the
// steered heading (longitudinal) and across it (lateral):
//   longitudinal slip = (w r - v_long) / max(|v_long|, kSlipFloorSpeed),
//   lateral slip      = v_lat / max(|v_long|, kSlipFloorSpeed),
// and each direction may push with at most N * curve(|slip|) * stiffnessFactor * kTireForceScale,
// so the default curve and stiffness factor 10^6 give a friction coefficient of 1 at the
// extremum. Each direction pushes only as hard as needed to cancel its slip in this sub-step
// (shared between the axle and the body), which keeps stiff tyres stable at any step length;
// below kStaticSlipSpeed it may hold up to the curve's extremum, so a parked car does not
// creep. The contact also resists turning about the ground normal (twist), with a torque of
// at most kTwistArm * N, enough to cancel in one sub-step the difference between the body's
// turn rate and the turn the wheel rolls it round: none for an unsteered wheel, and
// v * sin(steer) / d for a steered one, v its contact's speed along its heading and d its
// distance ahead of the centre of mass (behind: negative). So a turn dies away once the
// wheels are centred, while a held steer is not fought by its own wheels. Forces are
// applied as impulses at the ground point at the start of the sub-step (before the contact
// solver), to the touched actor too when it is dynamic. The ground
// material is reported, and weighs on the tyre only through kGroundFrictionWeight. The
// tuning constants are at the top of WheelShape.h.
//
// Steer angle: radians about the shape's +y axis, right-hand rule (seen from above, a
// positive angle turns the heading counter-clockwise).
const NxReal NX_WHEEL_TORQUE_UNIT = 24.0f;

struct NxWheelContactData {
    NxVec3 contactPoint;          // world, on the ground
    NxVec3 contactNormal;         // world, the ground's normal
    NxVec3 longitudinalDirection; // world, the steered heading in the ground plane
    NxVec3 lateralDirection;      // world, heading x normal
    NxReal contactForce = 0;      // suspension force N (N)
    NxReal longitudinalSlip = 0;
    NxReal lateralSlip = 0;
    NxReal longitudinalImpulse = 0;              // N s in the last sub-step
    NxReal lateralImpulse = 0;                   // N s in the last sub-step
    NxMaterialIndex otherShapeMaterialIndex = 0; // the touched shape's or triangle's material
    NxReal contactPosition = 0;                  // compression c (m)
};

class NxWheelShape : public NxShape {
public:
    virtual void setRadius(NxReal radius) = 0;
    virtual NxReal getRadius() const = 0;
    virtual void setSuspensionTravel(NxReal travel) = 0;
    virtual NxReal getSuspensionTravel() const = 0;
    virtual void setSuspension(const NxSpringDesc& spring) = 0;
    virtual NxSpringDesc getSuspension() const = 0;
    virtual void setLongitudinalTireForceFunction(const NxTireFunctionDesc& f) = 0;
    virtual NxTireFunctionDesc getLongitudinalTireForceFunction() const = 0;
    virtual void setLateralTireForceFunction(const NxTireFunctionDesc& f) = 0;
    virtual NxTireFunctionDesc getLateralTireForceFunction() const = 0;
    virtual void setInverseWheelMass(NxReal invMass) = 0;
    virtual NxReal getInverseWheelMass() const = 0;
    virtual void setWheelFlags(NxU32 flags) = 0;
    virtual NxU32 getWheelFlags() const = 0;

    // Kept until changed; a motor torque other than 0 wakes the actor at the next step.
    virtual void setMotorTorque(NxReal torque) = 0;
    virtual NxReal getMotorTorque() const = 0;
    virtual void setBrakeTorque(NxReal torque) = 0;
    virtual NxReal getBrakeTorque() const = 0;
    virtual void setSteerAngle(NxReal radians) = 0;
    virtual NxReal getSteerAngle() const = 0;

    // Axle speed in rad/s, positive rolling forward (+z heading). Setting the actor's linear
    // or angular velocity sets it too, and putting the actor to sleep stops it (see NxActor).
    virtual void setAxleSpeed(NxReal speed) = 0;
    virtual NxReal getAxleSpeed() const = 0;

    // The shape the wheel touched in the last sub-step, or null when airborne or when the
    // actor has been moved by hand since (its pose set); fills the record when touching
    // (left unchanged otherwise).
    virtual NxShape* getContact(NxWheelContactData& data) const = 0;
};
