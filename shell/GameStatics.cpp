#include "shell/GameStatics.h"

#include "physics/MyContactReport.h"
#include "physics/NxVehicleRegistry.h"
#include "scene/ParticleSystem.h"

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
    // Last, so it is destroyed first at exit.
    initParticlePool();
}

namespace {

// Ahead of every ordinary static initialiser of the program, so nothing else gets to
// build one of these objects first by accident.
struct GameStaticsStartup {
    GameStaticsStartup() { initGameStatics(); }
};
__attribute__((init_priority(101))) GameStaticsStartup gGameStaticsStartup;

} // namespace
