/*
 * Tests Level as built by the RaceScene fixture from files written into a run folder. It covers
 * building both hovercraft and the course, the particle spray that update steps once per craft,
 * and the sky box, water, waypoint arrow and reflection that render draws. It also checks the GL
 * state render leaves behind. Geometry is checked either by reading polygon corners back through
 * feedback in topView, or by projecting world points to window pixels and reading their colour
 * after rendering. Each test writes only the models, bitmaps and course lines it needs, so missing
 * files are exercised too.
 */
#include "RaceScene.h"
#include "scene/Course.h"
#include "scene/Hovercraft.h"
#include "scene/Model.h"
#include "scene/ParticleSystem.h"
#include "scene/WaypointList.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// The corners of every polygon drawn by `draw`, with their texture coordinates and colour,
// in window coordinates (GL feedback mode).
struct FeedbackVertex {
    float x, y, z;
    float colour[4];
    float s, t;
};

// Reads the buffer as polygons of GL_3D_COLOR_TEXTURE vertices, 11 floats each: x, y, z, four
// colour channels and four texture coordinates, of which only s and t are kept. Any other token
// stops the read with a failure. If the buffer overflows, glRenderMode returns a negative count
// and the result is empty, which callers catch by asserting it is not.
std::vector<FeedbackVertex> feedback(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<FeedbackVertex> vertices;
    for (GLint i = 0; i < count;) {
        if (static_cast<GLint>(buffer[i++]) != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "not a polygon";
            break;
        }
        const GLint n = static_cast<GLint>(buffer[i++]);
        for (GLint k = 0; k < n; ++k, i += 11) {
            const GLfloat* v = &buffer[i];
            vertices.push_back({v[0], v[1], v[2], {v[3], v[4], v[5], v[6]}, v[7], v[8]});
        }
    }
    return vertices;
}

// The level looks from straight above at the square of +-extent around the origin.
void topView(double extent)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near and far range of ±10 becomes world y after the rotation below, so window depth 0 is
    // world y = 10 and depth 1 is world y = -10.
    glOrtho(-extent, extent, -extent, extent, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(90.0, 1.0, 0.0, 0.0); // world -z is up the window
}

NxMat34 poseAt(const NxVec3& position)
{
    NxMat34 pose;
    pose.t = position;
    return pose;
}

void expectColourNear(const Rgb& actual, const Rgb& expected, int tolerance, const char* what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], tolerance) << what << ", channel " << c;
}

} // namespace

class LevelTest : public RaceScene {
protected:
    // The waypoints come from the same course file that the level reads from the run folder.
    void loadWaypoints() { waypoints.load((dir + "data/garden.course").c_str()); }

