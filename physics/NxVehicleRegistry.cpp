/*
 * Keeps the process-wide vehicle record in three containers built by initVehicleRegistry. A set of
 * main vehicles answers membership, a vector holds the same vehicles in registration order for
 * indexing, and a second set holds the child vehicles. The active vehicle is an index into that
 * vector plus a cached pointer, which refreshActiveVehicle recomputes after every change to
 * either.
 */
#include "physics/NxVehicleRegistry.h"

#include "physics/NxVehicle.h"

namespace {

void destroyVehicles()
{
    gVehicles.destroy();
}
void destroyVehicleList()
{
    gVehicleList.destroy();
}
void destroyChildVehicles()
{
    gChildVehicles.destroy();
}

// Plain data: set before any code runs.
int gActiveVehicleIndex = -1;
NxVehicle* gActiveVehicle = nullptr;

// An index outside the list, -1 included, leaves no active vehicle.
void refreshActiveVehicle()
{
    const std::vector<NxVehicle*>& list = gVehicleList.get();
    if (gActiveVehicleIndex >= 0 && static_cast<size_t>(gActiveVehicleIndex) < list.size())
        gActiveVehicle = list[gActiveVehicleIndex];
    else
        gActiveVehicle = nullptr;
}

} // namespace

StaticObject<std::set<NxVehicle*>> gVehicles(destroyVehicles);
StaticObject<std::vector<NxVehicle*>> gVehicleList(destroyVehicleList);
StaticObject<std::set<NxVehicle*>> gChildVehicles(destroyChildVehicles);

void initVehicleRegistry()
{
    gVehicles.construct();
    gVehicleList.construct();
    gChildVehicles.construct();
}

void NxVehicleRegistry::addVehicle(NxVehicle* vehicle)
{
    if (isVehicle(vehicle))
        return;
    gVehicles.get().insert(vehicle);
    gVehicleList.get().push_back(vehicle);
}

void NxVehicleRegistry::addChildVehicle(NxVehicle* vehicle)
{
    // A pointer already registered as a main vehicle is not also made a child.
    if (isVehicle(vehicle))
        return;
    gChildVehicles.get().insert(vehicle);
}

bool NxVehicleRegistry::isVehicle(NxVehicle* vehicle)
{
    return gVehicles.get().count(vehicle) > 0 || gChildVehicles.get().count(vehicle) > 0;
}

void NxVehicleRegistry::updateAll(float dt)
{
    // The sets iterate in pointer order, not registration order.
    for (NxVehicle* vehicle : gVehicles.get())
        vehicle->update(dt);
    for (NxVehicle* vehicle : gChildVehicles.get())
        vehicle->update(dt);
}

void NxVehicleRegistry::selectNext()
{
    // With 3 vehicles the index runs -1, 0, 1, 2, then back to -1, so the cycle passes through
    // "none".
    gActiveVehicleIndex++;
    if (gActiveVehicleIndex >= static_cast<int>(getVehicleCount()))
        gActiveVehicleIndex = -1;
    refreshActiveVehicle();
}

void NxVehicleRegistry::setActiveIndex(int index)
{
    // The index is stored unchecked; an out-of-range index leaves the active vehicle null but is
    // still returned by getActiveIndex.
    gActiveVehicleIndex = index;
    refreshActiveVehicle();
}

int NxVehicleRegistry::getActiveIndex()
{
    return gActiveVehicleIndex;
}

NxVehicle* NxVehicleRegistry::getActiveVehicle()
{
    return gActiveVehicle;
}

unsigned NxVehicleRegistry::getVehicleCount()
{
    // The set and the list always hold the same main vehicles, so either size serves.
    return static_cast<unsigned>(gVehicles.get().size());
}

NxVehicle* NxVehicleRegistry::getVehicle(int index)
{
    const std::vector<NxVehicle*>& list = gVehicleList.get();
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[index];
}

void NxVehicleRegistry::dispatchContactPair(const NxContactPair& pair)
{
    for (unsigned side = 0; side < 2; ++side) {
        if (!pair.actors[side])
            continue;
        // Whatever userData holds, only a pointer found in the registry is called.
        NxVehicle* vehicle = static_cast<NxVehicle*>(pair.actors[side]->userData);
        if (isVehicle(vehicle))
            vehicle->processContactPair(pair, side);
    }
}

void NxVehicleRegistry::drawAll(bool debug)
{
    for (NxVehicle* vehicle : gVehicleList.get())
        vehicle->draw(debug);
    for (NxVehicle* vehicle : gChildVehicles.get())
        vehicle->draw(debug);
}

void NxVehicleRegistry::removeVehicle(NxVehicle* vehicle)
{
    gChildVehicles.get().erase(vehicle);
    // Removing an entry before the active one shifts the list, so the same index then names the
    // next vehicle.
    if (gVehicles.get().erase(vehicle) > 0) {
        std::vector<NxVehicle*>& list = gVehicleList.get();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == vehicle) {
                list.erase(it);
                break;
            }
        }
    }
    if (gActiveVehicleIndex >= static_cast<int>(getVehicleCount()))
        gActiveVehicleIndex = -1;
    refreshActiveVehicle();
}
