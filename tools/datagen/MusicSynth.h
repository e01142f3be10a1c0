#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// The race music: an original piece in A minor at 120 beats per minute, 96 bars (192 s),
// synthesised from simple oscillators. It is built to loop: the last bars lead back into
// the first, and every sound that rings past the end is folded onto the start.
class MusicSynth {
public:
    static constexpr int kSampleRate = 32000;
    static constexpr int kBars = 96;
    static constexpr double kBeatsPerMinute = 120.0;

    struct Stereo {
        std::vector<int16_t> left, right;
    };

    static Stereo render();
    static double seconds() { return kBars * 4 * 60.0 / kBeatsPerMinute; }
};

} // namespace datagen
