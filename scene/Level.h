#pragma once

#include "scene/Hovercraft.h"

class Course;

// The single level: both craft, the course, sky and water.
class Level {
public:
    Level() : course(nullptr) { }

    // Player 0 is hovercraft 1, player 1 is hovercraft 2; other indices give null.
    Hovercraft* getHovercraft(int player)
    {
        if (player == 0)
            return &hovercraft1;
        if (player == 1)
            return &hovercraft2;
        return nullptr;
    }

    Course* getCourse() { return course; }
    // Hands the level a course to hold (not owned), until the level reads its own.
    void setCourse(Course* newCourse) { course = newCourse; }

private:
    Hovercraft hovercraft1;
    Hovercraft hovercraft2;
    Course* course;
};
