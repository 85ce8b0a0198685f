// Scene culling of 10,000 and 100,000 nodes spread over the five culling sets against a plain loop
// of box-versus-plane tests over the same bounds (the floor any culling pays), and the LOD level
// selection of 10,000 groups against a loop of only their squared camera distances.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/LODGroup.h"
#include "Runtime/Renderers/LODGroupManager.h"
#include "Runtime/Renderers/SceneCulling.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace Orvex {
namespace {

class BenchmarkRenderer : public BaseRenderer {
public:
    BenchmarkRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int32_t, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }
};

// Boxes scattered in a 200-unit cube around a camera looking down +z with a 60-degree view and a
// far plane at 100, so about a sixth of them survive; a tenth of the nodes are on a masked layer.
struct CullingScene {
    explicit CullingScene(int32_t total) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
        for (int32_t set = 0; set < kCullingSetCount; ++set) {
            const int32_t count = total / kCullingSetCount;
            for (int32_t i = 0; i < count; ++i) {
                SceneNode node;
                node.renderer = &renderer;
                node.layer = i % 10 == 0 ? 3 : 0;
                nodes[set].push_back(node);
                bounds[set].push_back(
                    AABB(Vector3f(coordinate(random), coordinate(random), coordinate(random)), Vector3f(0.5f, 0.5f, 0.5f)));
            }
            parameters.cullingSets[set] = CullingSet{bounds[set].data(), nodes[set].data(), count};
        }
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        projection.MultiplyBy(view);
        ExtractPlanes(projection);
        parameters.cullingMask = ~(1u << 3);
        parameters.layerCull = SceneCullingParameters::kLayerCullNone;
    }
    // Unit-normal planes facing inwards from the rows of the world-to-clip matrix.
    void ExtractPlanes(const Matrix4x4f& m) {
        for (int32_t p = 0; p < 6; ++p) {
            const int32_t row = p / 2;
            const float sign = p % 2 == 0 ? 1.0f : -1.0f;
            Vector3f normal(m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                            m.Get(3, 2) + sign * m.Get(row, 2));
            const float distance = m.Get(3, 3) + sign * m.Get(row, 3);
            const float length = Magnitude(normal);
            parameters.cullingPlanes[p] = Plane{normal / length, distance / length};
        }
        parameters.cullingPlaneCount = 6;
    }

    BenchmarkRenderer renderer;
    std::vector<SceneNode> nodes[kCullingSetCount];
    std::vector<AABB> bounds[kCullingSetCount];
    SceneCullingParameters parameters;
};

void BM_CullRendererSetsFrustum(benchmark::State& state) {
    CullingScene scene(static_cast<int32_t>(state.range(0)));
    VisibleIndexLists visible;
    for (auto _ : state) {
        CullRendererSetsFrustum(scene.parameters, visible);
        benchmark::DoNotOptimize(visible[0].data());
    }
    state.counters["visible"] = static_cast<double>(visible[0].size() * kCullingSetCount);
}
BENCHMARK(BM_CullRendererSetsFrustum)->Arg(10000)->Arg(100000);

// Baseline: the frustum tests alone, into one preallocated list.
void BM_PlainIntersectAABBPlanesLoop(benchmark::State& state) {
    CullingScene scene(static_cast<int32_t>(state.range(0)));
    std::vector<int32_t> kept;
    kept.reserve(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        kept.clear();
        for (const std::vector<AABB>& set : scene.bounds)
            for (size_t i = 0; i < set.size(); ++i)
                if (IntersectAABBPlanes(set[i], scene.parameters.cullingPlanes, scene.parameters.cullingPlaneCount))
                    kept.push_back(static_cast<int32_t>(i));
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(BM_PlainIntersectAABBPlanesLoop)->Arg(10000)->Arg(100000);

constexpr int32_t kGroupCount = 10000;

// 10,000 groups of three levels scattered around the camera, in a manager of their own.
struct LODScene {
    LODScene() {
        RegisterRendererTestClasses();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
        for (int32_t i = 0; i < kGroupCount; ++i) {
            auto* group = static_cast<LODGroup*>(
                Object::Produce(LODGroup::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            group->SetLODs({LOD{0.6f, {}}, LOD{0.3f, {}}, LOD{0.1f, {}}});
            group->SetScreenRelativeTransitionHeight(i % 2 == 0 ? 0.05f : 0.0f);
            const Vector3f position(coordinate(random), coordinate(random), coordinate(random));
            positions.push_back(position);
            manager.AddLODGroup(*group, position, 1.0f + static_cast<float>(i % 5));
            groups.push_back(group);
        }
        masks.resize(static_cast<size_t>(manager.GetLODGroupCount()));
        fades.resize(masks.size());
        camera.fieldOfView = 60.0f;
    }
    ~LODScene() {
        for (LODGroup* group : groups) {
            group->SetLODGroupIndex(-1);
            DestroyObjectHighLevel(group, true);
        }
    }

    LODGroupManager manager;
    std::vector<LODGroup*> groups;
    std::vector<Vector3f> positions;
    std::vector<uint8_t> masks;
    std::vector<float> fades;
    LODParameters camera;
};

void BM_CalculateLODMasks(benchmark::State& state) {
    LODScene scene;
    for (auto _ : state) {
        scene.manager.CalculateLODMasks(scene.camera, scene.masks.data(), scene.fades.data());
        benchmark::DoNotOptimize(scene.masks.data());
    }
}
BENCHMARK(BM_CalculateLODMasks);

// Baseline: the squared camera distance of every group and nothing else.
void BM_SquaredDistancesLoop(benchmark::State& state) {
    LODScene scene;
    for (auto _ : state) {
        for (size_t i = 0; i < scene.positions.size(); ++i)
            scene.fades[i] = SqrMagnitude(scene.camera.cameraPosition - scene.positions[i]);
        benchmark::DoNotOptimize(scene.fades.data());
    }
}
BENCHMARK(BM_SquaredDistancesLoop);

} // namespace
} // namespace Orvex
