#pragma once

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

// Runs the program's benchmarks from the run directory in a double-buffered GLUT window of
// the given size, the context every drawing benchmark needs.
inline int runGlBenchmarks(int argc, char** argv, int width, int height, const char* title)
{
    if (chdir(HOVER_RUN_DIR) != 0)
        return 1;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DEPTH | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
