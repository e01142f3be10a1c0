#pragma once

// The OpenGL state the whole game is drawn in, set once before start-up: grey clear colour,
// depth test, back-face culling, lighting with a white light 0 high above the origin.
void setFixedGlState();
