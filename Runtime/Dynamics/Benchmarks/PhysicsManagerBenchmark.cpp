// The physics manager's fixed step and segment casts against the same world built and driven
// straight in Bullet: six boxes pushed over a floor through fifty trigger zones.
#include "Platform/PhysicsKit/Benchmarks/BenchmarkWorldSteps.h"
#include "Platform/PhysicsKit/Benchmarks/BulletReferenceWorld.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/Benchmarks/DynamicsBenchmarkClasses.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

namespace {

using Layout = Kit::BenchmarkWorldLayout;
using Kit::BulletReferenceWorld;
using Kit::RunWorldSteps;

// Carries the layout's kit vectors over to engine vectors, so both worlds take their positions
// from the same source.
Vector3f FromLayout(const Kit::Vec3& v) {
    return Vector3f(v.x, v.y, v.z);
}

// The benchmark world as engine objects under a physics manager of 0.02 s fixed steps.
class ManagerWorld {
public:
    // Registers the classes, starts physics and puts both managers in the context before any box
    // is made, since producing and activating components relies on all three.
    ManagerWorld() {
        RegisterDynamicsBenchmarkClasses();
        InitializePhysics();
        m_Manager = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        // The step length comes from the shared layout and is set before the first Simulate.
        m_Time->SetFixedDeltaTime(Layout::kStep);
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = m_Manager.get();
        GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
        // The floor is 40 x 1 x 40 around the origin, so its top lies at y = 0.5. It has no
        // Rigidbody.
        AddBox(Vector3f::zero, Vector3f(40, 1, 40), false, nullptr);
        // The zones are bodiless too: 1 x 2 x 1 boxes marked as triggers.
        for (int i = 0; i < Layout::kTriggerCount; ++i)
            AddBox(FromLayout(Layout::TriggerPosition(i)), Vector3f(1, 2, 1), true, nullptr);
        for (int i = 0; i < Layout::kBodyCount; ++i) {
            Rigidbody* body = nullptr;
            AddBox(FromLayout(Layout::BodyPosition(i)), Vector3f(1, 1, 1), false, &body);
            m_Bodies.push_back(body);
        }
    }
    // Components go first, then their objects, then the context slots, the managers and last the
    // physics module. Each stage may still use the ones after it, so the order must hold.
    ~ManagerWorld() {
        for (GameObject* gameObject : m_GameObjects) {
            // The count shrinks with each detach, so the loop ends when the object is bare.
            while (gameObject->GetComponentCount() != 0) {
                Component* component = gameObject->GetComponentAt(gameObject->GetComponentCount() - 1);
                gameObject->DetachComponentAt(gameObject->GetComponentCount() - 1);
                DestroySingleObject(component);
            }
            DestroySingleObject(gameObject);
        }
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = nullptr;
        GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
        // Explicit resets, since automatic member destruction would run only after CleanupPhysics.
        m_Manager.reset();
        m_Time.reset();
        CleanupPhysics();
    }
    ManagerWorld(const ManagerWorld&) = delete;
    ManagerWorld& operator=(const ManagerWorld&) = delete;

    // Pushes every body along z and then runs the manager once. Triggers and floor get no force.
    void Step() {
        for (Rigidbody* body : m_Bodies)
            body->AddForce(Vector3f(0, 0, Layout::kPush), 0);
        m_Manager->Simulate();
    }

private:
    // Makes one game object with a Transform and a BoxCollider, and a Rigidbody only if body is
    // non-null, in which case the new body is written there.
    void AddBox(const Vector3f& position, const Vector3f& size, bool trigger, Rigidbody** body) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_GameObjects.push_back(gameObject);
        std::string error;
        gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
        // Placed before the collider exists, so the box is first built at its final position.
        gameObject->GetTransformComponent()->SetPosition(position);
        if (body != nullptr)
            *body =
                static_cast<Rigidbody*>(gameObject->ProduceAndAttachComponent(Rigidbody::kClassID, error));
        auto* box =
            static_cast<BoxCollider*>(gameObject->ProduceAndAttachComponent(BoxCollider::kClassID, error));
        // Trigger state and size are given before activation. While the collider has no shape,
        // SetSize merely stores the value, and Create later reads it.
        box->SetIsTrigger(trigger);
        box->SetSize(size);
        gameObject->Activate();
        if (body != nullptr)
            (*body)->OnLoaded(0);
        // The box is loaded after its body, so the body has been set up by the time the collider's
        // own loading runs.
        box->OnLoaded(0);
    }

