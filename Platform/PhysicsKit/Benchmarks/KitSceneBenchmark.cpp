// The kit's step and rays against the same world built and driven straight in Bullet: six boxes
// pushed over a floor through fifty trigger zones.
#include "Platform/PhysicsKit/Benchmarks/BenchmarkWorldSteps.h"
#include "Platform/PhysicsKit/Benchmarks/BulletReferenceWorld.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Orvex::Kit {
namespace {

using Layout = BenchmarkWorldLayout;

struct PlainAllocator : UserAllocator {
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 20 becomes 35 and then, with the low four bits cleared, 32.
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

struct Silent : UserOutputStream {
    void reportError(int32_t, const char*, const char*, int) override {}
    bool reportAssertViolation(const char*, const char*, int) override { return true; }
    void print(const char*) override {}
};

// Serves both as trigger and contact report, so both kinds of events feed one tally.
struct Counter : UserTriggerReport, UserContactReport {
    void onTrigger(Shape&, Shape&, uint32_t) override { ++count; }
    void onContactNotify(ContactPair&, uint32_t) override { ++count; }
    size_t count = 0;
};

// Handed by address to each kit world's SDK, so both objects stand at namespace scope and outlive
// the worlds.
PlainAllocator g_Allocator;
Silent g_Silent;

// The kit's world, with reports asked for every pair.
struct KitWorld {
    // Sets up the reports and pair flags before any actor is created, then adds floor, zones and
    // bodies from the same layout as the Bullet world.
    KitWorld() {
        sdk = Sdk::create(kSdkVersion, &g_Allocator, &g_Silent, SdkDesc{});
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        scene->setTiming(1.0f, 8, kTimeStepVariable);
        // The pair of groups 1 and 0 gets the reports; the moving bodies are put in group 1
        // further down.
        scene->setActorGroupPairFlags(1, 0, kNotifyOnStartTouch | kNotifyOnEndTouch | kNotifyOnTouch);
        scene->setUserTriggerReport(&reports);
        scene->setUserContactReport(&reports);
        AddStatic(Box(20, 0.5f, 20), Vec3{0, 0, 0});
        for (int i = 0; i < Layout::kTriggerCount; ++i) {
            ShapeDesc zone = Box(0.5f, 1, 0.5f);
            // Added to the default flags, which makes the box a trigger without dropping what it
            // already had.
            zone.shapeFlags |= kShapeTriggerFlags;
            AddStatic(zone, Layout::TriggerPosition(i));
        }
        for (int i = 0; i < Layout::kBodyCount; ++i) {
            BodyDesc body;
            body.mass = 1;
            body.massSpaceInertia = {1, 1, 1};
            ActorDesc actor;
            // Points at the local above, which has to stay alive until createActor has returned.
            actor.body = &body;
            actor.globalPose.t = Layout::BodyPosition(i);
            actor.shapes.push_back(Box(0.5f, 0.5f, 0.5f));
            bodies.push_back(scene->createActor(actor));
            bodies.back()->setGroup(1);
        }
    }
    // Runs before the members are destroyed, so the report object is still there while the SDK
    // shuts down.
    ~KitWorld() { sdk->release(); }

    // The dimensions are half extents, so Box(0.5, 0.5, 0.5) is a unit cube.
    static ShapeDesc Box(float x, float y, float z) {
        ShapeDesc box = ShapeDesc::box();
        box.dimensions = {x, y, z};
        return box;
    }
    void AddStatic(const ShapeDesc& shape, const Vec3& position) {
        ActorDesc actor;
        actor.globalPose.t = position;
        actor.shapes.push_back(shape);
        scene->createActor(actor);
    }
    // The push comes before simulate so that it counts in this step, and the blocking fetch at the
    // end finishes the step within the measured time.
    void Step() {
        for (Actor* body : bodies)
            body->addForce({0, 0, Layout::kPush}, kForce, true);
        scene->simulate(Layout::kStep);
        scene->flushStream();
        scene->fetchResults(true);
    }

    Sdk* sdk;
    Scene* scene;
    Counter reports;
    std::vector<Actor*> bodies;
};

void BM_KitSceneStep(benchmark::State& state) {
    RunWorldSteps<KitWorld>(state);
}
void BM_BulletStepSimulation(benchmark::State& state) {
    RunWorldSteps<BulletReferenceWorld>(state);
}
BENCHMARK(BM_KitSceneStep);
BENCHMARK(BM_BulletStepSimulation);

// Falls between the zones and bodies at x = -1 and x = 1, whose near sides are at -0.5 and 0.5,
// and meets the floor's top at y = 0.5.
const Ray kDown{{0.3f, 10, 0.2f}, {0, -1, 0}};

void BM_KitRaycastClosest(benchmark::State& state) {
    // The world is built once, outside the timed loop, and is not stepped, so each iteration casts
    // into the same scene.
    KitWorld world;
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.scene->raycastClosestShape(kDown, 100, hit, 0xFFFFFFFF));
}
const Vec3 kFrom{0.3f, 10, 0.2f};
// Lies 100 below the start, 10 - 100 = -90, to match the length limit given to the kit's rays.
const Vec3 kTo{0.3f, -90, 0.2f};

void BM_BulletRayTestClosest(benchmark::State& state) {
    BulletReferenceWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.RayTestClosest(kFrom, kTo));
}

struct CountHits : UserRaycastReport {
    // The comma counts the hit first and then returns true.
    bool onHit(const RaycastHit&) override { return ++hits, true; }
    size_t hits = 0;
};

void BM_KitRaycastAll(benchmark::State& state) {
    KitWorld world;
    // The tally runs on over all iterations; it is not reset between rays.
    CountHits hits;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.scene->raycastAllShapes(kDown, hits, 100, 0xFFFFFFFF));
}
void BM_BulletRayTestAll(benchmark::State& state) {
    BulletReferenceWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.RayTestAll(kFrom, kTo));
}
BENCHMARK(BM_KitRaycastClosest);
BENCHMARK(BM_BulletRayTestClosest);
BENCHMARK(BM_KitRaycastAll);
BENCHMARK(BM_BulletRayTestAll);

} // namespace
} // namespace Orvex::Kit
