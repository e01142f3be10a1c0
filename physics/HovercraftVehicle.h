#pragma once

#include "platform/physics/NxPhysics.h"

class NxVehicle;

// Builds one hovercraft as a physics vehicle in the SDK's scene: the body (two cooked hulls, or
// two boxes), motor and gearbox presets, four wheel-shape wheels, registered with the
// vehicle registry and turned half a turn about y. The two unnamed flags are not read.
// Null when the vehicle cannot be made (nothing is turned then).
NxVehicle* createHovercraftVehicle(const NxVec3& position, bool frontWheelDrive,
                                   bool rearWheelDrive, bool convexBody, bool unusedFlag1,
                                   bool unusedFlag2, NxPhysicsSDK* sdk);

// One player's craft as the game builds it: at the origin, both drives on, cooked hulls.
// Registered with the vehicle registry; null when refused.
NxVehicle* createCraftVehicle(NxPhysicsSDK* sdk);

// The hovercraft's hull points in the body frame (18 for the flat hull, 10 for the cabin).
NxArray<NxVec3> hovercraftHullPoints(int hull);

// Does nothing; nothing calls it.
void hovercraftUnused();
