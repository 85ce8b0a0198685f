/*
 * Turns a sprite reference and a tint into geometry at each draw, along one of two paths. Render
 * fills a chunk of the dynamic buffer for one sprite, while RenderBatch gathers neighbouring
 * instances into runs and passes each run to the device's dynamic batching. Both paths take their
 * counts from GetGeometrySize, their vertex layout from GetSpriteChannelMask and their bytes from
 * WriteSpriteVertices, so these three must agree. The texture goes another way: it is stored in
 * the custom properties on load and on a change of sprite, and applied just before drawing.
 * InitializeClass hooks up batching and the default material's loading, and CleanupClass undoes
 * both.
 */
#include "Runtime/Renderers/SpriteRenderer.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <cstring>
#include <vector>

namespace Orvex {

namespace {

// These channels are in the layout even when the pass reads none of them, so the position, colour
// and uv0 of a vertex are written in each layout.
constexpr uint32_t kAlwaysChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
constexpr uint32_t kNormalBit = 1u << kShaderChannelNormal;
constexpr uint32_t kTangentBit = 1u << kShaderChannelTangent;
constexpr int32_t kTexture2DDimension = 2;

// "Sprites-Default.mat", loaded once the engine is initialised; null while it is missing.
Material* g_DefaultMaterial = nullptr;

int32_t InternName(const char* name) {
    // Init fills the id through its reference argument, so it has to start out as the "not
    // initialised" value.
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

int32_t MainTexName() {
    // A function-local static interns the name on the first call rather than during static
    // initialisation, and later calls reuse the id.
    static const int32_t id = InternName("_MainTex");
    return id;
}

int32_t MainTexTexelSizeName() {
    static const int32_t id = InternName("_MainTex_TexelSize");
    return id;
}

// The sprite writer member for the mask: positions only, with a normal, with normal and tangent.
int32_t SpriteWriterMember(uint32_t mask) {
    // The normal is tested first, so a tangent bit without a normal bit would pick member 0 and
    // leave the tangent unwritten. GetSpriteChannelMask prevents that by adding the normal: normal
    // alone gives 1, normal and tangent give 2.
    if ((mask & kNormalBit) == 0)
        return 0;
    return (mask & kTangentBit) != 0 ? 2 : 1;
}

// The sprite's vertices in the mask's packed layout, in sprite space.
void WriteSpriteVertices(const SpriteRenderData& data, uint32_t mask, uint32_t color, void* out) {
    // The identity leaves the vertices in sprite space; in a batch, each instance's world matrix
    // is handed to the device together with them.
    static const Matrix4x4f identity = Matrix4x4f().SetIdentity();
    const SpriteVertex* begin = data.vertices.data();
    // The output must have room for the vertex count times the stride of the same mask. One packed
    // colour is used for all the vertices.
    TransformSpriteVerticesKernelTable[SpriteWriterMember(mask)](begin, begin + data.vertices.size(), identity, out,
                                                                  color);
}

} // namespace

SpriteRenderer::SpriteRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererSprite) {
    SetCastShadows(false);
    SetReceiveShadows(false);
}

void SpriteRenderer::InitializeClass() {
    BatchRenderer::SetBatchFunction(kRendererSprite, &SpriteRenderer::RenderBatch);
    // Loading waits for the engine-initialised callback, so until it has run the default material
    // is null and Reset has to cope with that.
    GetGlobalCallbacks().engineInitialized.Register(&SpriteRenderer::LoadDefaultMaterial);
}

void SpriteRenderer::CleanupClass() {
    BatchRenderer::SetBatchFunction(kRendererSprite, nullptr);
    GetGlobalCallbacks().engineInitialized.Unregister(&SpriteRenderer::LoadDefaultMaterial);
    // Clearing the pointer makes a later Reset fall back to instance ID 0 instead of reading a
    // material from before the cleanup.
    g_DefaultMaterial = nullptr;
}

void SpriteRenderer::LoadDefaultMaterial() {
    g_DefaultMaterial = GetModuleInterface<BuiltinShaderServices>().LoadBuiltinMaterial("Sprites-Default.mat");
}

void SpriteRenderer::OnLoaded(int32_t awakeMode) {
    Renderer::OnLoaded(awakeMode);
    // Reading serialised data fills m_Sprite directly, without going through SetSprite, so the
    // bounds and texture properties that depend on it are brought up to date here.
    BoundsChanged();
    UpdateTextureProperties();
}

void SpriteRenderer::Reset() {
    Renderer::Reset();
    // The slot is created before material 0 is assigned to it. Without a default material the slot
    // holds instance ID 0, a null reference.
    SetMaterialCount(1);
    SetMaterial(PPtr<Material>(g_DefaultMaterial != nullptr ? g_DefaultMaterial->GetInstanceID() : 0), 0);
}

// Looks the sprite up by instance ID at each call and keeps no pointer, so callers must be ready
// for null.
Sprite* SpriteRenderer::ResolveSprite() const {
    return PPtr<Sprite>::Resolve(m_Sprite.GetInstanceID());
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite) {
    // Comparing instance IDs avoids resolving either sprite.
    if (sprite.GetInstanceID() == m_Sprite.GetInstanceID())
        return;
    m_Sprite = sprite;
    BoundsChanged();
    UpdateTextureProperties();
}

void SpriteRenderer::UpdateTextureProperties() {
    const Sprite* sprite = ResolveSprite();
    // Without a sprite the block keeps its former texture; nothing is drawn with it, since
    // GetGeometrySize then reports zero counts.
    if (sprite == nullptr)
        return;
    SetSpriteTextureProperties(GetOrCreateCustomProperties(), sprite->ResolveTexture());
    // The hash has to follow the change to the block, or it would still describe the previous
    // texture.
    UpdateCustomPropertiesHash();
}

void SpriteRenderer::SetSpriteTextureProperties(PropertyBlock& block, Texture2D* texture) {
    float texelSize[4] = {0, 0, 0, 0};
    if (texture != nullptr) {
        texelSize[0] = texture->GetTexelSizeX();
        texelSize[1] = texture->GetTexelSizeY();
        texelSize[2] = static_cast<float>(texture->GetDataWidth());
        texelSize[3] = static_cast<float>(texture->GetDataHeight());
    }
    block.SetTexture(MainTexName(), kTexture2DDimension,
                     texture != nullptr ? static_cast<int32_t>(texture->GetTextureID()) : 0);
    // The vector is set without a texture too, so that zeros replace the size of an earlier one.
    block.SetVector(MainTexTexelSizeName(), texelSize);
}

ColorRGBA32 SpriteRenderer::GetPackedColor() const {
    ColorRGBAf color = m_Color;
    if (IsLinearColorSpace()) {
        // Alpha is left as it is, since it is coverage and not a gamma-encoded colour. The
        // conversion runs on floats, before rounding to bytes, which keeps more precision in dark
        // tints.
        color.r = GammaToLinearComponent(color.r);
        color.g = GammaToLinearComponent(color.g);
        color.b = GammaToLinearComponent(color.b);
    }
    ColorRGBA32 packed;
    ConvertColorRGBAToColorRGBA32(packed, color);
    return packed;
}

void SpriteRenderer::GetGeometrySize(uint32_t& indexCount, uint32_t& vertexCount) const {
    indexCount = vertexCount = 0;
    const Sprite* sprite = ResolveSprite();
    // A sprite with vertices but no indices counts as empty, and both counts stay zero. A non-zero
    // index count therefore tells callers that the sprite resolves.
    if (sprite == nullptr || sprite->GetRenderData().indices.empty())
        return;
    indexCount = static_cast<uint32_t>(sprite->GetRenderData().indices.size());
    vertexCount = static_cast<uint32_t>(sprite->GetRenderData().vertices.size());
}

uint32_t SpriteRenderer::GetSpriteChannelMask(const VertexChannelBindings& channels) {
    uint32_t mask = kAlwaysChannels | (channels.sourceMask & (kNormalBit | kTangentBit));
    // The writer fills a tangent only beside a normal: a pass reading tangents gets both.
    if ((mask & kTangentBit) != 0)
        mask |= kNormalBit;
    return mask;
}

void SpriteRenderer::UpdateTransformInfo() {
    // Sprites are never drawn from a scaled copy: no scale-matrix step.
    TransformInfo& info = GetTransformInfoForUpdate();
    uint8_t type = 0;
    info.worldMatrix = GetTransform().CalculateWorldMatrix(&type);
    // Always the non-uniform type, so that the device renormalises the constant normals.
    info.transformType = (type & ~3) | kScaleNonUniform;
    info.invScale = 1.0f;
    // The local box must be refreshed first, because the world box on the next line is derived
    // from it.
    UpdateLocalAABB();
    TransformAABBByCorners(info.localAABB, info.worldMatrix, info.worldAABB);
}

void SpriteRenderer::UpdateLocalAABB() {
    const Sprite* sprite = ResolveSprite();
    GetTransformInfoForUpdate().localAABB = sprite != nullptr ? sprite->GetBounds() : AABB::zero;
}

void SpriteRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    const Sprite* sprite = ResolveSprite();
    uint32_t indexCount = 0, vertexCount = 0;
    GetGeometrySize(indexCount, vertexCount);
    DynamicVBO* dynamic = GetGfxDevice().GetDynamicVBO();
    // A non-zero index count also proves that the sprite pointer is not null, which the code below
    // relies on.
    if (indexCount == 0 || dynamic == nullptr)
        return;
    const uint32_t mask = GetSpriteChannelMask(channels);
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!dynamic->GetChunk(mask, vertexCount, indexCount, DynamicVBO::kTriangles, &vertices, &indices))
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    WriteSpriteVertices(data, mask, GetPackedColor().GetUInt32(), vertices);
    std::memcpy(indices, data.indices.data(), sizeof(uint16_t) * indexCount);
    // The chunk is released with the counts it was requested with, after all its bytes are written
    // and before it is drawn.
    dynamic->ReleaseChunk(vertexCount, indexCount);
    ApplyCustomPropertiesToDevice();
    dynamic->DrawChunk(channels);
}

