// Writes the C++ source of the game's glyph image from a font file.
//
// Usage: hover_fontgen <font file> <output .cpp>

#include "tools/fontgen/GlyphAtlas.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font file> <output .cpp>\n", argv[0]);
        return 2;
    }
    fontgen::GlyphAtlas atlas;
    std::string error;
    if (!atlas.render(argv[1], error)) {
        std::fprintf(stderr, "fontgen: %s\n", error.c_str());
        return 1;
    }
    // Written beside and renamed, so a stopped build never leaves half a source behind.
    const std::string partial = std::string(argv[2]) + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << atlas.source();
    out.close();
    if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("fontgen: glyphs at %d pixels from %s\n", atlas.pixelSize, argv[1]);
    return 0;
}
