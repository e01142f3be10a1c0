#include "scene/Level.h"

#include "scene/BitmapLoader.h"
#include "scene/Course.h"
#include "scene/CourseFile.h"
#include "scene/Hovercraft.h"
#include "scene/Matrix.h"
#include "scene/ParticleSystem.h"
#include "scene/WaypointList.h"

#include <GL/gl.h>

#include <cmath>

namespace {

const char* const kCraftModel1 = "Models/hovercraft_1.fbx";
const char* const kCraftModel2 = "Models/hovercraft_2.fbx";
// Both sprays come out below and behind the body's origin.
constexpr int kSprayOrigin[3] = {0, -1, -1};
// Course models 0 to 2 are the fixed scenery; the wobble starts after them.
constexpr int kFirstWobblingModel = 3;

const char* const kTextureFiles[Level::TEXTURE_COUNT] = {
    "water.bmp",      "reef_east.bmp", "reef_north.bmp",
    "reef_south.bmp", "reef_up.bmp",   "reef_west.bmp",
};

constexpr float kSkyHalfSize = 500.0f;
struct SkyCorner {
    float s, t;
    float x, y, z; // in units of the half size
};
struct SkyFace {
    int texture;
    SkyCorner corners[4];
};
// No floor: below the water nothing is seen but the reflection.
const SkyFace kSkyFaces[] = {
    {Level::SKY_NORTH, {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}}},
    {Level::SKY_SOUTH,
     {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}}},
    {Level::SKY_UP, {{1, 0, -1, 1, -1}, {1, 1, -1, 1, 1}, {0, 1, 1, 1, 1}, {0, 0, 1, 1, -1}}},
    {Level::SKY_EAST, {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},
    {Level::SKY_WEST, {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}}},
};

// The arrow hangs this far above its waypoint, tip down; its outline in its own plane.
constexpr float kArrowLift = 3.0f;
constexpr float kArrowLength = 5.0f;
constexpr float kArrowHead = kArrowLength / 3.0f;
constexpr float kArrowShaft = kArrowLength / 6.0f;
const float kArrowOutline[7][2] = {
    {0.0f, 0.0f},
    {kArrowHead, kArrowHead},
    {kArrowShaft, kArrowHead},
    {kArrowShaft, kArrowLength},
    {-kArrowShaft, kArrowLength},
    {-kArrowShaft, kArrowHead},
    {-kArrowHead, kArrowHead},
};

constexpr float kWaterExtent = 1000.0f;
constexpr float kWaterRepeats = 100.0f;

// Keeps the translation of the current modelview and drops its rotation: what is drawn next
// faces the viewer, with y up the screen.
void billboard()
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    m[0] = m[5] = m[10] = 1.0;
    m[1] = m[2] = m[4] = m[6] = m[8] = m[9] = 0.0;
    glLoadIdentity();
    glMultMatrixd(m);
}

} // namespace

Level::Level() :
    textures(), time(0.0), physicsSDK(nullptr), hovercraft1(new Hovercraft),
    hovercraft2(new Hovercraft), course(nullptr)
{
}

Level::Level(NxPhysicsSDK* sdk) : textures(), time(0.0), physicsSDK(sdk), course(nullptr)
{
    // Each craft adds its body as the scene's next actor; its spray takes that actor at once.
    hovercraft1.reset(new Hovercraft(kCraftModel1, sdk));
    spray1.reset(
        new ParticleSystem(kSprayOrigin[0], kSprayOrigin[1], kSprayOrigin[2], sceneActor(0)));
    hovercraft2.reset(new Hovercraft(kCraftModel2, sdk));
    spray2.reset(
        new ParticleSystem(kSprayOrigin[0], kSprayOrigin[1], kSprayOrigin[2], sceneActor(1)));
    ownCourse.reset(new Course(kCourseFile));
    course = ownCourse.get();
    loadTextures();
}

Level::~Level() = default;

NxActor* Level::sceneActor(int index) const
{
    NxScene* scene = physicsSDK ? physicsSDK->getScene(0) : nullptr;
    if (!scene || static_cast<NxU32>(index) >= scene->getNbActors())
        return nullptr;
    return scene->getActors()[index];
}

void Level::loadTextures()
{
    glGenTextures(TEXTURE_COUNT, textures);
    auto load = [this](const char* fileName) { return loadBMP(fileName); };
    uploadTextures(&kTextureFiles[WATER], &textures[WATER], 1, false, load);
    // The sky faces clamp: no seams where they meet.
    uploadTextures(&kTextureFiles[SKY_EAST], &textures[SKY_EAST], TEXTURE_COUNT - SKY_EAST, true,
                   load);
}

RGBImage* Level::loadBMP(const char* fileName)
{
    return ::loadBMP(fileName);
}

void Level::prepareModels()
{
    if (course)
        course->loadTextures();
    if (hovercraft1)
        hovercraft1->loadTextures();
    if (hovercraft2)
        hovercraft2->loadTextures();
    if (course)
        course->update();
    if (hovercraft1)
        hovercraft1->updateModel();
    if (hovercraft2)
        hovercraft2->updateModel();
}

