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
#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kMeshAwakeFromCode = 4;
// 16-bit indices address this many vertices.
constexpr int64_t kBatchVertexLimit = 65536;

// The sorted entries, and their draw instructions side by side for the splitter.
struct SortedEntries {
    std::vector<CanvasRenderEntry> entries;
    std::vector<CanvasDrawInstruction> instructions;

    const CanvasRenderEntry* EntryOf(const CanvasDrawInstruction* instruction) const {
        return entries.data() + (instruction - instructions.data());
    }
    const CanvasRenderEntry* End() const { return entries.data() + entries.size(); }
};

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

uint8_t ColorByte(float c) {
    if (c < 0.0f)
        c = 0.0f;
    return c > 1.0f ? 255 : static_cast<uint8_t>(c * 255.0f + 0.5f);
}

template <bool Linear>
float ColorChannel(float c) {
    if constexpr (Linear)
        return GammaToLinearComponent(c);
    return c;
}

// The upper 3x3 divided by the length of the first column, so directions turn but do not scale.
// A unit length divides nothing, and most entries are unscaled in their canvas: their nine
// divisions, a wait on every entry, are left out.
Matrix4x4f DirectionMatrix(const Matrix4x4f& matrix) {
    Matrix4x4f direction = matrix;
    const float length =
        std::sqrt(matrix.m_Data[0] * matrix.m_Data[0] + matrix.m_Data[1] * matrix.m_Data[1] +
                  matrix.m_Data[2] * matrix.m_Data[2]);
    if (length > 1e-6f && length != 1.0f)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                direction.Get(row, column) /= length;
    return direction;
}

// Entries come in draw order with their vertices scattered in memory: the vertices of one two
// entries ahead are fetched while this one's are written.
void PrefetchVertices(const CanvasRenderEntry& entry) {
    constexpr size_t kLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(entry.vertexData);
    const size_t size = static_cast<size_t>(std::max(entry.instruction.vertexCount, 0)) * sizeof(UIVertex);
    for (size_t at = 0; bytes != nullptr && at < std::min<size_t>(size, 4 * kLine); at += kLine)
        __builtin_prefetch(bytes + at);
}

