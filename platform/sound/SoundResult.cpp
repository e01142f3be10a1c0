/*
 * Maps each SoundResult code to a fixed sentence for the console, one case per enumerator. The
 * texts are string literals, so the returned pointer stays valid for the whole run.
 */
#include "platform/sound/SoundResult.h"

const char* soundResultString(int result)
{
    switch (result) {
    case SOUND_OK:
        return "No error.";
    case SOUND_ERR_INVALID_PARAM:
        return "An argument is outside what the call accepts.";
    case SOUND_ERR_INITIALIZED:
        return "The sound system is already initialised.";
    case SOUND_ERR_UNINITIALIZED:
        return "The sound system is not initialised.";
    case SOUND_ERR_OUTPUT:
        return "No audio output device could be opened.";
    case SOUND_ERR_FILE_NOT_FOUND:
        return "The sound file cannot be opened.";
    case SOUND_ERR_FILE_FORMAT:
        return "The file is not audio in a format the sound system decodes.";
    case SOUND_ERR_CHANNEL_BUSY:
        return "No free channel to play the sound on.";
    case SOUND_ERR_PLAYBACK:
        return "The audio device did not start the sound.";
    }
    // Any other value, negative or past the last code, falls out of the switch to here, so the
    // result is never null.
    return "Unknown error.";
}
