#include "shell/Hud.h"

#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "scene/BitmapLoader.h"
#include "scene/Overlay2D.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

double gCountdownTimer = 0.0;
double gRaceTime = 0.0;
int gRaceImage = RACE_IMAGE_READY;
unsigned gRaceTextures[5] = {};

namespace {

constexpr int kRaceImageCount = 5;
constexpr const char* kRaceImageFiles[kRaceImageCount] = {"ready.bmp", "set.bmp", "go.bmp",
                                                          "winner.bmp", "looser.bmp"};

// Countdown boundaries on gCountdownTimer, which both passes advance (twice real time).
constexpr double kSetAt = 7.0;
constexpr double kGoAt = 12.0;
constexpr double kStartAt = 13.0;
// The first frame's time holds the whole loading; at full length it would carry the
// countdown past every image in one pass. Per pass it advances at most this much, less
// than half the go image's span, so every image shows in at least one frame.
constexpr double kMaxCountdownStep = 0.25;

constexpr float kZoomPerSecond = 0.7f;
constexpr int kImageWidth = 200;
constexpr int kImageHeight = 100;

constexpr float kDialRadius = 50.0f;
constexpr float kDialMargin = 10.0f;
constexpr float kDialStart = -30.0f; // degrees at the maximum velocity
constexpr float kDialEnd = 210.0f;   // degrees at standstill
constexpr float kDialStep = 10.0f;
constexpr float kKmhPerUnit = 3.6f;
constexpr float kKmhPerMajorTick = 20.0f;
constexpr float kKmhPerMinorTick = 10.0f;
constexpr float kNeedleLength = 0.9f; // of the radius
// Beyond these speed ratios the needle rests straight down in the dial's gap (-90 degrees
// either way) rather than spinning with a runaway speed.
constexpr float kLowestNeedleRatio = -0.25f;
constexpr float kHighestNeedleRatio = 1.25f;
// A tick per degree of the dial at most; larger maxima would only blacken the ring.
constexpr float kMostTicks = 240.0f;
// The km/h text keeps its three digits; the position text its width.
constexpr float kMostShownKmh = 999.0f;
constexpr float kMostShownCoordinate = 999999.0f;

struct Placement {
    int x, y;
};
struct PlayerLayout {
    Placement time, position, fps, help, physicsNotice, cullingNotice, waypoint;
};
constexpr PlayerLayout kLayouts[2] = {
    {{500, 30}, {100, 30}, {300, 30}, {400, 100}, {400, 150}, {400, 200}, {700, 30}},
    {{500, 80}, {100, 80}, {300, 80}, {400, 150}, {400, 200}, {400, 250}, {700, 80}},
};

// The global position of the player's body; false when the scene has no such body.
bool bodyPosition(NxScene* scene, int player, NxVec3& position)
{
    if (!scene || player < 0 || static_cast<NxU32>(player) >= scene->getNbActors())
        return false;
    NxActor* body = scene->getActors()[player];
    if (!body)
        return false;
    position = body->getGlobalPosition();
    return true;
}

void drawTexts(const PlayerLayout& at, Overlay2D& overlay, RaceState& raceState,
               RaceTracker& raceTracker, int player, const char* positionText, const char* timeText,
               const char* fpsText, bool showFps, bool showHelp, bool frameDependentPhysics,
               bool frustumCulling)
{
    if (raceState.phase == RACE_PHASE_FINISHED)
        gRaceImage = raceTracker.getWinner() == player ? RACE_IMAGE_WINNER : RACE_IMAGE_LOOSER;
    // The two players' orders differ only in where the physics notice comes.
    overlay.drawText(at.time.x, at.time.y, timeText);
    if (player != 0 && !frameDependentPhysics)
        overlay.drawText(at.physicsNotice.x, at.physicsNotice.y, "Framedependent PhysX disabled!");
    if (positionText)
        overlay.drawText(at.position.x, at.position.y, positionText);
    if (showFps)
        overlay.drawText(at.fps.x, at.fps.y, fpsText);
    if (showHelp)
        overlay.drawText(at.help.x, at.help.y, "See console Window for help!");
    if (player == 0 && !frameDependentPhysics)
        overlay.drawText(at.physicsNotice.x, at.physicsNotice.y, "Framedependent PhysX disabled!");
    if (!frustumCulling)
        overlay.drawText(at.cullingNotice.x, at.cullingNotice.y, "Frustumculling disabled!");
    char waypointText[32];
    std::snprintf(waypointText, sizeof waypointText, "Waypoint: %d",
                  raceTracker.getPlayerWaypoint(player));
    overlay.drawText(at.waypoint.x, at.waypoint.y, waypointText);
}

// The four countdown tests in turn, each on the timer the previous one left.
void runCountdown(RaceState& raceState, double frameTime)
{
    const double step = frameTime < kMaxCountdownStep ? frameTime : kMaxCountdownStep;
    if (gCountdownTimer < kSetAt) {
        gCountdownTimer += step;
        gRaceImage = RACE_IMAGE_READY;
    }
    if (gCountdownTimer >= kSetAt && gCountdownTimer < kGoAt) {
        gCountdownTimer += step;
        gRaceImage = RACE_IMAGE_SET;
    }
    if (gCountdownTimer >= kGoAt && gCountdownTimer < kStartAt) {
        gCountdownTimer += step;
        gRaceImage = RACE_IMAGE_GO;
    }
    if (gCountdownTimer >= kStartAt) {
        gRaceImage = RACE_IMAGE_NONE;
        gRaceTime = 0.0;
        gCountdownTimer = 0.0;
        raceState.phase = RACE_PHASE_RACING;
    }
}

// The race image in the middle of the half, zoomed by the countdown timer, added onto what
// is drawn there.
void drawRaceImage(int windowWidth, int halfHeight)
{
    const double zoom = static_cast<double>(kZoomPerSecond) * gCountdownTimer + 1.0;
    const int cx = (windowWidth - kImageWidth) / 2 + kImageWidth / 2;
    const int cy = (halfHeight - kImageHeight) / 2 + kImageHeight / 2;
    glPushMatrix();
    glTranslatef(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
    glScaled(zoom, zoom, 1.0);
    glEnable(GL_TEXTURE_2D);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDisable(GL_DEPTH_TEST);
    // The text printer turns lighting back on; lit, the quad would take the light's colour
    // at whatever normal was last given instead of the image's (a quarter bright or less).
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, gRaceTextures[gRaceImage]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const float halfW = kImageWidth / 2.0f;
    const float halfH = kImageHeight / 2.0f;
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(halfW, halfH, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-halfW, halfH, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(halfW, -halfH, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-halfW, -halfH, 0.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

int tickCount(float maxKmh, float kmhPerTick)
{
    return static_cast<int>(std::min(maxKmh / kmhPerTick, kMostTicks));
}

} // namespace

Hud::Hud()
{
    loadTextures();
    gCountdownTimer = 0.0;
    gRaceTime = 0.0;
}

RGBImage* Hud::loadBMP(const char* fileName)
{
    return ::loadBMP(fileName);
}

bool Hud::loadTextures()
{
    glEnable(GL_TEXTURE_2D);
    glGenTextures(kRaceImageCount, gRaceTextures);
    return uploadTextures(kRaceImageFiles, gRaceTextures, kRaceImageCount, false,
                          [this](const char* fileName) { return loadBMP(fileName); }) > 0;
}

void Hud::draw(RaceState* raceState, RaceTracker* raceTracker, Overlay2D* overlay, NxScene* scene,
               int player, double frameTime, bool showFps, bool showPosition, bool showHelp,
               double fps, bool frameDependentPhysics, bool frustumCulling)
{
    if (!raceState || !raceTracker || !overlay)
        return;
    const int windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    const int halfHeight = glutGet(GLUT_WINDOW_HEIGHT) / 2;

    char positionText[96];
    NxVec3 position;
    const bool hasPosition = showPosition && bodyPosition(scene, player, position) &&
        formatPosition(position, positionText, sizeof positionText);
    char timeText[64];
    std::snprintf(timeText, sizeof timeText, "Time: %.2f Sekunden", gRaceTime);
    char fpsText[64];
    std::snprintf(fpsText, sizeof fpsText, "FPS: %.2f", fps);
    drawTexts(kLayouts[player == 0 ? 0 : 1], *overlay, *raceState, *raceTracker, player,
              hasPosition ? positionText : nullptr, timeText, fpsText, showFps, showHelp,
              frameDependentPhysics, frustumCulling);

    if (raceState->phase == RACE_PHASE_COUNTDOWN)
        runCountdown(*raceState, frameTime);
    if (raceState->phase == RACE_PHASE_RACING && player == 0)
        gRaceTime += frameTime;
    if (gRaceImage >= 0 && gRaceImage < kRaceImageCount)
        drawRaceImage(windowWidth, halfHeight);

    NxVehicle* vehicle = NxVehicleRegistry::getVehicle(player);
    if (vehicle)
        drawSpeedometer(*overlay, windowWidth, halfHeight, vehicle->getDriveSpeed(),
                        vehicle->getMaxVelocity());
}

bool Hud::formatPosition(const NxVec3& position, char* text, size_t size)
{
    if (!position.isFinite())
        return false;
    auto shown = [](float v) { return std::clamp(v, -kMostShownCoordinate, kMostShownCoordinate); };
    std::snprintf(text, size, "X %.2f Y %.2f Z %.2f", shown(position.x), shown(position.y),
                  shown(position.z));
    return true;
}

void Hud::drawSpeedometer(Overlay2D& overlay, int windowWidth, int halfHeight, float speed,
                          float maxSpeed)
{
    const float r = kDialRadius;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float kmh = speed * kKmhPerUnit;
    const float maxKmh = maxSpeed * kKmhPerUnit;
    const float cx = static_cast<float>(windowWidth) - r - kDialMargin;
    const float cy = static_cast<float>(halfHeight) - r - kDialMargin;
    const bool speedKnown = std::isfinite(speed);
    const bool dialKnown = std::isfinite(maxSpeed) && maxSpeed > 0.0f;
    if (speedKnown) {
        char kmhText[32];
        std::snprintf(kmhText, sizeof kmhText, "km/h: %3d",
                      static_cast<int>(std::clamp(kmh, -kMostShownKmh, kMostShownKmh)));
        overlay.drawText(static_cast<int>(cx - 35.0f), static_cast<int>(cy + r - 10.0f), kmhText);
    }

    // From here y runs down from the overlay's top.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, -overlay.getHeight(), 0.0f);
    if (!dialKnown)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    overlay.drawDial(cx, cy, r, kDialStart, kDialEnd, kDialStep,
                     tickCount(maxKmh, kKmhPerMajorTick), tickCount(maxKmh, kKmhPerMinorTick));
    if (!speedKnown)
        return;
    const float ratio = std::clamp(speed / maxSpeed, kLowestNeedleRatio, kHighestNeedleRatio);
    const float angle =
        (1.0f - ratio) * (kDialEnd * kDegreesToRadians) + ratio * (kDialStart * kDegreesToRadians);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(2.0f);
    overlay.drawLine(cx, cy, cx + std::cos(angle) * kNeedleLength * r,
                     cy - std::sin(angle) * kNeedleLength * r);
    glLineWidth(1.0f);
}
