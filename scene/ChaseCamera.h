#pragma once

#include "platform/physics/NxPhysics.h"
#include "scene/Frustum.h"

#include <memory>

class Level;
class WaypointList;

// One player's camera: above and behind the craft, the eye one frame late, aimed at the
// craft's current position. Draws the level into the player's half of the window.
class ChaseCamera {
public:
    // The level is not owned.
    explicit ChaseCamera(Level* level);
    ChaseCamera(const ChaseCamera&) = delete;
    ChaseCamera& operator=(const ChaseCamera&) = delete;

    // For the body pose (world frame) in a window of width x height pixels: the perspective
    // projection, the viewport of half `viewport` (0 lower, 1 upper) and the view, left in
    // the modelview matrix; then the frustum is recomputed and handed to the level's course
    // models.
    void setupView(NxMat34 bodyPose, int width, int height, int viewport);
    // Draws the level for the player from the pose of the last setupView.
    void render(int player, WaypointList* waypoints);

    Frustum* getFrustum() const { return frustum.get(); }
    int getFrameCount() const { return frameCount; }

private:
    static constexpr int kHistoryLength = 1;

    Level* level;
    std::unique_ptr<Frustum> frustum;
    NxMat34 pose;
    NxMat34 poseHistory[kHistoryLength];
    int frameCount;
};
