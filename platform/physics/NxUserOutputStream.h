#pragma once

// Codes of the layer's reports to the output stream.
enum NxErrorCode : int {
    NXE_NO_ERROR = 0,
    NXE_INVALID_PARAMETER = 1, // a description or argument was refused
    NXE_INVALID_OPERATION = 2, // the call is not allowed in the object's state
    NXE_OUT_OF_MEMORY = 3,
    NXE_DB_INFO = 205,
    NXE_DB_WARNING = 206
};

// What the game answers to an assertion report.
enum NxAssertResponse : int {
    NX_AR_CONTINUE = 0, // retry: go on with the check armed
    NX_AR_IGNORE = 1,   // go on and ignore this check from now on
    NX_AR_ABORT = 2     // stop the process
};

// Receives every report of the physics layer and of cooking; the layer never prints itself.
class NxUserOutputStream {
public:
    virtual void reportError(NxErrorCode code, const char* message, const char* file, int line) = 0;
    virtual NxAssertResponse reportAssertViolation(const char* message, const char* file,
                                                   int line) = 0;
    virtual void print(const char* message) = 0;
    virtual ~NxUserOutputStream() { }
};
