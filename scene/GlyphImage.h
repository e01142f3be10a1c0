#pragma once

// The font's glyph image, made at build time from a DejaVu font (tools/fontgen) and compiled
// in: 16 x 8 cells of 16 x 16 pixels, one alpha byte per pixel, rows stored from the top.
// Cell g (column g % 16, row g / 16) holds character code g + 32, so the image covers codes
// 32 to 159; 127 is empty and 128 to 159 are the letters and signs of code page 850.

constexpr int kGlyphImageWidth = 256;
constexpr int kGlyphImageHeight = 128;
constexpr int kGlyphCellSize = 16;
constexpr int kGlyphColumns = 16;
constexpr int kGlyphCount = 128;
constexpr int kFirstGlyphCode = 32;

// Where in its cell a glyph may put ink: from column kGlyphInkLeft and row kGlyphInkTop to
// the cell's last column and row. The printer's quad samples a cell from 2.05 texels right of
// its left edge, 2 texels into the next cell, and from 1.02 to 15.74 texels below its top;
// linear filtering reaches half a texel further. Ink in columns 0 to 2 would show at the right
// of the left neighbour's quad, ink in row 0 at the bottom of the glyph above.
constexpr int kGlyphInkLeft = 3;
constexpr int kGlyphInkTop = 1;

extern const unsigned char gGlyphAlpha[kGlyphImageWidth * kGlyphImageHeight];

// Advance of each glyph in texels of its 16-texel cell, entry g for code g + 32.
extern const int gGlyphWidths[kGlyphCount];
