#pragma once

#include "platform/physics/NxActor.h"
#include "platform/physics/NxDebugRenderable.h"
#include "platform/physics/NxMaterial.h"
#include "platform/physics/NxSceneDesc.h"
#include "platform/physics/NxUserContactReport.h"

class NxPhysicsSDK;

enum NxSimulationStatus : int { NX_RIGID_BODY_FINISHED = 1 };

// One simulated world. simulate(dt) then fetchResults advance it by exactly dt, in n equal
// sub-steps of at most 1/120 s. n is bounded by 24: a longer step (a stalled process) is
// cut to 24/120 = 0.2 s, reported as a warning, and the world runs slow for that frame.
class NxScene {
public:
    void* userData = nullptr;

    virtual NxPhysicsSDK& getPhysicsSDK() = 0;

    // Null, with a report, when the description is refused. Actors stay in creation order.
    virtual NxActor* createActor(const NxActorDesc& desc) = 0;
    virtual void releaseActor(NxActor& actor) = 0;
    virtual NxU32 getNbActors() const = 0;
    virtual NxActor** getActors() = 0;

    // Index 0 is the default material; it exists from the start and cannot be released.
    virtual NxMaterial* createMaterial(const NxMaterialDesc& desc) = 0;
    virtual void releaseMaterial(NxMaterial& material) = 0;
    virtual NxMaterial* getMaterialFromIndex(NxMaterialIndex index) = 0; // null when unused
    virtual NxU32 getNbMaterials() const = 0;
    virtual NxMaterialIndex getHighestMaterialIndex() const = 0;

    // Flags NX_NOTIFY_ON_TOUCH (8) or 0 for a pair of actor groups (order does not matter).
    virtual void setActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2, NxU32 flags) = 0;
    virtual NxU32 getActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2) const = 0;

    virtual void setGravity(const NxVec3& gravity) = 0;
    virtual void getGravity(NxVec3& gravity) const = 0;
    virtual void setUserContactReport(NxUserContactReport* report) = 0;
    virtual NxUserContactReport* getUserContactReport() const = 0;

    // Starts a step of dt seconds; the step is done by the matching fetchResults.
    virtual void simulate(NxReal dt) = 0;
    virtual bool flushStream() = 0;
    virtual bool checkResults(NxSimulationStatus status, bool block = false) = 0;
    // Runs the step started by simulate, then the contact reports, on the calling thread.
    virtual bool fetchResults(NxSimulationStatus status, bool block = false,
                              NxU32* errorState = nullptr) = 0;

    // Lines of every shape's wireframe, the contact points with their normals and the wheels'
    // rays, drawn afresh at each call (never during a step). Valid until the next call or
    // the scene's release.
    virtual const NxDebugRenderable* getDebugRenderable() = 0;

protected:
    virtual ~NxScene() { }
};
