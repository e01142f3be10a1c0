// The music player, on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy from the test's
// environment), in the run directory where the build put "01.mp3".
#include "shell/SoundPlayer.h"

#include "WaitUntil.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST(SoundPlayer, WarnsAboutAnOldLibraryOnly)
{
    struct Case {
        unsigned version;
        const char* printed;
    };
    const Case cases[] = {
        {0x40620,
         "Error!  You are using an old version of FMOD 00040620.  This program requires "
         "00040621\n"},
        {0x40621, ""},
        {0x50000, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        SoundPlayer::warnIfOldVersion(c.version);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << std::hex << c.version;
    }
}

// Leaves a mark on the error stream when the exit handlers run.
void markExit()
{
    std::fputs("[exit handler ran]", stderr);
}

// Starts the player in a folder of its own holding musicBytes as "01.mp3" (none when null),
// with standard output sent to the error stream for the death test to read.
void startIn(const char* folder, const char* musicBytes)
{
    const std::string dir = testing::TempDir() + std::to_string(getpid()) + "-" + folder;
    std::string make = "mkdir -p " + dir;
    if (std::system(make.c_str()) != 0 || chdir(dir.c_str()) != 0)
        std::abort();
    if (musicBytes)
        std::ofstream("01.mp3") << musicBytes;
    std::atexit(markExit);
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    SoundPlayer player;
    player.init();
    std::fputs("[init returned]", stderr);
    std::_Exit(0);
}

TEST(SoundPlayerDeathTest, AMissingOrBrokenMusicFileEndsTheGameThroughExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startIn("none", nullptr), testing::ExitedWithCode(255),
                AllOf(HasSubstr("FMOD error! (5) The sound file cannot be opened.\n"),
                      HasSubstr("[exit handler ran]")));
    EXPECT_EXIT(startIn("garbage", "ID3 but then nothing an MPEG decoder can use, only words."),
                testing::ExitedWithCode(255),
                AllOf(HasSubstr("FMOD error! (6) The file is not audio in a format the sound "
                                "system decodes.\n"),
                      HasSubstr("[exit handler ran]")));
}

TEST(SoundPlayer, StartsTheMusicWhichPlaysOn)
{
    testing::internal::CaptureStdout();
    SoundPlayer player;
    player.init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no warning, no error";
    EXPECT_TRUE(waitUntil([] { return Mix_GetMusicPosition(nullptr) > 0; }))
        << "the stream moves on";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

} // namespace
