// The head-up display in a real GL context: countdown, texts, images and speedometer.
#include "shell/Hud.h"

#include "BitmapFixture.h"
#include "OverlayTestWindow.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleDesc.h"
#include "physics/NxVehicleRegistry.h"
#include "platform/clock/HighResolutionClock.h"
#include "platform/physics/NxPhysics.h"
#include "scene/Level.h"
#include "scene/Overlay2D.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"
#include "shell/Timer.h"

#include <GL/glut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};
// One colour per race image, in RaceImage order. The winner image is 3 pixels wide, rows not
// 4-byte aligned: its lower two rows are its colour, its upper two kWinnerTop.
const Rgb kImageColours[5] = {
    {200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}, {40, 200, 200}};
const Rgb kWinnerTop = {200, 40, 200};
const Rgb kBlack = {0, 0, 0};

// The middle of player 0's half, where the race images are centred.
constexpr int kImageX = kWindowWidth / 2;
constexpr int kImageY = kHalfHeight / 2;

// The dial's centre: 60 pixels in from the right and from the bottom of the half.
constexpr int kDialX = kWindowWidth - 60;
constexpr int kDialY = 60;

::testing::AssertionResult colourIs(const HalfPixels& pixels, int x, int y, Rgb expected)
{
    const unsigned char* p = pixels.at(x, y);
    if (std::abs(p[0] - expected.r) <= 3 && std::abs(p[1] - expected.g) <= 3 &&
        std::abs(p[2] - expected.b) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
        << " not " << expected.r << "," << expected.g << "," << expected.b;
}

bool isRed(const HalfPixels& pixels, int x, int y)
{
    const unsigned char* p = pixels.at(x, y);
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
}

// Lines are a pixel or two wide: whether any pixel within one of (x, y) passes.
template <typename Test> bool near(const HalfPixels& pixels, int x, int y, Test test)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (test(pixels, x + dx, y + dy))
                return true;
    return false;
}

