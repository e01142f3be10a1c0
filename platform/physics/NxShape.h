/*
 * Declares the abstract interface that every concrete shape interface derives from. The is-queries
 * default to null, so a concrete shape need override only its own, giving a checked downcast.
 * Poses can be set only in the actor frame; world poses are read-only. The protected destructor
 * stops callers deleting a shape directly.
 */
#pragma once

#include "platform/physics/NxBox.h"
#include "platform/physics/NxCapsule.h"
#include "platform/physics/NxMat34.h"
#include "platform/physics/NxShapeDesc.h"

class NxActor;
class NxPlaneShape;
class NxSphereShape;
class NxBoxShape;
class NxCapsuleShape;
class NxWheelShape;
class NxConvexShape;
class NxTriangleMeshShape;

// A shape of an actor. Local pose is in the actor frame; global pose in the world.
// Released with its actor or by NxActor::releaseShape.
class NxShape {
public:
    void* userData = nullptr;

    virtual NxActor& getActor() const = 0;
    virtual NxShapeType getType() const = 0;

    // Null unless the shape is of that type.
    virtual NxPlaneShape* isPlane() { return nullptr; }
    virtual NxSphereShape* isSphere() { return nullptr; }
    virtual NxBoxShape* isBox() { return nullptr; }
    virtual NxCapsuleShape* isCapsule() { return nullptr; }
    virtual NxWheelShape* isWheel() { return nullptr; }
    virtual NxConvexShape* isConvexMesh() { return nullptr; }
    virtual NxTriangleMeshShape* isTriangleMesh() { return nullptr; }

    virtual NxMat34 getLocalPose() const = 0;
    virtual void setLocalPose(const NxMat34& pose) = 0;
    virtual NxVec3 getLocalPosition() const = 0;
    virtual void setLocalPosition(const NxVec3& pos) = 0;
    virtual NxMat33 getLocalOrientation() const = 0;
    virtual void setLocalOrientation(const NxMat33& rot) = 0;

    virtual NxMat34 getGlobalPose() const = 0;
    virtual NxVec3 getGlobalPosition() const = 0;
    virtual NxMat33 getGlobalOrientation() const = 0;

    // Index into the scene's materials; 0 is the default material.
    virtual NxMaterialIndex getMaterial() const = 0;
    virtual void setMaterial(NxMaterialIndex index) = 0;
    virtual NxCollisionGroup getGroup() const = 0;
    // Groups run 0 to 31; a shape description with a group of 32 or more fails isValid.
    virtual void setGroup(NxCollisionGroup group) = 0;
    virtual const char* getName() const = 0;
    virtual void setName(const char* name) = 0;

protected:
    virtual ~NxShape() { }
};
