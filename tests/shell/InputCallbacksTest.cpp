#include "shell/InputCallbacks.h"

#include "CraftScene.h"
#include "FakeGameWorld.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(gKeyState, 0, sizeof gKeyState);
        gShowHelp = gShowFps = gWireframe = gShowCoordinates = false;
        gFrameDependentPhysics = gFrustumCulling = true;
        gGameWorld = nullptr;
    }
    void TearDown() override { gGameWorld = nullptr; }

    bool* settings[6] = {&gShowHelp,        &gShowFps,       &gWireframe, &gFrameDependentPhysics,
                         &gShowCoordinates, &gFrustumCulling};
};

TEST(SpecialKeyEntry, CodesFromHundredOnLandEightyLower)
{
    const struct {
        int code, entry;
    } cases[] = {
        {1, 1},
        {6, 6},
        {12, 12},
        {100, 20},
        {101, 21},
        {102, 22},
        {103, 23},
        {104, 24},
        {105, 25},
        {106, 26},
        {107, 27},
        {108, 28},
        // Shift, Ctrl, Alt and friends would fall on Space and other entries: not stored.
        {109, -1},
        {112, -1},
        {114, -1},
        {116, -1},
        {-1, -1},
        {356, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(specialKeyEntry(c.code), c.entry) << c.code;
}

TEST_F(InputTest, KeysWriteTheirEntryOnPressAndRelease)
{
    keyDownCallback('w', 0, 0);
    specialKeyDownCallback(GLUT_KEY_LEFT, 5, 7);
    EXPECT_EQ(gKeyState['w'], 1);
    EXPECT_EQ(gKeyState['W'], 0); // letters are case-sensitive
    EXPECT_EQ(gKeyState[KEY_LEFT_ARROW], 1);
    keyUpCallback('w', 0, 0);
    specialKeyUpCallback(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(gKeyState['w'], 0);
    EXPECT_EQ(gKeyState[KEY_LEFT_ARROW], 0);
    specialKeyDownCallback(GLUT_KEY_SHIFT_L, 0, 0); // not Space
    EXPECT_EQ(gKeyState[KEY_SPACE], 0);
}

TEST_F(InputTest, PressWithOneCodeAndReleaseWithAnotherLeaveTheFirstHeld)
{
    keyDownCallback('w', 0, 0);
    keyUpCallback('W', 0, 0);
    EXPECT_EQ(gKeyState['w'], 1);
}

TEST_F(InputTest, FunctionKeysAndControlCharactersShareTheToggles)
{
    FakeGameWorld world;
    gGameWorld = &world;
    for (int n = 1; n <= 6; ++n) {
        bool& setting = *settings[n - 1];
        const bool initial = setting;
        specialKeyDownCallback(n, 0, 0); // Fn
        EXPECT_NE(setting, initial) << "F" << n;
        specialKeyUpCallback(n, 0, 0); // releases do nothing
        EXPECT_NE(setting, initial) << "F" << n;
        keyDownCallback(static_cast<unsigned char>(n), 0, 0); // Ctrl + letter
        EXPECT_EQ(setting, initial) << "control character " << n;
        keyUpCallback(static_cast<unsigned char>(n), 0, 0);
        // A repeated press from the window system's auto-repeat toggles again.
        keyDownCallback(static_cast<unsigned char>(n), 0, 0);
        keyDownCallback(static_cast<unsigned char>(n), 0, 0);
        EXPECT_EQ(setting, initial) << "repeat " << n;
    }
    // F6 tells the level each time it changes.
    EXPECT_EQ(
        world.calls,
        (std::vector<std::string> {"culling off", "culling on", "culling off", "culling on"}));
}

TEST_F(InputTest, WithoutLevelAndVehiclesUprightAndCullingKeysDoNothing)
{
    keyDownCallback('e', 0, 0);
    keyDownCallback('o', 0, 0);
    specialKeyDownCallback(GLUT_KEY_F6, 0, 0);
    EXPECT_TRUE(gFrustumCulling);
    specialKeyDownCallback(GLUT_KEY_F1, 0, 0);
    EXPECT_TRUE(gShowHelp); // the other toggles need nothing
}

// Keys with both craft and a world to act on: a stray upright or culling shows.
class KeysOnCraftTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_TRUE(craft.ready);
        gGameWorld = &world;
        // Both tipped on their side, in the air and apart.
        craft.place(0, NxVec3(0.0f, 20.0f, 0.0f), NxQuat(90.0f, NxVec3(1.0f, 0.0f, 0.0f)));
        craft.place(1, NxVec3(30.0f, 20.0f, 0.0f), NxQuat(90.0f, NxVec3(1.0f, 0.0f, 0.0f)));
    }

    // Height of the craft, and whether it stands upright.
    float height(int player) const { return craft.body(player)->getGlobalPosition().y; }
    bool upright(int player) const
    {
        return craft.body(player)->getGlobalOrientation().getColumn(1).y > 0.999f;
    }

    CraftScene craft;
    FakeGameWorld world;
};

TEST_F(KeysOnCraftTest, UprightKeysActPerPressOnTheirPlayerOnlyInLowerCase)
{
    for (unsigned char key : {'e', 'e', 'o', 'E', 'O'})
        keyDownCallback(key, 0, 0);
    keyUpCallback('e', 0, 0);
    // Each press lifts its craft 2 m and stands it up.
    EXPECT_NEAR(height(0), 24.0f, 1e-4f);
    EXPECT_NEAR(height(1), 22.0f, 1e-4f);
    EXPECT_TRUE(upright(0));
    EXPECT_TRUE(upright(1));
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(KeysOnCraftTest, OtherEntriesHaveNoPressAction)
{
    for (int key = 0; key < 256; ++key) {
        if ((key >= KEY_F1 && key <= KEY_F6) || key == KEY_ESCAPE || key == 'e' || key == 'o')
            continue;
        handleKey(static_cast<unsigned char>(key), true);
    }
    EXPECT_FALSE(gShowHelp || gShowFps || gWireframe || gShowCoordinates);
    EXPECT_TRUE(gFrameDependentPhysics && gFrustumCulling);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_NEAR(height(0), 20.0f, 1e-4f);
    EXPECT_NEAR(height(1), 20.0f, 1e-4f);
    EXPECT_FALSE(upright(0) || upright(1));
}

using InputDeathTest = InputTest;

TEST_F(InputDeathTest, EscAndEndEndTheProcessWithZero)
{
    EXPECT_EXIT(keyDownCallback(KEY_ESCAPE, 0, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(specialKeyDownCallback(GLUT_KEY_END, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(InputDeathTest, EscAndEndReleasesReturn)
{
    // A release that ended the process would exit with 0, not with this code.
    const int returned = 3;
    EXPECT_EXIT(
        {
            keyUpCallback(KEY_ESCAPE, 0, 0);
            specialKeyUpCallback(GLUT_KEY_END, 0, 0);
            std::exit(returned);
        },
        ::testing::ExitedWithCode(returned), "");
}

} // namespace
