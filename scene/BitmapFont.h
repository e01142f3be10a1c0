#pragma once

// The bitmap-font printer behind every on-screen text: strings drawn as textured squares cut
// from the glyph image (scene/GlyphImage.h), blended in the text colour over what is there.

// The text screen in pixels; printText's position and size are fractions of it. 640 x 480
// until the overlay first sets it.
extern int gTextScreenWidth;
extern int gTextScreenHeight;

// The part of the font texture the printer samples for one character: s from s0 to s1 left
// to right, t from t0 (the glyph's top) to t1 (its bottom).
struct GlyphTexture {
    float s0, t0, s1, t1;
};

// The texture rectangle of a character code; false for the codes the printer skips (below
// 32 and above 159).
bool glyphTexture(unsigned char code, GlyphTexture& rect);

// Draws text with its first line's lower-left corner at (x, y) and glyphs size high, all
// three fractions of the text screen. A line feed starts a new line below; bytes from 32 to
// 159 are glyphs, others are skipped. Advances are the glyphs' own widths, or width texels
// each when fixedWidth. setProjection: an orthographic pixel projection of the text screen
// is pushed for the call (otherwise the caller's projection places the text). The modelview
// is the identity while it draws. Leaves depth test and lighting on, texturing and blending
// off, the colour at the text colour. Makes the font texture on first use; without it the
// text is silently not drawn.
void printText(float x, float y, float size, const char* text, bool fixedWidth, int width,
               bool setProjection);

// Makes the font texture (RGBA, white, alpha from the glyph image) in the current context.
// False when no texture name could be had.
bool initFontTexture();

void setScreenResolution(int width, int height);

// Colour of all text, opaque white at start.
void setTextColor(float r, float g, float b, float a);
