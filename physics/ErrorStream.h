#pragma once

#include "platform/base/StaticObject.h"
#include "platform/physics/NxUserOutputStream.h"

#include <cstdio>

// The physics libraries' console output: reports, assertion questions and free text go to
// standard output.
class ErrorStream : public NxUserOutputStream {
public:
    void reportError(NxErrorCode code, const char* message, const char* file, int line) override;
    // Prints the violation, then asks Abort/Retry/Ignore: on the console when standard input
    // is a terminal, else the answer is Abort. Retry gives 0, Ignore 1, Abort 2.
    NxAssertResponse reportAssertViolation(const char* message, const char* file,
                                           int line) override;
    void print(const char* message) override;
    ~ErrorStream() override { }
};

// The Abort/Retry/Ignore question put on a console: shows the caption and text on out, reads
// one line from in. 'r' answers Retry (0), 'i' Ignore (1); anything else, or nothing to read,
// Abort (2).
int askAbortRetryIgnore(const char* text, const char* caption, std::FILE* in, std::FILE* out);

// The one instance, handed to the physics SDK and to cooking. Built second of the game's
// static objects by the start-up sequence (shell/GameStatics.h), or on first use.
extern StaticObject<ErrorStream> gErrorStream;
void initErrorStream();
