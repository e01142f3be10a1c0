#pragma once

// Description of an automatic gearbox: up to 32 forward ratios and one reverse ratio.
class NxVehicleGearDesc {
public:
    NxVehicleGearDesc();

    // Leaves every field as it is: the creator fills the record.
    void setToDefault();

    // The hovercraft's six forward gears and its reverse gear.
    void setPreset();

    // False, with the reason on standard error, for a gear count outside 1..32 or a ratio
    // of the wrong sign.
    bool isValid() const;

    static unsigned getMaxGearCount() { return 32; }

    unsigned nbForwardGears;     // 1 to 32
    float forwardGearRatios[32]; // gear g in entry g - 1; entries from nbForwardGears on unread
    float backwardGearRatio;     // 0 or negative
};
