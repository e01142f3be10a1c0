#pragma once

#include "tools/drivetest/DriveScenarios.h"

// Whether a craft has settled: its speed, height range, roll and pitch and wheels on the
// ground over the samples from a given time on.
struct SettleWatch {
    double from = 0.0;
    float maxSpeed = 0.0f;
    float minHeight = 1e9f;
    float maxHeight = -1e9f;
    float maxTilt = 0.0f;
    int minWheels = 4;

    void operator()(const DriveSample& s);
    // Below 0.1 m/s, within 2 cm of height, within 2 degrees of level, on four wheels.
    bool settled() const;
    void report(ScenarioResult& result, const char* prefix = "") const;
};
