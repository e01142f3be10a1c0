/*
 * Builds and runs actors on Bullet. For a static actor, each solid shape becomes its own static
 * collision object placed at staticPose * localPose. For a dynamic actor, the code sums mass,
 * centre and inertia from the shape densities. It then makes one rigid body with a compound of the
 * solid shapes, whose child transforms are relative to comLocal. Wheel shapes become scene actions
 * and are attached only once the body is in the world. Pose setters all go through
 * setBodyTransform, and impulses reach the body at once, while force and acceleration modes pile
 * up in stepForce/stepTorque until the scene calls applyStepForces and then clearStepForces.
 */
#include "platform/physics/ActorImpl.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/LayerReport.h"
#include "platform/physics/MeshImpl.h"
#include "platform/physics/PhysicsSDKImpl.h"
#include "platform/physics/SceneImpl.h"
#include "platform/physics/ShapeImpl.h"
#include "platform/physics/WheelShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace {

// Planes and triangle meshes are refused on dynamic actors, both by create and by createShape.
bool isStaticOnly(NxShapeType t)
{
    return t == NX_SHAPE_PLANE || t == NX_SHAPE_MESH;
}

} // namespace

ActorImpl::ActorImpl(SceneImpl& s, NxU32 n) : scene(s), serial(n) { }

