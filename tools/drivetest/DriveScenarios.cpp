#include "tools/drivetest/DriveScenarios.h"

#include "physics/NxVehicle.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxWheel.h"
#include "physics/NxWheel2.h"
#include "tools/drivetest/DriveRunner.h"
#include "tools/drivetest/SettleWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Where player 1 waits while player 0 runs a one-craft scenario.
const NxVec3 kParked(0.0f, 2.2f, 400.0f);
// Player 0's start: body origin a little above its resting height.
const NxVec3 kStart(0.0f, 2.2f, 0.0f);
// Dropped so that the lowest point of the hanging wheels is 1 m above the ground:
// mounts at body y -0.8, travel 0.4 and radius 1 below them.
const float kDropHeight = 0.8f + 0.4f + 1.0f + 1.0f;

void setUpSingle(DriveWorld& world, const NxVec3& start)
{
    world.place(0, start, NxQuat());
    world.place(1, kParked, NxQuat());
}

// Brings player 0 to a forward speed from rest on the ground.
void reachSpeed(DriveRunner& runner, float kmh)
{
    runner.run(30.0, forwardKeys(), {}, [kmh](const DriveSample& s) { return s.speedKmh >= kmh; });
}

// Player 0 comes to rest on its wheels, then holds forward up to a speed; its sample then.
DriveSample restThenReach(DriveWorld& world, DriveRunner& runner, float kmh)
{
    runner.run(2.0, DriveInput());
    reachSpeed(runner, kmh);
    return world.sample(0);
}

// Sideways speed (m/s) a held turn must reach at some point.
const float kHovercraftSlide = 5.0f;

// How long a turn is watched after the steering key is let go, and the gap between the
// yaw rates printed.
const double kYawWatchSeconds = 5.0;
const double kYawPrintInterval = 0.5;

// Yaw rate after a steering press with forward held throughout: the largest rate from the
// release on, and the time from the release until the rate first falls below half of it.
struct YawDecay {
    float peak = 0.0f;      // deg/s
    double halfTime = -1.0; // s; -1: still above half at the end of the watch
    std::string series;     // the rate every kYawPrintInterval from the release
};

YawDecay pressAndLetGo(const DriveTestOptions& options, ScenarioResult& result, double press)
{
    DriveWorld world(options.stepSeconds);
    setUpSingle(world, kStart);
    DriveRunner runner(world, options, result);
    restThenReach(world, runner, 60.0f);
    runner.run(press, forwardKeys(-1.0f));
    const double released = world.getTime();
    std::vector<std::pair<double, float>> rates = {{0.0, world.sample(0).spin.y * NxRadToDeg}};
    runner.run(kYawWatchSeconds, forwardKeys(), [&](const DriveSample& s) {
        rates.emplace_back(s.time - released, s.spin.y * NxRadToDeg);
    });

    YawDecay decay;
    size_t peakAt = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        if (std::fabs(rates[i].second) > decay.peak) {
            decay.peak = std::fabs(rates[i].second);
            peakAt = i;
        }
    }
    for (size_t i = peakAt; i < rates.size() && decay.halfTime < 0.0; ++i) {
        if (std::fabs(rates[i].second) < 0.5f * decay.peak)
            decay.halfTime = rates[i].first;
    }
    double nextPrint = 0.0;
    for (const auto& r : rates) {
        if (r.first + 0.5 * options.stepSeconds < nextPrint)
            continue;
        char value[16];
        std::snprintf(value, sizeof value, " %.1f", r.second);
        decay.series += value;
        nextPrint += kYawPrintInterval;
    }
    return decay;
}

// The countdown between the start placement and the race, in seconds: frames that set the
// controls but step nothing.
const double kCountdownSeconds = 6.5;

// What the keys after a start give: reverse for 3 s, released for a step, then forward for
// 4 s, which brakes the backward run to a stop and holds it there while held.
struct StartRun {
    // What the craft holds at the start placement, before the countdown.
    int gear = 0;
    float engineRpm = 0.0f;
    float wheelRpm = 0.0f; // mean of the driven wheels
    int wheelsOnGround = 0;
    float reverse[3] = {};   // km/h after 1, 2 and 3 s of reverse
    float braking = 0.0f;    // km/h after 0.5 s of forward
    float brakingWay = 0.0f; // m covered while forward was held
    float way = 0.0f;        // m from the start placement to the end of the run
    double stopTime = -1.0;  // s from the forward press until below 0.1 m/s
};

