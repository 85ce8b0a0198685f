// The cloth scenes' jobs against a bare Bullet soft body stepped as often, and the cloth renderer's
// upload against a memcpy of the bytes it writes; each cloth a sheet of 25 x 40 = 1,000 vertices.
#include "Platform/PhysicsKit/Benchmarks/BulletSoftBodyReference.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Dynamics/Benchmarks/DynamicsBenchmarkClasses.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 40;
constexpr float kSide = 2;
// Used both as the cloth world's fixed time step and as the reference body's step, so the two
// sides simulate the same span per step.
constexpr float kStep = 0.02f;
constexpr uint32_t kUploaded = 1 | 2 | 4 | 8;

// A sheet facing up with normals and uvs, every vertex following one bone at full weight.
MeshHandle MakeSheet() {
    // The benchmarks' cloths share one mesh built here. Coordinates divide by the count less one,
    // so the last column, 39, lands exactly on x = 2 and u = 1.
    MeshHandle mesh = MakeMesh();
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            positions.emplace_back(kSide * float(c) / (kColumns - 1), 0.0f, kSide * float(r) / (kRows - 1));
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(float(c) / (kColumns - 1), float(r) / (kRows - 1));
        }
    // Stops one short in both directions because each quad reaches to the next row and column: 24
    // x 39 = 936 quads, or 5,616 indices, with the highest vertex 999 well within 16 bits.
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) {
            const auto corner = uint16_t(r * kColumns + c);
            // The first quad gives 0, 40, 1 and 1, 40, 41. The cross product of the edges 0 to 40
            // and 0 to 1 points along +y, so the faces agree with the normals set above.
            indices.insert(indices.end(), {corner, uint16_t(corner + kColumns), uint16_t(corner + 1), uint16_t(corner + 1),
                                           uint16_t(corner + kColumns), uint16_t(corner + kColumns + 1)});
        }
    mesh->SetVertices(positions);
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetUv(0, uvs.data(), uvs.size());
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    std::vector<BoneInfluence> skin(positions.size(), BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    mesh->SetBoneWeights(skin.data(), skin.size());
    Matrix4x4f pose;
    pose.SetIdentity();
    // One bind pose for the single bone that AddSkinnedCloth hands to its renderer.
    mesh->SetBindPoses(&pose, 1);
    return mesh;
}

// Physics, a stepped clock and the recording device, with cloth objects made on demand.
class ClothWorld {
public:
    // Classes are registered before any object is made, and physics is initialised before its
    // manager. The managers are then entered in the global context, which holds raw pointers while
    // this class keeps ownership.
    ClothWorld() {
        RegisterDynamicsBenchmarkClasses();
        InitializePhysics();
        m_Manager = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        m_Time->SetFixedDeltaTime(kStep);
        m_Time->SetSteppedFrames(true);
        m_Time->Update();
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = m_Manager.get();
        GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
        m_Mesh = MakeSheet();
    }
    // Takes the world down in an order that matters: the objects go while both managers are still
    // reachable through the context, the slots are cleared before the managers are deleted so that
    // none dangles, and physics is cleaned up last.
    ~ClothWorld() {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        m_Mesh.reset();
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = nullptr;
        GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
        // Reset by hand because members are otherwise destroyed only after this body, which would
        // be later than CleanupPhysics.
        m_Manager.reset();
        m_Time.reset();
        CleanupPhysics();
    }
    ClothWorld(const ClothWorld&) = delete;
    ClothWorld& operator=(const ClothWorld&) = delete;

    // A skinned cloth on a seen skinned renderer of the sheet; each lands in a cloth scene of its own.
    void AddSkinnedCloth() {
        GameObject& object = AddObject();
        auto& renderer = Add<SkinnedMeshRenderer>(object);
        renderer.SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
        // The object's own transform serves as the bone, so the sheet follows the object.
        renderer.SetBones({PPtr<Transform>(object.GetTransformComponent()->GetInstanceID())});
        m_Skinned.push_back(&Add<SkinnedCloth>(object));
        object.Activate();
        // No camera exists in this world to report the renderer as seen, so it is told directly.
        renderer.RendererBecameVisible();
    }
    ClothRenderer& AddInteractiveCloth() {
        GameObject& object = AddObject();
        Add<InteractiveCloth>(object).SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
        auto& renderer = Add<ClothRenderer>(object);
        object.Activate();
        return renderer;
    }
    // Advances the clock first, then lets each skinned cloth do its late update before the scenes
    // begin. Beginning and ending in the same call puts both halves of the cloth step inside one
    // measured iteration.
    void Frame() {
        m_Time->Update();
        for (SkinnedCloth* cloth : m_Skinned)
            cloth->LateUpdate();
        m_Manager->BeginClothScenes();
        m_Manager->EndClothScenes();
    }

