// main() for tests that draw: opens a small GLUT window (a real Mesa context under the test's
// own Xvfb) and keeps it current while the tests run; scratch files go to a directory of its own.
#include "ScratchDirectory.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    useOwnScratchDirectory();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DEPTH | GLUT_DOUBLE);
    glutInitWindowSize(128, 128);
    glutCreateWindow("drawing test");
    return RUN_ALL_TESTS();
}
