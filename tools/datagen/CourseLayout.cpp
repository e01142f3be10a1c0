#include "tools/datagen/CourseLayout.h"

#include <cmath>
#include <sstream>

namespace datagen {

namespace {

    const double waypointHeight = 3.0;
    const double buoyOffset = 22.0; // beside the waypoint, outside its 15 reach

} // namespace

CourseLayout CourseLayout::garden()
{
    CourseLayout c;
    // An anticlockwise loop (seen from above) round the main island; the start leg runs
    // along +x and the finish is the start line itself.
    const double points[][2] = {{0, 0},     {140, 0},   {260, 40}, {330, 140}, {320, 260},
                                {240, 340}, {120, 365}, {0, 320},  {-90, 250}, {-130, 150},
                                {-105, 60}, {-60, 10},  {0, 0}};
    for (const auto& p : points)
        c.waypoints.push_back({p[0], waypointHeight, p[1]});

    // x, z, rx, rz, angle, height, beachTop, inner, coastNoise, shelf, seed
    c.islands = {
        {100, 185, 95, 88, 0.3, 20, 1.6, 0.78, 0.12, 0.3, 1},    // the main island inside the loop
        {-110, 200, 50, 14, -0.38, 0.8, 0.8, 0.0, 0.06, 2.0, 2}, // sand bar across the leg 8 to 9
        {480, 130, 70, 62, 0.8, 16, 1.5, 0.8, 0.14, 0.3, 3},
        {430, 470, 58, 50, -0.4, 11, 1.4, 0.82, 0.12, 0.3, 4},
        {-320, 420, 95, 80, 1.1, 24, 1.8, 0.75, 0.15, 0.3, 5},
        {-300, -80, 60, 45, 0.2, 9, 1.2, 0.82, 0.1, 0.3, 6},
        {140, -190, 65, 55, -0.9, 13, 1.5, 0.8, 0.12, 0.3, 7},
        {100, 560, 72, 58, 0.5, 14, 1.5, 0.8, 0.12, 0.3, 8},
        {210, -20, 28, 20, 0.3, 5, 1.2, 0.7, 0.1, 0.4, 9},  // islets beside the line, with
        {20, 380, 30, 22, -0.3, 6, 1.3, 0.7, 0.1, 0.4, 10}, // beaches to cut across
    };

    // x, z, radius, height, seed
    c.rocks = {
        {70, -48, 7, 13, 11}, // sea stack south of the first leg
        {390, 300, 8, 16, 12},   {-200, 300, 6, 11, 13},  {-216, 284, 4, 8, 14},
        {95, 190, 18, 30, 15},   {150, 122, 11, 14, 16},  {40, 232, 9, 20, 17},
        {485, 135, 14, 26, 18},  {-330, 430, 20, 34, 19}, {-282, 380, 10, 22, 20},
        {150, -195, 10, 18, 21}, {95, 560, 12, 20, 22},
    };

    // Jumps beside three legs, off the racing line.
    c.ramps = {
        {100, 30, 1, 0, 24, 10, 3.2},
        {299.8, 319.8, -0.70710678, 0.70710678, 24, 10, 3.2},
        {-62.2, 307.1, -0.78935222, -0.61394061, 24, 10, 3.2},
    };

    // One mark on the outside of each turn, and a pair as the start and finish gate.
    const size_t n = c.waypoints.size();
    for (size_t i = 1; i + 1 < n; ++i) {
        Vec3 a = normalised(c.waypoints[i] - c.waypoints[i - 1]);
        Vec3 b = normalised(c.waypoints[i + 1] - c.waypoints[i]);
        Vec3 out = a - b;
        out.y = 0.0;
        if (std::sqrt(dot(out, out)) < 0.2)
            out = {b.z, 0.0, -b.x}; // nearly straight: the right side is outside the loop
        out = normalised(out);
        c.buoys.push_back(
            {c.waypoints[i].x + buoyOffset * out.x, c.waypoints[i].z + buoyOffset * out.z});
    }
    c.buoys.push_back({c.waypoints[0].x, c.waypoints[0].z - buoyOffset});
    c.buoys.push_back({c.waypoints[0].x, c.waypoints[0].z + buoyOffset});
    return c;
}

std::string CourseLayout::courseFile() const
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "# Reef garden: islands in a calm sea whose surface is y = 0.\n"
           "# model,label,file,x,y,z,turn about y (degrees),turn about z (degrees),scale\n"
           "# Models 0 to 2 are the fixed scenery; the floating marks after them wobble.\n"
           "model,islands,data/islands.fbx,0,0,0,0,0,1\n"
           "model,rocks,data/rocks.fbx,0,0,0,0,0,1\n"
           "model,ramps,data/ramps.fbx,0,0,0,0,0,1\n";
    for (const Buoy& b : buoys)
        out << "model,buoy,data/buoy.fbx," << b.x << ',' << kBuoyLineHeight << ',' << b.z
            << ",0,0,1\n";
    out << "# waypoint,x,y,z in race order: the first is the start, the last the finish.\n";
    for (const Vec3& w : waypoints)
        out << "waypoint," << w.x << ',' << w.y << ',' << w.z << '\n';
    return out.str();
}

double CourseLayout::loopLength() const
{
    double sum = 0.0;
    for (size_t i = 1; i < waypoints.size(); ++i) {
        Vec3 d = waypoints[i] - waypoints[i - 1];
        sum += std::sqrt(dot(d, d));
    }
    return sum;
}

} // namespace datagen
