/*
 * Checks that the music file is a clean MPEG-1 layer III stream at least three minutes long.
 * countFrames skips a leading ID3 tag, then steps from frame to frame by the length each header
 * gives. Each counted frame adds 1152 samples at the header's sample rate.
 */
#include "tests/tools/DataFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Walks the MPEG audio frames of the whole file; false when a byte sequence is not a frame.
bool countFrames(const std::vector<uint8_t>& b, size_t& frames, double& seconds)
{
    static const int mpeg1Rates[] = {0,   32,  40,  48,  56,  64,  80,  96,
                                     112, 128, 160, 192, 224, 256, 320, 0};
    static const int sampleRates[] = {44100, 48000, 32000, 0};
    size_t at = 0;
    if (b.size() > 10 && std::memcmp(b.data(), "ID3", 3) == 0)
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    frames = 0;
    seconds = 0.0;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xFE) != 0xFA) // MPEG-1 layer III
            return false;
        int bitrate = mpeg1Rates[b[at + 2] >> 4], rate = sampleRates[(b[at + 2] >> 2) & 3];
        if (bitrate == 0 || rate == 0)
            return false;
        // Frame length in bytes plus the padding bit, e.g. 144000 * 128 / 44100 = 417 for bitrate
        // 128 at 44100, or 418 when padded.
        size_t length = 144000u * bitrate / rate + ((b[at + 2] >> 1) & 1);
        bool tag = at + 40 < b.size() &&
            (std::memcmp(&b[at + 36], "Info", 4) == 0 || std::memcmp(&b[at + 36], "Xing", 4) == 0);
        if (!tag) {
            ++frames;
            seconds += 1152.0 / rate;
        }
        at += length;
    }
    // Any trailing bytes after the last frame that cannot be read as a frame make this false.
    return at == b.size();
}

TEST(MusicFile, IsAnMp3OfAtLeastThreeMinutes)
{
    std::vector<uint8_t> bytes = datafiles::readBytes("01.mp3");
    ASSERT_GT(bytes.size(), 100000u);
    size_t frames = 0;
    double seconds = 0.0;
    EXPECT_TRUE(countFrames(bytes, frames, seconds)) << "clean frame sequence to the end";
    EXPECT_GE(seconds, 180.0) << frames << " frames";
}

} // namespace
