#pragma once

#include "platform/physics/NxMat33.h"

// Oriented box in world space: centre, half extents along its own axes, rotation.
class NxBox {
public:
    NxVec3 center;
    NxVec3 extents;
    NxMat33 rot;

    NxBox() { }
    NxBox(const NxVec3& c, const NxVec3& e, const NxMat33& r) : center(c), extents(e), rot(r) { }
};
