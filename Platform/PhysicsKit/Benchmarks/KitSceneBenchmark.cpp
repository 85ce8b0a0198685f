// The kit's step and rays against the same world built and driven straight in Bullet: six boxes
// pushed over a floor through fifty trigger zones.
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Orvex::Kit {
namespace {

constexpr int kBodyCount = 6;
constexpr int kTriggerCount = 50;
constexpr float kStep = 0.02f;

float TriggerX(int i) {
    return float(i % 10) * 2.0f - 9.0f;
}
float TriggerZ(int i) {
    return float(i / 10) * 2.0f - 4.0f;
}

struct PlainAllocator : UserAllocator {
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

struct Silent : UserOutputStream {
    void reportError(int32_t, const char*, const char*, int) override {}
    bool reportAssertViolation(const char*, const char*, int) override { return true; }
    void print(const char*) override {}
};

struct Counter : UserTriggerReport, UserContactReport {
    void onTrigger(Shape&, Shape&, uint32_t) override { ++count; }
    void onContactNotify(ContactPair&, uint32_t) override { ++count; }
    size_t count = 0;
};

PlainAllocator g_Allocator;
Silent g_Silent;

// The kit's world, with reports asked for every pair.
struct KitWorld {
    KitWorld() {
        sdk = Sdk::create(kSdkVersion, &g_Allocator, &g_Silent, SdkDesc{});
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        scene->setTiming(1.0f, 8, kTimeStepVariable);
        scene->setActorGroupPairFlags(1, 0, kNotifyOnStartTouch | kNotifyOnEndTouch | kNotifyOnTouch);
        scene->setUserTriggerReport(&reports);
        scene->setUserContactReport(&reports);
        AddStatic(Box(20, 0.5f, 20), 0, 0, 0);
        for (int i = 0; i < kTriggerCount; ++i) {
            ShapeDesc zone = Box(0.5f, 1, 0.5f);
            zone.shapeFlags |= kShapeTriggerFlags;
            AddStatic(zone, TriggerX(i), 1.5f, TriggerZ(i));
        }
        for (int i = 0; i < kBodyCount; ++i) {
            BodyDesc body;
            body.mass = 1;
            body.massSpaceInertia = {1, 1, 1};
            ActorDesc actor;
            actor.body = &body;
            actor.globalPose.t = {float(i) * 2.0f - 5.0f, 1.0f, -4.0f};
            actor.shapes.push_back(Box(0.5f, 0.5f, 0.5f));
            bodies.push_back(scene->createActor(actor));
            bodies.back()->setGroup(1);
        }
    }
    ~KitWorld() { sdk->release(); }

    static ShapeDesc Box(float x, float y, float z) {
        ShapeDesc box = ShapeDesc::box();
        box.dimensions = {x, y, z};
        return box;
    }
    void AddStatic(const ShapeDesc& shape, float x, float y, float z) {
        ActorDesc actor;
        actor.globalPose.t = {x, y, z};
        actor.shapes.push_back(shape);
        scene->createActor(actor);
    }
    void Step() {
        for (Actor* body : bodies)
            body->addForce({0, 0, 20}, kForce, true);
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(true);
    }

    Sdk* sdk;
    Scene* scene;
    Counter reports;
    std::vector<Actor*> bodies;
};

// The same world made of Bullet's own objects.
struct BulletWorld {
    BulletWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        AddStatic(new btBoxShape(btVector3(20, 0.5f, 20)), 0, 0, 0, 0);
        for (int i = 0; i < kTriggerCount; ++i)
            AddStatic(new btBoxShape(btVector3(0.5f, 1, 0.5f)), TriggerX(i), 1.5f, TriggerZ(i),
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        for (int i = 0; i < kBodyCount; ++i) {
            shapes.emplace_back(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(),
                                                          btVector3(1, 1, 1));
            bodies.emplace_back(new btRigidBody(info));
            bodies.back()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(float(i) * 2 - 5, 1, -4)));
            world.addRigidBody(bodies.back().get());
        }
    }
    ~BulletWorld() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        for (auto& object : statics)
            world.removeCollisionObject(object.get());
    }
    void AddStatic(btCollisionShape* shape, float x, float y, float z, int flags) {
        shapes.emplace_back(shape);
        statics.emplace_back(new btCollisionObject());
        statics.back()->setCollisionShape(shape);
        statics.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | flags);
        statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)));
        world.addCollisionObject(statics.back().get());
    }
    void Step() {
        for (auto& body : bodies) {
            body->activate(true);
            body->applyCentralForce(btVector3(0, 0, 20));
        }
        world.stepSimulation(kStep, 0, kStep);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Each iteration is one step; the world starts over every 250 steps so the boxes stay on the floor.
template <class World>
void RunSteps(benchmark::State& state) {
    auto world = std::make_unique<World>();
    int steps = 0;
    for (auto _ : state) {
        if (++steps == 250) {
            state.PauseTiming();
            world = std::make_unique<World>();
            steps = 0;
            state.ResumeTiming();
        }
        world->Step();
    }
}

void BM_KitSceneStep(benchmark::State& state) {
    RunSteps<KitWorld>(state);
}
void BM_BulletStepSimulation(benchmark::State& state) {
    RunSteps<BulletWorld>(state);
}
BENCHMARK(BM_KitSceneStep);
BENCHMARK(BM_BulletStepSimulation);

const Ray kDown{{0.3f, 10, 0.2f}, {0, -1, 0}};

void BM_KitRaycastClosest(benchmark::State& state) {
    KitWorld world;
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.scene->raycastClosestShape(kDown, 100, hit, 0xFFFFFFFF));
}
void BM_BulletRayTestClosest(benchmark::State& state) {
    BulletWorld world;
    world.world.updateAabbs();
    const btVector3 from(0.3f, 10, 0.2f), to(0.3f, -90, 0.2f);
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.world.rayTest(from, to, closest);
        benchmark::DoNotOptimize(closest.m_collisionObject);
    }
}

struct CountHits : UserRaycastReport {
    bool onHit(const RaycastHit&) override { return ++hits, true; }
    size_t hits = 0;
};

void BM_KitRaycastAll(benchmark::State& state) {
    KitWorld world;
    CountHits hits;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.scene->raycastAllShapes(kDown, hits, 100, 0xFFFFFFFF));
}
void BM_BulletRayTestAll(benchmark::State& state) {
    BulletWorld world;
    world.world.updateAabbs();
    const btVector3 from(0.3f, 10, 0.2f), to(0.3f, -90, 0.2f);
    for (auto _ : state) {
        btCollisionWorld::AllHitsRayResultCallback all(from, to);
        world.world.rayTest(from, to, all);
        benchmark::DoNotOptimize(all.m_collisionObjects.size());
    }
}
BENCHMARK(BM_KitRaycastClosest);
BENCHMARK(BM_BulletRayTestClosest);
BENCHMARK(BM_KitRaycastAll);
BENCHMARK(BM_BulletRayTestAll);

} // namespace
} // namespace Orvex::Kit
