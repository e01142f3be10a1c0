#pragma once

#include "platform/physics/NxMeshDesc.h"

// A convex hull made by the SDK from a cooked stream.
class NxConvexMesh {
public:
    // Points (float triples) and triangles (32-bit index triples) of the hull; the arrays
    // belong to the mesh and live as long as it does.
    virtual bool saveToDesc(NxConvexMeshDesc& desc) const = 0;

protected:
    virtual ~NxConvexMesh() { }
};

// A triangle mesh made by the SDK from a cooked stream.
class NxTriangleMesh {
public:
    // Points, triangles (32-bit) and, when cooked with them, material indices; the arrays
    // belong to the mesh.
    virtual bool saveToDesc(NxTriangleMeshDesc& desc) const = 0;
    // Material of a triangle; 0 when the mesh has none or the index is out of range.
    virtual NxMaterialIndex getTriangleMaterial(NxU32 triangleIndex) const = 0;

protected:
    virtual ~NxTriangleMesh() { }
};
