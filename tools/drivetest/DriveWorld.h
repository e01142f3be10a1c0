#pragma once

#include "platform/physics/NxPhysics.h"
#include "scene/CourseFile.h"
#include "shell/InitGame.h"

#include <memory>
#include <vector>

class Course;
class Level;
class NxVehicle;

// Keys of one player for one step, as the frame loop turns them into controls.
struct DriveInput {
    float steering = 0.0f;     // -1 left, +1 right
    float acceleration = 0.0f; // +1 forward, -1 reverse
    bool handBrake = false;
};

// What the drive test reads from a craft.
struct DriveSample {
    int player = 0;
    double time = 0.0;
    float speedKmh = 0.0f; // as the head-up display shows it
    int gear = 0;
    float rpm = 0.0f;
    NxVec3 position;
    float headingDegrees = 0.0f; // yaw of the body's +x, counter-clockwise seen from above
    float rollDegrees = 0.0f;
    float pitchDegrees = 0.0f;
    int wheelsOnGround = 0;
    float groundSpeed = 0.0f; // |horizontal velocity|, m/s
    NxVec3 velocity;          // body, m/s
    NxVec3 spin;              // body, rad/s
    float lowestHullY = 0.0f; // lowest point of the body's hulls; the water is y = 0
};

// What the craft stand on: the large ground box alone, or the sample course's collision
// (its meshes and water boxes) read from the working directory as the game reads it.
enum class DriveGround { FlatBox, SampleCourse };

// The course file the game opens, relative to the run directory.
inline constexpr const char* kDriveCourseFile = kCourseFile;

// The physics built by the game's own start-up steps (SDK, cooking, parameters, scene with
// gravity and the contact report, default material), both craft's vehicles as the game
// makes them (scene actors 0 and 1), then the ground: the course collision's default
// material and water box alone, or the sample course's whole collision made by
// createCourseCollision as start-up makes it. One at a time per process: the craft are the
// registry's vehicles 0 and 1 while it lives.
class DriveWorld {
public:
    explicit DriveWorld(float stepSeconds = 0.01f, DriveGround ground = DriveGround::FlatBox);
    ~DriveWorld();
    DriveWorld(const DriveWorld&) = delete;
    DriveWorld& operator=(const DriveWorld&) = delete;

    // Both craft exist as the scene's actors 0 and 1, and with the sample course, the course
    // has models.
    bool isReady() const;
    NxScene* getScene() const { return scene; }
    // The sample course, or null on the flat box.
    Course* getCourse() const { return course.get(); }
    NxVehicle* getVehicle(int player) const { return vehicles[player]; }
    NxActor* getBody(int player) const;

    // The game's start placement: identity orientation at start, -5 / +5 along z.
    void placeAtStart(const NxVec3& start);
    // Puts one craft at a pose, at rest.
    void place(int player, const NxVec3& position, const NxQuat& orientation);

    // One frame: controls for both, registry update, scene step.
    void step(const DriveInput& player0, const DriveInput& player1 = DriveInput());
    // One frame of the countdown: controls for both, no update and no step.
    void holdControls(const DriveInput& player0, const DriveInput& player1 = DriveInput());
    // The frame loop's restart of both craft, to the start placement at start.
    void restart(const NxVec3& start);
    double getTime() const { return time; }
    float getStepSeconds() const { return stepSeconds; }

    DriveSample sample(int player) const;
    // The points of the craft's hulls, in the world.
    std::vector<NxVec3> hullPoints(int player) const;
    // How far the craft's hulls reach along a unit direction: the largest dot product of a
    // hull point in the world with it.
    float hullReach(int player, const NxVec3& direction) const;

    // Contact pairs between the two craft that the scene reported and handed on to the
    // vehicle registry, and all pairs handed on.
    int getVehiclePairCount() const;
    int getPairCount() const;

private:
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    NxVehicle* vehicles[2] = {nullptr, nullptr};
    std::unique_ptr<Course> course;
    std::unique_ptr<Level> level;
    float stepSeconds;
    double time = 0.0;
};
