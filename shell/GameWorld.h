#pragma once

// The drawing side of the frame, which the frame loop reaches through this one pointer: the
// level, the cameras, the overlay and the head-up displays (shell/LevelViews.h is the
// game's). It lets the frame's order and the GL state of each pass be tested with a
// recording stand-in instead of a whole level on disk. Player i is hovercraft i + 1.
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

// The game's LevelViews unless a test puts its own in place; null draws no views.
extern GameWorld* gGameWorld;
