/*
 * Builds Bullet collision shapes over cooked meshes. A convex mesh gets a hull shape plus
 * precomputed mass properties; a triangle mesh gets a quantized BVH shape with internal edge
 * information. saveToDesc fills a description whose pointers refer to the mesh's own storage, so
 * it stays valid only while the mesh lives.
 */
#include "platform/physics/MeshImpl.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

// data is moved in first, so the mass properties and hull come from the mesh's own copy; ofMesh
// expects counter-clockwise winding seen from outside.
ConvexMeshImpl::ConvexMeshImpl(CookedMesh&& mesh, NxReal margin) : data(std::move(mesh))
{
    mass = MassProperties::ofMesh(data.points, data.triangles);
    hull.reset(new btConvexHullShape(&data.points[0].x, static_cast<int>(data.points.size()),
                                     sizeof(NxVec3)));
    hull->setMargin(margin);
    hull->initializePolyhedralFeatures();
}

ConvexMeshImpl::~ConvexMeshImpl() = default;

bool ConvexMeshImpl::saveToDesc(NxConvexMeshDesc& desc) const
{
    desc.numVertices = static_cast<NxU32>(data.points.size());
    desc.numTriangles = static_cast<NxU32>(data.triangles.size() / 3);
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = data.points.data();
    desc.triangles = data.triangles.data();
    desc.flags = 0;
    return true;
}

TriangleMeshImpl::TriangleMeshImpl(CookedMesh&& mesh, NxReal margin) : data(std::move(mesh))
{
    // The index/vertex array reads data's vectors in place, so data must outlive it; indices below
    // 2^24 fit in int.
    arrays.reset(new btTriangleIndexVertexArray(
        static_cast<int>(data.triangles.size() / 3), reinterpret_cast<int*>(data.triangles.data()),
        3 * sizeof(NxU32), static_cast<int>(data.points.size()), &data.points[0].x,
        sizeof(NxVec3)));
    // true selects quantized AABB compression for the BVH.
    bvh.reset(new btBvhTriangleMeshShape(arrays.get(), true));
    bvh->setMargin(margin);
    // Contacts on inner edges are bent back to the face normals; without this, bodies
    // sliding over the mesh hop at every triangle edge.
    edgeInfo.reset(new btTriangleInfoMap());
    btGenerateInternalEdgeInfo(bvh.get(), edgeInfo.get());
}

TriangleMeshImpl::~TriangleMeshImpl()
{
    bvh.reset(); // before the edge information it points to
}

bool TriangleMeshImpl::saveToDesc(NxTriangleMeshDesc& desc) const
{
    desc.setToDefault();
    desc.numVertices = static_cast<NxU32>(data.points.size());
    desc.numTriangles = static_cast<NxU32>(data.triangles.size() / 3);
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = data.points.data();
    desc.triangles = data.triangles.data();
    if (!data.materials.empty()) {
        desc.materialIndexStride = sizeof(NxMaterialIndex);
        desc.materialIndices = data.materials.data();
    }
    return true;
}

NxMaterialIndex TriangleMeshImpl::getTriangleMaterial(NxU32 triangleIndex) const
{
    // Meshes cooked without materials, and indices past the end, report material 0.
    return triangleIndex < data.materials.size() ? data.materials[triangleIndex] : 0;
}
