#pragma once

#include "platform/sound/SoundResult.h"

// The sound layer the music player calls: a system that opens the audio device, sounds made
// from files and channels that play them. Every call returns a SoundResult. Handles live until
// the process ends: nothing is released, as the game never stops its music.

// This layer's version, 0xMMMMmmpp in hexadecimal digits (major, minor, patch): 5.00.00, the
// first release of our own; it offers every call and mode the game was written against.
constexpr unsigned kSoundVersion = 0x00050000;

// Mode bits of createSound; 0 plays the sound once. Sounds stream from their file as they
// play, so a long piece of music costs no memory for its decoded samples.
constexpr unsigned SOUND_LOOP = 0x20; // starts again from the beginning whenever it ends

// Channel index for playSound: the layer picks a free channel (the only index it takes).
constexpr int SOUND_FREE_CHANNEL = -1;

// The most channels init accepts.
constexpr int kMaxSoundChannels = 4096;

struct Sound;
struct SoundChannel;

class SoundSystem {
public:
    // A new system; no device is opened before init.
    static SoundResult create(SoundSystem** system);

    // This layer's version (kSoundVersion).
    SoundResult getVersion(unsigned* version) const;

    // Opens the audio device (SDL's driver choice, SDL_AUDIODRIVER in the environment
    // decides) for 44.1 kHz stereo. maxChannels (1 to kMaxSoundChannels) is how many sounds
    // may play at once; SDL_mixer streams one file at a time, so in practice one does.
    // flags must be 0 and extraDriverData null.
    SoundResult init(int maxChannels, unsigned flags, void* extraDriverData);

    // Opens the file at path for streaming with the mode bits above; extraInfo must be null.
    // Not found: SOUND_ERR_FILE_NOT_FOUND; not audio the decoders take: SOUND_ERR_FILE_FORMAT.
    SoundResult createSound(const char* path, unsigned mode, void* extraInfo, Sound** sound);

    // Starts the sound on a free channel (channelIndex SOUND_FREE_CHANNEL); paused must be
    // false (the layer has no pause). channel may be null when the caller does not keep it.
    SoundResult playSound(int channelIndex, Sound* sound, bool paused, SoundChannel** channel);

    // Whether the channel still plays its sound.
    SoundResult isPlaying(const SoundChannel* channel, bool* playing) const;

private:
    SoundSystem() = default;

    bool initialized = false;
};
