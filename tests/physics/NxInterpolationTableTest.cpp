/*
 * Pins down the interpolation table's behaviour through expected results. Queries between two keys
 * interpolate linearly, and queries outside the key range clamp to the first or last value.
 * Inserting at an existing key replaces that value. The minimum and maximum keys follow every
 * insert and survive copy assignment. Reads outside the table, by index or on an empty table, give
 * zero.
 */
#include "physics/NxInterpolationTable.h"

#include <gtest/gtest.h>

namespace {

// Five rising keys with a flat stretch from 4000 to 5000; the motor preset loads the same points.
NxInterpolationTable hovercraftCurve()
{
    NxInterpolationTable table;
    table.insert(1000.0f, 393.0f);
    table.insert(2000.0f, 434.0f);
    table.insert(4000.0f, 475.0f);
    table.insert(5000.0f, 475.0f);
    table.insert(6000.0f, 366.0f);
    return table;
}

} // namespace

// Worked cases: 3000 lies halfway between 2000 (434) and 4000 (475), giving 454.5. 5500 lies
// halfway down from 475 to 366, giving 420.5. 500 and 7000 clamp to the end values.
TEST(NxInterpolationTable, ReadsTheHovercraftCurveWithClampsAtBothEnds)
{
    const NxInterpolationTable table = hovercraftCurve();
    struct Case {
        float rpm;
        float torque;
    } cases[] = {
        {3000.0f, 454.5f}, {4500.0f, 475.0f}, {500.0f, 393.0f},  {7000.0f, 366.0f},
        {1000.0f, 393.0f}, {6000.0f, 366.0f}, {1500.0f, 413.5f}, {5500.0f, 420.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(table.getValue(c.rpm), c.torque) << "rpm " << c.rpm;
    // Exact equality rather than FLOAT_EQ: at a stored key the value must come back without
    // interpolation rounding.
    EXPECT_EQ(table.getValue(2000.0f), 434.0f); // exactly the point's value at a key
}

TEST(NxInterpolationTable, SingleEntryAnswersEverywhere)
{
    NxInterpolationTable table;
    table.insert(10.0f, 7.0f);
    for (float x : {-100.0f, 9.0f, 10.0f, 11.0f, 1e6f})
        EXPECT_EQ(table.getValue(x), 7.0f);
}

// Re-inserting key 4000 overwrites its value in place, so the size stays 5 and index 2 still
// belongs to that key.
TEST(NxInterpolationTable, ReinsertReplacesValueAndKeepsRange)
{
    NxInterpolationTable table = hovercraftCurve();
    table.insert(4000.0f, 500.0f);
    EXPECT_EQ(table.getSize(), 5u);
    EXPECT_EQ(table.getMinKey(), 1000.0f);
    EXPECT_EQ(table.getMaxKey(), 6000.0f);
    EXPECT_EQ(table.getValue(4000.0f), 500.0f);
    EXPECT_EQ(table.getValueAtIndex(2), 500.0f);
}

// Keys are inserted out of order (50, -5, 80), yet values by index come back sorted by key (2, 1,
// 3), so inserts keep the table ordered.
TEST(NxInterpolationTable, RangeFollowsInsertsInAnyOrderAndCopies)
{
    NxInterpolationTable table;
    EXPECT_EQ(table.getMinKey(), 0.0f);
    EXPECT_EQ(table.getMaxKey(), 0.0f);
    table.insert(50.0f, 1.0f);
    table.insert(-5.0f, 2.0f);
    table.insert(80.0f, 3.0f);
    NxInterpolationTable copy;
    copy = table;
    EXPECT_EQ(copy.getMinKey(), -5.0f);
    EXPECT_EQ(copy.getMaxKey(), 80.0f);
    EXPECT_EQ(copy.getSize(), 3u);
    const float expected[] = {2.0f, 1.0f, 3.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.getValueAtIndex(i), expected[i]);
}

// Index 1 is one past the only entry and -1 is before it; both must give zero.
TEST(NxInterpolationTable, QueriesOutsideTheTableGiveZeroInsteadOfReadingPastIt)
{
    NxInterpolationTable table;
    EXPECT_EQ(table.getValue(1.0f), 0.0f);
    table.insert(1.0f, 5.0f);
    EXPECT_EQ(table.getValueAtIndex(1), 0.0f);
    EXPECT_EQ(table.getValueAtIndex(-1), 0.0f);
}