StartRun driveFromStart(DriveWorld& world, DriveRunner& runner)
{
    StartRun run;
    const DriveSample start = world.sample(0);
    const NxVec3 placed = start.position;
    run.gear = start.gear;
    run.engineRpm = start.rpm;
    run.wheelRpm = world.getVehicle(0)->averageWheelRpm();
    run.wheelsOnGround = start.wheelsOnGround;
    const double frames = kCountdownSeconds / world.getStepSeconds();
    for (int frame = 0; frame < frames; ++frame)
        world.holdControls(DriveInput());
    DriveInput reverse;
    reverse.acceleration = -1.0f;
    double t0 = world.getTime();
    runner.run(3.0, reverse, [&](const DriveSample& s) {
        for (int second = 1; second <= 3; ++second) {
            if (s.time - t0 <= second + 1e-6)
                run.reverse[second - 1] = s.speedKmh;
        }
    });
    runner.run(world.getStepSeconds(), DriveInput());
    t0 = world.getTime();
    const NxVec3 pressed = world.sample(0).position;
    runner.run(4.0, forwardKeys(), [&](const DriveSample& s) {
        if (s.time - t0 <= 0.5 + 1e-6)
            run.braking = s.speedKmh;
        if (run.stopTime < 0.0 && s.groundSpeed < 0.1f)
            run.stopTime = s.time - t0;
    });
    const NxVec3 end = world.sample(0).position;
    run.brakingWay = (end - pressed).magnitude();
    run.way = (end - placed).magnitude();
    return run;
}

} // namespace

ScenarioResult runRest(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "1. Rest: dropped from 1 m, no input";
    DriveWorld world(options.stepSeconds);
    setUpSingle(world, NxVec3(0.0f, kDropHeight, 0.0f));
    DriveRunner runner(world, options, result);
    SettleWatch settle;
    settle.from = 3.0;
    runner.run(6.0, DriveInput(), std::ref(settle));
    settle.report(result);
    result.passed = settle.settled();
    return result;
}

ScenarioResult runAcceleration(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "2. Acceleration: forward held from rest";
    DriveWorld world(options.stepSeconds);
    setUpSingle(world, kStart);
    DriveRunner runner(world, options, result);
    runner.run(2.0, DriveInput()); // come to rest on the wheels first
    const double t0 = world.getTime();
    const NxVec3 p0 = world.sample(0).position;
    float at4 = 0.0f;
    float at10 = 0.0f;
    float drift = 0.0f;
    runner.run(10.0, forwardKeys(), [&](const DriveSample& s) {
        drift = std::max(drift, std::fabs(s.position.z - p0.z));
        if (s.time - t0 <= 4.0 + 1e-6)
            at4 = s.speedKmh;
        at10 = s.speedKmh;
    });
    result.measures.push_back(formatMeasure("speed after 4 s (km/h) = %.1f", at4));
    result.measures.push_back(formatMeasure("speed after 10 s (km/h) = %.1f", at10));
    result.measures.push_back(formatMeasure("sideways drift over 10 s (m) = %.3f", drift));
    result.passed = at4 >= 40.0f && at10 >= 90.0f && drift < 2.0f;
    return result;
}

ScenarioResult runSteering(const DriveTestOptions& options, float steering)
{
    ScenarioResult result;
    result.name = steering < 0 ? "3a. Steering: forward and left for 3 s at 60 km/h"
                               : "3b. Steering: forward and right for 3 s at 60 km/h";
    DriveWorld world(options.stepSeconds);
    setUpSingle(world, kStart);
    DriveRunner runner(world, options, result);
    const DriveSample start = restThenReach(world, runner, 60.0f);
    float maxTilt = 0.0f;
    float maxSlide = 0.0f;
    double liftedFor = 0.0;
    double longestLift = 0.0;
    const double dt = options.stepSeconds;
    NxVehicle* craft = world.getVehicle(0);
    runner.run(3.0, forwardKeys(steering), [&](const DriveSample& s) {
        maxTilt = std::max({maxTilt, std::fabs(s.rollDegrees), std::fabs(s.pitchDegrees)});
        maxSlide = std::max(maxSlide, std::fabs(craft->getLocalVelocity().z));
        liftedFor = s.wheelsOnGround < 4 ? liftedFor + dt : 0.0;
        longestLift = std::max(longestLift, liftedFor);
    });
    const DriveSample end = world.sample(0);
    const float turned = wrapDegrees(end.headingDegrees - start.headingDegrees);
    // Counter-clockwise from above is a left turn for a craft looking along its +x.
    const float turnedOurWay = steering < 0 ? turned : -turned;
    result.measures.push_back(
        formatMeasure("speed at the start of the turn (km/h) = %.1f", start.speedKmh));
    result.measures.push_back(
        formatMeasure("heading change (deg, + counter-clockwise) = %.1f", turned));
    result.measures.push_back(formatMeasure("speed after the turn (km/h) = %.1f", end.speedKmh));
    result.measures.push_back(formatMeasure("sideways sliding speed (m/s, max) = %.2f", maxSlide));
    result.measures.push_back(
        formatMeasure("roll/pitch during the turn (deg, max) = %.2f", maxTilt));
    result.measures.push_back(
        formatMeasure("longest time with a wheel off the ground (s) = %.2f", longestLift));
    // A hovercraft slides through its turns; one that only carves has lost its character.
    result.passed = turnedOurWay >= 90.0f && maxSlide > kHovercraftSlide && maxTilt < 45.0f &&
        longestLift <= 0.25;
    return result;
}

