#include "Runtime/UI/GenerateCanvasBatches.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/NewMeshObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/UI/CanvasBatchRuns.h"
#include "Runtime/UI/CanvasRenderEntry.h"
#include "Runtime/UI/SortCanvasRenderEntries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <emmintrin.h>

namespace Orvex {

namespace {

constexpr int32_t kMeshAwakeFromCode = 4;
// 16-bit indices address this many vertices.
constexpr int64_t kBatchVertexLimit = 65536;

// The drawn entries' indices in draw order, read in place, and their draw instructions in that
// order side by side for the splitter.
struct DrawOrder {
    const CanvasRenderEntry* entries = nullptr;
    std::vector<int32_t> order;
    std::vector<CanvasDrawInstruction> instructions;

    size_t PositionOf(const CanvasDrawInstruction* instruction) const {
        return static_cast<size_t>(instruction - instructions.data());
    }
    const CanvasRenderEntry& At(size_t position) const { return entries[order[position]]; }
    // Entries in draw order lie scattered, and so do their vertices: the record of one far ahead
    // and the vertices of one nearer, whose record came earlier, are fetched while this one is
    // written. A function that only prefetches counts as having no effect, and the compiler drops
    // its calls: it is inlined into the loop that writes.
    [[gnu::always_inline]] inline void Prefetch(size_t position) const;
};

[[gnu::always_inline]] inline void PrefetchBytes(const void* data, size_t size) {
    constexpr size_t kLine = 64;
    const auto* bytes = static_cast<const char*>(data);
    if (bytes == nullptr || size == 0)
        return;
    for (size_t at = 0; at < size; at += kLine)
        __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + size - 1);
}

void DrawOrder::Prefetch(size_t position) const {
    constexpr size_t kRecordsAhead = 16, kVerticesAhead = 8, kVertexBytes = 320;
    if (position + kRecordsAhead < order.size())
        PrefetchBytes(&At(position + kRecordsAhead), sizeof(CanvasRenderEntry));
    if (position + kVerticesAhead < order.size()) {
        const CanvasRenderEntry& ahead = At(position + kVerticesAhead);
        const size_t size = static_cast<size_t>(std::max(ahead.instruction.vertexCount, 0)) * sizeof(UIVertex);
        PrefetchBytes(ahead.vertexData, std::min(size, kVertexBytes));
    }
}

// The six channels every batch mesh has, as a UIVertex has them.
constexpr uint32_t kBatchChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                    (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0) |
                                    (1u << kShaderChannelTexCoord1) | (1u << kShaderChannelTangent);

// The batch mesh's channels, written in place once the mesh is laid out for all of its vertices.
struct BatchVertices {
    StrideIterator<Vector3f> positions, normals;
    StrideIterator<ColorRGBA32> colors;
    StrideIterator<Vector2f> uv0, uv1;
    StrideIterator<Vector4f> tangents;

    explicit BatchVertices(const VertexData& data)
        : positions(data.MakeStrideIterator<Vector3f>(kShaderChannelVertex)),
          normals(data.MakeStrideIterator<Vector3f>(kShaderChannelNormal)),
          colors(data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor)),
          uv0(data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0)),
          uv1(data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1)),
          tangents(data.MakeStrideIterator<Vector4f>(kShaderChannelTangent)) {}
};

template <bool Linear>
float ColorChannel(float c) {
    if constexpr (Linear)
        return GammaToLinearComponent(c);
    return c;
}

// Each byte of a vertex colour as the float it stands for, converted when linear: a look-up in
// place of a division, and of a power when linear, for every channel of every vertex.
template <bool Linear>
const std::array<float, 256>& ByteChannels() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (size_t byte = 0; byte < values.size(); ++byte)
            values[byte] = ColorChannel<Linear>(static_cast<float>(byte) / 255.0f);
        return values;
    }();
    return table;
}

// A box over positions in lanes: min and max keep their bound against a not-a-number value, as
// MinMaxAABB::Encapsulate does; the fourth lane means nothing.
struct LaneBox {
    __m128 low = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 high = _mm_set1_ps(-std::numeric_limits<float>::infinity());

