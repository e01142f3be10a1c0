/*
 * Implements the capsule wheel: a swept capsule below the mounting point, an optional convex hull
 * built from a ring of points, and an anisotropic material for its friction. Each update reads
 * contactInfo, pushes the drive force at the contact point, rewrites the friction for hand brake
 * and brake, advances the rolling angle and then clears contactInfo. Ground contact therefore
 * means a contact recorded since the previous update. Drawing uses the contact point, the shape
 * orientation and the rolling angle.
 */
#include "physics/NxWheel1.h"

#include "physics/NxWheelDesc.h"
#include "physics/Stream.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

// Made on the first draw and shared by every capsule wheel.
GLUquadricObj* gWheelQuadric = nullptr;

// Half a turn about x: the capsule and hull hang below the mounting point.
NxMat33 halfTurnAboutX()
{
    return NxMat33(NxVec3(1.0f, 0.0f, 0.0f), NxVec3(0.0f, -1.0f, 0.0f), NxVec3(0.0f, 0.0f, -1.0f));
}

} // namespace

NxWheel1::NxWheel1(NxScene* scene) :
    capsuleShape(nullptr), hullShape(nullptr), scene(scene), material(nullptr),
    lateralFriction(0.0f), longitudinalFriction(0.0f), rollingAngle(0.0f), angularSpeed(0.0f),
    radius(0.0f), width(0.0f), suspensionTravel(0.0f)
{
    contactInfo.reset();
}

// Only the material is released here; the shapes belong to the body actor.
NxWheel1::~NxWheel1()
{
    if (material)
        scene->releaseMaterial(*material);
}

std::vector<NxVec3> NxWheel1::buildHullPoints(NxReal radius, NxReal width, NxU32 segments,
                                              bool halfHull)
{
    // E.g. a full hull with 8 segments has 8 angles 45 degrees apart, giving 16 points. A half
    // hull turns n into 9 with a 20 degree step, and indices above 4 jump by 9. That gives 0, ±20,
    // ±40, ±60 and ±80 degrees around +y: the apex plus an equal count on each side.
    NxU32 n = segments;
    NxReal step = NxTwoPi / static_cast<NxReal>(n);
    if (halfHull) {
        if (n % 2 == 0)
            n++;
        step = NxTwoPi / static_cast<NxReal>(2 * n);
    }
    std::vector<NxVec3> points;
    points.reserve(2 * n);
    for (NxU32 i = 0; i < n; ++i) {
        NxU32 j = i;
        if (halfHull && i > n / 2)
            j = i + n;
        const NxReal t = step * static_cast<NxReal>(j);
        // Each angle gives one point at z = -width and one at z = +width, so the hull is 2 × width
        // wide, as is draw's cylinder.
        points.push_back(NxVec3(radius * std::sin(t), radius * std::cos(t), -width));
        points.push_back(NxVec3(radius * std::sin(t), radius * std::cos(t), width));
    }
    return points;
}

