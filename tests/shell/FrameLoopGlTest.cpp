// Runs the whole display callback in a real GLUT window (under its own X server).
#include "shell/FrameLoop.h"

#include "FakeGameWorld.h"
#include "GlutTestWindow.h"
#include "platform/clock/HighResolutionClock.h"
#include "platform/clock/MillisecondClock.h"
#include "shell/InitGame.h"
#include "shell/InputCallbacks.h"
#include "shell/RaceState.h"
#include "shell/Timer.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t gNowMs = 0;
std::uint32_t fakeMilliseconds() { return gNowMs; }
std::int64_t gNowCount = 0;
std::int64_t fakeCount() { return gNowCount; }

// Advances both clocks by ms milliseconds.
void advance(std::uint32_t ms)
{
    gNowMs += ms;
    gNowCount += static_cast<std::int64_t>(ms) * 1000000;
}

class DisplayCallbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureGlutWindow();
    }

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

    static void nullDisplay() {}

    double ring[10] = {};
    Timer timer;
    RaceState race;
    int swaps = 0;
};

TEST_F(DisplayCallbackTest, CapSkipsUnderTenMillisecondsAndTheFrameTimeCoversSkips)
{
    frame(); // the first call always draws
    ASSERT_EQ(drawnFrames(), 1);
    advance(9);
    frame();
    EXPECT_EQ(drawnFrames(), 1);
    advance(1);
    frame();
    EXPECT_EQ(drawnFrames(), 2);
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.010);
    for (int i = 0; i < 3; ++i) {
        advance(5);
        frame(); // the first of each pair is skipped
    }
    EXPECT_EQ(drawnFrames(), 3);
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.010);
}

TEST_F(DisplayCallbackTest, FramesClearTickAndKeepTheRateWithoutAWorld)
{
    for (int i = 0; i < 10; ++i) {
        advance(20); // passes the wrap of the millisecond clock on the way
        frame();
        if (i < 9) {
            EXPECT_EQ(gFps, 0.0) << i;
        }
    }
    EXPECT_EQ(drawnFrames(), 10);
    EXPECT_NEAR(gFps, 50.0, 1e-6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DisplayCallbackTest, ViewsAndHudsInOrderWithStateForEachPass)
{
    FakeGameWorld world;
    gGameWorld = &world;
    gWireframe = true;
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    advance(20);
    displayCallback();
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int half = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    const std::string overlay =
        "overlay " + std::to_string(width) + "x" + std::to_string(half);
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"controls 0 0 off 0 off off", "controls 1 0 off 0 off off",
                                        "level 0.02", "view 0", overlay, "hud 0 0.02",
                                        "end overlay", "view 1", overlay, "hud 1 0.02",
                                        "end overlay"}));
    // Each HUD pass is filled and the frame ends with depth test and lighting back on.
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DisplayCallbackTest, NoActiveVehicleMeansNoViews)
{
    FakeGameWorld world;
    world.activeVehicle = false;
    gGameWorld = &world;
    advance(20);
    displayCallback();
    EXPECT_EQ(world.calls.size(), 2u); // the controls only
}

} // namespace
