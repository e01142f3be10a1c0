/*
 * Checks that setFixedGlState leaves a mid-grey clear colour, depth testing, back-face culling and
 * lighting on. It also checks that light 0 is white for ambient and diffuse, has no specular part,
 * and sits at a point 1000 above the origin.
 */
#include "scene/FixedGlState.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(FixedGlState, IsGreyLitAndCulled)
{
    // GL stores a light position in eye coordinates through the current modelview, so an identity
    // matrix is needed for the read-back position to equal the one that was set.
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
