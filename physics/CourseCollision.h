#pragma once

#include "platform/physics/NxPhysics.h"

#include <vector>

class NxScene;

// The course's static collision: per course model, one static triangle-mesh actor cooked
// from its placed triangles, each triangle given one of four materials by the slope of the
// faces before it; and per model one big static box whose top face is the water, y = 0.
// The walk over the level's course models is createCourseCollision (scene/CourseCollision.h).

// Indices of the four course materials in the scene, set by createCourseMaterials.
extern NxMaterialIndex gSteepMaterial;  // friction 0.05, restitution 1: steep faces
extern NxMaterialIndex gSlopeMaterial;  // friction 0.9 / 1.2, restitution 0.3
extern NxMaterialIndex gGentleMaterial; // friction 0.2 / 0.8, restitution 0
extern NxMaterialIndex gFlatMaterial;   // friction 0.4, restitution 0.1

// Working arrays of the model being cooked (world positions, index triples, one material
// per triangle). Emptied again once the model's mesh exists.
extern std::vector<NxVec3> gCollisionVertices;
extern std::vector<NxU32> gCollisionTriangles;
extern std::vector<NxMaterialIndex> gCollisionMaterials;

// Sets the scene's default material (friction 0.5, restitution 0), then creates the four
// course materials in the order above and keeps their indices.
void createCourseMaterials(NxScene& scene);

// One course model's static actors: `vertices` are its placed positions (world units),
// `triangles` three vertex indices per face, in face order. They become the working arrays,
// each triangle takes its material from the running slope (starting at 0), the mesh is cooked
// into a static actor (none without triangles) and the arrays are let go; then the model's
// water box. Silent.
void addCourseModelCollision(NxScene& scene, std::vector<NxVec3> vertices,
                             std::vector<NxU32> triangles);

// The scene's default material as the race uses it: restitution 0, friction 0.5. Set first
// by createCourseMaterials, over what start-up gave it before.
void setCourseDefaultMaterial(NxScene& scene);

// One static box with the default material whose top face is the water surface, y = 0,
// reaching from -11000 to 9000 in x and z: what the craft stand on off the course models.
NxActor* createWaterBox(NxScene& scene);

// Material of triangle t of the working arrays from the running slope average: returns
// s = ((1 - n.y) + previous) / 2 in single precision, n the triangle's unit normal (zero
// for a degenerate triangle), and stores the material that s selects.
float assignTriangleMaterial(int t, float previous);

// A pseudo-random value in (-1, 1] from a fixed seed; nothing calls it.
float randomUnit();

// Does nothing; nothing calls it.
void emptyCollisionHelper();
