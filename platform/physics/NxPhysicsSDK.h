#pragma once

#include "platform/physics/NxMeshes.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxStream.h"
#include "platform/physics/NxUserAllocator.h"
#include "platform/physics/NxUserOutputStream.h"

const NxU32 NX_PHYSICS_SDK_VERSION = 0x2060400;

// SDK parameters by id. Only the skin width acts in this layer; the others are switches
// of debug visualisation and of solver features that this layer does not have. They are
// kept and read back, and change nothing.
enum NxParameter : int {
    NX_SKIN_WIDTH = 1,          // m: collision margin of shapes created from now on
    NX_VISUALIZATION_SCALE = 9, // debug visualisation on when not 0 (no debug data here)
    NX_VISUALIZE_BODY_AXES = 11,
    NX_VISUALIZE_CONTACT_POINT = 27,
    NX_VISUALIZE_CONTACT_NORMAL = 28,
    NX_VISUALIZE_CONTACT_ERROR = 29,
    NX_VISUALIZE_COLLISION_SHAPES = 33,
    NX_VISUALIZE_COLLISION_AXES = 34,
    NX_VISUALIZE_JOINT_LOCAL_AXES = 39,
    NX_VISUALIZE_JOINT_WORLD_AXES = 40,
    NX_ADAPTIVE_FORCE = 68 // solver force scaling switch (this solver has none)
};

struct NxPhysicsSDKDesc {
    NxU32 flags = 0;
};

enum NxSDKCreateError : int { NXCE_NO_ERROR = 0, NXCE_WRONG_VERSION = 1 };

class NxPhysicsSDK {
public:
    // False, with a report, for an unknown id or a value out of range.
    virtual bool setParameter(NxParameter parameter, NxReal value) = 0;
    virtual NxReal getParameter(NxParameter parameter) const = 0;

    virtual NxScene* createScene(const NxSceneDesc& desc) = 0;
    virtual void releaseScene(NxScene& scene) = 0;
    virtual NxU32 getNbScenes() const = 0;
    virtual NxScene* getScene(NxU32 index) = 0; // null when out of range

    // Meshes from a cooked stream; null, with a report, when the stream is refused.
    virtual NxConvexMesh* createConvexMesh(const NxStream& stream) = 0;
    virtual void releaseConvexMesh(NxConvexMesh& mesh) = 0;
    virtual NxTriangleMesh* createTriangleMesh(const NxStream& stream) = 0;
    virtual void releaseTriangleMesh(NxTriangleMesh& mesh) = 0;

    virtual NxUserOutputStream* getOutputStream() const = 0;

    // Releases the scenes and meshes still alive, then the SDK.
    virtual void release() = 0;

protected:
    virtual ~NxPhysicsSDK() { }
};

// The SDK, or null (with a report) for another version. The allocator is accepted and
// not used: the layer and Bullet allocate from the general heap.
NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 sdkVersion, NxUserAllocator* allocator = nullptr,
                                 NxUserOutputStream* outputStream = nullptr,
                                 const NxPhysicsSDKDesc& desc = NxPhysicsSDKDesc(),
                                 NxSDKCreateError* errorCode = nullptr);
