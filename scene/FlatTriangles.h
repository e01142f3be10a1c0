#pragma once

// Flat-shaded triangles of a physics mesh for the debug drawing, with the mesh read safely.
#include "platform/physics/NxMeshDesc.h"
#include "platform/physics/NxVec3.h"

// The triangles of a mesh description as the debug drawing reads them: strides and 16-bit
// indices honoured, and a triangle with an index past the vertex count left out. A
// description without its arrays, or with strides too small for its elements, has none.
class MeshTriangles {
public:
    explicit MeshTriangles(const NxConvexMeshDesc& desc);
    explicit MeshTriangles(const NxTriangleMeshDesc& desc);

    NxU32 getCount() const { return count; }
    // False, with the corners untouched, when the triangle is out of range or names a
    // vertex that does not exist.
    bool getTriangle(NxU32 index, NxVec3& p0, NxVec3& p1, NxVec3& p2) const;

private:
    MeshTriangles(NxU32 vertices, NxU32 triangles, NxU32 pointStride, NxU32 triangleStride,
                  const void* points, const void* indices, bool shortIndices);
    NxU32 indexAt(NxU32 triangle, int corner) const;
    NxVec3 pointAt(NxU32 vertex) const;

    NxU32 vertexCount = 0;
    NxU32 count = 0;
    NxU32 pointStride = 0;
    NxU32 triangleStride = 0;
    const unsigned char* points = nullptr;
    const unsigned char* indices = nullptr;
    bool shortIndices = false;
};

// Buffers of renderFlatTriangles: 3 floats per vertex, room for gFlatCapacity vertices. They
// only grow and are never freed.
extern float* gFlatPositions;
extern float* gFlatNormals;
extern int gFlatCapacity;

// The mesh's triangles, each with its face normal, in the current colour and lighting. Grows
// the buffers only for a mesh with more triangles than any before it.
void renderFlatTriangles(const MeshTriangles& mesh);
