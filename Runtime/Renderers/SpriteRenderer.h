// Runtime/Renderers/SpriteRenderer.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstdint>

namespace Orvex {

class PropertyBlock;
class Sprite;
class Texture2D;
struct BatchInstance;
struct SpriteVertex;

// Draws one sprite's small mesh tinted by one colour, its texture handed to the material through
// the renderer's own properties. Every draw writes the sprite into the device's per-frame dynamic
// buffer, alone or batched with the sprites next to it in the same pass.
class SpriteRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 212;
    // Runs of batched sprites hold at most this many indices.
    static constexpr uint32_t kBatchIndexLimit = 2048;

    SpriteRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    // The built-in "Sprites-Default.mat" new sprite renderers use; run at the end of engine start-up.
    static void LoadDefaultMaterial();

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;

    // The same sprite again changes nothing; there is no getter but the stored reference.
    void SetSprite(PPtr<Sprite> sprite);
    PPtr<Sprite> GetSpriteReference() const { return m_Sprite; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    // The tint as vertices carry it: linear when the project works in linear space, then bytes.
    ColorRGBA32 GetPackedColor() const;
    // Index and vertex counts of the sprite's geometry; (0, 0) without a sprite or indices.
    void GetGeometrySize(uint32_t& indexCount, uint32_t& vertexCount) const;
    void UpdateTextureProperties();

    // Position, colour and uv0, with normal and tangent when the pass reads them; a pass reading
    // tangents without normals gets both, so that every channel of the chunk is written.
    static uint32_t GetSpriteChannelMask(const VertexChannelBindings& channels);
    // "_MainTex" and its texel size, zero without a texture.
    static void SetSpriteTextureProperties(PropertyBlock& block, Texture2D* texture);
    // Runs of up to kBatchIndexLimit indices, each one dynamic batch.
    static void RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    static void RenderBatchChunk(const BatchInstance* instances, size_t count, uint32_t indexTotal,
                                 uint32_t vertexTotal, const VertexChannelBindings& channels);
    Sprite* ResolveSprite() const;

    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};

ORVEX_DECLARE_CLASS(SpriteRenderer)

} // namespace Orvex
