#include "physics/MyContactReport.h"

#include "physics/NxVehicleRegistry.h"

namespace {
void destroyContactReport() { gContactReportInstance.destroy(); }
} // namespace

StaticObject<MyContactReport> gContactReportInstance(destroyContactReport);

void initContactReport()
{
    gContactReportInstance.construct();
}

NxUserContactReport* getContactReport()
{
    return &gContactReportInstance.get();
}

void MyContactReport::onContactNotify(NxContactPair& pair, NxU32 /*events*/)
{
    NxVehicleRegistry::dispatchContactPair(pair);
}
