// The overlay in a real GL context: where its text lands, what it skips, and its dials.
#include "scene/Overlay2D.h"

#include "OverlayTestWindow.h"
#include "scene/BitmapFont.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class Overlay2DTest : public testing::Test {
protected:
    void SetUp() override { ensureOverlayWindow(); }

    HalfPixels drawn(const std::function<void()>& draw)
    {
        clearHalf();
        overlayPass(gOverlay, draw);
        return HalfPixels();
    }

    HalfPixels text(int x, int y, const std::string& s)
    {
        return drawn([&] { gOverlay.drawText(x, y, s.c_str()); });
    }
};

// Lower edge of a text line at window y, in player 0's half: 384 * (1 - y / 768).
double lineBottom(int y)
{
    return kHalfHeight * (1.0 - static_cast<double>(y) / kWindowHeight);
}

constexpr double kGlyphHeight = 23.04 / 2; // pixels, in a half of the window

TEST_F(Overlay2DTest, TextLightsTheRowsOfItsLine)
{
    struct Case {
        int x, y;
    };
    for (const Case c : {Case {500, 30}, Case {100, 250}, Case {0, 700}, Case {929, 364}}) {
        const InkBox box = text(c.x, c.y, "Time: 9").ink();
        ASSERT_FALSE(box.empty()) << c.x << "," << c.y;
        EXPECT_GE(box.bottom, std::floor(lineBottom(c.y))) << c.y;
        EXPECT_LE(box.top, lineBottom(c.y) + kGlyphHeight) << c.y;
        EXPECT_GE(box.top - box.bottom, 4) << "cap height of the glyphs";
        EXPECT_GE(box.left, c.x) << c.x;
        EXPECT_LE(box.left, c.x + 3) << c.x;
    }
}

TEST_F(Overlay2DTest, EachLineFeedMovesTheNextLineDown)
{
    const double step = 0.035 * kHalfHeight;
    struct Case {
        const char* text;
        int lastLine; // index of the line that holds "B"
    };
    for (const Case c : {Case {"A\nB", 1}, Case {"A\n\nB", 2}, Case {"\nB", 1}}) {
        const HalfPixels pixels = text(10, 30, c.text);
        const double bottom = lineBottom(30) - c.lastLine * step;
        const InkBox b = pixels.ink(0, 200, 0, static_cast<int>(bottom + kGlyphHeight) + 1);
        ASSERT_FALSE(b.empty()) << c.text;
        EXPECT_GE(b.bottom, std::floor(bottom)) << c.text;
        EXPECT_LE(b.top, bottom + kGlyphHeight) << c.text;
        // Nothing in the empty lines between.
        for (int line = 1; line < c.lastLine; ++line) {
            const double empty = lineBottom(30) - line * step;
            EXPECT_TRUE(pixels
                            .ink(0, 200, static_cast<int>(empty) + 1,
                                 static_cast<int>(empty + kGlyphHeight - 2))
                            .empty())
                << c.text << " line " << line;
        }
    }
}

TEST_F(Overlay2DTest, TextsThatDrawTheSame)
{
    const std::string first255(255, 'I');
    struct Case {
        std::string text, same;
    };
    const Case cases[] = {
        {"AB\n", "AB"},         // a final line feed stays, draws nothing
        {"A\tB\x01\x1f", "AB"}, // control characters: no glyph, no advance
        {"A\xa0\xff"
         "B",
         "AB"},                                      // above 159: no glyph, no advance
        {first255 + std::string(45, 'W'), first255}, // only the first 255 characters
    };
    for (const Case& c : cases)
        EXPECT_TRUE(text(20, 300, c.text) == text(20, 300, c.same)) << c.same;
}

TEST_F(Overlay2DTest, TextsThatDrawDifferently)
{
    EXPECT_TRUE(text(20, 300, "").ink().empty());
    // Bytes above 127 are glyphs of the upper half, read as unsigned.
    EXPECT_FALSE(text(20, 300, "\x80\x9f").ink().empty());
    // A blank draws nothing but moves the pen by its own width.
    const InkBox joined = text(20, 300, "AB").ink();
    const InkBox spaced = text(20, 300, "A B").ink();
    EXPECT_GT(spaced.right, joined.right + 1);
    EXPECT_LT(spaced.right, joined.right + 6);
}

