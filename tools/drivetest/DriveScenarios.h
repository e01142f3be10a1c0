#pragma once

#include "tools/drivetest/DriveWorld.h"

#include <string>
#include <vector>

// The drive test's scenarios: scripted keys through the game's vehicle code on flat
// ground, with a telemetry table and the measures of the handling targets.
struct ScenarioResult {
    std::string name;
    std::vector<DriveSample> table;    // one row every reportInterval
    std::vector<std::string> measures; // "name = value" lines for the summary
    bool passed = false;
};

struct DriveTestOptions {
    float stepSeconds = 0.01f;   // 100 steps per second; 1/47 s is the fixed step
    double reportInterval = 0.5; // seconds between table rows
    bool printLive = false;      // print rows to standard output as they are taken, so
                                 // the game's gear-change lines fall between them
};

// 1. Dropped from 1 m, no input: settles on four wheels.
ScenarioResult runRest(const DriveTestOptions& options);
// 2. Forward held from rest for 10 s.
ScenarioResult runAcceleration(const DriveTestOptions& options);
// 3. At about 60 km/h, forward and one steering key for 3 s (steering -1 left, +1 right).
ScenarioResult runSteering(const DriveTestOptions& options, float steering);
// 4. At about 90 km/h, reverse until stopped, released, then reverse again.
ScenarioResult runBraking(const DriveTestOptions& options);
// 5. At about 60 km/h, throttle off and Space held; then Space with forward and right.
ScenarioResult runHandBrake(const DriveTestOptions& options);
// 6. Lying on its roof, set upright, left to settle.
ScenarioResult runUprightReset(const DriveTestOptions& options);
// 7. Both craft at the start placement, pushed into each other.
ScenarioResult runStartContact(const DriveTestOptions& options);
// 8. At about 60 km/h with forward held, the left key pressed for 0.5 s and, on a fresh
// run, for 1.5 s: how fast the turn dies away once it is let go.
ScenarioResult runControllability(const DriveTestOptions& options);

// 9. Raced 8 s at full forward, shifted to top gear by hand, and restarted as the frame loop
// restarts, a countdown of controls without steps, then reverse 3 s, released, forward 4 s;
// the same from a fresh start: gear, engine and wheel speed and wheel contacts at the start
// placement, and every figure of the drive, the same in both.
ScenarioResult runRestart(const DriveTestOptions& options);

std::vector<ScenarioResult> runAllScenarios(const DriveTestOptions& options);

// The telemetry table as text, one row per sample.
std::string formatTable(const std::vector<DriveSample>& rows);
std::string formatTableHeader();
std::string formatRow(const DriveSample& row);
