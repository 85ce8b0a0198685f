// The frame's skinning of 200 visible skinned mesh renderers, with the deformations on no worker
// and on every worker, against a plain loop deforming the same meshes with the same bone matrices.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshDeformation.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/Benchmarks/QuietDevice.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Each timed pass covers 200 x 500 = 100,000 vertices; the item counts below are built from these
// constants, so the rates follow when the sizes change.
constexpr int kRendererCount = 200;
// The strip's indices are 16-bit, so this must not exceed 65,536.
constexpr int kVertexCount = 500;
constexpr int kBoneCount = 16;

MeshHandle MakeSkinnedStrip() {
    MeshHandle mesh = MakeMesh();
    std::vector<BoneInfluence> skin(kVertexCount);
    std::vector<Vector3f> positions(kVertexCount), normals(kVertexCount, Vector3f(0, 1, 0));
    std::vector<Vector4f> tangents(kVertexCount, Vector4f(1, 0, 0, 1));
    for (int v = 0; v < kVertexCount; ++v) {
        const int bone = v % kBoneCount;
        // The four weights add up to 1, and the bone indices wrap round the skeleton: vertex 15
        // uses bones 15, 0, 1 and 2. Without the remainder the last vertices of each sixteen would
        // name bones that do not exist.
        skin[size_t(v)] = {{0.4f, 0.3f, 0.2f, 0.1f}, {bone, (bone + 1) % kBoneCount, (bone + 2) % kBoneCount, (bone + 3) % kBoneCount}};
        // A grid 25 wide and 20 high with a sine ripple in z: vertex 27 lies at x = 2, y = 1.
        positions[size_t(v)] = Vector3f(float(v % 25), float(v / 25), std::sin(float(v)));
    }
    mesh->SetBoneWeights(skin.data(), skin.size());
    mesh->SetVertices(positions);
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetTangents(tangents.data(), tangents.size());
    std::vector<uint16_t> indices;
    // The sum is computed as int, so the test cannot wrap; the last start is 497, which gives 498
    // overlapping triangles.
    for (uint16_t i = 0; i + 2 < kVertexCount; ++i)
        indices.insert(indices.end(), {i, uint16_t(i + 1), uint16_t(i + 2)});
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    std::vector<Matrix4x4f> poses(kBoneCount);
    for (Matrix4x4f& pose : poses)
        pose.SetIdentity();
    // One bind pose for each bone index the influences can name.
    mesh->SetBindPoses(poses.data(), poses.size());
    return mesh;
}

// 200 visible renderers of one mesh over one skeleton of bones, each bone moved and turned.
struct SkinnedCrowd {
    SkinnedCrowd() {
        RegisterRendererTestClasses();
        SetGfxDevice(&device);
        ShaderLang::InstallShaderLangServices();
        mesh = MakeSkinnedStrip();
        std::vector<PPtr<Transform>> bones;
        for (int b = 0; b < kBoneCount; ++b) {
            GameObject& bone = MakeActiveObject();
            AddComponent<Transform>(bone).SetPosition(Vector3f(float(b), 0.5f, 0));
            // 0.3826834 and 0.9238795 are the sine and cosine of 22.5 degrees, half of the
            // 45-degree turn.
            bone.GetTransformComponent()->SetRotation(Quaternionf(0.0f, 0.3826834f, 0.0f, 0.9238795f));
            bones.emplace_back(bone.GetTransformComponent()->GetInstanceID());
        }
        for (int i = 0; i < kRendererCount; ++i) {
            GameObject& object = MakeActiveObject();
            AddComponent<Transform>(object);
            SkinnedMeshRenderer& renderer = AddComponent<SkinnedMeshRenderer>(object);
            // Bones, quality and mesh are set before OnLoaded and before the renderer becomes
            // visible. All renderers name the same sixteen bones and the same mesh.
            renderer.SetBones(bones);
            renderer.SetQuality(4);
            renderer.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
            renderer.OnLoaded(4);
            renderer.RendererBecameVisible();
            renderers.push_back(&renderer);
        }
        // The plain loop's records: the same sources, bone matrices and influences, each into its
        // renderer's own bytes.
        for (SkinnedMeshRenderer* renderer : renderers) {
            SkinMeshInfo record;
            SkinnedMeshRenderer::PrepareSkin(*renderer, 0, SkinnedMeshRenderer::kSkinIntoBuffer, record, nullptr);
            records.push_back(record);
        }
    }

    // The object is active before its components are added, so each component joins an object that
    // is already active.
    GameObject& MakeActiveObject() {
        auto* object =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Activate();
        return *object;
    }

    // The global device pointer refers to this member, so the crowd must live as long as anything
    // may still draw.
    QuietDevice device;
    MeshHandle mesh;
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<SkinMeshInfo> records;
};

// Built on the first call, shared by the three benchmarks and never deleted. Callers fetch it
// ahead of their timed loop, which keeps the setup out of the measurement.
SkinnedCrowd& Crowd() {
    static SkinnedCrowd* crowd = new SkinnedCrowd();
    return *crowd;
}

// The scheduler lives only for this call while the device lives on in the shared crowd. It is
// therefore attached before the loop and detached after it; otherwise the device would keep a
// pointer to a destroyed scheduler.
void UpdateAllSkinnedMeshes(benchmark::State& state, int32_t workers) {
    SkinnedCrowd& crowd = Crowd();
    JobScheduler scheduler(workers, JobScheduler::kGroupCount, -1);
    crowd.device.SetSkinningJobScheduler(&scheduler);
    for (auto _ : state)
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
    crowd.device.SetSkinningJobScheduler(nullptr);
    state.SetItemsProcessed(state.iterations() * kRendererCount * kVertexCount);
}

void BM_UpdateAllSkinnedMeshesNoWorker(benchmark::State& state) {
    UpdateAllSkinnedMeshes(state, 0);
}
// Wall time is measured because the default CPU time covers the benchmark's own thread and would
// miss work done by the workers.
BENCHMARK(BM_UpdateAllSkinnedMeshesNoWorker)->UseRealTime();

void BM_UpdateAllSkinnedMeshesAllWorkers(benchmark::State& state) {
    UpdateAllSkinnedMeshes(state, JobScheduler::GetWorkerCountForProcessors(static_cast<int32_t>(std::thread::hardware_concurrency())));
}
BENCHMARK(BM_UpdateAllSkinnedMeshesAllWorkers)->UseRealTime();

// The records were filled once when the crowd was built, so this loop times the deformation alone,
// on the calling thread, with no preparation or scheduling.
void BM_DeformSkinnedMeshLoop(benchmark::State& state) {
    SkinnedCrowd& crowd = Crowd();
    for (auto _ : state)
        for (SkinMeshInfo& record : crowd.records)
            DeformSkinnedMesh(record);
    state.SetItemsProcessed(state.iterations() * kRendererCount * kVertexCount);
}
BENCHMARK(BM_DeformSkinnedMeshLoop)->UseRealTime();

} // namespace
} // namespace Orvex
