/*
 * Combines two materials' friction or restitution under the stronger of their combine modes.
 */
#include "platform/physics/MaterialImpl.h"

#include <algorithm>

// Unknown modes fall back to the average; 0.4 and 0.6 give 0.5 averaged and 0.24 multiplied.
NxReal MaterialImpl::combine(NxCombineMode mode, NxReal a, NxReal b)
{
    switch (mode) {
    case NX_CM_MIN:
        return std::min(a, b);
    case NX_CM_MULTIPLY:
        return a * b;
    case NX_CM_MAX:
        return std::max(a, b);
    case NX_CM_AVERAGE:
    default:
        return (a + b) * 0.5f;
    }
}

NxReal MaterialImpl::combinedFriction(const NxMaterialDesc& a, const NxMaterialDesc& b,
                                      bool sticking)
{
    if ((a.flags & NX_MF_DISABLE_FRICTION) || (b.flags & NX_MF_DISABLE_FRICTION))
        return 0;
    // Taking the larger enum value relies on the order average < min < multiply < max; MIN against
    // MAX yields MAX.
    NxCombineMode mode = std::max(a.frictionCombineMode, b.frictionCombineMode);
    return sticking ? combine(mode, a.staticFriction, b.staticFriction)
                    : combine(mode, a.dynamicFriction, b.dynamicFriction);
}

NxReal MaterialImpl::combinedRestitution(const NxMaterialDesc& a, const NxMaterialDesc& b)
{
    return combine(std::max(a.restitutionCombineMode, b.restitutionCombineMode), a.restitution,
                   b.restitution);
}