NxWheel1* NxWheel1::create(NxActor* body, const NxWheelDesc& desc)
{
    NxWheel1* wheel = new NxWheel1(&body->getScene());

    // With no segments there is no hull. A failed cook gives no wheel, but a mesh the SDK refuses
    // only leaves the hull out.
    if (desc.hullSegments > 0) {
        const std::vector<NxVec3> points = buildHullPoints(
            desc.radius, desc.width, desc.hullSegments, (desc.wheelFlags & NX_WF_HALF_HULL) != 0);
        NxConvexMeshDesc meshDesc;
        meshDesc.numVertices = static_cast<NxU32>(points.size());
        meshDesc.pointStrideBytes = sizeof(NxVec3);
        meshDesc.points = points.data();
        meshDesc.flags = NX_CF_COMPUTE_CONVEX;
        MemoryWriteBuffer cooked;
        if (!NxCookConvexMesh(meshDesc, cooked)) {
            delete wheel;
            return nullptr;
        }
        MemoryReadBuffer reader(cooked.data, cooked.currentSize);
        NxConvexMesh* mesh = wheel->scene->getPhysicsSDK().createConvexMesh(reader);
        if (mesh) {
            NxConvexShapeDesc hullDesc;
            hullDesc.meshData = mesh;
            hullDesc.localPose.t = desc.position;
            // Turned half about x, the points around +y end up below the mount, so a half hull
            // covers the lower arc.
            hullDesc.localPose.M = halfTurnAboutX();
            wheel->hullShape = body->createShape(hullDesc);
        }
    }

    NxMaterialDesc materialDesc;
    materialDesc.dynamicFriction = desc.lateralFriction;
    // lateralFriction gets a fixed static value of 2. The V pair comes from longitudinalFriction,
    // with static four times dynamic (0.1 gives 0.4).
    materialDesc.staticFriction = 2.0f;
    materialDesc.restitution = 0.0f;
    materialDesc.dynamicFrictionV = desc.longitudinalFriction;
    materialDesc.staticFrictionV = 4.0f * desc.longitudinalFriction;
    materialDesc.dirOfAnisotropy.set(1.0f, 0.0f, 0.0f);
    materialDesc.flags = NX_MF_ANISOTROPIC;
    materialDesc.frictionCombineMode = NX_CM_MULTIPLY;
    wheel->material = wheel->scene->createMaterial(materialDesc);
    wheel->lateralFriction = desc.lateralFriction;
    wheel->longitudinalFriction = desc.longitudinalFriction;

    NxCapsuleShapeDesc capsuleDesc;
    capsuleDesc.radius = 0.1f;
    capsuleDesc.height = desc.suspensionTravel + desc.radius;
    capsuleDesc.flags = NX_SWEPT_SHAPE;
    capsuleDesc.localPose.M = halfTurnAboutX();
    // The capsule centre sits below the mount. E.g. radius 0.5 and travel 0.3 give (0.5 + 0.3) / 2
    // = 0.4; a travel of 1 or more gives just the radius, 0.5.
    if (desc.suspensionTravel >= 1.0f)
        capsuleDesc.localPose.t = desc.position - NxVec3(0.0f, desc.radius, 0.0f);
    else
        capsuleDesc.localPose.t =
            desc.position - NxVec3(0.0f, (desc.radius + desc.suspensionTravel) * 0.5f, 0.0f);
    // Without a material of its own the capsule falls back to the scene's default one.
    if (wheel->material)
        capsuleDesc.materialIndex = wheel->material->getMaterialIndex();
    wheel->capsuleShape = body->createShape(capsuleDesc);
    if (!wheel->capsuleShape) {
        // Deleting the wheel also releases the material made above.
        delete wheel;
        return nullptr;
    }
    wheel->capsuleShape->userData = wheel;

    // Only the four low flag bits are kept.
    wheel->wheelFlags = desc.wheelFlags & 0xF;
    wheel->radius = desc.radius;
    wheel->width = desc.width;
    wheel->suspensionTravel = desc.suspensionTravel;
    wheel->position = desc.position;
    wheel->rollingAngle = 0.0f;
    wheel->angularSpeed = 0.0f;
    return wheel;
}