bool isWhite(const HalfPixels& pixels, int x, int y)
{
    const unsigned char* p = pixels.at(x, y);
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// Flags of one Hud::draw call.
struct Flags {
    bool showFps = false;
    bool showPosition = false;
    bool showHelp = false;
    bool frameDependentPhysics = true;
    bool frustumCulling = true;
};

class HudTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureOverlayWindow();
        // The images come from the working directory.
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        const std::string dir = testing::TempDir();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        const char* files[5] = {"ready.bmp", "set.bmp", "go.bmp", "winner.bmp", "looser.bmp"};
        for (int i = 0; i < 5; ++i) {
            const Rgb c = kImageColours[i];
            if (i == RACE_IMAGE_WINNER) {
                std::vector<unsigned char> rows;
                for (const Rgb& row : {c, c, kWinnerTop, kWinnerTop})
                    for (int x = 0; x < 3; ++x)
                        rows.insert(rows.end(),
                                    {static_cast<unsigned char>(row.r),
                                     static_cast<unsigned char>(row.g),
                                     static_cast<unsigned char>(row.b)});
                ASSERT_TRUE(writeBitmap24(files[i], 3, 4, rows));
            } else {
                ASSERT_TRUE(writeSolidBitmap24(files[i], 4, 4, c.r, c.g, c.b));
            }
        }
        hud = new Hud();
        ASSERT_EQ(chdir(previous), 0);
    }

    void SetUp() override
    {
        gCountdownTimer = 0.0;
        gRaceTime = 0.0;
        gRaceImage = RACE_IMAGE_READY;
        race.phase = RACE_PHASE_COUNTDOWN;
        tracker.load("no such course");
    }

    void TearDown() override
    {
        for (NxVehicle* vehicle : vehicles) {
            NxVehicleRegistry::removeVehicle(vehicle);
            delete vehicle;
        }
        if (sdk) {
            sdk->releaseScene(*scene);
            sdk->release();
        }
    }

    // One pass of player's display in player 0's half, as the frame loop runs it.
    void draw(int player, double frameTime, const Flags& flags = Flags())
    {
        clearHalf();
        overlayPass(gOverlay, [&] {
            hud->draw(&race, &tracker, &gOverlay, scene, player, frameTime, flags.showFps,
                      flags.showPosition, flags.showHelp, 12.5, flags.frameDependentPhysics,
                      flags.frustumCulling);
        });
    }

    // The same, with the pixels it left.
    HalfPixels pass(int player, double frameTime, const Flags& flags = Flags())
    {
        draw(player, frameTime, flags);
        return HalfPixels();
    }

    // A text on its own, drawn by the overlay at window (x, y) in player 0's half.
    // A text drawn alone, white as the head-up display draws its texts.
    HalfPixels textAlone(int x, int y, const char* text)
    {
        clearHalf();
        overlayPass(gOverlay, [&] {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            gOverlay.drawText(x, y, text);
        });
        return HalfPixels();
    }

    HalfPixels speedometer(float speed, float maxSpeed)
    {
        clearHalf();
        overlayPass(gOverlay, [&] {
            Hud::drawSpeedometer(gOverlay, kWindowWidth, kHalfHeight, speed, maxSpeed);
        });
        return HalfPixels();
    }

    // A physics scene whose first body (player 0's) stands at position, with a vehicle of
    // maximum velocity 200 registered for player 0 when withVehicle.
    void makeScene(const NxVec3& position, bool withVehicle)
    {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
        ASSERT_NE(sdk, nullptr);
        NxSceneDesc sceneDesc;
        scene = sdk->createScene(sceneDesc);
        ASSERT_NE(scene, nullptr);
        NxBoxShapeDesc box;
        box.dimensions.set(1.0f, 0.5f, 1.0f);
        if (withVehicle) {
            NxVehicleDesc desc;
            desc.shapes.pushBack(&box);
            desc.mass = 100.0f;
            desc.maxVelocity = 200.0f;
            desc.position = position;
            NxVehicle* vehicle = NxVehicle::createWithChildren(scene, &desc);
            ASSERT_NE(vehicle, nullptr);
            vehicles.push_back(vehicle);
        } else {
            NxBodyDesc body;
            body.mass = 100.0f;
            NxActorDesc actorDesc;
            actorDesc.shapes.pushBack(&box);
            actorDesc.body = &body;
            actorDesc.globalPose.t = position;
            ASSERT_NE(scene->createActor(actorDesc), nullptr);
        }
        scene->getActors()[0]->setGlobalPosition(position);
    }

    static Hud* hud;
    RaceState race;
    RaceTracker tracker;
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    std::vector<NxVehicle*> vehicles;
};

Hud* HudTest::hud = nullptr;

// Pixel row band of a text drawn at window y in a half: from 384 * (1 - y / 768), 11.52 high.
InkBox textInk(const HalfPixels& pixels, int x, int y, int width = 150)
{
    const int bottom = static_cast<int>(kHalfHeight * (1.0 - y / double(kWindowHeight)));
    return pixels.ink(x, x + width, bottom, bottom + 12);
}

// Whether two drawings show the same pixels along a text drawn at window (x, y).
bool sameText(const HalfPixels& a, const HalfPixels& b, int x, int y, int width = 150)
{
    const int bottom = static_cast<int>(kHalfHeight * (1.0 - y / double(kWindowHeight)));
    for (int row = bottom - 2; row < bottom + 14; ++row)
        for (int column = x; column < x + width; ++column)
            for (int c = 0; c < 3; ++c)
                if (a.at(column, row)[c] != b.at(column, row)[c])
                    return false;
    return true;
}

