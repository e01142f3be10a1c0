#pragma once

#include "platform/physics/NxShape.h"

class NxConvexMesh;
class NxTriangleMesh;

// Plane n . x = d in the actor frame.
class NxPlaneShape : public NxShape {
public:
    virtual NxVec3 getNormal() const = 0;
    virtual NxReal getD() const = 0;
};

class NxSphereShape : public NxShape {
public:
    virtual NxReal getRadius() const = 0;
};

class NxBoxShape : public NxShape {
public:
    // Half extents, metres.
    virtual NxVec3 getDimensions() const = 0;
    virtual void setDimensions(const NxVec3& halfExtents) = 0;
    // The box in world space.
    virtual void getWorldOBB(NxBox& box) const = 0;
};

// Capsule along its local y axis; height between the two sphere centres.
class NxCapsuleShape : public NxShape {
public:
    virtual NxReal getRadius() const = 0;
    virtual NxReal getHeight() const = 0;
    virtual void getWorldCapsule(NxCapsule& capsule) const = 0;
};

class NxConvexShape : public NxShape {
public:
    virtual NxConvexMesh& getConvexMesh() = 0;
    virtual const NxConvexMesh& getConvexMesh() const = 0;
};

class NxTriangleMeshShape : public NxShape {
public:
    virtual NxTriangleMesh& getTriangleMesh() = 0;
    virtual const NxTriangleMesh& getTriangleMesh() const = 0;
};
