#pragma once

#include <GL/glut.h>

// GLUT may be initialised once per process; every GL test suite asks through here.
inline void ensureGlutWindow()
{
    static bool ready = false;
    if (ready)
        return;
    int argc = 1;
    char name[] = "shell-gl-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(320, 240);
    glutCreateWindow("shell test");
    ready = true;
}