    void Grow(__m128 position) {
        low = _mm_min_ps(position, low);
        high = _mm_max_ps(position, high);
    }
    void Grow(const LaneBox& other) {
        low = _mm_min_ps(other.low, low);
        high = _mm_max_ps(other.high, high);
    }
    MinMaxAABB ToAABB() const {
        alignas(16) float lows[4], highs[4];
        _mm_store_ps(lows, low);
        _mm_store_ps(highs, high);
        return MinMaxAABB(Vector3f(lows[0], lows[1], lows[2]), Vector3f(highs[0], highs[1], highs[2]));
    }
};

// An entry's matrix and direction matrix by columns, the fourth lanes zero, and its colour with
// the alphas in. The direction matrix is the upper 3x3 divided by the length of its first column,
// so directions turn but do not scale; a unit length divides nothing.
struct EntryTransform {
    __m128 point[4];
    __m128 direction[3];
    __m128 tint;
};

template <bool Linear>
EntryTransform MakeEntryTransform(const CanvasRenderEntry& entry, float canvasAlpha) {
    EntryTransform transform;
    const float* m = entry.matrix.m_Data;
    for (int c = 0; c < 4; ++c)
        transform.point[c] = _mm_setr_ps(m[4 * c], m[4 * c + 1], m[4 * c + 2], 0.0f);
    const float squared = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    // A unit first column, the usual case, waits on no root.
    const float length = squared == 1.0f ? 1.0f : std::sqrt(squared);
    const bool divide = length > 1e-6f && length != 1.0f;
    for (int c = 0; c < 3; ++c)
        transform.direction[c] = divide ? _mm_div_ps(transform.point[c], _mm_set1_ps(length)) : transform.point[c];
    transform.tint = _mm_setr_ps(ColorChannel<Linear>(entry.color.r), ColorChannel<Linear>(entry.color.g),
                                 ColorChannel<Linear>(entry.color.b), canvasAlpha * entry.color.a * entry.alpha);
    return transform;
}

// The columns times the first three lanes, summed in the order the scalar product sums them.
__m128 Turn(const __m128* columns, __m128 v) {
    const __m128 x = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(columns[0], x), _mm_mul_ps(columns[1], y)), _mm_mul_ps(columns[2], z));
}

// Each lane clamped below at 0, 255 above 1, else truncated from c * 255 + 0.5; bytes r, g, b, a.
uint32_t ColorBytes(__m128 c) {
    const __m128 clamped = _mm_max_ps(c, _mm_setzero_ps());
    const __m128i rounded =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i over = _mm_castps_si128(_mm_cmpgt_ps(clamped, _mm_set1_ps(1.0f)));
    const __m128i bytes = _mm_or_si128(_mm_and_si128(over, _mm_set1_epi32(255)), _mm_andnot_si128(over, rounded));
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

void Store3(uint8_t* to, __m128 v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(to), v);
    _mm_store_ss(reinterpret_cast<float*>(to + 8), _mm_movehl_ps(v, v));
}

// Whether the lanes of the mask hold the same bits in both.
bool SameLanes(__m128 a, __m128 b, int mask) {
    const __m128i equal = _mm_cmpeq_epi32(_mm_castps_si128(a), _mm_castps_si128(b));
    return (_mm_movemask_ps(_mm_castsi128_ps(equal)) & mask) == mask;
}

// The last vertex's normal, tangent and colour as they came and as written.
struct SharedVertexParts {
    __m128 normalIn = _mm_setzero_ps(), normal = _mm_setzero_ps();
    __m128 tangentIn = _mm_setzero_ps(), tangent = _mm_setzero_ps();
    uint32_t colorIn = 0, color = 0;
};

// The channels' write positions, moved on one stride a vertex.
struct ChannelCursor {
    uint8_t *position, *normal, *color, *uv0, *uv1, *tangent;
    uint32_t positionStride, normalStride, colorStride, uv0Stride, uv1Stride, tangentStride;

