#include "physics/NxVehicleRegistry.h"
#include "scene/FixedGlState.h"
#include "shell/FrameLoop.h"
#include "shell/GameWindow.h"
#include "shell/InitGame.h"
#include "shell/InputCallbacks.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

namespace {

void printKeyHelp()
{
    std::printf("w,a,s,d - drive hovercraft 1\n");
    std::printf("e flip hovercraft 1 upright (use when stuck)\n");
    std::printf("i,j,k,l - drive hovercraft 2\n");
    std::printf("o flip hovercraft 2 upright (use when stuck)\n");
    std::printf("F1 for help\n");
    std::printf("F2 FPS Ausgabe on/off\n");
    std::printf("F3 Wireframe mode on/off\n");
    std::printf("F4 Framedependant Simulation on/off\n");
    std::printf("F5 Coords Ausgabe on/off\n");
    std::printf("F6 Frustumculling on/off\n");
    std::printf("m for restart game\n");
    // The help must reach a piped console before GLUT or the window system says anything.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    printKeyHelp();

    // The views use this size until the first reshape; no size is asked of GLUT.
    gWindowWidth = 1024;
    gWindowHeight = 768;

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    openGameWindow();

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    glutIdleFunc(idleCallback);
    glutKeyboardFunc(keyDownCallback);
    glutSpecialFunc(specialKeyDownCallback);
    glutKeyboardUpFunc(keyUpCallback);
    glutSpecialUpFunc(specialKeyUpCallback);
    glutMouseFunc(mouseCallback);
    glutMotionFunc(motionCallback);

    std::atexit(exitCallback);

    setFixedGlState();

    initGame();
    // Creating the vehicles left the last one active: the first call gives -1, the second
    // player 0's vehicle. Without vehicles both leave no active vehicle.
    NxVehicleRegistry::selectNext();
    NxVehicleRegistry::selectNext();

    glutMainLoop();
    return 0;
}
