#pragma once

#include "platform/physics/NxArray.h"
#include "platform/physics/NxShapeDesc.h"

// Seconds an actor stays awake after a wake-up without a counter of its own.
const NxReal NX_SLEEP_INTERVAL = 0.4f;

// Makes an actor dynamic. mass 0 takes the mass from the shapes' densities; the inertia
// always comes from the shapes, scaled to the mass.
class NxBodyDesc {
public:
    NxMat34 massLocalPose;       // centre of mass in the actor frame (translation used)
    NxReal mass;                 // kg
    NxVec3 linearVelocity;       // m/s, world
    NxVec3 angularVelocity;      // rad/s, world
    NxReal wakeUpCounter;        // s
    NxReal linearDamping;        // 1/s
    NxReal angularDamping;       // 1/s
    NxReal sleepEnergyThreshold; // kinetic energy per kg (m^2/s^2) below which the body may sleep
    NxU32 flags;                 // no flags are defined

    NxBodyDesc() { setToDefault(); }
    void setToDefault()
    {
        massLocalPose.id();
        mass = 0;
        linearVelocity.zero();
        angularVelocity.zero();
        wakeUpCounter = NX_SLEEP_INTERVAL;
        linearDamping = 0;
        angularDamping = 0.05f;
        sleepEnergyThreshold = 0.005f;
        flags = 0;
    }
    bool isValid() const
    {
        auto fin = [](NxReal v) { return std::isfinite(v); };
        return massLocalPose.isFinite() && fin(mass) && mass >= 0 && linearVelocity.isFinite() &&
            angularVelocity.isFinite() && fin(wakeUpCounter) && wakeUpCounter >= 0 &&
            fin(linearDamping) && linearDamping >= 0 && fin(angularDamping) &&
            angularDamping >= 0 && fin(sleepEnergyThreshold) && sleepEnergyThreshold >= 0;
    }
};

// An actor: static without body, dynamic with one. The shapes are created in list order.
class NxActorDesc {
public:
    NxArray<NxShapeDesc*> shapes;
    const NxBodyDesc* body;
    NxReal density;     // kg/m^3 for shapes whose own density is 0
    NxMat34 globalPose; // world pose of the actor frame
    NxActorGroup group;
    void* userData;
    const char* name;

    NxActorDesc() { setToDefault(); }
    void setToDefault()
    {
        shapes.clear();
        body = nullptr;
        density = 0;
        globalPose.id();
        group = 0;
        userData = nullptr;
        name = nullptr;
    }
    bool isValid() const
    {
        if (shapes.size() == 0 || !globalPose.isFinite() || !std::isfinite(density) || density < 0)
            return false;
        for (NxU32 i = 0; i < shapes.size(); ++i)
            if (!shapes[i] || !shapes[i]->isValid())
                return false;
        return !body || body->isValid();
    }
};
