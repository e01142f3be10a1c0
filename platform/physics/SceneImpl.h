#pragma once

// Private to the layer: a scene on a Bullet discrete dynamics world.
#include "platform/physics/ContactReporter.h"
#include "platform/physics/MaterialImpl.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxUserOutputStream.h"

#include <memory>
#include <unordered_map>
#include <vector>

class PhysicsSDKImpl;
class ActorImpl;
class ShapeCore;
class SceneDebugDraw;
class btActionInterface;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;

// Longest sub-step, and the most sub-steps one simulate makes (see simulate).
const NxReal kMaxSubStep = 1.0f / 120.0f;
const int kMaxSubSteps = 24;

class SceneImpl : public NxScene {
public:
    SceneImpl(PhysicsSDKImpl& sdk, const NxSceneDesc& desc);
    ~SceneImpl() override;

    NxPhysicsSDK& getPhysicsSDK() override;
    NxActor* createActor(const NxActorDesc& desc) override;
    void releaseActor(NxActor& actor) override;
    NxU32 getNbActors() const override { return static_cast<NxU32>(actors.size()); }
    NxActor** getActors() override { return actors.empty() ? nullptr : actors.data(); }

    NxMaterial* createMaterial(const NxMaterialDesc& desc) override;
    void releaseMaterial(NxMaterial& material) override;
    NxMaterial* getMaterialFromIndex(NxMaterialIndex index) override;
    NxU32 getNbMaterials() const override;
    NxMaterialIndex getHighestMaterialIndex() const override;

    void setActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2, NxU32 flags) override;
    NxU32 getActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2) const override;

    void setGravity(const NxVec3& gravity) override;
    void getGravity(NxVec3& gravity) const override;
    void setUserContactReport(NxUserContactReport* r) override { report = r; }
    NxUserContactReport* getUserContactReport() const override { return report; }

    void simulate(NxReal dt) override;
    bool flushStream() override { return true; }
    bool checkResults(NxSimulationStatus status, bool block) override;
    bool fetchResults(NxSimulationStatus status, bool block, NxU32* errorState) override;
    const NxDebugRenderable* getDebugRenderable() override;

    // For actors, shapes and wheels.
    btDiscreteDynamicsWorld& world() { return *dynamicsWorld; }
    NxUserOutputStream* out() const;
    NxReal skinWidth() const;
    const NxMaterialDesc& materialDesc(NxMaterialIndex index) const;
    PhysicsSDKImpl& sdkImpl() { return sdk; }
    // A shape is going away: wheels that touch it forget it.
    void forgetShape(const ShapeCore* shape);
    void addAction(btActionInterface* action);
    void removeAction(btActionInterface* action);
    bool reportsPair(NxActorGroup a, NxActorGroup b) const
    {
        return pairFlagsSet && (getActorGroupPairFlags(a, b) & NX_NOTIFY_ON_TOUCH) != 0;
    }
    int currentSubStep() const { return subStep; }
    // Inside onContactNotify: the report still hands out the step's actors and shapes.
    bool deliveringReports() const { return delivering; }

    // The actor and shape behind a Bullet object; index is the compound child for bodies.
    static ActorImpl* actorOf(const btCollisionObject* object);
    static ShapeCore* shapeOf(const btCollisionObject* object, int index);

private:
    static void preTick(btDynamicsWorld* world, float h);
    static void postTick(btDynamicsWorld* world, float h);

    PhysicsSDKImpl& sdk;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;

    std::vector<NxActor*> actors; // creation order
    std::vector<btActionInterface*> actions;
    bool delivering = false;
    std::vector<std::unique_ptr<MaterialImpl>> materials; // by index; null where released
    std::unordered_map<NxU32, NxU32> groupPairFlags;
    bool pairFlagsSet = false;
    NxUserContactReport* report = nullptr;
    ContactReporter reporter;
    NxU32 nextSerial = 0;
    NxReal pendingDt = 0;
    bool pending = false;
    int subStep = 0;
    std::unique_ptr<SceneDebugDraw> debugDraw; // made on the first request
};
