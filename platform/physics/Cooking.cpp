/*
 * Cooks user mesh descriptions into the cooked mesh format. Points and indices are read from
 * caller buffers with any stride, checked, and written with CookedMesh::write. A convex
 * description either keeps its own triangles or, with NX_CF_COMPUTE_CONVEX, gets a hull built by
 * btConvexHullComputer and triangulated with outward winding. A triangle mesh may also carry
 * per-triangle material indices. Refusals go to the output stream set by NxInitCooking and cleared
 * by NxCloseCooking.
 */
#include "platform/physics/CookedMesh.h"
#include "platform/physics/LayerReport.h"
#include "platform/physics/NxCooking.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cstring>

namespace {

// Shared by every cooking call; while it is null, layerReport drops the messages.
NxUserOutputStream* gCookingOutput = nullptr;

// memcpy reads from the strided address, so the caller's points need no alignment; point 2 at
// stride 20 starts at byte 40.
NxVec3 readPoint(const void* base, NxU32 stride, NxU32 i)
{
    NxVec3 p;
    std::memcpy(&p.x, static_cast<const NxU8*>(base) + static_cast<size_t>(stride) * i,
                sizeof(NxReal) * 3);
    return p;
}

NxU32 readIndex(const void* base, NxU32 stride, bool sixteenBit, NxU32 tri, NxU32 corner)
{
    // Corner c of triangle t sits at stride times t plus c times the index size; with 16-bit
    // indices, stride 6, t 2 and c 1 that is byte 14.
    const NxU8* p = static_cast<const NxU8*>(base) + static_cast<size_t>(stride) * tri;
    if (sixteenBit) {
        NxU16 v;
        std::memcpy(&v, p + corner * sizeof(NxU16), sizeof(v));
        return v;
    }
    NxU32 v;
    std::memcpy(&v, p + corner * sizeof(NxU32), sizeof(v));
    return v;
}

bool readPoints(const void* base, NxU32 stride, NxU32 count, std::vector<NxVec3>& points)
{
    points.resize(count);
    for (NxU32 i = 0; i < count; ++i) {
        points[i] = readPoint(base, stride, i);
        if (!points[i].isFinite()) {
            NX_REPORT(gCookingOutput, NXE_INVALID_PARAMETER, "cooking: a point is not a number");
            return false;
        }
    }
    return true;
}

bool readTriangles(const void* base, NxU32 stride, NxU32 count, bool sixteenBit, bool flip,
                   NxU32 nbVerts, std::vector<NxU32>& triangles)
{
    // The size_t product keeps count times 3 from wrapping in 32 bits.
    triangles.resize(static_cast<size_t>(count) * 3);
    for (NxU32 t = 0; t < count; ++t) {
        for (NxU32 c = 0; c < 3; ++c) {
            NxU32 i = readIndex(base, stride, sixteenBit, t, c);
            if (i >= nbVerts) {
                NX_REPORT(gCookingOutput, NXE_INVALID_PARAMETER,
                          "cooking: triangle index out of range");
                return false;
            }
            // With flip, corner 1 goes to slot 2 and corner 2 to slot 1, reversing the winding;
            // corner 0 stays put.
            triangles[t * 3 + (flip && c ? 3 - c : c)] = i;
        }
    }
    return true;
}

// Hull of the points as triangles wound counter-clockwise seen from outside.
bool buildHull(const std::vector<NxVec3>& in, CookedMesh& mesh)
{
    btConvexHullComputer hull;
    // Points are read as floats at NxVec3 stride, and the two zeros ask for no shrinking. A
    // negative result, or fewer than 4 vertices or faces, cannot enclose volume.
    btScalar result = hull.compute(&in[0].x, sizeof(NxVec3), static_cast<int>(in.size()), 0, 0);
    if (result < 0 || hull.vertices.size() < 4 || hull.faces.size() < 4)
        return false;
    mesh.points.clear();
    for (int i = 0; i < hull.vertices.size(); ++i)
        mesh.points.push_back(
            NxVec3(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()));
    NxVec3 centre;
    for (const NxVec3& p : mesh.points)
        centre += p;
    centre /= static_cast<NxReal>(mesh.points.size());
    NxReal volume = 0;
    mesh.triangles.clear();
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        std::vector<NxU32> loop;
        const btConvexHullComputer::Edge* e = first;
        // Each face is walked edge by edge from its first edge, collecting source vertices. The
        // size cap ends the walk once the loop exceeds the vertex count, if it never closes.
        do {
            loop.push_back(static_cast<NxU32>(e->getSourceVertex()));
            e = e->getNextEdgeOfFace();
        } while (e != first && loop.size() <= static_cast<size_t>(hull.vertices.size()));
        // The polygon is fanned from loop[0]. A negative side means the normal faces the average
        // of the hull vertices, so swapping b and c turns it outward. Its absolute value over 6 is
        // the volume of the tetrahedron from that centre.
        for (size_t k = 1; k + 1 < loop.size(); ++k) {
            NxU32 a = loop[0], b = loop[k], c = loop[k + 1];
            NxVec3 n = (mesh.points[b] - mesh.points[a]).cross(mesh.points[c] - mesh.points[a]);
            NxReal side = n.dot(mesh.points[a] - centre);
            if (side < 0)
                std::swap(b, c);
            volume += std::fabs(side) / 6.0f;
            mesh.triangles.push_back(a);
            mesh.triangles.push_back(b);
            mesh.triangles.push_back(c);
        }
    }
    // A tetrahedron, the smallest hull, yields 4 triangles or 12 indices, which is the minimum
    // accepted.
    return volume > 1e-9f && mesh.triangles.size() >= 12;
}

} // namespace