    explicit ChannelCursor(const BatchVertices& out)
        : position(out.positions.GetPointer()), normal(out.normals.GetPointer()), color(out.colors.GetPointer()),
          uv0(out.uv0.GetPointer()), uv1(out.uv1.GetPointer()), tangent(out.tangents.GetPointer()),
          positionStride(out.positions.GetStride()), normalStride(out.normals.GetStride()),
          colorStride(out.colors.GetStride()), uv0Stride(out.uv0.GetStride()), uv1Stride(out.uv1.GetStride()),
          tangentStride(out.tangents.GetStride()) {}

    void Skip(size_t vertices) {
        position += vertices * positionStride;
        normal += vertices * normalStride;
        color += vertices * colorStride;
        uv0 += vertices * uv0Stride;
        uv1 += vertices * uv1Stride;
        tangent += vertices * tangentStride;
    }
};

// The vertices first..end of an entry, in canvas space and coloured, at the cursor.
template <bool Linear>
void WriteVertices(const EntryTransform& transform, const UIVertex* vertices, int32_t first, int32_t end,
                   ChannelCursor& to, LaneBox& box) {
    const std::array<float, 256>& channel = ByteChannels<Linear>();
    const std::array<float, 256>& alpha = ByteChannels<false>();
    // The cursor and the box in locals: the stores through the channels' pointers could alias
    // them, so through references both were stored and loaded again for every vertex.
    ChannelCursor at = to;
    LaneBox grown = box;
    // An element's vertices mostly share their normal, tangent and colour: one the same to the bit
    // as the vertex's before takes that one's result, as computing it again would give.
    SharedVertexParts last;
    for (int32_t v = first; v < end; ++v) {
        const UIVertex& source = vertices[v];
        // Sixteen-byte loads stay inside the record: each field here has another after it.
        const __m128 position = _mm_add_ps(Turn(transform.point, _mm_loadu_ps(&source.position.x)), transform.point[3]);
        Store3(at.position, position);
        grown.Grow(position);
        const __m128 normalIn = _mm_loadu_ps(&source.normal.x);
        const __m128 tangentIn = _mm_loadu_ps(&source.tangent.x);
        uint32_t colorIn;
        std::memcpy(&colorIn, &source.color, sizeof(colorIn));
        const bool fresh = v == first;
        if (fresh || !SameLanes(normalIn, last.normalIn, 0x7)) {
            last.normalIn = normalIn;
            last.normal = Turn(transform.direction, normalIn);
        }
        if (fresh || !SameLanes(tangentIn, last.tangentIn, 0xF)) {
            last.tangentIn = tangentIn;
            const __m128 tangent = Turn(transform.direction, tangentIn);
            // Turned x, y and z; w as it came.
            last.tangent = _mm_shuffle_ps(tangent, _mm_unpackhi_ps(tangent, tangentIn), _MM_SHUFFLE(3, 0, 1, 0));
        }
        if (fresh || colorIn != last.colorIn) {
            last.colorIn = colorIn;
            const __m128 color = _mm_setr_ps(channel[source.color.r], channel[source.color.g],
                                             channel[source.color.b], alpha[source.color.a]);
            last.color = ColorBytes(_mm_mul_ps(transform.tint, color));
        }
        Store3(at.normal, last.normal);
        std::memcpy(at.color, &last.color, sizeof(last.color));
        const __m128 uv = _mm_loadu_ps(&source.uv0.x);
        _mm_storel_pi(reinterpret_cast<__m64*>(at.uv0), uv);
        _mm_storeh_pi(reinterpret_cast<__m64*>(at.uv1), uv);
        _mm_storeu_ps(reinterpret_cast<float*>(at.tangent), last.tangent);
        at.Skip(1);
    }
    to = at;
    box = grown;
}

