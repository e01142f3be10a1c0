/*
 * Checks a particle spray tied to a physics body: the pool it fills when built, the texture it
 * loads from Particle.bmp in the working directory, how each update moves, fades and re-emits
 * particles, and how draw renders them. The fixture adds a box body with a known pose to the race
 * scene and builds the spray at offset (2, -1, -3) inside the run folder. Random values are
 * checked by seeding std::rand the same way before the call and again before replaying the draws
 * in the same order: one fade, then three velocity components, for each particle of gParticles in
 * turn. The particles sit in gParticles, reached without the spray, so each test sets their fields
 * itself before it steps or draws.
 */
#include "scene/ParticleSystem.h"

#include "RaceScene.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Replays the fade the spray takes from one rand() draw: the last two decimal digits in
// thousandths plus 0.01, e.g. a draw of 12345 gives 45 / 1000 + 0.01 = 0.055. The float 0.01 is
// widened and the sum is rounded to float only once, so EXPECT_EQ can compare it exactly.
float expectedFade(int draw)
{
    return static_cast<float>(draw % 100 / 1000.0 + static_cast<double>(0.01f));
}

// Exact comparison of the translation and of each rotation column; a mismatch names its column.
void expectPose(const NxMat34& actual, const NxMat34& expected)
{
    EXPECT_EQ(actual.t, expected.t);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(actual.M.getColumn(c), expected.M.getColumn(c)) << "column " << c;
}

} // namespace

// One emitter on a box body that the test moves about.
class ParticleSystemTest : public RaceScene {
protected:
    void SetUp() override
    {
        RaceScene::SetUp();
        NxBoxShapeDesc box;
        box.dimensions.set(1.0f, 1.0f, 1.0f);
        NxBodyDesc bodyDesc;
        bodyDesc.mass = 10.0f;
        NxActorDesc actorDesc;
        actorDesc.shapes.pushBack(&box);
        actorDesc.body = &bodyDesc;
        body = scene->createActor(actorDesc);
        ASSERT_NE(body, nullptr);
        // A turn of 0.5 about y plus a move, so a pose copied from the body differs from identity
        // in both rotation and translation.
        built.M.rotY(0.5f);
        built.t.set(5, 6, 7);
        body->setGlobalPose(built);
        built = body->getGlobalPose(); // as the body keeps it
    }

    std::unique_ptr<ParticleSystem> makeSpray()
    {
        std::unique_ptr<ParticleSystem> spray;
        // Built inside the run folder so the spray finds Particle.bmp there; the three numbers are
        // the offset that every fresh particle gets as its position.
        inFolder([&] { spray.reset(new ParticleSystem(2, -1, -3, body)); });
        return spray;
    }

    NxActor* body = nullptr;
    NxMat34 built;
};

TEST_F(ParticleSystemTest, InitialisesThePoolFromTheBodyWithDrawsInOrder)
{
    writeBitmap("Particle.bmp", {255, 255, 255});
    // The same seed here and before the replay, so the replayed draws equal those the constructor
    // took.
    std::srand(11);
    const unsigned int previousTexture = gParticleTexture;
    const std::unique_ptr<ParticleSystem> spray = makeSpray();
    EXPECT_NE(gParticleTexture, previousTexture);
    expectPose(spray->pose, built);

    std::srand(11);
    std::set<float> fades;
    for (const Particle& particle : gParticles.get()) {
        const float fade = expectedFade(std::rand());
        // Each component is (0..99 - 50) * 100, so from -5000 to 4900 in steps of 100.
        const float vx = static_cast<float>((std::rand() % 100 - 50) * 100);
        const float vy = static_cast<float>((std::rand() % 100 - 50) * 100);
        const float vz = static_cast<float>((std::rand() % 100 - 50) * 100);
        EXPECT_EQ(particle.fade, fade);
        EXPECT_EQ(particle.velocity, NxVec3(vx, vy, vz));
        EXPECT_EQ(particle.life, 1.0f);
        EXPECT_EQ(particle.position, NxVec3(2, -1, -3));
        EXPECT_EQ(particle.gravity, NxVec3(-10, 0, 0));
        EXPECT_EQ(particle.colour[0], 1.0f);
        EXPECT_EQ(particle.colour[1], 0.5f);
        EXPECT_EQ(particle.colour[2], 0.5f);
        expectPose(particle.pose, built);
        EXPECT_GE(particle.fade, 0.01f);
        EXPECT_LE(particle.fade, 0.109f + 1e-6f);
        fades.insert(particle.fade);
    }
    // 0.01 to 0.109 in steps of 0.001, not one value for all.
    EXPECT_GT(fades.size(), 30u);
}

