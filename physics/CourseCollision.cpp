#include "physics/CourseCollision.h"

#include "physics/Stream.h"

#include <cstring>
#include <utility>

NxMaterialIndex gSteepMaterial = 0;
NxMaterialIndex gSlopeMaterial = 0;
NxMaterialIndex gGentleMaterial = 0;
NxMaterialIndex gFlatMaterial = 0;

std::vector<NxVec3> gCollisionVertices;
std::vector<NxU32> gCollisionTriangles;
std::vector<NxMaterialIndex> gCollisionMaterials;

namespace {

struct CourseMaterial {
    NxMaterialIndex* index;
    NxReal dynamicFriction;
    NxReal staticFriction;
    NxReal restitution;
};

// Created in this order. Steep faces are slippery and bouncy so that a craft slides off
// rock instead of climbing it; medium slopes hold best.
const CourseMaterial kCourseMaterials[] = {
    {&gSteepMaterial, 0.05f, 0.05f, 1.0f},
    {&gSlopeMaterial, 0.9f, 1.2f, 0.3f},
    {&gGentleMaterial, 0.2f, 0.8f, 0.0f},
    {&gFlatMaterial, 0.4f, 0.4f, 0.1f},
};

// The box under every course model: its top face is the water surface y = 0 and it reaches
// from -11000 to 9000 in x and z, under the whole course and the water plane.
const NxVec3 kWaterBoxHalfExtents(10000, 1, 10000);
const NxVec3 kWaterBoxPosition(-1000, -1, -1000);

template <typename T> void release(std::vector<T>& values)
{
    std::vector<T>().swap(values);
}

// The working arrays' materials, by the running slope over the faces in order.
void assignWorkingMaterials()
{
    const int faceCount = static_cast<int>(gCollisionTriangles.size() / 3);
    gCollisionMaterials.assign(faceCount, 0);
    float slope = 0.0f;
    for (int t = 0; t < faceCount; ++t)
        slope = assignTriangleMaterial(t, slope);
}

// Cooks the working arrays into a triangle mesh; null when there is nothing to cook or the
// cooker refuses it.
NxTriangleMesh* cookWorkingArrays(NxPhysicsSDK& sdk)
{
    if (gCollisionTriangles.empty())
        return nullptr;
    NxTriangleMeshDesc desc;
    desc.numVertices = static_cast<NxU32>(gCollisionVertices.size());
    desc.numTriangles = static_cast<NxU32>(gCollisionTriangles.size() / 3);
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = gCollisionVertices.data();
    desc.triangles = gCollisionTriangles.data();
    desc.flags = 0;
    desc.materialIndexStride = sizeof(NxMaterialIndex);
    desc.materialIndices = gCollisionMaterials.data();

    NxInitCooking(nullptr, nullptr);
    MemoryWriteBuffer writeBuffer;
    if (!NxCookTriangleMesh(desc, writeBuffer))
        return nullptr;
    return sdk.createTriangleMesh(MemoryReadBuffer(writeBuffer.data, writeBuffer.currentSize));
}

} // namespace

void setCourseDefaultMaterial(NxScene& scene)
{
    NxMaterial* defaultMaterial = scene.getMaterialFromIndex(0);
    defaultMaterial->setRestitution(0.0f);
    defaultMaterial->setStaticFriction(0.5f);
    defaultMaterial->setDynamicFriction(0.5f);
}

NxActor* createWaterBox(NxScene& scene)
{
    NxBoxShapeDesc box;
    box.dimensions = kWaterBoxHalfExtents;
    box.localPose.t = kWaterBoxPosition;
    NxActorDesc boxActor;
    boxActor.shapes.pushBack(&box);
    return scene.createActor(boxActor);
}

void createCourseMaterials(NxScene& scene)
{
    setCourseDefaultMaterial(scene);

    NxMaterialDesc materialDesc;
    for (const CourseMaterial& course : kCourseMaterials) {
        materialDesc.dynamicFriction = course.dynamicFriction;
        materialDesc.staticFriction = course.staticFriction;
        materialDesc.restitution = course.restitution;
        NxMaterial* material = scene.createMaterial(materialDesc);
        // A refused material leaves its triangles on the default one.
        *course.index = material != nullptr ? material->getMaterialIndex() : 0;
    }
}

void addCourseModelCollision(NxScene& scene, std::vector<NxVec3> vertices,
                             std::vector<NxU32> triangles)
{
    gCollisionVertices = std::move(vertices);
    gCollisionTriangles = std::move(triangles);
    assignWorkingMaterials();
    // A model without triangles (its file was missing) gets no mesh actor.
    NxTriangleMesh* mesh = cookWorkingArrays(scene.getPhysicsSDK());
    release(gCollisionVertices);
    release(gCollisionTriangles);
    release(gCollisionMaterials);
    if (mesh != nullptr) {
        NxTriangleMeshShapeDesc meshShape;
        meshShape.meshData = mesh;
        NxActorDesc meshActor;
        meshActor.shapes.pushBack(&meshShape);
        NxActor* actor = scene.createActor(meshActor);
        if (actor != nullptr)
            actor->userData = nullptr;
    }

    // One box per model, all of them coincident.
    createWaterBox(scene);
}

float assignTriangleMaterial(int t, float previous)
{
    const NxVec3& p0 = gCollisionVertices[gCollisionTriangles[3 * t]];
    const NxVec3& p1 = gCollisionVertices[gCollisionTriangles[3 * t + 1]];
    const NxVec3& p2 = gCollisionVertices[gCollisionTriangles[3 * t + 2]];
    NxVec3 normal = (p1 - p0).cross(p2 - p0);
    normal.normalize();

    float slope = 1.0f - normal.y;
    slope = slope + previous;
    slope = slope / 2.0f;

    NxMaterialIndex material;
    if (slope > 0.25f)
        material = gSteepMaterial;
    else if (slope > 0.2f)
        material = gSlopeMaterial;
    else if (slope > 0.1f)
        material = gGentleMaterial;
    else
        material = gFlatMaterial;
    gCollisionMaterials[t] = material;
    return slope;
}

float randomUnit()
{
    static NxU32 value = 306337278u;
    value ^= value << 13;
    value = (value * value * 15731u + 789221u) * value + 1376312589u;
    value &= 0x7fffffffu;
    const float result = static_cast<float>(1.0 - value / 1073741824.0);
    std::memcpy(&value, &result, sizeof value);
    return result;
}

void emptyCollisionHelper() { }
