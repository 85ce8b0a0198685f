// Choosing the drawn patches of a 3 x 3 grid of 513 x 513 terrains for one camera, with the level
// jumps across their borders removed, against a plain recursive visit of every patch with the same
// distance test; blending splat layers into the base map in fixed point against floats; and building
// a detail patch mesh at the 50,000-vertex cap (12,500 grass quads over 16 x 16 cells) against a
// memcpy of its output vertices, the bandwidth bound of the same bytes; and splitting 100,000 trees
// into their distance bands over the tree partition against a linear scan classifying every tree.
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kGrid = 3;
constexpr int32_t kLevels = 5;
constexpr float kSide = 512;
// A 1080-pixel-high view of 60 degrees at a pixel error of 5.
constexpr float kLODFactor = 187.06f;
const Vector3f kCamera(1.3f * kSide, 40, 1.4f * kSide);

// Both lists run in the same order, x fastest: terrain (gx, gz) is entry gz * 3 + gx, so (1, 2) is
// entry 7. The renderers are owned by their pointers; the terrain data are plain pointers that
// GridScope destroys.
struct Grid {
    std::vector<TerrainData*> data;
    std::vector<std::unique_ptr<TerrainRenderer>> renderers;
};

// Each fixture calls this, and several run in one process, so the flag makes the runtime start
// once. The class callbacks are registered before RegisterAllClasses and InitializeAllClasses, and
// the fixtures produce objects only afterwards.
void RegisterClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RuntimeInitialize(false);
        RegisterMeshClassCallbacks();
        // The tree prefab's renderer and material.
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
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
        // Neighbours are linked in a second pass, because At hands out renderers that must already
        // exist. The order is -x, +z, +x, -z, and a side on the rim of the grid gets null.
        for (int32_t gz = 0; gz < kGrid; ++gz)
            for (int32_t gx = 0; gx < kGrid; ++gx)
                At(gx, gz)->SetNeighbors(At(gx - 1, gz), At(gx, gz + 1), At(gx + 1, gz), At(gx, gz - 1));
    }
    ~GridScope() {
        // The renderers refer to the terrain data, so they are released before that data is
        // destroyed.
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
        // Heights are a hash of grid-wide sample coordinates, so neighbours agree on the samples
        // they share: x = 512 of one terrain and x = 0 of the next are the same column. The
        // largest sum, 1536 * (7919 + 104729) = 173,027,328, fits 32 bits, and the remainder of at
        // most 4000 fits the 16-bit height.
        for (int32_t x = 0; x < heightmap.GetWidth(); ++x)
            for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
                heightmap.SetHeightValue(x, z, int16_t(((x + gx * 512) * 7919 + (z + gz * 512) * 104729) % 4001));
        heightmap.RecomputeInvalidPatches();
        m_Grid.data.push_back(data);
        m_Grid.renderers.push_back(std::make_unique<TerrainRenderer>(
            PPtr<TerrainData>(data->GetInstanceID()), Vector3f(float(gx) * kSide, 0, float(gz) * kSide), -1));
    }
    TerrainRenderer* At(int32_t gx, int32_t gz) {
        // Each axis is tested on its own, since the bare index of (3, 0) would be 3, which is
        // terrain (0, 1).
        return gx >= 0 && gx < kGrid && gz >= 0 && gz < kGrid ? m_Grid.renderers[size_t(gz * kGrid + gx)].get()
                                                               : nullptr;
    }

    Grid m_Grid;
};

void SelectLODsWithRestriction(benchmark::State& state) {
    GridScope scope;
    Grid& grid = scope.Get();
    for (auto _ : state) {
        // All terrains choose their levels before any is restricted, because the restriction
        // compares patches across borders and needs the finished choice of the neighbours. One
        // merged loop would compare against levels left from the previous pass.
        for (auto& renderer : grid.renderers)
            renderer->SelectLODs(kCamera, kLODFactor, 0, 1000);
        for (auto& renderer : grid.renderers)
            renderer->RestrictLODDifferences();
        benchmark::ClobberMemory();
    }
}

