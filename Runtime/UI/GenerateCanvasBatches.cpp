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
};

// The vertex channels of a batch, gathered before they go to the mesh.
struct BatchVertices {
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    std::vector<Vector4f> tangents;

    explicit BatchVertices(size_t count)
        : positions(count), normals(count), colors(count), uv0(count), uv1(count), tangents(count) {}
};

uint8_t ColorByte(float c) {
    if (c < 0.0f)
        c = 0.0f;
    return c > 1.0f ? 255 : static_cast<uint8_t>(c * 255.0f + 0.5f);
}

float ColorChannel(float c, bool linear) {
    return linear ? GammaToLinearComponent(c) : c;
}

// The upper 3x3 divided by the length of the first column, so directions turn but do not scale.
Matrix4x4f DirectionMatrix(const Matrix4x4f& matrix) {
    Matrix4x4f direction = matrix;
    const float length =
        std::sqrt(matrix.m_Data[0] * matrix.m_Data[0] + matrix.m_Data[1] * matrix.m_Data[1] +
                  matrix.m_Data[2] * matrix.m_Data[2]);
    if (length > 1e-6f)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                direction.Get(row, column) /= length;
    return direction;
}

void WriteEntryVertices(const CanvasRenderEntry& entry, float canvasAlpha, bool linear, BatchVertices& out,
                        size_t& next, MinMaxAABB& box) {
    const ColorRGBAf tint(ColorChannel(entry.color.r, linear), ColorChannel(entry.color.g, linear),
                          ColorChannel(entry.color.b, linear), canvasAlpha * entry.color.a * entry.alpha);
    const Matrix4x4f direction = DirectionMatrix(entry.matrix);
    for (int32_t v = 0; v < entry.instruction.vertexCount; ++v, ++next) {
        const UIVertex& source = entry.vertexData[v];
        const Vector3f position =
            entry.matrix.MultiplyPoint3(Vector3f(source.position.x, source.position.y, source.position.z));
        out.positions[next] = position;
        box.Encapsulate(position);
        out.normals[next] = direction.MultiplyVector3(Vector3f(source.normal.x, source.normal.y, source.normal.z));
        ColorRGBA32& color = out.colors[next];
        color.r = ColorByte(tint.r * ColorChannel(source.color.r / 255.0f, linear));
        color.g = ColorByte(tint.g * ColorChannel(source.color.g / 255.0f, linear));
        color.b = ColorByte(tint.b * ColorChannel(source.color.b / 255.0f, linear));
        color.a = ColorByte(tint.a * (source.color.a / 255.0f));
        out.uv0[next] = {source.uv0.x, source.uv0.y};
        out.uv1[next] = {source.uv1.x, source.uv1.y};
        const Vector3f tangent =
            direction.MultiplyVector3(Vector3f(source.tangent.x, source.tangent.y, source.tangent.z));
        out.tangents[next] = {tangent.x, tangent.y, tangent.z, source.tangent.w};
    }
}

void SetBatchVertices(Mesh& mesh, const BatchVertices& vertices) {
    const size_t count = vertices.positions.size();
    mesh.SetVertices(vertices.positions.data(), count);
    mesh.SetNormals(vertices.normals.data(), count);
    mesh.SetColors(vertices.colors.data(), count);
    mesh.SetUv(0, vertices.uv0.data(), count);
    mesh.SetUv(1, vertices.uv1.data(), count);
    mesh.SetTangents(vertices.tangents.data(), count);
}

// Two triangles for each whole quad of the range; one to three vertices left over get none.
void SetQuadIndices(Mesh& mesh, uint32_t subMesh, uint32_t firstVertex, int32_t vertexCount) {
    std::vector<uint16_t> indices;
    indices.reserve(static_cast<size_t>(vertexCount / 4) * 6);
    for (int32_t quad = 0; quad < vertexCount / 4; ++quad) {
        const auto v = static_cast<uint16_t>(firstVertex + 4 * quad);
        indices.insert(indices.end(), {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v});
    }
    mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), subMesh, kPrimitiveTriangles, kIndices16Bit);
}

std::unique_ptr<PropertyBlock> MakeTextureBlock(int32_t textureID) {
    const Texture* texture = PPtr<Texture>::Resolve(textureID);
    if (texture == nullptr)
        return nullptr;
    int32_t mainTex = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTex, "_MainTex");
    auto block = std::make_unique<PropertyBlock>();
    block->AddTexture(mainTex, texture->GetDimension(), static_cast<int32_t>(texture->GetTextureID()));
    return block;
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
        return;
    }
    Mesh& mesh = *batch.batchMesh;
    const bool linear = IsLinearColorSpace();
    // The canvas alpha goes through a byte, as the vertex colours do.
    const float alpha8 = static_cast<float>(static_cast<uint8_t>(std::floor(canvasAlpha * 255.0f + 0.5f))) / 255.0f;
    BatchVertices vertices(static_cast<size_t>(total));
    std::vector<MinMaxAABB> runBoxes(static_cast<size_t>(runCount));
    MinMaxAABB meshBox;
    size_t next = 0;
    for (int32_t i = 0; i < runCount; ++i) {
        if (!runs[i].isElementRun)
            continue;
        const CanvasRenderEntry* entry = sorted.EntryOf(runs[i].firstInstruction);
        for (int32_t e = 0; e < runs[i].instructionCount; ++e, ++entry)
            if (entry->instruction.vertexCount > 0 && entry->vertexData != nullptr)
                WriteEntryVertices(*entry, alpha8, linear, vertices, next, runBoxes[i]);
        if (!runBoxes[i].IsEmpty()) {
            meshBox.Encapsulate(runBoxes[i].m_Min);
            meshBox.Encapsulate(runBoxes[i].m_Max);
        }
    }
    SetBatchVertices(mesh, vertices);
    mesh.SetSubMeshCount(static_cast<size_t>(runCount), false);
    uint32_t firstVertex = 0;
    for (int32_t i = 0; i < runCount; ++i) {
        SetQuadIndices(mesh, static_cast<uint32_t>(i), firstVertex, runs[i].vertexCount);
        firstVertex += static_cast<uint32_t>(runs[i].vertexCount);
    }
    mesh.SetBounds(meshBox.IsEmpty() ? AABB::zero
                                     : AABB((meshBox.m_Min + meshBox.m_Max) * 0.5f, (meshBox.m_Max - meshBox.m_Min) * 0.5f));
    FillSubMeshLists(runs, runCount, batch);
}

SortedEntries SortEntries(const CanvasRenderEntry* entries, int32_t count) {
    SortedEntries sorted;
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
    std::vector<int32_t>().swap(subMeshMaterials);
    std::vector<std::unique_ptr<PropertyBlock>>().swap(subMeshProperties);
    std::vector<int32_t>().swap(subMeshTextures);
}

void ClearCanvasBatches(CanvasBatchMap& map) {
    for (auto& [index, batch] : map)
        batch.Clear();
}

void GenerateCanvasBatches(const CanvasRenderEntry* entries, int32_t count, float canvasAlpha, CanvasBatchMap& map) {
    ClearCanvasBatches(map);
    const SortedEntries sorted = SortEntries(entries, count);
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
}

} // namespace Orvex
