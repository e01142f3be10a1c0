#include "scene/Course.h"

#include "scene/CourseFile.h"

#include <GL/gl.h>

namespace {

// Fields of a model line.
constexpr std::size_t kModelLineFields = 9;
enum Field { PATH = 2, X = 3, Y = 4, Z = 5, ROTATION_Y = 6, ROTATION_Z = 7, SCALE = 8 };

// A half turn of the course file's degrees is 3.1415 rad, not the full pi (90 degrees turn
// 1.57075 rad): the factor is part of the course format, so a course file places its models
// the same way in every build.
constexpr double kHalfTurn = 3.1415;

double degreesToRadians(double degrees)
{
    return degrees * kHalfTurn / 180;
}

} // namespace

Course::Course(const char* path) : modelCount(0)
{
    load(path);
}

void Course::load(const char* path)
{
    models.clear();
    textureIds.clear();
    modelCount = 0;
    readCourseFile(path, "model", kModelLineFields,
                   [this](const std::vector<std::string>& fields) { addModelLine(fields); });
}

void Course::addModelLine(const std::vector<std::string>& fields)
{
    Matrix placement, translation, rotationY, rotationZ, scale;
    const double size = toDouble(fields[SCALE]);
    scale.setScale(size, size, size);
    rotationY.setRotationY(degreesToRadians(toDouble(fields[ROTATION_Y])));
    rotationZ.setRotationZ(degreesToRadians(toDouble(fields[ROTATION_Z])));
    const double x = toDouble(fields[X]);
    const double y = toDouble(fields[Y]);
    const double z = toDouble(fields[Z]);
    translation.setTranslation(x, y, z);
    // Applied to a vertex: rotation about z, then about y, then the scale, then the move.
    placement = ((translation * scale) * rotationY) * rotationZ;

    std::unique_ptr<Model> model(new Model);
    model->setPivot(x, y, z);
    char* file = toCString(fields[PATH]);
    model->load(file);
    delete[] file;
    model->applyMatrix(placement);
    model->buildArrays();
    models.push_back(std::move(model));
    ++modelCount;
}

void Course::loadTextures()
{
    for (int i = 0; i < modelCount; ++i)
        textureIds.push_back(models[i]->loadTextures());
}

void Course::draw(double time)
{
    static const std::vector<unsigned int> noTextures;
    for (int i = 0; i < modelCount; ++i) {
        glEnable(GL_LIGHTING);
        // Before loadTextures there are no ids: the model draws with the default texture.
        models[i]->draw(static_cast<std::size_t>(i) < textureIds.size() ? textureIds[i]
                                                                        : noTextures);
        Model::setTime(time);
    }
}

void Course::update()
{
    for (int i = 0; i < modelCount; ++i)
        models[i]->update();
}
