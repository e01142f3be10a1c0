/*
 * Sends the physics SDK's error reports, assertion questions and plain text to standard output,
 * and puts the Abort/Retry/Ignore question on the console. The single instance lives in a
 * StaticObject that initErrorStream builds and destroyErrorStream tears down.
 */
#include "physics/ErrorStream.h"

#include <unistd.h>

#include <cctype>

namespace {
void destroyErrorStream()
{
    gErrorStream.destroy();
}
} // namespace

// The destroy callback is handed over here, and initErrorStream builds the object.
StaticObject<ErrorStream> gErrorStream(destroyErrorStream);

void initErrorStream()
{
    gErrorStream.construct();
}

namespace {

const char* labelOf(NxErrorCode code)
{
    switch (code) {
    case NXE_INVALID_PARAMETER:
        return "invalid parameter";
    case NXE_INVALID_OPERATION:
        return "invalid operation";
    case NXE_OUT_OF_MEMORY:
        return "out of memory";
    case NXE_DB_INFO:
        return "info";
    case NXE_DB_WARNING:
        return "warning";
    default:
        return "unknown error";
    }
}

} // namespace

void ErrorStream::reportError(NxErrorCode code, const char* message, const char* file, int line)
{
    std::printf("%s (%d) :", file, line);
    std::printf("%s", labelOf(code));
    std::printf(" : %s\n", message);
}

NxAssertResponse ErrorStream::reportAssertViolation(const char* message, const char* file, int line)
{
    std::printf("access violation : %s (%s line %d)\n", message, file, line);
    const char* caption = "AssertViolation, see console for details.";
    // Without a terminal nobody can answer: as with a message box that cannot be shown.
    int answer = isatty(STDIN_FILENO) ? askAbortRetryIgnore(message, caption, stdin, stdout) : 2;
    return static_cast<NxAssertResponse>(answer);
}

void ErrorStream::print(const char* message)
{
    std::fputs(message, stdout);
}

int askAbortRetryIgnore(const char* text, const char* caption, std::FILE* in, std::FILE* out)
{
    std::fprintf(out, "%s\n%s\n[A]bort, [R]etry, [I]gnore? ", caption, text);
    std::fflush(out);
    char line[64];
    if (!std::fgets(line, sizeof(line), in))
        return 2;
    // Only the first character counts, in either case, so "Retry" and "r" both give 0. An empty
    // line starts with its newline and so gives Abort.
    switch (std::tolower(static_cast<unsigned char>(line[0]))) {
    case 'r':
        return 0;
    case 'i':
        return 1;
    default:
        return 2;
    }
}
