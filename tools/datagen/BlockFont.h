#pragma once

#include "tools/datagen/Image.h"

#include <string>

namespace datagen {

// A 5 x 7 block font with the letters the race images need. Letters it lacks draw as gaps.
class BlockFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Whether cell (column, row) of the glyph is lit; row 0 is the top row.
    static bool lit(char c, int column, int row);

    // Paints text centred on a black picture, as large as fits, coloured from top to
    // bottom with a faint glow around the strokes (the images are blended additively).
    static Image word(const std::string& text, int width, int height, const Colour& top,
                      const Colour& bottom);
};

} // namespace datagen
