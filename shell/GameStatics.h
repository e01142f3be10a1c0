#pragma once

#include "physics/ErrorStream.h"
#include "platform/base/StaticObject.h"
#include "platform/physics/NxPhysics.h"

// The game's process-wide objects that need building before main. They are built in this
// order, and destroyed in reverse at exit, whatever order the linker puts files in:
//   1. the contact report (physics/MyContactReport.h)
//   2. gErrorStream, the physics console output (physics/ErrorStream.h)
//   3. gGravity and the main program's other statics
//   4. the vehicle registry's gVehicles, gVehicleList, gChildVehicles
//   5. the particle pool gParticles (scene/ParticleSystem.h)
// Any of them used earlier by other start-up code is built on that first use instead.

extern StaticObject<NxVec3> gGravity; // (0, -10, 0)

// Runs the sequence above; the game calls it from its own start-up object before main.
// Safe to call again: what exists is kept.
void initGameStatics();
