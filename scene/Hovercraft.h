#pragma once

#include "scene/Vector3d.h"

// One player's craft as the level sees it. Its simulated vehicle is reached through the
// vehicle registry (same creation order), never from here.
class Hovercraft {
public:
    Hovercraft() : nextWaypoint(0), position() { }

    int nextWaypoint;  // index of the waypoint to reach next; advanced by the race tracker
    Vector3d position; // where the craft was last drawn; read by the race tracker
};
