#include "scene/ParticleSystem.h"

#include "scene/BitmapLoader.h"
#include "scene/Matrix.h"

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
    for (const Particle& particle : gParticles.get()) {
        glPushMatrix();
        float pose[16];
        particle.pose.getColumnMajor44(pose);
        double values[16];
        for (int i = 0; i < 16; ++i)
            values[i] = pose[i];
        glMultMatrixd(Matrix(values).m);
        // Billboard: keep the translation, drop the rotation.
        double billboard[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, billboard);
        billboard[0] = billboard[5] = billboard[10] = 1.0;
        billboard[1] = billboard[2] = billboard[4] = billboard[6] = billboard[8] = billboard[9] =
            0.0;
        glLoadIdentity();
        glMultMatrixd(billboard);

        const NxVec3& p = particle.position;
        glColor4f(particle.colour[0], particle.colour[1], particle.colour[2], particle.life);
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(p.x + kHalfSize, p.y + kHalfSize, p.z);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(p.x - kHalfSize, p.y + kHalfSize, p.z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(p.x + kHalfSize, p.y - kHalfSize, p.z);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(p.x - kHalfSize, p.y - kHalfSize, p.z);
        glEnd();
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

RGBImage* ParticleSystem::loadBMP(const char* fileName)
{
    return ::loadBMP(fileName);
}
