#pragma once

#include "platform/base/StaticObject.h"
#include "platform/bitmap/RGBImage.h"
#include "platform/physics/NxPhysics.h"
#include "scene/Particle.h"

#include <array>

constexpr int kParticleCount = 100;
using ParticlePool = std::array<Particle, kParticleCount>;

// The one pool of particles that every emitter steps and draws whole. Built before main by
// the game's start-up sequence (initParticlePool), destroyed at exit.
extern StaticObject<ParticlePool> gParticles;
void initParticlePool();
void destroyParticlePool();

// The texture of "Particle.bmp": 0 until an emitter loads it; each emitter that loads it
// makes a new one, and the last one made is the one drawn.
extern unsigned int gParticleTexture;

// One spray emitter bound to a physics body: particles of the shared pool that fade out
// while this emitter steps the pool are emitted again at that body's current pose.
class ParticleSystem {
public:
    // Reads the actor's pose, then initialises the whole pool from it and loads the texture
    // (needs a GL context). The actor is not owned and must outlive the emitter.
    ParticleSystem(int originX, int originY, int originZ, NxActor* actor);

    // Every pool particle afresh at this emitter's pose, then loadTexture. Draws from rand().
    void init();
    // Loads "Particle.bmp" into a new texture; false when the file cannot be read.
    bool loadTexture();
    // Steps the whole pool by a frame time in seconds.
    void update(double frameTime);
    // Draws the whole pool as additive squares facing the viewer, at the current modelview
    // (the view). Leaves depth testing on, blending and 2D texturing off, the clear colour
    // black, and the modelview matrix as it found it.
    void draw();
    RGBImage* loadBMP(const char* fileName);

    int origin[3]; // emission point in the particle frame
    NxMat34 pose;  // the actor's pose when the emitter was built
    NxActor* actor;

private:
    // Emits a faded particle again at the actor's current pose.
    void emit(Particle& particle);
};
