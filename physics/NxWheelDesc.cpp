/*
 * Fills a wheel description with default values and checks its hull size and steering flags before
 * use.
 */
#include "physics/NxWheelDesc.h"

#include <cstdio>

// hullSegments starts at 0 (no hull) so that a description nobody filled is still sound.
NxWheelDesc::NxWheelDesc() : hullSegments(0)
{
    setToDefault();
}

void NxWheelDesc::setToDefault()
{
    position.set(0.0f, 0.0f, 0.0f);
    radius = 1.0f;
    width = 0.1f;
    suspensionTravel = 1.0f;
    suspensionSpring = 1.0f;
    suspensionBias = 0.0f;
    lateralFriction = 1.0f;
    longitudinalFriction = 1.0f;
    wheelFlags = 0;
}

bool NxWheelDesc::isValid() const
{
    // A hull needs at least 4 segments; 0 means none.
    if (hullSegments > 0 && hullSegments < 4)
        return false;
    // The two steering modes exclude each other.
    if ((wheelFlags & NX_WF_STEERABLE_AUTO) && (wheelFlags & NX_WF_STEERABLE_INPUT)) {
        std::fprintf(
            stderr,
            "NX_WF_STEERABLE_AUTO and NX_WF_STEERABLE_INPUT not permitted at the same time\n");
        return false;
    }
    return true;
}
