/*
 * Runs a scene on a Bullet discrete dynamics world. simulate only records the step, and
 * fetchResults does the work in equal sub-steps. Before each sub-step Bullet calls preTick, which
 * applies the actors' step forces and then runs the wheel actions. After each sub-step postTick
 * collects contacts when a report is set and some group pair asks for touch notification. After
 * the sub-steps the step forces are cleared and the reports are delivered. A global contact-added
 * callback gives each contact point friction and restitution from the two shapes' materials, which
 * sit in a vector by index with the unreleasable default at 0.
 */
#include "platform/physics/SceneImpl.h"

#include "platform/physics/ActorImpl.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/LayerReport.h"
#include "platform/physics/MeshImpl.h"
#include "platform/physics/PhysicsSDKImpl.h"
#include "platform/physics/SceneDebugDraw.h"
#include "platform/physics/ShapeImpl.h"
#include "platform/physics/WheelShape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Slower than this at the contact (m/s), surfaces hold with static friction.
const btScalar kStickSpeed = 0.05f;

// For a triangle-mesh shape with per-triangle materials, index is the triangle Bullet reports and
// picks that triangle's material. Otherwise, or for a negative index, the shape's own material is
// used. materialDesc maps a released index to the default.
const NxMaterialDesc& materialAt(ShapeCore* shape, int index)
{
    SceneImpl& scene = shape->actor->sceneImpl();
    NxMaterialIndex material = shape->material;
    if (shape->object && shape->nx().getType() == NX_SHAPE_MESH && index >= 0) {
        const TriangleMeshImpl& mesh = static_cast<TriangleMeshShapeImpl*>(shape)->meshImpl();
        if (mesh.hasMaterials())
            material = mesh.getTriangleMaterial(static_cast<NxU32>(index));
    }
    return scene.materialDesc(material);
}

// An anisotropic material rubs with its second pair along its direction (in the shape's
// frame) and with its first pair across it; Bullet's solver takes one coefficient per
// contact, so the material's pair is blended by the direction of sliding.
void applyAnisotropy(NxMaterialDesc& m, ShapeCore& shape, const btVector3& sliding)
{
    // Isotropic materials, and sliding slower than 1e-4 m/s (length2 below 1e-8), keep their first
    // pair.
    if (!(m.flags & NX_MF_ANISOTROPIC) || sliding.length2() < btScalar(1e-8))
        return;
    // The direction is given in the shape's frame, so it is turned by the local pose and then the
    // actor's basis into world space.
    btVector3 dir = (shape.actor->actorTransform().getBasis() * toBt(shape.localPose.M)) *
        toBt(m.dirOfAnisotropy);
    btScalar c = dir.normalized().dot(sliding.normalized());
    // along is cos squared of the angle between direction and sliding. At 60 degrees c = 0.5 and
    // along = 0.25, giving 0.75 of the first pair plus 0.25 of the second.
    btScalar along = c * c;
    m.dynamicFriction = m.dynamicFriction * (1 - along) + m.dynamicFrictionV * along;
    m.staticFriction = m.staticFriction * (1 - along) + m.staticFrictionV * along;
}

// Objects that are not rigid bodies count as still. The point is taken relative to the centre of
// mass, so spin adds to the velocity.
btVector3 velocityAt(const btCollisionObject* object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body)
        return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

// Every new or refreshed contact point: bend triangle-edge normals back to the face, then
// combine the two materials (a triangle mesh's per-triangle one included).
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int partId1, int index1)
{
    const btCollisionObject* o0 = w0->getCollisionObject();
    const btCollisionObject* o1 = w1->getCollisionObject();
    // Edge correction is applied only when the second object is a triangle mesh, which is why the
    // mesh wrapper is passed first.
    if (o1->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    ShapeCore* s0 = SceneImpl::shapeOf(o0, index0);
    ShapeCore* s1 = SceneImpl::shapeOf(o1, index1);
    // Contacts with Bullet objects that map to no layer shape keep Bullet's own combined friction
    // and restitution.
    if (!s0 || !s1)
        return true;
    NxMaterialDesc m0 = materialAt(s0, index0);
    NxMaterialDesc m1 = materialAt(s1, index1);
    btVector3 v =
        velocityAt(o0, cp.getPositionWorldOnA()) - velocityAt(o1, cp.getPositionWorldOnB());
    // The normal part of the relative velocity of A over B is removed, leaving the sliding
    // velocity in the contact plane.
    btVector3 tangential = v - cp.m_normalWorldOnB * v.dot(cp.m_normalWorldOnB);
    // A tangential speed of 0.03 m/s counts as sticking, and 0.06 does not. The flag goes to
    // combinedFriction.
    bool sticking = tangential.length2() < kStickSpeed * kStickSpeed;
    applyAnisotropy(m0, *s0, tangential);
    applyAnisotropy(m1, *s1, tangential);
    cp.m_combinedFriction = MaterialImpl::combinedFriction(m0, m1, sticking);
    cp.m_combinedRestitution = MaterialImpl::combinedRestitution(m0, m1);
    return true;
}

// The key is order-independent for groups below 65536. Groups 5 and 2 give (2 << 16) | 5 in either
// order.
NxU32 pairKey(NxActorGroup a, NxActorGroup b)
{
    return (static_cast<NxU32>(std::min(a, b)) << 16) | std::max(a, b);
}

} // namespace

