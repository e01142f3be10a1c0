#pragma once

#include "platform/physics/NxVec3.h"

// How the values of the two touching materials make the value of the contact.
enum NxCombineMode : int {
    NX_CM_AVERAGE = 0, // default
    NX_CM_MIN = 1,
    NX_CM_MULTIPLY = 2,
    NX_CM_MAX = 3
};

enum NxMaterialFlag : int {
    NX_MF_ANISOTROPIC = 1,        // the second friction pair acts along dirOfAnisotropy
    NX_MF_DISABLE_FRICTION = 0x10 // contacts with this material have no friction at all
};

// Description of a material. Frictions are coefficients (no unit), restitution 0 to 1.
class NxMaterialDesc {
public:
    NxReal dynamicFriction;
    NxReal staticFriction;
    NxReal restitution;
    NxReal dynamicFrictionV; // second pair, along dirOfAnisotropy (with NX_MF_ANISOTROPIC)
    NxReal staticFrictionV;
    NxVec3 dirOfAnisotropy; // in the shape's frame
    NxU32 flags;
    NxCombineMode frictionCombineMode;
    NxCombineMode restitutionCombineMode;

    NxMaterialDesc() { setToDefault(); }
    void setToDefault()
    {
        dynamicFriction = staticFriction = restitution = 0;
        dynamicFrictionV = staticFrictionV = 0;
        dirOfAnisotropy.set(1, 0, 0);
        flags = 0;
        frictionCombineMode = NX_CM_AVERAGE;
        restitutionCombineMode = NX_CM_AVERAGE;
    }
    bool isValid() const
    {
        auto ok = [](NxReal v) { return std::isfinite(v) && v >= 0; };
        if (!ok(dynamicFriction) || !ok(staticFriction) || !ok(dynamicFrictionV) ||
            !ok(staticFrictionV))
            return false;
        if (!ok(restitution) || restitution > 1)
            return false;
        if (frictionCombineMode < NX_CM_AVERAGE || frictionCombineMode > NX_CM_MAX)
            return false;
        if (restitutionCombineMode < NX_CM_AVERAGE || restitutionCombineMode > NX_CM_MAX)
            return false;
        if ((flags & NX_MF_ANISOTROPIC) &&
            !(dirOfAnisotropy.isFinite() && dirOfAnisotropy.magnitude() > 0.5f))
            return false;
        return true;
    }
};
