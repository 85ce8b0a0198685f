// Runtime/Dynamics/ClothRenderer.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/Renderer.h"

namespace Orvex {

class InteractiveCloth;
class VBO;

// Draws the interactive cloth of its game object from one dynamic vertex buffer, refilled only
// when the kit has new results, a pass asks for channels not in it or its data was lost. It keeps
// the renderer's bounds round the cloth and, unless told not to, pauses the cloth while unseen.
class ClothRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 161;

    ClothRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;

    // The cloth's latest results taken, and the bounds round them.
    void UpdateClothData();
    // Fills the buffer with the requested channels the cloth has.
    void UploadVertices(uint32_t requested);

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetUnavailableChannels() const { return m_UnavailableChannels; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVertexBuffer() const { return m_VBO; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    InteractiveCloth* GetCloth() const;
    void UpdateBounds(const InteractiveCloth& cloth);

    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_UnavailableChannels = 0;
    AABB m_ClothBounds = AABB::zero;
    bool m_PauseWhenNotVisible = true;
    bool m_PausedWhileInvisible = false;
    bool m_BoundsDirty = true;
};

ORVEX_DECLARE_CLASS(ClothRenderer)

} // namespace Orvex
