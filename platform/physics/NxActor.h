#pragma once

#include "platform/physics/NxActorDesc.h"
#include "platform/physics/NxShape.h"

class NxScene;

enum NxForceMode : int {
    NX_FORCE = 0,           // N, acts over the whole next simulate
    NX_IMPULSE = 1,         // N s, at once
    NX_VELOCITY_CHANGE = 2, // m/s, at once, whatever the mass
    NX_ACCELERATION = 3     // m/s^2, acts over the whole next simulate, whatever the mass
};

// A static or dynamic actor. Poses are those of the actor frame (where its shapes' local
// poses start), not of the centre of mass. Operations on dynamic properties of a static
// actor are refused with a report. Setting a pose or velocity wakes a dynamic actor.
class NxActor {
public:
    void* userData = nullptr;

    virtual NxScene& getScene() const = 0;
    virtual bool isDynamic() const = 0;
    virtual const char* getName() const = 0;
    virtual void setName(const char* name) = 0;
    virtual NxActorGroup getGroup() const = 0;
    virtual void setGroup(NxActorGroup group) = 0;

    virtual NxMat34 getGlobalPose() const = 0;
    virtual void setGlobalPose(const NxMat34& pose) = 0;
    virtual NxVec3 getGlobalPosition() const = 0;
    virtual void setGlobalPosition(const NxVec3& pos) = 0;
    virtual NxMat33 getGlobalOrientation() const = 0;
    virtual void setGlobalOrientation(const NxMat33& rot) = 0;
    virtual NxQuat getGlobalOrientationQuat() const = 0;
    virtual void setGlobalOrientationQuat(const NxQuat& rot) = 0;

    virtual NxU32 getNbShapes() const = 0;
    virtual NxShape* const* getShapes() const = 0;
    // Adds a shape (wheel shapes to dynamic actors only; mass and inertia stay as they are).
    virtual NxShape* createShape(const NxShapeDesc& desc) = 0;
    virtual void releaseShape(NxShape& shape) = 0;

    // Centre of mass in the actor frame; moving it keeps the actor pose and the inertia.
    virtual void setCMassOffsetLocalPosition(const NxVec3& pos) = 0;
    virtual NxVec3 getCMassLocalPosition() const = 0;
    virtual NxVec3 getCMassGlobalPosition() const = 0;
    virtual NxReal getMass() const = 0;
    virtual void setMass(NxReal mass) = 0; // scales the inertia with it
    virtual NxVec3 getMassSpaceInertiaTensor() const = 0;

    // Setting either velocity also sets the axle of each of the actor's wheel shapes to roll
    // with the new motion (its mount's velocity along its heading, over its radius): a body
    // put at rest by hand has still wheels, which would otherwise drive it on.
    virtual void setLinearVelocity(const NxVec3& v) = 0;  // m/s, world
    virtual NxVec3 getLinearVelocity() const = 0;         // of the centre of mass
    virtual void setAngularVelocity(const NxVec3& w) = 0; // rad/s, world
    virtual NxVec3 getAngularVelocity() const = 0;
    virtual NxVec3 getPointVelocity(const NxVec3& worldPoint) const = 0;
    virtual NxVec3 getLocalPointVelocity(const NxVec3& actorPoint) const = 0; // world velocity
    virtual void setLinearDamping(NxReal damping) = 0;
    virtual NxReal getLinearDamping() const = 0;
    virtual void setAngularDamping(NxReal damping) = 0;
    virtual NxReal getAngularDamping() const = 0;

    // Forces and torques; world vectors unless "local" (actor frame). Wake the actor when asked.
    virtual void addForce(const NxVec3& force, NxForceMode mode = NX_FORCE, bool wakeup = true) = 0;
    virtual void addLocalForce(const NxVec3& force, NxForceMode mode = NX_FORCE,
                               bool wakeup = true) = 0;
    virtual void addTorque(const NxVec3& torque, NxForceMode mode = NX_FORCE,
                           bool wakeup = true) = 0;
    virtual void addForceAtPos(const NxVec3& force, const NxVec3& worldPos,
                               NxForceMode mode = NX_FORCE, bool wakeup = true) = 0;
    virtual void addForceAtLocalPos(const NxVec3& force, const NxVec3& actorPos,
                                    NxForceMode mode = NX_FORCE, bool wakeup = true) = 0;
    virtual void addLocalForceAtLocalPos(const NxVec3& force, const NxVec3& actorPos,
                                         NxForceMode mode = NX_FORCE, bool wakeup = true) = 0;

    // Keeps the actor awake for at least the given seconds.
    virtual void wakeUp(NxReal wakeCounterValue = NX_SLEEP_INTERVAL) = 0;
    // Stops the actor, both velocities and its wheel shapes' axles, as setting its
    // velocities to zero does: it does not drive off again when it wakes.
    virtual void putToSleep() = 0;
    virtual bool isSleeping() const = 0;
    virtual void setSleepEnergyThreshold(NxReal threshold) = 0;
    virtual NxReal getSleepEnergyThreshold() const = 0;

protected:
    virtual ~NxActor() { }
};