// Every node of the tree tested, none skipped below a drawn one.
int32_t VisitAll(std::vector<QuadTreeNode>& nodes, const QuadTreeNode& node, int32_t levels) {
    // The test distance > error * factor is made on squares, which saves a root. The factor is
    // 1080 / (2 * tan 30°) / 5 = 187.06, so a node with an error of 0.5 counts as drawn beyond
    // 93.53 units.
    const float d2 = SqrDistancePointAABB(kCamera, node.worldBounds);
    const float e = node.error * kLODFactor;
    int32_t drawn = d2 > e * e ? 1 : 0;
    if (node.level == 0)
        return drawn;
    // The four children lie at twice the node's coordinates one level down, with bit 0 of the
    // child number stepping x and bit 1 stepping y: child 3 of (2, 1) is (5, 3).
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
    // Weights are interleaved, the layers of one texel side by side, as the float version reads
    // them. They are bits 24 to 31 of a multiplicative hash (entry 1 gets 158), so a texel's
    // weights need not add up to 255 and its sum can reach the clamp.
    explicit BlendInputs(size_t layers) : weights(size_t(kBase) * kBase * layers), samplers(layers) {
        for (size_t i = 0; i < weights.size(); ++i)
            weights[i] = uint8_t((i * 2654435761u) >> 24);
        for (size_t j = 0; j < layers; ++j) {
            SplatSampler& sampler = samplers[j];
            sampler.pixels.resize(size_t(kBase) * kBase);
            for (size_t i = 0; i < sampler.pixels.size(); ++i)
                sampler.pixels[i] = uint32_t(i * 40503u + j * 977u) | 0xFF000000u;
            // Steps are 16.16 fixed point: 8 * 65536 moves 8 texels per base map texel, so 512 of
            // them cross 4096 texels, or 8 tiles. The mask, 512 * 65536 - 1, wraps the position to
            // one tile and works only because 512 is a power of two.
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
                    // Column 65 gives u = 1.015625, whose fraction times 512 is texel 8; the
                    // fixed-point step reaches 65 * 8 = 520, which wraps to the same 8.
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
    // 255 quads in each of 256 cells ask for 65,280 quads, or 261,120 vertices. At the cap the
    // first 49 cells get their 255 and the 50th the last 5, which makes 12,500 quads; the other
    // cells are visited but place nothing.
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
    // 50,000 vertices of 44 bytes make 2,200,000 bytes. Tangents are not counted, because
    // BuildMesh sets them only for billboards, and the 16-bit indices are left out too.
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

constexpr int32_t kTreeCount = 100000;
constexpr float kForestSide = 3200;
const Vector3f kForestCamera(1600, 30, 1600);
// Trees nearer than 50 + 5 units go to the mesh list, those from there to 2000 to the billboards.
// About 93 of the 100,000 fall inside 55 units, the share being pi * 55² / 3200², and only the
// corners of the terrain lie past 2000, as its sides are 1600 away.
constexpr float kBillboardDistance = 50, kTreeDistance = 2000, kCrossFade = 5;

template <class T>
T& Produce(int32_t classID) {
    return *static_cast<T*>(
        Object::AllocateNextInstanceID(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault)));
}

// 100,000 trees of one prefab scattered over a terrain of 3200 x 3200 units; the camera stands in
// its middle looking along +x, so half the far trees are out of view.
class ForestScope {
public:
    ForestScope() {
        RegisterClasses();
        m_Data = &Produce<TerrainData>(TerrainData::kClassID);
        m_Data->GetHeightmap().Reset(0, Vector3f(kForestSide / 16, 10, kForestSide / 16));
        m_Mesh = &Produce<Mesh>(Mesh::kClassID);
        // Two opposite corners are enough: RecalculateBounds gets a box 2 units wide and 6 high
        // from them, and these benchmarks cull the trees without drawing them.
        m_Mesh->SetVertices(std::vector<Vector3f>{{-1, 0, -1}, {1, 6, 1}});
        m_Mesh->RecalculateBounds();
        m_Material = &Produce<Material>(Material::kClassID);
        m_Prefab = &Produce<GameObject>(GameObject::kClassID);
        std::string error;
        static_cast<MeshFilter*>(m_Prefab->ProduceAndAttachComponent(MeshFilter::kClassID, error))
            ->SetSharedMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
        auto* renderer =
            static_cast<Renderer*>(m_Prefab->ProduceAndAttachComponent(MeshRenderer::kClassID, error));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(m_Material->GetInstanceID()), 0);
        TreeDatabase& trees = m_Data->GetTreeDatabase();
        TreePrototype prototype;
        prototype.prefab = PPtr<GameObject>(m_Prefab->GetInstanceID());
        trees.GetTreePrototypes() = {prototype};
        trees.RefreshPrototypes();
        // A fixed seed keeps the forest the same from run to run. The top 24 bits of the state
        // divided by 2^24 give values from 0 up to but not including 1, each exact in a float; the
        // terrain size later scales them to units.
        uint32_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int32_t i = 0; i < kTreeCount; ++i) {
            TreeInstance tree;
            tree.position = Vector3f(next(), 0, next());
            tree.widthScale = tree.heightScale = 1;
            trees.GetInstances().push_back(tree);
        }
        // Five planes accept every tree: with normal (0, 1, 0) and distance 1e9 the signed
        // distance stays positive. Plane 0 gives x - 1600, so a tree at x = 2000 is 400 inside and
        // one at x = 1000 is 600 outside.
        for (Plane& plane : m_Planes) {
            plane.m_Normal = Vector3f(0, 1, 0);
            plane.m_Distance = 1e9f;
        }
        m_Planes[0].m_Normal = Vector3f(1, 0, 0);
        m_Planes[0].m_Distance = -kForestCamera.x;
    }
    ~ForestScope() {
        // The prototypes are dropped and refreshed first, so that the tree database no longer
        // refers to the prefab when it is destroyed. The terrain data goes last, since the
        // database being cleared lives in it.
        m_Data->GetTreeDatabase().GetTreePrototypes().clear();
        m_Data->GetTreeDatabase().RefreshPrototypes();
        DestroyObjectHighLevel(m_Prefab, true);
        DestroySingleObject(m_Material);
        DestroySingleObject(m_Mesh);
        DestroySingleObject(m_Data);
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    Vector3f Size() const { return m_Data->GetHeightmap().GetSize(); }
    const Plane* Planes() const { return m_Planes; }

private:
    TerrainData* m_Data;
    Mesh* m_Mesh;
    Material* m_Material;
    GameObject* m_Prefab;
    Plane m_Planes[6];
};

void TreeRendererCulling(benchmark::State& state) {
    ForestScope forest;
    // The renderer works on the forest's own tree database and is declared after the forest, so it
    // is destroyed first.
    TreeRenderer renderer(forest.Trees(), Vector3f::zero, -1);
    renderer.SetupDistances(kBillboardDistance, kTreeDistance, kCrossFade, true);
    std::vector<int32_t> billboards;
    for (auto _ : state) {
        renderer.CullTrees(kForestCamera, forest.Planes(), billboards);
        benchmark::DoNotOptimize(billboards.data());
    }
    state.counters["meshTrees"] = double(renderer.GetMeshTrees().size());
    state.counters["billboardLeaves"] = double(renderer.GetBillboardNodes().size());
    state.counters["billboards"] = double(billboards.size());
}

// Every tree's horizontal distance into the same three bands, without partition or view test.
void LinearScanByDistance(benchmark::State& state) {
    ForestScope forest;
    const float sqrTree = kTreeDistance * kTreeDistance;
    const float sqrMeshFade = (kBillboardDistance + kCrossFade) * (kBillboardDistance + kCrossFade);
    const Vector3f size = forest.Size();
    std::vector<int32_t> meshTrees, billboards;
    for (auto _ : state) {
        meshTrees.clear();
        billboards.clear();
        std::vector<TreeInstance>& trees = forest.Trees().GetInstances();
        for (int32_t i = 0; i < kTreeCount; ++i) {
            TreeInstance& tree = trees[size_t(i)];
            const float dx = tree.position.x * size.x - kForestCamera.x;
            const float dz = tree.position.z * size.z - kForestCamera.z;
            tree.temporaryDistance = dx * dx + dz * dz;
            // A tree 30 and 40 units away on the two axes gives 2500, below 55² = 3025, and is a
            // mesh tree; 300 and 400 give 250,000 and a billboard; 1200 and 1600 give exactly
            // 4,000,000 and the tree is dropped.
            if (tree.temporaryDistance >= sqrTree)
                continue;
            (tree.temporaryDistance < sqrMeshFade ? meshTrees : billboards).push_back(i);
        }
        benchmark::DoNotOptimize(meshTrees.data());
        benchmark::DoNotOptimize(billboards.data());
    }
}

BENCHMARK(TreeRendererCulling)->Unit(benchmark::kMicrosecond);
BENCHMARK(LinearScanByDistance)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