// The channels' defaults.
void ClearVertices(const BatchVertices& out, size_t first, size_t end) {
    for (size_t v = first; v < end; ++v) {
        out.positions.Set(v, Vector3f(0.0f, 0.0f, 0.0f));
        out.normals.Set(v, Vector3f(0.0f, 0.0f, 0.0f));
        out.colors.Set(v, ColorRGBA32());
        out.uv0.Set(v, Vector2f());
        out.uv1.Set(v, Vector2f());
        out.tangents.Set(v, Vector4f());
    }
}

// A run's boxes: of the vertices its whole quads hold, which its sub-mesh draws, and of those
// after them, which only the mesh's box holds.
struct RunBoxes {
    LaneBox quads, rest;
    // A vertex of the quads was left zero for an entry without vertex data.
    bool quadsHoldZero = false;
};

// Writes one run's vertices from vertex next on, entry order, vertex order within an entry.
template <bool Linear>
RunBoxes WriteRun(const BatchRun& run, const DrawOrder& drawn, float canvasAlpha, const BatchVertices& out,
                  ChannelCursor& to, size_t& next) {
    RunBoxes boxes;
    const size_t quadEnd = next + static_cast<size_t>(run.vertexCount / 4 * 4);
    size_t position = drawn.PositionOf(run.firstInstruction);
    for (int32_t e = 0; e < run.instructionCount; ++e, ++position) {
        drawn.Prefetch(position);
        const CanvasRenderEntry& entry = drawn.At(position);
        const int32_t count = entry.instruction.vertexCount;
        if (count <= 0)
            continue;
        if (entry.vertexData == nullptr) {
            // Its vertices keep their place, zero, so that the entries after it stay where their
            // sub-mesh's indices look for them.
            boxes.quadsHoldZero |= next < quadEnd;
            ClearVertices(out, next, next + static_cast<size_t>(count));
            to.Skip(static_cast<size_t>(count));
            next += static_cast<size_t>(count);
            continue;
        }
        const EntryTransform transform = MakeEntryTransform<Linear>(entry, canvasAlpha);
        const size_t end = next + static_cast<size_t>(count);
        if (end <= quadEnd) {
            WriteVertices<Linear>(transform, entry.vertexData, 0, count, to, boxes.quads);
        } else {
            const auto inQuads = static_cast<int32_t>(quadEnd - std::min(next, quadEnd));
            WriteVertices<Linear>(transform, entry.vertexData, 0, inQuads, to, boxes.quads);
            WriteVertices<Linear>(transform, entry.vertexData, inQuads, count, to, boxes.rest);
        }
        next = end;
    }
    return boxes;
}

AABB CentreAndExtent(const MinMaxAABB& box) {
    return box.IsEmpty() ? AABB::zero : AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

// Room for two triangles for each whole quad of each run; one to three vertices left over get none.
uint16_t* ReserveQuadIndices(Mesh& mesh, const BatchRun* runs, int32_t runCount) {
    std::vector<uint32_t> counts(static_cast<size_t>(runCount));
    for (int32_t i = 0; i < runCount; ++i)
        counts[static_cast<size_t>(i)] = static_cast<uint32_t>(runs[i].vertexCount / 4) * 6;
    return mesh.ReserveSubMeshIndices(counts.data(), counts.size());
}

uint16_t* WriteQuadIndices(uint16_t* at, uint32_t firstVertex, uint32_t quads) {
    for (uint32_t quad = 0; quad < quads; ++quad, at += 6) {
        const auto v = static_cast<uint16_t>(firstVertex + 4 * quad);
        at[0] = v;
        at[1] = uint16_t(v + 1);
        at[2] = at[3] = uint16_t(v + 2);
        at[4] = uint16_t(v + 3);
        at[5] = v;
    }
    return at;
}

std::unique_ptr<PropertyBlock> MakeTextureBlock(int32_t textureID) {
    // 0 names no texture.
    const Texture* texture = textureID != 0 ? PPtr<Texture>::Resolve(textureID) : nullptr;
    if (texture == nullptr)
        return nullptr;
    int32_t mainTex = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTex, "_MainTex");
    auto block = std::make_unique<PropertyBlock>();
    block->AddTexture(mainTex, texture->GetDimension(), static_cast<int32_t>(texture->GetTextureID()));
    return block;
}

