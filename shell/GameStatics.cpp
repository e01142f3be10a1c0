#include "shell/GameStatics.h"

#include "physics/MyContactReport.h"
#include "physics/NxVehicleRegistry.h"

namespace {

void destroyGravity()
{
    gGravity.destroy();
}

void initMainStatics()
{
    gGravity.construct(0.0f, -10.0f, 0.0f);
}

} // namespace

StaticObject<NxVec3> gGravity(destroyGravity, initMainStatics);

void initGameStatics()
{
    initContactReport();
    initErrorStream();
    initMainStatics();
    initVehicleRegistry();
    // Particle pool goes here, last: initParticlePool() builds gParticles (100 particles,
    // identity poses) and registers destroyParticlePool, so it is destroyed first at exit.
}

namespace {

// Ahead of every ordinary static initialiser of the program, so nothing else gets to
// build one of these objects first by accident.
struct GameStaticsStartup {
    GameStaticsStartup() { initGameStatics(); }
};
__attribute__((init_priority(101))) GameStaticsStartup gGameStaticsStartup;

} // namespace
