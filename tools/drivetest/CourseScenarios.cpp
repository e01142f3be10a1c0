#include "tools/drivetest/CourseScenarios.h"

#include "physics/CourseCollision.h"
#include "scene/WaypointList.h"
#include "tools/drivetest/Autopilot.h"
#include "tools/drivetest/CourseTriangles.h"
#include "tools/drivetest/DriveRunner.h"
#include "tools/drivetest/SettleWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Where player 0 starts for the rock face: north of the sea stack at about (70, -48),
// turned a quarter about y so that its forward (+x) looks along -z, at it.
const NxVec3 kRockApproach(70.0f, 2.0f, -15.0f);
const NxQuat kFacingMinusZ(90.0f, NxVec3(0.0f, 1.0f, 0.0f));
// The rock's triangles are looked for within this distance ahead of the approach.
const float kRockSearch = 50.0f;
// How far a hull point may sink into the rock before it counts as passing into it.
const float kOverlapAllowance = 0.25f;
// A craft thrown this high off a 13 m stack has been launched, not bounced.
const float kRockThrowHeight = 8.0f;

// A hull point this far below the water has gone through it; a few centimetres are the
// overlap of a hard-pressed contact.
const float kSinkTolerance = 0.2f;

// Simulated time a lap may take, and the bounds of a craft that has not blown up on it.
const double kLapTimeLimit = 180.0;
const float kLapThrowHeight = 30.0f; // m
const float kLapSpeedLimit = 60.0f;  // m/s, above the craft's 200 km/h
const float kLapSpinLimit = 15.0f;   // rad/s
// Above this ground speed (m/s) a craft whose velocity points behind its nose counts as moving
// tail first, whether driven so or sliding.
const float kBackwardsMinSpeed = 2.0f;
// Neighbouring starts of the lap: the game's start placement moved along the first leg (+x)
// by these many metres. The lap is chaotic: a nudge at the start can cost a lap, so the
// handling is asked for a share of them.
const float kLapStartOffsets[] = {0.0f, -4.0f, -3.0f, -2.0f, -1.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
const int kLapStarts = sizeof kLapStartOffsets / sizeof kLapStartOffsets[0];
// Laps each driver must finish of them: the forward-only driver is held to the higher
// share a player driving nose first should reach.
const int kLapsNeededTailFirst = 8;
const int kLapsNeededNoseFirst = 9;

// The waypoints as the race tracker reads them.
WaypointList readWaypoints()
{
    WaypointList waypoints;
    waypoints.load(kDriveCourseFile);
    return waypoints;
}

NxVec3 toNx(const WaypointPosition& p)
{
    return NxVec3(p.x, p.y, p.z);
}

// A world on the sample course, or a failed result saying why not.
bool courseReady(const DriveWorld& world, const WaypointList& waypoints, ScenarioResult& result)
{
    if (!world.isReady()) {
        result.measures.push_back(
            std::string("the sample course did not load: run from the run directory, where ") +
            kDriveCourseFile + " is");
        return false;
    }
    if (waypoints.getCount() < 2) {
        result.measures.push_back("the course file has fewer than two waypoints");
        return false;
    }
    return true;
}

// A measure of one craft: fmt holds %d for the craft, then the value's format.
std::string formatCraftMeasure(const char* fmt, int player, double value)
{
    char text[128];
    std::snprintf(text, sizeof text, fmt, player, value);
    return text;
}

// Extremes of both craft over a run: finite, lowest hull point, height, speed and spin.
struct BoundsWatch {
    bool finite = true;
    float lowestHull[2] = {1e9f, 1e9f};
    float maxHeight = -1e9f;
    float maxSpeed = 0.0f;
    float maxSpin = 0.0f;

    void operator()(const DriveSample& s)
    {
        finite = finite && s.position.isFinite() && s.velocity.isFinite() && s.spin.isFinite();
        lowestHull[s.player] = std::min(lowestHull[s.player], s.lowestHullY);
        maxHeight = std::max(maxHeight, s.position.y);
        maxSpeed = std::max(maxSpeed, s.velocity.magnitude());
        maxSpin = std::max(maxSpin, s.spin.magnitude());
    }

    bool keptAboveWater() const
    {
        return lowestHull[0] > -kSinkTolerance && lowestHull[1] > -kSinkTolerance;
    }

    void report(ScenarioResult& result) const
    {
        result.measures.push_back(
            formatMeasure("all positions and velocities finite = %.0f", finite ? 1 : 0));
        for (int player = 0; player < 2; ++player) {
            if (lowestHull[player] > 1e8f)
                continue; // not followed
            result.measures.push_back(formatCraftMeasure("lowest hull point, craft %d (m) = %.3f",
                                                         player, lowestHull[player]));
        }
        result.measures.push_back(formatMeasure("highest body position (m) = %.2f", maxHeight));
        result.measures.push_back(
            formatMeasure("largest speed of either craft (m/s) = %.2f", maxSpeed));
        result.measures.push_back(
            formatMeasure("largest spin of either craft (rad/s) = %.2f", maxSpin));
    }
};

} // namespace