// Takes instances in order and closes a run when the next one would pass the limit. With index
// counts 1500, 600, 3000 and 6 and a limit of 2048, 1500 + 600 is too many, so the first is drawn
// as a run; 600 + 3000 is too many, so the second is too; 3000 is drawn alone, and the 6 goes out
// as the last run.
void SpriteRenderer::RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels) {
    size_t runStart = 0;
    uint32_t runIndices = 0, runVertices = 0;
    size_t i = 0;
    while (i < count) {
        const auto& renderer = *static_cast<const SpriteRenderer*>(instances[i].renderer);
        uint32_t indices = 0, vertices = 0;
        renderer.GetGeometrySize(indices, vertices);
        if (runIndices + indices <= kBatchIndexLimit) {
            runIndices += indices;
            runVertices += vertices;
            ++i;
            continue;
        }
        if (i == runStart) {
            // Too large for any run: drawn alone between the runs around it.
            RenderBatchChunk(instances + i, 1, indices, vertices, channels);
            runStart = ++i;
        } else {
            RenderBatchChunk(instances + runStart, i - runStart, runIndices, runVertices, channels);
            // The index i does not advance here: the instance that did not fit is measured again
            // against an empty run.
            runStart = i;
        }
        runIndices = runVertices = 0;
    }
    // Draws the run still open at the end, unless it holds nothing but empty sprites.
    if (runStart < count && runIndices != 0)
        RenderBatchChunk(instances + runStart, count - runStart, runIndices, runVertices, channels);
}

