#include "scene/ParticleSystem.h"

#include "scene/BitmapLoader.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

// Slows the spray: a frame time of dt seconds is a step of dt / (2 * 1000).
constexpr float kParticleSlowdown = 2.0f;
constexpr int kColourCount = 12;
// Every particle takes the first entry; the others are the palette the spray was tuned with.
constexpr float kParticleColours[kColourCount][3] = {
    {1.0f, 0.5f, 0.5f}, {1.0f, 0.75f, 0.5f}, {1.0f, 1.0f, 0.5f}, {0.75f, 1.0f, 0.5f},
    {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.75f}, {0.5f, 1.0f, 1.0f}, {0.5f, 0.75f, 1.0f},
    {0.5f, 0.5f, 1.0f}, {0.75f, 0.5f, 1.0f}, {1.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.75f},
};
const NxVec3 kParticleGravity(-10.0f, 0.0f, 0.0f);
constexpr float kHalfSize = 0.5f; // the squares are 1 wide

// 0.01 to 0.109 in steps of 0.001: a life of about 10 to 100 steps.
float randomFade()
{
    const int draw = std::rand() % 100;
    return static_cast<float>(draw / 1000.0 + static_cast<double>(0.01f));
}

// ((rnd mod range) - shift) * 100.
float randomVelocity(int range, int shift)
{
    return static_cast<float>((std::rand() % range - shift) * 100);
}

void setColour(Particle& particle)
{
    for (int i = 0; i < 3; ++i)
        particle.colour[i] = kParticleColours[0][i];
}

} // namespace

StaticObject<ParticlePool> gParticles(destroyParticlePool);
unsigned int gParticleTexture = 0;

void initParticlePool()
{
    gParticles.construct();
}

void destroyParticlePool()
{
    gParticles.destroy();
}

ParticleSystem::ParticleSystem(int originX, int originY, int originZ, NxActor* actor) :
    origin {originX, originY, originZ}, actor(actor)
{
    pose.id();
    if (actor)
        pose = actor->getGlobalPose();
    init();
}

void ParticleSystem::init()
{
    for (Particle& particle : gParticles.get()) {
        particle.pose = pose;
        particle.life = 1.0f;
        particle.fade = randomFade();
        setColour(particle);
        particle.position.set(static_cast<float>(origin[0]), static_cast<float>(origin[1]),
                              static_cast<float>(origin[2]));
        // Drawn in the order x, y, z.
        particle.velocity.x = randomVelocity(100, 50);
        particle.velocity.y = randomVelocity(100, 50);
        particle.velocity.z = randomVelocity(100, 50);
        particle.gravity = kParticleGravity;
    }
    loadTexture();
}

bool ParticleSystem::loadTexture()
{
    glEnable(GL_TEXTURE_2D);
    RGBImage* image = loadBMP("Particle.bmp");
    if (image == nullptr)
        return false;
    glGenTextures(1, &gParticleTexture);
    glBindTexture(GL_TEXTURE_2D, gParticleTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The rows are packed without padding; the default alignment of 4 would read past the
    // end of a row whose width * 3 is not a multiple of 4.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    releaseImage(image);
    return true;
}

void ParticleSystem::update(double frameTime)
{
    const double step = frameTime / (kParticleSlowdown * 1000);
    for (Particle& particle : gParticles.get()) {
        for (int axis = 0; axis < 3; ++axis) {
            particle.position[axis] =
                static_cast<float>(particle.position[axis] + particle.velocity[axis] * step);
        }
        // The pull is per step, whatever the step's length.
        particle.velocity += particle.gravity;
        particle.life -= particle.fade;
        if (particle.life < 0.0f)
            emit(particle);
    }
}

void ParticleSystem::emit(Particle& particle)
{
    if (actor)
        particle.pose = actor->getGlobalPose();
    particle.life = 1.0f;
    particle.fade = randomFade();
    particle.position.set(static_cast<float>(origin[0]), static_cast<float>(origin[1]),
                          static_cast<float>(origin[2]));
    particle.velocity.x = randomVelocity(60, 32);
    particle.velocity.y = randomVelocity(60, 30);
    particle.velocity.z = randomVelocity(60, 30);
    setColour(particle);
}

void ParticleSystem::draw()
{
    glEnable(GL_TEXTURE_2D);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, gParticleTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    // A square that faces the viewer keeps only the eye-space position of its pose's origin:
    // the view times the pose with the rotation dropped. So the corners are placed in eye
    // space here, particle by particle in pool order, and the pool goes out in one call
    // under an identity modelview; the same triangles as a strip per particle.
    double view[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    constexpr int kCorners = 6; // two triangles of the strip v0 v1 v2 v3: v0 v1 v2, v2 v1 v3
    static const float kCornerOffsets[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    static const int kStripOrder[kCorners] = {0, 1, 2, 2, 1, 3};
    static float vertices[kParticleCount * kCorners * 3];
    static float texCoords[kParticleCount * kCorners * 2];
    static float colours[kParticleCount * kCorners * 4];
    const ParticlePool& pool = gParticles.get();
    for (int i = 0; i < kParticleCount; ++i) {
        const Particle& particle = pool[i];
        const NxVec3& t = particle.pose.t;
        const NxVec3& p = particle.position;
        float anchor[3];
        for (int row = 0; row < 3; ++row) {
            anchor[row] = static_cast<float>(view[row] * t.x + view[4 + row] * t.y +
                                             view[8 + row] * t.z + view[12 + row]);
        }
        for (int k = 0; k < kCorners; ++k) {
            const float* offset = kCornerOffsets[kStripOrder[k]];
            float* vertex = &vertices[(i * kCorners + k) * 3];
            vertex[0] = anchor[0] + (p.x + offset[0] * kHalfSize);
            vertex[1] = anchor[1] + (p.y + offset[1] * kHalfSize);
            vertex[2] = anchor[2] + p.z;
            float* texCoord = &texCoords[(i * kCorners + k) * 2];
            texCoord[0] = offset[0] > 0 ? 1.0f : 0.0f;
            texCoord[1] = offset[1] > 0 ? 1.0f : 0.0f;
            float* colour = &colours[(i * kCorners + k) * 4];
            colour[0] = particle.colour[0];
            colour[1] = particle.colour[1];
            colour[2] = particle.colour[2];
            colour[3] = particle.life;
        }
    }
    glPushMatrix();
    glLoadIdentity();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_NORMAL_ARRAY); // the squares take the current normal
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawArrays(GL_TRIANGLES, 0, kParticleCount * kCorners);
    glPopClientAttrib();
    glPopMatrix();
    // What the last square's corners leave current.
    const Particle& last = pool[kParticleCount - 1];
    glColor4f(last.colour[0], last.colour[1], last.colour[2], last.life);
    glTexCoord2f(0.0f, 0.0f);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

RGBImage* ParticleSystem::loadBMP(const char* fileName)
{
    return ::loadBMP(fileName);
}
