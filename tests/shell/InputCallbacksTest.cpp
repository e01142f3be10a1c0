/*
 * Tests the key handling: character and special-key callbacks write 1 or 0 into the gKeyState
 * table, with special codes mapped through specialKeyEntry, while F1 to F6 and their control
 * characters flip six settings, 'e' and 'o' act on the craft, and Esc and End end the process. The
 * InputTest fixture releases every key and puts every setting back before and after each test, so
 * each test starts from an empty table. The KeyEvent helpers replay event sequences in the order
 * freeglut would deliver them, and heldEntries reads back what is still set.
 */
#include "shell/InputCallbacks.h"

#include "CraftScene.h"
#include "FakeGameWorld.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Lets go of every key a test left held: a release of each character with no modifier, and
// of each special key, reaches every key there is.
void releaseEveryKey()
{
    // All 256 character codes are released with no modifier, then each special code from 0 up to
    // GLUT_KEY_INSERT, so every table entry either path can write gets its release.
    for (int key = 0; key < 256; ++key)
        releaseCharacterKey(static_cast<unsigned char>(key), 0);
    for (int key = 0; key <= GLUT_KEY_INSERT; ++key)
        specialKeyUpCallback(key, 0, 0);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The releases go through the callbacks first; the memset then zeroes anything the table
        // still holds.
        releaseEveryKey();
        std::memset(gKeyState, 0, sizeof gKeyState);
        // These defaults, four settings off and two on, are the ones OtherEntriesHaveNoPressAction
        // expects to find unchanged.
        gShowHelp = gShowFps = gWireframe = gShowCoordinates = false;
        gFrameDependentPhysics = gFrustumCulling = true;
        gGameWorld = nullptr;
    }
    void TearDown() override
    {
        releaseEveryKey();
        gGameWorld = nullptr;
    }

    // The order follows the function keys: settings[n - 1] is the setting that Fn flips, from F1
    // for help to F6 for culling.
    bool* settings[6] = {&gShowHelp,        &gShowFps,       &gWireframe, &gFrameDependentPhysics,
                         &gShowCoordinates, &gFrustumCulling};
};

// Codes below 100 keep their value, codes 100 to 108 drop by 80 (104 gives 24), and 109 and up,
// like negatives, give -1. Shift_L is 112, and 112 - 80 = 32 would be ' ', Space's entry.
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

