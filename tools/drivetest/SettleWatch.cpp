/*
 * Gathers, over drive samples from time from on, the highest ground speed, the height range, the
 * largest roll or pitch in either direction and the fewest wheels on the ground. settled() tests
 * these against fixed limits, and report() appends them as measures. If no sample reaches from,
 * every field keeps its start value and settled() returns true.
 */
#include "tools/drivetest/SettleWatch.h"

#include "tools/drivetest/DriveRunner.h"

#include <algorithm>
#include <cmath>
#include <string>

void SettleWatch::operator()(const DriveSample& s)
{
    // Samples before from are ignored, so the drop and bounce after placement do not count.
    if (s.time < from)
        return;
    maxSpeed = std::max(maxSpeed, s.groundSpeed);
    minHeight = std::min(minHeight, s.position.y);
    maxHeight = std::max(maxHeight, s.position.y);
    maxTilt = std::max({maxTilt, std::fabs(s.rollDegrees), std::fabs(s.pitchDegrees)});
    minWheels = std::min(minWheels, s.wheelsOnGround);
}

bool SettleWatch::settled() const
{
    return maxSpeed < 0.1f && maxHeight - minHeight < 0.02f && maxTilt < 2.0f && minWheels == 4;
}

void SettleWatch::report(ScenarioResult& result, const char* prefix) const
{
    // The prefix goes before each measure so that several craft or phases can report into one
    // result.
    const std::string p = prefix;
    result.measures.push_back(p +
                              formatMeasure("speed after settling (m/s, max) = %.4f", maxSpeed));
    result.measures.push_back(
        p + formatMeasure("height range after settling (m) = %.4f", maxHeight - minHeight));
    result.measures.push_back(
        p + formatMeasure("roll/pitch after settling (deg, max) = %.3f", maxTilt));
    result.measures.push_back(
        p + formatMeasure("wheels on ground after settling (min) = %.0f", minWheels));
}