ScenarioResult runCourseStart(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "C1. Course start: both craft at waypoint 0, no keys";
    DriveWorld world(options.stepSeconds, DriveGround::SampleCourse);
    const WaypointList waypoints = readWaypoints();
    if (!courseReady(world, waypoints, result))
        return result;
    const NxVec3 start = toNx(waypoints.getStart());
    world.placeAtStart(start);
    DriveRunner runner(world, options, result, 2);
    BoundsWatch bounds;
    SettleWatch settle[2];
    settle[0].from = settle[1].from = 3.0;
    runner.run(6.0, DriveInput(), [&](const DriveSample& s) {
        bounds(s);
        settle[s.player](s);
    });
    result.measures.push_back(formatMeasure("waypoint 0 height (m) = %.2f", start.y));
    for (int player = 0; player < 2; ++player) {
        result.measures.push_back(formatCraftMeasure("settled body height, craft %d (m) = %.3f",
                                                     player, world.sample(player).position.y));
    }
    bounds.report(result);
    settle[0].report(result, "craft 0: ");
    settle[1].report(result, "craft 1: ");
    result.passed = bounds.finite && bounds.keptAboveWater() &&
        bounds.maxHeight <= start.y + 0.5f && bounds.maxSpeed < 10.0f && bounds.maxSpin < 2.0f &&
        settle[0].settled() && settle[1].settled();
    return result;
}

ScenarioResult runCourseDrive(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "C2. Course drive: both craft hold forward for 10 s from waypoint 0";
    DriveWorld world(options.stepSeconds, DriveGround::SampleCourse);
    const WaypointList waypoints = readWaypoints();
    if (!courseReady(world, waypoints, result))
        return result;
    const NxVec3 start = toNx(waypoints.getStart());
    const NxVec3 next = toNx(waypoints.getWaypoint(1));
    world.placeAtStart(start);
    DriveRunner runner(world, options, result, 2);
    runner.run(2.0, DriveInput()); // on the water first
    const float x0[2] = {world.sample(0).position.x, world.sample(1).position.x};
    BoundsWatch bounds;
    runner.runBoth(10.0, forwardKeys(), forwardKeys(), std::ref(bounds));
    const DriveSample end[2] = {world.sample(0), world.sample(1)};
    const float progress[2] = {end[0].position.x - x0[0], end[1].position.x - x0[1]};

    result.measures.push_back(
        formatMeasure("waypoint 1 lies along +x from waypoint 0 by (m) = %.1f", next.x - start.x));
    for (int player = 0; player < 2; ++player) {
        result.measures.push_back(formatCraftMeasure("speed after 10 s, craft %d (km/h) = %.1f",
                                                     player, end[player].speedKmh));
        result.measures.push_back(
            formatCraftMeasure("progress along +x, craft %d (m) = %.1f", player, progress[player]));
    }
    bounds.report(result);
    // 100 m in 10 s from rest is well short of what the craft does on open water.
    result.passed = next.x > start.x && bounds.finite && bounds.keptAboveWater() &&
        bounds.maxHeight < 30.0f && bounds.maxSpeed < 80.0f && bounds.maxSpin < 5.0f &&
        progress[0] > 100.0f && progress[1] > 100.0f;
    return result;
}