    // Clears depth as well as colour so each case starts from an empty frame.
    void clearTo(float grey)
    {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    WaypointList waypoints;
};

TEST_F(LevelTest, BuildsBothCraftBeforeAnythingElseAndDrawsEachAtItsOwnBody)
{
    writeModel("Models/hovercraft_1.fbx", {square("hull", 0, 0, 0, 1, "")});
    writeModel("Models/hovercraft_2.fbx",
               {square("hull", 0, 0, 0, 1, ""), square("cabin", 0, 1, 0, 1, "")});
    writeModel("data/rock.fbx", {square("rock", 0, 0, 0, 1, "")});
    writeCourse("model,rock,data/rock.fbx,0,0,0,0,0,1\n");
    writeLevelBitmaps({0, 0, 0}, {0, 0, 0});
    buildLevel();

    // Only the two craft add actors, and the rock adds none; the craft come first, so actor index
    // equals player index.
    ASSERT_EQ(scene->getNbActors(), 2u);
    ASSERT_EQ(NxVehicleRegistry::getVehicleCount(), 2u);
    for (int player = 0; player < 2; ++player)
        EXPECT_EQ(scene->getActors()[player], NxVehicleRegistry::getVehicle(player)->getActor());
    EXPECT_EQ(level->getHovercraft(0)->getModel()->getFaceCount(), 2);
    // hovercraft_2 holds two squares, so four triangles.
    EXPECT_EQ(level->getHovercraft(1)->getModel()->getFaceCount(), 4);
    // Players outside 0 and 1 in either direction give null.
    EXPECT_EQ(level->getHovercraft(2), nullptr);
    EXPECT_EQ(level->getHovercraft(-1), nullptr);
    ASSERT_NE(level->getCourse(), nullptr);
    EXPECT_EQ(level->getCourse()->getModelCount(), 1);

    // The second spray initialised the pool last, from actor 1's pose.
    const NxMat34 second = scene->getActors()[1]->getGlobalPose();
    // The check runs over every particle of the shared pool, so building the second spray must
    // rewrite the whole pool.
    for (const Particle& particle : gParticles.get()) {
        EXPECT_EQ(particle.life, 1.0f);
        EXPECT_EQ(particle.gravity, NxVec3(-10.0f, 0.0f, 0.0f));
        EXPECT_EQ(particle.position, NxVec3(0.0f, -1.0f, -1.0f));
        EXPECT_EQ(particle.pose.t, second.t);
        EXPECT_EQ(particle.pose.M.getColumn(0), second.M.getColumn(0));
    }

    scene->getActors()[0]->setGlobalPose(poseAt({10, 1, 2}));
    scene->getActors()[1]->setGlobalPose(poseAt({-10, 3, 4}));
    lookAt({0, 20, 40}, {0, 0, 0});
    // renderModels draws each craft at its body pose, which is what sets the craft's position.
    level->renderModels();
    for (int player = 0; player < 2; ++player) {
        const NxVec3 body = scene->getActors()[player]->getGlobalPosition();
        EXPECT_EQ(level->getHovercraft(player)->position, Vector3d(body.x, body.y, body.z));
        EXPECT_NEAR(body.x, player == 0 ? 10.0f : -10.0f, 1e-4f);
    }
}

TEST_F(LevelTest, UpdateAdvancesTheClockAndStepsThePoolOncePerSpray)
{
    buildLevel();
    for (Particle& particle : gParticles.get()) {
        particle.life = 1.0f;
        particle.fade = 0.01f;
        particle.position = NxVec3(0.0f, 0.0f, 0.0f);
        particle.velocity = NxVec3(0.0f, 0.0f, 0.0f);
    }
    // Two updates of 0.5 bring the clock to 1.0, and with two sprays stepping the pool once per
    // update the pool takes four steps.
    level->update(0.5);
    level->update(0.5);
    EXPECT_EQ(level->time, 1.0);
    // Four steps of 0.5 / 2000 with the velocity before each: 0, -10, -20, -30.
    for (const Particle& particle : gParticles.get()) {
        // Each step adds the whole gravity of -10 to the velocity, so four steps give -40.
        EXPECT_EQ(particle.velocity, NxVec3(-40.0f, 0.0f, 0.0f));
        // Life drops by the fade of 0.01 on each of the four steps: 1 - 0.04 = 0.96.
        EXPECT_NEAR(particle.life, 0.96f, 1e-6f);
        EXPECT_NEAR(particle.position.x, -60 * 0.00025, 1e-7);
    }
}

TEST_F(LevelTest, FadedParticlesComeBackAtTheBodyOfTheSprayThatStepsThemOut)
{
    buildLevel();
    const NxVec3 untouched(0, 50, 0);
    scene->getActors()[0]->setGlobalPose(poseAt({100, 0, 0}));
    scene->getActors()[1]->setGlobalPose(poseAt({-100, 0, 0}));
    const NxVec3 body0 = scene->getActors()[0]->getGlobalPosition();
    const NxVec3 body1 = scene->getActors()[1]->getGlobalPosition();
    const struct {
        float life; // before the update; every particle fades by 0.01 per step
        NxVec3 pose;
    } cases[] = {
        {0.005f, body0},   // out in the first spray's step
        {0.015f, body1},   // out in the second spray's step
        {0.5f, untouched}, // still alive
    };
    ParticlePool& pool = gParticles.get();
    // The cases repeat every three particles, so each outcome covers a third of the pool.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i].life = cases[i % 3].life;
        pool[i].fade = 0.01f;
        pool[i].pose = poseAt(untouched);
    }
    // One update runs the first spray's step and then the second's. A life of 0.005 fades out in
    // the first and comes back at body 0. A life of 0.015 lasts until the second and comes back at
    // body 1. A life of 0.5 keeps its old pose.
    level->update(0.01);
    for (std::size_t i = 0; i < pool.size(); ++i)
        EXPECT_EQ(pool[i].pose.t, cases[i % 3].pose) << "particle " << i;
}

