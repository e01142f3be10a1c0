#pragma once

// What the frame draws but the shell does not own: the level, the cameras, the overlay and
// the head-up displays. While there is none (gGameWorld null) the frame draws no views and
// F6 has no level to tell. Player i is hovercraft i + 1 of the level.
class GameWorld {
public:
    virtual ~GameWorld() = default;

    // Applies the culling setting to every course model at once.
    virtual void setFrustumCulling(bool enabled) = 0;
    // Advances the level clock and both sprays by dt seconds.
    virtual void updateLevel(double dt) = 0;
    // Player's chase camera: sets up its half of the window from the body pose, draws it.
    virtual void drawView(int player) = 0;
    // The 2D pixel overlay over the current viewport, width and height in pixels.
    virtual void beginOverlay(float width, float height) = 0;
    virtual void endOverlay() = 0;
    // Player's head-up display; may end the countdown.
    virtual void drawHud(int player, double frameTime) = 0;
};

// Null until the level draws.
extern GameWorld* gGameWorld;
