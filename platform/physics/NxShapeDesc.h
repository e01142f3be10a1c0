#pragma once

#include "platform/physics/NxMat34.h"

class NxConvexMesh;
class NxTriangleMesh;

// Shape types as NxShape::getType reports them.
enum NxShapeType : int {
    NX_SHAPE_PLANE = 0,
    NX_SHAPE_SPHERE = 1,
    NX_SHAPE_BOX = 2,
    NX_SHAPE_CAPSULE = 3,
    NX_SHAPE_WHEEL = 4,
    NX_SHAPE_CONVEX = 5,
    NX_SHAPE_MESH = 6
};

enum NxCapsuleShapeFlag : int {
    NX_SWEPT_SHAPE = 1 // accepted; every capsule collides the same way in this layer
};

// Common part of every shape description. localPose is the shape in its actor's frame.
class NxShapeDesc {
public:
    NxMat34 localPose;
    NxU32 shapeFlags;
    NxCollisionGroup group;
    NxMaterialIndex materialIndex; // 0: the scene's default material
    NxReal density;                // kg/m^3, used when the body's mass is 0
    NxReal mass;                   // unused when negative
    NxReal skinWidth;              // negative: the SDK's skin width
    void* userData;
    const char* name;

    NxShapeType getType() const { return type; }

    virtual ~NxShapeDesc() { }
    virtual void setToDefault()
    {
        localPose.id();
        shapeFlags = 0;
        group = 0;
        materialIndex = 0;
        density = 1;
        mass = -1;
        skinWidth = -1;
        userData = nullptr;
        name = nullptr;
    }
    virtual bool isValid() const
    {
        return localPose.isFinite() && std::isfinite(density) && density >= 0 &&
            std::isfinite(mass) && std::isfinite(skinWidth) && group < 32;
    }

protected:
    explicit NxShapeDesc(NxShapeType t) : type(t) { NxShapeDesc::setToDefault(); }
    NxShapeDesc(const NxShapeDesc&) = default;
    NxShapeDesc& operator=(const NxShapeDesc&) = default;

private:
    NxShapeType type;
};

// Infinite plane n . x = d in the actor's frame; static actors only.
class NxPlaneShapeDesc : public NxShapeDesc {
public:
    NxVec3 normal;
    NxReal d;
    NxPlaneShapeDesc() : NxShapeDesc(NX_SHAPE_PLANE) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        normal.set(0, 1, 0);
        d = 0;
    }
    bool isValid() const override
    {
        return NxShapeDesc::isValid() && normal.isFinite() && normal.magnitude() > 0 &&
            std::isfinite(d);
    }
};

class NxSphereShapeDesc : public NxShapeDesc {
public:
    NxReal radius; // metres
    NxSphereShapeDesc() : NxShapeDesc(NX_SHAPE_SPHERE) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        radius = 1;
    }
    bool isValid() const override
    {
        return NxShapeDesc::isValid() && std::isfinite(radius) && radius > 0;
    }
};

class NxBoxShapeDesc : public NxShapeDesc {
public:
    NxVec3 dimensions; // half extents, metres
    NxBoxShapeDesc() : NxShapeDesc(NX_SHAPE_BOX) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        dimensions.zero();
    }
    bool isValid() const override
    {
        return NxShapeDesc::isValid() && dimensions.isFinite() && dimensions.x >= 0 &&
            dimensions.y >= 0 && dimensions.z >= 0;
    }
};

// Capsule along the shape's local y axis: height between the two sphere centres.
class NxCapsuleShapeDesc : public NxShapeDesc {
public:
    NxReal radius;
    NxReal height;
    NxU32 flags;
    NxCapsuleShapeDesc() : NxShapeDesc(NX_SHAPE_CAPSULE) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        radius = 1;
        height = 1;
        flags = 0;
    }
    bool isValid() const override
    {
        return NxShapeDesc::isValid() && std::isfinite(radius) && radius > 0 &&
            std::isfinite(height) && height >= 0;
    }
};

class NxConvexShapeDesc : public NxShapeDesc {
public:
    NxConvexMesh* meshData;
    NxConvexShapeDesc() : NxShapeDesc(NX_SHAPE_CONVEX) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        meshData = nullptr;
    }
    bool isValid() const override { return NxShapeDesc::isValid() && meshData != nullptr; }
};

// Triangle mesh; static actors only. Each triangle takes the material of its cooked index.
class NxTriangleMeshShapeDesc : public NxShapeDesc {
public:
    NxTriangleMesh* meshData;
    NxTriangleMeshShapeDesc() : NxShapeDesc(NX_SHAPE_MESH) { setToDefault(); }
    void setToDefault() override
    {
        NxShapeDesc::setToDefault();
        meshData = nullptr;
    }
    bool isValid() const override { return NxShapeDesc::isValid() && meshData != nullptr; }
};
