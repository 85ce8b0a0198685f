/*
 * Works out how the registered wind zones blow on a box. A zone links its own node into one
 * file-wide list in AddToManager and takes it out in RemoveFromManager, so the list holds no
 * memory of its own. ComputeWindForce reads the level time once, walks that list and adds up what
 * each zone's ComputeForce returns. The four transfer overrides run one shared template, which
 * keeps the field order the same for all of them.
 */
#include "Runtime/Renderers/WindZone.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cmath>
#include <numbers>

namespace Orvex {

namespace {

// Made empty at static initialisation; emptied at exit so no zone keeps a link into it.
struct WindZoneList {
    BehaviourListNode head;
    WindZoneList() { head.MakeEmptyHead(); }
    ~WindZoneList() { head.UnlinkAll(); }
};

WindZoneList g_WindZones;

// Turbulence is scaled by the pulse and falloff but not by the strength, so it goes into w
// independently of the wind vector.
WindForce Scaled(const Vector3f& direction, float strength, float turbulence, float scale) {
    return WindForce{direction.x * strength * scale, direction.y * strength * scale, direction.z * strength * scale,
                     turbulence * scale};
}

} // namespace

BehaviourListNode& GetWindZoneList() {
    return g_WindZones.head;
}

void WindZone::AddToManager() {
    g_WindZones.head.Append(m_Node);
}

void WindZone::RemoveFromManager() {
    m_Node.Unlink();
}

WindForce WindZone::ComputeForce(const AABB& box, float time) const {
    const Vector3f& centre = box.m_Center;
    // The box's x and z shift the phase, so boxes in different places sway out of step: 10 units
    // along x move it by 1 radian.
    const float angle =
        time * std::numbers::pi_v<float> * m_WindPulseFrequency + 0.1f * centre.x + 0.1f * centre.z;
    // With magnitude 0.5 the factor stays between about 0.5 and 1.5; at angle 0 it is 1 + 0.5 *
    // 0.333 * 3 = 1.4995.
    const float pulse =
        1.0f + m_WindPulseMagnitude * 0.333f * (std::cos(angle) + std::cos(0.375f * angle) + std::cos(0.05f * angle));
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (m_Mode == kDirectional) {
        const Vector3f forward =
            transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
        // No falloff applies here: the box's position only shifts the pulse.
        return Scaled(Normalize(forward), m_WindMain, m_WindTurbulence, pulse);
    }
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    // Falls with the squared distance to the box: 10 units away with radius 20 gives 1 - 100 / 400
    // = 0.75.
    const float falloff = 1.0f - SqrDistancePointAABB(position, box) / (m_Radius * m_Radius);
    // The negated test also catches NaN, which 0 / 0 yields for a zero radius at zero distance.
    if (!(falloff > 0.0f))
        return WindForce();
    const Vector3f toTarget = Vector3f(centre.x, centre.y + 0.5f * box.m_Extent.y, centre.z) - position;
    // A zone at the target point has no direction; it still stirs.
    const float length = Magnitude(toTarget);
    const Vector3f direction = length > 0.0f ? toTarget / length : Vector3f::zero;
    return Scaled(direction, m_WindMain, m_WindTurbulence, pulse * falloff);
}

WindForce ComputeWindForce(const AABB& box) {
    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
    WindForce sum;
    const BehaviourListNode& head = GetWindZoneList();
    // The list is circular and its head belongs to no zone, so the walk stops there before reading
    // an owner. The cast relies on only wind zones being linked in.
    for (const BehaviourListNode* node = head.next; node != &head; node = node->next) {
        const WindForce force = static_cast<const WindZone*>(node->owner)->ComputeForce(box, t);
        sum.x += force.x;
        sum.y += force.y;
        sum.z += force.z;
        sum.w += force.w;
    }
    return sum;
}

template <class TransferFunction>
void WindZone::Transfer(TransferFunction& transfer) {
    // The base class's fields come first, then this class's in a fixed order.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

void WindZone::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void WindZone::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void WindZone::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void WindZone::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "WindZone", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(WindZone, WindZone::kClassID, Behaviour::kClassID)

} // namespace Orvex
