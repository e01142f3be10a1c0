#pragma once

#include <string>
#include <vector>

namespace fontgen {

// The glyph image of the game's bitmap font, rendered with FreeType: every glyph of codes 32
// to 159 (128 to 159 as code page 850 places them) in its cell's ink area, at the largest
// pixel size at which all of them fit there.
struct GlyphAtlas {
    std::vector<unsigned char> alpha; // kGlyphImageWidth x kGlyphImageHeight, top row first
    std::vector<int> widths;          // advance in texels, per cell
    int pixelSize = 0;

    // Renders from the font file; false with a message in error when it cannot.
    bool render(const std::string& fontPath, std::string& error);

    // The C++ source that defines gGlyphAlpha and gGlyphWidths.
    std::string source() const;
};

// Unicode code point of character code (32 to 159); 0 for the empty cell of code 127.
unsigned codePoint(int code);

} // namespace fontgen
