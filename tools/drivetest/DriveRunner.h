#pragma once

#include "tools/drivetest/DriveScenarios.h"

#include <functional>
#include <string>

// Steps a drive world with held keys and keeps a scenario's telemetry table: one row per
// followed craft every report interval, printed live when asked so that the game's
// gear-change lines fall between the rows.
class DriveRunner {
public:
    using Watch = std::function<void(const DriveSample&)>;
    using Done = std::function<bool(const DriveSample&)>;
    using Keys = std::function<DriveInput(const DriveSample&)>;

    // players: 1 follows player 0 only, 2 follows both craft.
    DriveRunner(DriveWorld& world, const DriveTestOptions& options, ScenarioResult& result,
                int players = 1);

    // Adds a row to the table (and prints it when printing live).
    void add(const DriveSample& s);

    // Steps with player 0 holding input and player 1 holding nothing, for the given time or
    // until done(player 0's sample). watch sees every followed craft's sample of every step.
    void run(double seconds, const DriveInput& input, const Watch& watch = {},
             const Done& done = {});
    // The same with keys for both players.
    void runBoth(double seconds, const DriveInput& input0, const DriveInput& input1,
                 const Watch& watch = {}, const Done& done = {});
    // Player 0's keys chosen each step from its latest sample; player 1 holds nothing.
    void drive(double seconds, const Keys& keys, const Watch& watch = {}, const Done& done = {});

private:
    void steps(double seconds, const std::function<void()>& step, const Watch& watch,
               const Done& done);

    DriveWorld& world;
    const DriveTestOptions& options;
    ScenarioResult& result;
    int players;
    double lastRowTime;
};

// "name = value" with a printf format for the value.
std::string formatMeasure(const char* fmt, double value);
// Forward held, with an optional steering key.
DriveInput forwardKeys(float steering = 0.0f);
// An angle brought into (-180, 180].
float wrapDegrees(float degrees);
