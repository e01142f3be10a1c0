#pragma once

#include "platform/physics/NxPhysics.h"
#include "scene/Model.h"
#include "scene/Vector3d.h"

#include <memory>
#include <vector>

// One player's craft as the level sees it: its model, drawn at its body's pose, the waypoint
// to reach next and where it was last drawn. Its simulated vehicle is made by the constructor
// and reached through the vehicle registry (same creation order), never from here.
class Hovercraft {
public:
    // No model and no vehicle.
    Hovercraft();
    // Loads the model (an unreadable file leaves it empty), then creates the craft's vehicle
    // at the origin in the SDK's first scene: its body becomes the scene's next actor and the
    // vehicle the registry's next entry.
    Hovercraft(const char* modelPath, NxPhysicsSDK* sdk);
    Hovercraft(const Hovercraft&) = delete;
    Hovercraft& operator=(const Hovercraft&) = delete;

    // One texture per texture name of the model (needs a GL context); kept for draw.
    const std::vector<unsigned int>& loadTextures();
    // Draws the model at the body pose (world frame) on top of the current modelview matrix,
    // which it leaves as it found it, and records the pose's translation in position.
    void draw(NxMat34 pose);
    // The model's (empty) update hook.
    void updateModel();

    Model* getModel() const { return model.get(); }

    int nextWaypoint;  // index of the waypoint to reach next; advanced by the race tracker
    Vector3d position; // where the craft was last drawn; read by the race tracker

private:
    std::unique_ptr<Model> model;
    std::vector<unsigned int> textureIds;
};