TEST_F(HudTest, CountdownBoundaries)
{
    struct Case {
        double timer, frameTime;
        int image;
        double timerAfter;
        int phase;
    };
    const Case cases[] = {
        {0.0, 0.02, RACE_IMAGE_READY, 0.02, RACE_PHASE_COUNTDOWN},
        {6.99, 0.02, RACE_IMAGE_SET, 7.03, RACE_PHASE_COUNTDOWN}, // ready, then set in one pass
        {7.0, 0.02, RACE_IMAGE_SET, 7.02, RACE_PHASE_COUNTDOWN},
        {11.99, 0.02, RACE_IMAGE_GO, 12.03, RACE_PHASE_COUNTDOWN},
        {12.0, 0.02, RACE_IMAGE_GO, 12.02, RACE_PHASE_COUNTDOWN},
        {12.99, 0.02, RACE_IMAGE_NONE, 0.0, RACE_PHASE_RACING},
        {13.0, 0.02, RACE_IMAGE_NONE, 0.0, RACE_PHASE_RACING},
    };
    for (const Case& c : cases) {
        race.phase = RACE_PHASE_COUNTDOWN;
        gCountdownTimer = c.timer;
        gRaceTime = 42.0;
        const HalfPixels pixels = pass(0, c.frameTime);
        EXPECT_EQ(gRaceImage, c.image) << c.timer;
        EXPECT_NEAR(gCountdownTimer, c.timerAfter, 1e-9) << c.timer;
        EXPECT_EQ(race.phase, c.phase) << c.timer;
        // Full brightness, although the texts before it switched lighting back on.
        EXPECT_TRUE(colourIs(pixels, kImageX, kImageY,
                             c.image == RACE_IMAGE_NONE ? kBlack : kImageColours[c.image]))
            << c.timer;
        // A start zeroes the race time; player 0's pass then counts its frame.
        EXPECT_EQ(gRaceTime, c.phase == RACE_PHASE_RACING ? c.frameTime : 42.0) << c.timer;
    }
}

TEST_F(HudTest, CountdownImageGrowsWithTheTimer)
{
    struct Case {
        double timer;
        double halfWidth; // 100 pixels times the zoom 0.7 * timer + 1
    };
    for (const Case c : {Case {0.0, 100.0}, Case {1.0, 170.0}, Case {2.0, 240.0}}) {
        gCountdownTimer = c.timer;
        const HalfPixels pixels = pass(0, 0.0);
        const int inside = static_cast<int>(c.halfWidth) - 5;
        const int outside = static_cast<int>(c.halfWidth) + 5;
        EXPECT_TRUE(colourIs(pixels, kImageX + inside, kImageY, kImageColours[RACE_IMAGE_READY]));
        EXPECT_TRUE(colourIs(pixels, kImageX - inside, kImageY, kImageColours[RACE_IMAGE_READY]));
        EXPECT_TRUE(colourIs(pixels, kImageX + outside, kImageY, kBlack)) << c.timer;
        EXPECT_TRUE(colourIs(pixels, kImageX, kImageY + static_cast<int>(c.halfWidth / 2) - 5,
                             kImageColours[RACE_IMAGE_READY]));
        EXPECT_TRUE(
            colourIs(pixels, kImageX, kImageY + static_cast<int>(c.halfWidth / 2) + 5, kBlack));
    }
}

std::int64_t gFakeCount = 0;
std::int64_t fakeCount()
{
    return gFakeCount;
}

TEST_F(HudTest, ASlowStartStillShowsEveryCountdownImage)
{
    setHighResolutionSource(fakeCount);
    const double countsPerSecond = static_cast<double>(highResolutionFrequency());
    auto advance = [&](double seconds) {
        gFakeCount += static_cast<std::int64_t>(seconds * countsPerSecond);
    };
    // As start-up does: the timer ticks, then nine seconds of loading.
    Timer timer;
    timer.reset();
    timer.tick();
    advance(9.0);

    std::vector<int> shown;
    double untilStart = 0.0;
    for (int frame = 0; frame < 1000 && race.phase == RACE_PHASE_COUNTDOWN; ++frame) {
        timer.tick();
        const double frameTime = timer.getElapsedSeconds();
        if (frame > 0)
            untilStart += frameTime;
        if (frame == 0) {
            EXPECT_TRUE(
                colourIs(pass(0, frameTime), kImageX, kImageY, kImageColours[RACE_IMAGE_READY]));
        } else {
            draw(0, frameTime);
        }
        draw(1, frameTime);
        if (shown.empty() || shown.back() != gRaceImage)
            shown.push_back(gRaceImage);
        advance(0.02);
    }
    setHighResolutionSource(nullptr);
    EXPECT_EQ(race.phase, RACE_PHASE_RACING);
    EXPECT_EQ(
        shown,
        (std::vector<int> {RACE_IMAGE_READY, RACE_IMAGE_SET, RACE_IMAGE_GO, RACE_IMAGE_NONE}));
    EXPECT_GT(untilStart, 6.0) << "the countdown runs after the loading, not during it";
}