TEST_F(LevelTest, WobbleStartsAtTheFourthCourseModel)
{
    // Its first corner is its own origin, which the course line makes the pivot: the wobble's
    // turn leaves that corner where it is and only the bob moves it.
    FixtureNode mark;
    mark.name = "mark";
    mark.points = {0, 0, 0, 2, 0, 0, 0, 0, -2}; // flat, facing up
    mark.polygons = {{0, 1, 2}};
    writeModel("data/mark.fbx", {mark});
    // With three models none wobbles; with five, models 3 and 4 do.
    for (int models : {3, 5}) {
        SCOPED_TRACE(testing::Message() << models << " models");
        // The level and its registered vehicles are torn down before rebuilding, so each build
        // starts from an empty scene and registry.
        level.reset();
        removeVehicles();
        std::string course;
        for (int i = 0; i < models; ++i)
            course += "model,mark,data/mark.fbx," + std::to_string(10 * i) + ",0,0,0,0,1\n";
        writeCourse(course);
        buildLevel();
        level->setWobble(true);
        // The wobble is switched on before drawing; the check below expects only models from index
        // 3 on to move.
        ASSERT_EQ(level->getCourse()->getModelCount(), models);

        topView(100.0);
        Model::setTime(0.0); // a bob of -1
        for (int i = 0; i < models; ++i) {
            const std::vector<FeedbackVertex> corners =
                feedback([&] { level->getCourse()->getModel(i)->draw({}); });
            ASSERT_FALSE(corners.empty());
            // Window z of the top view is world y: 128 / 20 per unit around the middle.
            const double worldY = (0.5 - corners[0].z) * 20.0;
            // The pivot corner stays at world y 0 unless that model wobbles, in which case it sits
            // at the bob of -1.
            EXPECT_NEAR(worldY, i >= 3 ? -1.0 : 0.0, 1e-3) << "model " << i;
        }
    }
}

