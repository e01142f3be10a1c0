#pragma once

#include "scene/FixedGlState.h"

#include <GL/glut.h>

#include <functional>
#include <vector>

// A window of the game's size for the overlay, font and head-up display tests, player 0's
// half as the viewport, and the pixels read back from it.

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kHalfHeight = kWindowHeight / 2;

// GLUT may be initialised once per process.
inline void ensureOverlayWindow()
{
    static bool ready = false;
    if (ready)
        return;
    int argc = 1;
    char name[] = "overlay-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    glutCreateWindow("overlay test");
    ready = true;
}

// Black half with the game's fixed state (lighting, depth test, culling on), as a player's
// view leaves it; the lower half is the viewport.
inline void clearHalf()
{
    setFixedGlState();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glViewport(0, 0, kWindowWidth, kWindowHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, kWindowWidth, kHalfHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// What the frame loop does around a head-up display pass in player 0's half.
template <typename Overlay> void overlayPass(Overlay& overlay, const std::function<void()>& draw)
{
    overlay.begin(static_cast<float>(kWindowWidth), static_cast<float>(kHalfHeight));
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    draw();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    overlay.end();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

struct InkBox {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1; // inclusive pixels
    bool empty() const { return right < 0; }
    bool operator==(const InkBox& o) const
    {
        return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
    }
};

// Player 0's half as red, green, blue bytes, bottom row first.
class HalfPixels {
public:
    HalfPixels() : rgb(kWindowWidth * kHalfHeight * 3)
    {
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWindowWidth, kHalfHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }

    const unsigned char* at(int x, int y) const { return &rgb[(y * kWindowWidth + x) * 3]; }

    bool lit(int x, int y) const
    {
        const unsigned char* p = at(x, y);
        return p[0] > kInk || p[1] > kInk || p[2] > kInk;
    }

    // Lit pixels within columns [x0, x1) and rows [y0, y1).
    InkBox ink(int x0 = 0, int x1 = kWindowWidth, int y0 = 0, int y1 = kHalfHeight) const
    {
        InkBox box;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!lit(x, y))
                    continue;
                box.left = x < box.left ? x : box.left;
                box.right = x > box.right ? x : box.right;
                box.bottom = y < box.bottom ? y : box.bottom;
                box.top = y > box.top ? y : box.top;
            }
        }
        return box;
    }

    bool operator==(const HalfPixels& other) const { return rgb == other.rgb; }

private:
    static constexpr unsigned char kInk = 40; // above the faint edge of a filtered glyph

    std::vector<unsigned char> rgb;
};
