#pragma once

class NxVehicleGearDesc;

// Automatic gearbox: forward ratios, the reverse ratio and the current gear
// (-1 reverse, 0 neutral, 1 to getMaxGear() forward).
class NxVehicleGearbox {
public:
    // Null when the description is invalid (it prints its reason). Starts in gear 1.
    static NxVehicleGearbox* create(const NxVehicleGearDesc& desc);

    int getGear() const { return currentGear; }
    int getMaxGear() const { return nbForwardGears; }

    // Ratio of a gear: forward ratios from 1 up, the reverse ratio for -1, 0 otherwise.
    float getRatio(int gear) const;
    float getCurrentRatio() const { return getRatio(currentGear); }

    // One gear up (at most the top gear) or down (at least reverse); returns the new gear.
    int gearUp();
    int gearDown();
    // Back in gear 1, as created.
    void reset() { currentGear = 1; }

private:
    NxVehicleGearbox();

    int nbForwardGears;
    float forwardGearRatios[32];
    float backwardGearRatio;
    int currentGear;
};
