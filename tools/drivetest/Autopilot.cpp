#include "tools/drivetest/Autopilot.h"

#include <algorithm>
#include <cmath>

namespace {

// Signed angle in radians from a to b in the ground plane, counter-clockwise seen from
// above (from +x towards -z) positive; 0 when either is zero.
float angleTo(const NxVec3& a, const NxVec3& b)
{
    const float cross = a.z * b.x - a.x * b.z;
    const float dot = a.x * b.x + a.z * b.z;
    if (cross == 0.0f && dot == 0.0f)
        return 0.0f;
    return std::atan2(cross, dot);
}

float flatLength(const NxVec3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

} // namespace

Autopilot::Autopilot() = default;

Autopilot::Autopilot(const Settings& settings) : settings(settings) { }

// The steering key that brings the turn rate towards the fastest swing that can still stop
// on the aim error (rad, counter-clockwise positive). swing: +1 where left turns the nose
// counter-clockwise (driving forward), -1 where the keys swap (braking or backing).
float Autopilot::steer(float error, float turnRate, float swing) const
{
    const float stoppable = std::sqrt(2.0f * settings.turnStop * std::fabs(error));
    const float wantedRate = std::copysign(std::min(settings.maxTurnRate, stoppable), error);
    if (wantedRate - turnRate > settings.turnDeadBand)
        return -swing;
    if (wantedRate - turnRate < -settings.turnDeadBand)
        return swing;
    return 0.0f;
}

DriveInput Autopilot::keys(const NxVec3& position, const NxVec3& forward, const NxVec3& velocity,
                           float turnRate, const NxVec3& target)
{
    return keys(position, forward, velocity, turnRate, target, target);
}

DriveInput Autopilot::keys(const NxVec3& position, const NxVec3& forward, const NxVec3& velocity,
                           float turnRate, const NxVec3& target, const NxVec3& after)
{
    // Nose first, the aim moves inside the waypoint towards the one after it.
    NxVec3 aimAt = target;
    const NxVec3 onward(after.x - target.x, 0.0f, after.z - target.z);
    const float onwardLength = flatLength(onward);
    if (!settings.tailFirst && onwardLength > 0.0f)
        aimAt += onward * (std::min(settings.aimInset, onwardLength) / onwardLength);
    const NxVec3 toTarget(aimAt.x - position.x, 0.0f, aimAt.z - position.z);
    const float distance = flatLength(toTarget);
    const NxVec3 flatVelocity(velocity.x, 0.0f, velocity.z);
    const float forwardSpeed =
        (velocity.x * forward.x + velocity.z * forward.z) / std::max(1e-6f, flatLength(forward));
    // As fast towards the waypoint as still lets it slow down to approachSpeed there.
    const float wanted = std::min(settings.cruiseSpeed,
                                  std::sqrt(settings.approachSpeed * settings.approachSpeed +
                                            2.0f * settings.slowing * distance));
    const NxVec3 way = distance > 0.0f ? toTarget * (1.0f / distance) : NxVec3(0.0f, 0.0f, 0.0f);

    DriveInput in = settings.tailFirst
        ? tailFirstKeys(forward, flatVelocity, forwardSpeed, turnRate, way, wanted)
        : noseFirstKeys(forward, flatVelocity, forwardSpeed, turnRate, way, wanted);

    // The game keeps braking until the keys are let go: never go straight from one key to
    // the other, and let go when a key held at low speed does not speed the craft up its way.
    const float progress = in.acceleration * forwardSpeed;
    const bool stalling = in.acceleration != 0.0f && in.acceleration == lastAcceleration &&
        progress < settings.brakeMinSpeed && progress <= lastProgress + 1e-3f;
    stalledSteps = stalling ? stalledSteps + 1 : 0;
    if (in.acceleration * lastAcceleration < 0.0f || stalledSteps >= settings.stallSteps) {
        in.acceleration = 0.0f;
        stalledSteps = 0;
    }
    lastProgress = progress;
    lastAcceleration = in.acceleration;
    return in;
}

DriveInput Autopilot::tailFirstKeys(const NxVec3& forward, const NxVec3& flatVelocity,
                                    float forwardSpeed, float turnRate, const NxVec3& way,
                                    float wanted)
{
    DriveInput in;
    const float speed = flatLength(flatVelocity);
    // Towards the waypoint, leaning against the sideways drift.
    const NxVec3 sideways = flatVelocity - way * flatVelocity.dot(way);
    const NxVec3 aim = way * wanted - sideways;
    // With the aim well behind, the tail is driven at it: reverse brakes, then backs.
    const float noseError = angleTo(forward, aim);
    if (reversing ? std::fabs(noseError) < settings.reverseExitDegrees * NxDegToRad
                  : std::fabs(noseError) > settings.reverseEnterDegrees * NxDegToRad)
        reversing = !reversing;
    const float drive = reversing ? -1.0f : 1.0f;
    const float error = reversing ? angleTo(-forward, aim) : noseError;
    in.steering = steer(error, turnRate, drive);

    const bool straight = speed > 1.0f &&
        std::fabs(angleTo(forward, flatVelocity)) < settings.straightDegrees * NxDegToRad;
    const bool aimed = std::fabs(error) < settings.releaseDegrees * NxDegToRad;
    if (in.steering != 0.0f || speed < settings.brakeMinSpeed)
        in.acceleration = drive; // the nose swings only under power or brake
    else if (!reversing && speed > wanted + settings.brakeMargin && straight &&
             forwardSpeed > settings.brakeMinSpeed)
        in.acceleration = -1.0f;
    else if (speed < wanted && aimed)
        in.acceleration = drive;
    return in;
}

DriveInput Autopilot::noseFirstKeys(const NxVec3& forward, const NxVec3& flatVelocity,
                                    float forwardSpeed, float turnRate, const NxVec3& way,
                                    float wanted)
{
    DriveInput in;
    reversing = false;
    const float speed = flatLength(flatVelocity);
    // Towards the waypoint, leaning against the sideways drift.
    const NxVec3 sideways = flatVelocity - way * flatVelocity.dot(way);
    const float error = angleTo(forward, way * wanted - sideways);
    const float pivotLimit = pivoting ? settings.pivotExitDegrees : settings.pivotDegrees;
    pivoting = std::fabs(error) > pivotLimit * NxDegToRad;
    if (pivoting) {
        // Forward on the hand brake swings the nose round fast, and the path with it; the
        // hand brake holds the speed down meanwhile.
        in.steering = steer(error, turnRate, 1.0f);
        in.acceleration = 1.0f;
        in.handBrake = true;
        return in;
    }
    if (speed > wanted + settings.brakeMargin && forwardSpeed > settings.brakeMinSpeed) {
        // Braking swings the nose too, with the keys swapped.
        in.steering = steer(error, turnRate, -1.0f);
        in.acceleration = -1.0f;
        return in;
    }
    in.steering = steer(error, turnRate, 1.0f);
    const bool aimed = std::fabs(error) < settings.releaseDegrees * NxDegToRad;
    if (in.steering != 0.0f || speed < settings.brakeMinSpeed ||
        (flatVelocity.dot(way) < wanted && aimed))
        in.acceleration = 1.0f; // the nose swings only under power
    return in;
}
