#include "physics/MyContactReport.h"

#include "physics/NxVehicleRegistry.h"

namespace {
void destroyContactReport()
{
    gContactReportInstance.destroy();
}
} // namespace

// A first use before the start-up sequence builds it the same way, pointer included.
StaticObject<MyContactReport> gContactReportInstance(destroyContactReport, initContactReport);
NxUserContactReport* gContactReport = nullptr;

void initContactReport()
{
    gContactReportInstance.construct();
    gContactReport = &gContactReportInstance.get();
}

NxUserContactReport* getContactReport()
{
    return &gContactReportInstance.get();
}

void MyContactReport::onContactNotify(NxContactPair& pair, NxU32 /*events*/)
{
    NxVehicleRegistry::dispatchContactPair(pair);
}
