/*
 * Copies a checked gear description into a gearbox and tracks the current gear. gearUp and
 * gearDown step that gear within -1 to the top gear, and getRatio maps it to a ratio.
 */
#include "physics/NxVehicleGearbox.h"

#include "physics/NxVehicleGearDesc.h"

#include <algorithm>

// forwardGearRatios() zero-fills every entry, so entries beyond the copied ones read as 0.
NxVehicleGearbox::NxVehicleGearbox() :
    nbForwardGears(0), forwardGearRatios(), backwardGearRatio(0.0f), currentGear(1)
{
}

NxVehicleGearbox* NxVehicleGearbox::create(const NxVehicleGearDesc& desc)
{
    if (!desc.isValid())
        return nullptr;
    NxVehicleGearbox* gearbox = new NxVehicleGearbox();
    gearbox->nbForwardGears = static_cast<int>(desc.nbForwardGears);
    for (unsigned g = 0; g < desc.nbForwardGears; ++g)
        gearbox->forwardGearRatios[g] = desc.forwardGearRatios[g];
    gearbox->backwardGearRatio = desc.backwardGearRatio;
    gearbox->currentGear = 1;
    return gearbox;
}

float NxVehicleGearbox::getRatio(int gear) const
{
    // Gears above the top one have no ratio either: never read past the filled entries.
    if (gear >= 1 && gear <= nbForwardGears)
        return forwardGearRatios[gear - 1];
    if (gear == -1)
        return backwardGearRatio;
    return 0.0f;
}

int NxVehicleGearbox::gearUp()
{
    // At the top gear, say 6 of 6, min(7, 6) keeps it at 6.
    currentGear = std::min(currentGear + 1, nbForwardGears);
    return currentGear;
}

int NxVehicleGearbox::gearDown()
{
    // Going down from gear 1 gives neutral 0, whose ratio is 0.
    currentGear = std::max(currentGear - 1, -1);
    return currentGear;
}
