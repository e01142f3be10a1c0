#include "shell/GameWindow.h"

#include <GL/freeglut.h>

#include <cstdio>

bool openGameWindow()
{
    glutGameModeString("1024x768:32@60");
    if (glutEnterGameMode() != 0) {
        // On a desktop larger than the mode, freeglut stretches the game-mode window over the
        // whole desktop while the display shows only its top-left 1024x768: the two views
        // would be laid out for a screen nobody sees. The window keeps the mode's size.
        glutReshapeWindow(glutGameModeGet(GLUT_GAME_MODE_WIDTH),
                          glutGameModeGet(GLUT_GAME_MODE_HEIGHT));
        return true;
    }
    // freeglut creates no window when the mode switch fails, and its main loop would then
    // end the program; a plain full-screen window keeps the game playable. It takes the
    // screen's size, and the message says which.
    const int width = glutGet(GLUT_SCREEN_WIDTH);
    const int height = glutGet(GLUT_SCREEN_HEIGHT);
    std::printf("Game mode 1024x768:32@60 not available, using a full-screen %dx%d window\n", width,
                height);
    std::fflush(stdout);
    glutInitWindowSize(width, height);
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