ActorImpl* ActorImpl::create(SceneImpl& scene, const NxActorDesc& desc, NxU32 serial)
{
    NxUserOutputStream* out = scene.out();
    if (!desc.isValid()) {
        NX_REPORT(out, NXE_INVALID_PARAMETER,
                  "createActor: description refused (no shapes, a refused shape, NaN or negative "
                  "values)");
        return nullptr;
    }
    // A body descriptor is what makes the actor dynamic; static actors never get a rigid body.
    bool dynamic = desc.body != nullptr;
    bool hasSolid = false;
    for (NxU32 i = 0; i < desc.shapes.size(); ++i) {
        NxShapeType t = desc.shapes[i]->getType();
        if (dynamic && isStaticOnly(t)) {
            NX_REPORT(out, NXE_INVALID_PARAMETER,
                      "createActor: planes and triangle meshes need a static actor");
            return nullptr;
        }
        if (!dynamic && t == NX_SHAPE_WHEEL) {
            NX_REPORT(out, NXE_INVALID_PARAMETER, "createActor: wheel shapes need a dynamic actor");
            return nullptr;
        }
        // At least one shape must be something other than a wheel, so a description holding only
        // two wheels is refused below.
        hasSolid = hasSolid || t != NX_SHAPE_WHEEL;
    }
    if (!hasSolid) {
        NX_REPORT(out, NXE_INVALID_PARAMETER,
                  "createActor: an actor needs a shape other than wheels");
        return nullptr;
    }

    // Held in a unique_ptr so that a failing makeShape below deletes the partly built actor, and
    // with it the cores already pushed, through the destructor.
    std::unique_ptr<ActorImpl> actor(new ActorImpl(scene, serial));
    actor->name = desc.name;
    actor->group = desc.group;
    actor->userData = desc.userData;
    for (NxU32 i = 0; i < desc.shapes.size(); ++i) {
        ShapeCore* core = actor->makeShape(*desc.shapes[i], dynamic);
        if (!core)
            return nullptr;
        // A shape density of zero or below falls back to the actor density, or to 1 when that is
        // not positive either.
        if (core->density <= 0)
            core->density = desc.density > 0 ? desc.density : 1;
        actor->shapes.push_back(core);
        // shapeList is kept index for index with shapes; releaseShape relies on this.
        actor->shapeList.push_back(&core->nx());
    }

    // The static path never builds a compound, so attach gives each shape its own static object at
    // the orthonormalized pose. Wheels were already refused, so no actions arise here.
    if (!dynamic) {
        actor->staticPose = toBt(desc.globalPose);
        actor->staticPose.setBasis(orthonormalized(actor->staticPose.getBasis()));
        for (ShapeCore* core : actor->shapes)
            actor->attach(*core);
        return actor.release();
    }

    // Mass, centre and inertia of the solids, in the actor frame.
    const NxBodyDesc& body = *desc.body;
    // Each shape's mass is density * volume, and the centre is the mass-weighted mean of the shape
    // centroids, carried into the actor frame by localPose.
    double total = 0;
    NxVec3 centre;
    for (ShapeCore* core : actor->shapes) {
        MassProperties mp = core->massProperties();
        NxReal m = core->density * mp.volume;
        total += m;
        centre += (core->localPose * mp.centroid) * m;
    }
    // An explicit body mass overrides the summed one, and the shape masses are rescaled to it
    // below.
    NxReal mass = body.mass > 0 ? body.mass : static_cast<NxReal>(total);
    // Written as a negation so that NaN is refused as well as zero.
    if (!(mass > 0)) {
        NX_REPORT(out, NXE_INVALID_PARAMETER,
                  "createActor: a dynamic actor needs a mass or shapes with volume");
        return nullptr;
    }
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (total > 0) {
        centre /= static_cast<NxReal>(total);
        // For example, with shapes summing to 5 and a body mass of 10, scale is 2, so a shape of
        // density 1 and volume 2 counts as mass 4.
        NxReal scale = mass / static_cast<NxReal>(total);
        for (ShapeCore* core : actor->shapes) {
            MassProperties mp = core->massProperties();
            NxReal m = core->density * mp.volume * scale;
            if (m <= 0)
                continue;
            // Each shape's inertia is rotated into the actor frame (r * I * r^T) and moved to the
            // common centre by the parallel-axis term m * (|d|^2 I - d d^T).
            btMatrix3x3 r = toBt(core->localPose.M);
            btMatrix3x3 local = toBt(mp.inertia) * (core->density * scale);
            btVector3 d = toBt(core->localPose * mp.centroid - centre);
            btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),
                              -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(),
                              -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
            tensor += r * local * r.transpose() + shift * m;
        }
    } else {
        // With no volume to go on, the tensor is that of a sphere of radius 1: 0.4 * m * r^2.
        tensor = btMatrix3x3::getIdentity() * (0.4f * mass); // a unit sphere of that mass
    }
    // Only the translation of massLocalPose is read, and it replaces the centre after the tensor
    // has been built.
    if (!body.massLocalPose.t.isZero())
        centre = body.massLocalPose.t;
    btMatrix3x3 axes;
    // Diagonalizing turns the tensor into principal moments, and axes receives the rotation to
    // those principal axes, within a tolerance of 1e-6 or 30 sweeps.
    tensor.diagonalize(axes, btScalar(1e-6), 30);
    btVector3 inertia(tensor[0][0], tensor[1][1], tensor[2][2]);
    // Each principal moment is kept at least 1e-4 of the largest plus 1e-9, so flat or thin shapes
    // never get a zero moment; for moments (2, 2, 0) the floor is 0.000200001.
    btScalar floor =
        std::max(inertia.x(), std::max(inertia.y(), inertia.z())) * btScalar(1e-4) + btScalar(1e-9);
    inertia.setMax(btVector3(floor, floor, floor));

    // comLocal must be set before any child is attached, because attach places children with
    // comLocalInv.
    actor->setComLocal(btTransform(axes, toBt(centre)));
    // The compound exists before attach runs, so solid shapes become compound children; wheels
    // wait until the body is in the world.
    actor->compound.reset(new btCompoundShape(true, static_cast<int>(actor->shapes.size())));
    for (ShapeCore* core : actor->shapes)
        if (!core->action())
            actor->attach(*core);

    btTransform pose = toBt(desc.globalPose);
    pose.setBasis(orthonormalized(pose.getBasis()));
    // No motion state is given, so the body's own world transform is the only pose kept.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, actor->compound.get(), inertia);
    // The body sits at the centre of mass: body transform = actor pose * comLocal.
    info.m_startWorldTransform = pose * actor->comLocal;
    info.m_linearDamping = body.linearDamping;
    info.m_angularDamping = body.angularDamping;
    actor->rigid.reset(new btRigidBody(info));
    actor->rigid->setCollisionFlags(actor->rigid->getCollisionFlags() |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // The body's user pointer is the actor, while static objects made in attach point at their
    // ShapeCore.
    actor->rigid->setUserPointer(actor.get());
    actor->rigid->setLinearVelocity(toBt(body.linearVelocity));
    actor->rigid->setAngularVelocity(toBt(body.angularVelocity));
    // refuseStatic lets this through because rigid now exists; the threshold becomes Bullet's
    // sleeping speeds.
    actor->setSleepEnergyThreshold(body.sleepEnergyThreshold);
    scene.world().addRigidBody(actor->rigid.get());
    // Wheel actions are added to the scene only after addRigidBody.
    for (ShapeCore* core : actor->shapes)
        if (core->action())
            actor->attach(*core);
    // Applies the descriptor's wake counter; see wakeUp for how it shifts Bullet's deactivation
    // clock.
    actor->wakeUp(body.wakeUpCounter);
    return actor.release();
}

