#include "platform/physics/NxPhysicsSDK.h"

// Placeholder until the scene core lands.
NxPhysicsSDK* NxCreatePhysicsSDK(NxU32, NxUserAllocator*, NxUserOutputStream*, const NxPhysicsSDKDesc&,
                                 NxSDKCreateError* errorCode) {
    if (errorCode) *errorCode = NXCE_WRONG_VERSION;
    return nullptr;
}
