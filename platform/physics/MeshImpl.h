/*
 * Declares the convex and triangle mesh types, each owning a cooked mesh, the Bullet objects built
 * over it and a count of shapes using it.
 */
#pragma once

// Private to the layer: meshes made from cooked streams, with their Bullet shapes.
#include "platform/physics/CookedMesh.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/NxMeshes.h"

#include <memory>

class btConvexHullShape;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

class ConvexMeshImpl : public NxConvexMesh {
public:
    ConvexMeshImpl(CookedMesh&& mesh, NxReal margin);
    ~ConvexMeshImpl() override;
    bool saveToDesc(NxConvexMeshDesc& desc) const override;

    btConvexHullShape* shape() const { return hull.get(); }
    int users = 0; // shapes made on this mesh; the mesh cannot be released while any exist
    const MassProperties& massProperties() const { return mass; }

private:
    // Declared first, so it is destroyed after the Bullet objects built from it.
    CookedMesh data;
    MassProperties mass;
    std::unique_ptr<btConvexHullShape> hull;
};

class TriangleMeshImpl : public NxTriangleMesh {
public:
    TriangleMeshImpl(CookedMesh&& mesh, NxReal margin);
    ~TriangleMeshImpl() override;
    bool saveToDesc(NxTriangleMeshDesc& desc) const override;
    NxMaterialIndex getTriangleMaterial(NxU32 triangleIndex) const override;

    bool hasMaterials() const { return !data.materials.empty(); }
    btBvhTriangleMeshShape* shape() const { return bvh.get(); }
    // Counts shapes made on this mesh, as in ConvexMeshImpl.
    int users = 0;

private:
    CookedMesh data;
    // Reverse declaration order destroys edgeInfo, the BVH and then the arrays before data, whose
    // vectors the arrays point at.
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
};
