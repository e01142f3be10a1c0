// Under Xvfb, which cannot switch to 1024x768:32@60.
#include "shell/GameWindow.h"

#include "GlutTestWindow.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameWindow, FallsBackToAFullScreenWindowAndSaysSo)
{
    ensureGlutWindow();
    // Recorded so the test can tell a new window was created, and make this earlier one current
    // again at the end.
    const int before = glutGetWindow();
    ::testing::internal::CaptureStdout();
    const bool gameMode = openGameWindow();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // A false result means game mode was refused and a plain window was opened instead.
    ASSERT_FALSE(gameMode);
    EXPECT_EQ(out, "Game mode 1024x768:32@60 not available, using a full-screen 1024x768 window\n");
    EXPECT_NE(glutGetWindow(), 0);
    EXPECT_NE(glutGetWindow(), before);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1024);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 768);
    // Closing the fallback window and reselecting the earlier one puts the shared window from
    // ensureGlutWindow back in place.
    glutDestroyWindow(glutGetWindow());
    glutSetWindow(before);
}

} // namespace
