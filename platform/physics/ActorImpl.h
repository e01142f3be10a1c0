#pragma once

// Private to the layer: an actor. A dynamic actor is one Bullet rigid body whose collision
// shape is a compound of its shapes; Bullet places the body at its centre of mass, so the
// actor frame is kept apart: body transform = actor pose * comLocal. A static actor gives
// each shape a collision object of its own (so a triangle mesh stays the object's root
// shape, which the internal-edge correction needs).
#include "platform/physics/NxActor.h"

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

class SceneImpl;
class ShapeCore;
class btRigidBody;
class btCompoundShape;
class btCollisionShape;

class ActorImpl : public NxActor {
public:
    // Null, with a report, when the description is refused.
    static ActorImpl* create(SceneImpl& scene, const NxActorDesc& desc, NxU32 serial);
    ~ActorImpl() override;

    NxScene& getScene() const override;
    bool isDynamic() const override { return rigid != nullptr; }
    const char* getName() const override { return name; }
    void setName(const char* n) override { name = n; }
    NxActorGroup getGroup() const override { return group; }
    void setGroup(NxActorGroup g) override { group = g; }

    NxMat34 getGlobalPose() const override;
    void setGlobalPose(const NxMat34& pose) override;
    NxVec3 getGlobalPosition() const override { return getGlobalPose().t; }
    void setGlobalPosition(const NxVec3& pos) override;
    NxMat33 getGlobalOrientation() const override { return getGlobalPose().M; }
    void setGlobalOrientation(const NxMat33& rot) override;
    NxQuat getGlobalOrientationQuat() const override;
    void setGlobalOrientationQuat(const NxQuat& rot) override;

    NxU32 getNbShapes() const override { return static_cast<NxU32>(shapeList.size()); }
    NxShape* const* getShapes() const override { return shapeList.data(); }
    NxShape* createShape(const NxShapeDesc& desc) override;
    void releaseShape(NxShape& shape) override;

    void setCMassOffsetLocalPosition(const NxVec3& pos) override;
    NxVec3 getCMassLocalPosition() const override;
    NxVec3 getCMassGlobalPosition() const override;
    NxReal getMass() const override;
    void setMass(NxReal mass) override;
    NxVec3 getMassSpaceInertiaTensor() const override;

    void setLinearVelocity(const NxVec3& v) override;
    NxVec3 getLinearVelocity() const override;
    void setAngularVelocity(const NxVec3& w) override;
    NxVec3 getAngularVelocity() const override;
    NxVec3 getPointVelocity(const NxVec3& worldPoint) const override;
    NxVec3 getLocalPointVelocity(const NxVec3& actorPoint) const override;
    void setLinearDamping(NxReal damping) override;
    NxReal getLinearDamping() const override;
    void setAngularDamping(NxReal damping) override;
    NxReal getAngularDamping() const override;

    void addForce(const NxVec3& force, NxForceMode mode, bool wakeup) override;
    void addLocalForce(const NxVec3& force, NxForceMode mode, bool wakeup) override;
    void addTorque(const NxVec3& torque, NxForceMode mode, bool wakeup) override;
    void addForceAtPos(const NxVec3& force, const NxVec3& worldPos, NxForceMode mode,
                       bool wakeup) override;
    void addForceAtLocalPos(const NxVec3& force, const NxVec3& actorPos, NxForceMode mode,
                            bool wakeup) override;
    void addLocalForceAtLocalPos(const NxVec3& force, const NxVec3& actorPos, NxForceMode mode,
                                 bool wakeup) override;

    void wakeUp(NxReal wakeCounterValue) override;
    void putToSleep() override;
    bool isSleeping() const override;
    void setSleepEnergyThreshold(NxReal threshold) override;
    NxReal getSleepEnergyThreshold() const override { return sleepEnergy; }

    // For the scene and the shapes.
    SceneImpl& sceneImpl() const { return scene; }
    btRigidBody* body() const { return rigid.get(); }
    NxU32 serialNumber() const { return serial; }
    btTransform actorTransform() const;
    ShapeCore* shapeOfChild(int childIndex) const;
    void shapePoseChanged(ShapeCore& shape);
    void replaceChildShape(int childIndex, btCollisionShape* shape);
    void applyStepForces();
    void clearStepForces();

private:
    ActorImpl(SceneImpl& scene, NxU32 serial);
    bool refuseStatic(const char* what) const;
    ShapeCore* makeShape(const NxShapeDesc& desc, bool dynamic);
    void attach(ShapeCore& shape);
    void detach(ShapeCore& shape);
    void setBodyTransform(const btTransform& actorPose);
    void setComLocal(const btTransform& com);
    // Each wheel's axle to roll with the body's velocity as it is now.
    void rollWheels();
    // Adds a force or impulse acting at a point relative to the centre of mass (world axes).
    void applyAt(const btVector3& force, const btVector3& rel, NxForceMode mode, bool wakeup);

    SceneImpl& scene;
    NxU32 serial;
    const char* name = nullptr;
    NxActorGroup group = 0;
    NxReal sleepEnergy = 0.005f;

    std::vector<ShapeCore*> shapes;   // creation order
    std::vector<NxShape*> shapeList;  // the same, as handed out
    std::vector<ShapeCore*> children; // compound child order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    btTransform comLocal = btTransform::getIdentity();
    btTransform comLocalInv = btTransform::getIdentity();
    btTransform staticPose = btTransform::getIdentity();
    btVector3 stepForce {0, 0, 0};
    btVector3 stepTorque {0, 0, 0};
};
