/*
 * Draws strings as textured quads cut from a font texture that is built once from the glyph alpha
 * table. printText converts its fractional position and size to pixels with the text-screen size
 * and makes the texture lazily through initFontTexture. It then fills two reused arrays with six
 * vertices per glyph through glyphTexture and addVertex, and submits them all in one glDrawArrays
 * call. The screen size and text colour are globals that setScreenResolution and setTextColor
 * change for later calls only.
 */
#include "scene/BitmapFont.h"

#include "scene/GlyphImage.h"

#include <GL/gl.h>

#include <vector>

int gTextScreenWidth = 640;
int gTextScreenHeight = 480;

namespace {

float gTextColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
bool gFontReady = false;
GLuint gFontTexture = 0;

// A glyph's quad takes 1/16 of the texture across and 0.115 down, starting 0.008 into its
// cell on both axes.
constexpr float kCellWidth = 1.0f / kGlyphColumns;
// The row count is kGlyphCount / kGlyphColumns in integer division, so a partly filled last row
// would not be counted.
constexpr float kCellHeight = 1.0f / (kGlyphCount / kGlyphColumns);
constexpr float kCellInset = 0.008f;
constexpr float kGlyphSpanS = 0.0625f;
constexpr float kGlyphSpanT = 0.115f;
constexpr float kLineGap = 0.005f;    // of the text screen height, between lines
constexpr float kAdvanceTrim = 0.01f; // pixels taken off every advance
constexpr int kVerticesPerGlyph = 6;  // two triangles

// Reused from call to call: a frame's texts allocate nothing once these have grown.
std::vector<float> gTextVertices;
std::vector<float> gTextTexCoords;

void addVertex(float x, float y, float s, float t)
{
    gTextVertices.insert(gTextVertices.end(), {x, y, 0.0f});
    gTextTexCoords.insert(gTextTexCoords.end(), {s, t});
}

} // namespace

bool glyphTexture(unsigned char code, GlyphTexture& rect)
{
    if (code < kFirstGlyphCode || code >= kFirstGlyphCode + kGlyphCount)
        return false;
    // Example: code 65 gives g 33; with 16 columns that is column 1, row 2, so s0 is one
    // kCellWidth plus the inset and t0 two kCellHeights plus the inset.
    const int g = code - kFirstGlyphCode;
    rect.s0 = static_cast<float>(g % kGlyphColumns) * kCellWidth + kCellInset;
    rect.t0 = static_cast<float>(g / kGlyphColumns) * kCellHeight + kCellInset;
    rect.s1 = rect.s0 + kGlyphSpanS;
    rect.t1 = rect.t0 + kGlyphSpanT;
    return true;
}

void printText(float x, float y, float size, const char* text, bool fixedWidth, int width,
               bool setProjection)
{
    x *= static_cast<float>(gTextScreenWidth);
    y *= static_cast<float>(gTextScreenHeight);
    size *= static_cast<float>(gTextScreenHeight);
    // A failed initFontTexture leaves gFontReady false, so the next call tries again.
    if (!gFontReady)
        gFontReady = initFontTexture();
    // Returning here, before any GL call, leaves the caller's GL state untouched for null or empty
    // text.
    if (!gFontReady || !text || text[0] == '\0')
        return;

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, gFontTexture);
    if (setProjection) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, gTextScreenWidth, 0.0, gTextScreenHeight, -1.0, 1.0);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glColor4fv(gTextColor);

    gTextVertices.clear();
    gTextTexCoords.clear();
    float px = 0.0f;
    float py = 0.0f;
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char code = static_cast<unsigned char>(*c);
        // A line feed moves the pen down by the glyph size plus the gap in pixels and back to the
        // starting x.
        if (code == '\n') {
            py -= size + kLineGap * static_cast<float>(gTextScreenHeight);
            px = 0.0f;
            continue;
        }
        GlyphTexture rect;
        if (!glyphTexture(code, rect))
            continue;
        const float left = x + px;
        const float bottom = y + py;
        // Two triangles per glyph: lower-left, upper-right, upper-left, then lower-left,
        // lower-right, upper-right. t1 goes with the bottom edge because t0 is the glyph's top.
        addVertex(left, bottom, rect.s0, rect.t1);
        addVertex(left + size, bottom + size, rect.s1, rect.t0);
        addVertex(left, bottom + size, rect.s0, rect.t0);
        addVertex(left, bottom, rect.s0, rect.t1);
        addVertex(left + size, bottom, rect.s1, rect.t1);
        addVertex(left + size, bottom + size, rect.s1, rect.t0);
        const int advance = fixedWidth ? width : gGlyphWidths[code - kFirstGlyphCode];
        // The advance is in glyph-cell texels scaled by size / kGlyphCellSize, so a glyph as wide
        // as its cell moves the pen by size pixels, less the trim.
        px += size / kGlyphCellSize * static_cast<float>(advance) - kAdvanceTrim;
    }

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, gTextVertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, gTextTexCoords.data());
    // Each vertex is three floats, so the vertex count is the float count over three. Text made
    // only of skipped bytes draws zero vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gTextVertices.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    if (setProjection) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

bool initFontTexture()
{
    glGenTextures(1, &gFontTexture);
    if (gFontTexture == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D, gFontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Every texel starts as opaque white and the loop overwrites only the alpha byte, so the drawn
    // colour comes wholly from glColor.
    std::vector<unsigned char> rgba(kGlyphImageWidth * kGlyphImageHeight * 4, 255);
    for (int i = 0; i < kGlyphImageWidth * kGlyphImageHeight; ++i)
        rgba[i * 4 + 3] = gGlyphAlpha[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kGlyphImageWidth, kGlyphImageHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

void setScreenResolution(int width, int height)
{
    gTextScreenWidth = width;
    gTextScreenHeight = height;
}

void setTextColor(float r, float g, float b, float a)
{
    gTextColor[0] = r;
    gTextColor[1] = g;
    gTextColor[2] = b;
    gTextColor[3] = a;
}
