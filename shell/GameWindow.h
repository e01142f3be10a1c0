#pragma once

// Opens the game's only window: GLUT game mode "1024x768:32@60" where the display can switch
// to it, otherwise a full-screen 1024x768 window, with one console line saying so.
// Returns true when game mode is in use.
bool openGameWindow();
