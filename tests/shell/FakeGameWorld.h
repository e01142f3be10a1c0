#pragma once

#include "shell/GameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

// Records every call as one line, so tests can check the order the frame relies on.
class FakeGameWorld : public GameWorld {
public:
    std::vector<std::string> calls;

    void setFrustumCulling(bool enabled) override { calls.push_back("culling " + flag(enabled)); }
    void updateLevel(double dt) override { calls.push_back("level " + num(dt)); }
    void drawView(int player) override { calls.push_back("view " + std::to_string(player)); }
    void beginOverlay(float width, float height) override
    {
        calls.push_back("overlay " + num(width) + "x" + num(height));
    }
    void endOverlay() override { calls.push_back("end overlay"); }
    void drawHud(int player, double frameTime) override
    {
        calls.push_back("hud " + std::to_string(player) + " " + num(frameTime));
    }

    // Eight digits: enough to tell the fixed step 0.021276595 (1/47 s) from others.
    static std::string num(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.8g", value);
        return text;
    }

private:
    static std::string flag(bool value) { return value ? "on" : "off"; }
};