void NxWheel1::update(bool handBrake, NxReal motorTorque, NxReal brakeTorque, NxReal dt)
{
    const bool held = handBrake && hasWheelFlag(NX_WF_HANDBRAKE_WHEEL);
    NxActor& body = capsuleShape->getActor();
    // Ground contact is required, so touchedActor is set when it is read below.
    if (hasWheelFlag(NX_WF_DRIVEN) && !held && hasGroundContact()) {
        NxVec3 direction;
        localToGlobalDirection(direction);
        direction.normalize();
        // Torque over radius gives the force along the wheel's forward axis: e.g. 200 / 0.5 = 400.
        // An equal and opposite force goes to a dynamic actor underneath.
        const NxVec3 force = direction * (motorTorque / radius);
        body.addForceAtPos(force, contactInfo.contactPoint, NX_FORCE, true);
        NxActor* touched = contactInfo.touchedActor;
        if (touched->isDynamic())
            touched->addForceAtPos(-force, contactInfo.contactPoint, NX_FORCE, true);
    }

    if (material) {
        if (held) {
            // A held wheel gets fixed grip values in place of its own.
            material->setDynamicFriction(0.4f);
            material->setStaticFriction(1.0f);
            material->setDynamicFrictionV(1.0f);
            material->setStaticFrictionV(4.0f);
        } else {
            const NxReal b = brakeTorque;
            // The brake value blends the longitudinal friction toward 1. E.g. 0.2 with brake 0.5
            // gives 0.6, static 2.4; brake 0 keeps the described value.
            const NxReal longitudinal = (1.0f - b) * longitudinalFriction + b;
            material->setDynamicFriction(lateralFriction);
            material->setStaticFriction(2.0f);
            material->setDynamicFrictionV(longitudinal);
            material->setStaticFrictionV(4.0f * longitudinal);
        }
    }

    // In the air, the contact point drops to full extension, travel plus radius below the mount.
    if (!hasGroundContact())
        resetContactPoint();
    updateAngle(dt, handBrake);
    // Cleared last, so the next step sees only contacts recorded after this one.
    contactInfo.reset();
}

NxActor* NxWheel1::getContactActor() const
{
    return contactInfo.touchedActor;
}

NxVec3 NxWheel1::getWheelPosition() const
{
    // This is the capsule centre, which create moved down from the described position, so only y
    // differs; steering reads only x and z.
    return capsuleShape->getLocalPosition();
}

void NxWheel1::setAngle(NxReal angle)
{
    NxMat33 orientation = capsuleShape->getLocalOrientation();
    // Columns 0 and 2 turn the wheel about y by the angle; angle 0 reproduces halfTurnAboutX.
    orientation.setColumn(0, NxVec3(std::cos(angle), 0.0f, std::sin(angle)));
    orientation.setColumn(2, NxVec3(std::sin(angle), 0.0f, -std::cos(angle)));
    setShapeLocalOrientation(orientation);
}

NxReal NxWheel1::getRpm() const
{
    // angularSpeed is in turns per second (contact speed over circumference), so multiplying by 60
    // gives rpm: 10 m/s on radius 0.5 is about 3.18 turns/s, or 191 rpm.
    return std::fabs(angularSpeed) * 60.0f;
}

NxVec3 NxWheel1::getGroundContactPosition() const
{
    return getWheelPosition();
}

NxReal NxWheel1::getRadius() const
{
    return radius;
}

void NxWheel1::localToGlobalDirection(NxVec3& direction) const
{
    // A steered wheel pushes along its own turned axis; any other wheel pushes along the body's
    // forward axis.
    if (hasWheelFlag(NX_WF_STEERABLE_INPUT | NX_WF_STEERABLE_AUTO))
        direction = capsuleShape->getGlobalOrientation().getColumn(0);
    else
        direction = capsuleShape->getActor().getGlobalOrientation().getColumn(0);
}

void NxWheel1::resetContactPoint()
{
    contactInfo.localContactPoint = position - NxVec3(0.0f, suspensionTravel + radius, 0.0f);
}

void NxWheel1::updateAngle(NxReal dt, bool handBrake)
{
    // A held hand-brake wheel stops turning at once; in the air the speed decays by 1% per step.
    if (handBrake && hasWheelFlag(NX_WF_HANDBRAKE_WHEEL)) {
        angularSpeed = 0.0f;
    } else if (contactInfo.isTouching()) {
        angularSpeed = contactInfo.contactSpeed / (NxTwoPi * radius);
        rollingAngle += angularSpeed * dt * NxTwoPi;
    } else {
        angularSpeed *= 0.99f;
        rollingAngle += angularSpeed;
    }
    // Wrap into [0, 2 pi) with fmod: subtracting 2 pi in a loop never ends for a huge or
    // non-finite angle (a wild contact speed), where x - 2 pi == x in single precision.
    if (!std::isfinite(rollingAngle))
        rollingAngle = 0.0f;
    rollingAngle = std::fmod(rollingAngle, NxTwoPi);
    // fmod keeps the sign, so a negative remainder is lifted by 2 pi. If that rounds up to exactly
    // 2 pi, e.g. from -1e-8, it becomes 0.
    if (rollingAngle < 0.0f)
        rollingAngle += NxTwoPi;
    if (rollingAngle >= NxTwoPi)
        rollingAngle = 0.0f;
}

