// Runs the whole display callback in a real GLUT window (under its own X server).
#include "CraftScene.h"
#include "FakeGameWorld.h"
#include "GlutTestWindow.h"
#include "platform/clock/HighResolutionClock.h"
#include "platform/clock/MillisecondClock.h"
#include "scene/Level.h"
#include "shell/FrameLoop.h"
#include "shell/InitGame.h"
#include "shell/InputCallbacks.h"
#include "shell/RaceState.h"
#include "shell/RaceTracker.h"
#include "shell/Timer.h"

#include <GL/freeglut.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::uint32_t gNowMs = 0;
std::uint32_t fakeMilliseconds()
{
    return gNowMs;
}
std::int64_t gNowCount = 0;
std::int64_t fakeCount()
{
    return gNowCount;
}

// Centre pixel (red, green, blue) and depth of the buffer being drawn.
struct Pixel {
    std::vector<int> rgb;
    float depth;
};
Pixel centre()
{
    unsigned char rgb[3] = {};
    float depth = 0.0f;
    const int x = glutGet(GLUT_WINDOW_WIDTH) / 2;
    const int y = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return {{rgb[0], rgb[1], rgb[2]}, depth};
}

// What each buffer swap showed.
std::vector<Pixel> gShown;

} // namespace

// Stands in front of GLUT's swap: notes what the frame drew, then swaps.
void glutSwapBuffers()
{
    gShown.push_back(centre());
    using Swap = void (*)();
    static const Swap realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    realSwap();
}

namespace {

// Advances both clocks by ms milliseconds.
void advance(std::uint32_t ms)
{
    gNowMs += ms;
    gNowCount += static_cast<std::int64_t>(ms) * 1000000;
}

std::string glState()
{
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    GLdouble matrix[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    const bool identity = matrix[0] == 1 && matrix[5] == 1 && matrix[10] == 1 && matrix[15] == 1 &&
        matrix[12] == 0 && matrix[13] == 0 && matrix[14] == 0;
    return std::string(mode[0] == GL_LINE ? " line" : " fill") +
        (glIsEnabled(GL_LIGHTING) ? " lit" : "") + (glIsEnabled(GL_DEPTH_TEST) ? " depth" : "") +
        (identity ? "" : " moved");
}

// Notes the GL state each pass runs in and the tracker's snapshot each HUD shows, and
// stores the craft's position as drawing does.
class StateRecordingWorld : public FakeGameWorld {
public:
    void drawView(int player) override
    {
        FakeGameWorld::drawView(player);
        calls.back() += glState();
        gLevel->getHovercraft(player)->position = Vector3d(100.0, 0.0, 5.0); // beside waypoint 0
    }
    void drawHud(int player, double frameTime) override
    {
        FakeGameWorld::drawHud(player, frameTime);
        calls.back() +=
            glState() + " saw " + std::to_string(gRaceTracker->getPlayerWaypoint(player));
    }
};

class DisplayCallbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGlutWindow(); }

    void SetUp() override
    {
        setMillisecondSource(fakeMilliseconds);
        setHighResolutionSource(fakeCount);
        gNowMs = 0xFFFFFF00u; // close to the wrap
        gNowCount = 1000000000;
        gLastFrameTime = 0;
        gFrameTimes = ring;
        gFrameTimeIndex = 0;
        gFps = 0.0;
        gTimer = &timer;
        timer.reset();
        timer.tick();
        gRaceState = &race;
        gGameWorld = nullptr; // each test puts its own stand-in for the level's views
        gWireframe = false;
        swaps = 0;
        glutDisplayFunc(nullDisplay);
    }

    void TearDown() override
    {
        setMillisecondSource(nullptr);
        setHighResolutionSource(nullptr);
        gFrameTimes = nullptr;
        gTimer = nullptr;
        gRaceState = nullptr;
        gGameWorld = nullptr;
        gRaceTracker = nullptr;
        gLevel = nullptr;
    }

    // Waypoint 0 at (100, 0, 0), far from where the craft stand before they are drawn.
    // Player 0's vehicle is active, as after start-up.
    void startRace()
    {
        ASSERT_TRUE(craft.ready);
        NxVehicleRegistry::setActiveIndex(0);
        const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-gl.course";
        std::ofstream(path) << "waypoint,100,0,0\nwaypoint,500,0,0\n";
        tracker.load(path.c_str());
        gRaceTracker = &tracker;
        gLevel = &level;
    }

    // Counts drawn frames by the ring index moving; GL state is read back directly.
    int drawnFrames() const { return swaps; }
    void frame()
    {
        const int before = gFrameTimeIndex;
        displayCallback();
        if (gFrameTimeIndex != before)
            ++swaps;
    }

    static void nullDisplay() { }

    double ring[kFrameRingSize] = {};
    CraftScene craft;
    Timer timer;
    RaceState race;
    RaceTracker tracker;
    Level level;
    int swaps = 0;
};

TEST_F(DisplayCallbackTest, CapSkipsUnderTenMillisecondsAndTheFrameTimeCoversSkips)
{
    gNowMs = 0u - 18u; // the millisecond clock wraps between the fourth and fifth calls
    frame();           // the first call always draws
    ASSERT_EQ(drawnFrames(), 1);
    advance(9);
    frame();
    EXPECT_EQ(drawnFrames(), 1);
    advance(1);
    frame();
    EXPECT_EQ(drawnFrames(), 2);
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.010);
    // The clock reads 2^32 - 8 ms here; the same rule holds across its wrap to 0.
    for (int i = 0; i < 3; ++i) {
        advance(5);
        frame(); // the first of each pair is skipped
        EXPECT_EQ(drawnFrames(), 2 + (i + 1) / 2) << gNowMs;
    }
    EXPECT_EQ(drawnFrames(), 3);
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.010);
}

