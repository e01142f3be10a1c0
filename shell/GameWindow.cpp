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
