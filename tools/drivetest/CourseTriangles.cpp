/*
 * Reads back the triangles of a scene's static triangle-mesh shapes, puts each corner into world
 * space by its shape's global pose, and keeps those near a centre. It then answers segment queries
 * against that kept list with one segment–triangle test. firstHit keeps the nearest hit along the
 * segment, and isInside counts hits on a segment going up from the point. The list is filled once
 * by the constructor, so later changes to the scene are not seen.
 */
#include "tools/drivetest/CourseTriangles.h"

#include <cmath>

namespace {

// Segment parameter of the hit with triangle (a, b, c), or a negative value for none.
float hitTriangle(const NxVec3& from, const NxVec3& dir, const NxVec3& a, const NxVec3& b,
                  const NxVec3& c)
{
    const NxVec3 e1 = b - a;
    const NxVec3 e2 = c - a;
    const NxVec3 p = dir.cross(e2);
    const float det = e1.dot(p);
    // A determinant near zero means the segment runs parallel to the triangle's plane, so there is
    // no single crossing point.
    if (std::fabs(det) < 1e-12f)
        return -1.0f;
    const float inv = 1.0f / det;
    const NxVec3 s = from - a;
    // u and v are barycentric weights of the crossing point, and it lies in the triangle only when
    // u ≥ 0, v ≥ 0 and u + v ≤ 1.
    const float u = s.dot(p) * inv;
    if (u < 0.0f || u > 1.0f)
        return -1.0f;
    const NxVec3 q = s.cross(e1);
    const float v = dir.dot(q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return -1.0f;
    // dir is not normalised, so the result is a fraction of the segment: 0 at from, 1 at its far
    // end. It is not clamped here, so callers must reject values outside their range.
    return e2.dot(q) * inv;
}

} // namespace

CourseTriangles::CourseTriangles(NxScene& scene, const NxVec3& centre, float radius)
{
    const float r2 = radius * radius;
    for (NxU32 i = 0; i < scene.getNbActors(); ++i) {
        const NxActor& actor = *scene.getActors()[i];
        if (actor.isDynamic())
            continue;
        for (NxU32 k = 0; k < actor.getNbShapes(); ++k) {
            NxShape* shape = actor.getShapes()[k];
            NxTriangleMeshShape* meshShape = shape->isTriangleMesh();
            NxTriangleMeshDesc desc;
            if (!meshShape || !meshShape->getTriangleMesh().saveToDesc(desc))
                continue;
            const NxTriangleMesh& mesh = meshShape->getTriangleMesh();
            const NxMat34 pose = shape->getGlobalPose();
            const char* points = static_cast<const char*>(desc.points);
            const char* indices = static_cast<const char*>(desc.triangles);
            // Reads the index of corner c of triangle t through the cooked strides, then moves
            // that point by the shape's pose.
            auto corner = [&](NxU32 t, int c) {
                const NxU32 index =
                    reinterpret_cast<const NxU32*>(indices + t * desc.triangleStrideBytes)[c];
                return pose *
                    *reinterpret_cast<const NxVec3*>(points + index * desc.pointStrideBytes);
            };
            for (NxU32 t = 0; t < desc.numTriangles; ++t) {
                const Triangle tri {corner(t, 0), corner(t, 1), corner(t, 2),
                                    mesh.getTriangleMaterial(t)};
                // One corner within radius is enough: with radius 50, a triangle with one corner
                // 40 away is kept even when its other corners lie far outside.
                if ((tri.a - centre).magnitudeSquared() <= r2 ||
                    (tri.b - centre).magnitudeSquared() <= r2 ||
                    (tri.c - centre).magnitudeSquared() <= r2)
                    triangles.push_back(tri);
            }
        }
    }
}

CourseFace CourseTriangles::firstHit(const NxVec3& from, const NxVec3& to) const
{
    CourseFace face;
    const NxVec3 dir = to - from;
    // Starting at 1 drops hits at or beyond `to`, and each closer hit lowers the bound.
    float best = 1.0f;
    for (const Triangle& tri : triangles) {
        const float at = hitTriangle(from, dir, tri.a, tri.b, tri.c);
        if (at < 0.0f || at >= best)
            continue;
        best = at;
        face.found = true;
        face.point = from + dir * at;
        // The normal follows the winding a→b→c, so it points toward the side the triangle faces.
        face.normal = (tri.b - tri.a).cross(tri.c - tri.a);
        face.normal.normalize();
        face.material = tri.material;
    }
    return face;
}

bool CourseTriangles::isInside(const NxVec3& point) const
{
    // Only 1000 units straight up are probed. A shape's surface above that height is not counted.
    const NxVec3 up(0.0f, 1000.0f, 0.0f);
    int crossings = 0;
    for (const Triangle& tri : triangles) {
        const float at = hitTriangle(point, up, tri.a, tri.b, tri.c);
        if (at >= 0.0f && at <= 1.0f)
            ++crossings;
    }
    return crossings % 2 == 1;
}