// The Left arrow lands on KEY_LEFT_ARROW, and the last step checks that Shift_L writes nothing at
// Space's entry.
TEST_F(InputTest, KeysWriteTheirEntryOnPressAndRelease)
{
    pressCharacterKey('w', 0);
    specialKeyDownCallback(GLUT_KEY_LEFT, 5, 7);
    EXPECT_EQ(gKeyState['w'], 1);
    EXPECT_EQ(gKeyState['W'], 0); // letters are case-sensitive
    EXPECT_EQ(gKeyState[KEY_LEFT_ARROW], 1);
    releaseCharacterKey('w', 0);
    specialKeyUpCallback(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(gKeyState['w'], 0);
    EXPECT_EQ(gKeyState[KEY_LEFT_ARROW], 0);
    specialKeyDownCallback(GLUT_KEY_SHIFT_L, 0, 0); // not Space
    EXPECT_EQ(gKeyState[KEY_SPACE], 0);
}

// Key events as freeglut delivers them: a character with the modifiers of that moment, so a
// key pressed as 'w' may be released as 'W' or as Ctrl+W (23); special keys keep their code,
// and Shift and Ctrl come as special keys of their own, which the table does not store.
struct KeyEvent {
    // Which callback the event goes to.
    enum Kind { Down, Up, SpecialDown, SpecialUp } kind;
    int code;
    // A GLUT_ACTIVE_* mask, passed on only for character events.
    int modifiers;
};

KeyEvent down(int code, int modifiers = 0)
{
    return {KeyEvent::Down, code, modifiers};
}
KeyEvent up(int code, int modifiers = 0)
{
    return {KeyEvent::Up, code, modifiers};
}
KeyEvent specialDown(int code, int modifiers = 0)
{
    return {KeyEvent::SpecialDown, code, modifiers};
}
KeyEvent specialUp(int code, int modifiers = 0)
{
    return {KeyEvent::SpecialUp, code, modifiers};
}

// Character events go to the press and release functions with their modifiers. Special events go
// to the callbacks with x and y of 0, so their modifiers field has no effect here.
void deliver(const KeyEvent& event)
{
    // The character functions take an unsigned char, so 23 stays 23 and a code above 255 would
    // wrap; special events keep the int.
    const auto code = static_cast<unsigned char>(event.code);
    switch (event.kind) {
    case KeyEvent::Down:
        pressCharacterKey(code, event.modifiers);
        break;
    case KeyEvent::Up:
        releaseCharacterKey(code, event.modifiers);
        break;
    case KeyEvent::SpecialDown:
        specialKeyDownCallback(event.code, 0, 0);
        break;
    case KeyEvent::SpecialUp:
        specialKeyUpCallback(event.code, 0, 0);
        break;
    }
}

// Lists, in ascending order, every table entry that is not zero, so each case can compare what
// stays held.
std::vector<int> heldEntries()
{
    std::vector<int> held;
    for (int entry = 0; entry < 256; ++entry)
        if (gKeyState[entry])
            held.push_back(entry);
    return held;
}

// Each case lists the entries still held after its events. For example, in the first case 'w' goes
// down as 'w' and comes up as Ctrl+W, code 23, so the release must clear 'w'. Ctrl+U and the Up
// arrow share entry 21, because 101 - 80 = 21.
TEST_F(InputTest, AReleaseClearsWhatItsOwnKeysPressSet)
{
    const int shift = GLUT_ACTIVE_SHIFT, ctrl = GLUT_ACTIVE_CTRL;
    const KeyEvent ctrlDown = specialDown(GLUT_KEY_CTRL_L),
                   ctrlUp = specialUp(GLUT_KEY_CTRL_L, ctrl);
    const KeyEvent shiftDown = specialDown(GLUT_KEY_SHIFT_L),
                   shiftUp = specialUp(GLUT_KEY_SHIFT_L, shift);
    const struct {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<int> held;
    } cases[] = {
        {"w released with Ctrl held", {down('w'), ctrlDown, up(23, ctrl), ctrlUp}, {}},
        {"w released with Shift held", {down('w'), shiftDown, up('W', shift), shiftUp}, {}},
        {"w released after Caps Lock went on", {down('w'), up('W', shift)}, {}},
        {"Caps Lock W released after it went off", {down('W', shift), up('w')}, {}},
        {"Shift+w holds only W, which drives nothing", {shiftDown, down('W', shift)}, {'W'}},
        {"Ctrl+U (Up arrow's entry) released after Ctrl",
         {ctrlDown, down(21, ctrl), ctrlUp, up('u')},
         {}},
        {"Space released with Ctrl held", {down(' '), ctrlDown, up(0, ctrl), ctrlUp}, {}},
        {"w held as Ctrl went down: the repeats are Ctrl+W",
         {down('w'), ctrlDown, up(23, ctrl), down(23, ctrl)},
         {23}},
        {"and the key let go after Ctrl",
         {down('w'), ctrlDown, up(23, ctrl), down(23, ctrl), ctrlUp, up('w')},
         {}},
        {"Ctrl+W held as Ctrl went up: the repeats are w",
         {ctrlDown, down(23, ctrl), ctrlUp, up('w'), down('w')},
         {'w'}},
        {"a released as Ctrl+A beside w still held",
         {down('w'), down('a'), ctrlDown, up(1, ctrl)},
         {'w'}},
        {"i released as I beside k still held",
         {down('i'), down('k'), shiftDown, up('I', shift)},
         {'k'}},
        {"Ctrl+U released beside the Up arrow still held",
         {specialDown(GLUT_KEY_UP), ctrlDown, down(21, ctrl), up(21, ctrl)},
         {21}},
        {"the Up arrow released beside Ctrl+U still held",
         {ctrlDown, down(21, ctrl), specialDown(GLUT_KEY_UP), specialUp(GLUT_KEY_UP, ctrl)},
         {21}},
        {"Tab and Enter are keys of their own beside i and m",
         {down('i'), down('m'), down(9), up(9), down(13), up(13)},
         {'i', 'm'}},
        {"Left arrow released with Shift held",
         {specialDown(GLUT_KEY_LEFT), shiftDown, specialUp(GLUT_KEY_LEFT, shift)},
         {}},
        {"a release with no press before it",
         {down('w'), up('s'), up(19, ctrl), specialUp(GLUT_KEY_DOWN)},
         {'w'}},
    };
    // Every case starts from an empty table, so what one case leaves held cannot reach the next.
    for (const auto& c : cases) {
        releaseEveryKey();
        for (const KeyEvent& event : c.events)
            deliver(event);
        EXPECT_EQ(heldEntries(), c.held) << c.name;
    }
}

// For each n, Fn flips the setting and Ctrl with the nth letter flips it back; then two more
// presses flip it twice. For F6 that gives four level calls: off from F6, on from Ctrl+F, then off
// and on from the two repeated presses.
TEST_F(InputTest, FunctionKeysAndControlCharactersShareTheToggles)
{
    FakeGameWorld world;
    gGameWorld = &world;
    for (int n = 1; n <= 6; ++n) {
        bool& setting = *settings[n - 1];
        const bool initial = setting;
        // In GLUT, F1 to F6 have special codes 1 to 6.
        specialKeyDownCallback(n, 0, 0); // Fn
        EXPECT_NE(setting, initial) << "F" << n;
        specialKeyUpCallback(n, 0, 0); // releases do nothing
        EXPECT_NE(setting, initial) << "F" << n;
        pressCharacterKey(static_cast<unsigned char>(n), GLUT_ACTIVE_CTRL); // Ctrl + letter
        EXPECT_EQ(setting, initial) << "control character " << n;
        releaseCharacterKey(static_cast<unsigned char>(n), GLUT_ACTIVE_CTRL);
        // A repeated press from the window system's auto-repeat toggles again.
        pressCharacterKey(static_cast<unsigned char>(n), GLUT_ACTIVE_CTRL);
        pressCharacterKey(static_cast<unsigned char>(n), GLUT_ACTIVE_CTRL);
        EXPECT_EQ(setting, initial) << "repeat " << n;
    }
    // F6 tells the level each time it changes.
    EXPECT_EQ(
        world.calls,
        (std::vector<std::string> {"culling off", "culling on", "culling off", "culling on"}));
}

// No world or craft is set, so 'e', 'o' and F6 must return without acting, and F6 must leave
// culling on.
TEST_F(InputTest, WithoutLevelAndVehiclesUprightAndCullingKeysDoNothing)
{
    pressCharacterKey('e', 0);
    pressCharacterKey('o', 0);
    specialKeyDownCallback(GLUT_KEY_F6, 0, 0);
    EXPECT_TRUE(gFrustumCulling);
    specialKeyDownCallback(GLUT_KEY_F1, 0, 0);
    EXPECT_TRUE(gShowHelp); // the other toggles need nothing
}

// Keys with both craft and a world to act on: a stray upright or culling shows.
class KeysOnCraftTest : public InputTest {
protected:
    // The base SetUp runs first, so the table and settings are already reset when the craft are
    // placed and the world is set.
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
        // Column 1 of the orientation is the craft's up axis in world space. A y above 0.999 keeps
        // it within about 2.6 degrees of vertical.
        return craft.body(player)->getGlobalOrientation().getColumn(1).y > 0.999f;
    }

    CraftScene craft;
    FakeGameWorld world;
};