// Order matters here. Actions and static objects leave the world first, then the body, which
// refers to the compound, is removed before the compound is freed. The cores go last, since the
// Bullet objects refer to their collision shapes.
ActorImpl::~ActorImpl()
{
    btDiscreteDynamicsWorld& world = scene.world();
    for (ShapeCore* core : shapes) {
        if (core->action())
            scene.removeAction(core->action());
        if (core->object) {
            world.removeCollisionObject(core->object);
            delete core->object;
            core->object = nullptr;
        }
    }
    if (rigid)
        world.removeRigidBody(rigid.get());
    rigid.reset();
    compound.reset();
    for (ShapeCore* core : shapes)
        delete core;
}

NxScene& ActorImpl::getScene() const
{
    return scene;
}

// Returns true, after a report, for a static actor; every dynamic-only method returns early on
// true.
bool ActorImpl::refuseStatic(const char* what) const
{
    if (rigid)
        return false;
    NX_REPORT(scene.out(), NXE_INVALID_OPERATION, what);
    return true;
}

// Builds a ShapeCore and its Bullet collision shape, or returns null with a report. The skin width
// is passed only to boxes, and the dynamic flag matters only for the box build.
ShapeCore* ActorImpl::makeShape(const NxShapeDesc& desc, bool dynamic)
{
    ShapeCore* core = nullptr;
    NxReal margin = scene.skinWidth();
    switch (desc.getType()) {
    case NX_SHAPE_PLANE: {
        const auto& d = static_cast<const NxPlaneShapeDesc&>(desc);
        core = new PlaneShapeImpl(d);
        // The normal is normalized and d divided by its old length, so the plane stays where it
        // was; normal (0,2,0) with d 4 becomes (0,1,0) with d 2.
        NxVec3 n = d.normal;
        NxReal len = n.normalize();
        core->collision = new btStaticPlaneShape(toBt(n), d.d / len);
        break;
    }
    case NX_SHAPE_SPHERE: {
        const auto& d = static_cast<const NxSphereShapeDesc&>(desc);
        core = new SphereShapeImpl(d);
        core->collision = new btSphereShape(d.radius);
        break;
    }
    case NX_SHAPE_BOX: {
        const auto& d = static_cast<const NxBoxShapeDesc&>(desc);
        BoxShapeImpl* box = new BoxShapeImpl(d);
        box->collision = box->buildCollision(margin, !dynamic);
        core = box;
        break;
    }
    case NX_SHAPE_CAPSULE: {
        const auto& d = static_cast<const NxCapsuleShapeDesc&>(desc);
        core = new CapsuleShapeImpl(d);
        core->collision = new btCapsuleShape(d.radius, d.height);
        break;
    }
    case NX_SHAPE_CONVEX: {
        const auto& d = static_cast<const NxConvexShapeDesc&>(desc);
        // Only meshes this SDK reports as its own are accepted, since their Bullet shape is used
        // directly.
        if (!scene.sdkImpl().owns(d.meshData)) {
            NX_REPORT(scene.out(), NXE_INVALID_PARAMETER,
                      "createShape: the convex mesh is not one of this SDK's");
            return nullptr;
        }
        core = new ConvexShapeImpl(d);
        core->collision = static_cast<ConvexMeshImpl*>(d.meshData)->shape();
        // The mesh's Bullet shape is shared, and the core is marked as not owning it.
        core->ownsCollision = false;
        break;
    }
    case NX_SHAPE_MESH: {
        const auto& d = static_cast<const NxTriangleMeshShapeDesc&>(desc);
        if (!scene.sdkImpl().owns(d.meshData)) {
            NX_REPORT(scene.out(), NXE_INVALID_PARAMETER,
                      "createShape: the triangle mesh is not one of this SDK's");
            return nullptr;
        }
        core = new TriangleMeshShapeImpl(d);
        core->collision = static_cast<TriangleMeshImpl*>(d.meshData)->shape();
        core->ownsCollision = false;
        break;
    }
    // Wheels get no collision shape of their own; attach treats them as scene actions.
    case NX_SHAPE_WHEEL:
        core = new WheelShapeImpl(static_cast<const NxWheelShapeDesc&>(desc));
        break;
    default:
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "createShape: unknown shape type");
        return nullptr;
    }
    core->actor = this;
    core->localPose = desc.localPose;
    // The local rotation is orthonormalized so that child and object transforms stay rigid.
    core->localPose.M = toNx(orthonormalized(toBt(desc.localPose.M)));
    core->material = desc.materialIndex;
    core->group = desc.group;
    core->name = desc.name;
    core->density = desc.density;
    core->nx().userData = desc.userData;
    return core;
}

