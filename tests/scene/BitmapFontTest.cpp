// The font printer on its own, with its own projection of the text screen.
#include "scene/BitmapFont.h"

#include "OverlayTestWindow.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

class BitmapFontTest : public testing::Test {
protected:
    // The window is shared between tests. Each test starts with the half sized to the window,
    // cleared, and identity matrices, so any projection the printer needs has to be its own.
    void SetUp() override
    {
        ensureOverlayWindow();
        setScreenResolution(kWindowWidth, kHalfHeight);
        clearHalf();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    // Puts back white text for the tests that follow.
    void TearDown() override { setTextColor(1, 1, 1, 1); }

    // printText at (x, y) pixels of the half, size pixels high, with its own projection.
    static HalfPixels print(float x, float y, float size, const char* text, bool fixedWidth = false,
                            int width = 0)
    {
        clearHalf();
        // Pixel arguments become fractions of the half, for example a size of 64 becomes 64 /
        // kHalfHeight; the final true asks printText to set up its own projection.
        printText(x / kWindowWidth, y / kHalfHeight, size / kHalfHeight, text, fixedWidth, width,
                  true);
        return HalfPixels();
    }
};

TEST_F(BitmapFontTest, PrintsInsideItsSquaresInTheTextColour)
{
    setTextColor(1, 0, 0, 1);
    const HalfPixels pixels = print(300, 100, 64, "Hg");
    const InkBox box = pixels.ink();
    ASSERT_FALSE(box.empty());
    // Ink must stay inside the square that starts at (300, 100) and reaches 64 pixels up.
    EXPECT_GE(box.bottom, 100);
    EXPECT_LT(box.top, 164);
    EXPECT_GE(box.left, 300);
    EXPECT_GT(box.top - box.bottom, 40) << "cap height plus descender at 64 pixels";
    int brightest = 0;
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.bottom; y <= box.top; ++y) {
            const unsigned char* p = pixels.at(x, y);
            // Two levels of green plus blue are allowed for blending round-off.
            ASSERT_LE(p[1] + p[2], 2) << "no green or blue in red text";
            brightest = p[0] > brightest ? p[0] : brightest;
        }
    }
    EXPECT_GE(brightest, 250) << "stems are fully opaque";
}

TEST_F(BitmapFontTest, FixedWidthAdvancesByTheGivenWidth)
{
    for (int width : {8, 16}) {
        const InkBox one = print(100, 100, 64, "i", true, width).ink();
        const InkBox two = print(100, 100, 64, "ii", true, width).ink();
        // Each fixed-width glyph advances size / 16 times the width: at 64 pixels, width 8 gives
        // 32 pixels and width 16 gives 64.
        EXPECT_NEAR(two.right - one.right, 64.0 / 16 * width, 1.0) << width;
    }
}

TEST_F(BitmapFontTest, LeavesTheStateTheOverlayExpects)
{
    GLint projectionDepth = 0, modelviewDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    // Both are switched off first, so passing shows the printer turns them on afterwards rather
    // than restoring what it found.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    print(10, 10, 20, "x");
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    // Equal stack depths show every matrix push inside the printer was popped.
    EXPECT_EQ(depth, projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelviewDepth);
}

} // namespace
