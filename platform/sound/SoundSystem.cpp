#include "platform/sound/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

struct Sound {
    Mix_Music* music;
    bool loop;
};

struct SoundChannel {
    Sound* sound;
};

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2; // stereo
constexpr int kChunkFrames = 2048; // about 46 ms per mix: ample for music, cheap on the CPU
constexpr unsigned kKnownModeBits = SOUND_LOOP;

// SDL_mixer has one music stream per process: the channel that holds it, if any.
const SoundChannel* gStreamChannel = nullptr;

} // namespace

SoundResult SoundSystem::create(SoundSystem** system)
{
    if (!system)
        return SOUND_ERR_INVALID_PARAM;
    *system = new SoundSystem();
    return SOUND_OK;
}

SoundResult SoundSystem::getVersion(unsigned* version) const
{
    if (!version)
        return SOUND_ERR_INVALID_PARAM;
    *version = kSoundVersion;
    return SOUND_OK;
}

SoundResult SoundSystem::init(int maxChannels, unsigned flags, void* extraDriverData)
{
    if (initialized)
        return SOUND_ERR_INITIALIZED;
    if (maxChannels < 1 || maxChannels > kMaxSoundChannels || flags != 0 || extraDriverData)
        return SOUND_ERR_INVALID_PARAM;
    // SDL would otherwise turn Ctrl+C and SIGTERM into quit events that nobody reads, and
    // the game could no longer be ended from its console.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return SOUND_ERR_OUTPUT;
    // Both are reference-counted by SDL, so several systems may share the one device.
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return SOUND_ERR_OUTPUT;
    }
    initialized = true;
    return SOUND_OK;
}

SoundResult SoundSystem::createSound(const char* path, unsigned mode, void* extraInfo,
                                     Sound** sound)
{
    if (!initialized)
        return SOUND_ERR_UNINITIALIZED;
    if (!path || !sound || extraInfo || (mode & ~kKnownModeBits) != 0)
        return SOUND_ERR_INVALID_PARAM;
    // Probe first: SDL_mixer says "couldn't open" and "unrecognised format" alike.
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return SOUND_ERR_FILE_NOT_FOUND;
    std::fclose(file);
    Mix_Music* music = Mix_LoadMUS(path);
    if (!music)
        return SOUND_ERR_FILE_FORMAT;
    *sound = new Sound {music, (mode & SOUND_LOOP) != 0};
    return SOUND_OK;
}

SoundResult SoundSystem::playSound(int channelIndex, Sound* sound, bool paused,
                                   SoundChannel** channel)
{
    if (!initialized)
        return SOUND_ERR_UNINITIALIZED;
    if (channelIndex != SOUND_FREE_CHANNEL || !sound || paused)
        return SOUND_ERR_INVALID_PARAM;
    if (Mix_PlayingMusic())
        return SOUND_ERR_CHANNEL_BUSY;
    if (Mix_PlayMusic(sound->music, sound->loop ? -1 : 1) != 0)
        return SOUND_ERR_PLAYBACK;
    SoundChannel* playing = new SoundChannel {sound};
    gStreamChannel = playing;
    if (channel)
        *channel = playing;
    return SOUND_OK;
}

SoundResult SoundSystem::isPlaying(const SoundChannel* channel, bool* playing) const
{
    if (!channel || !playing)
        return SOUND_ERR_INVALID_PARAM;
    *playing = channel == gStreamChannel && Mix_PlayingMusic() != 0;
    return SOUND_OK;
}
