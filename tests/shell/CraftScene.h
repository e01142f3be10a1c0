#pragma once

#include "physics/CourseCollision.h"
#include "physics/HovercraftVehicle.h"
#include "physics/MyContactReport.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel2.h"
#include "shell/InitGame.h"

// The game's scene made by start-up's own steps, with both craft as actors 0 and 1 and
// the water box under them, installed as gPhysicsSDK and gScene while the object lives.
class CraftScene {
public:
    CraftScene()
    {
        gPhysicsSDK = startPhysics();
        if (gPhysicsSDK)
            gScene = createGameScene(*gPhysicsSDK, getContactReport());
        if (!gScene)
            return;
        for (NxVehicle*& vehicle : craft)
            vehicle = createCraftVehicle(gPhysicsSDK);
        ready = craftAreFirstActors(*gScene);
        createWaterBox(*gScene);
    }

    ~CraftScene()
    {
        for (NxVehicle* vehicle : craft) {
            if (vehicle) {
                NxVehicleRegistry::removeVehicle(vehicle);
                delete vehicle;
            }
        }
        NxVehicleRegistry::setActiveIndex(-1);
        if (gPhysicsSDK)
            gPhysicsSDK->release();
        gPhysicsSDK = nullptr;
        gScene = nullptr;
        NxWheel2::forgetWheelShapeMaterial();
    }

    CraftScene(const CraftScene&) = delete;
    CraftScene& operator=(const CraftScene&) = delete;

    NxActor* body(int player) const { return gScene->getActors()[player]; }

    // Puts a craft at a pose, at rest.
    void place(int player, const NxVec3& position, const NxQuat& orientation = NxQuat()) const
    {
        body(player)->setGlobalPosition(position);
        body(player)->setGlobalOrientationQuat(orientation);
        body(player)->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
        body(player)->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
    }

    // Scene steps alone, without vehicle updates.
    void settle(int steps, float dt = 0.01f) const
    {
        for (int i = 0; i < steps; ++i) {
            gScene->simulate(dt);
            gScene->flushStream();
            gScene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    NxVehicle* craft[2] = {nullptr, nullptr};
    bool ready = false; // both craft are the scene's actors 0 and 1
};
