#pragma once

#include "platform/bitmap/RGBImage.h"
#include "platform/physics/NxPhysics.h"
#include "scene/Hovercraft.h"

#include <memory>

class Course;
class Frustum;
class ParticleSystem;
class WaypointList;

// The single level: both craft with their sprays, the course, the sky and water textures and
// the level clock. The game makes one and keeps it until the process ends.
class Level {
public:
    // Two craft without model or vehicle, no sprays and no course: for tools and tests that
    // need the craft records only (a course can be handed in with setCourse).
    Level();
    // Builds the level in the SDK's first scene, in the one order the game relies on:
    // hovercraft 1 (scene actor 0, vehicle 0), its spray, hovercraft 2 (actor 1, vehicle 1),
    // its spray, then the course from "data/garden.course" and the sky and water textures.
    // Needs a current GL context.
    explicit Level(NxPhysicsSDK* sdk);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    // Loads the textures of the course and of both craft; once, after the model settings.
    void prepareModels();
    // Advances the level clock and both sprays by a frame time in seconds.
    void update(double frameTime);
    // Player 0 gives hovercraft 1, player 1 hovercraft 2; any other index gives null.
    Hovercraft* getHovercraft(int player);
    Course* getCourse();
    // Hands the level a course to hold (not owned): for tools (the drive test, the loading
    // benchmark) that read the course themselves.
    void setCourse(Course* course);

    // Culling flag of every course model; the craft are never culled.
    void setFrustumCulling(bool enabled);
    // The frustum every course model culls against (not owned).
    void setFrustum(Frustum* frustum);
    // Wobble flag of the course models from index 3 on; models 0 to 2 keep theirs.
    void setWobble(bool enabled);
    // The six textures, generated together, then filled from their files.
    void loadTextures();
    RGBImage* loadBMP(const char* fileName);

    // One player's view, drawn at the camera's view matrix (the current modelview): sky box
    // around the body pose, the arrow over the player's next waypoint, the models, their
    // reflection in the water and the water. Leaves lighting and blending off, 2D texturing
    // on with the water bound, depth writes on, back faces culled, clip plane 0 off and the
    // modelview matrix holding the mirrored view.
    void render(NxMat34 pose, int player, WaypointList* waypoints);
    // The sky box around the pose's translation; leaves lighting off and texturing on.
    void renderSkybox(NxMat34 pose);
    // The course, both craft at their bodies' poses and both sprays.
    void renderModels();
    // The additive, scrolling water plane at y = 0.
    void renderWater();

    enum TextureSlot { WATER = 0, SKY_EAST, SKY_NORTH, SKY_SOUTH, SKY_UP, SKY_WEST, TEXTURE_COUNT };
    unsigned int textures[TEXTURE_COUNT];
    double time; // level clock in seconds: the models' animation and the water's scroll

private:
    void renderArrow(int player, WaypointList* waypoints);
    // Entry i of the actor list of the SDK's first scene; null when there is none.
    NxActor* sceneActor(int index) const;

    NxPhysicsSDK* physicsSDK;
    std::unique_ptr<Hovercraft> hovercraft1; // player 0, body scene actor 0
    std::unique_ptr<Hovercraft> hovercraft2; // player 1, body scene actor 1
    std::unique_ptr<ParticleSystem> spray1;  // follows scene actor 0
    std::unique_ptr<ParticleSystem> spray2;  // follows scene actor 1
    std::unique_ptr<Course> ownCourse;
    Course* course; // ownCourse, or the one handed in by setCourse
};
