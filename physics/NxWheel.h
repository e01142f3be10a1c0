#pragma once

#include "platform/physics/NxPhysics.h"

class NxWheelDesc;

// A vehicle's wheel: steered, driven and braked by the vehicle step, asked for contact,
// position and speed. Owned by its vehicle and deleted through the virtual destructor.
class NxWheel {
public:
    virtual ~NxWheel() { }

    // One vehicle step: motor torque (applied only by driven wheels), brake value 0..1,
    // hand brake, step length in seconds.
    virtual void update(bool handBrake, NxReal motorTorque, NxReal brakeTorque, NxReal dt) = 0;
    // The actor under the wheel, or null in the air.
    virtual NxActor* getContactActor() const = 0;
    // Mounting point in the body frame.
    virtual NxVec3 getWheelPosition() const = 0;
    // Steering angle in radians.
    virtual void setAngle(NxReal angle) = 0;
    virtual void draw(NxU32 unused, bool debug) const = 0;
    // Revolutions per minute, never negative.
    virtual NxReal getRpm() const = 0;
    // Where the wheel meets the ground, body frame.
    virtual NxVec3 getGroundContactPosition() const = 0;
    virtual NxReal getRadius() const = 0;

    bool hasGroundContact() const { return getContactActor() != nullptr; }
    bool hasWheelFlag(NxU32 mask) const { return (wheelFlags & mask) != 0; }
    NxU32 getWheelFlags() const { return wheelFlags; }

    // A wheel-shape wheel (NxWheel2) for descriptions with NX_WF_WHEEL_SHAPE, else a
    // capsule wheel (NxWheel1). Null when the physics layer refuses the wheel, or for a
    // wheel-shape description with no suspension travel (its spring scales by 1 / travel).
    static NxWheel* createWheel(NxActor* body, const NxWheelDesc* desc);

protected:
    NxWheel() : wheelFlags(0) { }

    NxU32 wheelFlags;
};
