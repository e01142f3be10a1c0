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
    const int before = glutGetWindow();
    ::testing::internal::CaptureStdout();
    const bool gameMode = openGameWindow();
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(gameMode);
    EXPECT_EQ(out, "Game mode 1024x768:32@60 not available, using a full-screen 1024x768 window\n");
    EXPECT_NE(glutGetWindow(), 0);
    EXPECT_NE(glutGetWindow(), before);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1024);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 768);
    glutDestroyWindow(glutGetWindow());
    glutSetWindow(before);
}

TEST(GameWindow, FixedStateIsGreyLitAndCulled)
{
    ensureGlutWindow();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setFixedGlState();
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const GLfloat grey[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(clear[i], grey[i]) << "clear colour " << i;
    for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_LIGHT0})
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    GLint face = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &face);
    EXPECT_EQ(face, GL_BACK);
    const struct {
        GLenum name;
        GLfloat expected[4];
    } light[] = {
        {GL_AMBIENT, {1, 1, 1, 0}},
        {GL_DIFFUSE, {1, 1, 1, 0}},
        {GL_SPECULAR, {0, 0, 0, 0}},
        {GL_POSITION, {0, 1000, 0, 1}},
    };
    for (const auto& l : light) {
        GLfloat value[4];
        glGetLightfv(GL_LIGHT0, l.name, value);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(value[i], l.expected[i]) << l.name << "[" << i << "]";
    }
}

} // namespace
