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

DriveInput Autopilot::keys(const NxVec3& position, const NxVec3& forward, const NxVec3& velocity,
                           float turnRate, const NxVec3& target)
{
    DriveInput in;
    const NxVec3 toTarget(target.x - position.x, 0.0f, target.z - position.z);
    const float distance = flatLength(toTarget);
    const NxVec3 flatVelocity(velocity.x, 0.0f, velocity.z);
    const float speed = flatLength(flatVelocity);
    const float forwardSpeed =
        (velocity.x * forward.x + velocity.z * forward.z) / std::max(1e-6f, flatLength(forward));

    // Where the velocity has to go, and so where the nose pushes.
    const float wanted = std::min(settings.cruiseSpeed,
                                  std::sqrt(settings.approachSpeed * settings.approachSpeed +
                                            2.0f * settings.slowing * distance));
    // Towards the waypoint, leaning against the sideways drift.
    NxVec3 aim = toTarget;
    if (distance > 0.0f) {
        const NxVec3 way = toTarget * (1.0f / distance);
        const NxVec3 sideways = flatVelocity - way * flatVelocity.dot(way);
        aim = way * wanted - sideways;
    }
    // With the aim well behind, the tail is driven at it: reverse brakes, then backs.
    const float noseError = angleTo(forward, aim);
    if (reversing ? std::fabs(noseError) < settings.reverseExitDegrees * NxDegToRad
                  : std::fabs(noseError) > settings.reverseEnterDegrees * NxDegToRad)
        reversing = !reversing && settings.tailFirst;
    const float drive = reversing ? -1.0f : 1.0f;
    const float error = reversing ? angleTo(-forward, aim) : noseError;

    // As fast a swing as can still be stopped on the aim. Driving forward, left (-1) turns
    // counter-clockwise; braking or backing, the other way round.
    const float stoppable = std::sqrt(2.0f * settings.turnStop * std::fabs(error));
    const float wantedRate = std::copysign(std::min(settings.maxTurnRate, stoppable), error);
    if (wantedRate - turnRate > settings.turnDeadBand)
        in.steering = -drive;
    else if (wantedRate - turnRate < -settings.turnDeadBand)
        in.steering = drive;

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
