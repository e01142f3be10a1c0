/*
 * Draws a course of two wobbling copies of one triangle through OpenGL feedback and checks that
 * the first model is animated at the time set beforehand and the second at the time passed to
 * draw, which is then left as the shared model time, with lighting enabled again.
 */
#include "FbxFixture.h"
#include "scene/Course.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(CourseDrawingTest, FirstModelRunsAtThePreviousTime)
{
    FixtureNode node;
    node.name = "triangle";
    node.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    node.polygons = {{0, 1, 2}};
    const std::string model = testing::TempDir() + "course_drawing_triangle.fbx";
    ASSERT_TRUE(writeFixtureFile(model, fbxAscii({node})));
    const std::string path = testing::TempDir() + "drawing.course";
    ASSERT_TRUE(writeFixtureFile(
        path, "model,a," + model + ",0,0,0,0,0,1\n" + "model,b," + model + ",0,0,0,0,0,1\n"));
    Course course(path.c_str());
    ASSERT_EQ(course.getModelCount(), 2);
    for (int i = 0; i < 2; ++i)
        course.getModel(i)->setWobble(true);

    glViewport(0, 0, 128, 128);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);

    Model::setTime(0.7);
    std::vector<GLfloat> buffer(1024);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    course.draw(2.0); // before loadTextures: no ids yet
    // Each triangle feeds back a token, a vertex count and three 3D vertices: 2 + 3 * 3 = 11
    // floats, so two triangles give 22.
    ASSERT_EQ(glRenderMode(GL_RENDER), 2 * (2 + 3 * 3));
    EXPECT_EQ(gModelTime, 2.0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

    // The first corner of each triangle is the pivot, moved only by the bob.
    const double times[2] = {0.7, 2.0};
    for (int i = 0; i < 2; ++i) {
        // Index i * 11 + 3 is the first vertex's window y; a 128-pixel viewport over -10..10 maps
        // it back to world y as (y / 64 - 1) * 10.
        const GLfloat windowY = buffer[i * 11 + 3];
        EXPECT_NEAR((windowY / 64.0 - 1) * 10, 0.4 * std::sin(times[i]) - 1.0, 2e-3)
            << "model " << i;
    }
}
