#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// The race music: an original piece in A minor at 120 beats per minute, 96 bars (192 s),
// synthesised from simple oscillators. It is built to loop: the last bars lead back into
// the first, and every sound that rings past the end is folded onto the start.
class MusicSynth {
public:
    static constexpr int sampleRate = 32000;
    static constexpr int bars = 96;
    static constexpr double beatsPerMinute = 120.0;

    struct Stereo {
        std::vector<int16_t> left, right;
    };

    static Stereo render();
    static double seconds() { return bars * 4 * 60.0 / beatsPerMinute; }
};

} // namespace datagen
