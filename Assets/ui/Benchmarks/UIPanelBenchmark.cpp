// Assets/ui/Benchmarks/UIPanelBenchmark.cpp
// A panel of 1,000 widgets (500 sprites, 500 eight-glyph labels) refilled, with its labels
// unchanged or all laid again, against writing the same quads into one buffer directly; and the
// panel's batch moved into its mesh through the mesh's script setters, against a memcpy of the same
// vertex and index bytes.
#include "Assets/ui/Benchmarks/UIBenchmarkEngine.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UILabelLayout.h"
#include "Assets/ui/UIMeshWriter.h"
#include "Assets/ui/UIPanelFill.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Game {
namespace {

constexpr int kWidgets = 1000;
constexpr Orvex::Color32Layout kWhite{255, 255, 255, 255};

struct Panel {
    UITests::GridGlyphSource font;
    UIQuadBuffer sprite;
    std::vector<UILabelLayout> labels{kWidgets / 2};
    UILabelStyle style;

    Panel() { sprite.AddQuad({-16, -4, 16, 4}, {0.25f, 0.75f, 0.75f, 1}, kWhite); }

    // As the labels fill: laid again only when stale, unless every one is to be laid again.
    std::vector<UIDrawEntry> Entries(bool layAgain = false) {
        std::vector<UIDrawEntry> entries;
        for (int index = 0; index < kWidgets; ++index) {
            const float x = static_cast<float>(index % 40) * 20, y = static_cast<float>(index / 40) * 20;
            if (index % 2 == 0) {
                entries.push_back({1, index % 7, &sprite, x, y, 1});
            } else {
                UILabelLayout& label = labels[index / 2];
                if (layAgain || label.IsStale(font, u"Score 12", style))
                    label.Lay(font, u"Score 12", style);
                entries.push_back({2, index % 7, &label.GetQuads(), x, y, 1});
            }
        }
        return entries;
    }
};

// A refill of an unchanged screen; and one after every label changed, so each is laid again.
void BM_PanelRefill(benchmark::State& state) {
    Panel panel;
    UIPanelFill fill;
    const bool layAgain = state.range(0) != 0;
    for (auto _ : state) {
        fill.Fill(panel.Entries(layAgain), 1, std::nullopt);
        benchmark::DoNotOptimize(fill.GetBatches().data());
    }
}
BENCHMARK(BM_PanelRefill)->Arg(0)->Arg(1);

// The baseline: the final quads, already placed, written straight into one buffer.
void BM_QuadsWrittenDirectly(benchmark::State& state) {
    Panel panel;
    UIPanelFill fill;
    fill.Fill(panel.Entries(), 1, std::nullopt);
    std::vector<std::pair<UIRect, UIRect>> quads;
    for (const UIDrawBatch& batch : fill.GetBatches())
        for (size_t quad = 0; quad < batch.quads.QuadCount(); ++quad) {
            const auto& low = batch.quads.GetPositions()[quad * 4];
            const auto& high = batch.quads.GetPositions()[quad * 4 + 2];
            const auto& uvLow = batch.quads.GetUVs()[quad * 4];
            const auto& uvHigh = batch.quads.GetUVs()[quad * 4 + 2];
            quads.push_back({{low.x, low.y, high.x, high.y}, {uvLow.x, uvLow.y, uvHigh.x, uvHigh.y}});
        }
    UIQuadBuffer buffer;
    for (auto _ : state) {
        buffer.Clear();
        for (const auto& [rect, uv] : quads)
            buffer.AddQuad(rect, uv, kWhite);
        benchmark::DoNotOptimize(buffer.GetPositions().data());
    }
}
BENCHMARK(BM_QuadsWrittenDirectly);

// Both batches of the panel, as one buffer of 4,500 quads (18,000 vertices).
UIQuadBuffer PanelQuads() {
    Panel panel;
    UIPanelFill fill;
    fill.Fill(panel.Entries(), 1, std::nullopt);
    UIQuadBuffer all;
    for (const UIDrawBatch& batch : fill.GetBatches())
        all.Append(batch.quads, 0, 0, 1, nullptr);
    return all;
}

void BM_MeshSetters(benchmark::State& state) {
    UIBenchmarks::StartUIBenchmarkEngine();
    const UIQuadBuffer quads = PanelQuads();
    OrvexEngine::Mesh mesh = OrvexEngine::Mesh::New();
    mesh.MarkDynamic();
    UIMeshWriter writer;
    for (auto _ : state)
        writer.Write(quads, mesh);
    state.counters["vertices"] = static_cast<double>(mesh.vertexCount());
    OrvexEngine::Object::DestroyImmediate(mesh);
}
BENCHMARK(BM_MeshSetters);

template <typename T>
void CopyBytes(std::vector<uint8_t>& target, const std::vector<T>& values) {
    target.resize(values.size() * sizeof(T));
    std::memcpy(target.data(), values.data(), target.size());
}

// The baseline: the same vertex and index bytes copied once each.
void BM_MemcpyOfVertexBytes(benchmark::State& state) {
    const UIQuadBuffer quads = PanelQuads();
    const std::vector<int32_t> triangles = quads.MakeTriangles();
    std::vector<uint8_t> positions, uvs, colors, indices;
    for (auto _ : state) {
        CopyBytes(positions, quads.GetPositions());
        CopyBytes(uvs, quads.GetUVs());
        CopyBytes(colors, quads.GetColors());
        CopyBytes(indices, triangles);
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_MemcpyOfVertexBytes);

} // namespace
} // namespace Game
