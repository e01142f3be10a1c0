/*
 * Reads the triangles of a convex or triangle mesh description through its byte strides and draws
 * them flat-shaded. MeshTriangles checks the description once in its constructor, then copies each
 * index (16 or 32 bits) and each corner's three floats out of the raw bytes with memcpy, so no
 * alignment is required. renderFlatTriangles walks the triangles through getTriangle, writes every
 * corner with its triangle's face normal into two global buffers that persist between calls, and
 * draws them in one client-array call.
 */
#include "scene/FlatTriangles.h"

#include <GL/gl.h>

#include <cstring>
#include <limits>
#include <new>

float* gFlatPositions = nullptr;
float* gFlatNormals = nullptr;
int gFlatCapacity = 0;

MeshTriangles::MeshTriangles(const NxConvexMeshDesc& desc) :
    MeshTriangles(desc.numVertices, desc.numTriangles, desc.pointStrideBytes,
                  desc.triangleStrideBytes, desc.points, desc.triangles,
                  (desc.flags & NX_CF_16_BIT_INDICES) != 0)
{
}

MeshTriangles::MeshTriangles(const NxTriangleMeshDesc& desc) :
    MeshTriangles(desc.numVertices, desc.numTriangles, desc.pointStrideBytes,
                  desc.triangleStrideBytes, desc.points, desc.triangles,
                  (desc.flags & NX_MF_16_BIT_INDICES) != 0)
{
}

MeshTriangles::MeshTriangles(NxU32 vertices, NxU32 triangles, NxU32 pointStrideBytes,
                             NxU32 triangleStrideBytes, const void* pointData,
                             const void* indexData, bool shortIndexData) :
    vertexCount(vertices),
    pointStride(pointStrideBytes), triangleStride(triangleStrideBytes),
    points(static_cast<const unsigned char*>(pointData)),
    indices(static_cast<const unsigned char*>(indexData)), shortIndices(shortIndexData)
{
    // Example: with 16-bit indices a triangle needs a stride of at least 6 bytes and a point at
    // least 12; a smaller stride would read corners from the neighbouring element, so such a
    // description keeps count at 0.
    const NxU32 indexBytes = shortIndices ? 2 : 4;
    if (points && indices && pointStride >= 3 * sizeof(float) && triangleStride >= 3 * indexBytes)
        count = triangles;
}

NxU32 MeshTriangles::indexAt(NxU32 triangle, int corner) const
{
    // The size_t cast keeps triangle * stride from wrapping in 32 bits on a large mesh.
    const unsigned char* at = indices + static_cast<size_t>(triangle) * triangleStride;
    if (shortIndices) {
        NxU16 index;
        std::memcpy(&index, at + corner * sizeof(NxU16), sizeof(index));
        return index;
    }
    NxU32 index;
    std::memcpy(&index, at + corner * sizeof(NxU32), sizeof(index));
    return index;
}

NxVec3 MeshTriangles::pointAt(NxU32 vertex) const
{
    float xyz[3];
    std::memcpy(xyz, points + static_cast<size_t>(vertex) * pointStride, sizeof(xyz));
    return NxVec3(xyz[0], xyz[1], xyz[2]);
}

bool MeshTriangles::getTriangle(NxU32 index, NxVec3& p0, NxVec3& p1, NxVec3& p2) const
{
    if (index >= count)
        return false;
    const NxU32 i0 = indexAt(index, 0), i1 = indexAt(index, 1), i2 = indexAt(index, 2);
    // Checking every index before pointAt keeps the reads inside the point array, given a true
    // vertex count.
    if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
        return false;
    p0 = pointAt(i0);
    p1 = pointAt(i1);
    p2 = pointAt(i2);
    return true;
}

namespace {

void put(float* buffer, int vertex, const NxVec3& v)
{
    buffer[3 * vertex] = v.x;
    buffer[3 * vertex + 1] = v.y;
    buffer[3 * vertex + 2] = v.z;
}

} // namespace

void renderFlatTriangles(const MeshTriangles& mesh)
{
    // Three vertices per triangle must fit the signed 32-bit vertex count.
    const NxU32 triangles = mesh.getCount();
    // Example: the largest int is 2147483647, so at most 715827882 triangles are accepted.
    if (triangles == 0 || triangles > static_cast<NxU32>(std::numeric_limits<int>::max() / 3))
        return;
    const int vertices = static_cast<int>(3 * triangles);
    // Old contents are not kept, since every call refills the buffers from the start.
    if (gFlatCapacity < vertices) {
        delete[] gFlatPositions;
        delete[] gFlatNormals;
        gFlatPositions = new (std::nothrow) float[3 * static_cast<size_t>(vertices)];
        gFlatNormals = new (std::nothrow) float[3 * static_cast<size_t>(vertices)];
        // If either allocation failed, capacity 0 makes the next call free both and try again.
        gFlatCapacity = gFlatPositions && gFlatNormals ? vertices : 0;
        if (gFlatCapacity == 0)
            return;
    }
    // Counts vertices written; a skipped triangle leaves no gap, so filled can end below vertices.
    int filled = 0;
    for (NxU32 t = 0; t < triangles; ++t) {
        NxVec3 p[3];
        if (!mesh.getTriangle(t, p[0], p[1], p[2]))
            continue;
        // The normal follows the corner order: counter-clockwise p0, p1, p2 seen from a side
        // points towards that side.
        NxVec3 n = (p[1] - p[0]).cross(p[2] - p[0]);
        n.normalize();
        for (int k = 0; k < 3; ++k, ++filled) {
            put(gFlatPositions, filled, p[k]);
            put(gFlatNormals, filled, n);
        }
    }
    if (filled == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, gFlatPositions);
    glNormalPointer(GL_FLOAT, 0, gFlatNormals);
    glDrawArrays(GL_TRIANGLES, 0, filled);
    // Both arrays are switched off again so later immediate-mode drawing does not read these
    // buffers.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}