ScenarioResult runBraking(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "4. Braking: reverse at 90 km/h, released, reverse again";
    DriveWorld world(options.stepSeconds);
    setUpSingle(world, kStart);
    DriveRunner runner(world, options, result);
    const DriveSample start = restThenReach(world, runner, 90.0f);
    DriveInput reverse;
    reverse.acceleration = -1.0f;
    runner.run(20.0, reverse, {}, [](const DriveSample& s) { return s.groundSpeed < 0.1f; });
    const DriveSample stopped = world.sample(0);
    const float distance = (stopped.position - start.position).magnitude();
    const bool brakedAll = world.getVehicle(0)->isBraking();
    runner.run(1.0, reverse); // still braking while held, standing
    runner.run(0.1, DriveInput());
    runner.run(3.0, reverse);
    const NxVec3 velocity = world.getBody(0)->getLinearVelocity();
    const NxVec3 forwardAxis = world.getBody(0)->getGlobalOrientation().getColumn(0);
    const float backwards = -velocity.dot(forwardAxis);
    result.measures.push_back(
        formatMeasure("speed when the brake came on (km/h) = %.1f", start.speedKmh));
    result.measures.push_back(formatMeasure("stopping distance (m) = %.2f", distance));
    result.measures.push_back(
        formatMeasure("backward speed after 3 s of reverse (km/h) = %.1f", backwards * 3.6f));
    result.passed = start.speedKmh >= 85.0f && distance <= 60.0f && brakedAll && backwards > 1.0f;
    return result;
}

ScenarioResult runHandBrake(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "5. Hand brake: Space at 60 km/h; then Space with forward and a steering key";
    DriveWorld world(options.stepSeconds);
    setUpSingle(world, kStart);
    DriveRunner runner(world, options, result);
    const DriveSample start = restThenReach(world, runner, 60.0f);
    DriveInput handBrake;
    handBrake.handBrake = true;
    NxVehicle* craft = world.getVehicle(0);
    runner.run(3.0, handBrake);
    const float rearBrake =
        static_cast<NxWheel2*>(craft->getWheel(2))->getWheelShape()->getBrakeTorque();
    const DriveSample end = world.sample(0);
    const float distance = (end.position - start.position).magnitude();

    // Again at 60 km/h, now with forward and the right key held too: the front pulls round
    // while the held rear slides.
    reachSpeed(runner, 60.0f);
    const DriveSample slideStart = world.sample(0);
    DriveInput slide = forwardKeys(1.0f);
    slide.handBrake = true;
    float maxSlip = 0.0f;
    runner.run(2.0, slide, [&](const DriveSample&) {
        maxSlip = std::max(maxSlip, std::fabs(craft->getLocalVelocity().z));
    });
    const DriveSample slideEnd = world.sample(0);

    result.measures.push_back(
        formatMeasure("speed when Space went down (km/h) = %.1f", start.speedKmh));
    result.measures.push_back(
        formatMeasure("speed after 3 s of hand brake (km/h) = %.1f", end.speedKmh));
    result.measures.push_back(formatMeasure("distance in those 3 s (m) = %.1f", distance));
    result.measures.push_back(
        formatMeasure("brake torque on a rear wheel while held = %.0f", rearBrake));
    result.measures.push_back(
        formatMeasure("with forward and the right key: heading change in 2 s (deg) = %.1f",
                      wrapDegrees(slideEnd.headingDegrees - slideStart.headingDegrees)));
    result.measures.push_back(formatMeasure(
        "with forward and the right key: sideways sliding speed (m/s, max) = %.2f", maxSlip));
    result.passed = end.speedKmh < 0.7f * start.speedKmh && rearBrake == 1000.0f;
    return result;
}

