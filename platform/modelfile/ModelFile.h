#pragma once

#include "platform/modelfile/ModelFileMesh.h"

#include <string>
#include <vector>

// Reads one FBX model file (binary or ASCII) and keeps what the game's models need: the
// root node's direct children that carry meshes, each with its meshes in file order.
//
// The data stays as the file has it: no node transform, unit scaling, axis change or UV flip
// is applied, and no pivot helper nodes are inserted, so meshes stay direct children of the
// root. Corners that share position, normal and UV share one control point.
//
// A node whose geometry uses several materials comes back as several meshes, one per
// material, in the order its polygons first use them; each carries that material's first
// diffuse texture. The texture name is the file's "RelativeFilename" (what Assimp reports).
// The UV channel is the first one.
class ModelFile {
public:
    struct Node {
        std::string name;
        std::vector<ModelFileMesh> meshes;
    };

    // False, with nothing read and nothing printed, when the file is missing, not
    // recognised or fails to import. Any earlier content is dropped first.
    bool read(const char* path);

    // Direct children of the root node that carry at least one mesh, in child order.
    const std::vector<Node>& rootChildren() const { return children; }

private:
    std::vector<Node> children;
};
