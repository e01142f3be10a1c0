#pragma once

#include "platform/physics/NxVec3.h"

// Colours are 0xRRGGBB; the top byte is not used.
struct NxDebugPoint {
    NxVec3 p;
    NxU32 color;
};
struct NxDebugLine {
    NxVec3 p0;
    NxVec3 p1;
    NxU32 color;
};
struct NxDebugTriangle {
    NxVec3 p0;
    NxVec3 p1;
    NxVec3 p2;
    NxU32 color;
};

// Points, lines and triangles for a debug view. The arrays belong to whoever made the record.
class NxDebugRenderable {
public:
    NxDebugRenderable(NxU32 nbPoints, const NxDebugPoint* points, NxU32 nbLines,
                      const NxDebugLine* lines, NxU32 nbTriangles,
                      const NxDebugTriangle* triangles) :
        numPoints(nbPoints),
        numLines(nbLines), numTriangles(nbTriangles), pointData(points), lineData(lines),
        triangleData(triangles)
    {
    }

    NxU32 getNbPoints() const { return numPoints; }
    const NxDebugPoint* getPoints() const { return pointData; }
    NxU32 getNbLines() const { return numLines; }
    const NxDebugLine* getLines() const { return lineData; }
    NxU32 getNbTriangles() const { return numTriangles; }
    const NxDebugTriangle* getTriangles() const { return triangleData; }

private:
    NxU32 numPoints;
    NxU32 numLines;
    NxU32 numTriangles;
    const NxDebugPoint* pointData;
    const NxDebugLine* lineData;
    const NxDebugTriangle* triangleData;
};
