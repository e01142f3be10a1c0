#pragma once

#include "platform/base/StaticObject.h"

#include <set>
#include <vector>

class NxVehicle;
class NxContactPair;

// The process-wide record of every vehicle: main vehicles in registration order (entry i
// is player i's), child vehicles, and one active vehicle by index (-1: none). Holds
// pointers only; nothing is ever removed.
class NxVehicleRegistry {
public:
    // Register a main or child vehicle; a pointer already registered either way is ignored.
    static void addVehicle(NxVehicle* vehicle);
    static void addChildVehicle(NxVehicle* vehicle);
    static bool isVehicle(NxVehicle* vehicle);

    // Steps every main vehicle, then every child vehicle (dt in seconds).
    static void updateAll(float dt);

    // Active index +1; past the last main vehicle it becomes -1.
    static void selectNext();
    static void setActiveIndex(int index);
    static int getActiveIndex();
    static NxVehicle* getActiveVehicle();

    static unsigned getVehicleCount();
    // Main vehicle by registration index (player i), or null outside the list.
    static NxVehicle* getVehicle(int index);

    // Hands the pair to the vehicle on each side: actor 0's first, then actor 1's.
    static void dispatchContactPair(const NxContactPair& pair);

    static void drawAll(bool debug);

    // Forgets a vehicle (main or child) before its owner deletes it; the game never does,
    // tools and tests that build several scenes in one process do. An active index that
    // no longer points into the list becomes -1.
    static void removeVehicle(NxVehicle* vehicle);
};

// The containers, built by the game's start-up sequence in this order (and destroyed in
// reverse); declared here only for that sequence and its test.
extern StaticObject<std::set<NxVehicle*>> gVehicles;
extern StaticObject<std::vector<NxVehicle*>> gVehicleList;
extern StaticObject<std::set<NxVehicle*>> gChildVehicles;
void initVehicleRegistry();
