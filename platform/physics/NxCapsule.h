#pragma once

#include "platform/physics/NxVec3.h"

// Capsule in world space: the segment from p0 to p1 swept by a sphere of the radius.
class NxCapsule {
public:
    NxVec3 p0;
    NxVec3 p1;
    NxReal radius = 0;

    NxCapsule() { }
    NxCapsule(const NxVec3& a, const NxVec3& b, NxReal r) : p0(a), p1(b), radius(r) { }
};
