// The sound layer on SDL's dummy driver (SDL_AUDIODRIVER=dummy from the test's environment),
// in the run directory with the game's music.
#include "platform/sound/SoundSystem.h"

#include "WaitUntil.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The process id keeps the files of test processes that share one temporary folder apart.
std::string tempPath(const std::string& name)
{
    return testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

// A 16-bit mono wave file of a 440 Hz tone.
std::string writeTone(const std::string& name, double seconds)
{
    const int rate = 22050;
    // At 0.1 seconds this gives 2205 samples, so 4410 data bytes.
    const int samples = static_cast<int>(rate * seconds);
    std::vector<std::int16_t> pcm(samples);
    for (int i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        out.write(reinterpret_cast<char*>(&v), 4);
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.write(reinterpret_cast<char*>(&v), 2);
    };
    const std::string path = tempPath(name);
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field up to the samples ("WAVE", "fmt ", its size, the
    // 16-byte format, "data" and its size), so 0.1 s gives 4446.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, rate);
    // Byte rate: samples per second times 2 bytes per mono sample.
    u32(out, rate * 2);
    // Block alignment, then bits per sample.
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return path;
}

// Opens the layer with 32 channels, no flags and no driver data, the arguments the init checks
// accept. TearDown closes the device it leaves open.
SoundSystem* openSystem()
{
    SoundSystem* system = nullptr;
    EXPECT_EQ(SoundSystem::create(&system), SOUND_OK);
    EXPECT_EQ(system->init(32, 0, nullptr), SOUND_OK);
    return system;
}

// A failed query records a test failure and reports not playing.
bool playing(SoundSystem* system, SoundChannel* channel)
{
    bool on = false;
    EXPECT_EQ(system->isPlaying(channel, &on), SOUND_OK);
    return on;
}

// Bytes of output the device has mixed since the counter was last cleared.
std::atomic<long> gMixedBytes {0};

// Installed as the SDL_mixer post-mix callback, it runs on the audio thread, hence the atomic
// counter.
void countMixedBytes(void*, Uint8*, int bytes)
{
    gMixedBytes += bytes;
}

// Seconds of output the device has mixed, whatever the wall clock did meanwhile.
double mixedSeconds()
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no device is open, and then nothing counts as mixed.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0)
        return 0;
    // Bytes per second are rate times channels times sample bytes, e.g. 22050 Hz stereo 16-bit
    // gives 88200.
    return static_cast<double>(gMixedBytes) / (rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
}

class SoundSystemTest : public testing::Test {
protected:
    // SDL_mixer has one music stream and one device per process, and the layer never stops
    // or closes them (the game's music plays until exit): a test would otherwise find the
    // stream still held by the one before it. Back to no device, as in a fresh process.
    void TearDown() override
    {
        // The callback and the music are only touched while a device is still open.
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
            Mix_SetPostMix(nullptr, nullptr);
            Mix_HaltMusic();
        }
        // Mix_QuerySpec counts how many times the device was opened, and each Mix_CloseAudio
        // undoes one opening.
        while (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0)
            Mix_CloseAudio();
        // The audio subsystem is reference counted as well, so it is quit until SDL reports it
        // down.
        while (SDL_WasInit(SDL_INIT_AUDIO) != 0)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(SoundSystemTest, EveryResultHasItsOwnText)
{
    std::set<std::string> texts;
    // Walks every result code, assuming they run contiguously from SOUND_OK to SOUND_ERR_PLAYBACK;
    // the set only reaches their count if no two texts match.
    for (int result = SOUND_OK; result <= SOUND_ERR_PLAYBACK; ++result)
        texts.insert(soundResultString(result));
    EXPECT_EQ(texts.size(), static_cast<size_t>(SOUND_ERR_PLAYBACK + 1));
    EXPECT_STREQ(soundResultString(-1), "Unknown error.");
    EXPECT_STREQ(soundResultString(SOUND_ERR_PLAYBACK + 1), "Unknown error.");
}

TEST_F(SoundSystemTest, RefusesCallsOutOfOrderAndArgumentsItDoesNotTake)
{
    SoundSystem* system = nullptr;
    EXPECT_EQ(SoundSystem::create(nullptr), SOUND_ERR_INVALID_PARAM);
    ASSERT_EQ(SoundSystem::create(&system), SOUND_OK);
    unsigned version = 0;
    EXPECT_EQ(system->getVersion(&version), SOUND_OK);
    EXPECT_EQ(version, kSoundVersion);
    Sound* sound = nullptr;
    // Before init, both calls report the order error ahead of any argument check, even with a null
    // sound.
    EXPECT_EQ(system->createSound("01.mp3", SOUND_LOOP, nullptr, &sound), SOUND_ERR_UNINITIALIZED);
    EXPECT_EQ(system->playSound(SOUND_FREE_CHANNEL, sound, false, nullptr),
              SOUND_ERR_UNINITIALIZED);

    int driverData = 0;
    struct Init {
        int channels;
        unsigned flags;
        void* driverData;
    };
    // Each bad init differs from the good one in one argument: no channels, one channel over the
    // limit, an unknown flag, or driver data. None of them initialises the system, so the later
    // good init still succeeds.
    for (const Init& bad : {Init {0, 0, nullptr}, Init {kMaxSoundChannels + 1, 0, nullptr},
                            Init {32, 1, nullptr}, Init {32, 0, &driverData}})
        EXPECT_EQ(system->init(bad.channels, bad.flags, bad.driverData), SOUND_ERR_INVALID_PARAM)
            << bad.channels << " " << bad.flags;
    ASSERT_EQ(system->init(32, 0, nullptr), SOUND_OK);
    // A second init is refused rather than reopening the device.
    EXPECT_EQ(system->init(32, 0, nullptr), SOUND_ERR_INITIALIZED);

    // Each call breaks one rule: a flag other than SOUND_LOOP, driver data given, or no file name.
    EXPECT_EQ(system->createSound("01.mp3", 0x40, nullptr, &sound), SOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(system->createSound("01.mp3", SOUND_LOOP, &driverData, &sound),
              SOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(system->createSound(nullptr, SOUND_LOOP, nullptr, &sound), SOUND_ERR_INVALID_PARAM);
    ASSERT_EQ(system->createSound("01.mp3", SOUND_LOOP, nullptr, &sound), SOUND_OK);
    // Only SOUND_FREE_CHANNEL is taken as the channel, sounds cannot start paused, and the sound
    // must not be null.
    EXPECT_EQ(system->playSound(0, sound, false, nullptr), SOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(system->playSound(SOUND_FREE_CHANNEL, sound, true, nullptr), SOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(system->playSound(SOUND_FREE_CHANNEL, nullptr, false, nullptr),
              SOUND_ERR_INVALID_PARAM);
}

TEST_F(SoundSystemTest, FilesItCannotPlay)
{
    std::ofstream(tempPath("words.mp3")) << "This is a text, not an MPEG audio stream at all.\n";
    std::ofstream(tempPath("empty.mp3"));
    SoundSystem* system = openSystem();
    struct Case {
        std::string path;
        SoundResult result;
    };
    // A missing file must be told apart from a file that exists but holds no playable audio.
    const Case cases[] = {
        {tempPath("missing.mp3"), SOUND_ERR_FILE_NOT_FOUND},
        {testing::TempDir(), SOUND_ERR_FILE_FORMAT}, // a folder opens but holds no audio
        {tempPath("words.mp3"), SOUND_ERR_FILE_FORMAT},
        {tempPath("empty.mp3"), SOUND_ERR_FILE_FORMAT},
    };
    for (const Case& c : cases) {
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(c.path.c_str(), SOUND_LOOP, nullptr, &sound), c.result)
            << c.path;
    }
}

// Ctrl+C in the console and a plain kill must still end the game once the sound is up.
TEST_F(SoundSystemTest, LeavesTheInterruptAndTerminateSignalsAsTheyWere)
{
    const int signals[] = {SIGINT, SIGTERM};
    // Calling sigaction with a null new action only reads the current handler.
    struct sigaction before[2] = {};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(sigaction(signals[i], nullptr, &before[i]), 0);
    openSystem();
    for (int i = 0; i < 2; ++i) {
        struct sigaction after = {};
        ASSERT_EQ(sigaction(signals[i], nullptr, &after), 0);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << "signal " << signals[i];
    }
}

TEST_F(SoundSystemTest, TheMusicPlaysAndHoldsTheOnlyStream)
{
    SoundSystem* system = openSystem();
    Sound* music = nullptr;
    ASSERT_EQ(system->createSound("01.mp3", SOUND_LOOP, nullptr, &music), SOUND_OK);
    SoundChannel* channel = nullptr;
    ASSERT_EQ(system->playSound(SOUND_FREE_CHANNEL, music, false, &channel), SOUND_OK);
    // Waiting for the stream position to move shows playback really began, not only that the call
    // returned.
    EXPECT_TRUE(waitUntil([] { return Mix_GetMusicPosition(nullptr) > 0; }))
        << "the stream moves on";
    EXPECT_TRUE(playing(system, channel));
    // A second play of the music is refused while the first holds the stream, and it must not
    // disturb that stream.
    EXPECT_EQ(system->playSound(SOUND_FREE_CHANNEL, music, false, nullptr), SOUND_ERR_CHANNEL_BUSY);
    EXPECT_TRUE(playing(system, channel));
}

TEST_F(SoundSystemTest, ALoopingSoundStartsAgainAtItsEnd)
{
    SoundSystem* system = openSystem();
    const std::string tone = writeTone("tone.wav", 0.1);
    Sound* once = nullptr;
    Sound* looping = nullptr;
    ASSERT_EQ(system->createSound(tone.c_str(), 0, nullptr, &once), SOUND_OK);
    ASSERT_EQ(system->createSound(tone.c_str(), SOUND_LOOP, nullptr, &looping), SOUND_OK);

    SoundChannel* channel = nullptr;
    ASSERT_EQ(system->playSound(SOUND_FREE_CHANNEL, once, false, &channel), SOUND_OK);
    // The one-shot run shows a sound without SOUND_LOOP stops by itself, so the later check tells
    // looping apart from a slow finish.
    ASSERT_TRUE(waitUntil([&] { return !playing(system, channel); })) << "played once, it ends";

    // Counted in mixed output, not wall-clock time: a starved mixer cannot pass for a loop.
    Mix_SetPostMix(countMixedBytes, nullptr);
    ASSERT_EQ(system->playSound(SOUND_FREE_CHANNEL, looping, false, &channel), SOUND_OK);
    // Cleared after playback starts, so only output mixed while the loop plays is counted.
    gMixedBytes = 0;
    // 0.3 seconds of mixed output is three times the tone's length; a sound that did not loop
    // would have stopped after the first 0.1.
    ASSERT_TRUE(waitUntil([] { return mixedSeconds() >= 3 * 0.1; }));
    EXPECT_TRUE(playing(system, channel)) << "three times its length, it still plays";
}

} // namespace
