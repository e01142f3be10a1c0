#pragma once

#include "platform/physics/NxPhysics.h"

#include <vector>

class NxVehicle;

// Keys of one player for one step, as the frame loop turns them into controls.
struct DriveInput {
    float steering = 0.0f;      // -1 left, +1 right
    float acceleration = 0.0f;  // +1 forward, -1 reverse
    bool handBrake = false;
};

// What the drive test reads from a craft.
struct DriveSample {
    double time = 0.0;
    float speedKmh = 0.0f;      // as the head-up display shows it
    int gear = 0;
    float rpm = 0.0f;
    NxVec3 position;
    float headingDegrees = 0.0f;  // yaw of the body's +x, counter-clockwise seen from above
    float rollDegrees = 0.0f;
    float pitchDegrees = 0.0f;
    int wheelsOnGround = 0;
    float groundSpeed = 0.0f;   // |horizontal velocity|, m/s
};

// The physics as game initialisation builds it (SDK, cooking, parameters, scene with
// gravity and the contact report, default material), the course's large ground box with
// its top at y = 0, and both hovercraft made as the Hovercraft constructor makes them.
// One at a time per process (one SDK at a time).
class DriveWorld {
public:
    explicit DriveWorld(float stepSeconds = 0.01f);
    ~DriveWorld();
    DriveWorld(const DriveWorld&) = delete;
    DriveWorld& operator=(const DriveWorld&) = delete;

    bool isReady() const { return vehicles[0] && vehicles[1]; }
    NxScene* getScene() const { return scene; }
    NxVehicle* getVehicle(int player) const { return vehicles[player]; }
    NxActor* getBody(int player) const;

    // The game's start placement: identity orientation at start, -5 / +5 along z.
    void placeAtStart(const NxVec3& start);
    // Puts one craft at a pose, at rest.
    void place(int player, const NxVec3& position, const NxQuat& orientation);

    // One frame: controls for both, registry update, scene step.
    void step(const DriveInput& player0, const DriveInput& player1 = DriveInput());
    double getTime() const { return time; }
    float getStepSeconds() const { return stepSeconds; }

    DriveSample sample(int player) const;

    // Contact pairs between the two craft that the scene reported and handed on to the
    // vehicle registry, and all pairs handed on.
    int getVehiclePairCount() const;
    int getPairCount() const;

private:
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    NxVehicle* vehicles[2] = {nullptr, nullptr};
    float stepSeconds;
    double time = 0.0;
};
