#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Encodes 16-bit stereo PCM to an MP3 file with LAME (112 kbit/s, with the LAME tag frame
// that carries the exact length and encoder delay for gapless players).
class Mp3Encoder {
public:
    // False with a message on standard error when encoding or writing fails.
    static bool write(const std::string& path, const std::vector<int16_t>& left,
                      const std::vector<int16_t>& right, int sampleRate);
};

} // namespace datagen