TEST_F(Overlay2DTest, BeginSetsTheTextScreenAndEndRestoresTheProjection)
{
    GLint before = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &before);
    gOverlay.begin(1024.0f, 384.0f);
    EXPECT_EQ(gTextScreenWidth, 1024);
    EXPECT_EQ(gTextScreenHeight, 384);
    EXPECT_EQ(gOverlay.getHeight(), 384.0f);
    GLint inside = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &inside);
    EXPECT_EQ(inside, before + 1);
    gOverlay.end();
    GLint after = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &after);
    EXPECT_EQ(after, before);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

struct Segment {
    float x1, y1, x2, y2; // window pixels
};

// The line segments a dial sends to GL, through feedback mode.
std::vector<Segment> dialSegments(float start, float end, float step, int major, int minor)
{
    clearHalf();
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    overlayPass(gOverlay, [&] { gOverlay.drawDial(500, 200, 50, start, end, step, major, minor); });
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<Segment> segments;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        segments.push_back({buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3]});
        i += 4;
    }
    return segments;
}

TEST_F(Overlay2DTest, DialSegmentCounts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start, end, step;
        int major, minor;
        size_t segments;
    };
    const Case cases[] = {
        {-30, 210, 10, 10, 21, 24 + 11 + 22}, // the speedometer's dial
        {-30, 210, 10, 0, 0, 24},             // the arc alone
        {0, 90, 10, 3, 0, 9 + 4},
        {0, 90, 10, 1 << 30, 0, 9}, // ticks beyond reason are left out
        {0, 90, 0, 3, 3, 0},        // no step: infinitely many segments
        {0, 90, -10, 3, 3, 0},      // stepping away from the end
        {45, 45, 10, 3, 3, 0},      // nothing to span
        {0, 9, 10, 3, 3, 0},        // less than one step
        {nan, 90, 10, 3, 3, 0},
        {0, 90, 1e-6f, 3, 3, 0}, // too many segments
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialSegments(c.start, c.end, c.step, c.major, c.minor).size(), c.segments)
            << c.start << " " << c.end << " " << c.step << " " << c.major << " " << c.minor;
}

TEST_F(Overlay2DTest, DialTicksStandAtTheirAnglesAcrossTheRing)
{
    // Arc from 0 to 90 degrees in 9 segments, then one major division (ticks at both ends)
    // and two minor ones (ticks at both ends and halfway).
    const std::vector<Segment> s = dialSegments(0, 90, 10, 1, 2);
    ASSERT_EQ(s.size(), 14u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(std::hypot(s[i].x1 - 500, s[i].y1 - 200), 50, 0.5) << i;
    const struct {
        size_t segment;
        double degrees, outer, inner; // radii of the tick's two ends
    } ticks[] = {
        {9, 0, 60, 40},  {10, 90, 60, 40},                   // major: 1.2 and 0.8 of 50
        {11, 0, 55, 45}, {12, 45, 55, 45}, {13, 90, 55, 45}, // minor: 1.1 and 0.9 of 50
    };
    for (const auto& t : ticks) {
        SCOPED_TRACE(testing::Message() << "segment " << t.segment);
        const Segment& tick = s[t.segment];
        // Angles turn with y down: the caller flips.
        const double c = std::cos(t.degrees * M_PI / 180), n = std::sin(t.degrees * M_PI / 180);
        EXPECT_NEAR(tick.x1, 500 + t.outer * c, 0.5);
        EXPECT_NEAR(tick.y1, 200 - t.outer * n, 0.5);
        EXPECT_NEAR(tick.x2, 500 + t.inner * c, 0.5);
        EXPECT_NEAR(tick.y2, 200 - t.inner * n, 0.5);
    }
}

} // namespace
