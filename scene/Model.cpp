#include "scene/Model.h"

#include "platform/base/GameAssert.h"
#include "platform/modelfile/ModelFile.h"
#include "scene/BitmapLoader.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

double gModelTime = 0.0;

namespace {

// The wobble: angle amplitude in radians, bob amplitude and offset in world units.
constexpr double kWobbleAmplitude = 0.4;
constexpr double kWobbleBobOffset = -1.0;

bool inRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

Model::Model() :
    built(false), faceCount(0), pivot(), frustum(&ownFrustum), frustumCulling(false), wobble(false),
    boundingBox()
{
    gModelTime = 0.0;
}

void Model::load(const char* path)
{
    ModelFile file;
    if (!file.read(path))
        return;
    importNode(file);
}

void Model::importNode(const ModelFile& file)
{
    // Counted on from the names already held, so that faces always name their own texture.
    int textureCounter = static_cast<int>(textureNames.size());
    for (const ModelFile::Node& node : file.rootChildren()) {
        // Several meshes of one node are the node's geometry split by material: each is
        // taken as a mesh of its own, in order.
        for (const ModelFileMesh& mesh : node.meshes) {
            const int count = static_cast<int>(mesh.controlPoints.size());
            const int vertexOffset = static_cast<int>(vertices.size());
            const int normalOffset = static_cast<int>(normals.size());
            const int texCoordOffset = static_cast<int>(texCoords.size());
            const bool textured = count > 2 && mesh.hasTexture;

            for (int p = 0; p < mesh.polygonCount(); ++p) {
                // Points and lines make no triangle; corners past the third are dropped.
                if (mesh.polygonSize(p) < 3)
                    continue;
                Triple vertexIndices {}, normalIndices {}, texCoordIndices {};
                bool valid = true;
                for (int c = 0; c < 3; ++c) {
                    const int point = mesh.controlPointIndex(p, c);
                    if (!inRange(point, mesh.controlPoints.size())) {
                        valid = false;
                        break;
                    }
                    vertexIndices[c] = vertexOffset + point;
                    normalIndices[c] = normalOffset + point;
                    // A corner without its own UV gets none, rather than a neighbour's pair.
                    const int uv = mesh.uvIndex(p, c);
                    texCoordIndices[c] = inRange(uv, mesh.uvs.size()) ? texCoordOffset + uv : -1;
                }
                if (valid)
                    addFace(vertexIndices, normalIndices, texCoordIndices,
                            textured ? textureCounter : -1);
            }

            for (int i = 0; i < count; ++i) {
                const ModelFileMesh::Point& point = mesh.controlPoints[i];
                addVertex(Vector3d(point.x, point.y, point.z));
                // A missing normal is a zero normal, so normal i stays control point i's.
                if (static_cast<std::size_t>(i) < mesh.normals.size()) {
                    const ModelFileMesh::Point& normal = mesh.normals[i];
                    addNormal(Vector3d(normal.x, normal.y, normal.z));
                } else {
                    addNormal(Vector3d());
                }
            }
            if (textured) {
                addTextureName(mesh.textureFileName.c_str());
                ++textureCounter;
            }
            for (const ModelFileMesh::TexCoord& uv : mesh.uvs)
                addTexCoord({uv.u, uv.v});
        }
    }
}

void Model::addFace(const Triple& vertexIndices, const Triple& normalIndices,
                    const Triple& texCoordIndices, int texture)
{
    faceTextures.push_back(texture);
    faceVertices.push_back(vertexIndices);
    faceNormals.push_back(normalIndices);
    faceTexCoords.push_back(texCoordIndices);
    ++faceCount;
}

void Model::addVertex(const Vector3d& position)
{
    vertices.push_back(position);
}

void Model::addNormal(const Vector3d& normal)
{
    normals.push_back(normal);
}

void Model::addTexCoord(const TexCoord& texCoord)
{
    texCoords.push_back(texCoord);
}

void Model::addTextureName(const char* name)
{
    textureNames.emplace_back(name != nullptr ? name : "");
}

void Model::buildArrays()
{
    const std::size_t vertexCount = vertices.size();
    for (const Triple& face : faceVertices) {
        for (int index : face) {
            GAME_ASSERT(inRange(index, vertexCount));
            if (!inRange(index, vertexCount))
                return;
        }
    }

    vertexArray.assign(3 * vertexCount, 0.0);
    normalArray.assign(3 * vertexCount, 0.0);
    texCoordArray.assign(2 * vertexCount, 0.0);
    indexArray.assign(3 * static_cast<std::size_t>(faceCount), 0);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        vertexArray[3 * i] = vertices[i].x;
        vertexArray[3 * i + 1] = vertices[i].y;
        vertexArray[3 * i + 2] = vertices[i].z;
    }
    for (int f = 0; f < faceCount; ++f) {
        for (int c = 0; c < 3; ++c) {
            const int v = faceVertices[f][c];
            indexArray[3 * f + c] = static_cast<unsigned int>(v);
            // Later corners overwrite earlier ones; a corner naming no normal or pair gives
            // zeros.
            const int n = faceNormals[f][c];
            const Vector3d normal = inRange(n, normals.size()) ? normals[n] : Vector3d();
            normalArray[3 * v] = normal.x;
            normalArray[3 * v + 1] = normal.y;
            normalArray[3 * v + 2] = normal.z;
            const int t = faceTexCoords[f][c];
            const TexCoord uv = inRange(t, texCoords.size()) ? texCoords[t] : TexCoord {0.0, 0.0};
            texCoordArray[2 * v] = uv.u;
            texCoordArray[2 * v + 1] = uv.v;
        }
    }
    built = true;
}