ScenarioResult runRockFace(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "C3. Rock face: driven at the sea stack's steep face";
    DriveWorld world(options.stepSeconds, DriveGround::SampleCourse);
    const WaypointList waypoints = readWaypoints();
    if (!courseReady(world, waypoints, result))
        return result;

    // The face straight ahead, from the collision itself.
    const NxVec3 ahead(0.0f, 0.0f, -1.0f);
    const CourseTriangles rock(*world.getScene(), kRockApproach + ahead * kRockSearch, kRockSearch);
    const CourseFace face =
        rock.firstHit(kRockApproach, kRockApproach + ahead * (2.0f * kRockSearch));
    if (!face.found) {
        result.measures.push_back("no course triangle straight ahead of the rock approach");
        return result;
    }
    result.measures.push_back(formatMeasure("face ahead at z = %.2f", face.point.z));
    result.measures.push_back(formatMeasure("face normal z = %.3f", face.normal.z));
    result.measures.push_back(formatMeasure("face normal y = %.3f", face.normal.y));
    result.measures.push_back(
        formatMeasure("face material is the steep one = %.0f", face.material == gSteepMaterial));

    world.place(0, kRockApproach, kFacingMinusZ);
    world.place(1, toNx(waypoints.getStart()) + NxVec3(0.0f, 0.0f, 5.0f), NxQuat());
    DriveRunner runner(world, options, result);
    runner.run(1.0, DriveInput());

    // Approach: the fastest closing speed; turn-round: the first step moving back out after
    // it; then the fastest speed back out.
    float approach = 0.0f;
    float rebound = 0.0f;
    double turnTime = -1.0;
    int deepPoints = 0; // hull points found well inside the rock, over all steps
    BoundsWatch bounds;
    runner.run(8.0, forwardKeys(), [&](const DriveSample& s) {
        bounds(s);
        const float closing = s.velocity.dot(ahead);
        if (turnTime < 0.0) {
            approach = std::max(approach, closing);
            if (approach > 1.0f && closing < 0.0f)
                turnTime = s.time;
        }
        if (turnTime >= 0.0)
            rebound = std::max(rebound, -closing);
        // Each hull point pulled a little towards the body: contacts may overlap by a few
        // centimetres, a craft passing into the rock takes these along.
        const NxVec3 centre = world.getBody(0)->getGlobalPosition();
        for (const NxVec3& p : world.hullPoints(0)) {
            NxVec3 towards = centre - p;
            const float length = towards.normalize();
            if (rock.isInside(p + towards * std::min(kOverlapAllowance, length)))
                ++deepPoints;
        }
    });
    result.measures.push_back(
        formatMeasure("closing speed before the impact (m/s) = %.2f", approach));
    result.measures.push_back(formatMeasure("time it turned round (s) = %.2f", turnTime));
    result.measures.push_back(
        formatMeasure("speed back out, +z, after it (m/s, max) = %.2f", rebound));
    result.measures.push_back(
        formatMeasure("hull points found inside the rock = %.0f", deepPoints));
    bounds.report(result);
    const bool steepFace =
        face.material == gSteepMaterial && face.normal.z > 0.7f && std::fabs(face.normal.y) < 0.5f;
    result.passed = steepFace && approach > 5.0f && turnTime >= 0.0 && rebound > 1.0f &&
        deepPoints == 0 && bounds.finite && bounds.keptAboveWater() &&
        bounds.maxSpeed < approach + 2.0f && bounds.maxHeight < kRockThrowHeight;
    return result;
}

namespace {

// Horizontal distance of p from the line through a and b.
float offLine(const NxVec3& a, const NxVec3& b, const NxVec3& p)
{
    NxVec3 along(b.x - a.x, 0.0f, b.z - a.z);
    const float length = along.normalize();
    const NxVec3 rel(p.x - a.x, 0.0f, p.z - a.z);
    if (length <= 0.0f)
        return std::sqrt(rel.x * rel.x + rel.z * rel.z);
    return std::fabs(rel.x * along.z - rel.z * along.x);
}

// The body's +x in the ground plane from the sample's heading.
NxVec3 forwardOf(const DriveSample& s)
{
    const float h = s.headingDegrees * NxDegToRad;
    return NxVec3(std::cos(h), 0.0f, -std::sin(h));
}

} // namespace