// As a new mesh is: no vertices, no sub-meshes, zero bounds.
void EmptyMesh(Mesh& mesh) {
    mesh.Clear(false);
    mesh.SetSubMeshCount(0, false);
    mesh.SetBounds(AABB::zero);
}

void FillSubMeshLists(const BatchRun* runs, int32_t runCount, CanvasMeshBatch& batch) {
    batch.subMeshMaterials.assign(static_cast<size_t>(runCount), 0);
    batch.subMeshProperties.resize(static_cast<size_t>(runCount));
    batch.subMeshTextures.assign(static_cast<size_t>(runCount), 0);
    batch.subMeshIsNestedCanvas.assign(static_cast<size_t>(runCount), 0);
    for (int32_t i = 0; i < runCount; ++i) {
        const BatchRun& run = runs[i];
        if (!run.isElementRun) {
            batch.subMeshIsNestedCanvas[i] = 1;
            continue;
        }
        batch.subMeshMaterials[i] = run.firstInstruction->materialID;
        batch.subMeshTextures[i] = run.firstInstruction->textureID;
        batch.subMeshProperties[i] = MakeTextureBlock(run.firstInstruction->textureID);
    }
}

void BuildBatchedMesh(const BatchRun* runs, int32_t runCount, const DrawOrder& drawn, CanvasMeshBatch& batch,
                      float canvasAlpha) {
    int64_t total = 0;
    for (int32_t i = 0; i < runCount; ++i)
        total += runs[i].vertexCount;
    if (total >= kBatchVertexLimit) {
        ReportErrorFormat(0, "Canvas element contains more than %d vertices. This is not supported",
                          int(kBatchVertexLimit - 1));
        EmptyMesh(*batch.batchMesh);
        return;
    }
    Mesh& mesh = *batch.batchMesh;
    const bool linear = IsLinearColorSpace();
    // The canvas alpha goes through a byte, as the vertex colours do.
    const float alpha8 = static_cast<float>(static_cast<uint8_t>(std::floor(canvasAlpha * 255.0f + 0.5f))) / 255.0f;
    if (total > 0)
        mesh.ResizeVertices(static_cast<uint32_t>(total), kBatchChannels, mesh.GetStreamsLayout(),
                            mesh.GetChannelsLayout());
    else
        EmptyMesh(mesh);
    uint16_t* indices = ReserveQuadIndices(mesh, runs, runCount);
    const BatchVertices vertices(mesh.GetVertexData());
    ChannelCursor cursor(vertices);
    // In lanes until the end: growing it by a run's lanes is what encapsulating the run's box
    // gives, the lanes never holding a not-a-number value.
    LaneBox meshBox;
    size_t next = 0;
    for (int32_t i = 0; i < runCount; ++i) {
        const auto first = static_cast<uint32_t>(next);
        const auto quads = static_cast<uint32_t>(runs[i].vertexCount / 4);
        if (runs[i].isElementRun) {
            const RunBoxes boxes = (linear ? WriteRun<true> : WriteRun<false>)(runs[i], drawn, alpha8, vertices, cursor, next);
            meshBox.Grow(boxes.quads);
            meshBox.Grow(boxes.rest);
            LaneBox drawnBox = boxes.quads;
            if (boxes.quadsHoldZero)
                drawnBox.Grow(_mm_setzero_ps());
            indices = WriteQuadIndices(indices, first, quads);
            // A sub-mesh's vertex range is that of its quads and its box holds their positions:
            // what its indices would give, without a pass over them.
            mesh.SetSubMeshRange(static_cast<size_t>(i), quads > 0 ? first : 0, 4 * quads,
                                 CentreAndExtent(drawnBox.ToAABB()));
            continue;
        }
        mesh.SetSubMeshRange(static_cast<size_t>(i), 0, 0, AABB::zero);
    }
    mesh.SetChannelsDirty(kBatchChannels, true);
    mesh.SetBounds(CentreAndExtent(meshBox.ToAABB()));
    FillSubMeshLists(runs, runCount, batch);
}

