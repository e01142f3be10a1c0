#pragma once

// Result of every sound-layer call: 0 is success, each failure has its own code and text.
enum SoundResult {
    SOUND_OK = 0,
    SOUND_ERR_INVALID_PARAM = 1,  // an argument outside what the call accepts
    SOUND_ERR_INITIALIZED = 2,    // init called twice on one system
    SOUND_ERR_UNINITIALIZED = 3,  // a sound made or played before init
    SOUND_ERR_OUTPUT = 4,         // no audio device could be opened
    SOUND_ERR_FILE_NOT_FOUND = 5, // the sound file cannot be opened for reading
    SOUND_ERR_FILE_FORMAT = 6,    // the file is not audio the layer decodes
    SOUND_ERR_CHANNEL_BUSY = 7,   // no free channel to play on
    SOUND_ERR_PLAYBACK = 8        // the device refused to start the sound
};

// The fixed text of a result code, for the console; never null ("Unknown error." for codes
// the layer does not make).
const char* soundResultString(int result);
