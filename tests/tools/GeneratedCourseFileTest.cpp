/*
 * Checks the generated course file's waypoint and model lines against what the race needs.
 * waypoints() turns each waypoint line with at least four fields into a point taken from fields 1
 * to 3. The tests measure the loop in the ground plane (x and z), check that each model path
 * exists in the run directory, and check the floating marks, which are the model lines from the
 * fourth on, against the nearest waypoint.
 */
#include "tests/tools/DataFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using datafiles::courseLines;
using datafiles::toDouble;

namespace {

std::vector<datafiles::Vec3> waypoints()
{
    std::vector<datafiles::Vec3> out;
    // A line with fewer than four fields is dropped here, which the first test catches by
    // comparing the count with the raw lines.
    for (const auto& line : courseLines("waypoint"))
        if (line.fields.size() >= 4)
            out.push_back(
                {toDouble(line.fields[1]), toDouble(line.fields[2]), toDouble(line.fields[3])});
    return out;
}

TEST(GeneratedCourseFile, WaypointLoopIsARaceOfTheRightSize)
{
    auto lines = courseLines("waypoint");
    auto w = waypoints();
    ASSERT_EQ(w.size(), lines.size()) << "every waypoint line has x, y and z";
    ASSERT_GE(w.size(), 10u);
    ASSERT_LE(w.size(), 16u);
    double length = 0.0;
    // Sums the legs between consecutive waypoints only; the closing leg back to the start is not
    // counted, and the last point must lie within 15 of the first.
    for (size_t i = 1; i < w.size(); ++i)
        length += std::hypot(w[i].x - w[i - 1].x, w[i].z - w[i - 1].z);
    EXPECT_GE(length, 1000.0);
    EXPECT_LE(length, 2000.0);
    // The loop closes: the finish lies at the start line.
    EXPECT_LT(std::hypot(w.back().x - w[0].x, w.back().z - w[0].z), 15.0);
    for (const auto& p : w)
        EXPECT_NEAR(p.y, 3.0, 0.5) << "waypoints float about 3 above the sea";
    // Both craft start facing +x: the first leg runs along it.
    double dx = w[1].x - w[0].x, dz = w[1].z - w[0].z;
    EXPECT_GT(dx, 50.0);
    EXPECT_LT(std::fabs(dz), 0.1 * dx);
}

TEST(GeneratedCourseFile, ModelLinesNameFilesThatExist)
{
    auto models = courseLines("model");
    ASSERT_GE(models.size(), 4u) << "three scenery models and floating marks after them";
    for (const auto& m : models) {
        ASSERT_GE(m.fields.size(), 9u) << m.raw;
        EXPECT_TRUE(std::ifstream(datafiles::runPath(m.fields[2])).good()) << m.fields[2];
        EXPECT_NE(toDouble(m.fields[8]), 0.0) << "scale of " << m.raw;
    }
    // The scenery sits in world coordinates; the marks are placed by their lines, so the
    // wobble turns each about itself.
    for (size_t i = 0; i < 3; ++i)
        for (size_t f = 3; f <= 7; ++f)
            EXPECT_EQ(toDouble(models[i].fields[f]), 0.0) << models[i].raw;
    // From the fourth line on, each mark must stand more than 1 from the origin in x and z, so its
    // own position fields place it.
    for (size_t i = 3; i < models.size(); ++i)
        EXPECT_GT(std::hypot(toDouble(models[i].fields[3]), toDouble(models[i].fields[5])), 1.0)
            << models[i].raw;
}

TEST(GeneratedCourseFile, MarksStandBesideWaypointsNotOnThem)
{
    auto w = waypoints();
    auto models = courseLines("model");
    for (size_t i = 3; i < models.size(); ++i) {
        double x = toDouble(models[i].fields[3]), z = toDouble(models[i].fields[5]);
        double nearest = 1e9;
        for (const auto& p : w)
            nearest = std::min(nearest, std::hypot(p.x - x, p.z - z));
        EXPECT_GT(nearest, 15.0) << "outside the reach radius: " << models[i].raw;
        EXPECT_LT(nearest, 40.0) << "still marking a waypoint: " << models[i].raw;
    }
}

} // namespace