// Places a shape in one of three ways: wheels as scene actions, solids of a dynamic actor as
// compound children relative to the centre of mass, and solids of a static actor as standalone
// static objects.
void ActorImpl::attach(ShapeCore& core)
{
    if (btActionInterface* action = core.action()) {
        scene.addAction(action);
    } else if (compound) {
        compound->addChildShape(comLocalInv * toBt(core.localPose), core.collision);
        // childIndex is the shape's slot in children, which mirrors the compound's child order.
        core.childIndex = static_cast<int>(children.size());
        children.push_back(&core);
    } else {
        btCollisionObject* object = new btCollisionObject();
        object->setCollisionShape(core.collision);
        object->setWorldTransform(staticPose * toBt(core.localPose));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        object->setUserPointer(&core);
        // Static objects join the static filter group and collide with everything except other
        // static objects.
        scene.world().addCollisionObject(object, btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^
                                             btBroadphaseProxy::StaticFilter);
        core.object = object;
    }
}

// Undoes attach, whichever of its three ways was used.
void ActorImpl::detach(ShapeCore& core)
{
    if (btActionInterface* action = core.action()) {
        scene.removeAction(action);
    } else if (compound) {
        int index = core.childIndex;
        // The child list copies Bullet's swap-remove: children [A,B,C] with A removed becomes
        // [C,B], and C's index becomes 0.
        compound->removeChildShapeByIndex(index); // Bullet moves the last child into the gap
        ShapeCore* last = children.back();
        children[index] = last;
        last->childIndex = index;
        children.pop_back();
        core.childIndex = -1;
    } else if (core.object) {
        scene.world().removeCollisionObject(core.object);
        delete core.object;
        core.object = nullptr;
    }
}

// Adds a shape to an existing actor under the same type rules as create. A density of zero or
// below becomes 1, and the body's mass and inertia are left as they were.
NxShape* ActorImpl::createShape(const NxShapeDesc& desc)
{
    if (!desc.isValid()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "createShape: description refused");
        return nullptr;
    }
    if ((rigid && isStaticOnly(desc.getType())) || (!rigid && desc.getType() == NX_SHAPE_WHEEL)) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER,
                  "createShape: shape type not allowed on this actor");
        return nullptr;
    }
    ShapeCore* core = makeShape(desc, rigid != nullptr);
    if (!core)
        return nullptr;
    if (core->density <= 0)
        core->density = 1;
    shapes.push_back(core);
    shapeList.push_back(&core->nx());
    attach(*core);
    return &core->nx();
}

