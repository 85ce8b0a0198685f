/*
 * Records where an object has been and draws the path as a camera-facing ribbon that fades with
 * age. A transform change only sets a flag; the regular update then drops expired points, adds a
 * new one and grows the trail's world box. Drawing replaces that box with the ribbon's real
 * bounds, and the transform info is derived from it. Points and their times are parallel queues,
 * newest at the front, and must change together.
 */
#include "Runtime/Renderers/TrailRenderer.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/CameraFacingStripDrawing.h"

#include <algorithm>
#include <vector>

namespace Orvex {

namespace {

// Due at once: the delayed destruction of a trail that faded out.
constexpr float kDestroyAtOnce = -100.0f;

MinMaxAABB Widened(const MinMaxAABB& box, float by) {
    const Vector3f h(by, by, by);
    return MinMaxAABB(box.m_Min - h, box.m_Max + h);
}

// Exact comparison, so even the smallest change counts as a new box.
bool SameBox(const MinMaxAABB& a, const MinMaxAABB& b) {
    return a.m_Min == b.m_Min && a.m_Max == b.m_Max;
}

} // namespace

TrailRenderer::TrailRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererTrail) {}

void TrailRenderer::InitializeClass() {
    // The cast in the handler relies on the registration being for this class ID.
    RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* r, int32_t, const MessagePayload&) { static_cast<TrailRenderer*>(r)->TransformChanged(); },
        kMessageParameterInt);
}

void TrailRenderer::Reset() {
    Renderer::Reset();
    for (int i = 0; i < 4; ++i)
        m_Colors[i] = ColorRGBA32(0xFFFFFFFFu);
    // The last gradient colour is white with zero alpha, so by default the tail fades out.
    m_Colors[4] = ColorRGBA32(0x00FFFFFFu);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    // Set so that the first update records a point even if the object has never moved.
    m_Moved = true;
    m_Points.clear();
    m_Times.clear();
}

// Only marks the change; the position is read once in the next update, however many changes arrive
// before it.
void TrailRenderer::TransformChanged() {
    SetTransformDirty();
    m_Moved = true;
}

// Half the wider end, which is enough margin for the ribbon's whole length.
float TrailRenderer::GetHalfWidth() const {
    return std::max(m_StartWidth, m_EndWidth) * 0.5f;
}

void TrailRenderer::UpdateSceneMembership() {
    Renderer::UpdateSceneMembership();
    const TimeManager* time = GetTimeManager();
    const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    // The oldest point is at the back, so the loop can stop at the first one still alive. With a
    // lifetime of 5, a point from time 2 is kept at time 7 and dropped just after.
    while (!m_Times.empty() && now > m_Times.back() + m_Time) {
        m_Times.pop_back();
        m_Points.pop_back();
    }
    if (m_Moved) {
        const Vector3f position = GetGameObject()->GetTransformComponent()->GetPosition();
        // Squared lengths avoid a square root. With a minimum distance of 0.1, a move of 0.05 adds
        // no point and one of 0.2 does. The empty test must come first because it guards the read
        // of the front point.
        if (m_Points.empty() || SqrMagnitude(position - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance) {
            m_Points.push_front(position);
            m_Times.push_front(now);
        }
        const MinMaxAABB around = Widened(MinMaxAABB(m_Points.front(), m_Points.front()), GetHalfWidth());
        // The box can only grow here; it becomes tight again when Render replaces it.
        m_TrailBox.Encapsulate(around.m_Min);
        m_TrailBox.Encapsulate(around.m_Max);
        BoundsChanged();
    }
    // Two points make a ribbon. Autodestruct waits until there has been one, otherwise a new
    // object with a single point would be destroyed at once. Destruction goes through the delayed
    // call because this method still uses the object afterwards.
    if (m_Points.size() > 1)
        m_Shown = true;
    else if (m_Autodestruct && m_Shown)
        DestroyObjectDelayed(GetGameObject(), kDestroyAtOnce);
    // Stays in the update list even when the object stands still, since points expire with time
    // alone.
    SetInUpdateList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo() {
    Transform& transform = *GetGameObject()->GetTransformComponent();
    TransformInfo& info = GetTransformInfoForUpdate();
    uint8_t type = 0;
    info.worldMatrix = transform.CalculateWorldMatrix(&type);
    info.transformType = type;
    info.invScale = 1.0f;
    // The points are world positions, so the world box comes first: a range of 2 to 6 gives centre
    // 4 and extent 2. The local box is then derived from it using position and rotation only, so
    // scale is not undone.
    info.worldAABB = AABB((m_TrailBox.m_Min + m_TrailBox.m_Max) * 0.5f, (m_TrailBox.m_Max - m_TrailBox.m_Min) * 0.5f);
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    InverseTransformAABBByPose(info.worldAABB, position, rotation, info.localAABB);
}

void TrailRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    if (m_Points.size() < 2)
        return;
    // The ribbon always starts exactly at the object.
    std::vector<Vector3f> points(m_Points.begin(), m_Points.end());
    points.front() = GetGameObject()->GetTransformComponent()->GetPosition();
    uint32_t gradient[5];
    for (int i = 0; i < 5; ++i)
        gradient[i] = m_Colors[i].GetUInt32();
    MinMaxAABB bounds;
    StripParameters parameters;
    parameters.bounds = &bounds;
    parameters.colorGradient = gradient;
    parameters.startWidth = m_StartWidth;
    parameters.endWidth = m_EndWidth;
    // The strip call fills in bounds. If it draws nothing, the previous box is kept.
    if (!DrawCameraFacingStrip(*this, parameters, points.data(), static_cast<int32_t>(points.size()), channels))
        return;
    const MinMaxAABB widened = Widened(bounds, GetHalfWidth());
    // The bounds are marked as changed only when the box differs, which spares an update after
    // drawing an unmoved trail.
    if (!SameBox(widened, m_TrailBox)) {
        m_TrailBox = widened;
        BoundsChanged();
    }
}

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer) {
    // One routine serves reading, writing and the type tree, so the order of these calls is the
    // stored layout and must stay the same for all three.
    Renderer::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kMetaNotEditableByHand);
    transfer.Transfer(m_StartWidth, "m_StartWidth", kMetaNotEditableByHand);
    transfer.Transfer(m_EndWidth, "m_EndWidth", kMetaNotEditableByHand);
    static const char* const kColorNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
    // The grouping exists only in the type tree; in binary data the five colours simply follow one
    // another.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.BeginField("m_Colors", "Gradient", m_Colors, kMetaNotEditableByHand);
    for (int i = 0; i < 5; ++i)
        transfer.Transfer(m_Colors[i], kColorNames[i]);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.EndField();
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    transfer.Align();
    // With autodestruct on, the flag survives a read, so a trail already shown can still destroy
    // its object once it fades.
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>)
        if (!m_Autodestruct)
            m_Shown = false;
}

void TrailRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void TrailRenderer::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void TrailRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    // The trail's own stored fields are numbers, colours and a flag, so only the base class has
    // object references to remap.
    Renderer::TransferRemap(transfer);
}

void TrailRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "TrailRenderer", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// InitializeClass is handed over here and called nowhere else in this code, so the transform
// handler depends on this registration.
ORVEX_IMPLEMENT_CLASS(TrailRenderer, TrailRenderer::kClassID, Renderer::kClassID, &TrailRenderer::InitializeClass)

} // namespace Orvex
