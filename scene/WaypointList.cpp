/*
 * Holds the course's waypoints read from the course file and answers progress questions against
 * them. Every index is checked against count, so an index outside the list gives not-a-number from
 * distance, which isReached turns into false and advance and isFinished into no progress.
 */
#include "scene/WaypointList.h"

#include "scene/CourseFile.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>

WaypointList::WaypointList() : count(0), reachRadius(15.0) { }

void WaypointList::load(const char* path)
{
    waypoints.clear();
    count = 0;
    readCourseFile(path, "waypoint", 4, [this](const std::vector<std::string>& fields) {
        // Field 0 is the keyword; a line such as waypoint,10,2,-5 gives (10, 2, -5), and a field
        // that does not parse as a number gives 0.
        waypoints.emplace_back(toDouble(fields[1]), toDouble(fields[2]), toDouble(fields[3]));
        ++count;
    });
}

int WaypointList::getCount() const
{
    return count;
}

double WaypointList::getReachRadius() const
{
    return reachRadius;
}

double WaypointList::distance(int index, const Vector3d& position) const
{
    if (index < 0 || index >= count)
        return std::numeric_limits<double>::quiet_NaN();
    const Vector3d& w = waypoints[index];
    const double dx = w.x - position.x;
    const double dy = w.y - position.y;
    const double dz = w.z - position.z;
    // Waypoint (3, 4, 0) against the origin gives 5, inside the default radius of 15.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool WaypointList::isReached(int index, const Vector3d& position) const
{
    // Written so that a distance that is not a number is never within reach.
    return distance(index, position) <= reachRadius;
}

int WaypointList::advance(int index, const Vector3d& position) const
{
    if (index == count - 1)
        return index;
    if (isReached(index, position))
        return index + 1;
    return index;
}

bool WaypointList::isFinished(int index, const Vector3d& position) const
{
    if (index < count - 1)
        return false;
    // An index past the end is never finished; on an empty list count - 1 is -1 and distance(-1)
    // is not a number, so the result is false.
    return index == count - 1 && isReached(index, position);
}

WaypointPosition WaypointList::getStart() const
{
    return getWaypoint(0);
}

WaypointPosition WaypointList::getWaypoint(int index) const
{
    if (index < 0 || index >= count)
        return WaypointPosition {0.0f, 0.0f, 0.0f};
    const Vector3d& w = waypoints[index];
    return WaypointPosition {static_cast<float>(w.x), static_cast<float>(w.y),
                             static_cast<float>(w.z)};
}

void WaypointList::draw() const
{
    glPushMatrix();
    glBegin(GL_LINE_STRIP);
    for (const Vector3d& w : waypoints)
        glVertex3d(w.x, w.y, w.z);
    glEnd();
    glPopMatrix();
}
