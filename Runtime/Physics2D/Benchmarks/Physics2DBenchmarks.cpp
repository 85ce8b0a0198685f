// The 2D module's fixed step over 1,000 resting boxes against the library stepping the same
// bodies alone, and a concave polygon collider's rebuild against the tessellator cutting its outline.
#include "Platform/Tessellator/PolygonTessellator.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

namespace {

// 50 columns of 20 make the 1,000 boxes. Both step benchmarks take their layout, step length and
// settling from these constants, so they must go on sharing them to stay comparable.
constexpr int kColumns = 50;
constexpr int kRows = 20;
constexpr float kStep = 0.02f;
// 200 steps of 0.02 are four simulated seconds, spent before timing starts so that falling and
// first contacts stay out of the measurement.
constexpr int kSettleSteps = 200;

// Works from the last component to the first, so the Transform that was attached first goes last.
// The component pointer is taken before detaching, as the list no longer holds it afterwards.
void DestroyWithComponents(GameObject* gameObject) {
    while (gameObject->GetComponentCount() != 0) {
        Component* component = gameObject->GetComponentAt(gameObject->GetComponentCount() - 1);
        component->Deactivate(0);
        gameObject->DetachComponentAt(gameObject->GetComponentCount() - 1);
        DestroySingleObject(component);
    }
    DestroySingleObject(gameObject);
}

// Centres run from -37.5 to 49 * 1.5 - 37.5 = 36. Unit boxes thus stand 0.5 apart, inside the
// ground's -40 to 40.
float ColumnX(int column) {
    return float(column) * 1.5f - 37.5f;
}

// The ground's top is at 0.5, so a unit box centred at 1 just touches it, and each higher row
// rests on the one below without overlap.
float RowY(int row) {
    return 1.0f + float(row) * 1.0f;
}

// The world as engine objects: a ground box and, when stacked, stacks of unit boxes, settled.
class EngineWorld {
public:
    explicit EngineWorld(bool stacked) {
        // Class registration belongs to the process, while a world is built on every call of a
        // benchmark function, which the benchmark library may repeat to find its iteration count.
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterAllClasses();
            RegisterPhysics2DClassCallbacks();
            Object::InitializeAllClasses();
            CreateMessageHandlerTable();
            Object::CallInitializeClassCallbacks();
            FinalizeMessageHandlers();
        });
        Physics2DModule::Initialize();
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        m_Time->SetFixedDeltaTime(kStep);
        // The slot gets a plain pointer while m_Time keeps ownership, so it must be cleared before
        // this object's members are destroyed.
        GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
        // No rigid body: the boxes need something fixed to rest on.
        Make("ground", 0.0f, 0.0f, 80.0f, false);
        if (!stacked)
            return;
        for (int column = 0; column < kColumns; ++column)
            for (int row = 0; row < kRows; ++row)
                Make("box", ColumnX(column), RowY(row), 1.0f, true);
        for (int step = 0; step < kSettleSteps; ++step)
            GetPhysics2DManager()->Step();
    }
    // The objects go while the physics module is still up, and the module shuts down after them.
    // The time manager outlives this whole body, being a member.
    ~EngineWorld() {
        for (GameObject* gameObject : m_Objects)
            DestroyWithComponents(gameObject);
        GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
        Physics2DModule::Shutdown();
    }

private:
    void Make(const char* name, float x, float y, float width, bool body) {
        auto* gameObject =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        std::string error;
        gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
        gameObject->GetTransformComponent()->SetPosition(Vector3f(x, y, 0.0f));
        if (body)
            gameObject->ProduceAndAttachComponent(Rigidbody2D::kClassID, error);
        auto* box = static_cast<BoxCollider2D*>(gameObject->ProduceAndAttachComponent(BoxCollider2D::kClassID, error));
        // Set ahead of Activate because SetSize only stores the value and rebuilds no fixture.
        box->SetSize(Vector2f{width, 1.0f});
        gameObject->Activate();
        for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
            gameObject->GetComponentAt(i)->OnLoaded(0);
        m_Objects.push_back(gameObject);
    }

    std::unique_ptr<TimeManager> m_Time;
    std::vector<GameObject*> m_Objects;
};

