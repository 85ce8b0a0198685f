// Runtime/Renderers/LineRenderer.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Widths and colours from the first point to the last, as lines store them.
struct LineParameters {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    ColorRGBA32 startColor;
    ColorRGBA32 endColor;

    static const char* GetTypeString() { return "LineParameters"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A camera-facing ribbon through a fixed list of points, in world space or in its game object's
// space, rebuilt into the device's dynamic buffer at every draw. A line of fewer than two points
// is invisible.
class LineRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 120;

    LineRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void UpdateTransformInfo() override;
    void UpdateSceneMembership() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;

    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetPositions(const std::vector<Vector3f>& positions);
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    LineParameters& GetParameters() { return m_Parameters; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    bool m_UseWorldSpace = false;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
};

ORVEX_DECLARE_CLASS(LineRenderer)

} // namespace Orvex
