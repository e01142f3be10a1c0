#include "tools/datagen/Mp3Encoder.h"

#include <lame/lame.h>

#include <cstdio>

namespace datagen {

bool Mp3Encoder::write(const std::string& path, const std::vector<int16_t>& left,
                       const std::vector<int16_t>& right, int sampleRate)
{
    if (left.size() != right.size())
        return false;
    lame_t lame = lame_init();
    if (!lame)
        return false;
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 112);
    lame_set_quality(lame, 7); // fast; the data is rebuilt on every fresh build
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        std::fprintf(stderr, "datagen: LAME rejected its settings\n");
        return false;
    }
    const size_t frames = left.size();
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 16384);
    // LAME's interface counts samples in int and takes non-const buffers.
    std::vector<short> l(left.begin(), left.end()), r(right.begin(), right.end());
    int size = lame_encode_buffer(lame, l.data(), r.data(), static_cast<int>(frames), mp3.data(),
                                  static_cast<int>(mp3.size()));
    int tail = size < 0
        ? -1
        : lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    if (size < 0 || tail < 0) {
        lame_close(lame);
        std::fprintf(stderr, "datagen: LAME failed to encode (%d, %d)\n", size, tail);
        return false;
    }
    size += tail;
    // The encoder left room for its tag frame at the start; fill it in now the length is known.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    if (tagSize > 0 && tagSize <= static_cast<size_t>(size))
        std::copy(tag, tag + tagSize, mp3.begin());

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(mp3.data(), 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
    return std::fclose(f) == 0 && ok;
}

} // namespace datagen