ScenarioResult runUprightReset(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "6. Upright reset: on its roof, resetUpright, settle";
    DriveWorld world(options.stepSeconds);
    NxQuat heading(30.0f, NxVec3(0.0f, 1.0f, 0.0f));
    NxQuat roof(180.0f, NxVec3(1.0f, 0.0f, 0.0f));
    setUpSingle(world, NxVec3(0.0f, 1.5f, 0.0f));
    world.place(0, NxVec3(0.0f, 1.5f, 0.0f), heading * roof);
    DriveRunner runner(world, options, result);
    runner.run(3.0, DriveInput());
    const DriveSample onRoof = world.sample(0);
    world.getVehicle(0)->resetUpright();
    const DriveSample reset = world.sample(0);
    runner.add(reset);
    SettleWatch settle;
    settle.from = world.getTime() + 3.0;
    runner.run(6.0, DriveInput(), std::ref(settle));
    const float headingKept = std::fabs(wrapDegrees(reset.headingDegrees - onRoof.headingDegrees));
    result.measures.push_back(
        formatMeasure("wheels on ground while on the roof = %.0f", onRoof.wheelsOnGround));
    result.measures.push_back(
        formatMeasure("heading before the reset (deg) = %.2f", onRoof.headingDegrees));
    result.measures.push_back(
        formatMeasure("heading after the reset (deg) = %.2f", reset.headingDegrees));
    settle.report(result);
    result.passed = headingKept < 1.0f && settle.settled();
    return result;
}

ScenarioResult runStartContact(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "7. Start: both craft at the start placement, pushed together";
    DriveWorld world(options.stepSeconds);
    world.placeAtStart(kStart);
    // Closing at 1 m/s each: the 0.8 m gap between the hulls closes in well under a second.
    world.getBody(0)->setLinearVelocity(NxVec3(0.0f, 0.0f, 1.0f));
    world.getBody(1)->setLinearVelocity(NxVec3(0.0f, 0.0f, -1.0f));
    DriveRunner runner(world, options, result);
    float maxSpeed = 0.0f;
    float maxSpin = 0.0f;
    float maxHeight = 0.0f;
    bool finite = true;
    auto watch = [&](const DriveSample&) {
        for (int player = 0; player < 2; ++player) {
            NxActor* body = world.getBody(player);
            const NxVec3 v = body->getLinearVelocity();
            const NxVec3 w = body->getAngularVelocity();
            const NxVec3 p = body->getGlobalPosition();
            finite = finite && v.isFinite() && w.isFinite() && p.isFinite();
            maxSpeed = std::max(maxSpeed, v.magnitude());
            maxSpin = std::max(maxSpin, w.magnitude());
            maxHeight = std::max(maxHeight, p.y);
        }
    };
    runner.run(3.0, DriveInput(), watch);
    runner.run(3.0, forwardKeys(), watch);
    result.measures.push_back(formatMeasure(
        "craft-to-craft contact pairs handed to the registry = %.0f", world.getVehiclePairCount()));
    result.measures.push_back(
        formatMeasure("largest speed of either craft (m/s) = %.2f", maxSpeed));
    result.measures.push_back(
        formatMeasure("largest spin of either craft (rad/s) = %.2f", maxSpin));
    result.measures.push_back(formatMeasure("highest body position (m) = %.2f", maxHeight));
    result.passed = finite && world.getVehiclePairCount() > 0 && maxSpeed < 40.0f &&
        maxSpin < 5.0f && maxHeight < 5.0f;
    return result;
}

ScenarioResult runControllability(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "8. Controllability: left pressed for 0.5 s and 1.5 s at 60 km/h, forward held";
    // Press length (s) and the longest the turn may take to halve once let go (s).
    const struct {
        double press;
        double halfLimit;
    } presses[] = {{0.5, 1.5}, {1.5, 2.0}};
    result.passed = true;
    for (const auto& p : presses) {
        const YawDecay decay = pressAndLetGo(options, result, p.press);
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%.1f s press: ", p.press);
        result.measures.push_back(
            prefix + std::string("yaw rate every 0.5 s from letting go (deg/s) =") + decay.series);
        result.measures.push_back(
            prefix + formatMeasure("largest yaw rate after letting go (deg/s) = %.1f", decay.peak));
        result.measures.push_back(
            prefix + formatMeasure("time until below half of it (s) = %.2f", decay.halfTime));
        // The press must have turned the craft for the decay to mean anything.
        result.passed = result.passed && decay.peak > 5.0f && decay.halfTime >= 0.0 &&
            decay.halfTime < p.halfLimit;
    }
    return result;
}

