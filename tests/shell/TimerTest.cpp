/*
 * Drives Timer and the free functions getDeltaSeconds and getTimeSeconds from two fake clock
 * sources, whose readings each test sets by hand through gCount and gMilliseconds. The fixture
 * installs both fakes before every test and passes nullptr to both setters afterwards, so each
 * test sets the counter it relies on before it reads. Counts in gCount are nanoseconds: an
 * increase of 16000000 reads as 0.016 s.
 */
#include "shell/Timer.h"

#include "platform/clock/HighResolutionClock.h"
#include "platform/clock/MillisecondClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::int64_t gCount = 0;
std::int64_t fakeCount()
{
    return gCount;
}
std::uint32_t gMilliseconds = 0;
std::uint32_t fakeMilliseconds()
{
    return gMilliseconds;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setHighResolutionSource(fakeCount);
        setMillisecondSource(fakeMilliseconds);
    }
    void TearDown() override
    {
        setHighResolutionSource(nullptr);
        setMillisecondSource(nullptr);
    }
};

TEST_F(TimerTest, ElapsedIsTheTimeBetweenTheLastTwoTicks)
{
    gCount = 5000000000; // 5 s
    Timer timer;
    timer.reset();
    timer.tick();
    gCount += 16000000; // 16 ms
    timer.tick();
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.016);
    // Reading does not sample: the same value until the next tick.
    gCount += 1000000000;
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.016);
    timer.tick();
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 1.0);
}

TEST_F(TimerTest, StallGoesWholeIntoTheNextFrame)
{
    gCount = 0;
    Timer timer;
    timer.tick();
    // An hour between two ticks is reported whole, with no clamp; 3600 * 10^9 ns needs the 64-bit
    // literals.
    gCount += 3600LL * 1000000000LL;
    timer.tick();
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 3600.0);
}

TEST_F(TimerTest, DeltaSecondsStartsNearZeroThenMeasures)
{
    gCount = 7000000000;
    EXPECT_FLOAT_EQ(getDeltaSeconds(), 0.0f);
    gCount += 250000000;
    EXPECT_FLOAT_EQ(getDeltaSeconds(), 0.25f);
    // A second call with no clock change in between reads zero, so each call measures from the
    // call before it.
    EXPECT_FLOAT_EQ(getDeltaSeconds(), 0.0f);
}

TEST_F(TimerTest, TimeSecondsFollowsTheWrappingMillisecondClock)
{
    gMilliseconds = 1500;
    EXPECT_FLOAT_EQ(getTimeSeconds(), static_cast<float>(1500 * static_cast<double>(0.001f)));
    // The factor is 0.001 in single precision (0.0010000000474974513): at 4e9 ms that is
    // 4000000.19 s, which rounds to 4000000.25f, where an exact 0.001 would give 4000000.
    gMilliseconds = 4000000000u;
    EXPECT_EQ(getTimeSeconds(), 4000000.25f);
    gMilliseconds = 0xFFFFFFFFu;
    EXPECT_NEAR(getTimeSeconds(), 4294967.295, 1.0);
    // 0xFFFFFFFF + 1 wraps to 0 in 32-bit unsigned arithmetic.
    gMilliseconds = 0xFFFFFFFFu + 1u; // the wrap
    EXPECT_FLOAT_EQ(getTimeSeconds(), 0.0f);
}

} // namespace
