/*
 * Declares the SDK object that owns every scene and mesh it creates, and lends raw pointers to
 * them. Scenes and meshes call skinWidth and owns on it to read the current skin width and to
 * check that a mesh handed to a shape belongs to this SDK.
 */
#pragma once

// Private to the layer: the SDK object, owner of scenes and meshes.
#include "platform/physics/NxPhysicsSDK.h"

#include <map>
#include <memory>
#include <vector>

class SceneImpl;
class ConvexMeshImpl;
class TriangleMeshImpl;

class PhysicsSDKImpl : public NxPhysicsSDK {
public:
    explicit PhysicsSDKImpl(NxUserOutputStream* out);
    ~PhysicsSDKImpl() override;

    bool setParameter(NxParameter parameter, NxReal value) override;
    NxReal getParameter(NxParameter parameter) const override;
    NxScene* createScene(const NxSceneDesc& desc) override;
    void releaseScene(NxScene& scene) override;
    NxU32 getNbScenes() const override { return static_cast<NxU32>(scenes.size()); }
    NxScene* getScene(NxU32 index) override;
    NxConvexMesh* createConvexMesh(const NxStream& stream) override;
    void releaseConvexMesh(NxConvexMesh& mesh) override;
    NxTriangleMesh* createTriangleMesh(const NxStream& stream) override;
    void releaseTriangleMesh(NxTriangleMesh& mesh) override;
    NxUserOutputStream* getOutputStream() const override { return output; }
    void release() override;

    // at() would throw on a missing key, but the constructor always inserts NX_SKIN_WIDTH and
    // nothing erases keys.
    NxReal skinWidth() const { return parameters.at(NX_SKIN_WIDTH); }
    // Whether a mesh handed to a shape description is one of this SDK's.
    bool owns(const NxConvexMesh* mesh) const;
    bool owns(const NxTriangleMesh* mesh) const;

private:
    NxUserOutputStream* output;
    std::map<NxParameter, NxReal> parameters;
    std::vector<std::unique_ptr<SceneImpl>> scenes;
    std::vector<std::unique_ptr<ConvexMeshImpl>> convexMeshes;
    std::vector<std::unique_ptr<TriangleMeshImpl>> triangleMeshes;
};