void ActorImpl::releaseShape(NxShape& shape)
{
    // The shape's position in shapeList is also its position in shapes.
    auto it = std::find(shapeList.begin(), shapeList.end(), &shape);
    if (it == shapeList.end()) {
        NX_REPORT(scene.out(), NXE_INVALID_OPERATION, "releaseShape: not a shape of this actor");
        return;
    }
    // Releasing is refused while the scene is delivering contact reports.
    if (scene.deliveringReports()) {
        NX_REPORT(scene.out(), NXE_INVALID_OPERATION,
                  "releaseShape: not allowed inside a contact report");
        return;
    }
    ShapeCore* core = shapes[it - shapeList.begin()];
    // A dynamic actor whose compound holds only this solid keeps it; wheels, and the shapes of
    // static actors, can always be released.
    if (compound && !core->action() && children.size() == 1) {
        NX_REPORT(scene.out(), NXE_INVALID_OPERATION,
                  "releaseShape: a dynamic actor keeps its last solid shape");
        return;
    }
    detach(*core);
    // The scene is told before the core is deleted.
    scene.forgetShape(core);
    shapes.erase(shapes.begin() + (it - shapeList.begin()));
    shapeList.erase(it);
    delete core;
}

// Maps a compound child index to its shape, or to null when the index is out of range.
ShapeCore* ActorImpl::shapeOfChild(int childIndex) const
{
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size()))
        return nullptr;
    return children[childIndex];
}

// Re-places one shape after its localPose changed, as a compound child transform or as a static
// object's world transform with a fresh AABB.
void ActorImpl::shapePoseChanged(ShapeCore& core)
{
    if (core.action())
        return; // wheels read their pose every step
    if (compound && core.childIndex >= 0) {
        compound->updateChildTransform(core.childIndex, comLocalInv * toBt(core.localPose), true);
    } else if (core.object) {
        core.object->setWorldTransform(staticPose * toBt(core.localPose));
        scene.world().updateSingleAabb(core.object);
    }
}

// Swaps the Bullet shape of one compound child while keeping its transform.
void ActorImpl::replaceChildShape(int childIndex, btCollisionShape* shape)
{
    btTransform t = compound->getChildTransform(childIndex);
    // Bullet moves the last child into the freed slot and appends the new one; the child
    // list follows it.
    ShapeCore* core = children[childIndex];
    compound->removeChildShapeByIndex(childIndex);
    ShapeCore* last = children.back();
    children[childIndex] = last;
    last->childIndex = childIndex;
    children.pop_back();
    compound->addChildShape(t, shape);
    // The new shape was appended last, so children [A,B,C] with A replaced become [C,B,A], with A
    // at index 2.
    core->childIndex = static_cast<int>(children.size());
    children.push_back(core);
}

// Recovers the actor frame from the body's centre-of-mass transform; a static actor keeps its pose
// directly.
btTransform ActorImpl::actorTransform() const
{
    return rigid ? rigid->getCenterOfMassTransform() * comLocalInv : staticPose;
}

void ActorImpl::setComLocal(const btTransform& com)
{
    comLocal = com;
    comLocalInv = com.inverse();
}

// Every pose setter ends here. The basis is orthonormalized, and for a body the interpolation
// transform is set as well, so no motion is blended from the old place. The body is woken and its
// AABB refreshed.
void ActorImpl::setBodyTransform(const btTransform& pose)
{
    btTransform t = pose;
    t.setBasis(orthonormalized(t.getBasis()));
    if (rigid) {
        rigid->setCenterOfMassTransform(t * comLocal);
        rigid->setInterpolationWorldTransform(rigid->getCenterOfMassTransform());
        rigid->activate(true);
        scene.world().updateSingleAabb(rigid.get());
        // What the wheels touched was where the body stood before.
        for (ShapeCore* core : shapes)
            if (auto* wheel = dynamic_cast<WheelShapeImpl*>(core))
                wheel->forgetContact();
    } else {
        // A static actor moves by moving each shape's own object.
        staticPose = t;
        for (ShapeCore* core : shapes)
            shapePoseChanged(*core);
    }
}

NxMat34 ActorImpl::getGlobalPose() const
{
    return toNx(actorTransform());
}

void ActorImpl::setGlobalPose(const NxMat34& pose)
{
    if (!pose.isFinite()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "setGlobalPose: pose is not a number");
        return;
    }
    setBodyTransform(toBt(pose));
}

void ActorImpl::setGlobalPosition(const NxVec3& pos)
{
    if (!pos.isFinite()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER,
                  "setGlobalPosition: position is not a number");
        return;
    }
    btTransform t = actorTransform();
    t.setOrigin(toBt(pos));
    setBodyTransform(t);
}

