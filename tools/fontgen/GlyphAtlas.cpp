/*
 * Renders the bitmap font's glyphs into one alpha image with FreeType, then writes that image as
 * C++ source. render first searches pixel sizes from 16 down to 6 for the first size at which
 * every glyph's ink fits the cell's ink area. It then loads each glyph again at that size and
 * copies it into its cell on a shared baseline. source() writes out alpha and widths. The Library
 * guard frees the face and the library on every return from render.
 */
#include "tools/fontgen/GlyphAtlas.h"

#include "scene/GlyphImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fontgen {

namespace {

    // Code page 850 from 128 to 159.
    constexpr unsigned kUpperCodes[32] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
        0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
        0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192};

    // The ink area is the cell minus its left and top margins, so ink may reach the cell's right
    // and bottom edges.
    constexpr int kInkWidth = kGlyphCellSize - kGlyphInkLeft;
    constexpr int kInkHeight = kGlyphCellSize - kGlyphInkTop;
    constexpr int kLargestSize = 16;
    constexpr int kSmallestSize = 6;

    // Members are destroyed in reverse order, so the face is freed before the library it belongs
    // to.
    struct Library {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        ~Library()
        {
            if (face)
                FT_Done_Face(face);
            if (library)
                FT_Done_FreeType(library);
        }
    };

    struct Extent {
        int ascent = 0;  // rows above the baseline
        int descent = 0; // rows below it
        int width = 0;   // widest ink, columns
    };

    // FT_LOAD_RENDER leaves an 8-bit antialiased bitmap in face->glyph, which both passes of
    // render read.
    bool loadGlyph(FT_Face face, unsigned code)
    {
        return FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0;
    }

} // namespace

// Codes 128 and up index the table at code - 128, so 130 reads entry 2; code 127 gives 0, and
// callers skip it.
unsigned codePoint(int code)
{
    if (code >= 128)
        return kUpperCodes[code - 128];
    return code == 127 ? 0 : static_cast<unsigned>(code);
}

bool GlyphAtlas::render(const std::string& fontPath, std::string& error)
{
    Library ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(ft.library, fontPath.c_str(), 0, &ft.face) != 0) {
        error = "cannot read the font " + fontPath;
        return false;
    }
    // The largest size at which the ink of every glyph fits the ink area.
    Extent extent;
    // On a fit the loop breaks with pixelSize at that size; if nothing fits, it ends at
    // kSmallestSize - 1, which the check below catches.
    for (pixelSize = kLargestSize; pixelSize >= kSmallestSize; --pixelSize) {
        FT_Set_Pixel_Sizes(ft.face, 0, pixelSize);
        extent = Extent();
        for (int code = kFirstGlyphCode; code < kFirstGlyphCode + kGlyphCount; ++code) {
            const unsigned point = codePoint(code);
            if (point == 0)
                continue;
            if (!loadGlyph(ft.face, point)) {
                error = "the font has no glyph for U+" + std::to_string(point);
                return false;
            }
            const FT_GlyphSlot slot = ft.face->glyph;
            const int rows = static_cast<int>(slot->bitmap.rows);
            // Blank glyphs such as the space are still loaded, so a missing glyph still fails, but
            // they add no extent.
            if (rows == 0)
                continue;
            extent.ascent = std::max(extent.ascent, slot->bitmap_top);
            // bitmap_top counts rows above the baseline: a 10-row bitmap with top 7 gives a
            // descent of 3.
            extent.descent = std::max(extent.descent, rows - slot->bitmap_top);
            extent.width = std::max(extent.width, static_cast<int>(slot->bitmap.width));
        }
        // Largest ascent plus largest descent, possibly from different glyphs, is the height every
        // glyph needs on a common baseline.
        if (extent.ascent + extent.descent <= kInkHeight && extent.width <= kInkWidth)
            break;
    }
    if (pixelSize < kSmallestSize) {
        error = "the glyphs do not fit their cells at any size";
        return false;
    }

    alpha.assign(kGlyphImageWidth * kGlyphImageHeight, 0);
    widths.assign(kGlyphCount, 0);
    // The tallest glyph then starts exactly at kGlyphInkTop.
    const int baseline = kGlyphInkTop + extent.ascent; // row of the cell under the baseline
    for (int g = 0; g < kGlyphCount; ++g) {
        const unsigned point = codePoint(g + kFirstGlyphCode);
        if (point == 0)
            continue;
        // The result is ignored because this code already loaded in the search pass at this same
        // size.
        loadGlyph(ft.face, point);
        const FT_GlyphSlot slot = ft.face->glyph;
        // advance.x is 26.6 fixed point: 448 / 64 gives 7 texels, kept within 1 to the cell size.
        widths[g] =
            std::clamp(static_cast<int>(std::lround(slot->advance.x / 64.0)), 1, kGlyphCellSize);
        const FT_Bitmap& bitmap = slot->bitmap;
        // Left bearing kept where it fits; a glyph reaching out of the ink area moves in.
        const int left = std::clamp(kGlyphInkLeft + slot->bitmap_left, kGlyphInkLeft,
                                    kGlyphCellSize - static_cast<int>(bitmap.width));
        const int top = baseline - slot->bitmap_top;
        // Cells run in rows of kGlyphColumns, with g = code - kFirstGlyphCode.
        const int cellX = (g % kGlyphColumns) * kGlyphCellSize;
        const int cellY = (g / kGlyphColumns) * kGlyphCellSize;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = cellX + left + static_cast<int>(column);
                const int y = cellY + top + static_cast<int>(row);
                // Source rows are stepped by pitch, which can be wider than the bitmap.
                alpha[y * kGlyphImageWidth + x] = bitmap.buffer[row * bitmap.pitch + column];
            }
        }
    }
    return true;
}

std::string GlyphAtlas::source() const
{
    std::string out = "// Made by hover_fontgen at build time; not edited by hand.\n"
                      "#include \"scene/GlyphImage.h\"\n\n"
                      "const unsigned char gGlyphAlpha[kGlyphImageWidth * kGlyphImageHeight] = {\n";
    // Room for three digits, a comma and the terminator.
    char number[8];
    for (size_t i = 0; i < alpha.size(); ++i) {
        std::snprintf(number, sizeof number, "%d,", alpha[i]);
        out += number;
        // Values are wrapped 32 per line here and 16 for widths; a trailing comma is legal in a
        // C++ initializer.
        out += (i + 1) % 32 == 0 ? "\n" : "";
    }
    out += "};\n\nconst int gGlyphWidths[kGlyphCount] = {\n";
    for (size_t i = 0; i < widths.size(); ++i) {
        std::snprintf(number, sizeof number, "%d,", widths[i]);
        out += number;
        out += (i + 1) % 16 == 0 ? "\n" : "";
    }
    out += "};\n";
    return out;
}

} // namespace fontgen