TEST_F(HudTest, RaceTimeRunsOncePerFrameWhileRacing)
{
    race.phase = RACE_PHASE_RACING;
    gRaceImage = RACE_IMAGE_NONE;
    pass(0, 0.5);
    pass(1, 0.5);
    EXPECT_DOUBLE_EQ(gRaceTime, 0.5);
    race.phase = RACE_PHASE_FINISHED;
    pass(0, 0.5);
    race.phase = RACE_PHASE_COUNTDOWN;
    pass(0, 0.5);
    EXPECT_DOUBLE_EQ(gRaceTime, 0.5) << "kept after the finish and into the next countdown";
}

TEST_F(HudTest, EachNoticeOnlyWhenItsFlagIsOn)
{
    race.phase = RACE_PHASE_RACING;
    gRaceImage = RACE_IMAGE_NONE;
    struct Case {
        int player;
        void (*set)(Flags&);
        int x, y;
    };
    auto help = [](Flags& f) { f.showHelp = true; };
    auto fps = [](Flags& f) { f.showFps = true; };
    auto physics = [](Flags& f) { f.frameDependentPhysics = false; };
    auto culling = [](Flags& f) { f.frustumCulling = false; };
    // Each player's own next waypoint, as the tracker's last update saw it: 3 and 7.
    const std::string course = testing::TempDir() + std::to_string(getpid()) + "-eight.course";
    std::ofstream file(course);
    for (int i = 0; i < 8; ++i)
        file << "waypoint," << 1000 * (i + 1) << ",0,0\n";
    file.close();
    tracker.load(course.c_str());
    Level level;
    level.getHovercraft(0)->nextWaypoint = 3;
    level.getHovercraft(1)->nextWaypoint = 7;
    tracker.update(&level, &race);
    ASSERT_EQ(race.phase, RACE_PHASE_RACING);
    const HalfPixels waypointAlone[2] = {textAlone(700, 30, "Waypoint: 3"),
                                         textAlone(700, 80, "Waypoint: 7")};
    const Case cases[] = {
        {0, help, 400, 100}, {0, fps, 300, 30}, {0, physics, 400, 150}, {0, culling, 400, 200},
        {1, help, 400, 150}, {1, fps, 300, 80}, {1, physics, 400, 200}, {1, culling, 400, 250},
    };
    for (const Case& c : cases) {
        Flags flags;
        const HalfPixels off = pass(c.player, 0.0, flags);
        c.set(flags);
        const HalfPixels on = pass(c.player, 0.0, flags);
        EXPECT_TRUE(textInk(off, c.x, c.y).empty()) << c.player << " " << c.x << "," << c.y;
        EXPECT_FALSE(textInk(on, c.x, c.y).empty()) << c.player << " " << c.x << "," << c.y;
        // Always there: the time and the player's own waypoint.
        const int row = c.player == 0 ? 30 : 80;
        EXPECT_FALSE(textInk(off, 500, row).empty());
        EXPECT_FALSE(textInk(off, 700, row).empty());
        EXPECT_TRUE(sameText(off, waypointAlone[c.player], 700, row)) << c.player;
    }
}