void ActorImpl::setGlobalOrientation(const NxMat33& rot)
{
    if (!rot.isFinite()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER,
                  "setGlobalOrientation: matrix is not a number");
        return;
    }
    btTransform t = actorTransform();
    t.setBasis(toBt(rot));
    setBodyTransform(t);
}

NxQuat ActorImpl::getGlobalOrientationQuat() const
{
    btQuaternion q;
    actorTransform().getBasis().getRotation(q);
    return toNx(q);
}

void ActorImpl::setGlobalOrientationQuat(const NxQuat& rot)
{
    btQuaternion q = toBt(rot);
    // A squared length that is not finite or is below 1e-12 cannot be normalized into a rotation,
    // so it is refused.
    if (!std::isfinite(q.length2()) || q.length2() < 1e-12f) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "setGlobalOrientationQuat: not a rotation");
        return;
    }
    q.normalize();
    btTransform t = actorTransform();
    t.setRotation(q);
    setBodyTransform(t);
}

// Moves the centre of mass within the actor frame while keeping the actor pose fixed. Every
// compound child is re-based on the new comLocalInv, and the local AABB is recomputed only on the
// last update.
void ActorImpl::setCMassOffsetLocalPosition(const NxVec3& pos)
{
    if (refuseStatic("setCMassOffsetLocalPosition: static actor"))
        return;
    if (!pos.isFinite()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "setCMassOffsetLocalPosition: not a number");
        return;
    }
    btTransform pose = actorTransform();
    btVector3 oldCom = rigid->getCenterOfMassPosition();
    setComLocal(btTransform(comLocal.getBasis(), toBt(pos)));
    for (size_t i = 0; i < children.size(); ++i)
        compound->updateChildTransform(static_cast<int>(i),
                                       comLocalInv * toBt(children[i]->localPose),
                                       i + 1 == children.size());
    // The new linear velocity is the old body's velocity at the new centre, so the motion of the
    // actor is unchanged.
    btVector3 v = rigid->getVelocityInLocalPoint((pose * comLocal).getOrigin() - oldCom);
    rigid->setCenterOfMassTransform(pose * comLocal);
    rigid->setInterpolationWorldTransform(rigid->getCenterOfMassTransform());
    rigid->setLinearVelocity(v);
}

NxVec3 ActorImpl::getCMassLocalPosition() const
{
    return toNx(comLocal.getOrigin());
}

NxVec3 ActorImpl::getCMassGlobalPosition() const
{
    // For a static actor comLocal is never changed from identity, so this is the actor's origin.
    return rigid ? toNx(rigid->getCenterOfMassPosition()) : toNx(staticPose * comLocal.getOrigin());
}

NxReal ActorImpl::getMass() const
{
    // Static actors, and bodies with zero inverse mass, report mass 0.
    return rigid && rigid->getInvMass() > 0 ? 1.0f / rigid->getInvMass() : 0;
}

void ActorImpl::setMass(NxReal mass)
{
    if (refuseStatic("setMass: static actor"))
        return;
    if (!(mass > 0) || !std::isfinite(mass)) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "setMass: mass must be above 0");
        return;
    }
    // The principal moments scale with the mass; going from mass 2 to 4 doubles each moment.
    btVector3 inertia = toBt(getMassSpaceInertiaTensor()) * (mass / getMass());
    rigid->setMassProps(mass, inertia);
    rigid->updateInertiaTensor();
}

NxVec3 ActorImpl::getMassSpaceInertiaTensor() const
{
    if (!rigid)
        return NxVec3();
    // Bullet keeps only inverse moments, so each is inverted back, with zero kept as zero.
    btVector3 inv = rigid->getInvInertiaDiagLocal();
    return NxVec3(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                  inv.z() > 0 ? 1 / inv.z() : 0);
}

void ActorImpl::setLinearVelocity(const NxVec3& v)
{
    if (refuseStatic("setLinearVelocity: static actor"))
        return;
    if (!v.isFinite()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "setLinearVelocity: not a number");
        return;
    }
    rigid->setLinearVelocity(toBt(v));
    rigid->activate(true);
    // After a velocity change, each wheel's axle is made to roll with the new motion.
    rollWheels();
}

