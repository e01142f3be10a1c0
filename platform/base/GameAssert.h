#pragma once

// Internal invariants of the vehicle, stream and model code. Always active, whatever NDEBUG
// says: a broken invariant in the physics glue is worth a loud stop, not a quiet wrong answer.
#define GAME_ASSERT(expr)                                                                          \
    ((expr) ? static_cast<void>(0) : gameAssertFailed(#expr, __FILE__, __LINE__))

// Called with the failed expression's text. The default handler prints it to standard
// error and aborts.
void gameAssertFailed(const char* expression, const char* file, int line);

// Replaces the handler (tests record failures and carry on); returns the previous one.
// A handler that returns lets the caller go on past the failed check.
using GameAssertHandler = void (*)(const char* expression, const char* file, int line);
GameAssertHandler setGameAssertHandler(GameAssertHandler handler);
