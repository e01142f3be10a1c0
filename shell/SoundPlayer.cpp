/*
 * Starts looping background music on a sound system that is created once and never released. Every
 * call to the sound layer goes through checkFmodResult, so init either reaches playback or ends
 * the process at the first failing step. A version below the required one only prints a warning.
 */
#include "shell/SoundPlayer.h"

#include "platform/sound/SoundSystem.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kMusicFile = "01.mp3";
// Compared as a plain unsigned integer in warnIfOldVersion.
constexpr unsigned kRequiredSoundVersion = 0x40621;
// Channel count handed to the sound system's init.
constexpr int kMusicChannels = 32;
constexpr unsigned kMusicMode = SOUND_LOOP; // background music repeats for the whole session

} // namespace

void SoundPlayer::init()
{
    // Nothing is kept: the music plays on until the process ends.
    SoundSystem* system = nullptr;
    checkFmodResult(SoundSystem::create(&system));
    unsigned version = 0;
    checkFmodResult(system->getVersion(&version));
    warnIfOldVersion(version);
    checkFmodResult(system->init(kMusicChannels, 0, nullptr));
    Sound* music = nullptr;
    checkFmodResult(system->createSound(kMusicFile, kMusicMode, nullptr, &music));
    SoundChannel* channel = nullptr;
    // Paused is false, so playback starts at once on any free channel; the channel handle is not
    // kept.
    checkFmodResult(system->playSound(SOUND_FREE_CHANNEL, music, false, &channel));
}

void SoundPlayer::checkFmodResult(int result)
{
    if (result == SOUND_OK)
        return;
    std::printf("FMOD error! (%d) %s\n", result, soundResultString(result));
    // exit rather than abort, so handlers registered with atexit still run.
    std::exit(-1);
}

void SoundPlayer::warnIfOldVersion(unsigned version)
{
    if (version < kRequiredSoundVersion)
        std::printf("Error!  You are using an old version of FMOD %08x.  This program requires "
                    "%08x\n",
                    version, kRequiredSoundVersion);
}
