#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Reading the generated run directory the way the game does.
namespace datafiles {

std::string runPath(const std::string& relative);
std::vector<uint8_t> readBytes(const std::string& relative);

// The course file's lines, split as the game splits them: at commas, empty fields vanish.
struct CourseLine {
    std::string raw;
    std::vector<std::string> fields;
};
std::vector<CourseLine> courseLines(const std::string& keyword);
double toDouble(const std::string& field);

struct Vec3 {
    double x, y, z;
};

// One mesh node below the file's root, read through Assimp as the game's model reader
// reads it (no pivot helpers, no transforms, identical vertices joined).
struct MeshPart {
    std::string texture; // first diffuse texture name as stored, or empty
    std::vector<Vec3> vertices;
    std::vector<std::array<unsigned, 3>> triangles;
    unsigned nestedMeshes = 0; // meshes found below this node (the game skips them)
};
struct ModelFile {
    bool loaded = false;
    std::vector<MeshPart> parts;
    size_t triangleCount() const;
};
ModelFile loadModel(const std::string& relative);

} // namespace datafiles
