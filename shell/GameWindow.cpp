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