void NxWheel1::setShapeLocalOrientation(const NxMat33& orientation)
{
    capsuleShape->setLocalOrientation(orientation);
    if (hullShape)
        hullShape->setLocalOrientation(orientation);
}

void NxWheel1::draw(NxU32 /*unused*/, bool debug) const
{
    const NxVec3 wheelPosition = getWheelPosition();
    if (debug) {
        glPointSize(5.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        // The debug dots are: capsule centre in red, contact point in magenta, and the wheel
        // centre above it in white.
        const NxVec3 top = contactInfo.localContactPoint + NxVec3(0.0f, radius, 0.0f);
        const struct {
            const NxVec3* at;
            GLfloat colour[4];
        } dots[] = {
            {&wheelPosition, {1.0f, 0.0f, 0.0f, 1.0f}},
            {&contactInfo.localContactPoint, {1.0f, 0.0f, 1.0f, 1.0f}},
            {&top, {1.0f, 1.0f, 1.0f, 1.0f}},
        };
        for (const auto& dot : dots) {
            glColor4fv(dot.colour);
            glVertexPointer(3, GL_FLOAT, 0, dot.at->get());
            glDrawArrays(GL_POINTS, 0, 1);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
    }

    if (!gWheelQuadric)
        gWheelQuadric = gluNewQuadric();
    gluQuadricDrawStyle(gWheelQuadric, debug ? GLU_LINE : GLU_FILL);

    // The wheel is drawn resting on the contact point, so it rises and falls with it.
    const NxVec3 centre = contactInfo.localContactPoint + NxVec3(0.0f, radius, 0.0f);
    const NxReal rollingDegrees = rollingAngle * NxRadToDeg;

    glPushMatrix();
    // Red is full for a driven wheel; green is full when the wheel is touching and half otherwise.
    if (debug)
        glColor4f(hasWheelFlag(NX_WF_DRIVEN) ? 1.0f : 0.0f, contactInfo.isTouching() ? 1.0f : 0.5f,
                  0.5f, 1.0f);
    else
        glColor4f(0.3f, 0.3f, 0.3f, 1.0f);

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, position.get());
    glDrawArrays(GL_POINTS, 0, 1);
    glDisableClientState(GL_VERTEX_ARRAY);

    glTranslatef(centre.x, centre.y, centre.z);
    const NxMat33 orientation = capsuleShape->getLocalOrientation();
    GLfloat rotation[16] = {};
    // Copies the 3×3 orientation into OpenGL's column-major 4×4 layout, with no translation.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            rotation[4 * c + r] = orientation(r, c);
    rotation[15] = 1.0f;
    glMultMatrixf(rotation);
    glRotatef(rollingDegrees, 0.0f, 0.0f, 1.0f);
    // Shifted back by width so the 2 × width cylinder is centred on the wheel.
    glTranslatef(0.0f, 0.0f, -width);
    gluCylinder(gWheelQuadric, radius, radius, 2.0f * width, 20, 1);

    if (!debug) {
        // Draws a grey ring and a dark hub on the outer face, then the 180 degree turn faces the
        // same pair outward at the far end.
        glTranslatef(0.0f, 0.0f, 2.0f * width);
        gluDisk(gWheelQuadric, radius / 2.0f, radius, 20, 1);
        glColor4f(0.1f, 0.1f, 0.1f, 1.0f);
        gluDisk(gWheelQuadric, 0.0f, radius / 2.0f, 20, 1);
        glTranslatef(0.0f, 0.0f, -2.0f * width);
        glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
        glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
        gluDisk(gWheelQuadric, radius / 2.0f, radius, 20, 1);
        glColor4f(0.1f, 0.1f, 0.1f, 1.0f);
        gluDisk(gWheelQuadric, 0.0f, radius / 2.0f, 20, 1);
    }
    glPopMatrix();
}
