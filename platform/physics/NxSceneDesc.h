/*
 * Carries the settings a scene is created from; construction resets them to zero gravity and null
 * pointers, and only finite gravity passes isValid.
 */
#pragma once

#include "platform/physics/NxVec3.h"

class NxUserContactReport;

class NxSceneDesc {
public:
    NxVec3 gravity;                         // m/s^2
    NxUserContactReport* userContactReport; // may be null
    void* userData;

    NxSceneDesc() { setToDefault(); }
    void setToDefault()
    {
        gravity.zero();
        userContactReport = nullptr;
        userData = nullptr;
    }
    bool isValid() const { return gravity.isFinite(); }
};
