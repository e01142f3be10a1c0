#pragma once

#include <array>
#include <string>
#include <vector>

namespace datagen {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, double k);
double dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
Vec3 normalised(const Vec3& a);

// One textured triangle mesh as it goes into a model file: positions in the frame the game
// uses them in (world for the course, craft frame for the hovercraft), one normal and one
// (u, v) per vertex.
class Mesh {
public:
    Mesh(std::string name, std::string texture);

    const std::string& name() const { return meshName; }
    const std::string& texture() const { return textureName; }

    // A vertex whose normal is worked out by smoothNormals.
    int addVertex(const Vec3& p, double u, double v);
    // A vertex with its own normal, left alone by smoothNormals (hard edges).
    int addVertex(const Vec3& p, const Vec3& normal, double u, double v);

    // Adds triangle a, b, c turned so that its normal points along facing (the game culls
    // back faces and picks collision friction from the normal).
    void addTriangle(int a, int b, int c, const Vec3& facing);
    // A flat-shaded triangle with vertices of its own.
    void addFlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& facing,
                         const std::array<double, 6>& uv);

    // Area-weighted normals for the vertices without one; vertices at the same position
    // share theirs, so texture seams do not show in the lighting.
    void smoothNormals();

    // Appends another mesh's vertices (with their current normals) and triangles.
    void append(const Mesh& other);

    // A new mesh holding the triangles that keep says yes to, with the normals they have now.
    template <class Keep>
    Mesh extract(const std::string& name, const std::string& texture, Keep keep) const;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return triangles.size(); }
    const std::vector<Vec3>& vertexPositions() const { return positions; }
    const std::vector<Vec3>& vertexNormals() const { return normals; }
    const std::vector<std::array<double, 2>>& vertexUvs() const { return uvs; }
    const std::vector<std::array<int, 3>>& faces() const { return triangles; }
    Vec3 faceNormal(size_t face) const;
    Vec3 faceCentre(size_t face) const;

private:
    std::string meshName, textureName;
    std::vector<Vec3> positions, normals;
    std::vector<std::array<double, 2>> uvs;
    std::vector<bool> ownNormal;
    std::vector<std::array<int, 3>> triangles;
};

template <class Keep>
Mesh Mesh::extract(const std::string& name, const std::string& texture, Keep keep) const
{
    Mesh out(name, texture);
    std::vector<int> map(positions.size(), -1);
    for (size_t f = 0; f < triangles.size(); ++f) {
        if (!keep(f))
            continue;
        std::array<int, 3> t {};
        for (int k = 0; k < 3; ++k) {
            int v = triangles[f][k];
            if (map[v] < 0)
                map[v] = out.addVertex(positions[v], normals[v], uvs[v][0], uvs[v][1]);
            t[k] = map[v];
        }
        out.triangles.push_back(t);
    }
    return out;
}

} // namespace datagen