NxVec3 ActorImpl::getLinearVelocity() const
{
    return rigid ? toNx(rigid->getLinearVelocity()) : NxVec3();
}

void ActorImpl::setAngularVelocity(const NxVec3& w)
{
    if (refuseStatic("setAngularVelocity: static actor"))
        return;
    if (!w.isFinite()) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "setAngularVelocity: not a number");
        return;
    }
    rigid->setAngularVelocity(toBt(w));
    rigid->activate(true);
    rollWheels();
}

void ActorImpl::rollWheels()
{
    for (ShapeCore* core : shapes)
        if (auto* wheel = dynamic_cast<WheelShapeImpl*>(core))
            wheel->rollWithBody();
}

NxVec3 ActorImpl::getAngularVelocity() const
{
    return rigid ? toNx(rigid->getAngularVelocity()) : NxVec3();
}

NxVec3 ActorImpl::getPointVelocity(const NxVec3& worldPoint) const
{
    if (!rigid)
        return NxVec3();
    // The velocity is taken at the point's offset from the centre of mass, in world axes.
    return toNx(
        rigid->getVelocityInLocalPoint(toBt(worldPoint) - rigid->getCenterOfMassPosition()));
}

NxVec3 ActorImpl::getLocalPointVelocity(const NxVec3& actorPoint) const
{
    return getPointVelocity(toNx(actorTransform() * toBt(actorPoint)));
}

void ActorImpl::setLinearDamping(NxReal damping)
{
    if (refuseStatic("setLinearDamping: static actor"))
        return;
    rigid->setDamping(damping, rigid->getAngularDamping());
}
NxReal ActorImpl::getLinearDamping() const
{
    return rigid ? rigid->getLinearDamping() : 0;
}
void ActorImpl::setAngularDamping(NxReal damping)
{
    if (refuseStatic("setAngularDamping: static actor"))
        return;
    rigid->setDamping(rigid->getLinearDamping(), damping);
}
NxReal ActorImpl::getAngularDamping() const
{
    return rigid ? rigid->getAngularDamping() : 0;
}

// NX_FORCE and NX_ACCELERATION (which is multiplied by mass) are added to the step accumulators,
// together with their torque about the centre of mass. NX_IMPULSE and NX_VELOCITY_CHANGE (impulse
// times mass) act on the body at once. For example, a velocity change of 2 on a body of mass 3
// becomes an impulse of 6.
void ActorImpl::applyAt(const btVector3& force, const btVector3& rel, NxForceMode mode, bool wakeup)
{
    if (!std::isfinite(force.length2()) || !std::isfinite(rel.length2())) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "addForce: not a number");
        return;
    }
    btScalar mass = getMass();
    switch (mode) {
    case NX_FORCE:
        stepForce += force;
        stepTorque += rel.cross(force);
        break;
    case NX_ACCELERATION:
        stepForce += force * mass;
        stepTorque += rel.cross(force * mass);
        break;
    case NX_IMPULSE:
        rigid->applyImpulse(force, rel);
        break;
    case NX_VELOCITY_CHANGE:
        rigid->applyImpulse(force * mass, rel);
        break;
    default:
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "addForce: unknown force mode");
        return;
    }
    if (wakeup)
        rigid->activate(true);
}

void ActorImpl::addForce(const NxVec3& force, NxForceMode mode, bool wakeup)
{
    if (refuseStatic("addForce: static actor"))
        return;
    applyAt(toBt(force), btVector3(0, 0, 0), mode, wakeup);
}

void ActorImpl::addLocalForce(const NxVec3& force, NxForceMode mode, bool wakeup)
{
    if (refuseStatic("addLocalForce: static actor"))
        return;
    applyAt(actorTransform().getBasis() * toBt(force), btVector3(0, 0, 0), mode, wakeup);
}

