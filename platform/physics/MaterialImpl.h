#pragma once

// Private to the layer: a material of a scene and the per-contact combination rule.
#include "platform/physics/NxMaterial.h"

class MaterialImpl : public NxMaterial {
public:
    MaterialImpl(NxScene& scene, NxMaterialIndex index, const NxMaterialDesc& desc) :
        owner(scene), index(index), d(desc)
    {
    }

    NxMaterialIndex getMaterialIndex() override { return index; }
    NxScene& getScene() override { return owner; }
    void loadFromDesc(const NxMaterialDesc& desc) override { d = desc; }
    void saveToDesc(NxMaterialDesc& desc) const override { desc = d; }

    void setDynamicFriction(NxReal v) override { d.dynamicFriction = v; }
    NxReal getDynamicFriction() const override { return d.dynamicFriction; }
    void setStaticFriction(NxReal v) override { d.staticFriction = v; }
    NxReal getStaticFriction() const override { return d.staticFriction; }
    void setRestitution(NxReal v) override { d.restitution = v; }
    NxReal getRestitution() const override { return d.restitution; }
    void setDynamicFrictionV(NxReal v) override { d.dynamicFrictionV = v; }
    NxReal getDynamicFrictionV() const override { return d.dynamicFrictionV; }
    void setStaticFrictionV(NxReal v) override { d.staticFrictionV = v; }
    NxReal getStaticFrictionV() const override { return d.staticFrictionV; }
    void setDirOfAnisotropy(const NxVec3& v) override { d.dirOfAnisotropy = v; }
    NxVec3 getDirOfAnisotropy() const override { return d.dirOfAnisotropy; }
    void setFlags(NxU32 f) override { d.flags = f; }
    NxU32 getFlags() const override { return d.flags; }
    void setFrictionCombineMode(NxCombineMode m) override { d.frictionCombineMode = m; }
    NxCombineMode getFrictionCombineMode() const override { return d.frictionCombineMode; }
    void setRestitutionCombineMode(NxCombineMode m) override { d.restitutionCombineMode = m; }
    NxCombineMode getRestitutionCombineMode() const override { return d.restitutionCombineMode; }

    const NxMaterialDesc& desc() const { return d; }

    // Friction of a contact between a and b: static friction while the surfaces stick
    // (sliding slower than stickSpeed), dynamic friction otherwise. The stronger combine
    // mode of the two wins (average < min < multiply < max); either material's
    // NX_MF_DISABLE_FRICTION makes it 0. An anisotropic material's pairs are blended by the
    // direction of sliding before this (see SceneImpl.cpp).
    static NxReal combinedFriction(const NxMaterialDesc& a, const NxMaterialDesc& b, bool sticking);
    static NxReal combinedRestitution(const NxMaterialDesc& a, const NxMaterialDesc& b);
    static NxReal combine(NxCombineMode mode, NxReal a, NxReal b);

private:
    NxScene& owner;
    NxMaterialIndex index;
    NxMaterialDesc d;
};
