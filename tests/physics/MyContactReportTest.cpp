#include "physics/MyContactReport.h"

#include "physics/NxVehicleRegistry.h"

#include <gtest/gtest.h>

// Pairs between actors that are no vehicles pass through without effect; the routing to
// vehicles is shown with the registry's tests.
TEST(MyContactReport, PairsWithoutVehiclesChangeNothing)
{
    NxContactStream stream;
    NxContactPair pair;
    pair.stream = &stream;
    MyContactReport report;
    report.onContactNotify(pair, NX_NOTIFY_ON_TOUCH);
    EXPECT_EQ(NxVehicleRegistry::getVehicleCount(), 0u);
    EXPECT_EQ(getContactReport(), &gContactReportInstance.get());
    EXPECT_EQ(gContactReport, getContactReport()); // a first use points it at the instance
}
