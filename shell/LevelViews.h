#pragma once

#include "shell/GameWorld.h"

// The game's own drawing side of the frame: the level, both chase cameras, the overlay and
// the head-up display that start-up builds (gLevel, gCamera1, gCamera2, gOverlay, gHud).
// gGameWorld points here from the start; tests put a recording stand-in in its place.
class LevelViews : public GameWorld {
public:
    void setFrustumCulling(bool enabled) override;
    void updateLevel(double dt) override;
    void drawView(int player) override;
    void beginOverlay(float width, float height) override;
    void endOverlay() override;
    void drawHud(int player, double frameTime) override;
};

extern LevelViews gLevelViews;