TEST_F(ParticleSystemTest, TextureFromTheBitmapOrNoneWithoutIt)
{
    // 3 x 2 pixels: rows of 9 bytes, not a multiple of four.
    const std::vector<unsigned char> rows = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                             10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Written by full path without entering the folder. A BMP row of 9 bytes is padded to 12 in
    // the file, so a texture equal to the 18 unpadded bytes shows the loader drops that padding.
    ASSERT_TRUE(writeBitmap24(dir + "Particle.bmp", 3, 2, rows));
    const std::unique_ptr<ParticleSystem> spray = makeSpray();
    const unsigned int loaded = gParticleTexture;
    glBindTexture(GL_TEXTURE_2D, loaded);
    std::vector<unsigned char> uploaded(rows.size());
    // Pack alignment 1 so the read-back has no row padding either and fills exactly the 18-byte
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, rows);

    std::remove((dir + "Particle.bmp").c_str());
    bool result = true;
    // With the file gone loadTexture fails, and gParticleTexture must still name the texture
    // loaded before.
    inFolder([&] { result = spray->loadTexture(); });
    EXPECT_FALSE(result);
    EXPECT_EQ(gParticleTexture, loaded);
}

TEST_F(ParticleSystemTest, StepsMoveFadeAndEmitAgainAtTheBodyAsItIsNow)
{
    const std::unique_ptr<ParticleSystem> spray = makeSpray();
    NxMat34 now;
    now.t.set(-8, 9, 10);
    // The body moves after the spray is built; only particles emitted again take this pose, the
    // others keep the one set on them below.
    body->setGlobalPose(now);

    // A particle is emitted again only when life - fade drops below 0: 0.25 - 0.25 = 0 keeps it,
    // 0.25 - 0.5 = -0.25 renews it.
    const struct {
        const char* name;
        double frameTime;
        float life, fade;
        bool emitted;
    } cases[] = {
        {"standing still", 0.0, 0.5f, 0.1f, false},
        {"moving", 2.0, 0.5f, 0.1f, false},
        {"faded to exactly 0", 2.0, 0.25f, 0.25f, false},
        {"faded below 0", 2.0, 0.25f, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NxVec3 position(1, 2, 3), velocity(100, -200, 300);
        for (Particle& particle : gParticles.get()) {
            particle.pose = built;
            particle.life = c.life;
            particle.fade = c.fade;
            particle.position = position;
            particle.velocity = velocity;
        }
        std::srand(23);
        spray->update(c.frameTime);
        std::srand(23);
        for (const Particle& particle : gParticles.get()) {
            if (!c.emitted) {
                // Position advances by velocity times frameTime / 2000; for "moving", 2.0 gives
                // 0.001, so (1, 2, 3) becomes (1.1, 1.8, 3.3). Velocity gains gravity once per
                // update, even at frame time 0, giving (90, -200, 300).
                const float step = static_cast<float>(c.frameTime / 2000.0);
                EXPECT_EQ(particle.position, position + velocity * step);
                EXPECT_EQ(particle.velocity, velocity + NxVec3(-10, 0, 0));
                EXPECT_FLOAT_EQ(particle.life, c.life - c.fade);
                expectPose(particle.pose, built);
                continue;
            }
            // The step that emits it does not move it.
            const float fade = expectedFade(std::rand());
            // Re-emission draws narrower ranges than construction: x from -3200 to 2700, y and z
            // from -3000 to 2900, in steps of 100.
            const float vx = static_cast<float>((std::rand() % 60 - 32) * 100);
            const float vy = static_cast<float>((std::rand() % 60 - 30) * 100);
            const float vz = static_cast<float>((std::rand() % 60 - 30) * 100);
            EXPECT_EQ(particle.fade, fade);
            EXPECT_EQ(particle.velocity, NxVec3(vx, vy, vz));
            EXPECT_EQ(particle.life, 1.0f);
            EXPECT_EQ(particle.position, NxVec3(2, -1, -3));
            EXPECT_EQ(particle.gravity, NxVec3(-10, 0, 0));
            expectPose(particle.pose, now);
        }
    }
}

TEST_F(ParticleSystemTest, SquaresFaceTheViewerAtTheEmissionPointAndLeaveTheirState)
{
    writeBitmap("Particle.bmp", {255, 255, 255});
    const std::unique_ptr<ParticleSystem> spray = makeSpray();
    // Every particle at one offset from the pose the body was built at, with a quarter of its life
    // left, which becomes its alpha.
    for (Particle& particle : gParticles.get()) {
        particle.pose = built;
        particle.position = NxVec3(0.5f, -1.0f, 0.0f);
        particle.life = 0.25f;
    }
    // An orthographic view of +-10 around a turned and moved camera.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With near and far at -10 and 10, eye z is -10 times normalised z; used below to turn
    // feedback depth back into eye z.
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(30, 0, 1, 0);
    glRotated(20, 1, 0, 0);
    glTranslated(-4, -5, -6);
    // Kept to show that draw leaves the modelview matrix and its stack depth as it found them.
    double view[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // The emission point in eye coordinates, then the particle's offset along the eye's axes.
    const NxVec3 anchor(
        static_cast<float>(view[0] * 5 + view[4] * 6 + view[8] * 7 + view[12]) + 0.5f,
        static_cast<float>(view[1] * 5 + view[5] * 6 + view[9] * 7 + view[13]) - 1.0f,
        static_cast<float>(view[2] * 5 + view[6] * 6 + view[10] * 7 + view[14]));
    glDisable(GL_LIGHTING); // so the colour shows in the feedback

    // Each feedback vertex is 11 floats: window x, y, z, then RGBA colour, then four texture
    // coordinates.
    std::vector<GLfloat> buffer(1 << 14);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    spray->draw();
    const GLint count = glRenderMode(GL_RENDER);
    int vertices = 0;
    for (GLint i = 0; i < count;) {
        ASSERT_EQ(static_cast<GLint>(buffer[i++]), GL_POLYGON_TOKEN);
        const GLint n = static_cast<GLint>(buffer[i++]);
        for (GLint k = 0; k < n; ++k, i += 11, ++vertices) {
            const GLfloat* v = &buffer[i];
            // The viewport is 128 pixels square, so window x / 64 - 1 is normalised x, and times
            // 10 is eye x; each corner must lie 0.5 from the anchor on both axes.
            const float dx = (v[0] / 64.0f - 1) * 10 - anchor.x;
            const float dy = (v[1] / 64.0f - 1) * 10 - anchor.y;
            EXPECT_NEAR(std::fabs(dx), 0.5f, 1e-3f);
            EXPECT_NEAR(std::fabs(dy), 0.5f, 1e-3f);
            EXPECT_NEAR(-(2 * v[2] - 1) * 10, anchor.z, 1e-3f);
            const std::array<float, 4> colour = {v[3], v[4], v[5], v[6]};
            EXPECT_EQ(colour, (std::array<float, 4> {1.0f, 0.5f, 0.5f, 0.25f}));
            // Texture s and t are 1 at the corners right of and above the anchor and 0 at the
            // others.
            EXPECT_EQ(v[7], dx > 0 ? 1.0f : 0.0f);
            EXPECT_EQ(v[8], dy > 0 ? 1.0f : 0.0f);
        }
    }
    // Two triangles per particle, all facing the viewer.
    EXPECT_EQ(vertices, kParticleCount * 2 * 3);

    // Depth testing stays on as the fixed state has it, while blending and texturing end off.
    const struct {
        GLenum capability;
        bool on;
    } capabilities[] = {{GL_DEPTH_TEST, true}, {GL_BLEND, false}, {GL_TEXTURE_2D, false}};
    for (const auto& c : capabilities)
        EXPECT_EQ(glIsEnabled(c.capability) == GL_TRUE, c.on) << std::hex << c.capability;
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    double viewAfter[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, viewAfter);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(viewAfter[i], view[i]) << i;
    std::array<GLfloat, 4> clear {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_EQ(clear, (std::array<GLfloat, 4> {0, 0, 0, 0}));

    // Drawn for real over grey, with blending off and other factors set before: the square
    // adds its colour times its life to what lies under it. Faded particles add nothing.
    for (Particle& particle : gParticles.get())
        particle.life = 0.0f;
    // Only the last particle has life left, so a single square covers the anchor pixel.
    gParticles.get()[kParticleCount - 1].life = 0.25f;
    glClearColor(0.4f, 0.4f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A replacing blend set beforehand: an additive result proves draw sets its own blend factors.
    glBlendFunc(GL_ONE, GL_ZERO);
    spray->draw();
    // Eye coordinates back to window pixels, the inverse of the mapping used on the feedback.
    const Rgb seen = pixel(static_cast<int>((anchor.x / 10 + 1) * 64),
                           static_cast<int>((anchor.y / 10 + 1) * 64));
    const int expected[3] = {102 + 64, 102 + 32, 102 + 32}; // grey 102 + (255, 128, 128) / 4
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], expected[c], 2) << "channel " << c;
    // Lighting back on, as the fixed state had it before the feedback pass.
    glEnable(GL_LIGHTING);
}
