/*
 * Loads every model the course file names, plus both hovercraft models, and checks what the game
 * needs from them: meshes directly below the root, each with an existing texture, each craft in
 * its player's texture, a triangle budget, and hull extents that match the physics body. The
 * RacingLine fixture rebuilds the course as world-placed triangles, each flagged steep or not, in
 * SetUp before its tests read waypoints or faces. Its tests then check the waypoint legs against
 * those triangles in the ground plane.
 */
#include "tests/tools/DataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

using datafiles::Vec3;

namespace {

// Each distinct model path once, in first-seen order, followed by both hovercraft files, which the
// course file does not name.
std::vector<std::string> modelPaths()
{
    std::vector<std::string> out;
    for (const auto& line : datafiles::courseLines("model"))
        if (std::find(out.begin(), out.end(), line.fields[2]) == out.end())
            out.push_back(line.fields[2]);
    out.push_back("Models/hovercraft_1.fbx");
    out.push_back("Models/hovercraft_2.fbx");
    return out;
}

TEST(ModelFiles, ReadBackWithMeshesBelowTheRootAndTheirTextures)
{
    for (const std::string& path : modelPaths()) {
        datafiles::ModelFile model = datafiles::loadModel(path);
        ASSERT_TRUE(model.loaded) << path;
        ASSERT_FALSE(model.parts.empty()) << path;
        for (const auto& part : model.parts) {
            EXPECT_EQ(part.nestedMeshes, 0u) << path << ": a nested mesh would not be imported";
            EXPECT_FALSE(part.triangles.empty()) << path;
            ASSERT_FALSE(part.texture.empty()) << path;
            EXPECT_EQ(part.texture.find('/'), std::string::npos) << part.texture;
            EXPECT_TRUE(std::ifstream(datafiles::runPath(part.texture)).good()) << part.texture;
        }
    }
}

TEST(ModelFiles, EachCraftWearsItsPlayersColours)
{
    for (int player : {1, 2}) {
        std::string n = std::to_string(player);
        datafiles::ModelFile model = datafiles::loadModel("Models/hovercraft_" + n + ".fbx");
        ASSERT_FALSE(model.parts.empty());
        for (const auto& part : model.parts)
            EXPECT_EQ(part.texture, "hover_" + n + ".bmp");
    }
}

TEST(ModelFiles, CourseStaysWithinTheTriangleBudget)
{
    size_t total = 0;
    // Counts every model line, so a model placed several times counts once per placement, unlike
    // modelPaths, which removes repeats.
    for (const auto& line : datafiles::courseLines("model"))
        total += datafiles::loadModel(line.fields[2]).triangleCount();
    EXPECT_LT(total, 20000u) << "every view draws the course twice, on a software renderer";
}

TEST(ModelFiles, HovercraftMatchesItsPhysicsBody)
{
    for (const char* path : {"Models/hovercraft_1.fbx", "Models/hovercraft_2.fbx"}) {
        datafiles::ModelFile model = datafiles::loadModel(path);
        ASSERT_TRUE(model.loaded);
        // The box starts inverted so the first vertex sets both corners; a model with no vertices
        // stays inverted and fails the extent checks.
        Vec3 lo {1e9, 1e9, 1e9}, hi {-1e9, -1e9, -1e9};
        for (const auto& part : model.parts)
            for (const Vec3& v : part.vertices) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
        EXPECT_NEAR(hi.x - lo.x, 7.4, 0.6) << "length along x";
        EXPECT_NEAR(hi.z - lo.z, 9.2, 0.6) << "width along z";
        EXPECT_NEAR(lo.y, -2.1, 0.2) << "the skirt reaches the wheels' contact";
        EXPECT_NEAR(lo.z + hi.z, 0.0, 0.05) << "centred across";
    }
}

// The racing line, against the course as the collision sees it: faces take the steep
// material by the running average of 1 - n.y over the model's faces in file order.
class RacingLine : public testing::Test {
protected:
    // A course triangle moved to its world position, with the steep flag the running average gave
    // at the point the face was read.
    struct Face {
        Vec3 a, b, c;
        bool steep;
    };

    void SetUp() override
    {
        for (const auto& line : datafiles::courseLines("waypoint"))
            waypoints.push_back(
                {datafiles::toDouble(line.fields[1]), 0.0, datafiles::toDouble(line.fields[3])});
        for (const auto& line : datafiles::courseLines("model")) {
            // Placement: the sample course neither turns nor scales its models.
            ASSERT_EQ(datafiles::toDouble(line.fields[6]), 0.0);
            ASSERT_EQ(datafiles::toDouble(line.fields[7]), 0.0);
            ASSERT_EQ(datafiles::toDouble(line.fields[8]), 1.0);
            Vec3 t {datafiles::toDouble(line.fields[3]), datafiles::toDouble(line.fields[4]),
                    datafiles::toDouble(line.fields[5])};
            // The running average restarts at zero for each model line and carries across all of
            // that model's parts.
            float s = 0.0f;
            for (const auto& part : datafiles::loadModel(line.fields[2]).parts)
                for (const auto& tri : part.triangles) {
                    Vec3 p[3];
                    for (int k = 0; k < 3; ++k) {
                        const Vec3& v = part.vertices[tri[k]];
                        p[k] = {v.x + t.x, v.y + t.y, v.z + t.z};
                    }
                    float ux = float(p[1].x - p[0].x), uy = float(p[1].y - p[0].y),
                          uz = float(p[1].z - p[0].z);
                    float vx = float(p[2].x - p[0].x), vy = float(p[2].y - p[0].y),
                          vz = float(p[2].z - p[0].z);
                    // Cross product of two edges; its y over its length is the normal's upward
                    // share, so a level face gives slope 0, a vertical one 1, and a zero-length
                    // normal also 1.
                    float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
                    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
                    float slope = 1.0f - (len > 0.0f ? ny / len : 0.0f);
                    // Each face halves the weight of all before it: for slopes 0, 1, 0 in turn, s
                    // is 0, 0.5, then 0.25, so only the second face is steep, as the test is
                    // strictly above 0.25.
                    s = (slope + s) / 2.0f;
                    faces.push_back({p[0], p[1], p[2], s > 0.25f});
                }
        }
    }

