/*
 * Implements the SDK object that NxCreatePhysicsSDK hands out. It keeps a map of tunable
 * parameters, and owns the scenes and the cooked convex and triangle meshes in vectors of unique
 * pointers, giving callers raw pointers to them. Each create call checks its description or cooked
 * stream, reports a refusal through the output stream and returns null. Each release call finds
 * its object by address, and refuses objects of another SDK and meshes that shapes still use.
 * release() deletes the SDK itself, and its destructor clears the scenes before the meshes.
 */
#include "platform/physics/LayerReport.h"
#include "platform/physics/MeshImpl.h"
#include "platform/physics/PhysicsSDKImpl.h"
#include "platform/physics/SceneImpl.h"

#include <algorithm>

PhysicsSDKImpl::PhysicsSDKImpl(NxUserOutputStream* out) : output(out)
{
    // Every id the layer knows, with its default. Only the skin width acts; the
    // visualisation and adaptive-force switches are kept and change nothing.
    const NxParameter switches[9] = {
        NX_VISUALIZATION_SCALE,      NX_VISUALIZE_BODY_AXES,        NX_VISUALIZE_CONTACT_POINT,
        NX_VISUALIZE_CONTACT_NORMAL, NX_VISUALIZE_CONTACT_ERROR,    NX_VISUALIZE_COLLISION_SHAPES,
        NX_VISUALIZE_COLLISION_AXES, NX_VISUALIZE_JOINT_LOCAL_AXES, NX_VISUALIZE_JOINT_WORLD_AXES};
    // setParameter only accepts ids already present in this map, so a new parameter needs its
    // default inserted here.
    for (NxParameter p : switches)
        parameters[p] = 0;
    parameters[NX_SKIN_WIDTH] = 0.025f;
    parameters[NX_ADAPTIVE_FORCE] = 1;
}

PhysicsSDKImpl::~PhysicsSDKImpl()
{
    scenes.clear(); // before the meshes their shapes use
    convexMeshes.clear();
    triangleMeshes.clear();
}

bool PhysicsSDKImpl::setParameter(NxParameter parameter, NxReal value)
{
    auto it = parameters.find(parameter);
    if (it == parameters.end()) {
        NX_REPORT(output, NXE_INVALID_PARAMETER, "setParameter: unknown parameter id");
        return false;
    }
    if (!std::isfinite(value) || (parameter == NX_SKIN_WIDTH && (value < 0 || value > 1))) {
        NX_REPORT(output, NXE_INVALID_PARAMETER, "setParameter: value out of range");
        return false;
    }
    it->second = value;
    return true;
}

// An unknown id reads as 0 with no report, unlike setParameter.
NxReal PhysicsSDKImpl::getParameter(NxParameter parameter) const
{
    auto it = parameters.find(parameter);
    return it == parameters.end() ? 0 : it->second;
}

// New scenes go to the end of the vector, so getScene's index follows creation order. Releasing a
// scene shifts every later index down by one.
NxScene* PhysicsSDKImpl::createScene(const NxSceneDesc& desc)
{
    if (!desc.isValid()) {
        NX_REPORT(output, NXE_INVALID_PARAMETER, "createScene: description refused");
        return nullptr;
    }
    scenes.emplace_back(new SceneImpl(*this, desc));
    return scenes.back().get();
}

// Erasing the unique pointer destroys the scene. A reference to a scene of another SDK, or to one
// already released, is only reported.
void PhysicsSDKImpl::releaseScene(NxScene& scene)
{
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes.end()) {
        NX_REPORT(output, NXE_INVALID_OPERATION, "releaseScene: not a scene of this SDK");
        return;
    }
    scenes.erase(it);
}

NxScene* PhysicsSDKImpl::getScene(NxU32 index)
{
    return index < scenes.size() ? scenes[index].get() : nullptr;
}

// The mesh receives the skin width's value at this moment. A stream that fails to read as convex
// data yields null.
NxConvexMesh* PhysicsSDKImpl::createConvexMesh(const NxStream& stream)
{
    CookedMesh mesh;
    if (!mesh.read(stream, CookedMesh::CONVEX, output))
        return nullptr;
    convexMeshes.emplace_back(new ConvexMeshImpl(std::move(mesh), skinWidth()));
    return convexMeshes.back().get();
}

NxTriangleMesh* PhysicsSDKImpl::createTriangleMesh(const NxStream& stream)
{
    CookedMesh mesh;
    if (!mesh.read(stream, CookedMesh::TRIANGLES, output))
        return nullptr;
    triangleMeshes.emplace_back(new TriangleMeshImpl(std::move(mesh), skinWidth()));
    return triangleMeshes.back().get();
}

// A mesh whose users count is above zero stays alive, and the call only reports, so shapes never
// keep a freed mesh.
void PhysicsSDKImpl::releaseConvexMesh(NxConvexMesh& mesh)
{
    auto it = std::find_if(convexMeshes.begin(), convexMeshes.end(),
                           [&](const auto& m) { return m.get() == &mesh; });
    if (it == convexMeshes.end()) {
        NX_REPORT(output, NXE_INVALID_OPERATION, "releaseConvexMesh: not a mesh of this SDK");
    } else if ((*it)->users > 0) {
        NX_REPORT(output, NXE_INVALID_OPERATION, "releaseConvexMesh: shapes still use the mesh");
    } else {
        convexMeshes.erase(it);
    }
}

void PhysicsSDKImpl::releaseTriangleMesh(NxTriangleMesh& mesh)
{
    auto it = std::find_if(triangleMeshes.begin(), triangleMeshes.end(),
                           [&](const auto& m) { return m.get() == &mesh; });
    if (it == triangleMeshes.end()) {
        NX_REPORT(output, NXE_INVALID_OPERATION, "releaseTriangleMesh: not a mesh of this SDK");
    } else if ((*it)->users > 0) {
        NX_REPORT(output, NXE_INVALID_OPERATION, "releaseTriangleMesh: shapes still use the mesh");
    } else {
        triangleMeshes.erase(it);
    }
}

// Compares addresses only, so null or a mesh of another SDK gives false.
bool PhysicsSDKImpl::owns(const NxConvexMesh* mesh) const
{
    return std::any_of(convexMeshes.begin(), convexMeshes.end(),
                       [&](const auto& m) { return m.get() == mesh; });
}

bool PhysicsSDKImpl::owns(const NxTriangleMesh* mesh) const
{
    return std::any_of(triangleMeshes.begin(), triangleMeshes.end(),
                       [&](const auto& m) { return m.get() == mesh; });
}

// Every scene, actor and mesh pointer obtained from this SDK dies with it.
void PhysicsSDKImpl::release()
{
    delete this;
}

// The allocator and the SDK description are not used. errorCode is optional and is written on both
// paths.
NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 sdkVersion, NxUserAllocator*,
                                 NxUserOutputStream* outputStream, const NxPhysicsSDKDesc&,
                                 NxSDKCreateError* errorCode)
{
    if (sdkVersion != NX_PHYSICS_SDK_VERSION) {
        NX_REPORT(outputStream, NXE_INVALID_PARAMETER, "NxCreatePhysicsSDK: wrong version number");
        if (errorCode)
            *errorCode = NXCE_WRONG_VERSION;
        return nullptr;
    }
    if (errorCode)
        *errorCode = NXCE_NO_ERROR;
    return new PhysicsSDKImpl(outputStream);
}
