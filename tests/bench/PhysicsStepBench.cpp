// One scene step (1/60 s, two sub-steps) with two four-wheel vehicles driving circles on an
// 80,000-triangle course mesh: through the physics layer, and the same scene in raw Bullet
// (rigid bodies with Bullet's own ray-cast vehicle), side by side. Both drive the same
// circle at the same speed (the same laws set each wheel's drive force and the front wheels'
// steering every step from the car's speed and turn rate, whatever its tyre model), so the
// ratio printed at the end compares like with like; the counters show the speed and turn
// radius each reached.
#include "platform/physics/NxPhysics.h"
#include "tests/platform/physics/TestStream.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kCells = 200; // 200 x 200 cells, two triangles each: 80,000 triangles
const float kSize = 400;
const float kStep = 1.0f / 60;
const float kWheelRadius = 0.4f; // m
const float kCruise = 10.0f;     // m/s
const float kCircle = 15.0f;     // m, radius of the circle both drive counter-clockwise

// Drive force per wheel (N) for a forward speed: the same law for both cars.
float driveForce(float forwardSpeed)
{
    return std::max(-1500.0f, std::min(1500.0f, 2000.0f * (kCruise - forwardSpeed)));
}

// Front steer angle (rad, counter-clockwise) after one step, from the last one and the turn
// rate about +y: pulls the turn rate to the circle's at the cruising speed.
float nextSteer(float steer, float turnRate)
{
    const float next = steer + 2.0f * (kCruise / kCircle - turnRate) * kStep;
    return std::max(-0.5f, std::min(0.5f, next));
}

struct Course {
    std::vector<float> points; // x, y, z
    std::vector<int> triangles;
    Course()
    {
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) {
                float x = -kSize / 2 + kSize * i / kCells, z = -kSize / 2 + kSize * j / kCells;
                points.insert(points.end(),
                              {x, 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.07f), z});
            }
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, d = c + 1;
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
    }
};

const Course& course()
{
    static Course c;
    return c;
}

class Counter : public NxUserContactReport {
public:
    void onContactNotify(NxContactPair&, NxU32) override { ++pairs; }
    int pairs = 0;
};

void BM_LayerStep(benchmark::State& state)
{
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    Counter counter;
    NxSceneDesc sceneDesc;
    sceneDesc.gravity.set(0, -10, 0);
    sceneDesc.userContactReport = &counter;
    NxScene* scene = sdk->createScene(sceneDesc);
    scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH);

    NxTriangleMeshDesc meshDesc;
    meshDesc.numVertices = course().points.size() / 3;
    meshDesc.numTriangles = course().triangles.size() / 3;
    meshDesc.pointStrideBytes = 12;
    meshDesc.triangleStrideBytes = 12;
    meshDesc.points = course().points.data();
    meshDesc.triangles = course().triangles.data();
    TestStream cooked;
    NxCookTriangleMesh(meshDesc, cooked);
    NxTriangleMeshShapeDesc meshShape;
    meshShape.meshData = sdk->createTriangleMesh(cooked);
    NxActorDesc ground;
    ground.shapes.pushBack(&meshShape);
    scene->createActor(ground);

    std::vector<NxWheelShape*> wheels;
    for (int v = 0; v < 2; ++v) {
        NxBoxShapeDesc chassis;
        chassis.dimensions.set(2, 0.4f, 1);
        NxWheelShapeDesc w[4];
        NxBodyDesc body;
        body.mass = 1000;
        NxActorDesc car;
        car.shapes.pushBack(&chassis);
        for (int i = 0; i < 4; ++i) {
            w[i].localPose.t.set(i < 2 ? 1.5f : -1.5f, -0.45f, (i & 1) ? -1 : 1);
            w[i].localPose.M.rotY(NxPi / 2);
            w[i].radius = kWheelRadius;
            w[i].suspensionTravel = 0.3f;
            w[i].suspension.spring = 40000;
            w[i].suspension.damper = 2000;
            w[i].inverseWheelMass = 0.1f;
            car.shapes.pushBack(&w[i]);
        }
        car.body = &body;
        car.globalPose.t.set(v * 20.0f, 1.2f, 0);
        NxActor* a = scene->createActor(car);
        for (NxU32 s = 0; s < a->getNbShapes(); ++s)
            if (NxWheelShape* ws = a->getShapes()[s]->isWheel())
                wheels.push_back(ws);
    }
    std::vector<NxActor*> cars = {scene->getActors()[1], scene->getActors()[2]};
    float steer[2] = {0, 0};
    for (auto _ : state) {
        for (size_t v = 0; v < cars.size(); ++v) {
            const NxVec3 forward = cars[v]->getGlobalOrientation().getColumn(0);
            const float torque = driveForce(cars[v]->getLinearVelocity().dot(forward)) *
                kWheelRadius / NX_WHEEL_TORQUE_UNIT;
            steer[v] = nextSteer(steer[v], cars[v]->getAngularVelocity().y);
            for (int i = 0; i < 4; ++i) {
                wheels[v * 4 + i]->setMotorTorque(torque);
                wheels[v * 4 + i]->setSteerAngle(i < 2 ? steer[v] : 0);
            }
        }
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }
    benchmark::DoNotOptimize(counter.pairs);
    NxActor* first = cars[0];
    const float speed = first->getLinearVelocity().magnitude();
    state.counters["speed"] = speed;
    state.counters["radius"] = speed / std::max(1e-6f, std::fabs(first->getAngularVelocity().y));
    state.counters["height"] = first->getGlobalPosition().y;
    NxWheelContactData contact;
    state.counters["contact"] = wheels[0]->getContact(contact) != nullptr;
    sdk->release();
}

