#pragma once

#include "platform/physics/NxTypes.h"

enum NxMeshDataFlag : int {
    NX_MDF_16_BIT_INDICES = 1 // indices are 16-bit, else 32-bit
};

// Vertex and index buffers that belong to the caller and that an object rewrites as its mesh
// changes (a deformable body's surface). Positions and normals are float triples; strides are
// in bytes, 0 meaning packed. The current counts are read through the pointers, up to the maxima.
struct NxMeshData {
    void* positions = nullptr;
    void* normals = nullptr;
    NxU32 positionStride = 0;
    NxU32 normalStride = 0;
    NxU32 maxVertices = 0;
    NxU32* numVertices = nullptr;
    void* indices = nullptr;
    NxU32 indexStride = 0;
    NxU32 maxIndices = 0;
    NxU32* numIndices = nullptr;
    NxU32 flags = 0;
};

// An object that hands out its mesh buffers (the debug view draws them). The layer itself
// makes no deformable bodies.
class NxMeshDataOwner {
public:
    virtual NxMeshData getMeshData() const = 0;

protected:
    virtual ~NxMeshDataOwner() { }
};