// The draw order stays allocated between rebuilds, one for each thread that batches: large blocks
// are mapped afresh on each allocation, and a canvas rebuilt every frame faulted in pages for it
// every time.
const DrawOrder& OrderEntries(const CanvasRenderEntry* entries, int32_t count) {
    static thread_local DrawOrder drawn;
    drawn.entries = entries;
    drawn.instructions.clear();
    drawn.order.resize(static_cast<size_t>(std::max(count, 0)));
    drawn.order.resize(static_cast<size_t>(OrderCanvasRenderEntries(entries, count, drawn.order.data())));
    drawn.instructions.reserve(drawn.order.size());
    for (const int32_t index : drawn.order)
        drawn.instructions.push_back(entries[index].instruction);
    return drawn;
}

} // namespace

void CanvasMeshBatch::EnsureMesh() {
    if (batchMesh != nullptr)
        return;
    batchMesh = NewMeshObject(kMeshAwakeFromCode, kMemGeometry);
    if (batchMesh == nullptr)
        return;
    batchMesh->SetHideFlags(kCanvasRuntimeHideFlags);
    batchMesh->SetName("BatchedMesh");
    // A reset mesh has one sub-mesh; an unfilled batch draws none.
    batchMesh->SetSubMeshCount(0, false);
}

void CanvasMeshBatch::Clear() {
    if (batchMesh != nullptr)
        DestroySingleObject(batchMesh);
    batchMesh = nullptr;
    ReleaseLists();
}

void CanvasMeshBatch::ReleaseLists() {
    std::vector<int32_t>().swap(subMeshMaterials);
    std::vector<std::unique_ptr<PropertyBlock>>().swap(subMeshProperties);
    std::vector<int32_t>().swap(subMeshTextures);
}

void ClearCanvasBatches(CanvasBatchMap& map) {
    for (auto& [index, batch] : map)
        batch.Clear();
}

void GenerateCanvasBatches(const CanvasRenderEntry* entries, int32_t count, float canvasAlpha, CanvasBatchMap& map) {
    // A batch used again is filled into the mesh it has: its vertex memory stays mapped and warm,
    // where a new mesh each rebuild faulted in fresh pages for every vertex.
    for (auto& [index, batch] : map)
        batch.ReleaseLists();
    const DrawOrder& drawn = OrderEntries(entries, count);
    // The runs' room stays allocated between rebuilds, as the draw order does; a run for each
    // instruction at most, so the array never outgrows it.
    static thread_local std::vector<BatchRun> runRoom;
    runRoom.resize(std::max(runRoom.size(), drawn.instructions.size()));
    DynamicArray<BatchRun> runs;
    runs.assign_external(runRoom.data(), runRoom.data() + runRoom.size());
    runs.resize_uninitialized(0);
    SplitIntoBatchRuns(drawn.instructions.data(), drawn.instructions.data() + drawn.instructions.size(), runs);
    uint32_t batchIndex = 0;
    map[batchIndex].EnsureMesh();
    size_t batchFirst = 0;
    int64_t sum = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        sum += runs[r].vertexCount;
        if (sum < kBatchVertexLimit)
            continue;
        // The batch closes just before the run that would lift it past the index range.
        BuildBatchedMesh(runs.data() + batchFirst, int32_t(r - batchFirst), drawn, map[batchIndex], canvasAlpha);
        map[++batchIndex].EnsureMesh();
        batchFirst = r;
        sum = runs[r].vertexCount;
    }
    if (runs.size() > 0)
        BuildBatchedMesh(runs.data() + batchFirst, int32_t(runs.size() - batchFirst), drawn, map[batchIndex],
                         canvasAlpha);
    else
        EmptyMesh(*map[0].batchMesh);
    for (auto later = map.upper_bound(batchIndex); later != map.end(); ++later)
        later->second.Clear();
}

} // namespace Orvex
