// Choosing the drawn patches of a 3 x 3 grid of 513 x 513 terrains for one camera, with the level
// jumps across their borders removed, against a plain recursive visit of every patch with the same
// distance test; blending splat layers into the base map in fixed point against floats; and building
// a detail patch mesh at the 50,000-vertex cap (12,500 grass quads over 16 x 16 cells) against a
// memcpy of its output vertices, the bandwidth bound of the same bytes.
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
        RegisterMeshClassCallbacks();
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

// The base map of 512 x 512 from as many layers of 512 x 512 texels tiled 8 times, with weights
// at 512 x 512.
constexpr int32_t kBase = 512;

struct BlendInputs {
    explicit BlendInputs(size_t layers) : weights(size_t(kBase) * kBase * layers), samplers(layers) {
        for (size_t i = 0; i < weights.size(); ++i)
            weights[i] = uint8_t((i * 2654435761u) >> 24);
        for (size_t j = 0; j < layers; ++j) {
            SplatSampler& sampler = samplers[j];
            sampler.pixels.resize(size_t(kBase) * kBase);
            for (size_t i = 0; i < sampler.pixels.size(); ++i)
                sampler.pixels[i] = uint32_t(i * 40503u + j * 977u) | 0xFF000000u;
            sampler.width = kBase;
            sampler.xStep = sampler.zStep = 8 * 65536;
            sampler.xMask = sampler.zMask = uint32_t(kBase) * 65536 - 1;
        }
    }
    std::vector<uint8_t> weights;
    std::vector<SplatSampler> samplers;
    std::vector<uint32_t> out = std::vector<uint32_t>(size_t(kBase) * kBase);
};

void GenerateBaseMapFixedPoint(benchmark::State& state) {
    BlendInputs inputs(size_t(state.range(0)));
    for (auto _ : state) {
        SplatDatabase::BlendBaseMap(inputs.out.data(), kBase, inputs.weights.data(), kBase, inputs.samplers);
        benchmark::ClobberMemory();
    }
}

// The same samples blended in floats: weight / 255 times each channel, summed and clamped.
void GenerateBaseMapFloatBlend(benchmark::State& state) {
    BlendInputs inputs(size_t(state.range(0)));
    const size_t layers = inputs.samplers.size();
    for (auto _ : state) {
        for (int32_t r = 0; r < kBase; ++r) {
            for (int32_t c = 0; c < kBase; ++c) {
                const uint8_t* weight = &inputs.weights[(size_t(r) * kBase + size_t(c)) * layers];
                float sum[3] = {0, 0, 0};
                for (size_t j = 0; j < layers; ++j) {
                    const float u = float(c) * 8.0f / kBase, v = float(r) * 8.0f / kBase;
                    const auto x = size_t((u - std::floor(u)) * kBase), z = size_t((v - std::floor(v)) * kBase);
                    const uint32_t texel = inputs.samplers[j].pixels[z * kBase + x];
                    const float w = float(weight[j]) / 255.0f;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += w * float((texel >> (8 * k)) & 0xFF);
                }
                inputs.out[size_t(r) * kBase + size_t(c)] = uint32_t(std::min(sum[0], 255.0f)) |
                                                            (uint32_t(std::min(sum[1], 255.0f)) << 8) |
                                                            (uint32_t(std::min(sum[2], 255.0f)) << 16);
            }
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(GenerateBaseMapFixedPoint)->Arg(4)->Arg(8);
BENCHMARK(GenerateBaseMapFloatBlend)->Arg(4)->Arg(8);

constexpr int32_t kSamples = 16;
// Position, normal, colour and two texture coordinates.
constexpr size_t kVertexBytes = 12 + 12 + 4 + 8 + 8;

// One patch whose cells hold 255 quads of one grass prototype each: far past the cap.
TerrainData* MakeMeadow() {
    RegisterClasses();
    auto* data = static_cast<TerrainData*>(
        Object::AllocateNextInstanceID(ProduceObject<TerrainData>(kMemBaseObject, kCreateObjectDefault)));
    data->GetHeightmap().Reset(1, Vector3f(1, 10, 1));
    data->GetHeightmap().RecomputeInvalidPatches();
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype grass;
    grass.vertices = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
    grass.colors.assign(4, ColorRGBA32(0xFFFFFFFFu));
    grass.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    grass.triangles = {0, 1, 2, 2, 3, 0};
    details.GetDetailPrototypes() = {grass};
    DetailPatch patch;
    patch.layerIndices = {0};
    patch.numberOfObjects.assign(kSamples * kSamples, 255);
    details.GetPatches() = {patch};
    details.SetPatchLayout(1, kSamples);
    return data;
}

void BuildMeshAtTheCap(benchmark::State& state) {
    TerrainData* data = MakeMeadow();
    size_t vertices = 0;
    for (auto _ : state) {
        Mesh* mesh = data->GetDetailDatabase().BuildMesh(0, 0, Vector3f(32, 10, 32), kDetailGrass, 1.0f);
        vertices = mesh != nullptr ? mesh->GetVertexCount() : 0;
        DestroySingleObject(mesh);
    }
    state.counters["vertices"] = double(vertices);
    DestroySingleObject(data);
}

void MemcpyOfTheOutputVertices(benchmark::State& state) {
    const std::vector<uint8_t> source(DetailDatabase::kMaxPatchVertices * kVertexBytes, 1);
    std::vector<uint8_t> destination(source.size());
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BuildMeshAtTheCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyOfTheOutputVertices)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