TEST_F(HudTest, AfterTheFinishEachHalfShowsItsResult)
{
    // One waypoint at the origin: whoever stands on it finishes in the tracker's update.
    const std::string course = testing::TempDir() + std::to_string(getpid()) + "-one.course";
    std::ofstream(course) << "waypoint,0,0,0\n";
    tracker.load(course.c_str());
    for (int winner : {0, 1}) {
        Level level;
        level.getHovercraft(winner)->position = Vector3d(0.0, 0.0, 0.0);
        level.getHovercraft(1 - winner)->position = Vector3d(500.0, 0.0, 0.0);
        race.phase = RACE_PHASE_RACING;
        tracker.update(&level, &race);
        ASSERT_EQ(race.phase, RACE_PHASE_FINISHED);
        for (int player : {0, 1}) {
            const HalfPixels pixels = pass(player, 0.02);
            if (player == winner) {
                // 200 x 100 pixels; the 3-pixel rows arrive unshifted.
                EXPECT_TRUE(
                    colourIs(pixels, kImageX + 90, kImageY - 25, kImageColours[RACE_IMAGE_WINNER]));
                EXPECT_TRUE(colourIs(pixels, kImageX + 90, kImageY + 25, kWinnerTop));
                EXPECT_TRUE(colourIs(pixels, kImageX - 90, kImageY + 25, kWinnerTop));
            } else {
                EXPECT_TRUE(
                    colourIs(pixels, kImageX + 90, kImageY - 45, kImageColours[RACE_IMAGE_LOOSER]));
            }
            EXPECT_TRUE(colourIs(pixels, kImageX + 105, kImageY, kBlack));
            EXPECT_TRUE(colourIs(pixels, kImageX, kImageY + 55, kBlack));
        }
    }
}

TEST_F(HudTest, NeedlePointsWhereTheSpeedSays)
{
    struct Case {
        float speed;
        double degrees; // on screen, counter-clockwise from the right
    };
    const Case cases[] = {
        {0.0f, 210.0},  {100.0f, 90.0}, {200.0f, -30.0}, {220.0f, -54.0}, // past the end
        {1e30f, -90.0},                                                   // resting in the gap
    };
    for (const Case& c : cases) {
        const HalfPixels pixels = speedometer(c.speed, 200.0f);
        const double a = c.degrees * M_PI / 180.0;
        const int x = kDialX + static_cast<int>(std::lround(30 * std::cos(a)));
        const int y = kDialY + static_cast<int>(std::lround(30 * std::sin(a)));
        EXPECT_TRUE(near(pixels, x, y, isRed)) << c.speed;
        EXPECT_FALSE(near(pixels, 2 * kDialX - x, 2 * kDialY - y, isRed)) << c.speed;
        // The dial itself: white at the top of the ring, above its centre.
        EXPECT_TRUE(near(pixels, kDialX, kDialY + 50, isWhite)) << c.speed;
    }
}

TEST_F(HudTest, SpeedTextShowsWholeKilometresPerHour)
{
    // m/s times 3.6, cut towards zero, capped at three digits. Each speed's "other" text is
    // what rounding, flooring or another factor would show, so the comparison must tell
    // the two apart.
    struct Case {
        float speed;
        const char* text;
        const char* other;
    };
    const Case cases[] = {
        {27.7f, "km/h:  99", "km/h: 100"},   // 99.72: rounding
        {5.5f, "km/h:  19", "km/h:  20"},    // 19.8: rounding
        {0.2f, "km/h:   0", "km/h:   1"},    // 0.72: rounding
        {-2.95f, "km/h: -10", "km/h: -11"},  // -10.62: flooring or rounding
        {10.3f, "km/h:  37", "km/h:  30"},   // 37.08: 3 km/h per m/s
        {100.0f, "km/h: 360", "km/h: 100"},  // no conversion
        {1e30f, "km/h: 999", "km/h: 998"},   // capped
        {-1e30f, "km/h: -999", "km/h: 999"}, // capped, with its sign
    };
    // The text above the dial at (W - 95, h - 20).
    const int x = kWindowWidth - 95, y = kHalfHeight - 20;
    for (const Case& c : cases) {
        const HalfPixels drawn = speedometer(c.speed, 200.0f);
        EXPECT_TRUE(sameText(drawn, textAlone(x, y, c.text), x - 10, y, 105))
            << c.speed << " " << c.text;
        EXPECT_FALSE(sameText(drawn, textAlone(x, y, c.other), x - 10, y, 105))
            << c.speed << " " << c.other;
    }
}

