/*
 * Builds the shapes that actors hold and, for boxes, the Bullet collision shape behind them. The
 * ShapeImpl template holds the pose operations shared by every type; it is explicitly instantiated
 * below for seven interfaces. A box becomes either a plain btBoxShape or, when static and large, a
 * triangle mesh of its faces that is kept alive in `faces`. setDimensions swaps a rebuilt shape
 * into the actor's own object or compound child. Convex and triangle-mesh shapes count themselves
 * in their shared mesh's `users` for as long as they exist.
 */
#include "platform/physics/ShapeImpl.h"

#include "platform/physics/ActorImpl.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/LayerReport.h"
#include "platform/physics/MeshImpl.h"
#include "platform/physics/SceneImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

// Largest half extent of one cell of a large static box's faces (m).
const btScalar kMaxCellHalfExtent = 250;

// The derived destructor runs first; BoxShapeImpl has already deleted its shape and nulled
// `collision` by then, so this delete does nothing for boxes.
ShapeCore::~ShapeCore()
{
    if (ownsCollision)
        delete collision;
}

template <class Iface> NxActor& ShapeImpl<Iface>::getActor() const
{
    return *actor;
}

template <class Iface> void ShapeImpl<Iface>::setLocalPose(const NxMat34& pose)
{
    // A non-finite pose is reported and the stored pose is left unchanged.
    if (!pose.isFinite()) {
        NX_REPORT(actor->sceneImpl().out(), NXE_INVALID_PARAMETER,
                  "setLocalPose: pose is not a number");
        return;
    }
    localPose = pose;
    // The rotation is re-orthonormalized, so a slightly skewed caller matrix is stored as a pure
    // rotation before the actor is told of the change.
    localPose.M = toNx(orthonormalized(toBt(pose.M)));
    actor->shapePoseChanged(*this);
}

template <class Iface> NxMat34 ShapeImpl<Iface>::getGlobalPose() const
{
    // Shape-to-actor composed with actor-to-world gives shape-to-world.
    return actor->getGlobalPose() * localPose;
}

// Explicit instantiations, needed because the template's out-of-line members are defined only in
// this file.
template class ShapeImpl<NxPlaneShape>;
template class ShapeImpl<NxSphereShape>;
template class ShapeImpl<NxBoxShape>;
template class ShapeImpl<NxCapsuleShape>;
template class ShapeImpl<NxConvexShape>;
template class ShapeImpl<NxTriangleMeshShape>;
template class ShapeImpl<NxWheelShape>;

PlaneShapeImpl::PlaneShapeImpl(const NxPlaneShapeDesc& desc) : normal(desc.normal), d(desc.d)
{
    // normalize returns the old length, and d is divided by the same length so the plane is
    // unchanged: normal (0,2,0) with d 4 becomes (0,1,0) with d 2.
    NxReal len = normal.normalize();
    d /= len;
}

SphereShapeImpl::SphereShapeImpl(const NxSphereShapeDesc& desc) : radius(desc.radius) { }

BoxShapeImpl::BoxShapeImpl(const NxBoxShapeDesc& desc) : dimensions(desc.dimensions) { }

struct BoxShapeImpl::FaceMesh {
    std::vector<btVector3> points;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    btTriangleInfoMap edges;
};

BoxShapeImpl::~BoxShapeImpl()
{
    // Nulling stops ShapeCore's destructor from deleting the shape a second time.
    delete collision; // before the face mesh it reads
    collision = nullptr;
}

