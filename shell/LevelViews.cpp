/*
 * Forwards each drawing hook of the game world to the objects start-up builds. drawView picks
 * camera 1 or 2 by player, aims it at that player's body, which is scene actor player, and renders
 * with the race tracker's waypoints. The overlay calls bracket the head-up display pass.
 */
#include "shell/LevelViews.h"

#include "scene/ChaseCamera.h"
#include "scene/Level.h"
#include "scene/Overlay2D.h"
#include "shell/FrameLoop.h"
#include "shell/Hud.h"
#include "shell/InitGame.h"
#include "shell/InputCallbacks.h"
#include "shell/RaceTracker.h"

LevelViews gLevelViews;

void LevelViews::setFrustumCulling(bool enabled)
{
    // Frustum culling is ignored while no level exists.
    if (gLevel)
        gLevel->setFrustumCulling(enabled);
}

void LevelViews::updateLevel(double dt)
{
    // No null check here: gLevel must exist before the frame loop calls this.
    gLevel->update(dt);
}

void LevelViews::drawView(int player)
{
    // Player i's body is scene actor i; start-up checked that both exist.
    ChaseCamera* camera = player == 0 ? gCamera1 : gCamera2;
    NxActor* body = gScene->getActors()[player];
    // The whole window size is passed; the player index goes with it into the set-up.
    camera->setupView(body->getGlobalPose(), gWindowWidth, gWindowHeight, player);
    camera->render(player, gRaceTracker->getWaypointList());
}

void LevelViews::beginOverlay(float width, float height)
{
    gOverlay.begin(width, height);
}

void LevelViews::endOverlay()
{
    gOverlay.end();
}

void LevelViews::drawHud(int player, double frameTime)
{
    // Every display flag is passed on each call, so a toggled key shows on the next draw.
    gHud->draw(gRaceState, gRaceTracker, &gOverlay, gScene, player, frameTime, gShowFps,
               gShowCoordinates, gShowHelp, gFps, gFrameDependentPhysics, gFrustumCulling);
}
