#pragma once

#include <cstdint>

class GameWorld;
class NxScene;
class NxVec3;

// The frame: GLUT's display callback, capped at one drawn frame per 10 ms.

// Frames in the frame-rate average.
inline constexpr int kFrameRingSize = 10;

extern std::uint32_t gLastFrameTime; // millisecond clock at the last drawn frame
extern double* gFrameTimes;          // ring of the last kFrameRingSize frame times, seconds
extern int gFrameTimeIndex;          // slot written last
extern double gFps;                  // ten-frame average; 0 until the tenth drawn frame

// One player's controls from the held keys.
struct PlayerControls {
    float steering;     // -1 left, +1 right
    float acceleration; // +1 forward, -1 back
    bool handBrake;
};

// The display callback: frame cap, clear, tick, race step, views, rate ring, swap.
void displayCallback();

// True (and now stored as the last frame time) when at least 10 ms have passed since the
// last drawn frame; the unsigned difference survives the clock's wrap.
bool frameCapPasses(std::uint32_t now);

// Stores the frame time in the next ring slot; each time the ring comes round, gFps is
// ten over the ring's sum. Does nothing before the ring exists.
void recordFrameTime(double frameTime);

// Player 0 drives with w, a, s, d, player 1 with i, j, k, l; the arrows and Space act for
// both. Opposite keys held together cancel.
PlayerControls readPlayerControls(const unsigned char* keyState, int player);

// Input, restart and physics step of one frame, on the registry's vehicles 0 and 1 and the
// scene's actors 0 and 1 (the scene exists).
void runRaceStep(double frameTime);

// The restart's steps for both craft, each for player 0 then player 1: controls with only
// the hand brake on, upright, linear then angular velocity zero, then the start placement at
// `start`; on the registry's vehicles 0 and 1 and the scene's actors 0 and 1.
void restartCraft(NxScene& scene, const NxVec3& start);

// Both players' views and head-up displays, then the race update (a vehicle is active).
void drawViews(GameWorld& world, double frameTime);
