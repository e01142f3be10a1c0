#pragma once

// The background music: "01.mp3" from the working directory, started once at start-up and
// looping until the process ends. Any failure of the sound layer ends the process.
class SoundPlayer {
public:
    SoundPlayer() { }

    // Creates the sound system, checks its version, opens the device, opens the music and
    // plays it. The first failing step prints "FMOD error! (code) text" and exits with -1.
    void init();

    // Nothing for SOUND_OK; otherwise prints the code and the layer's text for it and ends
    // the process with exit code -1 through exit(), so the atexit handlers run.
    void checkFmodResult(int result);

    // Prints a warning when version is below the one the game was written against; the
    // music is started anyway.
    static void warnIfOldVersion(unsigned version);
};
