#pragma once

// What the shell drives but does not own: the physics scene with both players' vehicles and
// bodies, the level, the cameras and the head-up displays. Game start-up creates one when
// the physics scene exists; while there is none (gGameWorld null) the frame does no input,
// restart, physics or views, and the keys that act on vehicles or the level do nothing.
// Player i is vehicle i of the registry's creation order, scene actor i and hovercraft i + 1.
class GameWorld {
public:
    virtual ~GameWorld() = default;

    // Vehicle controls for the next vehicle update: steering and acceleration in -1..+1.
    virtual void setControls(int player, float steering, bool analogSteering, float acceleration,
                             bool analogAcceleration, bool handBrake) = 0;
    // Sets the player's vehicle upright.
    virtual void resetUpright(int player) = 0;
    // Zeroes the player's body velocity (world frame).
    virtual void stopLinearVelocity(int player) = 0;
    virtual void stopAngularVelocity(int player) = 0;
    // Puts the player's body at (x, y, z) in world units with the identity rotation.
    virtual void setStartPose(int player, float x, float y, float z) = 0;
    // Every vehicle turns its controls into steering and wheel torques for a step of dt s.
    virtual void updateVehicles(float dt) = 0;
    // Advances the scene by dt seconds and returns once the step's results are in.
    virtual void stepScene(float dt) = 0;

    // True while the vehicle registry has an active vehicle: only then are views drawn.
    virtual bool hasActiveVehicle() = 0;
    // Applies the culling setting to every course model at once.
    virtual void setFrustumCulling(bool enabled) = 0;
    // Advances the level clock and both sprays by dt seconds.
    virtual void updateLevel(double dt) = 0;
    // Player's chase camera: sets up its half of the window from the body pose, draws it.
    virtual void drawView(int player) = 0;
    // The 2D pixel overlay over the current viewport, width and height in pixels.
    virtual void beginOverlay(float width, float height) = 0;
    virtual void endOverlay() = 0;
    // Player's head-up display; may end the countdown.
    virtual void drawHud(int player, double frameTime) = 0;

    // Exit: releases the physics scene, then the physics SDK.
    virtual void releasePhysics() = 0;
};

// Null until the physics scene exists.
extern GameWorld* gGameWorld;
