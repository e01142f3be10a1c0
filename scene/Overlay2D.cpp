#include "scene/Overlay2D.h"

#include "platform/physics/NxVec3.h"
#include "scene/BitmapFont.h"

#include <GL/glut.h>

#include <cmath>
#include <cstring>

Overlay2D gOverlay;

namespace {

constexpr float kTickSlack = 0.01f; // radians: the last tick lands on the end angle
constexpr float kMajorOuter = 1.2f, kMajorInner = 0.8f;
constexpr float kMinorOuter = 1.1f, kMinorInner = 0.9f;
// More vertices than any sensible dial needs; beyond it the arguments are broken.
constexpr float kMaxDialVertices = 65536.0f;
constexpr int kMaxTextLength = 255;
constexpr float kTextHeight = 23.04f; // window pixels: glyphs 23.04 / 2 pixels high in a half
constexpr float kLineStep = 0.035f;   // of the overlay height, between drawText lines
constexpr int kTextAdvance = 11;      // unused width argument: text is proportional

// Shared by every dial; grows to the largest dial drawn and is kept for the whole run.
NxVec3* gDialVertices = nullptr;
int gDialVertexCapacity = 0;

static_assert(sizeof(NxVec3) == 3 * sizeof(float), "dial vertices go to GL as float triples");

void reserveDialVertices(int count)
{
    if (gDialVertexCapacity >= count)
        return;
    delete[] gDialVertices;
    gDialVertices = new NxVec3[count];
    gDialVertexCapacity = count;
}

void drawDialVertices(int count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, gDialVertices);
    glDrawArrays(GL_LINES, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
}

NxVec3 onCircle(float cx, float cy, float radius, float angle)
{
    return NxVec3(cx + std::cos(angle) * radius, cy - std::sin(angle) * radius, 0.0f);
}

// divisions ticks across [a0, a1] from outer to inner radius; skipped when their count
// would not be a sane number.
void drawTicks(float cx, float cy, float r, float a0, float a1, int divisions, float outer,
               float inner)
{
    if (divisions <= 0)
        return;
    const float d = (a1 - a0) / static_cast<float>(divisions);
    const float count = ((a1 + kTickSlack) - a0) / d + 1.0f;
    if (!(count >= 1.0f && 2.0f * count <= kMaxDialVertices))
        return;
    const int ticks = static_cast<int>(count);
    reserveDialVertices(2 * ticks);
    for (int i = 0; i < ticks; ++i) {
        const float a = a0 + static_cast<float>(i) * d;
        gDialVertices[2 * i] = onCircle(cx, cy, outer * r, a);
        gDialVertices[2 * i + 1] = onCircle(cx, cy, inner * r, a);
    }
    drawDialVertices(2 * ticks);
}

} // namespace

void Overlay2D::begin(float width, float overlayHeight)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, overlayHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    setScreenResolution(static_cast<int>(width), static_cast<int>(overlayHeight));
    height = overlayHeight;
}

void Overlay2D::end()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void Overlay2D::drawDial(float cx, float cy, float radius, float start, float end, float step,
                         int majorCount, int minorCount)
{
    const float a0 = start * kDegreesToRadians;
    const float a1 = end * kDegreesToRadians;
    const float da = step * kDegreesToRadians;
    const float arcVertices = 2.0f * (a1 - a0) / da;
    // NaN fails both tests; a zero step gives infinity.
    if (!(arcVertices >= 2.0f && arcVertices <= kMaxDialVertices) || !std::isfinite(cx) ||
        !std::isfinite(cy) || !std::isfinite(radius))
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);

    const int segments = static_cast<int>(arcVertices) / 2;
    reserveDialVertices(2 * segments);
    float a = a0;
    for (int i = 0; i < segments; ++i) {
        gDialVertices[2 * i] = onCircle(cx, cy, radius, a);
        gDialVertices[2 * i + 1] = onCircle(cx, cy, radius, a + da);
        a += da;
    }
    drawDialVertices(2 * segments);

    drawTicks(cx, cy, radius, a0, a1, majorCount, kMajorOuter, kMajorInner);
    drawTicks(cx, cy, radius, a0, a1, minorCount, kMinorOuter, kMinorInner);
}

void Overlay2D::drawLine(float x1, float y1, float x2, float y2)
{
    const float vertices[6] = {x1, y1, 0.0f, x2, y2, 0.0f};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_LINES, 0, 2);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void Overlay2D::drawText(int x, int y, const char* text)
{
    if (!text || text[0] == '\0')
        return;
    // The window's own size, not the overlay's: the texts are laid out for the whole window.
    const int windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    const int windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    if (windowWidth <= 0 || windowHeight <= 0)
        return;
    const float fx = static_cast<float>(x) / static_cast<float>(windowWidth);
    float fy = 1.0f - static_cast<float>(y) / static_cast<float>(windowHeight);
    const float size = kTextHeight / static_cast<float>(windowHeight);

    char lines[kMaxTextLength + 1];
    const size_t length = strnlen(text, kMaxTextLength);
    std::memcpy(lines, text, length);
    lines[length] = '\0';
    // Each line feed ends its line, except a final one, which stays on the last line.
    char* line = lines;
    for (;;) {
        char* feed = std::strchr(line, '\n');
        const bool last = !feed || feed[1] == '\0';
        if (!last)
            *feed = '\0';
        printText(fx, fy, size, line, false, kTextAdvance, false);
        if (last)
            break;
        fy -= kLineStep;
        line = feed + 1;
    }
}
