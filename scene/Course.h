#pragma once

#include "scene/Model.h"

#include <memory>
#include <vector>

// The course scenery: one model per model line of the course file, in file order, placed in
// world coordinates once at load time. Model i belongs to the i-th model line; the level
// treats models by that number (the wobble starts at model 3).
class Course {
public:
    // Reads the course file at path (relative paths from the working directory).
    explicit Course(const char* path);
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    // Starts from an empty course and reads the model lines. A model line needs nine fields:
    // keyword, (unused), model file, x, y, z, rotation about y and about z in degrees, uniform
    // scale; shorter lines are skipped. A model file that cannot be read still gives an (empty)
    // model. Silent.
    void load(const char* path);
    // One texture-id array per model, in order. Needs the GL context; called once.
    void loadTextures();
    // Draws every model with lighting on; after each model the shared model time becomes
    // `time` (seconds), so the first model runs at the time of the previous call.
    void draw(double time);
    // Calls each model's (empty) update hook.
    void update();

    int getModelCount() const { return modelCount; }
    Model* getModel(int index) const { return models[index].get(); }

private:
    void addModelLine(const std::vector<std::string>& fields);

    std::vector<std::unique_ptr<Model>> models;
    int modelCount;
    std::vector<std::vector<unsigned int>> textureIds;
};
