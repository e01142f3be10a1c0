#pragma once

// Private to the layer: the wheel shape and its model, a Bullet action that the scene steps
// at the start of every sub-step (before the contact solver). The model is described in
// NxWheelShape.h; its tuning constants are here.
#include "platform/physics/ShapeImpl.h"

#include <BulletDynamics/Dynamics/btActionInterface.h>

// --- Wheel model tuning -------------------------------------------------------------------
// Tyre force = normal load * curve(slip) * stiffnessFactor * kTireForceScale: the default
// curve (extremum value 0.02) with stiffness factor 10^6 peaks at a friction coefficient of 1.
const float kTireForceScale = 5.0e-5f;
// Slip speeds are divided by at least this speed (m/s), so slip stays finite when still.
const float kSlipFloorSpeed = 0.5f;
// Below this slip speed (m/s) the tyre may hold up to its peak force: it sticks, not creeps.
const float kStaticSlipSpeed = 0.05f;
// The layer's own suspension damping: damper coefficient = spring * this time (s).
const float kSuspensionDampingTime = 0.08f;
// Extra stiffness, as a multiple of the spring, once the compression passes the travel.
const float kBumpStopStiffness = 10.0f;
// Factor on motor and brake torque before they reach the axle: the torque unit in N m.
const float kMotorTorqueScale = NX_WHEEL_TORQUE_UNIT;
const float kBrakeTorqueScale = NX_WHEEL_TORQUE_UNIT;
// Weight of the touched material's dynamic friction on the tyre forces: 0 ignores the
// ground material, 1 multiplies the tyre forces by its friction.
const float kGroundFrictionWeight = 0.0f;
// Guard against runaway axles, rad/s.
const float kMaxAxleSpeed = 1000.0f;
// Twist: the largest torque a contact puts against the body's turning about the ground
// normal, as an arm (m) times the load. Without it nothing but the body's angular damping
// stops a turn once the steering is let go: the sideways force opposes the slide, not the
// rotation, so a craft with little sideways grip spins on round its path. A skirt rubbing
// along its whole rim, metres from the centre, resists turning far more than four points
// would; a steered wheel resists only a turn other than the one its heading rolls it round,
// so a held turn is not fought (see NxWheelShape.h).
const float kTwistArm = 0.18f;
// A steered wheel nearer than this (m) to beside the centre of mass counts as this far ahead
// or behind, so the turn it rolls stays finite.
const float kTwistMinOffset = 0.1f;
// ------------------------------------------------------------------------------------------

class WheelShapeImpl : public ShapeImpl<NxWheelShape>, public btActionInterface {
public:
    explicit WheelShapeImpl(const NxWheelShapeDesc& desc);

    NxShapeType getType() const override { return NX_SHAPE_WHEEL; }
    NxWheelShape* isWheel() override { return this; }
    MassProperties massProperties() const override { return MassProperties(); }
    btActionInterface* action() override { return this; }

    void setRadius(NxReal r) override;
    NxReal getRadius() const override { return radius; }
    void setSuspensionTravel(NxReal travel) override;
    NxReal getSuspensionTravel() const override { return travel; }
    void setSuspension(const NxSpringDesc& spring) override;
    NxSpringDesc getSuspension() const override { return suspension; }
    void setLongitudinalTireForceFunction(const NxTireFunctionDesc& f) override;
    NxTireFunctionDesc getLongitudinalTireForceFunction() const override { return longitudinal; }
    void setLateralTireForceFunction(const NxTireFunctionDesc& f) override;
    NxTireFunctionDesc getLateralTireForceFunction() const override { return lateral; }
    void setInverseWheelMass(NxReal invMass) override;
    NxReal getInverseWheelMass() const override { return inverseWheelMass; }
    void setWheelFlags(NxU32 flags) override { wheelFlags = flags; }
    NxU32 getWheelFlags() const override { return wheelFlags; }
    void setMotorTorque(NxReal torque) override;
    NxReal getMotorTorque() const override { return motorTorque; }
    void setBrakeTorque(NxReal torque) override;
    NxReal getBrakeTorque() const override { return brakeTorque; }
    void setSteerAngle(NxReal radians) override;
    NxReal getSteerAngle() const override { return steerAngle; }
    void setAxleSpeed(NxReal speed) override;
    NxReal getAxleSpeed() const override { return axleSpeed; }
    NxShape* getContact(NxWheelContactData& data) const override;

    // btActionInterface: one sub-step of the model.
    void updateAction(btCollisionWorld* world, btScalar h) override;
    void debugDraw(btIDebugDraw*) override { }

    // The body's motion was set by hand: the axle rolls with the body's new velocity at the
    // mount, along the heading.
    void rollWithBody();

    // The body was moved by hand: what the wheel touched was where it stood before.
    void forgetContact() { contactShape = nullptr; }
    // The touched actor is going away.
    void forgetActor(const ActorImpl* other);
    void forgetShape(const ShapeCore* other);

private:
    bool refuse(bool bad, const char* message) const;
    void spinFree(btScalar h);
    // The steered heading in the world, from the mount's axes.
    btVector3 heading(const btMatrix3x3& axes) const;

    NxReal radius;
    NxReal travel;
    NxSpringDesc suspension;
    NxTireFunctionDesc longitudinal;
    NxTireFunctionDesc lateral;
    NxReal inverseWheelMass;
    NxU32 wheelFlags;
    NxReal motorTorque;
    NxReal brakeTorque;
    NxReal steerAngle;
    NxReal axleSpeed = 0;

    ShapeCore* contactShape = nullptr;
    NxWheelContactData contact;
};
