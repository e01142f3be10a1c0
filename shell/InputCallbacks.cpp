#include "shell/InputCallbacks.h"

#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "shell/GameWorld.h"

#include <GL/glut.h>

#include <algorithm>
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

// Keys as the player holds them, whatever a modifier makes them type: character keys by the
// character they type without Shift, Caps Lock or Ctrl, then the special keys by their code.
constexpr int kCharacterKeys = 256;
constexpr int kKeys = kCharacterKeys + kLastStoredSpecialKey + 1;

// The table entry each held key's last press set.
struct HeldKey {
    bool held;
    unsigned char entry;
};
HeldKey heldKeys[kKeys] = {};

int characterKey(unsigned char code, int modifiers)
{
    if (code >= 'A' && code <= 'Z')
        return code - 'A' + 'a';
    // Ctrl makes a letter its control character and Space the character 0; without Ctrl
    // the same codes are Tab, Enter, Backspace and their like, keys of their own.
    if (modifiers & GLUT_ACTIVE_CTRL) {
        if (code >= 1 && code <= 26)
            return code - 1 + 'a';
        if (code == 0)
            return ' ';
    }
    return code;
}

void release(int key)
{
    HeldKey& released = heldKeys[key];
    if (!released.held)
        return;
    released.held = false;
    const bool stillHeld =
        std::any_of(std::begin(heldKeys), std::end(heldKeys), [&](const HeldKey& other) {
            return other.held && other.entry == released.entry;
        });
    gKeyState[released.entry] = stillHeld ? 1 : 0;
}

void press(int key, unsigned char entry)
{
    // A repeat may come with another code than the first press (Ctrl went down meanwhile):
    // the key now holds the new entry only.
    release(key);
    heldKeys[key] = {true, entry};
    gKeyState[entry] = 1;
}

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

void pressCharacterKey(unsigned char key, int modifiers)
{
    press(characterKey(key, modifiers), key);
    handleKey(key, true);
}

void releaseCharacterKey(unsigned char key, int modifiers)
{
    release(characterKey(key, modifiers));
    handleKey(key, false);
}

void keyDownCallback(unsigned char key, int, int)
{
    pressCharacterKey(key, glutGetModifiers());
}

void keyUpCallback(unsigned char key, int, int)
{
    releaseCharacterKey(key, glutGetModifiers());
}

void specialKeyDownCallback(int key, int, int)
{
    const int entry = specialKeyEntry(key);
    if (entry < 0)
        return;
    press(kCharacterKeys + key, static_cast<unsigned char>(entry));
    handleKey(static_cast<unsigned char>(entry), true);
}

void specialKeyUpCallback(int key, int, int)
{
    const int entry = specialKeyEntry(key);
    if (entry < 0)
        return;
    release(kCharacterKeys + key);
    handleKey(static_cast<unsigned char>(entry), false);
}

// The game takes no input from the mouse.
void mouseCallback(int, int, int, int) { }

void motionCallback(int, int) { }