bool NxInitCooking(NxUserAllocator*, NxUserOutputStream* outputStream)
{
    gCookingOutput = outputStream;
    return true;
}

void NxCloseCooking()
{
    gCookingOutput = nullptr;
}

bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream)
{
    if (!desc.isValid()) {
        NX_REPORT(gCookingOutput, NXE_INVALID_PARAMETER,
                  "NxCookConvexMesh: description refused (counts, strides or pointers)");
        return false;
    }
    std::vector<NxVec3> points;
    if (!readPoints(desc.points, desc.pointStrideBytes, desc.numVertices, points))
        return false;
    CookedMesh mesh;
    mesh.kind = CookedMesh::CONVEX;
    // Without NX_CF_COMPUTE_CONVEX the given triangles are kept as they are; only their indices
    // are range-checked.
    if (desc.flags & NX_CF_COMPUTE_CONVEX) {
        if (!buildHull(points, mesh)) {
            NX_REPORT(gCookingOutput, NXE_INVALID_PARAMETER,
                      "NxCookConvexMesh: the points enclose no volume");
            return false;
        }
    } else {
        mesh.points = points;
        if (!readTriangles(desc.triangles, desc.triangleStrideBytes, desc.numTriangles,
                           (desc.flags & NX_CF_16_BIT_INDICES) != 0,
                           (desc.flags & NX_CF_FLIPNORMALS) != 0, desc.numVertices, mesh.triangles))
            return false;
    }
    mesh.write(stream);
    return true;
}

bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    // These limits match the ones the reader enforces, so a stream cooked here is not refused
    // later for its counts.
    if (!desc.isValid() || desc.numVertices > kMaxCookedCount ||
        desc.numTriangles > kMaxCookedCount) {
        NX_REPORT(gCookingOutput, NXE_INVALID_PARAMETER,
                  "NxCookTriangleMesh: description refused (counts, strides or pointers)");
        return false;
    }
    CookedMesh mesh;
    mesh.kind = CookedMesh::TRIANGLES;
    if (!readPoints(desc.points, desc.pointStrideBytes, desc.numVertices, mesh.points))
        return false;
    if (!readTriangles(desc.triangles, desc.triangleStrideBytes, desc.numTriangles,
                       (desc.flags & NX_MF_16_BIT_INDICES) != 0,
                       (desc.flags & NX_MF_FLIPNORMALS) != 0, desc.numVertices, mesh.triangles))
        return false;
    if (desc.materialIndices) {
        mesh.materials.resize(desc.numTriangles);
        const NxU8* base = static_cast<const NxU8*>(desc.materialIndices);
        // Each material index is copied by memcpy from its stride offset, one per triangle.
        for (NxU32 t = 0; t < desc.numTriangles; ++t)
            std::memcpy(&mesh.materials[t],
                        base + static_cast<size_t>(desc.materialIndexStride) * t,
                        sizeof(NxMaterialIndex));
    }
    mesh.write(stream);
    return true;
}
