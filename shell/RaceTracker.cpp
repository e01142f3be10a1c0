#include "shell/RaceTracker.h"

#include "scene/Hovercraft.h"
#include "scene/Level.h"
#include "scene/WaypointList.h"
#include "shell/RaceState.h"

namespace {

// The head-up display shows these: the indices as they were at the start of the last update.
int gWaypointSnapshot1 = 0;
int gWaypointSnapshot2 = 0;
int gWinner = 0;

void stepPlayer(const WaypointList& waypoints, Hovercraft& craft, int player, RaceState& raceState)
{
    if (waypoints.isFinished(craft.nextWaypoint, craft.position)) {
        gWinner = player;
        raceState.phase = RACE_PHASE_FINISHED;
    } else {
        craft.nextWaypoint = waypoints.advance(craft.nextWaypoint, craft.position);
    }
}

} // namespace

RaceTracker::RaceTracker() : waypointList(nullptr) { }

RaceTracker::~RaceTracker()
{
    delete waypointList;
}

void RaceTracker::load(const char* path)
{
    delete waypointList;
    waypointList = new WaypointList();
    waypointList->load(path);
    gWinner = 0;
    gWaypointSnapshot1 = 0;
    gWaypointSnapshot2 = 0;
}

void RaceTracker::update(Level* level, RaceState* raceState)
{
    if (!waypointList || !level || !raceState)
        return;
    Hovercraft* craft1 = level->getHovercraft(0);
    Hovercraft* craft2 = level->getHovercraft(1);
    gWaypointSnapshot1 = craft1->nextWaypoint;
    gWaypointSnapshot2 = craft2->nextWaypoint;
    // Player 1 tests last, so a finish by both in one update makes player 1 the winner.
    stepPlayer(*waypointList, *craft1, 0, *raceState);
    stepPlayer(*waypointList, *craft2, 1, *raceState);
}

int RaceTracker::getPlayerWaypoint(int player) const
{
    return player == 0 ? gWaypointSnapshot1 : gWaypointSnapshot2;
}

int RaceTracker::getWinner() const
{
    return gWinner;
}

WaypointList* RaceTracker::getWaypointList()
{
    return waypointList;
}