    PhysicsManager& GetManager() const { return *m_Manager; }
    MeshTestDevice& GetDevice() { return m_Device; }

private:
    GameObject& AddObject() {
        auto* object =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        // The transform has to be attached first, since the next line reaches for it to place the
        // object.
        object->ProduceAndAttachComponent(Transform::kClassID, error);
        object->GetTransformComponent()->SetPosition(Vector3f(0, 2, 0));
        // Recorded so that the destructor can destroy it; nothing else here owns the object.
        m_GameObjects.push_back(object);
        return *object;
    }
    // T::kClassID selects the component to produce, which is what makes the downcast to T valid.
    // The error text is discarded.
    template <class T>
    static T& Add(GameObject& object) {
        std::string error;
        return *static_cast<T*>(object.ProduceAndAttachComponent(T::kClassID, error));
    }

    // Declared first, so it is built before the other members and destroyed after them.
    MeshTestDevice m_Device;
    std::unique_ptr<PhysicsManager> m_Manager;
    std::unique_ptr<TimeManager> m_Time;
    MeshHandle m_Mesh;
    std::vector<GameObject*> m_GameObjects;
    // Points at components that belong to the objects above; only Frame uses it, to drive their
    // late updates.
    std::vector<SkinnedCloth*> m_Skinned;
};

// As many cloth scenes as workers, one cloth each, a frame an iteration.
void BM_ClothScenesOnWorkers(benchmark::State& state) {
    const auto workers = int32_t(state.range(0));
    ClothWorld world;
    for (int32_t i = 0; i < workers; ++i)
        world.AddSkinnedCloth();
    // Declared after world and therefore destroyed before it, which is why the manager and the
    // device must let go of it once the loop ends.
    JobScheduler scheduler(workers, JobScheduler::kGroupCount, -1);
    world.GetManager().SetClothJobScheduler(&scheduler);
    world.GetDevice().SetSkinningJobScheduler(&scheduler);
    for (auto _ : state)
        world.Frame();
    world.GetManager().SetClothJobScheduler(nullptr);
    world.GetDevice().SetSkinningJobScheduler(nullptr);
    // Counts one item per cloth and frame, so the rate compares directly with the soft body steps
    // counted below.
    state.SetItemsProcessed(state.iterations() * workers);
}
// Wall time is measured because the work is meant for worker threads, whose CPU time the benchmark
// thread's own clock would miss.
BENCHMARK(BM_ClothScenesOnWorkers)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

// One soft body stepped as many times, one after another.
void BM_BareSoftBodySteppedAlone(benchmark::State& state) {
    // Takes the same arguments as the worker counts above: with 4, four cloths in parallel stand
    // against four steps in sequence.
    const auto steps = int32_t(state.range(0));
    Kit::BulletSoftBodyReference reference(kRows, kColumns, kSide);
    for (auto _ : state)
        for (int32_t i = 0; i < steps; ++i)
            reference.Step(kStep);
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_BareSoftBodySteppedAlone)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

// Runs no frames: the world is set up outside the timed loop, and each iteration repeats the
// upload alone with the same channel mask.
void BM_ClothRendererUpload(benchmark::State& state) {
    ClothWorld world;
    ClothRenderer& renderer = world.AddInteractiveCloth();
    for (auto _ : state)
        renderer.UploadVertices(kUploaded);
}
BENCHMARK(BM_ClothRendererUpload);

// The bytes of the same upload: position, normal, colour and uv of 1,000 vertices.
void BM_MemcpyClothVertices(benchmark::State& state) {
    // 36 bytes a vertex, 36,000 in all.
    const size_t bytes = size_t(kRows) * kColumns * (12 + 12 + 4 + 8);
    std::vector<uint8_t> source(bytes, 1), destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        // A compiler barrier that makes memory count as used after each copy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyClothVertices);

} // namespace

} // namespace Orvex