namespace {

// How one lap went.
struct LapOutcome {
    bool finished = false; // every waypoint in order within the limit, nothing blown up
    double lapTime = -1.0;
    double tailFirst = 0.0; // s driven with the tail at the aim
    double backwards = 0.0; // s moving tail first, however driven
    int reached = 0;        // waypoints reached
    std::string failure;    // why not, when it did not finish
};

// One lap of player 0 from the start placement moved by offset along x, driven by an
// autopilot with the given settings. The detail measures and the table go to result.
LapOutcome driveLap(const DriveTestOptions& options, const Autopilot::Settings& driver,
                    float offset, ScenarioResult& result)
{
    LapOutcome outcome;
    DriveWorld world(options.stepSeconds, DriveGround::SampleCourse);
    const WaypointList waypoints = readWaypoints();
    if (!courseReady(world, waypoints, result)) {
        outcome.failure = "no course";
        return outcome;
    }
    world.placeAtStart(toNx(waypoints.getStart()) + NxVec3(offset, 0.0f, 0.0f));

    Autopilot autopilot(driver);
    const int last = waypoints.getCount() - 1;
    int next = 0;
    bool finished = false;
    double finishTime = -1.0;
    std::string splits;
    BoundsWatch bounds;
    float topSpeedKmh = 0.0f;
    float maxDrift = 0.0f; // degrees between heading and velocity, above 5 m/s
    double maxDriftTime = 0.0;
    // The worst moment: the farthest off the line from the previous waypoint to the next.
    struct {
        float offLine = -1.0f;
        double time = 0.0;
        int next = 0;
        float speedKmh = 0.0f;
        float drift = 0.0f;
        NxVec3 position;
    } worst;

    DriveRunner runner(world, options, result);
    double tailFirst = 0.0;
    double backwards = 0.0;
    auto keys = [&](const DriveSample& s) {
        const DriveInput in = autopilot.keys(s.position, forwardOf(s), s.velocity, s.spin.y,
                                             toNx(waypoints.getWaypoint(next)),
                                             toNx(waypoints.getWaypoint(std::min(next + 1, last))));
        if (autopilot.isReversing())
            tailFirst += world.getStepSeconds();
        const NxVec3 f = forwardOf(s);
        if (s.groundSpeed > kBackwardsMinSpeed && f.x * s.velocity.x + f.z * s.velocity.z < 0.0f)
            backwards += world.getStepSeconds();
        return in;
    };
    auto watch = [&](const DriveSample& s) {
        bounds(s);
        if (s.player != 0)
            return;
        topSpeedKmh = std::max(topSpeedKmh, std::fabs(s.speedKmh));
        float drift = 0.0f;
        if (s.groundSpeed > 5.0f) {
            const NxVec3 f = forwardOf(s);
            drift = std::fabs(std::atan2(f.x * s.velocity.z - f.z * s.velocity.x,
                                         f.x * s.velocity.x + f.z * s.velocity.z)) *
                NxRadToDeg;
            if (drift > maxDrift) {
                maxDrift = drift;
                maxDriftTime = s.time;
            }
        }
        if (next > 0) {
            const float off = offLine(toNx(waypoints.getWaypoint(next - 1)),
                                      toNx(waypoints.getWaypoint(next)), s.position);
            if (off > worst.offLine) {
                worst.offLine = off;
                worst.time = s.time;
                worst.next = next;
                worst.speedKmh = s.speedKmh;
                worst.drift = drift;
                worst.position = s.position;
            }
        }
        const Vector3d at(s.position.x, s.position.y, s.position.z);
        if (waypoints.isFinished(next, at)) {
            finished = true;
            finishTime = s.time;
        }
        const int advanced = waypoints.advance(next, at);
        if (advanced != next || finished) {
            char split[32];
            std::snprintf(split, sizeof split, " %d:%.1f", next, s.time);
            splits += split;
        }
        next = advanced;
    };
    runner.drive(kLapTimeLimit, keys, watch, [&](const DriveSample&) { return finished; });
    runner.add(world.sample(0));

    result.measures.push_back(formatMeasure("lap time (s) = %.2f", finishTime));
    result.measures.push_back(formatMeasure("time limit (s) = %.0f", kLapTimeLimit));
    result.measures.push_back(
        formatMeasure("waypoints reached = %.0f", finished ? last + 1 : next));
    result.measures.push_back(formatMeasure("waypoints on the course = %.0f", last + 1));
    result.measures.push_back("waypoint:time (s) =" + splits);
    result.measures.push_back(formatMeasure("top speed (km/h) = %.1f", topSpeedKmh));
    result.measures.push_back(formatMeasure("time driven tail first (s) = %.1f", tailFirst));
    result.measures.push_back(formatMeasure("time moving tail first (s) = %.1f", backwards));
    result.measures.push_back(
        formatMeasure("largest drift, heading to velocity (deg) = %.1f", maxDrift));
    result.measures.push_back(formatMeasure("  at time (s) = %.2f", maxDriftTime));
    result.measures.push_back(formatMeasure(
        "worst moment: farthest off the line between waypoints (m) = %.1f", worst.offLine));
    result.measures.push_back(formatMeasure("  at time (s) = %.2f", worst.time));
    result.measures.push_back(formatMeasure("  heading for waypoint = %.0f", worst.next));
    result.measures.push_back(formatMeasure("  speed (km/h) = %.1f", worst.speedKmh));
    result.measures.push_back(formatMeasure("  drift (deg) = %.1f", worst.drift));
    result.measures.push_back(formatMeasure("  x (m) = %.1f", worst.position.x));
    result.measures.push_back(formatMeasure("  z (m) = %.1f", worst.position.z));
    bounds.report(result);

    outcome.lapTime = finishTime;
    outcome.tailFirst = tailFirst;
    outcome.backwards = backwards;
    outcome.reached = finished ? last + 1 : next;
    // Blowing up: thrown higher than the tallest rock, faster than the craft's top speed, or
    // spun faster than a bump or a mark can spin it.
    const struct {
        bool broken;
        const char* what;
    } failures[] = {
        {!finished, "did not finish within the time limit"},
        {!bounds.finite, "position or velocity not finite"},
        {!bounds.keptAboveWater(), "went through the water"},
        {bounds.maxHeight >= kLapThrowHeight, "thrown too high"},
        {bounds.maxSpeed >= kLapSpeedLimit, "faster than the craft can go"},
        {bounds.maxSpin >= kLapSpinLimit, "spun too fast"},
    };
    for (const auto& f : failures) {
        if (f.broken)
            outcome.failure += outcome.failure.empty() ? f.what : std::string(", ") + f.what;
    }
    outcome.finished = outcome.failure.empty();
    return outcome;
}

} // namespace