ScenarioResult runRestart(const DriveTestOptions& options)
{
    ScenarioResult result;
    result.name = "9. Restart: raced 8 s, shifted to top gear and restarted, then reverse 3 s "
                  "and forward 4 s, against a fresh start";
    StartRun runs[2]; // fresh, restarted
    for (int restarted = 0; restarted < 2; ++restarted) {
        DriveWorld world(options.stepSeconds);
        world.placeAtStart(kStart);
        DriveRunner runner(world, options, result);
        if (restarted) {
            runner.run(8.0, forwardKeys());
            // On flat ground the craft never leaves gear 1, on the course it does: shifted up
            // by hand, a gear kept over the restart shows.
            NxVehicle* craft = world.getVehicle(0);
            while (craft->getGears()->getGear() < craft->getGears()->getMaxGear())
                craft->gearUp();
            const DriveSample raced = world.sample(0);
            result.measures.push_back(
                formatMeasure("speed at the restart (km/h) = %.1f", raced.speedKmh));
            result.measures.push_back(formatMeasure("gear at the restart = %.0f", raced.gear));
            world.restart(kStart);
            runner.add(world.sample(0));
        }
        runs[restarted] = driveFromStart(world, runner);
    }
    struct Figure {
        const char* name;
        float fresh, restarted;
    };
    const Figure placed[] = {
        {"gear at the start placement", static_cast<float>(runs[0].gear),
         static_cast<float>(runs[1].gear)},
        {"engine rpm at the start placement", runs[0].engineRpm, runs[1].engineRpm},
        {"driven wheels' rpm at the start placement", runs[0].wheelRpm, runs[1].wheelRpm},
        {"wheels on the ground at the start placement", static_cast<float>(runs[0].wheelsOnGround),
         static_cast<float>(runs[1].wheelsOnGround)},
    };
    const Figure driven[] = {
        {"reverse 1 s (km/h)", runs[0].reverse[0], runs[1].reverse[0]},
        {"reverse 2 s (km/h)", runs[0].reverse[1], runs[1].reverse[1]},
        {"reverse 3 s (km/h)", runs[0].reverse[2], runs[1].reverse[2]},
        {"forward 0.5 s, braking (km/h)", runs[0].braking, runs[1].braking},
        {"way while forward was held (m)", runs[0].brakingWay, runs[1].brakingWay},
        {"time until stopped (s)", static_cast<float>(runs[0].stopTime),
         static_cast<float>(runs[1].stopTime)},
        {"way from the start (m)", runs[0].way, runs[1].way},
    };
    // The second start must be the first, to the last bit: both worlds step the same craft
    // from the same pose and state, so any difference is state the restart left behind. A
    // wheel contact kept over the restart changes a single step, which a tolerance would
    // hide at 100 steps/s.
    auto same = [&result](const Figure& f) {
        char line[192];
        std::snprintf(line, sizeof line, "%s: fresh %.2f, restarted %.2f, difference %.3g", f.name,
                      f.fresh, f.restarted, f.restarted - f.fresh);
        result.measures.push_back(line);
        return f.restarted == f.fresh;
    };
    result.passed = runs[0].reverse[2] > 20.0f;
    for (const Figure& f : placed)
        result.passed = same(f) && result.passed;
    // A figure of 0 would be the same whatever the restart left behind.
    for (const Figure& f : driven)
        result.passed = same(f) && f.fresh > 0.0f && result.passed;
    return result;
}

std::vector<ScenarioResult> runAllScenarios(const DriveTestOptions& options)
{
    std::vector<ScenarioResult> results;
    results.push_back(runRest(options));
    results.push_back(runAcceleration(options));
    results.push_back(runSteering(options, -1.0f));
    results.push_back(runSteering(options, 1.0f));
    results.push_back(runBraking(options));
    results.push_back(runHandBrake(options));
    results.push_back(runUprightReset(options));
    results.push_back(runStartContact(options));
    results.push_back(runControllability(options));
    results.push_back(runRestart(options));
    return results;
}

std::string formatTableHeader()
{
    return "  time  km/h gear   rpm        x       y        z  heading wheels craft\n";
}

std::string formatRow(const DriveSample& s)
{
    char line[160];
    std::snprintf(line, sizeof line, "%6.2f %5.1f %4d %5.0f %8.2f %7.3f %8.2f %8.2f %6d %5d\n",
                  s.time, s.speedKmh, s.gear, s.rpm, s.position.x, s.position.y, s.position.z,
                  s.headingDegrees, s.wheelsOnGround, s.player);
    return line;
}

std::string formatTable(const std::vector<DriveSample>& rows)
{
    std::string text = formatTableHeader();
    for (const DriveSample& s : rows)
        text += formatRow(s);
    return text;
}
