/*
 * Checks that GAME_ASSERT hands the text of a failed expression to the installed handler and then
 * lets the caller continue, that it does not call the handler for a true expression, and that the
 * default handler prints and aborts.
 */
#include "platform/base/GameAssert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string gLastExpression;

void recordingHandler(const char* expression, const char*, int)
{
    gLastExpression = expression;
}

TEST(GameAssert, HandlerSeesExpressionTextAndCallerGoesOn)
{
    // The previous handler is kept and restored at the end, so later tests see the default again.
    GameAssertHandler previous = setGameAssertHandler(recordingHandler);
    int change = 1;
    GAME_ASSERT(change == -1);
    EXPECT_EQ(gLastExpression, "change == -1");
    gLastExpression.clear();
    GAME_ASSERT(change == 1);
    EXPECT_EQ(gLastExpression, "");
    setGameAssertHandler(previous);
}

TEST(GameAssertDeathTest, DefaultHandlerPrintsAndAborts)
{
    // The pattern is a regular expression, so the plus sign is escaped.
    EXPECT_DEATH(GAME_ASSERT(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3");
}

} // namespace
