/*
 * Turns each course model's placed geometry into a collision mesh in the physics scene, and keeps
 * the course in gCollisionCourse.
 */
#include "scene/CourseCollision.h"

#include "physics/CourseCollision.h"
#include "scene/Course.h"
#include "scene/Level.h"

Course* gCollisionCourse = nullptr;

namespace {

// The model's placed vertices in single precision.
std::vector<NxVec3> placedVertices(const Model& model)
{
    const std::vector<Vector3d>& vertices = model.getVertices();
    std::vector<NxVec3> points(vertices.size());
    for (std::size_t j = 0; j < vertices.size(); ++j) {
        // Vertices are narrowed from double to the physics layer's single precision.
        points[j].set(static_cast<NxReal>(vertices[j].x), static_cast<NxReal>(vertices[j].y),
                      static_cast<NxReal>(vertices[j].z));
    }
    return points;
}

// The model's faces as vertex-index triples, in face order.
std::vector<NxU32> faceTriangles(const Model& model)
{
    const int faceCount = model.getFaceCount();
    std::vector<NxU32> triangles(3 * static_cast<std::size_t>(faceCount));
    for (int f = 0; f < faceCount; ++f) {
        for (int c = 0; c < 3; ++c)
            triangles[3 * f + c] = static_cast<NxU32>(model.getFaceVertices(f)[c]);
    }
    return triangles;
}

} // namespace

void createCourseCollision(Level* level, NxScene* scene)
{
    createCourseMaterials(*scene);
    gCollisionCourse = level->getCourse();
    // A level without a course gives zero models, so no mesh is added and gCollisionCourse stays
    // null.
    const int modelCount = gCollisionCourse != nullptr ? gCollisionCourse->getModelCount() : 0;
    for (int i = 0; i < modelCount; ++i) {
        const Model& model = *gCollisionCourse->getModel(i);
        addCourseModelCollision(*scene, placedVertices(model), faceTriangles(model));
    }
}