void Level::update(double frameTime)
{
    time += frameTime;
    // Both step the one shared pool.
    if (spray1)
        spray1->update(frameTime);
    if (spray2)
        spray2->update(frameTime);
}

Hovercraft* Level::getHovercraft(int player)
{
    if (player == 0)
        return hovercraft1.get();
    if (player == 1)
        return hovercraft2.get();
    return nullptr;
}

Course* Level::getCourse()
{
    return course;
}

void Level::setCourse(Course* newCourse)
{
    course = newCourse;
}

void Level::setFrustumCulling(bool enabled)
{
    if (!course)
        return;
    for (int i = 0; i < course->getModelCount(); ++i)
        course->getModel(i)->setFrustumCulling(enabled);
}

void Level::setFrustum(Frustum* frustum)
{
    if (!course)
        return;
    for (int i = 0; i < course->getModelCount(); ++i)
        course->getModel(i)->setFrustum(frustum);
}

void Level::setWobble(bool enabled)
{
    if (!course)
        return;
    for (int i = kFirstWobblingModel; i < course->getModelCount(); ++i)
        course->getModel(i)->setWobble(enabled);
}

void Level::render(NxMat34 pose, int player, WaypointList* waypoints)
{
    double viewValues[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, viewValues);
    const Matrix view(viewValues);

    // The sky writes no depth, so it never hides what lies beyond it.
    glDepthMask(GL_FALSE);
    renderSkybox(pose);
    glDepthMask(GL_TRUE);

    renderArrow(player, waypoints);

    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view.m);
    renderModels();

    // The reflection: what lies above the water, mirrored below it and blended in as
    // source * source + destination * destination. The mirror turns the winding round.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    glCullFace(GL_FRONT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixd(view.m);
    glScaled(1.0, -1.0, 1.0);
    // Given under the mirrored matrix: keeps world y >= 0 of the models.
    const GLdouble waterPlane[4] = {0.0, 1.0, 0.0, 0.0};
    glClipPlane(GL_CLIP_PLANE0, waterPlane);
    glEnable(GL_CLIP_PLANE0);
    renderModels();
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);

    // The mirrored view maps the plane y = 0 onto itself.
    renderWater();
}

void Level::renderArrow(int player, WaypointList* waypoints)
{
    const Hovercraft* craft = player == 0 ? hovercraft1.get() : hovercraft2.get();
    const WaypointPosition w = waypoints->getWaypoint(craft ? craft->nextWaypoint : 0);
    glPushMatrix();
    // Seen from either side.
    glDisable(GL_CULL_FACE);
    glTranslatef(w.x, w.y + kArrowLift, w.z);
    billboard();
    // Drawn with the sky's state: unlit, textured by the last sky face's corner texel.
    glColor3f(1.0f, 0.0f, 0.0f);
    // Not convex, but a fan around the tip covers it exactly.
    glBegin(GL_POLYGON);
    for (const float* corner : kArrowOutline)
        glVertex3f(corner[0], corner[1], 0.0f);
    glEnd();
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

void Level::renderSkybox(NxMat34 pose)
{
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // Around the body, not the eye.
    glTranslatef(pose.t.x, pose.t.y, pose.t.z);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    for (const SkyFace& face : kSkyFaces) {
        glBindTexture(GL_TEXTURE_2D, textures[face.texture]);
        glBegin(GL_QUADS);
        for (const SkyCorner& c : face.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x * kSkyHalfSize, c.y * kSkyHalfSize, c.z * kSkyHalfSize);
        }
        glEnd();
    }
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

void Level::renderModels()
{
    if (course)
        course->draw(time);
    // The bodies' poses as they are now.
    Hovercraft* const craft[2] = {hovercraft1.get(), hovercraft2.get()};
    for (int i = 0; i < 2; ++i) {
        NxActor* body = sceneActor(i);
        if (craft[i] && body)
            craft[i]->draw(body->getGlobalPose());
    }
    if (spray1)
        spray1->draw();
    if (spray2)
        spray2->draw();
}

void Level::renderWater()
{
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textures[WATER]);
    const float u = static_cast<float>(std::sin(time / 10.0));
    const float v = static_cast<float>(std::cos(time / 10.0));
    glDepthMask(GL_FALSE);
    // Two copies of the picture, the second a quarter turn against the first; both face up.
    const float e = kWaterExtent, n = kWaterRepeats;
    const float corners[4][2] = {{-e, -e}, {-e, e}, {e, e}, {e, -e}};
    const float quadA[4][2] = {{u, v + n}, {u, v}, {u + n, v}, {u + n, v + n}};
    const float quadB[4][2] = {{u, v + n}, {u + n, v + n}, {u + n, v}, {u, v}};
    glBegin(GL_QUADS);
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    for (const auto* quad : {quadA, quadB}) {
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(quad[i][0], quad[i][1]);
            glVertex3f(corners[i][0], 0.0f, corners[i][1]);
        }
    }
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
}
