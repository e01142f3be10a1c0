#pragma once

#include "PhysicsTestScene.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleDesc.h"
#include "physics/NxVehicleGearDesc.h"
#include "physics/NxVehicleMotorDesc.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel2.h"
#include "physics/NxWheelDesc.h"
#include "platform/physics/NxPhysics.h"

#include <gtest/gtest.h>

#include <vector>

// A scene with gravity 10 and a large ground box (top at y = 0) for the vehicle tests.
// Vehicles made through it are taken out of the registry and deleted at the end.
class VehicleTestScene : public PhysicsTestScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PhysicsTestScene::SetUp());
        NxInitCooking();
        NxBoxShapeDesc box;
        box.dimensions.set(1000.0f, 1.0f, 1000.0f);
        box.localPose.t.set(0.0f, -1.0f, 0.0f);
        NxActorDesc groundDesc;
        groundDesc.shapes.pushBack(&box);
        ground = scene->createActor(groundDesc);
        NxVehicleRegistry::setActiveIndex(-1);
    }

    void TearDown() override
    {
        for (NxVehicle* vehicle : made) {
            NxVehicleRegistry::removeVehicle(vehicle);
            delete vehicle;
        }
        made.clear();
        NxVehicleRegistry::setActiveIndex(-1);
        PhysicsTestScene::TearDown();
        NxWheel2::forgetWheelShapeMaterial();
    }

    NxVehicle* keep(NxVehicle* vehicle)
    {
        if (vehicle)
            made.push_back(vehicle);
        return vehicle;
    }

    // A 100 kg box, 2 x 0.6 x 2 m, centred at height y: a body for single wheels to hang from.
    NxActor* makeWheelBody(float y)
    {
        NxBoxShapeDesc box;
        box.dimensions.set(1.0f, 0.3f, 1.0f);
        NxBodyDesc bodyDesc;
        bodyDesc.mass = 100.0f;
        NxActorDesc actorDesc;
        actorDesc.shapes.pushBack(&box);
        actorDesc.body = &bodyDesc;
        actorDesc.globalPose.t.set(0.0f, y, 0.0f);
        return scene->createActor(actorDesc);
    }

    // A wheel of the hovercraft's size, spring and friction at a mount point; the hull and
    // the flags are left to the caller.
    static NxWheelDesc hovercraftWheelAt(const NxVec3& position)
    {
        NxWheelDesc w;
        w.position = position;
        w.radius = 1.0f;
        w.width = 0.8f;
        w.suspensionTravel = 0.4f;
        w.suspensionSpring = 4000.0f;
        w.lateralFriction = 0.01f;
        w.longitudinalFriction = 20.0f;
        return w;
    }

    // A box-bodied car: four wheel-shape wheels like the hovercraft's, with its motor and
    // gearbox presets. Wheels with y above 5 never reach the ground.
    struct CarDesc {
        NxVehicleDesc vehicle;
        NxVehicleMotorDesc motor;
        NxVehicleGearDesc gears;
        NxWheelDesc wheels[4];
        NxBoxShapeDesc body;

        explicit CarDesc(NxU32 extraFlags = NX_WF_WHEEL_SHAPE)
        {
            body.dimensions.set(2.5f, 0.3f, 2.0f);
            vehicle.shapes.pushBack(&body);
            vehicle.mass = 1200.0f;
            vehicle.steeringMaxAngle = 40.0f;
            vehicle.digitalSteeringDelta = 0.05f;
            vehicle.maxVelocity = 200.0f;
            motor.setPreset();
            gears.setPreset();
            vehicle.motorDesc = &motor;
            vehicle.gearDesc = &gears;
            vehicle.centerOfMass.set(0.0f, -0.5f, 0.0f);
            vehicle.steeringSteerPoint.set(1.8f, 0.0f, 0.0f);
            vehicle.steeringTurnPoint.set(-1.5f, 0.0f, 0.0f);
            const NxVec3 positions[4] = {NxVec3(1.8f, -0.8f, 2.0f), NxVec3(1.8f, -0.8f, -2.0f),
                                         NxVec3(-1.5f, -0.8f, 2.0f), NxVec3(-1.5f, -0.8f, -2.0f)};
            for (int i = 0; i < 4; ++i) {
                NxWheelDesc& w = wheels[i];
                w = hovercraftWheelAt(positions[i]);
                w.hullSegments = 0;
                w.wheelFlags = extraFlags | NX_WF_DRIVEN |
                    (i < 2 ? NX_WF_STEERABLE_INPUT : NX_WF_HANDBRAKE_WHEEL);
                vehicle.wheels.pushBack(&w);
            }
        }
    };

    // One short scene step so the wheels know their ground.
    void settleContacts(float dt = 0.001f)
    {
        scene->simulate(dt);
        scene->flushStream();
        scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }

    NxActor* ground = nullptr;
    std::vector<NxVehicle*> made;
};
