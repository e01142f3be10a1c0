/*
 * Runs WaypointList on course files written to the test's temporary directory. The loading tests
 * cover the field parsing, a reload, and a missing file. The fixture course then checks the reach,
 * advance, finish and distance rules. The fixture's three waypoints are (0, 0, 0), (100, 0, 0) and
 * (100, 0, 100), 100 apart in turn. Each file name starts with the process id, so separate test
 * processes write separate files.
 */
#include "scene/WaypointList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

std::string writeCourse(const std::string& name, const std::string& content)
{
    // TempDir already ends in a separator, so the pid and the name are appended directly.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // loaded. Binary mode keeps "\r\n" as written.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

class WaypointListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.load(
            writeCourse("three.course", "waypoint,0,0,0\nwaypoint,100,0,0\nwaypoint,100,0,100\n")
                .c_str());
    }
    WaypointList list;
};

TEST(WaypointListLoad, ReadsFieldsOneToThreeAndSkipsShortLines)
{
    WaypointList list;
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_DOUBLE_EQ(list.getReachRadius(), 15.0);
    // " 1.5 " and "-2e1" read as 1.5 and -20, and "3abc" reads as 3. The fifth field is ignored.
    // "waypoint,1,2" has too few fields and "model" lines are not waypoints, so both are dropped.
    // In the last line the empty field is passed over, so it reads 1, 2, 3 and its y is 2.
    list.load(writeCourse("mixed.course",
                          "waypoint, 1.5 ,-2e1,3abc,9\r\n"
                          "waypoint,1,2\r\n"
                          "model,a,b.fbx,1,2,3,4,5,6\r\n"
                          "waypoint,1,,2,3")
                  .c_str());
    ASSERT_EQ(list.getCount(), 2);
    const WaypointPosition first = list.getWaypoint(0);
    EXPECT_FLOAT_EQ(first.x, 1.5f);
    EXPECT_FLOAT_EQ(first.y, -20.0f);
    EXPECT_FLOAT_EQ(first.z, 3.0f);
    EXPECT_FLOAT_EQ(list.getWaypoint(1).y, 2.0f);
}

TEST(WaypointListLoad, ReloadReplacesAndMissingFileEmpties)
{
    // A second file of other waypoints: only its own are left, from index 0 on.
    WaypointList list;
    list.load(writeCourse("two.course", "waypoint,1,2,3\nwaypoint,4,5,6\n").c_str());
    list.load(writeCourse("other.course", "waypoint,7,8,9\n").c_str());
    ASSERT_EQ(list.getCount(), 1);
    EXPECT_FLOAT_EQ(list.getStart().x, 7.0f);
    EXPECT_FLOAT_EQ(list.getWaypoint(0).z, 9.0f);
    // An index past the count gives a zero position.
    EXPECT_EQ(list.getWaypoint(1).x, 0.0f); // nothing left behind from the first file
    // distance outside the loaded range is NaN rather than a stale value.
    EXPECT_TRUE(std::isnan(list.distance(1, Vector3d(4, 5, 6))));
    // A file that cannot be opened leaves the list empty.
    list.load("/nonexistent/garden.course");
    EXPECT_EQ(list.getCount(), 0);
}

TEST(WaypointListLoad, StartIsWaypointZeroInSinglePrecision)
{
    WaypointList list;
    list.load(writeCourse("start.course", "waypoint,1.1,2.2,3.3\nwaypoint,9,9,9\n").c_str());
    const WaypointPosition start = list.getStart();
    // Coordinates are kept as float, so they equal the float rounding of each decimal, not the
    // double.
    EXPECT_EQ(start.x, static_cast<float>(1.1));
    EXPECT_EQ(start.y, static_cast<float>(2.2));
    EXPECT_EQ(start.z, static_cast<float>(3.3));
}

TEST_F(WaypointListTest, ReachIsInclusiveAtFifteen)
{
    // advance(0, p) gives 1 when p is within 15 of waypoint 0, boundary included. Any comparison
    // with NaN is false, and an infinite coordinate gives an infinite distance, so both stay at 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        Vector3d position;
        int expected;
    } cases[] = {
        {{15.0, 0.0, 0.0}, 1},
        {{0.0, -15.0, 0.0}, 1},
        {{9.0, 0.0, 12.0}, 1}, // 3-4-5 triangle, exactly 15
        {{std::nextafter(15.0, 16.0), 0, 0}, 0},
        {{nan, 0.0, 0.0}, 0}, // not a number never reaches
        {{0.0, inf, 0.0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.advance(0, c.position), c.expected)
            << c.position.x << "," << c.position.y << "," << c.position.z;
}

TEST_F(WaypointListTest, AdvanceStopsAtTheLastIndex)
{
    // From index 1, reaching (100, 0, 0) moves on to 2. Index 2 is the last, so it never goes past
    // it.
    EXPECT_EQ(list.advance(1, Vector3d(100, 0, 0)), 2);
    EXPECT_EQ(list.advance(1, Vector3d(0, 0, 0)), 1);
    EXPECT_EQ(list.advance(2, Vector3d(100, 0, 100)), 2); // within reach, still the last
}

TEST_F(WaypointListTest, OnlyTheLastIndexCanFinish)
{
    // Waypoint 2 is at (100, 0, 100). z = 85 is exactly 15 away and finishes, while 84.9 is 15.1
    // away and does not. Lower indices never finish, even on the last point.
    EXPECT_TRUE(list.isFinished(2, Vector3d(100, 0, 85)));
    EXPECT_FALSE(list.isFinished(2, Vector3d(100, 0, 84.9)));
    EXPECT_FALSE(list.isFinished(1, Vector3d(100, 0, 0)));
    EXPECT_FALSE(list.isFinished(0, Vector3d(100, 0, 100)));
}

TEST_F(WaypointListTest, DistanceIsEuclideanAndNotANumberOutside)
{
    // From (100, 0, 0) the offset is (3, 4, 0), a 3-4-5 triangle.
    EXPECT_DOUBLE_EQ(list.distance(1, Vector3d(103, 4, 0)), 5.0);
    EXPECT_TRUE(std::isnan(list.distance(3, Vector3d())));
    EXPECT_TRUE(std::isnan(list.distance(-1, Vector3d())));
}

TEST(WaypointListEmpty, NeverAdvancesFinishesOrReadsOutside)
{
    WaypointList list;
    // With no waypoints, advance returns the index it was given, and every read gives zeros.
    EXPECT_EQ(list.advance(0, Vector3d()), 0);
    EXPECT_FALSE(list.isFinished(0, Vector3d()));
    EXPECT_EQ(list.getStart().x, 0.0f);
    EXPECT_EQ(list.getWaypoint(5).z, 0.0f);
}

} // namespace
