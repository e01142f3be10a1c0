/*
 * Builds triangle meshes in parallel per-vertex arrays of position, normal, texture coordinate and
 * a flag for a normal already set. Triangles are index triples whose winding is chosen on
 * insertion to face a given direction, and faceNormal then reflects that winding. smoothNormals
 * fills and flags the unset normals, so calling it again changes nothing.
 */
#include "tools/datagen/Mesh.h"

#include <cmath>
#include <map>
#include <tuple>

namespace datagen {

Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(const Vec3& a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
double dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 normalised(const Vec3& a)
{
    double l = std::sqrt(dot(a, a));
    // A zero vector, as from a degenerate triangle, becomes (0, 1, 0).
    return l > 0.0 ? a * (1.0 / l) : Vec3 {0.0, 1.0, 0.0};
}

Mesh::Mesh(std::string name, std::string texture) :
    meshName(std::move(name)), textureName(std::move(texture))
{
}

int Mesh::addVertex(const Vec3& p, double u, double v)
{
    positions.push_back(p);
    normals.push_back({});
    uvs.push_back({u, v});
    ownNormal.push_back(false);
    return static_cast<int>(positions.size()) - 1;
}

int Mesh::addVertex(const Vec3& p, const Vec3& normal, double u, double v)
{
    int i = addVertex(p, u, v);
    normals[i] = normal;
    ownNormal[i] = true;
    return i;
}

void Mesh::addTriangle(int a, int b, int c, const Vec3& facing)
{
    Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
    // Swapping b and c reverses the winding and so the normal. A dot of exactly 0 keeps the given
    // order.
    if (dot(n, facing) < 0.0)
        std::swap(b, c);
    triangles.push_back({a, b, c});
}

void Mesh::addFlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& facing,
                           const std::array<double, 6>& uv)
{
    Vec3 n = normalised(cross(b - a, c - a));
    if (dot(n, facing) < 0.0)
        n = n * -1.0;
    int ia = addVertex(a, n, uv[0], uv[1]);
    int ib = addVertex(b, n, uv[2], uv[3]);
    int ic = addVertex(c, n, uv[4], uv[5]);
    addTriangle(ia, ib, ic, facing);
}

void Mesh::smoothNormals()
{
    using Key = std::tuple<long long, long long, long long>;
    auto key = [](const Vec3& p) {
        // Positions that round to the same thousandths are merged: 1.0004 and 0.9996 both give
        // 1000.
        return Key {std::llround(p.x * 1000.0), std::llround(p.y * 1000.0),
                    std::llround(p.z * 1000.0)};
    };
    std::map<Key, Vec3> sum;
    for (const auto& t : triangles) {
        // The cross product is left unnormalised; its length, twice the triangle's area, is what
        // weights the sum.
        Vec3 n = cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]);
        for (int v : t)
            if (!ownNormal[v])
                sum[key(positions[v])] = sum[key(positions[v])] + n;
    }
    for (size_t v = 0; v < positions.size(); ++v)
        if (!ownNormal[v]) {
            // A vertex in no triangle meets a zero sum here and so gets (0, 1, 0).
            normals[v] = normalised(sum[key(positions[v])]);
            ownNormal[v] = true;
        }
}

void Mesh::append(const Mesh& other)
{
    const int base = static_cast<int>(positions.size());
    // Vertices go in through the set-normal path, so later smoothNormals calls skip them. Triangle
    // indices shift by the old vertex count.
    for (size_t v = 0; v < other.positions.size(); ++v)
        addVertex(other.positions[v], other.normals[v], other.uvs[v][0], other.uvs[v][1]);
    for (const auto& t : other.triangles)
        triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

Vec3 Mesh::faceNormal(size_t face) const
{
    const auto& t = triangles[face];
    return normalised(cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]));
}

Vec3 Mesh::faceCentre(size_t face) const
{
    const auto& t = triangles[face];
    return (positions[t[0]] + positions[t[1]] + positions[t[2]]) * (1.0 / 3.0);
}

} // namespace datagen