// One axis of MinMaxAABB::Encapsulate: a not-a-number value changes neither bound.
void Grow(float value, float& low, float& high) {
    if (value < low)
        low = value;
    if (value > high)
        high = value;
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

// The box grows as Encapsulate grows it. The channels, matrices and bounds are copied into locals
// for the entry: the vertex stores go through bytes, which may alias anything reached by reference.
template <bool Linear>
void WriteEntryVertices(const CanvasRenderEntry& entry, float canvasAlpha, const BatchVertices& out, size_t& next,
                        MinMaxAABB& box) {
    const std::array<float, 256>& channel = ByteChannels<Linear>();
    const std::array<float, 256>& alpha = ByteChannels<false>();
    const ColorRGBAf tint(ColorChannel<Linear>(entry.color.r), ColorChannel<Linear>(entry.color.g),
                          ColorChannel<Linear>(entry.color.b), canvasAlpha * entry.color.a * entry.alpha);
    const Matrix4x4f matrix = entry.matrix;
    const Matrix4x4f direction = DirectionMatrix(matrix);
    const BatchVertices to = out;
    const UIVertex* const vertices = entry.vertexData;
    const int32_t count = entry.instruction.vertexCount;
    Vector3f low = box.m_Min, high = box.m_Max;
    size_t at = next;
    for (int32_t v = 0; v < count; ++v, ++at) {
        const UIVertex& source = vertices[v];
        const Vector3f position =
            matrix.MultiplyPoint3(Vector3f(source.position.x, source.position.y, source.position.z));
        to.positions.Set(at, position);
        Grow(position.x, low.x, high.x);
        Grow(position.y, low.y, high.y);
        Grow(position.z, low.z, high.z);
        to.normals.Set(at, direction.MultiplyVector3(Vector3f(source.normal.x, source.normal.y, source.normal.z)));
        ColorRGBA32 color;
        color.r = ColorByte(tint.r * channel[source.color.r]);
        color.g = ColorByte(tint.g * channel[source.color.g]);
        color.b = ColorByte(tint.b * channel[source.color.b]);
        color.a = ColorByte(tint.a * alpha[source.color.a]);
        to.colors.Set(at, color);
        to.uv0.Set(at, {source.uv0.x, source.uv0.y});
        to.uv1.Set(at, {source.uv1.x, source.uv1.y});
        const Vector3f tangent =
            direction.MultiplyVector3(Vector3f(source.tangent.x, source.tangent.y, source.tangent.z));
        to.tangents.Set(at, {tangent.x, tangent.y, tangent.z, source.tangent.w});
    }
    next = at;
    box.m_Min = low;
    box.m_Max = high;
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

// Two triangles for each whole quad of each run's range; one to three vertices left over get none.
// A sub-mesh's vertex range is that of its quads, and its box holds their positions: what its
// indices would give, without a pass over them.
void SetQuadIndices(Mesh& mesh, const BatchRun* runs, int32_t runCount) {
    std::vector<uint32_t> counts(static_cast<size_t>(runCount));
    for (int32_t i = 0; i < runCount; ++i)
        counts[static_cast<size_t>(i)] = static_cast<uint32_t>(runs[i].vertexCount / 4) * 6;
    uint16_t* at = mesh.ReserveSubMeshIndices(counts.data(), counts.size());
    const StrideIterator<Vector3f> positions = mesh.GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    uint32_t firstVertex = 0;
    for (int32_t i = 0; i < runCount; ++i) {
        const auto quads = static_cast<uint32_t>(runs[i].vertexCount / 4);
        for (uint32_t quad = 0; quad < quads; ++quad, at += 6) {
            const auto v = static_cast<uint16_t>(firstVertex + 4 * quad);
            at[0] = v;
            at[1] = uint16_t(v + 1);
            at[2] = at[3] = uint16_t(v + 2);
            at[4] = uint16_t(v + 3);
            at[5] = v;
        }
        MinMaxAABB box;
        for (uint32_t v = firstVertex; v < firstVertex + 4 * quads; ++v) {
            const Vector3f position = positions.Get(v);
            Grow(position.x, box.m_Min.x, box.m_Max.x);
            Grow(position.y, box.m_Min.y, box.m_Max.y);
            Grow(position.z, box.m_Min.z, box.m_Max.z);
        }
        mesh.SetSubMeshRange(static_cast<size_t>(i), quads > 0 ? firstVertex : 0, 4 * quads,
                             box.IsEmpty() ? AABB::zero
                                           : AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f));
        firstVertex += static_cast<uint32_t>(runs[i].vertexCount);
    }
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

void BuildBatchedMesh(const BatchRun* runs, int32_t runCount, const SortedEntries& sorted, CanvasMeshBatch& batch,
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
    const BatchVertices vertices(mesh.GetVertexData());
    MinMaxAABB meshBox;
    size_t next = 0;
    for (int32_t i = 0; i < runCount; ++i) {
        if (!runs[i].isElementRun)
            continue;
        const CanvasRenderEntry* entry = sorted.EntryOf(runs[i].firstInstruction);
        MinMaxAABB runBox;
        for (int32_t e = 0; e < runs[i].instructionCount; ++e, ++entry) {
            if (entry + 2 < sorted.End())
                PrefetchVertices(entry[2]);
            if (entry->instruction.vertexCount <= 0)
                continue;
            if (entry->vertexData != nullptr) {
                (linear ? WriteEntryVertices<true> : WriteEntryVertices<false>)(*entry, alpha8, vertices, next,
                                                                                runBox);
                continue;
            }
            // Its vertices keep their place, zero, so that the entries after it stay where their
            // sub-mesh's indices look for them.
            const size_t end = next + static_cast<size_t>(entry->instruction.vertexCount);
            ClearVertices(vertices, next, end);
            next = end;
        }
        if (!runBox.IsEmpty()) {
            meshBox.Encapsulate(runBox.m_Min);
            meshBox.Encapsulate(runBox.m_Max);
        }
    }
    SetQuadIndices(mesh, runs, runCount);
    mesh.SetChannelsDirty(kBatchChannels, true);
    mesh.SetBounds(meshBox.IsEmpty() ? AABB::zero
                                     : AABB((meshBox.m_Min + meshBox.m_Max) * 0.5f, (meshBox.m_Max - meshBox.m_Min) * 0.5f));
    FillSubMeshLists(runs, runCount, batch);
}

// The sorted copy stays allocated between rebuilds, one for each thread that batches: large blocks
// are mapped afresh on each allocation, and a canvas rebuilt every frame faulted in pages for
// every entry's copy every time.
const SortedEntries& SortEntries(const CanvasRenderEntry* entries, int32_t count) {
    static thread_local SortedEntries sorted;
    sorted.instructions.clear();
    sorted.entries.resize(static_cast<size_t>(std::max(count, 0)));
    sorted.entries.resize(static_cast<size_t>(SortCanvasRenderEntries(entries, count, sorted.entries.data())));
    sorted.instructions.reserve(sorted.entries.size());
    for (const CanvasRenderEntry& entry : sorted.entries)
        sorted.instructions.push_back(entry.instruction);
    return sorted;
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
    const SortedEntries& sorted = SortEntries(entries, count);
    DynamicArray<BatchRun> runs;
    SplitIntoBatchRuns(sorted.instructions.data(), sorted.instructions.data() + sorted.instructions.size(), runs);
    uint32_t batchIndex = 0;
    map[batchIndex].EnsureMesh();
    size_t batchFirst = 0;
    int64_t sum = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        sum += runs[r].vertexCount;
        if (sum < kBatchVertexLimit)
            continue;
        // The batch closes just before the run that would lift it past the index range.
        BuildBatchedMesh(runs.data() + batchFirst, int32_t(r - batchFirst), sorted, map[batchIndex], canvasAlpha);
        map[++batchIndex].EnsureMesh();
        batchFirst = r;
        sum = runs[r].vertexCount;
    }
    if (runs.size() > 0)
        BuildBatchedMesh(runs.data() + batchFirst, int32_t(runs.size() - batchFirst), sorted, map[batchIndex],
                         canvasAlpha);
    else
        EmptyMesh(*map[0].batchMesh);
    for (auto later = map.upper_bound(batchIndex); later != map.end(); ++later)
        later->second.Clear();
}

} // namespace Orvex
