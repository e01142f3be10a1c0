#pragma once

class Course;
class Level;
class NxScene;

// The course models' side of the course collision: each model's placed triangles handed to
// the physics, which chooses the materials and cooks them (physics/CourseCollision.h).

// The course being read by createCourseCollision.
extern Course* gCollisionCourse;

// Sets the scene's default material (friction 0.5, restitution 0), creates the four course
// materials, then adds the course's static actors to `scene` in model order: for each model
// its mesh actor (none for a model without triangles) and then its box. Start-up calls it
// once, after both craft exist, so these actors come after the two vehicle bodies. Silent.
void createCourseCollision(Level* level, NxScene* scene);
