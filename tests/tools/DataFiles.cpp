/*
 * Reads game data from the run directory for the tests: raw bytes, the comma-separated lines of
 * the garden course, numbers in those fields, and models loaded with Assimp into a flat list of
 * mesh parts.
 */
#include "tests/tools/DataFiles.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace datafiles {

std::string runPath(const std::string& relative)
{
    return std::string(HOVER_RUN_DIR) + "/" + relative;
}

std::vector<uint8_t> readBytes(const std::string& relative)
{
    std::ifstream in(runPath(relative), std::ios::binary);
    // A file that cannot be opened gives an empty vector, since the stream iterators then read
    // nothing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<CourseLine> courseLines(const std::string& keyword)
{
    std::vector<CourseLine> out;
    std::ifstream in(runPath("data/garden.course"));
    std::string line;
    while (std::getline(in, line)) {
        // Drops a trailing carriage return, so files with Windows line ends parse the same way.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The keyword only has to prefix the line, and lines starting with # are comments.
        if (line.empty() || line[0] == '#' || line.compare(0, keyword.size(), keyword) != 0)
            continue;
        CourseLine c {line, {}};
        std::string field;
        std::stringstream ss(line);
        // Empty fields are dropped, so a,,b gives two fields, not three.
        while (std::getline(ss, field, ','))
            if (!field.empty())
                c.fields.push_back(field);
        out.push_back(c);
    }
    return out;
}

double toDouble(const std::string& field)
{
    std::istringstream in(field);
    double v = 0.0;
    in >> v;
    // Extraction stops at the first character that cannot continue the number; when it fails, as
    // for e5 or inf, v is set to 0.
    return v;
}

namespace {

    unsigned countMeshes(const aiNode* node)
    {
        unsigned n = node->mNumMeshes;
        for (unsigned i = 0; i < node->mNumChildren; ++i)
            n += countMeshes(node->mChildren[i]);
        return n;
    }

} // namespace

size_t ModelFile::triangleCount() const
{
    size_t n = 0;
    for (const MeshPart& p : parts)
        n += p.triangles.size();
    return n;
}

ModelFile loadModel(const std::string& relative)
{
    ModelFile model;
    Assimp::Importer importer;
    // Keeps the FBX importer from inserting helper nodes for pivots, so meshes stay on the direct
    // children of the root, which the loop below reads.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const aiScene* scene = importer.ReadFile(runPath(relative), aiProcess_JoinIdenticalVertices);
    if (!scene || !scene->mRootNode)
        return model;
    model.loaded = true;
    const aiNode* root = scene->mRootNode;
    // Only meshes on the root's direct children become parts; meshes further down are only
    // counted, in nestedMeshes.
    for (unsigned c = 0; c < root->mNumChildren; ++c) {
        const aiNode* child = root->mChildren[c];
        for (unsigned k = 0; k < child->mNumMeshes; ++k) {
            const aiMesh* mesh = scene->mMeshes[child->mMeshes[k]];
            MeshPart part;
            aiString tex;
            if (scene->mMaterials[mesh->mMaterialIndex]->GetTexture(aiTextureType_DIFFUSE, 0,
                                                                    &tex) == AI_SUCCESS)
                part.texture = tex.C_Str();
            for (unsigned v = 0; v < mesh->mNumVertices; ++v)
                part.vertices.push_back(
                    {mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z});
            for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
                const aiFace& face = mesh->mFaces[f];
                // Faces with other than three corners are skipped.
                if (face.mNumIndices == 3)
                    part.triangles.push_back(
                        {face.mIndices[0], face.mIndices[1], face.mIndices[2]});
            }
            for (unsigned g = 0; g < child->mNumChildren; ++g)
                part.nestedMeshes += countMeshes(child->mChildren[g]);
            model.parts.push_back(part);
        }
    }
    return model;
}

} // namespace datafiles
