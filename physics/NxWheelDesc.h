#pragma once

#include "platform/physics/NxPhysics.h"

// Wheel flags: a wheel may carry several.
enum NxWheelFlags {
    NX_WF_STEERABLE_INPUT = 0x1, // steered by the steering input (turn and steer points)
    NX_WF_STEERABLE_AUTO = 0x2,  // steers itself from the local velocity; not with 0x1
    NX_WF_HANDBRAKE_WHEEL = 0x4, // the hand brake acts on it
    NX_WF_DRIVEN = 0x8,          // the motor torque drives it
    NX_WF_HALF_HULL = 0x100,     // capsule wheel: lower half of the hull, double resolution
    NX_WF_WHEEL_SHAPE = 0x200,   // built on the physics layer's wheel shape (NxWheel2)
};

// Description of one wheel. Positions in the body frame (x forward, y up, z to the side).
class NxWheelDesc {
public:
    NxWheelDesc();

    // Defaults for every field except hullSegments, which is left as it is.
    void setToDefault();

    // False for a hull of 1 to 3 segments (silently) or for both steering flags at once
    // (with a message on standard error).
    bool isValid() const;

    NxVec3 position; // mounting point
    NxReal radius;
    NxReal width; // capsule wheel: half width of hull and tyre
    NxReal suspensionTravel;
    NxReal suspensionSpring; // wheel-shape wheel: before scaling by (travel + radius) / travel
    NxReal suspensionBias;   // wheel-shape wheel: spring target before the same scaling
    NxReal lateralFriction;
    NxReal longitudinalFriction;
    NxU32 hullSegments; // capsule wheel: hull segments, 0 for none
    NxU32 wheelFlags;   // NxWheelFlags
};
