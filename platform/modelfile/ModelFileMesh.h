#pragma once

#include <string>
#include <vector>

// One mesh of a model file as the file stores it, in the mesh's own coordinates (node
// transforms are not applied).
class ModelFileMesh {
public:
    struct Point {
        double x;
        double y;
        double z;
    };
    struct TexCoord {
        double u;
        double v;
    };

    // Control-point index of corner `corner` of polygon `polygon`; -1 when either is out of
    // range.
    int controlPointIndex(int polygon, int corner) const;
    // Index into `uvs` of that corner; -1 when either is out of range or the corner has no UV.
    int uvIndex(int polygon, int corner) const;
    int polygonCount() const;
    // Number of corners of a polygon (0 when out of range).
    int polygonSize(int polygon) const;

    // Appends a polygon; when `uvCorners` is not as long as `corners` (a mesh without UVs
    // passes it empty) every corner's UV index is -1.
    void addPolygon(const std::vector<int>& corners, const std::vector<int>& uvCorners);

    std::vector<Point> controlPoints;
    // One per control point, in control-point order; empty when the file has no normals.
    std::vector<Point> normals;
    // The diffuse channel's (u, v) pairs, unflipped.
    std::vector<TexCoord> uvs;
    bool hasTexture = false;
    // The first diffuse texture's file name, unchanged (not resolved against any folder).
    std::string textureFileName;

private:
    // Polygon p has corners polygonStarts[p] to polygonStarts[p + 1] - 1.
    std::vector<int> polygonStarts {0};
    std::vector<int> cornerControlPoints;
    std::vector<int> cornerUVs;
};
