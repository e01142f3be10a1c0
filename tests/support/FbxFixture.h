#pragma once

#include <string>
#include <vector>

// Small FBX files for the model tests, written as ASCII or binary (version 7400) from the same
// description. Only what the model reader looks at is written.
struct FixtureNode {
    std::string name;
    std::string parent;         // empty: a child of the root node
    bool isMesh = true;         // false: an empty "Null" node
    std::vector<double> points; // x, y, z per control point
    std::vector<std::vector<int>> polygons;
    std::vector<double> normals;       // x, y, z per control point; empty: no normals
    std::vector<double> cornerNormals; // x, y, z per polygon corner, in polygon order; used
                                       // instead of normals when not empty
    std::vector<double> uvs;           // u, v pairs
    std::vector<int> uvIndices;        // one per polygon corner, in polygon order
    std::vector<std::string> textures; // one material per entry; "" is a material without
                                       // a texture
    std::vector<int> polygonMaterials; // material per polygon; empty: all use material 0
    double translation[3] = {0, 0, 0}; // the node's local translation
};

std::string fbxAscii(const std::vector<FixtureNode>& nodes);
std::string fbxBinary(const std::vector<FixtureNode>& nodes);
// Writes bytes to path; false on failure.
bool writeFixtureFile(const std::string& path, const std::string& contents);
