/*
 * Stores polygons as one flat corner list for control points and a parallel one for UVs, with
 * polygonStarts holding each polygon's first corner plus a final end offset.
 */
#include "platform/modelfile/ModelFileMesh.h"

int ModelFileMesh::polygonCount() const
{
    return static_cast<int>(polygonStarts.size()) - 1;
}

int ModelFileMesh::polygonSize(int polygon) const
{
    if (polygon < 0 || polygon >= polygonCount())
        return 0;
    // With starts {0, 3, 7}, polygon 1 has 7 - 3 = 4 corners.
    return polygonStarts[polygon + 1] - polygonStarts[polygon];
}

int ModelFileMesh::controlPointIndex(int polygon, int corner) const
{
    // polygonSize gives 0 for a bad polygon, so this one test rejects both indices.
    if (corner < 0 || corner >= polygonSize(polygon))
        return -1;
    return cornerControlPoints[polygonStarts[polygon] + corner];
}

int ModelFileMesh::uvIndex(int polygon, int corner) const
{
    if (corner < 0 || corner >= polygonSize(polygon))
        return -1;
    return cornerUVs[polygonStarts[polygon] + corner];
}

void ModelFileMesh::addPolygon(const std::vector<int>& corners, const std::vector<int>& uvCorners)
{
    cornerControlPoints.insert(cornerControlPoints.end(), corners.begin(), corners.end());
    if (uvCorners.size() == corners.size())
        cornerUVs.insert(cornerUVs.end(), uvCorners.begin(), uvCorners.end());
    else
        cornerUVs.insert(cornerUVs.end(), corners.size(), -1);
    // The new end offset closes this polygon and opens the next.
    polygonStarts.push_back(static_cast<int>(cornerControlPoints.size()));
}