void ActorImpl::addTorque(const NxVec3& torque, NxForceMode mode, bool wakeup)
{
    if (refuseStatic("addTorque: static actor"))
        return;
    btVector3 t = toBt(torque);
    if (!std::isfinite(t.length2())) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "addTorque: not a number");
        return;
    }
    // The world inertia is rebuilt by inverting Bullet's inverse tensor, so that acceleration and
    // velocity change can become torque as I * t.
    btMatrix3x3 inertiaWorld = rigid->getInvInertiaTensorWorld().inverse();
    switch (mode) {
    case NX_FORCE:
        stepTorque += t;
        break;
    case NX_ACCELERATION:
        stepTorque += inertiaWorld * t;
        break;
    case NX_IMPULSE:
        rigid->applyTorqueImpulse(t);
        break;
    case NX_VELOCITY_CHANGE:
        rigid->applyTorqueImpulse(inertiaWorld * t);
        break;
    default:
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER, "addTorque: unknown force mode");
        return;
    }
    if (wakeup)
        rigid->activate(true);
}

void ActorImpl::addForceAtPos(const NxVec3& force, const NxVec3& worldPos, NxForceMode mode,
                              bool wakeup)
{
    if (refuseStatic("addForceAtPos: static actor"))
        return;
    applyAt(toBt(force), toBt(worldPos) - rigid->getCenterOfMassPosition(), mode, wakeup);
}

void ActorImpl::addForceAtLocalPos(const NxVec3& force, const NxVec3& actorPos, NxForceMode mode,
                                   bool wakeup)
{
    if (refuseStatic("addForceAtLocalPos: static actor"))
        return;
    // The actor-frame point is carried to world space by the actor pose before its offset from the
    // centre is taken.
    applyAt(toBt(force), actorTransform() * toBt(actorPos) - rigid->getCenterOfMassPosition(), mode,
            wakeup);
}

void ActorImpl::addLocalForceAtLocalPos(const NxVec3& force, const NxVec3& actorPos,
                                        NxForceMode mode, bool wakeup)
{
    if (refuseStatic("addLocalForceAtLocalPos: static actor"))
        return;
    btTransform pose = actorTransform();
    // Both the force direction and the point are carried from the actor frame into world space.
    applyAt(pose.getBasis() * toBt(force), pose * toBt(actorPos) - rigid->getCenterOfMassPosition(),
            mode, wakeup);
}

// Called by the scene. It applies the accumulated force and torque only to an active body, and the
// sums stay until clearStepForces, so the scene must clear them each step.
void ActorImpl::applyStepForces()
{
    if (!rigid || !rigid->isActive())
        return;
    if (!stepForce.isZero())
        rigid->applyCentralForce(stepForce);
    if (!stepTorque.isZero())
        rigid->applyTorque(stepTorque);
}

void ActorImpl::clearStepForces()
{
    stepForce.setZero();
    stepTorque.setZero();
}

void ActorImpl::wakeUp(NxReal wakeCounterValue)
{
    if (refuseStatic("wakeUp: static actor"))
        return;
    // For example, with gDeactivationTime 2 and a counter of 5, the clock starts at -3, so the
    // body must stay below the thresholds for 5 seconds before sleeping; counters of 2 or less
    // only activate the body.
    rigid->activate(true);
    // Bullet sleeps a body after gDeactivationTime below the thresholds; a longer counter
    // starts that clock further back.
    if (wakeCounterValue > gDeactivationTime)
        rigid->setDeactivationTime(gDeactivationTime - wakeCounterValue);
}

void ActorImpl::putToSleep()
{
    if (refuseStatic("putToSleep: static actor"))
        return;
    // Velocities are zeroed before the body is put to sleep, so it wakes from rest.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->setActivationState(ISLAND_SLEEPING);
    // Axles left spinning would push the body on again when it wakes.
    rollWheels();
}

bool ActorImpl::isSleeping() const
{
    return rigid && !rigid->isActive();
}

void ActorImpl::setSleepEnergyThreshold(NxReal threshold)
{
    if (refuseStatic("setSleepEnergyThreshold: static actor"))
        return;
    if (!(threshold >= 0) || !std::isfinite(threshold)) {
        NX_REPORT(scene.out(), NXE_INVALID_PARAMETER,
                  "setSleepEnergyThreshold: must not be negative");
        return;
    }
    sleepEnergy = threshold;
    // Kinetic energy per kg, v^2 / 2, below the threshold for linear and angular speed alike.
    btScalar speed = std::sqrt(2 * threshold);
    // For the default 0.005 the speed is sqrt(0.01) = 0.1, used for both the linear and the
    // angular threshold.
    rigid->setSleepingThresholds(speed, speed);
}
