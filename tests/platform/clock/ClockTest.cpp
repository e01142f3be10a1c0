#include "platform/clock/HighResolutionClock.h"
#include "platform/clock/MillisecondClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uint32_t gFakeMilliseconds = 0;
std::uint32_t fakeMilliseconds()
{
    return gFakeMilliseconds;
}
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
    EXPECT_NE(highResolutionCount(), 42);
}

TEST(MillisecondClock, DifferencesSurviveTheWrap)
{
    setMillisecondSource(fakeMilliseconds);
    gFakeMilliseconds = 0xFFFFFFFBu;
    const std::uint32_t before = millisecondClock();
    gFakeMilliseconds = 5u; // 10 ms later, past 2^32
    EXPECT_EQ(static_cast<std::uint32_t>(millisecondClock() - before), 10u);
    setMillisecondSource(nullptr);
}

TEST(MillisecondClock, SystemClockAdvances)
{
    setMillisecondSource(nullptr);
    const std::uint32_t first = millisecondClock();
    const std::uint32_t second = millisecondClock();
    EXPECT_LT(static_cast<std::uint32_t>(second - first), 1000u);
}

} // namespace
