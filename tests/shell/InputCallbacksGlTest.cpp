// The reshape callback in a real GLUT window (under its own X server).
#include "GlutTestWindow.h"
#include "shell/InputCallbacks.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

// The viewport is set to odd values before each reshape, so the checks show that reshapeCallback
// sets all four values and both size globals, even for an uneven size such as 321 x 77.
TEST(ReshapeCallback, ViewportCoversTheNewWindowSize)
{
    ensureGlutWindow();
    const int sizes[][2] = {{640, 480}, {1024, 768}, {1280, 1024}, {321, 77}};
    for (const auto& size : sizes) {
        glViewport(5, 6, 7, 8);
        reshapeCallback(size[0], size[1]);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], size[0]);
        EXPECT_EQ(viewport[3], size[1]);
        EXPECT_EQ(gWindowWidth, size[0]);
        EXPECT_EQ(gWindowHeight, size[1]);
    }
    // Puts the size globals back to 1024 x 768, so later tests do not see the last size tried, 321
    // x 77.
    gWindowWidth = 1024;
    gWindowHeight = 768;
}

} // namespace
