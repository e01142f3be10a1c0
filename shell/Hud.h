#pragma once

#include "platform/bitmap/RGBImage.h"

#include <cstddef>

class NxScene;
class NxVec3;
class Overlay2D;
class RaceState;
class RaceTracker;

// Which race image the head-up display shows; shared by both players' passes.
enum RaceImage {
    RACE_IMAGE_NONE = -1,
    RACE_IMAGE_READY = 0,
    RACE_IMAGE_SET = 1,
    RACE_IMAGE_GO = 2,
    RACE_IMAGE_WINNER = 3,
    RACE_IMAGE_LOOSER = 4
};

extern double gCountdownTimer;    // seconds, advanced by both passes; zooms the image
extern double gRaceTime;          // seconds of the race, advanced once per frame
extern int gRaceImage;            // a RaceImage value
extern unsigned gRaceTextures[5]; // texture names, indexed by RaceImage

// Each player's head-up display: race time, waypoint, optional texts, the countdown that
// starts the race and the result images, and the speedometer. Its state is file-level.
class Hud {
public:
    // Loads the race images and zeroes the countdown timer and the race time.
    Hud();

    // "ready.bmp", "set.bmp", "go.bmp", "winner.bmp", "looser.bmp" from the working
    // directory into gRaceTextures; a missing file leaves its texture empty, silently.
    // True when at least one image loaded.
    bool loadTextures();

    // One player's display (player 0 or 1) inside that player's open overlay, with the
    // frame time in seconds. Runs the countdown and switches the race from countdown to
    // racing when it ends. Reads body `player` of the scene and entry `player` of the
    // vehicle registry; without them the position text or the speedometer is left out.
    void draw(RaceState* raceState, RaceTracker* raceTracker, Overlay2D* overlay, NxScene* scene,
              int player, double frameTime, bool showFps, bool showPosition, bool showHelp,
              double fps, bool frameDependentPhysics, bool frustumCulling);

    // The speedometer of a player's half (windowWidth x halfHeight pixels): the km/h text,
    // the dial and the needle for speed and maxSpeed in world units per second. Leaves the
    // modelview flipped (y down from the overlay's top) for the caller to pop.
    static void drawSpeedometer(Overlay2D& overlay, int windowWidth, int halfHeight, float speed,
                                float maxSpeed);

    // The position text "X %.2f Y %.2f Z %.2f", each coordinate held within +-999999 so the
    // text keeps its place; false (no text) for a position that is not finite.
    static bool formatPosition(const NxVec3& position, char* text, std::size_t size);

    // The bitmap at fileName, or null; the caller releases it (scene/BitmapLoader.h).
    RGBImage* loadBMP(const char* fileName);
};