// The world keeps pointers to the dispatcher, broadphase, solver and configuration, so they are
// created first and outlive it. Both tick callbacks carry this scene as the world's user info.
// gContactAddedCallback is a Bullet global and applies to every world in the process.
SceneImpl::SceneImpl(PhysicsSDKImpl& owner, const NxSceneDesc& desc) : sdk(owner)
{
    configuration.reset(new btDefaultCollisionConfiguration());
    dispatcher.reset(new btCollisionDispatcher(configuration.get()));
    broadphase.reset(new btDbvtBroadphase());
    solver.reset(new btSequentialImpulseConstraintSolver());
    dynamicsWorld.reset(new btDiscreteDynamicsWorld(dispatcher.get(), broadphase.get(),
                                                    solver.get(), configuration.get()));
    dynamicsWorld->setGravity(toBt(desc.gravity));
    dynamicsWorld->setInternalTickCallback(&SceneImpl::preTick, this, true);
    dynamicsWorld->setInternalTickCallback(&SceneImpl::postTick, this, false);
    gContactAddedCallback = &onContactAdded;
    report = desc.userContactReport;
    userData = desc.userData;

    // Index 0 is the default material, with both friction coefficients at 0.5 and the rest as
    // NxMaterialDesc defaults.
    NxMaterialDesc defaults;
    defaults.dynamicFriction = 0.5f;
    defaults.staticFriction = 0.5f;
    materials.emplace_back(new MaterialImpl(*this, 0, defaults));
}

SceneImpl::~SceneImpl()
{
    // Actors are deleted newest first while the world still exists. The world is then reset before
    // the solver, broadphase, dispatcher and configuration it uses.
    for (auto it = actors.rbegin(); it != actors.rend(); ++it)
        delete static_cast<ActorImpl*>(*it);
    actors.clear();
    dynamicsWorld.reset();
}

NxPhysicsSDK& SceneImpl::getPhysicsSDK()
{
    return sdk;
}
NxUserOutputStream* SceneImpl::out() const
{
    return sdk.getOutputStream();
}
NxReal SceneImpl::skinWidth() const
{
    return sdk.skinWidth();
}

// nextSerial advances only when creation succeeds, so successful actors get consecutive serials.
NxActor* SceneImpl::createActor(const NxActorDesc& desc)
{
    ActorImpl* actor = ActorImpl::create(*this, desc, nextSerial);
    if (!actor)
        return nullptr;
    ++nextSerial;
    actors.push_back(actor);
    return actor;
}

void SceneImpl::releaseActor(NxActor& actor)
{
    auto it = std::find(actors.begin(), actors.end(), &actor);
    if (it == actors.end()) {
        NX_REPORT(out(), NXE_INVALID_OPERATION, "releaseActor: not an actor of this scene");
        return;
    }
    // The report is still handing out this step's actors, so deleting one during delivery is
    // refused.
    if (delivering) {
        NX_REPORT(out(), NXE_INVALID_OPERATION,
                  "releaseActor: not allowed inside a contact report");
        return;
    }
    ActorImpl* impl = static_cast<ActorImpl*>(&actor);
    // The reporter and every wheel drop the actor before it is deleted, so none keeps a pointer to
    // it.
    reporter.forget(impl);
    for (btActionInterface* action : actions)
        if (auto* wheel = dynamic_cast<WheelShapeImpl*>(action))
            wheel->forgetActor(impl);
    actors.erase(it);
    delete impl;
}

void SceneImpl::forgetShape(const ShapeCore* shape)
{
    for (btActionInterface* action : actions)
        if (auto* wheel = dynamic_cast<WheelShapeImpl*>(action))
            wheel->forgetShape(shape);
}

