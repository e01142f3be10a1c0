#pragma once

#include "shell/GameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

// Records every call as one line, so tests can check the order the frame relies on.
class FakeGameWorld : public GameWorld {
public:
    std::vector<std::string> calls;
    bool activeVehicle = true;

    void setControls(int player, float steering, bool analogSteering, float acceleration,
                     bool analogAcceleration, bool handBrake) override
    {
        calls.push_back("controls " + std::to_string(player) + " " + num(steering) + " " +
                        flag(analogSteering) + " " + num(acceleration) + " " +
                        flag(analogAcceleration) + " " + flag(handBrake));
    }
    void resetUpright(int player) override { calls.push_back("upright " + std::to_string(player)); }
    void stopLinearVelocity(int player) override
    {
        calls.push_back("linear " + std::to_string(player));
    }
    void stopAngularVelocity(int player) override
    {
        calls.push_back("angular " + std::to_string(player));
    }
    void setStartPose(int player, float x, float y, float z) override
    {
        calls.push_back("pose " + std::to_string(player) + " " + num(x) + " " + num(y) + " " +
                        num(z));
    }
    void updateVehicles(float dt) override { calls.push_back("vehicles " + num(dt)); }
    void stepScene(float dt) override { calls.push_back("step " + num(dt)); }
    bool hasActiveVehicle() override { return activeVehicle; }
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
    void releasePhysics() override { calls.push_back("release"); }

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