ScenarioResult runCourseLaps(const DriveTestOptions& options, bool tailFirst)
{
    ScenarioResult result;
    char name[160];
    std::snprintf(name, sizeof name, "%s from %d neighbouring starts",
                  tailFirst ? "C4. Lap: player 0 driven round the course by the autopilot"
                            : "C5. Forward-only lap: the autopilot never drives tail first",
                  kLapStarts);
    result.name = name;
    Autopilot::Settings driver;
    driver.tailFirst = tailFirst;
    const int needed = tailFirst ? kLapsNeededTailFirst : kLapsNeededNoseFirst;

    int finished = 0;
    double lapTimes = 0.0;
    double tailFirstTime = 0.0;
    double backwardsTime = 0.0;
    std::vector<std::string> lines;
    for (int i = 0; i < kLapStarts; ++i) {
        // The game's own start is driven in full view; the others only count.
        ScenarioResult quiet;
        DriveTestOptions quietOptions = options;
        quietOptions.printLive = false;
        const bool detail = kLapStartOffsets[i] == 0.0f;
        const LapOutcome lap = driveLap(detail ? options : quietOptions, driver,
                                        kLapStartOffsets[i], detail ? result : quiet);
        char line[160];
        if (lap.finished) {
            ++finished;
            lapTimes += lap.lapTime;
            tailFirstTime += lap.tailFirst;
            backwardsTime += lap.backwards;
            std::snprintf(line, sizeof line,
                          "start %+.0f m: lap %.2f s, tail first %.1f s, moving tail first %.1f s",
                          kLapStartOffsets[i], lap.lapTime, lap.tailFirst, lap.backwards);
        } else {
            std::snprintf(line, sizeof line, "start %+.0f m: FAILED at waypoint %d: %s",
                          kLapStartOffsets[i], lap.reached, lap.failure.c_str());
        }
        lines.push_back(line);
    }
    result.measures.push_back(
        formatMeasure("-- starts moved along x from the game's start (m) = %.0f", kLapStarts));
    result.measures.insert(result.measures.end(), lines.begin(), lines.end());
    result.measures.push_back(formatMeasure("laps finished = %.0f", finished));
    result.measures.push_back(formatMeasure("laps needed = %.0f", needed));
    if (finished > 0) {
        result.measures.push_back(
            formatMeasure("mean lap time of the finished laps (s) = %.2f", lapTimes / finished));
        result.measures.push_back(
            formatMeasure("share of the finished laps driven tail first (%%) = %.1f",
                          100.0 * tailFirstTime / lapTimes));
        result.measures.push_back(
            formatMeasure("share of the finished laps moving tail first (%%) = %.1f",
                          100.0 * backwardsTime / lapTimes));
    }
    result.passed = finished >= needed;
    return result;
}

std::vector<ScenarioResult> runCourseScenarios(const DriveTestOptions& options)
{
    std::vector<ScenarioResult> results;
    results.push_back(runCourseStart(options));
    results.push_back(runCourseDrive(options));
    results.push_back(runRockFace(options));
    results.push_back(runCourseLaps(options, true));
    results.push_back(runCourseLaps(options, false));
    return results;
}