TEST_F(LevelTest, SkyAndWaterTexturesLoadAndAMissingOneStaysWithoutImage)
{
    // 3 x 2 pixels: rows of 9 bytes, not a multiple of four.
    const std::vector<unsigned char> rows = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                             10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (const char* name :
         {"water.bmp", "reef_east.bmp", "reef_north.bmp", "reef_south.bmp", "reef_west.bmp"})
        ASSERT_TRUE(writeBitmap24(dir + name, 3, 2, rows));
    buildLevel();

    // Every slot, the one without a file included, gets a distinct texture name: six in all.
    std::set<unsigned int> ids(std::begin(level->textures), std::end(level->textures));
    EXPECT_EQ(ids.size(), 6u);
    for (int slot = 0; slot < Level::TEXTURE_COUNT; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        glBindTexture(GL_TEXTURE_2D, level->textures[slot]);
        GLint width = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        if (slot == Level::SKY_UP) {
            // reef_up.bmp was not written, so that texture has no image and reports width 0.
            EXPECT_EQ(width, 0);
            continue;
        }
        EXPECT_EQ(width, 3);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        EXPECT_EQ(minFilter, GL_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
        // Only the water repeats, for its scrolling coordinates; the sky faces clamp, so their
        // edges do not pull in texels from the opposite side.
        const GLint wrap = slot == Level::WATER ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        EXPECT_EQ(wrapS, wrap);
        EXPECT_EQ(wrapT, wrap);
        std::vector<unsigned char> uploaded(rows.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
        // Rows of 9 bytes come back unchanged, so the upload must have read them with no row
        // padding.
        EXPECT_EQ(uploaded, rows);
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The unpack alignment must be left at GL's default of 4 afterwards.
    EXPECT_EQ(alignment, 4);
}

TEST_F(LevelTest, AnEmptyRunFolderStillGivesALevelThatDraws)
{
    // The particle texture name is global; building a level with no image must leave it unchanged.
    const unsigned int particleTexture = gParticleTexture;
    buildLevel();
    EXPECT_EQ(scene->getNbActors(), 2u);
    EXPECT_EQ(level->getHovercraft(0)->getModel()->getFaceCount(), 0);
    EXPECT_EQ(level->getCourse()->getModelCount(), 0);
    EXPECT_EQ(gParticleTexture, particleTexture);
    loadWaypoints();
    lookAt({0, 20, 40}, {0, 0, 0});
    for (int player = 0; player < 2; ++player) {
        level->update(0.02);
        level->render(poseAt({0, 0, 0}), player, &waypoints);
    }
    // Updating and rendering for both players on empty inputs must raise no GL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LevelTest, SkyFacesLookTheirWayAndHideNothingBeyondThem)
{
    const struct {
        const char* file;
        NxVec3 direction;
        Rgb colour;
    } faces[] = {
        {"reef_north.bmp", {0, 0, 1}, {200, 0, 0}}, {"reef_south.bmp", {0, 0, -1}, {0, 200, 0}},
        {"reef_east.bmp", {1, 0, 0}, {0, 0, 200}},  {"reef_west.bmp", {-1, 0, 0}, {200, 200, 0}},
        {"reef_up.bmp", {0, 1, 0}, {0, 200, 200}},
    };
    writeLevelBitmaps({0, 0, 0}, {0, 0, 0});
    for (const auto& face : faces)
        writeBitmap(face.file, face.colour);
    // A white square far north, beyond the sky's north face (500 away), facing the eye.
    writeBitmap("white.bmp", {255, 255, 255});
    // The square is placed far north with its normal {0, 0, -1}; the polygons below reverse the
    // winding so its front faces the eye.
    FixtureNode far = square("far", 300, 100, 800, 40, "white.bmp", {0, 0, -1});
    far.polygons = {{0, 2, 1}, {0, 3, 2}};
    writeModel("data/far.fbx", {far});
    writeCourse("model,far,data/far.fbx,0,0,0,0,0,1\n");
    buildLevel();
    loadWaypoints();

    const NxVec3 eye(0, 100, 0);
    for (const auto& face : faces) {
        SCOPED_TRACE(face.file);
        clearTo(0.0f);
        // Looking straight up or down, y cannot serve as the up vector, so z is used.
        const NxVec3 up = face.direction.y != 0 ? NxVec3(0, 0, 1) : NxVec3(0, 1, 0);
        lookAt(eye, eye + face.direction, up);
        // Projected before render, because render leaves a changed modelview behind.
        const Spot farSquare = project({300, 100, 800});
        level->render(poseAt(eye), 0, &waypoints);
        EXPECT_EQ(pixel(kWindow / 2, kWindow / 2), face.colour);
        // Only the north view has the far square in sight; it must show through, so the sky must
        // not hide geometry beyond it.
        if (face.direction.z > 0) {
            const Rgb seen = pixel(farSquare);
            EXPECT_NE(seen, face.colour);
            EXPECT_GT(seen[2], 30) << "the square's grey";
        }
    }
}

TEST_F(LevelTest, ArrowHangsRedOverEachPlayersNextWaypoint)
{
    writeLevelBitmaps({0, 0, 0}, {255, 255, 255});
    writeCourse("waypoint,0,0,0\nwaypoint,-20,0,0\nwaypoint,20,0,0\n");
    buildLevel();
    loadWaypoints();
    // Player 0 heads for waypoint 1 at x = -20 and player 1 for waypoint 2 at x = 20, one on each
    // side of waypoint 0 at the origin.
    level->getHovercraft(0)->nextWaypoint = 1;
    level->getHovercraft(1)->nextWaypoint = 2;

    const NxVec3 eye(0, 6, 60);
    const struct {
        int player;
        float arrowX, otherX;
    } cases[] = {{0, -20, 20}, {1, 20, -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player);
        clearTo(0.0f);
        lookAt(eye, {0, 6, 0});
        // The middle of the shaft: 3 above the waypoint to the tip, the shaft from 5/3 to 5.
        const float shaftY = 3.0f + (5.0f / 3.0f + 5.0f) / 2.0f;
        const Spot arrow = project({c.arrowX, shaftY, 0});
        const Spot other = project({c.otherX, shaftY, 0});
        // 2.5 above the waypoint is below the tip at 3, so only the white sky shows there.
        const Spot belowTip = project({c.arrowX, 2.5f, 0});
        level->render(poseAt(eye), c.player, &waypoints);
        EXPECT_EQ(pixel(arrow), (Rgb {255, 0, 0}));
        // The other player's next waypoint carries no arrow in this player's view.
        EXPECT_EQ(pixel(other), (Rgb {255, 255, 255}));
        EXPECT_EQ(pixel(belowTip), (Rgb {255, 255, 255}));
    }
}

TEST_F(LevelTest, ModelsAboveTheWaterAreMirroredBelowItAndNothingElseIs)
{
    // A grey sky behind everything: the reflection's blend keeps what lies under it.
    const int sky = 90;
    writeLevelBitmaps({0, 0, 0}, {sky, sky, sky});
    writeBitmap("white.bmp", {255, 255, 255});
    writeModel(
        "data/pair.fbx",
        {square("above", -5, 4, 0, 2, "white.bmp"), square("below", 5, -4, 0, 2, "white.bmp")});
    writeCourse("model,pair,data/pair.fbx,0,0,0,0,0,1\n");
    buildLevel();
    loadWaypoints();

    clearTo(0.0f);
    const NxVec3 eye(0, 0, 30);
    lookAt(eye, {0, 0, 0});
    const Spot above = project({-5, 4, 0}), aboveMirror = project({-5, -4, 0});
    const Spot below = project({5, -4, 0}), belowMirror = project({5, 4, 0});
    level->render(poseAt(eye), 0, &waypoints);

    const Rgb lit = pixel(above);
    ASSERT_GT(lit[0], 20);
    // The square below the water is drawn unmirrored and as bright as the one above.
    expectColourNear(pixel(below), lit, 2, "the part below the water");
    // Source times source plus destination times destination, per channel.
    const unsigned char blended = static_cast<unsigned char>(
        std::min(255L, std::lround((lit[0] * lit[0] + sky * sky) / 255.0)));
    expectColourNear(pixel(aboveMirror), {blended, blended, blended}, 2, "the reflection");
    const unsigned char grey = static_cast<unsigned char>(sky);
    // Nothing mirrors the square below the water, so its mirror spot shows bare sky.
    EXPECT_EQ(pixel(belowMirror), (Rgb {grey, grey, grey}));
}

TEST_F(LevelTest, WaterAddsLightFromAboveAndIsCulledFromBelow)
{
    writeLevelBitmaps({255, 255, 255}, {60, 60, 60});
    buildLevel();
    loadWaypoints();
    const struct {
        const char* name;
        NxVec3 eye;
        Rgb centre;
        int tolerance;
    } cases[] = {
        // No sky below: the clear grey of 51, plus a quarter of white from each water quad.
        {"from above", {0, 20, 0}, {178, 178, 178}, 2},
        {"from below", {0, -20, 0}, {60, 60, 60}, 0},
    };
    for (const auto& c : cases) {
        clearTo(0.2f);
        // The view looks along y, so z serves as the up vector.
        lookAt(c.eye, {0, 0, 0}, {0, 0, 1});
        level->render(poseAt(c.eye), 0, &waypoints);
        // From below, the water is culled and the centre shows only the 60 grey of the sky.
        expectColourNear(pixel(kWindow / 2, kWindow / 2), c.centre, c.tolerance, c.name);
    }
}

TEST_F(LevelTest, WaterCarriesTwoCrossedCopiesScrollingWithTheClock)
{
    buildLevel();
    const double quarterTurn = 10.0 * std::acos(0.0); // time / 10 = pi / 2
    for (double time : {0.0, quarterTurn}) {
        SCOPED_TRACE(testing::Message() << "time " << time);
        level->time = time;
        const float u = static_cast<float>(std::sin(time / 10.0));
        // The texture offset moves round a unit circle as the clock runs: sin and cos of time /
        // 10.
        const float v = static_cast<float>(std::cos(time / 10.0));
        // Corners in drawing order, each with the pairs quads A and B give it.
        const struct {
            float x, z;
            std::set<std::pair<float, float>> coordinates;
        } corners[] = {
            {-1000, -1000, {{u, v + 100}}},
            {-1000, 1000, {{u, v}, {u + 100, v + 100}}},
            {1000, 1000, {{u + 100, v}}},
            {1000, -1000, {{u + 100, v + 100}, {u, v}}},
        };
        // 1001 keeps the ±1000 corners just inside the view, so none is clipped.
        topView(1001.0);
        const std::vector<FeedbackVertex> vertices = feedback([&] { level->renderWater(); });
        ASSERT_FALSE(vertices.empty());
        std::set<std::pair<float, float>> seen[4];
        for (const FeedbackVertex& vertex : vertices) {
            const float x = (vertex.x / 64.0f - 1.0f) * 1001.0f;
            // Window y of the top view runs against world z, because of topView's rotation.
            const float z = -(vertex.y / 64.0f - 1.0f) * 1001.0f;
            int corner = 0;
            while (corner < 4 &&
                   (std::fabs(corners[corner].x - x) > 1.0f ||
                    std::fabs(corners[corner].z - z) > 1.0f))
                ++corner;
            ASSERT_LT(corner, 4) << x << ", " << z;
            seen[corner].insert({vertex.s, vertex.t});
            for (float channel : vertex.colour)
                EXPECT_FLOAT_EQ(channel, 0.5f);
        }
        for (int corner = 0; corner < 4; ++corner) {
            // Corners that both quads share carry one pair from each quad; the other corners carry
            // one pair.
            ASSERT_EQ(seen[corner].size(), corners[corner].coordinates.size()) << corner;
            auto expected = corners[corner].coordinates.begin();
            // Both sets iterate in the same sorted order, so each seen pair is compared with its
            // expected pair in turn.
            for (const auto& pair : seen[corner]) {
                EXPECT_NEAR(pair.first, expected->first, 1e-4f) << "corner " << corner;
                EXPECT_NEAR(pair.second, expected->second, 1e-4f) << "corner " << corner;
                ++expected;
            }
        }
    }
}

TEST_F(LevelTest, RenderLeavesTheStateItPromises)
{
    writeLevelBitmaps({10, 10, 10}, {20, 20, 20}, {30, 30, 30});
    writeModel("Models/hovercraft_1.fbx", {square("hull", 0, 0, 0, 1, "")});
    writeModel("data/rock.fbx", {square("rock", 0, 2, 0, 1, "")});
    writeCourse("model,rock,data/rock.fbx,0,0,0,0,0,1\nwaypoint,0,0,0\n");
    buildLevel();
    loadWaypoints();

    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(testing::Message() << "player " << player);
        lookAt({0, 10, 30}, {0, 0, 0});
        glPushMatrix(); // the stack holds more than the view
        double view[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, view);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);

        level->render(poseAt({0, 0, 0}), player, &waypoints);

        const struct {
            GLenum capability;
            bool on;
        } capabilities[] = {
            {GL_LIGHTING, false}, {GL_BLEND, false},       {GL_TEXTURE_2D, true},
            {GL_CULL_FACE, true}, {GL_CLIP_PLANE0, false}, {GL_DEPTH_TEST, true},
        };
        for (const auto& c : capabilities)
            EXPECT_EQ(glIsEnabled(c.capability) == GL_TRUE, c.on) << std::hex << c.capability;
        GLint value = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        // The water texture is the one left bound.
        EXPECT_EQ(static_cast<unsigned int>(value), level->textures[Level::WATER]);
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        // Depth writes must be on when render returns.
        EXPECT_EQ(depthWrites, GL_TRUE);
        glGetIntegerv(GL_CULL_FACE_MODE, &value);
        EXPECT_EQ(value, GL_BACK);
        glGetIntegerv(GL_MATRIX_MODE, &value);
        EXPECT_EQ(value, GL_MODELVIEW);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
        // render must pop back to the stack depth it began with, which is deeper than the view
        // alone.
        EXPECT_EQ(value, depth);
        // The mirrored view: the view with its y column turned round.
        double after[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(after[i], (i / 4 == 1 ? -1 : 1) * view[i], 1e-5) << "element " << i;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glPopMatrix();
    }
}