btCollisionShape* BoxShapeImpl::buildCollision(float margin, bool isStatic)
{
    boxMargin = margin;
    btVector3 half = toBt(dimensions);
    int n[3];
    for (int i = 0; i < 3; ++i)
        n[i] = std::max(1, static_cast<int>(std::ceil(half[i] / kMaxCellHalfExtent)));
    // Dynamic boxes, and static boxes that fit in a single cell, get a plain box, and any earlier
    // face mesh is released.
    if (!isStatic || n[0] * n[1] * n[2] == 1) {
        faces.reset();
        btBoxShape* box = new btBoxShape(half);
        // Bullet keeps the margin inside the box: it may not exceed the smallest half extent.
        btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
        // Example: half extents (0.1, 1, 1) with margin 0.08 give min(0.08, 0.05) = 0.05.
        box->setMargin(std::min(btScalar(margin), smallest * btScalar(0.5)));
        box->initializePolyhedralFeatures();
        return box;
    }
    std::unique_ptr<FaceMesh> mesh(new FaceMesh);
    // Each face as a grid of cells, wound counter-clockwise seen from outside.
    for (int axis = 0; axis < 3; ++axis) {
        // u and v follow the face axis cyclically, so u × v points along +axis; the winding below
        // relies on this.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = -1; side <= 1; side += 2) {
            // Each face has its own grid of vertices, so vertices on the box edges are repeated
            // for each face.
            int base = static_cast<int>(mesh->points.size());
            for (int j = 0; j <= n[v]; ++j)
                for (int i = 0; i <= n[u]; ++i) {
                    btVector3 p;
                    p[axis] = side * half[axis];
                    // i runs from 0 to n[u], spanning −half to +half in steps of 2·half/n.
                    p[u] = -half[u] + 2 * half[u] * i / n[u];
                    p[v] = -half[v] + 2 * half[v] * j / n[v];
                    mesh->points.push_back(p);
                }
            for (int j = 0; j < n[v]; ++j)
                for (int i = 0; i < n[u]; ++i) {
                    // a is the cell's low corner, b is one step along u, c is one row along v (a
                    // row holds n[u]+1 vertices), and d is the diagonal corner.
                    int a = base + j * (n[u] + 1) + i, b = a + 1, c = a + n[u] + 1, d = c + 1;
                    // The negative side reverses the winding, so both faces of an axis face
                    // outward.
                    if (side > 0)
                        mesh->triangles.insert(mesh->triangles.end(), {a, b, d, a, d, c});
                    else
                        mesh->triangles.insert(mesh->triangles.end(), {a, d, b, a, c, d});
                }
        }
    }
    // This array points into the mesh's vectors rather than copying them, so the FaceMesh must
    // outlive the shape. The vertex stride is sizeof(btVector3) because each btVector3 holds four
    // scalars.
    mesh->arrays.reset(new btTriangleIndexVertexArray(
        static_cast<int>(mesh->triangles.size() / 3), mesh->triangles.data(), 3 * sizeof(int),
        static_cast<int>(mesh->points.size()), &mesh->points[0][0], sizeof(btVector3)));
    btBvhTriangleMeshShape* shape = new btBvhTriangleMeshShape(mesh->arrays.get(), true);
    shape->setMargin(margin);
    // The edge map is attached to the shape by Bullet, which is why it is stored alongside the
    // arrays in `faces`.
    btGenerateInternalEdgeInfo(shape, &mesh->edges);
    faces = std::move(mesh);
    return shape;
}

void BoxShapeImpl::setDimensions(const NxVec3& halfExtents)
{
    // Zero half extents are accepted; negative or non-finite ones are reported and ignored.
    if (!halfExtents.isFinite() || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
        NX_REPORT(actor->sceneImpl().out(), NXE_INVALID_PARAMETER,
                  "setDimensions: negative or not a number");
        return;
    }
    // A new collision shape takes the place of the old, which goes once nothing uses it.
    btCollisionShape* old = collision;
    // The old face mesh is held until the end of the function, after the old shape that reads it
    // has been deleted.
    std::unique_ptr<FaceMesh> oldFaces = std::move(faces);
    dimensions = halfExtents;
    // A shape with its own collision object belongs to a static actor, so that object's presence
    // is passed as isStatic.
    collision = buildCollision(boxMargin, object != nullptr);
    if (object) {
        object->setCollisionShape(collision);
        btDiscreteDynamicsWorld& world = actor->sceneImpl().world();
        // The pairs' collision algorithms were chosen for the old shape, which may have been a
        // box where there is now a mesh (or the other way round): they are chosen afresh.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            object->getBroadphaseHandle(), world.getDispatcher());
        world.updateSingleAabb(object);
    } else if (childIndex >= 0) {
        actor->replaceChildShape(childIndex, collision);
    }
    delete old;
}

void BoxShapeImpl::getWorldOBB(NxBox& box) const
{
    NxMat34 pose = getGlobalPose();
    box = NxBox(pose.t, dimensions, pose.M);
}

CapsuleShapeImpl::CapsuleShapeImpl(const NxCapsuleShapeDesc& desc) :
    radius(desc.radius), height(desc.height)
{
}

void CapsuleShapeImpl::getWorldCapsule(NxCapsule& capsule) const
{
    NxMat34 pose = getGlobalPose();
    // The capsule axis is local Y, and its end points lie half the height either side of the
    // centre.
    NxVec3 axis = pose.M.getColumn(1) * (height * 0.5f);
    capsule = NxCapsule(pose.t - axis, pose.t + axis, radius);
}

ConvexShapeImpl::ConvexShapeImpl(const NxConvexShapeDesc& desc) :
    mesh(static_cast<ConvexMeshImpl*>(desc.meshData))
{
    // `users` counts the shapes referencing the shared mesh; the destructor takes this one back
    // off.
    ++mesh->users;
}

ConvexShapeImpl::~ConvexShapeImpl()
{
    --mesh->users;
}

NxConvexMesh& ConvexShapeImpl::getConvexMesh()
{
    return *mesh;
}
const NxConvexMesh& ConvexShapeImpl::getConvexMesh() const
{
    return *mesh;
}
MassProperties ConvexShapeImpl::massProperties() const
{
    return mesh->massProperties();
}

TriangleMeshShapeImpl::TriangleMeshShapeImpl(const NxTriangleMeshShapeDesc& desc) :
    mesh(static_cast<TriangleMeshImpl*>(desc.meshData))
{
    // Same counting as for convex meshes, on the triangle mesh.
    ++mesh->users;
}

TriangleMeshShapeImpl::~TriangleMeshShapeImpl()
{
    --mesh->users;
}

NxTriangleMesh& TriangleMeshShapeImpl::getTriangleMesh()
{
    return *mesh;
}
const NxTriangleMesh& TriangleMeshShapeImpl::getTriangleMesh() const
{
    return *mesh;
}
