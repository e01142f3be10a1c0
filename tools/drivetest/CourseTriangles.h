#pragma once

#include "platform/physics/NxPhysics.h"

#include <vector>

// A triangle of the course collision that a segment met: where, which way the triangle faces
// and the material it was cooked with.
struct CourseFace {
    bool found = false;
    NxVec3 point;
    NxVec3 normal; // unit, by the triangle's winding
    NxMaterialIndex material = 0;
};

// The triangles of a scene's static triangle meshes (the course collision) around a place,
// read back from the cooked meshes, for finding a face and telling inside from outside.
class CourseTriangles {
public:
    // Keeps the triangles with a corner within radius of centre.
    CourseTriangles(NxScene& scene, const NxVec3& centre, float radius);

    // The first kept triangle on the segment from `from` to `to`.
    CourseFace firstHit(const NxVec3& from, const NxVec3& to) const;
    // Inside a closed kept mesh (a rock): an odd number of kept triangles straight above.
    bool isInside(const NxVec3& point) const;
    std::size_t size() const { return triangles.size(); }

private:
    struct Triangle {
        NxVec3 a, b, c;
        NxMaterialIndex material;
    };
    std::vector<Triangle> triangles;
};
