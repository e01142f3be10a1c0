#pragma once

// The physics layer: everything the game uses from it.
#include "platform/physics/NxArray.h"
#include "platform/physics/NxBox.h"
#include "platform/physics/NxCapsule.h"
#include "platform/physics/NxContactPair.h"
#include "platform/physics/NxCooking.h"
#include "platform/physics/NxMat34.h"
#include "platform/physics/NxMeshData.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxShapes.h"
#include "platform/physics/NxUtilLib.h"
#include "platform/physics/NxWheelShape.h"