TEST_F(HudTest, BrokenSpeedsDrawNoGarbage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float speed, maxSpeed;
        bool dial, text;
    };
    const Case cases[] = {
        {10.0f, 0.0f, false, true}, {10.0f, -5.0f, false, true}, {10.0f, nan, false, true},
        {nan, 200.0f, true, false}, {0.0f, 1e38f, true, true},
    };
    for (const Case& c : cases) {
        const HalfPixels pixels = speedometer(c.speed, c.maxSpeed);
        const InkBox dial = pixels.ink(kDialX - 70, kDialX + 70, 0, kDialY + 70);
        EXPECT_EQ(!dial.empty(), c.dial) << c.speed << " " << c.maxSpeed;
        EXPECT_EQ(!textInk(pixels, 920, 364, 100).empty(), c.text) << c.speed << " " << c.maxSpeed;
        for (int x = kDialX - 70; x < kDialX + 70; ++x)
            for (int y = 0; y < kDialY + 70; ++y)
                ASSERT_FALSE(isRed(pixels, x, y) && !c.dial) << "needle without a dial";
    }
}

TEST_F(HudTest, SpeedometerAndPositionComeFromThePlayersVehicleAndBody)
{
    Flags flags;
    flags.showPosition = true;
    race.phase = RACE_PHASE_RACING;
    gRaceImage = RACE_IMAGE_NONE;

    // No scene, no vehicle: the texts, but neither position nor speedometer.
    HalfPixels pixels = pass(0, 0.0, flags);
    EXPECT_TRUE(textInk(pixels, 100, 30).empty());
    EXPECT_TRUE(pixels.ink(kDialX - 70, kDialX + 70, 0, kDialY + 70).empty());
    EXPECT_FALSE(textInk(pixels, 500, 30).empty());

    makeScene(NxVec3(12.5f, 3.0f, -7.25f), true);
    pixels = pass(0, 0.0, flags);
    EXPECT_FALSE(textInk(pixels, 100, 30).empty());
    // Standing still: the needle rests at 210 degrees, lower left.
    EXPECT_TRUE(near(pixels, kDialX + static_cast<int>(std::lround(30 * std::cos(7 * M_PI / 6))),
                     kDialY + static_cast<int>(std::lround(30 * std::sin(7 * M_PI / 6))), isRed));
    // Player 1 has neither body nor vehicle here.
    pixels = pass(1, 0.0, flags);
    EXPECT_TRUE(textInk(pixels, 100, 80).empty());
    EXPECT_TRUE(pixels.ink(kDialX - 70, kDialX + 70, 0, kDialY + 70).empty());
}

TEST_F(HudTest, HugePositionsKeepTheTextInItsPlace)
{
    Flags flags;
    flags.showPosition = true;
    race.phase = RACE_PHASE_RACING;
    gRaceImage = RACE_IMAGE_NONE;
    makeScene(NxVec3(-3e30f, 2e30f, 1e30f), false);
    const InkBox text = textInk(pass(0, 0.0, flags), 100, 30, 390);
    EXPECT_FALSE(text.empty());
    EXPECT_LT(text.right, 400) << "clear of the texts to its right";
}

TEST(HudPosition, TextOfFiniteCoordinatesOnly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        NxVec3 position;
        const char* text; // null: no text
    };
    const Case cases[] = {
        {NxVec3(1.5f, -2.25f, 300.0f), "X 1.50 Y -2.25 Z 300.00"},
        {NxVec3(-3e30f, 2e30f, 999999.5f), "X -999999.00 Y 999999.00 Z 999999.00"},
        {NxVec3(nan, 0.0f, 0.0f), nullptr},
        {NxVec3(0.0f, inf, 0.0f), nullptr},
        {NxVec3(0.0f, 0.0f, -inf), nullptr},
    };
    for (const Case& c : cases) {
        char text[96] = "";
        EXPECT_EQ(Hud::formatPosition(c.position, text, sizeof text), c.text != nullptr)
            << c.position.x;
        if (c.text) {
            EXPECT_STREQ(text, c.text);
        }
    }
}

} // namespace
