#pragma once

#include "tools/drivetest/DriveScenarios.h"

// The drive test on the sample course's collision, built as start-up builds it; run from the
// run directory (the course file and its models are read from the working directory).

// Both craft at the start placement on waypoint 0, no keys: they settle on the water.
ScenarioResult runCourseStart(const DriveTestOptions& options);
// From there both hold forward for 10 s: they stay on or above the water and get along +x.
ScenarioResult runCourseDrive(const DriveTestOptions& options);
// Player 0 driven into the sea stack's steep face south of the first leg bounces back off it.
ScenarioResult runRockFace(const DriveTestOptions& options);
// Player 0 driven round the whole course by the autopilot, with the race's reach rule,
// within the lap time limit, from the start placement and its neighbours along the first
// leg: passes when enough of them finish. tailFirst lets the autopilot drive the tail at a
// waypoint well behind; without it, it always drives nose first.
ScenarioResult runCourseLaps(const DriveTestOptions& options, bool tailFirst);

std::vector<ScenarioResult> runCourseScenarios(const DriveTestOptions& options);
