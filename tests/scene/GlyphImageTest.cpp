// The compiled-in glyph image against the part of it the printer samples.
#include "scene/GlyphImage.h"

#include "scene/BitmapFont.h"

#include <gtest/gtest.h>

namespace {

struct TexelWindow {
    float left, right, top, bottom; // texels; may reach past the image's right edge
};

// Multiplies the normalised s and t of the code's texture rectangle by the image size to give
// texel units; the test fails if the code has no rectangle.
TexelWindow windowOf(int code)
{
    GlyphTexture rect;
    EXPECT_TRUE(glyphTexture(static_cast<unsigned char>(code), rect)) << code;
    return {rect.s0 * kGlyphImageWidth, rect.s1 * kGlyphImageWidth, rect.t0 * kGlyphImageHeight,
            rect.t1 * kGlyphImageHeight};
}

// Linear filtering lets texel (x, y) colour samples up to half a texel beyond its square.
bool reaches(int x, int y, const TexelWindow& w, float shift)
{
    // Texel x covers [x, x+1], and half a texel of filter reach on each side widens that to
    // [x-0.5, x+1.5], which must overlap the window to be seen; shift moves the window one image
    // width left to model the repeat.
    return x - 0.5f < w.right + shift && x + 1.5f > w.left + shift && y - 0.5f < w.bottom &&
        y + 1.5f > w.top;
}

// Finds the code's cell from its offset past kFirstGlyphCode, with cells laid out row by row
// kGlyphColumns wide, and sums the alpha over the cell; zero means the cell is blank.
int inkOf(int code)
{
    const int g = code - kFirstGlyphCode;
    const int x0 = (g % kGlyphColumns) * kGlyphCellSize;
    const int y0 = (g / kGlyphColumns) * kGlyphCellSize;
    int ink = 0;
    for (int y = y0; y < y0 + kGlyphCellSize; ++y)
        for (int x = x0; x < x0 + kGlyphCellSize; ++x)
            ink += gGlyphAlpha[y * kGlyphImageWidth + x];
    return ink;
}

TEST(GlyphImage, EveryInkedTexelIsSampledByItsOwnQuadOnly)
{
    const int last = kFirstGlyphCode + kGlyphCount;
    int inked = 0;
    for (int y = 0; y < kGlyphImageHeight; ++y) {
        for (int x = 0; x < kGlyphImageWidth; ++x) {
            if (gGlyphAlpha[y * kGlyphImageWidth + x] == 0)
                continue;
            ++inked;
            // The cell holding this texel decides which code owns it, by the same row-by-row
            // layout that inkOf uses.
            const int own =
                kFirstGlyphCode + (y / kGlyphCellSize) * kGlyphColumns + x / kGlyphCellSize;
            const TexelWindow w = windowOf(own);
            const float cx = x + 0.5f, cy = y + 0.5f;
            // The texel centre must lie inside its own code's window, or part of that glyph would
            // be cut off when printed.
            EXPECT_TRUE(cx >= w.left && cx <= w.right && cy >= w.top && cy <= w.bottom)
                << "texel " << x << "," << y << " of code " << own << " is cut off";
            for (int code = kFirstGlyphCode; code < last; ++code) {
                if (code == own)
                    continue;
                // The texture repeats: the last column's quads reach into the first.
                const TexelWindow other = windowOf(code);
                EXPECT_FALSE(reaches(x, y, other, 0.0f) ||
                             reaches(x, y, other, -static_cast<float>(kGlyphImageWidth)))
                    << "texel " << x << "," << y << " of code " << own << " shows in code " << code;
            }
        }
    }
    // Guards against the test passing with nothing checked on an empty image.
    EXPECT_GT(inked, 1000);
}

TEST(GlyphImage, EveryCharacterButBlankAndDeleteHasInkAndAnAdvance)
{
    for (int code = kFirstGlyphCode; code < kFirstGlyphCode + kGlyphCount; ++code) {
        const bool blank = code == ' ' || code == 127;
        EXPECT_EQ(inkOf(code) == 0, blank) << code;
        const int width = gGlyphWidths[code - kFirstGlyphCode];
        // Code 127 is exempt from the advance check; space has no ink but must still move the pen
        // by at least 2.
        if (code != 127) {
            EXPECT_GE(width, 2) << code;
            EXPECT_LE(width, kGlyphCellSize) << code;
        }
    }
}

TEST(GlyphImage, ThePrinterSamplesCodesFrom32To159)
{
    GlyphTexture rect;
    for (int code : {0, 10, 31, 160, 200, 255})
        EXPECT_FALSE(glyphTexture(static_cast<unsigned char>(code), rect)) << code;
    for (int code : {32, 127, 128, 159})
        EXPECT_TRUE(glyphTexture(static_cast<unsigned char>(code), rect)) << code;
}

} // namespace