// Same course and vehicles in Bullet alone: triangle mesh with internal-edge information,
// compound chassis, Bullet's ray-cast vehicle, two fixed sub-steps per step.
bool rawContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                     const btCollisionObjectWrapper* w1, int partId1, int index1)
{
    if (w1->getCollisionObject()->getCollisionShape()->getShapeType() ==
        TRIANGLE_MESH_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    return true;
}

void BM_RawBulletStep(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -10, 0));
    gContactAddedCallback = rawContactAdded;

    std::vector<int> tris(course().triangles);
    std::vector<float> pts(course().points);
    btTriangleIndexVertexArray arrays(tris.size() / 3, tris.data(), 12, pts.size() / 3, pts.data(),
                                      12);
    btBvhTriangleMeshShape mesh(&arrays, true);
    btTriangleInfoMap info;
    btGenerateInternalEdgeInfo(&mesh, &info);
    // A static rigid body: Bullet's vehicle ray caster only sees rigid bodies.
    btRigidBody ground(0, nullptr, &mesh);
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    world.addRigidBody(&ground);

    btBoxShape box(btVector3(2, 0.4f, 1));
    btCompoundShape compound;
    compound.addChildShape(btTransform::getIdentity(), &box);
    btVector3 inertia;
    compound.calculateLocalInertia(1000, inertia);
    btRaycastVehicle::btVehicleTuning tuning;
    btDefaultVehicleRaycaster raycaster(&world);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    for (int v = 0; v < 2; ++v) {
        btRigidBody::btRigidBodyConstructionInfo ci(1000, nullptr, &compound, inertia);
        ci.m_startWorldTransform.setOrigin(btVector3(v * 20.0f, 1.2f, 0));
        bodies.emplace_back(new btRigidBody(ci));
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
        vehicles.emplace_back(new btRaycastVehicle(tuning, bodies.back().get(), &raycaster));
        vehicles.back()->setCoordinateSystem(2, 1, 0);
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& w = vehicles.back()->addWheel(
                btVector3(i < 2 ? 1.5f : -1.5f, -0.45f, (i & 1) ? -1 : 1), btVector3(0, -1, 0),
                btVector3(0, 0, 1), 0.3f, 0.4f, tuning, i < 2);
            w.m_suspensionStiffness = 40;
        }
        world.addAction(vehicles.back().get());
    }
    float steer[2] = {0, 0};
    for (auto _ : state) {
        for (size_t v = 0; v < vehicles.size(); ++v) {
            const float force = driveForce(vehicles[v]->getCurrentSpeedKmHour() / 3.6f);
            steer[v] = nextSteer(steer[v], bodies[v]->getAngularVelocity().y());
            for (int i = 0; i < 4; ++i) {
                vehicles[v]->applyEngineForce(force, i);
                vehicles[v]->setSteeringValue(i < 2 ? steer[v] : 0, i);
            }
        }
        world.stepSimulation(kStep / 2, 0);
        world.stepSimulation(kStep / 2, 0);
    }
    const float speed = bodies[0]->getLinearVelocity().length();
    state.counters["speed"] = speed;
    state.counters["radius"] =
        speed / std::max(btScalar(1e-6), std::fabs(bodies[0]->getAngularVelocity().y()));
    state.counters["height"] = bodies[0]->getCenterOfMassPosition().y();
    for (auto& v : vehicles)
        world.removeAction(v.get());
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
}

// Keeps each benchmark's mean CPU time per step, for the ratio: on a shared machine the
// wall-clock time measures the neighbours too.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double mean(const std::string& name) const
    {
        auto found = times.find(name);
        if (found == times.end() || found->second.empty())
            return 0;
        double sum = 0;
        for (double t : found->second)
            sum += t;
        return sum / found->second.size();
    }

private:
    std::map<std::string, std::vector<double>> times;
};

} // namespace

BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = reporter.mean("BM_LayerStep");
    const double raw = reporter.mean("BM_RawBulletStep");
    if (layer > 0 && raw > 0)
        std::printf("CPU time per step, layer / raw Bullet = %.2f\n", layer / raw);
    benchmark::Shutdown();
    return 0;
}
