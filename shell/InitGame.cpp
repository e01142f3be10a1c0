#include "shell/InitGame.h"

#include "physics/ErrorStream.h"
#include "physics/MyContactReport.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "scene/ChaseCamera.h"
#include "scene/Course.h"
#include "scene/CourseCollision.h"
#include "scene/CourseFile.h"
#include "scene/Level.h"
#include "scene/WaypointList.h"
#include "shell/FrameLoop.h"
#include "shell/GameStatics.h"
#include "shell/Hud.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"
#include "shell/SoundPlayer.h"
#include "shell/Timer.h"

#include <cstdio>
#include <cstdlib>

NxPhysicsSDK* gPhysicsSDK = nullptr;
NxScene* gScene = nullptr;
Timer* gTimer = nullptr;
Level* gLevel = nullptr;
ChaseCamera* gCamera1 = nullptr;
ChaseCamera* gCamera2 = nullptr;
RaceTracker* gRaceTracker = nullptr;
RaceState* gRaceState = nullptr;
Hud* gHud = nullptr;
SoundPlayer* gSoundPlayer = nullptr;

const PhysicsParameter kPhysicsParameters[11] = {
    {NX_SKIN_WIDTH, 0.025f},
    {NX_VISUALIZATION_SCALE, 1.0f},
    {NX_VISUALIZE_BODY_AXES, 1.0f},
    {NX_VISUALIZE_JOINT_LOCAL_AXES, 1.0f},
    {NX_VISUALIZE_JOINT_WORLD_AXES, 1.0f},
    {NX_VISUALIZE_COLLISION_SHAPES, 1.0f},
    {NX_VISUALIZE_COLLISION_AXES, 1.0f},
    {NX_VISUALIZE_CONTACT_POINT, 1.0f},
    {NX_VISUALIZE_CONTACT_NORMAL, 1.0f},
    {NX_VISUALIZE_CONTACT_ERROR, 1.0f},
    {NX_ADAPTIVE_FORCE, 0.0f},
};

namespace {

// Start-up's default material; the course collision replaces it with its own.
constexpr NxReal kStartRestitution = 0.0f;
constexpr NxReal kStartFriction = 0.8f;

} // namespace

NxPhysicsSDK* startPhysics()
{
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &gErrorStream.get());
    if (!sdk)
        return nullptr;
    NxInitCooking(nullptr, &gErrorStream.get());
    for (const PhysicsParameter& p : kPhysicsParameters)
        sdk->setParameter(p.parameter, p.value);
    return sdk;
}

NxScene* createGameScene(NxPhysicsSDK& sdk, NxUserContactReport* report)
{
    NxSceneDesc sceneDesc;
    sceneDesc.gravity = gGravity.get();
    sceneDesc.userContactReport = report;
    NxScene* scene = sdk.createScene(sceneDesc);
    if (!scene)
        return nullptr;
    NxMaterial* defaultMaterial = scene->getMaterialFromIndex(0);
    defaultMaterial->setRestitution(kStartRestitution);
    defaultMaterial->setStaticFriction(kStartFriction);
    defaultMaterial->setDynamicFriction(kStartFriction);
    return scene;
}

bool craftAreFirstActors(NxScene& scene)
{
    if (NxVehicleRegistry::getVehicleCount() != 2 || scene.getNbActors() < 2)
        return false;
    NxActor** actors = scene.getActors();
    for (int player = 0; player < 2; ++player) {
        if (actors[player] != NxVehicleRegistry::getVehicle(player)->getActor())
            return false;
    }
    return true;
}

void placeCraftAtStart(NxScene& scene, const NxVec3& start)
{
    NxActor** actors = scene.getActors();
    for (int player = 0; player < 2; ++player) {
        NxMat34 pose; // identity rotation
        const double offset = player == 0 ? -kStartSpacing : kStartSpacing;
        pose.t.set(start.x, start.y, static_cast<NxReal>(start.z + offset));
        actors[player]->setGlobalPose(pose);
    }
}

void enableContactNotification(NxScene& scene)
{
    scene.setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH);
}

void endStartUp(const char* reason)
{
    std::printf("Hovercraft cannot start: %s\n", reason);
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
}

void initGame()
{
    // 1-3. Physics library, cooking and its parameters. Without them nothing can race.
    gPhysicsSDK = startPhysics();
    if (!gPhysicsSDK)
        endStartUp("the physics library did not start");

    // 4-5. The scene with gravity, the contact report and the default material.
    gScene = createGameScene(*gPhysicsSDK, getContactReport());
    if (!gScene)
        endStartUp("the physics scene was not created");

    // 6. Frame timing. The tick comes before the loading, so the first frame's time covers it.
    gFps = 0.0;
    gFrameTimeIndex = 0;
    gFrameTimes = new double[kFrameRingSize]();
    gTimer = new Timer();
    gTimer->reset();
    gTimer->tick();

    // 7. Level: hovercraft 1 and 2 with their vehicles (scene actors 0 and 1, nothing
    //    before them), their sprays, then the course, sky and water. Culling is F6's start.
    gLevel = new Level(gPhysicsSDK);
    gLevel->setFrustumCulling(true);
    gLevel->setWobble(true);
    gLevel->prepareModels();
    // Start placement, views, restart and the upright keys all address player i as actor i.
    if (!craftAreFirstActors(*gScene))
        endStartUp("the two hovercraft could not be built");

    // 8. One chase camera per player.
    gCamera1 = new ChaseCamera(gLevel);
    gCamera2 = new ChaseCamera(gLevel);

    // 9. Race tracker with the course's waypoints.
    gRaceTracker = new RaceTracker();
    gRaceTracker->load(kCourseFile);

    // 10. Race state in the countdown: the first frames make no physics step.
    gRaceState = new RaceState();
    gRaceState->phase = RACE_PHASE_COUNTDOWN;

    // 11. Both craft at waypoint 0.
    const WaypointPosition start = gRaceTracker->getWaypointList()->getStart();
    placeCraftAtStart(*gScene, NxVec3(start.x, start.y, start.z));

    // 12. Head-up display with its race images.
    gHud = new Hud();

    // 13. Music; a sound failure ends the process here.
    gSoundPlayer = new SoundPlayer();
    gSoundPlayer->init();

    // 14. Course collision: its static actors come after the two craft.
    createCourseCollision(gLevel, gScene);

    // 15. Contacts between the actors of the default group go to the contact report.
    enableContactNotification(*gScene);
}

void exitCallback()
{
    if (!gPhysicsSDK)
        return;
    if (gScene)
        gPhysicsSDK->releaseScene(*gScene);
    gPhysicsSDK->release();
}

void iterateSceneActors()
{
    if (!gScene)
        return;
    for (NxU32 i = 0; i < gScene->getNbActors(); ++i) { }
}