TEST_F(DisplayCallbackTest, FramesClearTickAndKeepTheRateWithoutAWorld)
{
    gNowMs = 0u - 95u;
    for (int i = 0; i < 10; ++i) {
        advance(20); // passes the wrap of the millisecond clock after the fourth frame
        frame();
        if (i < 9) {
            EXPECT_EQ(gFps, 0.0) << i;
        }
    }
    EXPECT_EQ(drawnFrames(), 10);
    EXPECT_NEAR(gFps, 50.0, 1e-6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DisplayCallbackTest, ViewsAndHudsInOrderWithStateForEachPassThenTheRace)
{
    StateRecordingWorld world;
    gGameWorld = &world;
    ASSERT_NO_FATAL_FAILURE(startRace());
    gWireframe = true;
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1.0, 2.0, 3.0);
    advance(20);
    displayCallback();
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int half = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    const std::string overlay = "overlay " + std::to_string(width) + "x" + std::to_string(half);
    // Both 3D views are lines, both HUDs filled, unlit, without depth test, on the identity.
    EXPECT_EQ(world.calls,
              (std::vector<std::string> {"level 0.02", "view 0 line lit depth moved", overlay,
                                         "hud 0 0.02 fill saw 0", "end overlay",
                                         "view 1 line lit depth moved", overlay,
                                         "hud 1 0.02 fill saw 0", "end overlay"}));
    // The frame ends filled, with depth test, lighting and the modelview matrix back.
    EXPECT_EQ(glState(), " fill lit depth moved");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The race update came after the views: it saw the positions they stored.
    EXPECT_EQ(level.getHovercraft(0)->nextWaypoint, 1);
    EXPECT_EQ(level.getHovercraft(1)->nextWaypoint, 1);
    glLoadIdentity();
}

TEST_F(DisplayCallbackTest, NoActiveVehicleMeansNoViews)
{
    FakeGameWorld world;
    gGameWorld = &world;
    ASSERT_NO_FATAL_FAILURE(startRace());
    NxVehicleRegistry::setActiveIndex(-1);
    level.getHovercraft(0)->position = Vector3d(100.0, 0.0, 0.0);
    advance(20);
    displayCallback();
    EXPECT_TRUE(world.calls.empty());
    EXPECT_EQ(level.getHovercraft(0)->nextWaypoint, 0); // and no race update
}

TEST_F(DisplayCallbackTest, HudsShowTheSnapshotsOfTheLastFramesRaceUpdate)
{
    StateRecordingWorld world;
    gGameWorld = &world;
    ASSERT_NO_FATAL_FAILURE(startRace());
    advance(20);
    displayCallback(); // both craft reach waypoint 0 here
    world.calls.clear();
    advance(20);
    displayCallback();
    // The tracker's snapshots of the first frame, taken before it moved them on: the
    // second frame's update comes after both HUDs.
    std::vector<std::string> huds;
    for (const std::string& call : world.calls) {
        if (call.compare(0, 4, "hud ") == 0)
            huds.push_back(call);
    }
    EXPECT_EQ(huds, (std::vector<std::string> {"hud 0 0.02 fill saw 0", "hud 1 0.02 fill saw 0"}));
    EXPECT_EQ(level.getHovercraft(0)->nextWaypoint, 1);
    EXPECT_EQ(tracker.getPlayerWaypoint(0), 1);
}

TEST_F(DisplayCallbackTest, OverlayOfAnOddWindowHeightIsTheTruncatedHalf)
{
    glutReshapeWindow(320, 241);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_HEIGHT) != 241; ++i) {
        glutMainLoopEvent();
        usleep(5000);
    }
    ASSERT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 241);
    FakeGameWorld world;
    gGameWorld = &world;
    ASSERT_NO_FATAL_FAILURE(startRace());
    advance(20);
    displayCallback();
    const std::string overlay = "overlay " + std::to_string(glutGet(GLUT_WINDOW_WIDTH)) + "x120";
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), overlay), 2);
    glutReshapeWindow(320, 240);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_HEIGHT) != 240; ++i) {
        glutMainLoopEvent();
        usleep(5000);
    }
}

void paint(float red, float green, float blue, double depth)
{
    glClearColor(red, green, blue, 1.0f);
    glClearDepth(depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST_F(DisplayCallbackTest, DrawnFrameClearsBothBuffersAndShowsThemSkippedOneDoesNeither)
{
    paint(1.0f, 0.0f, 0.0f, 0.5);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f); // the game's clear
    glClearDepth(1.0);
    gShown.clear();
    advance(20);
    displayCallback();
    ASSERT_EQ(gShown.size(), 1u);
    const std::vector<int>& grey = gShown[0].rgb;
    EXPECT_EQ(grey[1], grey[0]);
    EXPECT_EQ(grey[2], grey[0]);
    EXPECT_NEAR(grey[0], 77, 1);
    EXPECT_EQ(gShown[0].depth, 1.0f);
    // A call inside the cap: the buffer keeps what it had and nothing is shown.
    paint(1.0f, 0.0f, 0.0f, 0.5);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClearDepth(1.0);
    advance(5);
    displayCallback();
    EXPECT_EQ(gShown.size(), 1u);
    const Pixel kept = centre();
    EXPECT_EQ(kept.rgb, (std::vector<int> {255, 0, 0}));
    EXPECT_EQ(kept.depth, 0.5f);
}

} // namespace
