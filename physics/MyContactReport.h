#pragma once

#include "platform/base/StaticObject.h"
#include "platform/physics/NxPhysics.h"

// The game's contact report: every touching pair the scene reports goes to the vehicle
// registry.
class MyContactReport : public NxUserContactReport {
public:
    void onContactNotify(NxContactPair& pair, NxU32 events) override;
};

// The one instance, built first of the game's static objects and destroyed last.
extern StaticObject<MyContactReport> gContactReportInstance;
// Builds the instance (unless it exists) and points gContactReport at it.
void initContactReport();

// What game initialisation puts into the scene description: the one instance, set when
// the start-up sequence builds it.
extern NxUserContactReport* gContactReport;
NxUserContactReport* getContactReport();
