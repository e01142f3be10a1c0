/*
 * Draws a craft's model at a pose handed in each frame, converting the physics pose into a GL
 * matrix on top of the current modelview, and records that pose's translation.
 */
#include "scene/Hovercraft.h"

#include "physics/HovercraftVehicle.h"
#include "scene/Matrix.h"

#include <GL/gl.h>

Hovercraft::Hovercraft() : nextWaypoint(0), position() { }

Hovercraft::Hovercraft(const char* modelPath, NxPhysicsSDK* sdk) :
    nextWaypoint(0), position(), model(new Model)
{
    // The model stays in the craft's own frame: no placement.
    model->load(modelPath);
    model->buildArrays();
    // The vehicle is the registry's to keep.
    createCraftVehicle(sdk);
}

const std::vector<unsigned int>& Hovercraft::loadTextures()
{
    // Without a model the previous ids, empty at first, are returned unchanged.
    if (model)
        textureIds = model->loadTextures();
    return textureIds;
}

void Hovercraft::draw(NxMat34 pose)
{
    glPushMatrix();
    float values[16];
    // Column-major order is what GL expects; the values are widened to double for glMultMatrixd.
    pose.getColumnMajor44(values);
    Matrix matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m[i] = values[i];
    // Entries 12 to 14 of a column-major matrix are its translation.
    position = Vector3d(matrix.m[12], matrix.m[13], matrix.m[14]);
    glMultMatrixd(matrix.m);
    if (model)
        model->draw(textureIds);
    glPopMatrix();
}

void Hovercraft::updateModel()
{
    if (model)
        model->update();
}
