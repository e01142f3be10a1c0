/*
 * An abstract interface for one material of a scene, with a getter and setter for each value an
 * NxMaterialDesc holds. loadFromDesc and saveToDesc move every value at once.
 */
#pragma once

#include "platform/physics/NxMaterialDesc.h"

class NxScene;

// A material of a scene, named by its index. Changes apply from the next contact on.
class NxMaterial {
public:
    virtual NxMaterialIndex getMaterialIndex() = 0;
    virtual NxScene& getScene() = 0;

    virtual void loadFromDesc(const NxMaterialDesc& desc) = 0;
    virtual void saveToDesc(NxMaterialDesc& desc) const = 0;

    virtual void setDynamicFriction(NxReal coef) = 0;
    virtual NxReal getDynamicFriction() const = 0;
    virtual void setStaticFriction(NxReal coef) = 0;
    virtual NxReal getStaticFriction() const = 0;
    virtual void setRestitution(NxReal rest) = 0;
    virtual NxReal getRestitution() const = 0;
    // The V pair acts along dirOfAnisotropy only when the flags include NX_MF_ANISOTROPIC.
    virtual void setDynamicFrictionV(NxReal coef) = 0;
    virtual NxReal getDynamicFrictionV() const = 0;
    virtual void setStaticFrictionV(NxReal coef) = 0;
    virtual NxReal getStaticFrictionV() const = 0;
    // The direction is in the shape's frame.
    virtual void setDirOfAnisotropy(const NxVec3& dir) = 0;
    virtual NxVec3 getDirOfAnisotropy() const = 0;
    virtual void setFlags(NxU32 flags) = 0;
    virtual NxU32 getFlags() const = 0;
    virtual void setFrictionCombineMode(NxCombineMode mode) = 0;
    virtual NxCombineMode getFrictionCombineMode() const = 0;
    virtual void setRestitutionCombineMode(NxCombineMode mode) = 0;
    virtual NxCombineMode getRestitutionCombineMode() const = 0;

protected:
    // Protected, so callers cannot delete a material through this interface.
    virtual ~NxMaterial() { }
};