NxMaterial* SceneImpl::createMaterial(const NxMaterialDesc& desc)
{
    if (!desc.isValid()) {
        NX_REPORT(out(), NXE_INVALID_PARAMETER, "createMaterial: description refused");
        return nullptr;
    }
    // Picks the lowest free slot from 1 upward, reusing released ones. With slots [default, A,
    // null, B] the new material goes to 2. An index beyond 0xFFFF is refused.
    size_t index = 1;
    while (index < materials.size() && materials[index])
        ++index;
    if (index > 0xFFFF) {
        NX_REPORT(out(), NXE_OUT_OF_MEMORY, "createMaterial: no material index left");
        return nullptr;
    }
    if (index == materials.size())
        materials.emplace_back();
    materials[index].reset(new MaterialImpl(*this, static_cast<NxMaterialIndex>(index), desc));
    return materials[index].get();
}

void SceneImpl::releaseMaterial(NxMaterial& material)
{
    NxMaterialIndex index = material.getMaterialIndex();
    // Index 0, an index out of range, or a slot holding a different material is refused, and the
    // material stays.
    if (index == 0 || index >= materials.size() || materials[index].get() != &material) {
        NX_REPORT(out(), NXE_INVALID_OPERATION, "releaseMaterial: the default material stays");
        return;
    }
    materials[index].reset();
}

NxMaterial* SceneImpl::getMaterialFromIndex(NxMaterialIndex index)
{
    return index < materials.size() ? materials[index].get() : nullptr;
}

NxU32 SceneImpl::getNbMaterials() const
{
    // Counts live slots, the default included.
    return static_cast<NxU32>(std::count_if(materials.begin(), materials.end(),
                                            [](const auto& m) { return m != nullptr; }));
}

NxMaterialIndex SceneImpl::getHighestMaterialIndex() const
{
    // materials is never empty, because slot 0 is never released. With only the default alive the
    // result is 0.
    size_t i = materials.size() - 1;
    while (i > 0 && !materials[i])
        --i;
    return static_cast<NxMaterialIndex>(i);
}

const NxMaterialDesc& SceneImpl::materialDesc(NxMaterialIndex index) const
{
    // A released or unknown index falls back on the default material.
    if (index < materials.size() && materials[index])
        return materials[index]->desc();
    return materials[0]->desc();
}

void SceneImpl::setActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2, NxU32 flags)
{
    groupPairFlags[pairKey(group1, group2)] = flags;
    // Recomputed over all pairs on each call, so clearing the last touch flag turns contact
    // collection and delivery off.
    pairFlagsSet = std::any_of(groupPairFlags.begin(), groupPairFlags.end(),
                               [](const auto& f) { return (f.second & NX_NOTIFY_ON_TOUCH) != 0; });
}

NxU32 SceneImpl::getActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2) const
{
    auto it = groupPairFlags.find(pairKey(group1, group2));
    return it == groupPairFlags.end() ? 0 : it->second;
}

void SceneImpl::setGravity(const NxVec3& gravity)
{
    if (!gravity.isFinite()) {
        NX_REPORT(out(), NXE_INVALID_PARAMETER, "setGravity: not a number");
        return;
    }
    dynamicsWorld->setGravity(toBt(gravity));
    // Bullet copies the world gravity into a body when the body is added, so bodies already in the
    // world get it set one by one.
    for (NxActor* a : actors)
        if (btRigidBody* body = static_cast<ActorImpl*>(a)->body())
            body->setGravity(toBt(gravity));
}

void SceneImpl::getGravity(NxVec3& gravity) const
{
    gravity = toNx(dynamicsWorld->getGravity());
}

// Actions (the wheels) are stepped from the pre-tick callback rather than Bullet's action
// list, which runs after the position update: their impulses then act before the contact
// solver and the integration of the same sub-step, and velocities read between steps do
// not carry a sub-step's worth of support impulse.
void SceneImpl::addAction(btActionInterface* action)
{
    actions.push_back(action);
}

void SceneImpl::removeAction(btActionInterface* action)
{
    // Removes every copy of the pointer; an unknown pointer changes nothing.
    actions.erase(std::remove(actions.begin(), actions.end(), action), actions.end());
}

