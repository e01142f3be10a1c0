#include "scene/ChaseCamera.h"

#include "scene/Level.h"
#include "scene/Matrix.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr double kFieldOfView = 60.0; // degrees, vertical
constexpr double kNear = 1.0;
constexpr double kFar = 1000.0;
constexpr float kEyeLift = 15.0f;
constexpr float kEyeDistance = 34.0f;
const NxVec3 kWorldUp(0.0f, 1.0f, 0.0f);

// The body pose turned a quarter turn about its own y axis, so that its z axis points
// backwards: the frame the eye hangs from.
NxMat34 rearranged(const NxMat34& body)
{
    NxMat34 frame = body;
    frame.M.setColumn(0, body.M.getColumn(2));
    frame.M.setColumn(2, -body.M.getColumn(0));
    return frame;
}

} // namespace

ChaseCamera::ChaseCamera(Level* level) : level(level), frustum(new Frustum), frameCount(0)
{
    pose.id();
    for (NxMat34& past : poseHistory)
        past.id();
}

void ChaseCamera::setupView(NxMat34 bodyPose, int width, int height, int viewport)
{
    pose = bodyPose;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfView, width / (height * 0.5), kNear, kFar);
    // An odd height leaves the top row to neither half.
    const int half = height / 2;
    glViewport(0, half * viewport, width, half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const int slot = frameCount % kHistoryLength;
    const NxMat34 current = rearranged(bodyPose);
    if (frameCount == 0) {
        for (NxMat34& past : poseHistory)
            past = current;
    }
    // The eye follows last frame's pose; the target is the body as it is now.
    const NxMat34 previous = poseHistory[slot];
    poseHistory[slot] = current;
    NxVec3 eye = previous.t + NxVec3(0.0f, kEyeLift, 0.0f);
    eye = eye + kEyeDistance * previous.M.getColumn(2);
    const NxVec3 target = bodyPose.t;

    NxVec3 z = eye - target;
    z.normalize();
    NxVec3 x = kWorldUp.cross(z);
    x.normalize();
    NxVec3 y = z.cross(x);
    y.normalize();
    const NxMat34 cameraFrame(NxMat33(x, y, z), eye);
    NxMat34 view;
    if (!cameraFrame.getInverse(view)) {
        // Eye straight above the body (or on it): no side axis. Look along -z from the eye.
        view.M.id();
        view.t = -eye;
    }
    float viewValues[16];
    view.getColumnMajor44(viewValues);
    glMultMatrixf(viewValues);

    double modelview[16];
    double projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    frustum->calculate(Matrix(projection), Matrix(modelview));
    ++frameCount;
    level->setFrustum(frustum.get());
}

void ChaseCamera::render(int player, WaypointList* waypoints)
{
    level->render(pose, player, waypoints);
}
