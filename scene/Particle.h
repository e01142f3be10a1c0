#pragma once

#include "platform/physics/NxMat34.h"
#include "platform/physics/NxVec3.h"

// One spray particle of the shared pool. position, velocity and gravity are in the viewer's
// axes around the emission point (see ParticleSystem::draw), not in the world's.
class Particle {
public:
    // Identity pose, every other field 0.
    Particle() : life(0.0f), fade(0.0f), colour {0.0f, 0.0f, 0.0f} { pose.id(); }

    float life;      // 1 at emission, falls by fade per step; also the colour's alpha
    float fade;      // life lost per step
    float colour[3]; // r, g, b
    NxVec3 position; // offset from the emission point
    NxVec3 velocity; // change of position per unit of step
    NxVec3 gravity;  // added to velocity at every step
    NxMat34 pose;    // the emitter body's global pose at emission
};