void SceneImpl::simulate(NxReal dt)
{
    // Zero, negative, NaN and infinite steps are refused. Nothing is stepped here; fetchResults
    // does the stepping.
    if (!(dt > 0) || !std::isfinite(dt)) {
        NX_REPORT(out(), NXE_INVALID_PARAMETER, "simulate: the step must be above 0");
        return;
    }
    if (pending) {
        NX_REPORT(out(), NXE_INVALID_OPERATION, "simulate: the previous step has not been fetched");
        return;
    }
    if (delivering) {
        NX_REPORT(out(), NXE_INVALID_OPERATION, "simulate: not allowed inside a contact report");
        return;
    }
    pendingDt = dt;
    pending = true;
}

// Never blocks: true exactly while a simulate awaits its fetch.
bool SceneImpl::checkResults(NxSimulationStatus, bool)
{
    return pending;
}

bool SceneImpl::fetchResults(NxSimulationStatus, bool, NxU32* errorState)
{
    if (errorState)
        *errorState = 0;
    if (!pending)
        return false;
    pending = false;

    // Equal sub-steps of at most kMaxSubStep. A step longer than kMaxSubSteps sub-steps
    // (a stalled process) is cut to kMaxSubSteps * kMaxSubStep: the world runs slow for
    // that frame rather than taking steps too long to stay stable.
    // Counted in floating point first: a huge step would not fit an int.
    NxReal steps = std::ceil(pendingDt / kMaxSubStep - 1e-3f);
    int n = steps > kMaxSubSteps ? kMaxSubSteps + 1 : std::max(static_cast<int>(steps), 1);
    NxReal h = pendingDt / n;
    NxReal simulated = pendingDt;
    if (n > kMaxSubSteps) {
        n = kMaxSubSteps;
        h = kMaxSubStep;
        simulated = n * h;
        char message[128];
        std::snprintf(message, sizeof(message), "simulate: step of %.3f s cut to %.3f s", pendingDt,
                      simulated);
        NX_REPORT(out(), NXE_DB_WARNING, message);
    }
    // Contacts are gathered across all sub-steps of this fetch.
    reporter.begin();
    for (subStep = 0; subStep < n; ++subStep)
        dynamicsWorld->stepSimulation(h, 0, h);
    // Step forces are cleared only after all sub-steps, so preTick applies them in each sub-step
    // of this step.
    for (NxActor* a : actors)
        static_cast<ActorImpl*>(a)->clearStepForces();

    if (report && pairFlagsSet) {
        // While delivering is set, releaseActor and simulate refuse, so the report can use the
        // step's actors.
        delivering = true;
        reporter.deliver(report, simulated);
        delivering = false;
    }
    return true;
}

void SceneImpl::preTick(btDynamicsWorld* world, float h)
{
    // The world's user info is the scene passed in the constructor. Actor forces are applied
    // before the wheel actions run.
    SceneImpl* scene = static_cast<SceneImpl*>(world->getWorldUserInfo());
    for (NxActor* a : scene->actors)
        static_cast<ActorImpl*>(a)->applyStepForces();
    for (btActionInterface* action : scene->actions)
        action->updateAction(world, h);
}

void SceneImpl::postTick(btDynamicsWorld* world, float)
{
    SceneImpl* scene = static_cast<SceneImpl*>(world->getWorldUserInfo());
    // Collects contacts after every sub-step, and only when delivery will happen.
    if (scene->report && scene->pairFlagsSet)
        scene->reporter.collect(*scene, *scene->dispatcher);
}

const NxDebugRenderable* SceneImpl::getDebugRenderable()
{
    // The drawer is made on the first request, and the returned record is refilled on each call.
    if (!debugDraw)
        debugDraw.reset(new SceneDebugDraw());
    return &debugDraw->fill(*dynamicsWorld, actors.data(), getNbActors());
}

ActorImpl* SceneImpl::actorOf(const btCollisionObject* object)
{
    // A rigid body's user pointer is its actor, and any other object's is its shape. A null shape
    // pointer yields null.
    if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY)
        return static_cast<ActorImpl*>(object->getUserPointer());
    ShapeCore* shape = static_cast<ShapeCore*>(object->getUserPointer());
    return shape ? shape->actor : nullptr;
}

ShapeCore* SceneImpl::shapeOf(const btCollisionObject* object, int index)
{
    // For a body, index selects the compound child through its actor.
    if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY) {
        ActorImpl* actor = static_cast<ActorImpl*>(object->getUserPointer());
        return actor ? actor->shapeOfChild(index) : nullptr;
    }
    return static_cast<ShapeCore*>(object->getUserPointer());
}
