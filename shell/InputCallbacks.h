#pragma once

// Keyboard and window callbacks, the key-state table and the function-key settings.

// One entry per key: character codes as delivered ('w' is 119, Ctrl+A is 1), special keys
// by their GLUT code, 80 lower from 100 on (Left arrow 20, End 27 shares Esc's entry).
// 1 while a key whose press set it is held: a release clears what its own key's press set,
// whatever Shift, Ctrl or Caps Lock changed in between ('w' pressed, released as 'W' or as
// Ctrl+W), and an entry two keys set stays while either is held.
extern unsigned char gKeyState[256];

// Table entries the frame loop and the key handler read. F1 to F6 share their entries with
// the control characters 1 to 6.
enum KeyEntry : unsigned char {
    KEY_F1 = 1,
    KEY_F2 = 2,
    KEY_F3 = 3,
    KEY_F4 = 4,
    KEY_F5 = 5,
    KEY_F6 = 6,
    KEY_LEFT_ARROW = 20,
    KEY_UP_ARROW = 21,
    KEY_RIGHT_ARROW = 22,
    KEY_DOWN_ARROW = 23,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32
};

extern bool gShowHelp;              // F1
extern bool gShowFps;               // F2
extern bool gWireframe;             // F3
extern bool gFrameDependentPhysics; // F4: physics step = frame time (else 1/47 s)
extern bool gShowCoordinates;       // F5
extern bool gFrustumCulling;        // F6

// Window size in pixels for the two views; main sets 1024x768 until the first reshape.
extern int gWindowWidth;
extern int gWindowHeight;

// Table entry of a GLUT special-key code; -1 for codes the game does not store.
int specialKeyEntry(int key);

// Runs the press action of a table entry: toggles, Esc/End, setting a craft upright.
// Releases (pressed false) do nothing.
void handleKey(unsigned char key, bool pressed);

// A character key's press or release with the modifiers GLUT gave it (glutGetModifiers):
// the keyboard callbacks' work. Ctrl tells Ctrl+I from Tab, Ctrl+M from Enter.
void pressCharacterKey(unsigned char key, int modifiers);
void releaseCharacterKey(unsigned char key, int modifiers);

void reshapeCallback(int width, int height);
void idleCallback();
void keyDownCallback(unsigned char key, int x, int y);
void keyUpCallback(unsigned char key, int x, int y);
void specialKeyDownCallback(int key, int x, int y);
void specialKeyUpCallback(int key, int x, int y);
void mouseCallback(int button, int state, int x, int y);
void motionCallback(int x, int y);
