#pragma once

#include "platform/physics/NxPhysics.h"

#include <vector>

class Course;
class Level;
class NxScene;

// The course's static collision: per course model, one static triangle-mesh actor cooked
// from its placed triangles, each triangle given one of four materials by the slope of the
// faces before it; and per model one big static box whose top face is the water, y = 0.

// Indices of the four course materials in the scene, set by createCourseCollision.
extern NxMaterialIndex gSteepMaterial;  // friction 0.05, restitution 1: steep faces
extern NxMaterialIndex gSlopeMaterial;  // friction 0.9 / 1.2, restitution 0.3
extern NxMaterialIndex gGentleMaterial; // friction 0.2 / 0.8, restitution 0
extern NxMaterialIndex gFlatMaterial;   // friction 0.4, restitution 0.1

// Working arrays of the model being cooked (world positions, index triples, one material
// per triangle). Emptied again once the model's mesh exists.
extern std::vector<NxVec3> gCollisionVertices;
extern std::vector<NxU32> gCollisionTriangles;
extern std::vector<NxMaterialIndex> gCollisionMaterials;
extern Course* gCollisionCourse;

// Sets the scene's default material (friction 0.5, restitution 0), creates the four course
// materials, then adds the course's static actors to `scene` in model order: for each model
// its mesh actor (none for a model without triangles) and then its box. Start-up calls it
// once, after both craft exist, so these actors come after the two vehicle bodies. Silent.
void createCourseCollision(Level* level, NxScene* scene);

// The scene's default material as the race uses it: restitution 0, friction 0.5. Set first
// by createCourseCollision, over what start-up gave it before.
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