// Player 0 gets two 'e' presses and rises from 20 to 24; player 1 gets one 'o' and rises to 22.
// 'E' and 'O' do nothing, and neither does the release of 'e'.
TEST_F(KeysOnCraftTest, UprightKeysActPerPressOnTheirPlayerOnlyInLowerCase)
{
    for (unsigned char key : {'e', 'e', 'o', 'E', 'O'})
        pressCharacterKey(key, 0);
    releaseCharacterKey('e', 0);
    // Each press lifts its craft 2 m and stands it up.
    EXPECT_NEAR(height(0), 24.0f, 1e-4f);
    EXPECT_NEAR(height(1), 22.0f, 1e-4f);
    EXPECT_TRUE(upright(0));
    EXPECT_TRUE(upright(1));
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(KeysOnCraftTest, OtherEntriesHaveNoPressAction)
{
    // Every entry except the six function keys, Esc, 'e' and 'o' is pressed through handleKey;
    // afterwards the settings, the world calls and both craft must be as SetUp left them.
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
    // Each EXPECT_EXIT runs its statement in a child process, so the first exit does not stop the
    // second check.
    EXPECT_EXIT(pressCharacterKey(KEY_ESCAPE, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(specialKeyDownCallback(GLUT_KEY_END, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(InputDeathTest, EscAndEndReleasesReturn)
{
    // A release that ended the process would exit with 0, not with this code.
    const int returned = 3;
    // Both releases run in the child; only if each one returns does the child reach std::exit with
    // 3.
    EXPECT_EXIT(
        {
            releaseCharacterKey(KEY_ESCAPE, 0);
            specialKeyUpCallback(GLUT_KEY_END, 0, 0);
            std::exit(returned);
        },
        ::testing::ExitedWithCode(returned), "");
}

} // namespace
