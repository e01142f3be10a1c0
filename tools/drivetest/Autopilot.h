#pragma once

#include "tools/drivetest/DriveWorld.h"

// Drives a craft the way a player could: the game's digital keys only, from what a player
// sees (the craft's pose and how it moves, the next waypoint). The craft barely grips
// sideways and its nose swings only while its wheels drive or brake, so it is flown like a
// hovercraft:
//   Aim: towards the waypoint at a speed that still lets it slow down to approachSpeed
//   there (at most cruiseSpeed), leaning against the sideways drift.
//   Steering: the key that brings the turn rate towards the fastest swing that can still
//   stop on the aim, none within a dead band. With the aim well behind, the tail is driven
//   at it instead (reverse brakes, then backs), and the keys swap.
//   Throttle: held while steering or slow; otherwise held only below the wanted speed with
//   the aim ahead. Reverse brakes when the craft runs straight and too fast.
//   The game keeps braking until the keys are let go: they are let go for a step between
//   forward and reverse, and when a key held at low speed does not speed the craft up.
// Without tail-first driving it is always driven nose first, as a player drives it:
//   Aim: inside the waypoint's reach circle, towards the waypoint after it, so the turn
//   there starts early and the path stays clear of the marks outside the circle.
//   With the aim well off the nose it pivots: forward and the steering key on the hand
//   brake swing the nose and the path round fast while the hand brake holds the speed down.
//   Too fast, it brakes, steering with the keys swapped; otherwise as above, never reverse.
class Autopilot {
public:
    struct Settings {
        float turnStop = 0.4f;              // rad/s^2 the swing is reckoned to stop at
        float maxTurnRate = 1.2f;           // rad/s
        float turnDeadBand = 0.1f;          // rad/s
        float releaseDegrees = 60.0f;       // aim this far off: the throttle is let go
        float reverseEnterDegrees = 120.0f; // aim this far behind the nose: drive the tail at it
        float reverseExitDegrees = 60.0f;   // back to the nose once the aim is this close ahead
        float cruiseSpeed = 12.0f;          // m/s wanted on the way to a waypoint
        float approachSpeed = 4.0f;         // m/s wanted at the waypoint itself
        float slowing = 4.0f;               // m/s^2 reckoned on to slow down for it
        float brakeMargin = 4.0f;           // m/s over the wanted speed before braking
        float straightDegrees = 15.0f;      // velocity this close to the nose counts as straight
        float brakeMinSpeed = 6.0f;         // m/s: below it the craft counts as slow
        int stallSteps = 10; // steps a key is held without speeding it up before letting go
        // With the aim well behind, drive the tail at it. Without, the craft is always
        // driven nose first (see noseFirstKeys).
        bool tailFirst = true;
        // Nose first only. The inset stays inside the race's 15 m reach.
        float aimInset = 10.0f;         // m the aim moves from the waypoint towards the next
        float pivotDegrees = 35.0f;     // aim this far off the nose: pivot on the hand brake
        float pivotExitDegrees = 15.0f; // until it is this close
    };

    Autopilot();
    explicit Autopilot(const Settings& settings);

    // The keys for this step. forward: the body's +x; velocity in the world; turnRate:
    // counter-clockwise seen from above (rad/s); target: the next waypoint. Only the
    // horizontal parts count.
    DriveInput keys(const NxVec3& position, const NxVec3& forward, const NxVec3& velocity,
                    float turnRate, const NxVec3& target);
    // The same, knowing the waypoint after the target (the target itself at the last).
    DriveInput keys(const NxVec3& position, const NxVec3& forward, const NxVec3& velocity,
                    float turnRate, const NxVec3& target, const NxVec3& after);

    const Settings& getSettings() const { return settings; }
    // The last keys drove the tail at the aim.
    bool isReversing() const { return reversing; }

private:
    float steer(float error, float turnRate, float swing) const;
    DriveInput tailFirstKeys(const NxVec3& forward, const NxVec3& flatVelocity, float forwardSpeed,
                             float turnRate, const NxVec3& way, float wanted);
    DriveInput noseFirstKeys(const NxVec3& forward, const NxVec3& flatVelocity, float forwardSpeed,
                             float turnRate, const NxVec3& way, float wanted);

    Settings settings;
    float lastAcceleration = 0.0f;
    float lastProgress = 0.0f; // speed along the way the held key drives
    bool reversing = false;    // the tail is driven at the aim
    bool pivoting = false;     // nose first: swung round on the hand brake
    int stalledSteps = 0;      // steps a key was held at low speed without speeding it up
};
