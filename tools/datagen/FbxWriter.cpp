/*
 * Converts a list of Meshes into an Assimp scene, writes it as ASCII FBX, then rewrites the file's
 * creation time stamp. Mesh m, material m and child node m of the root correspond one to one, and
 * each node names only its own mesh. The scene is held by a unique_ptr for the whole export.
 * fixTimeStamp runs only after a successful export, and write returns its result.
 */
#include "tools/datagen/FbxWriter.h"

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace datagen {

bool FbxWriter::write(const std::string& path, const std::vector<Mesh>& meshes)
{
    // The mesh, material and child-node arrays are all sized to the mesh count, and index m in
    // each belongs to meshes[m].
    auto scene = std::make_unique<aiScene>();
    const unsigned count = static_cast<unsigned>(meshes.size());
    scene->mRootNode = new aiNode("Root");
    scene->mNumMeshes = count;
    scene->mMeshes = new aiMesh*[count];
    scene->mNumMaterials = count;
    scene->mMaterials = new aiMaterial*[count];
    scene->mRootNode->mNumChildren = count;
    scene->mRootNode->mChildren = new aiNode*[count];

    for (unsigned m = 0; m < count; ++m) {
        const Mesh& src = meshes[m];
        aiMaterial* mat = new aiMaterial();
        aiString matName(src.name() + "_material");
        // Each material is named after its mesh plus "_material" and has a white diffuse colour;
        // it names a texture file only when the mesh has one.
        mat->AddProperty(&matName, AI_MATKEY_NAME);
        aiColor3D white(1.0f, 1.0f, 1.0f);
        mat->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
        if (!src.texture().empty()) {
            aiString tex(src.texture());
            mat->AddProperty(&tex, AI_MATKEY_TEXTURE_DIFFUSE(0));
        }
        scene->mMaterials[m] = mat;

        aiMesh* mesh = new aiMesh();
        mesh->mName = aiString(src.name());
        mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
        mesh->mMaterialIndex = m;
        const unsigned nv = static_cast<unsigned>(src.vertexCount());
        mesh->mNumVertices = nv;
        mesh->mVertices = new aiVector3D[nv];
        mesh->mNormals = new aiVector3D[nv];
        mesh->mTextureCoords[0] = new aiVector3D[nv];
        mesh->mNumUVComponents[0] = 2;
        // Positions, normals and UVs are converted to ai_real; the UVs keep a third component of 0
        // and are declared as two components.
        for (unsigned v = 0; v < nv; ++v) {
            const Vec3& p = src.vertexPositions()[v];
            const Vec3& n = src.vertexNormals()[v];
            const auto& uv = src.vertexUvs()[v];
            mesh->mVertices[v] = aiVector3D(static_cast<ai_real>(p.x), static_cast<ai_real>(p.y),
                                            static_cast<ai_real>(p.z));
            mesh->mNormals[v] = aiVector3D(static_cast<ai_real>(n.x), static_cast<ai_real>(n.y),
                                           static_cast<ai_real>(n.z));
            mesh->mTextureCoords[0][v] =
                aiVector3D(static_cast<ai_real>(uv[0]), static_cast<ai_real>(uv[1]), 0);
        }
        const unsigned nf = static_cast<unsigned>(src.triangleCount());
        mesh->mNumFaces = nf;
        mesh->mFaces = new aiFace[nf];
        // Each face gets three indices, copied unchanged so they index this mesh's own vertex
        // array.
        for (unsigned f = 0; f < nf; ++f) {
            mesh->mFaces[f].mNumIndices = 3;
            mesh->mFaces[f].mIndices = new unsigned[3];
            for (int k = 0; k < 3; ++k)
                mesh->mFaces[f].mIndices[k] = static_cast<unsigned>(src.faces()[f][k]);
        }
        scene->mMeshes[m] = mesh;

        aiNode* node = new aiNode(src.name());
        node->mParent = scene->mRootNode;
        node->mNumMeshes = 1;
        node->mMeshes = new unsigned[1] {m};
        scene->mRootNode->mChildren[m] = node;
    }

    Assimp::Exporter exporter;
    // "fbxa" selects Assimp's ASCII FBX exporter; on failure the Assimp error is printed and
    // fixTimeStamp is not run.
    if (exporter.Export(scene.get(), "fbxa", path) != AI_SUCCESS) {
        std::fprintf(stderr, "datagen: cannot write %s: %s\n", path.c_str(),
                     exporter.GetErrorString());
        return false;
    }
    return fixTimeStamp(path);
}

bool FbxWriter::fixTimeStamp(const std::string& path)
{
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // The block is found by its header text and replaced from the header up to, but not including,
    // its closing brace. The new text ends with "\n\t", so the kept brace sits on its own indented
    // line.
    const std::string head = "CreationTimeStamp:  {";
    size_t begin = text.find(head);
    size_t end = begin == std::string::npos ? begin : text.find('}', begin);
    // end is npos both when the header is missing and when no closing brace follows it.
    if (end == std::string::npos) {
        std::fprintf(stderr, "datagen: no time stamp in %s\n", path.c_str());
        return false;
    }
    const std::string fixed = head +
        "\n\t\tVersion: 1000\n\t\tYear: 2020\n\t\tMonth: 1\n\t\tDay: 1\n"
        "\t\tHour: 0\n\t\tMinute: 0\n\t\tSecond: 0\n\t\tMillisecond: 0\n\t";
    // Once the stamp is fixed, the output no longer depends on when the tool ran, so the same
    // meshes give the same file.
    text.replace(begin, end - begin, fixed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The file is rewritten in full, and success is the output stream's state after writing.
    return static_cast<bool>(out);
}

} // namespace datagen
