#pragma once

// Private to the layer: volume, centroid and inertia of solids, for unit density.
#include "platform/physics/NxMat33.h"

#include <vector>

struct MassProperties {
    NxReal volume = 0;
    NxVec3 centroid; // in the solid's own frame
    NxMat33 inertia; // about the centroid, in the solid's axes, for density 1

    // Closed triangle surface wound counter-clockwise from outside.
    static MassProperties ofMesh(const std::vector<NxVec3>& points,
                                 const std::vector<NxU32>& triangles);
    static MassProperties ofBox(const NxVec3& halfExtents);
    static MassProperties ofSphere(NxReal radius);
    // Along the local y axis; height between the sphere centres.
    static MassProperties ofCapsule(NxReal radius, NxReal height);
};
