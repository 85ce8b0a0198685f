// Runtime/Renderers/TrailRenderer.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstdint>
#include <deque>

namespace Orvex {

// A fading camera-facing ribbon behind its moving game object: each frame it records the object's
// position once it moved far enough, forgets points older than their lifetime, and draws the rest
// from the object (colour 0) to the oldest point (colour 4).
class TrailRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 96;

    TrailRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void UpdateTransformInfo() override;
    // The trail update, once a frame: the trail puts itself back into the update list each time.
    void UpdateSceneMembership() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;

    void TransformChanged();
    size_t GetPointCount() const { return m_Points.size(); }
    void SetTime(float seconds) { m_Time = seconds; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    void SetWidths(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    void SetAutodestruct(bool autodestruct) { m_Autodestruct = autodestruct; }
    const MinMaxAABB& GetTrailBox() const { return m_TrailBox; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Half the larger width: the strip reaches that far beside its points.
    float GetHalfWidth() const;

    bool m_Moved = false;
    bool m_Shown = false;
    // Newest first.
    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times;
    MinMaxAABB m_TrailBox{Vector3f::zero, Vector3f::zero};
    ColorRGBA32 m_Colors[5];
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
};

ORVEX_DECLARE_CLASS(TrailRenderer)

} // namespace Orvex
