/*
 * Fills and checks a gearbox description. The constructor zeroes the count and every ratio, and
 * setPreset writes a six-gear set. isValid tests the count, then the reverse sign, then each used
 * forward ratio, and prints the first failure.
 */
#include "physics/NxVehicleGearDesc.h"

#include <cstdio>

// Zeroed storage keeps a forgotten field from being garbage; the creator fills the record.
NxVehicleGearDesc::NxVehicleGearDesc() :
    nbForwardGears(0), forwardGearRatios(), backwardGearRatio(0.0f)
{
    setToDefault();
}

void NxVehicleGearDesc::setToDefault() { }

void NxVehicleGearDesc::setPreset()
{
    // Entry 0 is gear 1, and the ratios fall from 2.66 down to 0.5 at the top gear.
    forwardGearRatios[0] = 2.66f;
    forwardGearRatios[1] = 1.78f;
    forwardGearRatios[2] = 1.3f;
    forwardGearRatios[3] = 1.0f;
    forwardGearRatios[4] = 0.74f;
    forwardGearRatios[5] = 0.5f;
    nbForwardGears = 6;
    backwardGearRatio = -2.9f;
}

bool NxVehicleGearDesc::isValid() const
{
    // The upper bound is tested first, so the loop below never indexes past the 32 entries.
    if (nbForwardGears > getMaxGearCount()) {
        std::fprintf(stderr,
                     "NxVehicleGearDesc::isValid(): nbForwardGears(%d) is bigger than max (%d)\n",
                     static_cast<int>(nbForwardGears), static_cast<int>(getMaxGearCount()));
        return false;
    }
    if (nbForwardGears == 0) {
        std::fprintf(stderr,
                     "NxVehicleGearDesc::isValid(): nbForwardGears(%d) smaller or equal 0\n",
                     static_cast<int>(nbForwardGears));
        return false;
    }
    // A zero reverse ratio passes.
    if (backwardGearRatio > 0.0f) {
        std::fprintf(stderr,
                     "NxVehilceGearDesc::isValid(): backwardGearRatio(%2.3f) is bigger than 0, "
                     "make it negative\n",
                     backwardGearRatio);
        return false;
    }
    // Only the used entries are checked, and a zero forward ratio passes.
    for (unsigned g = 0; g < nbForwardGears; ++g) {
        if (forwardGearRatios[g] < 0.0f) {
            std::fprintf(
                stderr,
                "NxVehilceGearDesc::isValid(): forwardGearRatios[%d] (%2.3f) has value smaller 0\n",
                static_cast<int>(g), forwardGearRatios[g]);
            return false;
        }
    }
    return true;
}
