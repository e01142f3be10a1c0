#pragma once

// Opens the game's only window: GLUT game mode "1024x768:32@60" where the display can switch
// to it (the window then has the mode's size, whatever the desktop's), otherwise a window
// over the whole screen, with one console line that names its size.
// Returns true when game mode is in use.
bool openGameWindow();
