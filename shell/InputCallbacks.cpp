#include "shell/InputCallbacks.h"

#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "shell/GameWorld.h"

#include <GL/glut.h>

#include <cstdlib>

unsigned char gKeyState[256] = {};

bool gShowHelp = false;
bool gShowFps = false;
bool gWireframe = false;
bool gFrameDependentPhysics = true;
bool gShowCoordinates = false;
bool gFrustumCulling = true;

int gWindowWidth = 1024;
int gWindowHeight = 768;

namespace {

// Last special key the game stores (Insert). freeglut delivers more (Shift, Ctrl, Alt, ...)
// whose codes minus 80 would land on Space and other driving entries.
constexpr int kLastStoredSpecialKey = 108;

void toggle(bool& setting)
{
    setting = !setting;
}

// Without vehicles (nothing was built) there is nothing to set upright.
void setUpright(int player)
{
    if (NxVehicle* vehicle = NxVehicleRegistry::getVehicle(player))
        vehicle->resetUpright();
}

} // namespace

int specialKeyEntry(int key)
{
    if (key < 0 || key > kLastStoredSpecialKey)
        return -1;
    return key >= 100 ? key - 80 : key;
}

void handleKey(unsigned char key, bool pressed)
{
    if (!pressed)
        return;
    switch (key) {
    case KEY_F1:
        toggle(gShowHelp);
        break;
    case KEY_F2:
        toggle(gShowFps);
        break;
    case KEY_F3:
        toggle(gWireframe);
        break;
    case KEY_F4:
        toggle(gFrameDependentPhysics);
        break;
    case KEY_F5:
        toggle(gShowCoordinates);
        break;
    case KEY_F6:
        // Without a level there is nothing to cull.
        if (gGameWorld) {
            toggle(gFrustumCulling);
            gGameWorld->setFrustumCulling(gFrustumCulling);
        }
        break;
    case KEY_ESCAPE:
        std::exit(0);
    case 'e':
        setUpright(0);
        break;
    case 'o':
        setUpright(1);
        break;
    default:
        break;
    }
}

void reshapeCallback(int width, int height)
{
    glViewport(0, 0, width, height);
    gWindowWidth = width;
    gWindowHeight = height;
}

void idleCallback()
{
    glutPostRedisplay();
}

void keyDownCallback(unsigned char key, int, int)
{
    gKeyState[key] = 1;
    handleKey(key, true);
}

void keyUpCallback(unsigned char key, int, int)
{
    gKeyState[key] = 0;
    handleKey(key, false);
}

void specialKeyDownCallback(int key, int, int)
{
    const int entry = specialKeyEntry(key);
    if (entry < 0)
        return;
    gKeyState[entry] = 1;
    handleKey(static_cast<unsigned char>(entry), true);
}

void specialKeyUpCallback(int key, int, int)
{
    const int entry = specialKeyEntry(key);
    if (entry < 0)
        return;
    gKeyState[entry] = 0;
    handleKey(static_cast<unsigned char>(entry), false);
}

// The game takes no input from the mouse.
void mouseCallback(int, int, int, int) { }

void motionCallback(int, int) { }
