#pragma once

#include "platform/physics/NxBox.h"

// Geometry helpers.
class NxUtilLib {
public:
    // The eight corners of the box: bit 0 of the index picks -x/+x, bit 1 -y/+y, bit 2 -z/+z
    // (along the box's own axes). False for a box with a non-finite value.
    virtual bool NxComputeBoxPoints(const NxBox& box, NxVec3* pts) const = 0;
    // 12 edges as 24 corner indices into NxComputeBoxPoints' order.
    virtual const NxU32* NxGetBoxEdges() const = 0;
    // Two unit vectors perpendicular to n and to each other (n need not be unit length).
    virtual void NxComputeTangents(const NxVec3& n, NxVec3& t1, NxVec3& t2) const = 0;

protected:
    virtual ~NxUtilLib() { }
};

NxUtilLib* NxGetUtilLib();