    // Distance in the ground plane between segment pq and a triangle (0 when they cross).
    static double distance(const Vec3& p, const Vec3& q, const Face& f)
    {
        // Planar distance from point a to segment bc: the projection t is clamped to the segment's
        // ends, and a zero-length segment measures to b.
        auto pointSegment = [](const Vec3& a, const Vec3& b, const Vec3& c) {
            double dx = c.x - b.x, dz = c.z - b.z, l2 = dx * dx + dz * dz;
            double t =
                l2 > 0.0 ? std::clamp(((a.x - b.x) * dx + (a.z - b.z) * dz) / l2, 0.0, 1.0) : 0.0;
            return std::hypot(a.x - b.x - t * dx, a.z - b.z - t * dz);
        };
        // Twice the signed area of abc in the x-z plane; its sign tells on which side of line ab
        // the point c lies.
        auto side = [](const Vec3& a, const Vec3& b, const Vec3& c) {
            return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        };
        auto inside = [&](const Vec3& a) {
            double d1 = side(f.a, f.b, a), d2 = side(f.b, f.c, a), d3 = side(f.c, f.a, a);
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        };
        // Proper crossing only: each segment's ends lie strictly on opposite sides of the other's
        // line. Touching or collinear cases fall through to the distances below, which then give
        // zero.
        auto crosses = [&](const Vec3& a, const Vec3& b) {
            return side(p, q, a) * side(p, q, b) < 0 && side(a, b, p) * side(a, b, q) < 0;
        };
        if (inside(p) || inside(q) || crosses(f.a, f.b) || crosses(f.b, f.c) || crosses(f.c, f.a))
            return 0.0;
        // When the shapes neither overlap nor cross, their closest approach lies between a vertex
        // of one and an edge of the other, so these nine distances cover every case.
        return std::min(
            {pointSegment(p, f.a, f.b), pointSegment(p, f.b, f.c), pointSegment(p, f.c, f.a),
             pointSegment(q, f.a, f.b), pointSegment(q, f.b, f.c), pointSegment(q, f.c, f.a),
             pointSegment(f.a, p, q), pointSegment(f.b, p, q), pointSegment(f.c, p, q)});
    }

    static double top(const Face& f) { return std::max({f.a.y, f.b.y, f.c.y}); }

    std::vector<Vec3> waypoints;
    std::vector<Face> faces;
};

TEST_F(RacingLine, KeepsClearOfSteepFacesAndStaysLow)
{
    ASSERT_GE(waypoints.size(), 2u);
    // halfWidth is half the 9.2 craft width checked above; steep faces must keep 8.6 from a leg,
    // and any face within 4.6 of it must top out at 1.5.
    const double halfWidth = 4.6, margin = 4.0;
    for (size_t i = 1; i < waypoints.size(); ++i)
        for (const Face& f : faces) {
            if (top(f) < -0.5)
                continue; // under the sea surface the collision box carries the craft
            double d = distance(waypoints[i - 1], waypoints[i], f);
            if (f.steep) {
                EXPECT_GE(d, halfWidth + margin)
                    << "steep face beside leg " << i << " at " << f.a.x << ", " << f.a.z;
            }
            if (d < halfWidth) {
                EXPECT_LE(top(f), 1.5)
                    << "leg " << i << " climbs over land at " << f.a.x << ", " << f.a.z;
            }
        }
}

TEST_F(RacingLine, StartIsOpenWaterForBothCraft)
{
    // Craft 9.2 wide at 5 either side of waypoint 0: keep a square of 16 round it empty.
    Vec3 from {waypoints[0].x - 16.0, 0.0, waypoints[0].z},
        to {waypoints[0].x + 16.0, 0.0, waypoints[0].z};
    for (const Face& f : faces)
        if (top(f) > -0.5) {
            EXPECT_GT(distance(from, to, f), 16.0) << "at " << f.a.x << ", " << f.a.z;
        }
}

TEST_F(RacingLine, CourseHasSteepRockFacesAndDrivableSlopes)
{
    size_t steep = 0, slopes = 0;
    for (const Face& f : faces) {
        if (top(f) < 0.5)
            continue;
        steep += f.steep;
        slopes += !f.steep;
    }
    EXPECT_GT(steep, 100u);
    EXPECT_GT(slopes, 1000u);
}

} // namespace
