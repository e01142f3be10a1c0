#include "platform/physics/ShapeImpl.h"

#include "platform/physics/ActorImpl.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/LayerReport.h"
#include "platform/physics/MeshImpl.h"
#include "platform/physics/SceneImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

ShapeCore::~ShapeCore() {
    if (ownsCollision) delete collision;
}

template <class Iface>
NxActor& ShapeImpl<Iface>::getActor() const {
    return *actor;
}

template <class Iface>
void ShapeImpl<Iface>::setLocalPose(const NxMat34& pose) {
    if (!pose.isFinite()) {
        NX_REPORT(actor->sceneImpl().out(), NXE_INVALID_PARAMETER, "setLocalPose: pose is not a number");
        return;
    }
    localPose = pose;
    localPose.M = toNx(orthonormalized(toBt(pose.M)));
    actor->shapePoseChanged(*this);
}

template <class Iface>
NxMat34 ShapeImpl<Iface>::getGlobalPose() const {
    return actor->getGlobalPose() * localPose;
}

template class ShapeImpl<NxPlaneShape>;
template class ShapeImpl<NxSphereShape>;
template class ShapeImpl<NxBoxShape>;
template class ShapeImpl<NxCapsuleShape>;
template class ShapeImpl<NxConvexShape>;
template class ShapeImpl<NxTriangleMeshShape>;
template class ShapeImpl<NxWheelShape>;

PlaneShapeImpl::PlaneShapeImpl(const NxPlaneShapeDesc& desc) : normal(desc.normal), d(desc.d) {
    NxReal len = normal.normalize();
    d /= len;
}

SphereShapeImpl::SphereShapeImpl(const NxSphereShapeDesc& desc) : radius(desc.radius) {}

BoxShapeImpl::BoxShapeImpl(const NxBoxShapeDesc& desc) : dimensions(desc.dimensions) {}

void BoxShapeImpl::setDimensions(const NxVec3& halfExtents) {
    if (!halfExtents.isFinite() || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
        NX_REPORT(actor->sceneImpl().out(), NXE_INVALID_PARAMETER, "setDimensions: negative or not a number");
        return;
    }
    // The collision box keeps its size; a new one takes the place of the old.
    btBoxShape* box = new btBoxShape(toBt(halfExtents));
    btScalar smallest = std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
    box->setMargin(std::min(collision->getMargin(), smallest * btScalar(0.5)));
    if (childIndex >= 0 || object) {
        // Swap the child or the object's shape.
        btCollisionShape* old = collision;
        collision = box;
        if (object) {
            object->setCollisionShape(box);
        } else {
            actor->replaceChildShape(childIndex, box);
        }
        delete old;
    } else {
        delete collision;
        collision = box;
    }
    dimensions = halfExtents;
}

void BoxShapeImpl::getWorldOBB(NxBox& box) const {
    NxMat34 pose = getGlobalPose();
    box = NxBox(pose.t, dimensions, pose.M);
}

CapsuleShapeImpl::CapsuleShapeImpl(const NxCapsuleShapeDesc& desc) : radius(desc.radius), height(desc.height) {}

void CapsuleShapeImpl::getWorldCapsule(NxCapsule& capsule) const {
    NxMat34 pose = getGlobalPose();
    NxVec3 axis = pose.M.getColumn(1) * (height * 0.5f);
    capsule = NxCapsule(pose.t - axis, pose.t + axis, radius);
}

ConvexShapeImpl::ConvexShapeImpl(const NxConvexShapeDesc& desc)
    : mesh(static_cast<ConvexMeshImpl*>(desc.meshData)) {
    ++mesh->users;
}

ConvexShapeImpl::~ConvexShapeImpl() { --mesh->users; }

NxConvexMesh& ConvexShapeImpl::getConvexMesh() { return *mesh; }
const NxConvexMesh& ConvexShapeImpl::getConvexMesh() const { return *mesh; }
MassProperties ConvexShapeImpl::massProperties() const { return mesh->massProperties(); }

TriangleMeshShapeImpl::TriangleMeshShapeImpl(const NxTriangleMeshShapeDesc& desc)
    : mesh(static_cast<TriangleMeshImpl*>(desc.meshData)) {
    ++mesh->users;
}

TriangleMeshShapeImpl::~TriangleMeshShapeImpl() { --mesh->users; }

NxTriangleMesh& TriangleMeshShapeImpl::getTriangleMesh() { return *mesh; }
const NxTriangleMesh& TriangleMeshShapeImpl::getTriangleMesh() const { return *mesh; }
