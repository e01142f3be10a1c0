#pragma once

// Private to the layer: the shape classes. A shape knows its pose in the actor frame; the
// actor places its Bullet collision shape (a compound child for a dynamic actor, a collision
// object of its own for a static one).
#include "platform/physics/MassProperties.h"
#include "platform/physics/NxShapes.h"
#include "platform/physics/NxWheelShape.h"

#include <memory>
#include <vector>

class ActorImpl;
class btCollisionShape;
class btCollisionObject;
class btActionInterface;

class ShapeCore {
public:
    virtual ~ShapeCore();

    NxShape& nx() { return *self; }
    // Mass properties in the shape frame for density 1; zero volume for shapes without mass.
    virtual MassProperties massProperties() const = 0;
    // The per-step action of shapes that act by themselves (wheels), else null.
    virtual btActionInterface* action() { return nullptr; }

    ActorImpl* actor = nullptr;
    NxShape* self = nullptr;
    NxMat34 localPose;
    NxMaterialIndex material = 0;
    NxCollisionGroup group = 0;
    const char* name = nullptr;
    NxReal density = 1;
    btCollisionShape* collision = nullptr; // null for wheels
    bool ownsCollision = true;             // false for shared mesh shapes
    int childIndex = -1;                   // in the actor's compound (dynamic actors)
    btCollisionObject* object = nullptr;   // own object (static actors)
};

// The NxShape operations shared by every shape type.
template <class Iface> class ShapeImpl : public Iface, public ShapeCore {
public:
    ShapeImpl() { self = this; }
    ~ShapeImpl() override { }

    NxActor& getActor() const override;
    NxMat34 getLocalPose() const override { return localPose; }
    void setLocalPose(const NxMat34& pose) override;
    NxVec3 getLocalPosition() const override { return localPose.t; }
    void setLocalPosition(const NxVec3& pos) override
    {
        NxMat34 p = localPose;
        p.t = pos;
        setLocalPose(p);
    }
    NxMat33 getLocalOrientation() const override { return localPose.M; }
    void setLocalOrientation(const NxMat33& rot) override
    {
        NxMat34 p = localPose;
        p.M = rot;
        setLocalPose(p);
    }
    NxMat34 getGlobalPose() const override;
    NxVec3 getGlobalPosition() const override { return getGlobalPose().t; }
    NxMat33 getGlobalOrientation() const override { return getGlobalPose().M; }
    NxMaterialIndex getMaterial() const override { return material; }
    void setMaterial(NxMaterialIndex index) override { material = index; }
    NxCollisionGroup getGroup() const override { return group; }
    void setGroup(NxCollisionGroup g) override { group = g; }
    const char* getName() const override { return name; }
    void setName(const char* n) override { name = n; }
};

class PlaneShapeImpl : public ShapeImpl<NxPlaneShape> {
public:
    PlaneShapeImpl(const NxPlaneShapeDesc& desc);
    NxShapeType getType() const override { return NX_SHAPE_PLANE; }
    NxPlaneShape* isPlane() override { return this; }
    NxVec3 getNormal() const override { return normal; }
    NxReal getD() const override { return d; }
    MassProperties massProperties() const override { return MassProperties(); }

private:
    NxVec3 normal;
    NxReal d;
};

class SphereShapeImpl : public ShapeImpl<NxSphereShape> {
public:
    SphereShapeImpl(const NxSphereShapeDesc& desc);
    NxShapeType getType() const override { return NX_SHAPE_SPHERE; }
    NxSphereShape* isSphere() override { return this; }
    NxReal getRadius() const override { return radius; }
    MassProperties massProperties() const override { return MassProperties::ofSphere(radius); }

private:
    NxReal radius;
};

class BoxShapeImpl : public ShapeImpl<NxBoxShape> {
public:
    BoxShapeImpl(const NxBoxShapeDesc& desc);
    ~BoxShapeImpl() override;
    // The collision shape for the box. A static box hundreds of metres wide becomes a
    // triangle mesh of its faces cut into cells: Bullet's convex tests lose centimetres
    // against such a box, and a mesh keeps the cell seams smooth with its edge information.
    btCollisionShape* buildCollision(float margin, bool isStatic);
    NxShapeType getType() const override { return NX_SHAPE_BOX; }
    NxBoxShape* isBox() override { return this; }
    NxVec3 getDimensions() const override { return dimensions; }
    void setDimensions(const NxVec3& halfExtents) override;
    void getWorldOBB(NxBox& box) const override;
    MassProperties massProperties() const override { return MassProperties::ofBox(dimensions); }

private:
    NxVec3 dimensions;
    float boxMargin = 0;
    struct FaceMesh;
    std::unique_ptr<FaceMesh> faces;
};

class CapsuleShapeImpl : public ShapeImpl<NxCapsuleShape> {
public:
    CapsuleShapeImpl(const NxCapsuleShapeDesc& desc);
    NxShapeType getType() const override { return NX_SHAPE_CAPSULE; }
    NxCapsuleShape* isCapsule() override { return this; }
    NxReal getRadius() const override { return radius; }
    NxReal getHeight() const override { return height; }
    void getWorldCapsule(NxCapsule& capsule) const override;
    MassProperties massProperties() const override
    {
        return MassProperties::ofCapsule(radius, height);
    }

private:
    NxReal radius;
    NxReal height;
};

class ConvexMeshImpl;
class TriangleMeshImpl;

class ConvexShapeImpl : public ShapeImpl<NxConvexShape> {
public:
    ConvexShapeImpl(const NxConvexShapeDesc& desc);
    ~ConvexShapeImpl() override;
    NxShapeType getType() const override { return NX_SHAPE_CONVEX; }
    NxConvexShape* isConvexMesh() override { return this; }
    NxConvexMesh& getConvexMesh() override;
    const NxConvexMesh& getConvexMesh() const override;
    MassProperties massProperties() const override;

private:
    ConvexMeshImpl* mesh;
};

class TriangleMeshShapeImpl : public ShapeImpl<NxTriangleMeshShape> {
public:
    TriangleMeshShapeImpl(const NxTriangleMeshShapeDesc& desc);
    ~TriangleMeshShapeImpl() override;
    NxShapeType getType() const override { return NX_SHAPE_MESH; }
    NxTriangleMeshShape* isTriangleMesh() override { return this; }
    NxTriangleMesh& getTriangleMesh() override;
    const NxTriangleMesh& getTriangleMesh() const override;
    MassProperties massProperties() const override { return MassProperties(); }
    const TriangleMeshImpl& meshImpl() const { return *mesh; }

private:
    TriangleMeshImpl* mesh;
};