void SpriteRenderer::RenderBatchChunk(const BatchInstance* instances, size_t count, uint32_t indexTotal,
                                      uint32_t vertexTotal, const VertexChannelBindings& channels) {
    GfxDevice& device = GetGfxDevice();
    // The first instance's properties serve the whole chunk, so the instances of a run must agree
    // on texture and other custom properties.
    if (count != 0)
        static_cast<const SpriteRenderer*>(instances[0].renderer)->ApplyCustomPropertiesToDevice();
    const uint32_t mask = GetSpriteChannelMask(channels);
    if (!device.BeginDynamicBatching(channels, mask, vertexTotal, indexTotal, kPrimitiveTriangles))
        return;
    const uint32_t stride = GetVertexStride(mask);
    // One scratch buffer serves all the instances, which saves an allocation for each sprite once
    // it has grown large enough.
    std::vector<uint8_t> packed;
    for (size_t i = 0; i < count; ++i) {
        const auto& renderer = *static_cast<const SpriteRenderer*>(instances[i].renderer);
        uint32_t indices = 0, vertices = 0;
        renderer.GetGeometrySize(indices, vertices);
        if (indices == 0)
            continue;
        const SpriteRenderData& data = renderer.ResolveSprite()->GetRenderData();
        packed.resize(static_cast<size_t>(stride) * vertices);
        WriteSpriteVertices(data, mask, renderer.GetPackedColor().GetUInt32(), packed.data());
        device.DynamicBatchAppendVertices(instances[i].worldMatrix, packed.data(), vertices, data.indices.data(),
                                          indices);
    }
    // Matches the inverse scale of 1 that UpdateTransformInfo stores for sprites.
    device.SetScaleParam(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}

template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer) {
    // The order of these calls is the serialised layout, shared by reading, writing and the type
    // tree; changing it changes the data format.
    Renderer::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
}

void SpriteRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SpriteRenderer::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void SpriteRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    Renderer::TransferRemap(transfer);
    // Only references need remapping, so the colour is left out.
    transfer.Transfer(m_Sprite, "m_Sprite");
}

void SpriteRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SpriteRenderer", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SpriteRenderer, SpriteRenderer::kClassID, Renderer::kClassID, &SpriteRenderer::InitializeClass,
                      nullptr, &SpriteRenderer::CleanupClass)

} // namespace Orvex