void ModuleFixedStep(benchmark::State& state) {
    // Building and settling happen here, outside the timed loop, which then holds nothing but the
    // step.
    EngineWorld world(true);
    for (auto _ : state)
        GetPhysics2DManager()->Step();
}

// The same bodies straight in the library, with the library's own mass and no listener.
void LibraryStepAlone(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDefinition;
    b2Body* ground = world.CreateBody(&groundDefinition);
    b2PolygonShape groundShape;
    // Half extents: the same 80 by 1 ground as in EngineWorld.
    groundShape.SetAsBox(40.0f, 0.5f);
    ground->CreateFixture(&groundShape, 0.0f);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    // Bodies are created in the same column and row order as the engine's boxes.
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position.Set(ColumnX(column), RowY(row));
            definition.angularDamping = 0.05f;
            b2FixtureDef fixture;
            // One shape serves all the boxes, since the library clones it for each fixture.
            fixture.shape = &boxShape;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            world.CreateBody(&definition)->CreateFixture(&fixture);
        }
    for (int step = 0; step < kSettleSteps; ++step)
        world.Step(kStep, 8, 3);
    for (auto _ : state)
        world.Step(kStep, 8, 3);
}

// A 64-point star: concave, one outline.
Polygon2D::Path StarOutline() {
    Polygon2D::Path points;
    // Even points are tips at radius 2, odd ones notches at 1.2. A straight line between
    // neighbouring tips passes at about 1.99, far outside the notch, so all 32 notches are
    // concave. The first point is not repeated at the end.
    for (int i = 0; i < 64; ++i) {
        const float angle = 6.2831855f * float(i) / 64.0f;
        const float radius = (i % 2 == 0) ? 2.0f : 1.2f;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

void PolygonColliderRebuild(benchmark::State& state) {
    // Only the ground is made, so that the module and its world are running without the boxes'
    // cost.
    EngineWorld world(false);
    std::string error;
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
    auto* polygon =
        static_cast<PolygonCollider2D*>(gameObject->ProduceAndAttachComponent(PolygonCollider2D::kClassID, error));
    polygon->GetPolygon().SetPath(0, StarOutline());
    gameObject->Activate();
    for (auto _ : state) {
        polygon->RecreateFixtures(0, nullptr);
        benchmark::DoNotOptimize(polygon->GetFixtures().size());
        // The step between two rebuilds takes the new pieces into the broad phase, as in a game.
        state.PauseTiming();
        // A step of zero seconds moves nothing, and the paused timer leaves it out of the result.
        GetPhysics2DWorld()->Step(0.0f, 1, 1);
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(polygon->GetFixtures().size());
    // The world does not list this object, so it is destroyed here, before the world's destructor
    // shuts the module down.
    DestroyWithComponents(gameObject);
}

// Cuts the same star as the collider benchmark, converted once before the loop, so the gap between
// the two results is the cost of everything around the cutting.
void TessellatorAlone(benchmark::State& state) {
    std::vector<std::vector<PolygonTessellator::Point>> contours(1);
    for (const Polygon2D::Point& point : StarOutline())
        contours[0].push_back({point.x, point.y});
    std::vector<PolygonTessellator::Point> corners;
    for (auto _ : state) {
        PolygonTessellator::Triangulate(contours, PolygonTessellator::Winding::kOdd, corners);
        // Keeps the compiler from dropping work whose result is otherwise unread.
        benchmark::DoNotOptimize(corners.data());
    }
}

BENCHMARK(ModuleFixedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryStepAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(PolygonColliderRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(TessellatorAlone)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace Orvex
