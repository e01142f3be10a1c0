/*
 * Steps a drive world and records telemetry rows into a scenario result. run, runBoth and drive
 * each wrap a different step action and hand it to steps. steps advances the world, samples every
 * followed craft, adds rows once per report interval and stops early when done accepts player 0's
 * sample. add and steps share lastRowTime, which sets when the next row is due.
 */
#include "tools/drivetest/DriveRunner.h"

#include <cstdio>

DriveRunner::DriveRunner(DriveWorld& world, const DriveTestOptions& options, ScenarioResult& result,
                         int players) :
    world(world),
    options(options), result(result), players(players), lastRowTime(world.getTime())
{
    if (options.printLive)
        std::printf("\n== %s\n%s", result.name.c_str(), formatTableHeader().c_str());
    for (int player = 0; player < players; ++player)
        add(world.sample(player));
}

void DriveRunner::add(const DriveSample& s)
{
    result.table.push_back(s);
    lastRowTime = s.time;
    if (options.printLive)
        std::printf("%s", formatRow(s).c_str());
}

void DriveRunner::run(double seconds, const DriveInput& input, const Watch& watch, const Done& done)
{
    runBoth(seconds, input, DriveInput(), watch, done);
}

void DriveRunner::runBoth(double seconds, const DriveInput& input0, const DriveInput& input1,
                          const Watch& watch, const Done& done)
{
    // The lambda captures the inputs by reference, which is safe only because steps finishes
    // before they go out of scope.
    steps(
        seconds, [&]() { world.step(input0, input1); }, watch, done);
}

void DriveRunner::drive(double seconds, const Keys& keys, const Watch& watch, const Done& done)
{
    // Player 0's keys come from its sample before this step.
    steps(
        seconds, [&]() { world.step(keys(world.sample(0))); }, watch, done);
}

void DriveRunner::steps(double seconds, const std::function<void()>& step, const Watch& watch,
                        const Done& done)
{
    // The 1e-9 margin absorbs float drift, so 10 s of 0.01 s steps stops at 1000 steps and not
    // 1001.
    const double end = world.getTime() + seconds - 1e-9;
    while (world.getTime() < end) {
        step();
        // A half-step tolerance: with a 0.5 s interval and 0.01 s steps, a row is taken once 0.495
        // s have passed.
        const bool row =
            world.getTime() - lastRowTime >= options.reportInterval - 0.5 * options.stepSeconds;
        bool finished = false;
        for (int player = 0; player < players; ++player) {
            const DriveSample s = world.sample(player);
            if (watch)
                watch(s);
            if (row)
                add(s);
            // Only player 0 can end the run. Every followed craft still gets this step's row
            // before the loop breaks.
            if (player == 0 && done && done(s))
                finished = true;
        }
        if (finished)
            break;
    }
}

std::string formatMeasure(const char* fmt, double value)
{
    char text[128];
    // Output longer than 127 characters is cut off.
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

DriveInput forwardKeys(float steering)
{
    DriveInput in;
    in.acceleration = 1.0f;
    in.steering = steering;
    return in;
}

float wrapDegrees(float degrees)
{
    // The loops handle any number of turns, for example 540 becomes 180 and 190 becomes -170.
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}
