#pragma once

#include "platform/physics/NxPhysics.h"

// The last contact a capsule wheel had in a scene step, filled by the vehicle from the
// contact report and read (then reset) by the wheel's next update.
class ContactInfo {
public:
    ContactInfo() { reset(); }

    // Forgets the contact; the points keep their last values.
    void reset()
    {
        touchedActor = nullptr;
        contactSpeed = 0.0f;
    }
    bool isTouching() const { return touchedActor != nullptr; }

    NxActor* touchedActor;
    NxVec3 contactPoint;      // world frame
    NxVec3 localContactPoint; // body frame
    NxReal contactSpeed;      // wheel over ground along the body's x, m/s
};
