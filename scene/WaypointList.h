#pragma once

#include "scene/Vector3d.h"

#include <vector>

// A waypoint handed to the physics side: single precision, world units, y up.
struct WaypointPosition {
    float x;
    float y;
    float z;
};

// The course's waypoints in file order; waypoint 0 is the start, the last one the finish.
class WaypointList {
public:
    // Empty list, reach radius 15.
    WaypointList();

    // Replaces the list with the waypoint lines of the course file at path (fields 1 to 3
    // as x, y, z). Lines with fewer than four fields are skipped; a missing file gives none.
    void load(const char* path);

    int getCount() const;
    double getReachRadius() const;

    // Euclidean distance in world units between waypoint index and position; not a number
    // for an index outside the list.
    double distance(int index, const Vector3d& position) const;

    // The next-waypoint index after testing position against waypoint index: index + 1
    // when reached, otherwise index. The last index (and any index of an empty list) stays.
    int advance(int index, const Vector3d& position) const;

    // True when index is the last one and position has reached that waypoint.
    bool isFinished(int index, const Vector3d& position) const;

    // Waypoint 0 in single precision; the origin when the list is empty.
    WaypointPosition getStart() const;

    // Waypoint index in single precision; the origin for an index outside the list.
    WaypointPosition getWaypoint(int index) const;

    // Line strip through all waypoints in the current colour (a debugging aid).
    void draw() const;

private:
    bool isReached(int index, const Vector3d& position) const;

    std::vector<Vector3d> waypoints;
    int count;
    double reachRadius;
};
