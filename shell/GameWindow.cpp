#include "shell/GameWindow.h"

#include <GL/freeglut.h>

#include <cstdio>

bool openGameWindow()
{
    glutGameModeString("1024x768:32@60");
    if (glutEnterGameMode() != 0)
        return true;
    // freeglut creates no window when the mode switch fails, and its main loop would then
    // end the program; a plain full-screen window keeps the game playable.
    std::printf("Game mode 1024x768:32@60 not available, using a full-screen 1024x768 window\n");
    std::fflush(stdout);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Hovercraft");
    glutFullScreen();
    return false;
}

void setFixedGlState()
{
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    // Given while the modelview matrix is the identity, so the light stays at world (0, 1000, 0).
    const GLfloat ambient[] = {1.0f, 1.0f, 1.0f, 0.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 0.0f};
    const GLfloat specular[] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat position[] = {0.0f, 1000.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
}
