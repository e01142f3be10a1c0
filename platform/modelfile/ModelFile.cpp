/*
 * Imports a model file with Assimp and copies the root node's mesh-carrying direct children into
 * ModelFile::Node records. read configures the importer, loads the scene with only
 * identical-vertex joining, then walks the root's children. convertMesh turns each referenced
 * aiMesh into a ModelFileMesh holding control points, normals, first-channel UVs, polygons and the
 * material's first diffuse texture.
 */
#include "platform/modelfile/ModelFile.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace {

ModelFileMesh convertMesh(const aiScene& scene, const aiMesh& source)
{
    ModelFileMesh mesh;
    const unsigned count = source.mNumVertices;
    mesh.controlPoints.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const aiVector3D& p = source.mVertices[i];
        mesh.controlPoints.push_back({p.x, p.y, p.z});
    }
    if (source.HasNormals()) {
        mesh.normals.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            const aiVector3D& n = source.mNormals[i];
            mesh.normals.push_back({n.x, n.y, n.z});
        }
    }
    // Assimp stores one UV per vertex, so a corner's UV index is its vertex index.
    const bool hasUVs = source.HasTextureCoords(0);
    if (hasUVs) {
        mesh.uvs.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            const aiVector3D& uv = source.mTextureCoords[0][i];
            mesh.uvs.push_back({uv.x, uv.y});
        }
    }

    std::vector<int> corners;
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        corners.clear();
        for (unsigned c = 0; c < face.mNumIndices; ++c) {
            const unsigned index = face.mIndices[c];
            // An index past the vertex array is stored as -1 rather than dropped, so the polygon
            // keeps its corner count.
            corners.push_back(index < count ? static_cast<int>(index) : -1);
        }
        // With UVs, each corner's UV index equals its control-point index; without them, the empty
        // list makes addPolygon store -1 for every corner.
        mesh.addPolygon(corners, hasUVs ? corners : std::vector<int>());
    }

    // A mesh whose material index is out of range keeps hasTexture false.
    if (source.mMaterialIndex < scene.mNumMaterials) {
        const aiMaterial& material = *scene.mMaterials[source.mMaterialIndex];
        aiString path;
        if (material.GetTextureCount(aiTextureType_DIFFUSE) > 0 &&
            material.GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS) {
            mesh.hasTexture = true;
            mesh.textureFileName = path.C_Str();
        }
    }
    return mesh;
}

} // namespace

bool ModelFile::read(const char* path)
{
    // Cleared before any check, so a failed read leaves no earlier content behind.
    children.clear();
    if (path == nullptr)
        return false;

    // The importer owns the returned scene and frees it when it goes out of scope, so everything
    // is copied into children before read returns.
    Assimp::Importer importer;
    // Pivot helpers would put meshes below extra nodes; the game reads direct children only.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_ANIMATIONS, false);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_CAMERAS, false);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_LIGHTS, false);
    // The importer writes one vertex per polygon corner; joining identical ones gives back
    // shared control points. No other step: no triangulation, flips or scaling.
    const aiScene* scene = importer.ReadFile(path, aiProcess_JoinIdenticalVertices);
    if (scene == nullptr || scene->mRootNode == nullptr)
        return false;

    const aiNode& root = *scene->mRootNode;
    for (unsigned i = 0; i < root.mNumChildren; ++i) {
        const aiNode* child = root.mChildren[i];
        if (child == nullptr || child->mNumMeshes == 0)
            continue;
        Node node;
        node.name = child->mName.C_Str();
        for (unsigned k = 0; k < child->mNumMeshes; ++k) {
            const unsigned meshIndex = child->mMeshes[k];
            // Mesh indices outside the scene's mesh list, or naming a null mesh, are skipped.
            if (meshIndex < scene->mNumMeshes && scene->mMeshes[meshIndex] != nullptr)
                node.meshes.push_back(convertMesh(*scene, *scene->mMeshes[meshIndex]));
        }
        children.push_back(std::move(node));
    }
    return true;
}
