#pragma once

#include "platform/physics/NxPhysics.h"

class ChaseCamera;
class Hud;
class Level;
class NxVehicle;
class RaceState;
class RaceTracker;
class SoundPlayer;
class Timer;

// The game's long-lived objects, created once by initGame and kept until the process ends;
// the exit handler releases the physics scene and SDK.
extern NxPhysicsSDK* gPhysicsSDK; // null until the physics library has started
extern NxScene* gScene;           // the one physics scene
extern Timer* gTimer;
extern Level* gLevel;
extern ChaseCamera* gCamera1; // player 0
extern ChaseCamera* gCamera2; // player 1
extern RaceTracker* gRaceTracker;
extern RaceState* gRaceState;
extern Hud* gHud;
extern SoundPlayer* gSoundPlayer;

// Each craft starts this far from waypoint 0 along z: player 0 towards -z, player 1 towards +z.
inline constexpr double kStartSpacing = 5.0;

struct PhysicsParameter {
    NxParameter parameter;
    NxReal value;
};
// The physics SDK's settings, set in this order when the library starts.
extern const PhysicsParameter kPhysicsParameters[11];

// Starts the physics library: the SDK reporting to gErrorStream, mesh cooking with the same
// stream, then kPhysicsParameters. Null when the SDK cannot be created; nothing else is
// started then.
NxPhysicsSDK* startPhysics();

// The game's scene: gravity gGravity, contact pairs to report, and the default material
// with restitution 0 and friction 0.8 (the course collision sets it again later). Null when
// the SDK refuses the scene.
NxScene* createGameScene(NxPhysicsSDK& sdk, NxUserContactReport* report);

// True when the registry holds exactly two vehicles and their bodies are the scene's
// actors 0 and 1: player i is vehicle i and actor i everywhere else.
bool craftAreFirstActors(NxScene& scene);

// Both craft at the start: identity rotation at `start`, actor 0 kStartSpacing towards -z,
// actor 1 towards +z, each z summed in double and stored in single precision.
void placeCraftAtStart(NxScene& scene, const NxVec3& start);

// The scene reports contacts between actors of the default group (pair flags 8).
void enableContactNotification(NxScene& scene);

// A start-up step failed: one line on standard output, then exit code 1. A window that
// never races would be a failure shown as a success.
[[noreturn]] void endStartUp(const char* reason);

// Builds what the game runs on, in start-up order, after the window exists. Ends the
// process when the physics library, the scene or the two craft cannot be made.
void initGame();

// The exit handler: releases the scene (when there is one) and then the SDK, whenever the
// SDK exists.
void exitCallback();

// Walks the scene's actor indices, asking for the count before every pass; does nothing
// else. Nothing in the game calls it.
void iterateSceneActors();