void Model::applyMatrix(Matrix matrix)
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = matrix.transformPoint(vertices[i]);
        const float point[3] = {static_cast<float>(vertices[i].x),
                                static_cast<float>(vertices[i].y),
                                static_cast<float>(vertices[i].z)};
        for (int axis = 0; axis < 3; ++axis) {
            if (i == 0 || point[axis] < boundingBox[axis])
                boundingBox[axis] = point[axis];
            if (i == 0 || point[axis] > boundingBox[3 + axis])
                boundingBox[3 + axis] = point[axis];
        }
    }
}

void Model::translate(double dx, double dy, double dz)
{
    const Vector3d offset(dx, dy, dz);
    for (Vector3d& vertex : vertices)
        vertex += offset;
}

void Model::setPivot(double x, double y, double z)
{
    pivot = Vector3d(x, y, z);
}

RGBImage* Model::loadBMP(const char* fileName)
{
    return ::loadBMP(fileName);
}

std::vector<unsigned int> Model::loadTextures()
{
    std::vector<unsigned int> ids(textureNames.size(), 0);
    glEnable(GL_TEXTURE_2D);
    // Image rows are packed without padding; the default alignment of 4 would read past the
    // end of any row whose width * 3 is not a multiple of 4.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < textureNames.size(); ++i) {
        RGBImage* image = loadBMP(textureNames[i].c_str());
        if (image == nullptr)
            continue;
        GLuint id = 0;
        glGenTextures(1, &id);
        ids[i] = id;
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                          image->data);
        releaseImage(image);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glDisable(GL_TEXTURE_2D);
    return ids;
}

void Model::applyWobble() const
{
    const double t = gModelTime;
    const double angle = kWobbleAmplitude * std::sin(t + pivot.x);
    const double bob = kWobbleAmplitude * std::sin(t) + kWobbleBobOffset;
    Matrix toPivot, lift, turnY, turnZ, fromPivot;
    toPivot.setTranslation(pivot.x, pivot.y, pivot.z);
    lift.setTranslation(0.0, bob, 0.0);
    turnY.setRotationY(angle);
    turnZ.setRotationZ(angle);
    fromPivot.setTranslation(-pivot.x, -pivot.y, -pivot.z);
    const Matrix wobbleMatrix = toPivot * lift * turnY * turnZ * fromPivot;

    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    const Matrix saved(current);
    glLoadIdentity();
    glMultMatrixd(saved.m);
    glMultMatrixd(wobbleMatrix.m);
}

void Model::draw(const std::vector<unsigned int>& textureIds)
{
    glPushMatrix();
    if (wobble)
        applyWobble();
    if (frustumCulling &&
        !frustum->boxInFrustum(boundingBox[0], boundingBox[1], boundingBox[2], boundingBox[3],
                               boundingBox[4], boundingBox[5])) {
        glPopMatrix();
        return;
    }
    if (!built) {
        glPopMatrix();
        return;
    }

    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, vertexArray.data());
    glNormalPointer(GL_DOUBLE, 0, normalArray.data());
    glTexCoordPointer(2, GL_DOUBLE, 0, texCoordArray.data());

    // Faces run in file order; a face with a texture binds it, a face without keeps what is
    // bound. Consecutive faces under the same binding go out in one call: the same triangles
    // in the same order as one begin/end each, at a fraction of the cost.
    bool bound = false;
    GLuint boundId = 0;
    int runStart = 0;
    auto drawRun = [this, &runStart](int end) {
        if (end > runStart)
            glDrawElements(GL_TRIANGLES, 3 * (end - runStart), GL_UNSIGNED_INT,
                           indexArray.data() + 3 * static_cast<std::size_t>(runStart));
        runStart = end;
    };
    for (int f = 0; f < faceCount; ++f) {
        const int texture = faceTextures[f];
        if (texture < 0)
            continue;
        // Drawing before the textures are loaded finds no id: the default texture stands in.
        const GLuint id = inRange(texture, textureIds.size()) ? textureIds[texture] : 0;
        if (bound && id == boundId)
            continue;
        drawRun(f);
        glBindTexture(GL_TEXTURE_2D, id);
        bound = true;
        boundId = id;
    }
    drawRun(faceCount);
    // glDrawElements leaves the current normal and texture coordinate alone, while one begin
    // and end per face leaves those of the last vertex drawn. Whatever is drawn next without
    // its own (the sprays, lit, straight after the second craft) takes its light from them.
    if (faceCount > 0) {
        const std::size_t last = indexArray[3 * static_cast<std::size_t>(faceCount) - 1];
        glNormal3dv(normalArray.data() + 3 * last);
        glTexCoord2dv(texCoordArray.data() + 2 * last);
    }

    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void Model::setFrustum(Frustum* newFrustum)
{
    frustum = newFrustum != nullptr ? newFrustum : &ownFrustum;
}

void Model::setFrustumCulling(bool enabled)
{
    frustumCulling = enabled;
}

void Model::setWobble(bool enabled)
{
    wobble = enabled;
}

void Model::setTime(double time)
{
    gModelTime = time;
}
