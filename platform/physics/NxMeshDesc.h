#pragma once

#include "platform/physics/NxTypes.h"

// Flags of the mesh descriptions.
enum NxMeshFlag : int {
    NX_MF_FLIPNORMALS = 1,   // triangles wind clockwise
    NX_MF_16_BIT_INDICES = 2 // triangle indices are 16-bit
};
enum NxConvexFlag : int {
    NX_CF_FLIPNORMALS = 1,
    NX_CF_16_BIT_INDICES = 2,
    NX_CF_COMPUTE_CONVEX = 4 // build the hull of the points; no triangles needed
};

// Vertex and index arrays for cooking; the caller owns them. Strides are in bytes.
class NxConvexMeshDesc {
public:
    NxU32 numVertices;
    NxU32 numTriangles;
    NxU32 pointStrideBytes;
    NxU32 triangleStrideBytes;
    const void* points;
    const void* triangles;
    NxU32 flags;

    NxConvexMeshDesc() { setToDefault(); }
    void setToDefault()
    {
        numVertices = numTriangles = 0;
        pointStrideBytes = triangleStrideBytes = 0;
        points = triangles = nullptr;
        flags = 0;
    }
    // Counts, strides and pointers only; the points themselves are checked by cooking.
    bool isValid() const
    {
        if (numVertices < 4 || !points || pointStrideBytes < 12)
            return false;
        if (flags & NX_CF_COMPUTE_CONVEX)
            return true;
        NxU32 indexBytes = (flags & NX_CF_16_BIT_INDICES) ? 2 : 4;
        return numTriangles >= 4 && triangles && triangleStrideBytes >= 3 * indexBytes;
    }
};

const NxU32 NX_NOT_HEIGHTFIELD = 255;

// Triangle mesh with an optional 16-bit material index per triangle.
class NxTriangleMeshDesc {
public:
    NxU32 numVertices;
    NxU32 numTriangles;
    NxU32 pointStrideBytes;
    NxU32 triangleStrideBytes;
    const void* points;
    const void* triangles;
    NxU32 flags;
    NxU32 materialIndexStride;     // bytes between material indices; 0 with no indices
    const void* materialIndices;   // NxMaterialIndex per triangle, or null
    NxU32 heightFieldVerticalAxis; // NX_NOT_HEIGHTFIELD: height fields are not supported

    NxTriangleMeshDesc() { setToDefault(); }
    void setToDefault()
    {
        numVertices = numTriangles = 0;
        pointStrideBytes = triangleStrideBytes = 0;
        points = triangles = nullptr;
        flags = 0;
        materialIndexStride = 0;
        materialIndices = nullptr;
        heightFieldVerticalAxis = NX_NOT_HEIGHTFIELD;
    }
    bool isValid() const
    {
        if (numVertices < 3 || numTriangles < 1 || !points || !triangles || pointStrideBytes < 12)
            return false;
        NxU32 indexBytes = (flags & NX_MF_16_BIT_INDICES) ? 2 : 4;
        if (triangleStrideBytes < 3 * indexBytes)
            return false;
        if (materialIndices && materialIndexStride < sizeof(NxMaterialIndex))
            return false;
        return true;
    }
};
