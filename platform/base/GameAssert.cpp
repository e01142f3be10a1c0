/*
 * Sends each failed GAME_ASSERT through one replaceable function pointer, which starts as a
 * handler that prints the failure and aborts.
 */
#include "platform/base/GameAssert.h"

#include <cstdio>
#include <cstdlib>

namespace {

void abortingHandler(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s line %d)\n", expression, file, line);
    std::abort();
}

GameAssertHandler gAssertHandler = abortingHandler;

} // namespace

void gameAssertFailed(const char* expression, const char* file, int line)
{
    gAssertHandler(expression, file, line);
}

GameAssertHandler setGameAssertHandler(GameAssertHandler handler)
{
    GameAssertHandler previous = gAssertHandler;
    // Null restores the aborting default, so gAssertHandler is never null when gameAssertFailed
    // calls it.
    gAssertHandler = handler ? handler : abortingHandler;
    return previous;
}
