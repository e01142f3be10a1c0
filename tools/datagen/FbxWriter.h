#pragma once

#include "tools/datagen/Mesh.h"

#include <string>
#include <vector>

namespace datagen {

// Writes meshes as an ASCII FBX file through Assimp's exporter: each mesh becomes a node
// directly below the root with an identity transform, its own material and, when it has
// one, the texture file name exactly as given. (Assimp 5.2's binary FBX export cannot be
// read back, hence ASCII.)
class FbxWriter {
public:
    // False with a message on standard error when the export fails.
    static bool write(const std::string& path, const std::vector<Mesh>& meshes);

private:
    // The exporter stamps the wall-clock time into the header; a fixed stamp keeps the
    // data identical from build to build.
    static bool fixTimeStamp(const std::string& path);
};

} // namespace datagen
