#pragma once

#include "platform/bitmap/RGBImage.h"
#include "scene/Frustum.h"
#include "scene/Matrix.h"
#include "scene/Vector3d.h"

#include <array>
#include <string>
#include <vector>

class ModelFile;

// The animation time shared by all models, in seconds: read by the wobble, set by
// Model::setTime, reset to 0 whenever a Model is constructed.
extern double gModelTime;

// The meshes directly below the root node of one FBX file, merged into one set of vertices,
// per-vertex normals and texture coordinates, triangles and texture file names; placed once
// in world coordinates (course models) and drawn from client-side vertex arrays.
//
// Order of use: construct; setPivot (course models); load; applyMatrix (course models,
// before the arrays exist); buildArrays; then with a GL context loadTextures and draw.
class Model {
public:
    using Triple = std::array<int, 3>;
    struct TexCoord {
        double u;
        double v;
    };

    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Imports the file's meshes. Silent on every failure; the model then stays as it was.
    void load(const char* path);
    // Takes the meshes of the root node's direct children; called by load. Polygons with
    // fewer than three corners or a corner naming no control point are skipped; a corner
    // without its own UV gets (0, 0), a control point without a normal a zero normal.
    void importNode(const ModelFile& file);

    // Appends a face (and counts it). Indices refer to the model's combined lists; texture
    // is an index into the texture-name list, or -1 for none.
    void addFace(const Triple& vertexIndices, const Triple& normalIndices,
                 const Triple& texCoordIndices, int texture);
    void addVertex(const Vector3d& position);
    void addNormal(const Vector3d& normal);
    void addTexCoord(const TexCoord& texCoord);
    void addTextureName(const char* name);

    // Builds the flat drawing arrays and sets the built flag. A vertex used by several
    // corners takes the normal and (u, v) of the last one. A face naming a vertex that does
    // not exist fails the game assertion and leaves the model unbuilt.
    void buildArrays();
    // Transforms every vertex in place (world units) and recomputes the bounding box; the
    // normals and any built arrays are left as they are.
    void applyMatrix(Matrix matrix);
    // Adds an offset to every vertex in place; arrays and box are not updated.
    void translate(double dx, double dy, double dz);
    // The point the wobble turns about (world units).
    void setPivot(double x, double y, double z);

    // One GL texture per texture name, in order; 0 where the bitmap is missing or unreadable.
    // Needs a current GL context. The caller keeps the result and passes it to draw.
    std::vector<unsigned int> loadTextures();
    // Draws at the current modelview matrix, which must be the selected one; leaves it as it
    // found it. The three client arrays stay enabled, 2D texturing ends disabled.
    // Wobble (when on): turns about the pivot and bobs with the shared time. Culling (when
    // on): skips the model when its placed box lies wholly behind one plane of the frustum.
    void draw(const std::vector<unsigned int>& textureIds);
    // The model keeps the pointer; it does not own it. Null goes back to the model's own
    // frustum, which culls nothing until calculated.
    void setFrustum(Frustum* frustum);
    void setFrustumCulling(bool enabled);
    void setWobble(bool enabled);
    // Sets the animation time shared by all models (seconds).
    static void setTime(double time);
    // A hook for animated models; does nothing.
    void update() { }

    // Reads the file with the same probe and decoder as every other texture owner.
    RGBImage* loadBMP(const char* fileName);

    // Read by the course collision: the placed vertices and the face vertex-index triples.
    const std::vector<Vector3d>& getVertices() const { return vertices; }
    int getFaceCount() const { return faceCount; }
    const Triple& getFaceVertices(int face) const { return faceVertices[face]; }
    int getFaceTexture(int face) const { return faceTextures[face]; }
    const std::vector<std::string>& getTextureNames() const { return textureNames; }
    // Minimum x, y, z then maximum x, y, z after applyMatrix (zero before).
    const float* getBoundingBox() const { return boundingBox; }
    bool isBuilt() const { return built; }
    const Vector3d& getPivot() const { return pivot; }
    const std::vector<double>& getVertexArray() const { return vertexArray; }
    const std::vector<double>& getNormalArray() const { return normalArray; }
    const std::vector<double>& getTexCoordArray() const { return texCoordArray; }
    const std::vector<unsigned int>& getIndexArray() const { return indexArray; }

private:
    void applyWobble() const;

    bool built;
    std::vector<Vector3d> vertices;
    std::vector<Vector3d> normals;
    std::vector<TexCoord> texCoords;
    std::vector<std::string> textureNames;
    std::vector<Triple> faceVertices;
    std::vector<Triple> faceTexCoords;
    std::vector<Triple> faceNormals;
    std::vector<int> faceTextures;
    int faceCount;
    std::vector<double> vertexArray;
    std::vector<double> normalArray;
    std::vector<double> texCoordArray;
    std::vector<unsigned int> indexArray;
    Vector3d pivot;
    Frustum ownFrustum;
    Frustum* frustum;
    bool frustumCulling;
    bool wobble;
    float boundingBox[6];
};
