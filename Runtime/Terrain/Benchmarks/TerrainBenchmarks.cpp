// Choosing the drawn patches of a 3 x 3 grid of 513 x 513 terrains for one camera, with the level
// jumps across their borders removed, against a plain recursive visit of every patch with the same
// distance test.
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kGrid = 3;
constexpr int32_t kLevels = 5;
constexpr float kSide = 512;
// A 1080-pixel-high view of 60 degrees at a pixel error of 5.
constexpr float kLODFactor = 187.06f;
const Vector3f kCamera(1.3f * kSide, 40, 1.4f * kSide);

struct Grid {
    std::vector<TerrainData*> data;
    std::vector<std::unique_ptr<TerrainRenderer>> renderers;
};

void RegisterClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RuntimeInitialize(false);
        RegisterTerrainDataClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

// The grid lives for one run of a benchmark, so that its objects go while the runtime is up.
class GridScope {
public:
    GridScope() {
        RegisterClasses();
        for (int32_t gz = 0; gz < kGrid; ++gz)
            for (int32_t gx = 0; gx < kGrid; ++gx)
                AddTerrain(gx, gz);
        for (int32_t gz = 0; gz < kGrid; ++gz)
            for (int32_t gx = 0; gx < kGrid; ++gx)
                At(gx, gz)->SetNeighbors(At(gx - 1, gz), At(gx, gz + 1), At(gx + 1, gz), At(gx, gz - 1));
    }
    ~GridScope() {
        m_Grid.renderers.clear();
        for (TerrainData* terrain : m_Grid.data)
            DestroySingleObject(terrain);
    }
    Grid& Get() { return m_Grid; }

private:
    void AddTerrain(int32_t gx, int32_t gz) {
        auto* data = static_cast<TerrainData*>(
            Object::AllocateNextInstanceID(ProduceObject<TerrainData>(kMemBaseObject, kCreateObjectDefault)));
        Heightmap& heightmap = data->GetHeightmap();
        heightmap.Reset(kLevels, Vector3f(1, 60, 1));
        for (int32_t x = 0; x < heightmap.GetWidth(); ++x)
            for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
                heightmap.SetHeightValue(x, z, int16_t(((x + gx * 512) * 7919 + (z + gz * 512) * 104729) % 4001));
        heightmap.RecomputeInvalidPatches();
        m_Grid.data.push_back(data);
        m_Grid.renderers.push_back(std::make_unique<TerrainRenderer>(
            PPtr<TerrainData>(data->GetInstanceID()), Vector3f(float(gx) * kSide, 0, float(gz) * kSide), -1));
    }
    TerrainRenderer* At(int32_t gx, int32_t gz) {
        return gx >= 0 && gx < kGrid && gz >= 0 && gz < kGrid ? m_Grid.renderers[size_t(gz * kGrid + gx)].get()
                                                               : nullptr;
    }

    Grid m_Grid;
};

void SelectLODsWithRestriction(benchmark::State& state) {
    GridScope scope;
    Grid& grid = scope.Get();
    for (auto _ : state) {
        for (auto& renderer : grid.renderers)
            renderer->SelectLODs(kCamera, kLODFactor, 0, 1000);
        for (auto& renderer : grid.renderers)
            renderer->RestrictLODDifferences();
        benchmark::ClobberMemory();
    }
}

// Every node of the tree tested, none skipped below a drawn one.
int32_t VisitAll(std::vector<QuadTreeNode>& nodes, const QuadTreeNode& node, int32_t levels) {
    const float d2 = SqrDistancePointAABB(kCamera, node.worldBounds);
    const float e = node.error * kLODFactor;
    int32_t drawn = d2 > e * e ? 1 : 0;
    if (node.level == 0)
        return drawn;
    for (int32_t child = 0; child < 4; ++child) {
        const int32_t x = node.x * 2 + (child & 1), y = node.y * 2 + (child >> 1);
        drawn += VisitAll(nodes, nodes[size_t(Heightmap::PatchIndex(levels, x, y, node.level - 1))], levels);
    }
    return drawn;
}

void PlainRecursiveVisit(benchmark::State& state) {
    GridScope scope;
    Grid& grid = scope.Get();
    for (auto _ : state) {
        int32_t drawn = 0;
        for (auto& renderer : grid.renderers)
            drawn += VisitAll(renderer->GetNodes(), renderer->GetNodes().back(), renderer->GetLevels());
        benchmark::DoNotOptimize(drawn);
    }
}

BENCHMARK(SelectLODsWithRestriction);
BENCHMARK(PlainRecursiveVisit);

} // namespace
} // namespace Orvex
