/*
 * Checks that the high-resolution clock reports a nanosecond frequency and never runs backwards,
 * and that a replacement count source is used until passing null restores the default source.
 */
#include "platform/clock/HighResolutionClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::int64_t fakeCount()
{
    return 42;
}

TEST(HighResolutionClock, RunsForwardAtNanosecondFrequency)
{
    EXPECT_EQ(highResolutionFrequency(), 1000000000);
    const std::int64_t first = highResolutionCount();
    const std::int64_t second = highResolutionCount();
    EXPECT_GE(second, first);
}

TEST(HighResolutionClock, SourceCanBeReplacedAndRestored)
{
    setHighResolutionSource(fakeCount);
    EXPECT_EQ(highResolutionCount(), 42);
    setHighResolutionSource(nullptr);
    // After null is passed the real counter is read again, which the test expects never to return
    // 42.
    EXPECT_NE(highResolutionCount(), 42);
}

} // namespace
