/*
 * Turns a list of points into bounds for the scene and, at draw time, into world-space input for
 * the camera-facing strip drawing. OnLoaded and SetPositions derive visibility from the number of
 * points, and UpdateTransformInfo rebuilds the local and world boxes from the same list. The
 * points stay stored in the space that the world-space flag selects; Render converts a copy of
 * them, while UpdateTransformInfo converts only their box.
 */
#include "Runtime/Renderers/LineRenderer.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/CameraFacingStripDrawing.h"

namespace Orvex {

namespace {

constexpr uint8_t kLoadedFromFileBit = 1;

} // namespace

template <class TransferFunction>
void LineParameters::Transfer(TransferFunction& transfer) {
    // These names identify the fields in serialized data, so the mix of plain and prefixed names
    // has to be kept.
    transfer.Transfer(startWidth, "startWidth", kMetaNotEditableByHand);
    transfer.Transfer(endWidth, "endWidth", kMetaNotEditableByHand);
    transfer.Transfer(startColor, "m_StartColor", kMetaNotEditableByHand);
    transfer.Transfer(endColor, "m_EndColor", kMetaNotEditableByHand);
}

LineRenderer::LineRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererLine) {}

void LineRenderer::InitializeClass() {
    // Lets data that carries the field as m_WorldSpace load into m_UseWorldSpace.
    RegisterFieldRename("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

void LineRenderer::Reset() {
    Renderer::Reset();
    // A newly constructed line has this flag false and no points. Reset gives it world space and
    // two points, which is why it can be made visible without checking the count.
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.startColor = m_Parameters.endColor = ColorRGBA32(0xFFFFFFFFu);
    SetVisible(true);
}

void LineRenderer::OnLoaded(int32_t awakeMode) {
    Renderer::OnLoaded(awakeMode);
    SetVisible(m_Positions.size() >= 2);
    // A line loaded from file does not queue its bounds here; UpdateSceneMembership does so if
    // they are still dirty by then.
    if ((awakeMode & kLoadedFromFileBit) == 0)
        BoundsChanged();
}

void LineRenderer::SetPositions(const std::vector<Vector3f>& positions) {
    m_Positions = positions;
    SetVisible(m_Positions.size() >= 2);
    BoundsChanged();
}

void LineRenderer::UpdateSceneMembership() {
    Renderer::UpdateSceneMembership();
    // A line entering the scene queues its bounds.
    if (IsTransformOrBoundsDirty())
        BoundsChanged();
}

void LineRenderer::UpdateTransformInfo() {
    Transform& transform = GetTransform();
    TransformInfo& info = GetTransformInfoForUpdate();
    uint8_t type = 0;
    info.worldMatrix = transform.CalculateWorldMatrix(&type);
    info.transformType = type;
    info.invScale = 1.0f;
    // The widths do not enlarge the bounds.
    MinMaxAABB box;
    for (const Vector3f& point : m_Positions)
        box.Encapsulate(point);
    // Points (0, 0, 0) and (0, 0, 1) give centre (0, 0, 0.5) and half-size (0, 0, 0.5).
    const AABB points((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    // The box is tight in the space the points are stored in. The other box encloses the
    // transformed one along the axes, so under rotation it can be larger than the points need.
    if (m_UseWorldSpace) {
        info.worldAABB = points;
        TransformAABB(points, transform.GetWorldToLocalMatrix(), info.localAABB);
    } else {
        info.localAABB = points;
        TransformAABB(points, info.worldMatrix, info.worldAABB);
    }
}

void LineRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    // Conversion works on a copy, so m_Positions keeps its own space and repeated draws do not
    // apply the transform twice.
    std::vector<Vector3f> points = m_Positions;
    if (!m_UseWorldSpace) {
        Transform& transform = GetTransform();
        for (Vector3f& point : points)
            point = transform.TransformPoint(point);
    }
    MinMaxAABB bounds(Vector3f::zero, Vector3f::zero);
    StripParameters parameters;
    parameters.bounds = &bounds;
    parameters.startColor = m_Parameters.startColor.GetUInt32();
    parameters.endColor = m_Parameters.endColor.GetUInt32();
    parameters.startWidth = m_Parameters.startWidth;
    parameters.endWidth = m_Parameters.endWidth;
    DrawCameraFacingStrip(*this, parameters, points.data(), static_cast<int32_t>(points.size()), channels);
}

template <class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer) {
    Renderer::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions", kMetaNotEditableByHand);
    transfer.Transfer(m_Parameters, "m_Parameters", kMetaNotEditableByHand);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
    transfer.Align();
}

void LineRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void LineRenderer::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void LineRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    // Points, widths and colours hold no object references, so only the base class has anything to
    // remap.
    Renderer::TransferRemap(transfer);
}

void LineRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "LineRenderer", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(LineRenderer, LineRenderer::kClassID, Renderer::kClassID, &LineRenderer::InitializeClass)

} // namespace Orvex
