/*
 * Drives one GLUT frame: displayCallback drops calls that come within 10 ms of the last drawn
 * frame, clears, ticks the timer, runs the race step, draws both split-screen views with their
 * head-up displays and then the race tracker, records the frame time for the rate average and
 * swaps. The race step reads both players' keys every frame, but steps the vehicles and the scene
 * only while the race phase is racing, and restarts the race only from the finished phase on the m
 * key.
 */
#include "shell/FrameLoop.h"

#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "platform/clock/MillisecondClock.h"
#include "platform/physics/NxPhysics.h"
#include "scene/Hovercraft.h"
#include "scene/Level.h"
#include "scene/WaypointList.h"
#include "shell/GameWorld.h"
#include "shell/InitGame.h"
#include "shell/InputCallbacks.h"
#include "shell/LevelViews.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"
#include "shell/Timer.h"

#include <GL/glut.h>

std::uint32_t gLastFrameTime = 0;
double* gFrameTimes = nullptr;
int gFrameTimeIndex = 0;
double gFps = 0.0;
GameWorld* gGameWorld = &gLevelViews;

namespace {

constexpr std::uint32_t kFrameCapMilliseconds = 10;
constexpr float kFixedStepSeconds = 0.021276595f; // 1/47 s while frame-dependent physics is off

bool held(const unsigned char* keyState, unsigned char entry)
{
    return keyState[entry] != 0;
}

float axis(bool negative, bool positive)
{
    if (negative && !positive)
        return -1.0f;
    if (positive && !negative)
        return 1.0f;
    return 0.0f;
}

// Player i's vehicle: entry i of the registry's creation order.
NxVehicle* vehicle(int player)
{
    return NxVehicleRegistry::getVehicle(player);
}

void restartRace()
{
    if (gLevel) {
        // Both craft chase waypoint 0 again; the physics reset below puts them at the start, which
        // falls back to the origin without a tracker or list.
        gLevel->getHovercraft(0)->nextWaypoint = 0;
        gLevel->getHovercraft(1)->nextWaypoint = 0;
    }
    gRaceState->phase = RACE_PHASE_COUNTDOWN;
    WaypointPosition start {0.0f, 0.0f, 0.0f};
    if (gRaceTracker && gRaceTracker->getWaypointList())
        start = gRaceTracker->getWaypointList()->getStart();
    restartCraft(*gScene, NxVec3(start.x, start.y, start.z));
}

// fillInside: player 0's pass sets fill mode inside the overlay, player 1's before it.
void drawHudPass(GameWorld& world, int player, double frameTime, bool fillInside)
{
    if (!fillInside)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    // The overlay spans the full width and half the height, one half per player; an odd height
    // loses a row, so 601 gives 300.
    world.beginOverlay(static_cast<float>(width), static_cast<float>(height / 2));
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (fillInside)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    world.drawHud(player, frameTime);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    world.endOverlay();
    // The next 3D view relies on both being back on.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

} // namespace

bool frameCapPasses(std::uint32_t now)
{
    // The cast keeps the difference unsigned across the clock's wrap: a last frame at 4294967290
    // and now at 4 give 10, which passes.
    if (static_cast<std::uint32_t>(now - gLastFrameTime) < kFrameCapMilliseconds)
        return false;
    gLastFrameTime = now;
    return true;
}

void recordFrameTime(double frameTime)
{
    if (!gFrameTimes)
        return;
    // The index moves before the write, so slot 0 is filled on the tenth call; only then has every
    // slot been written once, and the average is first taken. Ten frames of 0.02 s sum to 0.2,
    // giving 50.
    gFrameTimeIndex = (gFrameTimeIndex + 1) % kFrameRingSize;
    gFrameTimes[gFrameTimeIndex] = frameTime;
    if (gFrameTimeIndex == 0) {
        double sum = 0.0;
        for (int i = 0; i < kFrameRingSize; ++i)
            sum += gFrameTimes[i];
        gFps = kFrameRingSize / sum;
    }
}

void restartCraft(NxScene& scene, const NxVec3& start)
{
    vehicle(0)->setControls(0.0f, false, 0.0f, false, true);
    vehicle(1)->setControls(0.0f, false, 0.0f, false, true);
    vehicle(0)->resetUpright();
    vehicle(1)->resetUpright();
    NxActor** bodies = scene.getActors();
    const NxVec3 still(0.0f, 0.0f, 0.0f);
    bodies[0]->setLinearVelocity(still);
    bodies[1]->setLinearVelocity(still);
    bodies[0]->setAngularVelocity(still);
    bodies[1]->setAngularVelocity(still);
    placeCraftAtStart(scene, start);
}

PlayerControls readPlayerControls(const unsigned char* keyState, int player)
{
    const bool first = player == 0;
    const bool left = held(keyState, first ? 'a' : 'j') || held(keyState, KEY_LEFT_ARROW);
    const bool right = held(keyState, first ? 'd' : 'l') || held(keyState, KEY_RIGHT_ARROW);
    const bool forward = held(keyState, first ? 'w' : 'i') || held(keyState, KEY_UP_ARROW);
    const bool back = held(keyState, first ? 's' : 'k') || held(keyState, KEY_DOWN_ARROW);
    return PlayerControls {axis(left, right), axis(back, forward), held(keyState, KEY_SPACE)};
}

void runRaceStep(double frameTime)
{
    const bool restart = held(gKeyState, 'm');
    // Controls are handed to both vehicles in every phase; only the physics step below waits for
    // the racing phase.
    for (int player = 0; player < 2; ++player) {
        const PlayerControls controls = readPlayerControls(gKeyState, player);
        vehicle(player)->setControls(controls.steering, false, controls.acceleration, false,
                                     controls.handBrake);
    }
    if (!gRaceState)
        return;
    // Restarting sets the phase to countdown, so the racing branch below does not step physics in
    // the same frame.
    if (restart && gRaceState->phase == RACE_PHASE_FINISHED)
        restartRace();
    if (gRaceState->phase == RACE_PHASE_RACING) {
        const float step =
            gFrameDependentPhysics ? static_cast<float>(frameTime) : kFixedStepSeconds;
        // The vehicles pass their controls into the scene before simulate; fetchResults with true
        // blocks until the rigid-body step is done, so the views drawn afterwards see the new
        // poses.
        NxVehicleRegistry::updateAll(step);
        gScene->simulate(step);
        gScene->flushStream();
        gScene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }
}

void drawViews(GameWorld& world, double frameTime)
{
    if (gWireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    world.updateLevel(frameTime);
    world.drawView(0);
    drawHudPass(world, 0, frameTime, true);
    if (gWireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    world.drawView(1);
    drawHudPass(world, 1, frameTime, false);
    // After both views: the tracker tests the positions that drawing the craft stored.
    if (gRaceTracker)
        gRaceTracker->update(gLevel, gRaceState);
}

void displayCallback()
{
    // A skipped call neither clears nor swaps, so the last drawn frame stays on screen.
    if (!frameCapPasses(millisecondClock()))
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    double frameTime = 0.0;
    if (gTimer) {
        gTimer->tick();
        // Without a timer the frame time stays 0, which still goes into the rate ring.
        frameTime = gTimer->getElapsedSeconds();
    }
    if (gScene)
        runRaceStep(frameTime);
    if (NxVehicleRegistry::getActiveVehicle() && gGameWorld)
        drawViews(*gGameWorld, frameTime);
    recordFrameTime(frameTime);
    glutSwapBuffers();
}