    std::unique_ptr<PhysicsManager> m_Manager;
    std::unique_ptr<TimeManager> m_Time;
    std::vector<GameObject*> m_GameObjects;
    // Borrowed pointers for Step; the game objects hold the bodies.
    std::vector<Rigidbody*> m_Bodies;
};

// Timed by the same template as the Bullet world below, so the two results can be set side by
// side.
void BM_PhysicsManagerSimulate(benchmark::State& state) {
    RunWorldSteps<ManagerWorld>(state);
}
void BM_BulletStepSimulation(benchmark::State& state) {
    RunWorldSteps<BulletReferenceWorld>(state);
}
BENCHMARK(BM_PhysicsManagerSimulate);
BENCHMARK(BM_BulletStepSimulation);

// 1000 segments fill 25 rows of 40, which the grid arithmetic in MakeSegments relies on.
constexpr int kSegmentCount = 1000;

// Vertical segments over a 40 x 25 grid across the floor, through the zones and the boxes' lane.
std::vector<IRaycast::Segment> MakeSegments() {
    std::vector<IRaycast::Segment> segments;
    for (int i = 0; i < kSegmentCount; ++i) {
        // The remainder picks the column: x runs from -10 to 9.5 in steps of 0.5.
        const float x = float(i % 40) * 0.5f - 10.0f;
        // Integer division picks the row: i = 999 gives row 24 and z = 6, while i = 0 gives z =
        // -6.
        const float z = float(i / 40) * 0.5f - 6.0f;
        // Each segment falls from y = 12 to y = -1, right through the floor's span of -0.5 to 0.5,
        // so even one that misses all boxes and zones still meets the floor.
        segments.push_back(IRaycast::Segment{i, Vector3f(x, 12, z), Vector3f(x, -1, z)});
    }
    return segments;
}

// Measures the engine's batch call: one iteration casts all 1000 segments. World, segments and
// result storage are made outside the timed loop.
void BM_RaycastSegments(benchmark::State& state) {
    ManagerWorld world;
    // Both cast benchmarks run exactly one step first, so the boxes have moved for the same time
    // in each world.
    world.Step();
    const std::vector<IRaycast::Segment> segments = MakeSegments();
    // One slot per segment, allocated once and written over by each iteration.
    std::vector<IRaycast::SegmentHit> hits(segments.size());
    // Fetched after the world is built, because the pointer is dereferenced at once and the
    // interface must exist by then.
    IRaycast& raycast = *GetIRaycast();
    for (auto _ : state)
        benchmark::DoNotOptimize(raycast.RaycastSegments(segments, hits, 0xFFFFFFFF, false));
}
// One iteration is again 1000 casts, but as separate calls, so its time compares directly with one
// batch above. Converting the end points to kit vectors is inside the timed part.
void BM_BulletRayTestPerSegment(benchmark::State& state) {
    BulletReferenceWorld world;
    world.Step();
    const std::vector<IRaycast::Segment> segments = MakeSegments();
    for (auto _ : state)
        for (const IRaycast::Segment& segment : segments)
            benchmark::DoNotOptimize(
                world.RayTestClosest(Kit::Vec3{segment.start.x, segment.start.y, segment.start.z},
                                     Kit::Vec3{segment.end.x, segment.end.y, segment.end.z}));
}
BENCHMARK(BM_RaycastSegments);
BENCHMARK(BM_BulletRayTestPerSegment);

} // namespace
} // namespace Orvex
