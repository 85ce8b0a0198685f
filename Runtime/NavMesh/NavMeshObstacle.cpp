// Runtime/NavMesh/NavMeshObstacle.cpp
#include "Runtime/NavMesh/NavMeshObstacle.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/NavMesh/Carving/NavMeshCarving.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Keeps an obstacle component in step with two consumers, the crowd and the carving. Handles of -1
// mean "not in it", and the carve setting decides which one UpdateCarveRegistration moves the
// obstacle to. Transform messages go straight to the crowd when the obstacle has a slot there, but
// for carving they just set flags. NeedsCarveUpdate later weighs those flags against the pose
// stored by the last GetCarveShape, which also clears them.
constexpr float kSmallestSize = 0.00001f;

// The comparison is false for NaN as well as for zero and negatives, so -2 and NaN both become
// 0.00001.
float atLeastSmallestSize(float value) { return value > kSmallestSize ? value : kSmallestSize; }

void HandleObstacleTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void HandleVelocityChange(Object* receiver, int32_t, const MessagePayload& payload) {
    // The payload carries an address, and SetVelocity copies the vector, so nothing here keeps the
    // pointer.
    static_cast<NavMeshObstacle*>(receiver)->SetVelocity(*payload.GetAddress<Vector3f>());
}

// The bounds may be used only when this returns true; a component without a game object gives
// false.
bool localBoundsOf(const Component& component, AABB& bounds) {
    const GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr &&
           GetModuleInterface<LocalBoundsServices>().GetLocalBoundsFromRendererOrMesh(*gameObject, bounds);
}

} // namespace

NavMeshObstacle::NavMeshObstacle(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::Reset() {
    Behaviour::Reset();
    m_MoveThreshold = 0.0f;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Carve = false;
}

// Takes the size from the upper corner of the local bounds, before any scale. A box reaching from
// (-1, -1.5, -2) to (1, 1.5, 2) gives radius max(1, 2) = 2 and height 2 * 1.5 = 3. The setters
// clamp the values and pass them on to the crowd.
void NavMeshObstacle::ResetFromBounds() {
    AABB bounds;
    if (localBoundsOf(*this, bounds)) {
        const Vector3f top = bounds.GetMax();
        SetRadius(std::max(top.x, top.z));
        SetHeight(2.0f * top.y);
    } else {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

void NavMeshObstacle::CheckConsistency() {
    Behaviour::CheckConsistency();
    m_Radius = atLeastSmallestSize(m_Radius);
    m_Height = atLeastSmallestSize(m_Height);
    // Written as a negated test so that NaN ends up as 0 along with negative values.
    if (!(m_MoveThreshold > 0.0f))
        m_MoveThreshold = 0.0f;
}

uint32_t NavMeshObstacle::GetMessageInterest() { return kInterestNavMeshObstacle; }

// Writing, reading and the type tree share this one list, so the order and names of the fields are
// the serialized layout and must stay the same for all three.
template <class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}

void NavMeshObstacle::TransferWrite(BinaryTransferWriter& transfer) { Transfer(transfer); }

void NavMeshObstacle::TransferRead(BinaryTransferReader& transfer) { Transfer(transfer); }

// The obstacle's own fields hold no object references, so remapping the base class is enough.
void NavMeshObstacle::TransferRemap(RemapPPtrTransfer& transfer) { Behaviour::TransferRemap(transfer); }

void NavMeshObstacle::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "NavMeshObstacle", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// Absolute values keep mirrored objects positive, and the wider horizontal axis wins because the
// cylinder is round. Scale (2, 3, -4) with radius 0.5 and height 2 gives max(2, 4) * 0.5 = 2 and 3
// * 2 = 6.
void NavMeshObstacle::GetScaledExtents(float& radius, float& height) const {
    const Vector3f scale = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    radius = std::max(std::fabs(scale.x), std::fabs(scale.z)) * m_Radius;
    height = std::fabs(scale.y) * m_Height;
}

// Needs a live crowd and a valid handle, neither of which is checked here; the callers do that.
// The same holds for WriteExtents.
void NavMeshObstacle::WritePosition() {
    const Vector3f p = GetGameObject()->GetTransformComponent()->GetPosition();
    const float position[3] = {p.x, p.y, p.z};
    GetNavMeshCrowd()->setObstaclePosition(m_CrowdHandle, position);
}

void NavMeshObstacle::WriteExtents() {
    float radius = 0.0f, height = 0.0f;
    GetScaledExtents(radius, height);
    GetNavMeshCrowd()->setObstacleExtent(m_CrowdHandle, radius, height);
}

void NavMeshObstacle::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // The carve setting may have changed with the loaded data. This can take the obstacle out of
    // the crowd or put it back, so the crowd test below has to come after it.
    if (m_ManagerIndex >= 0)
        UpdateCarveRegistration();
    if (IsInCrowd() && GetNavMeshCrowd() != nullptr) {
        WritePosition();
        WriteExtents();
    }
}

void NavMeshObstacle::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterObstacle(this, &m_ManagerIndex);
    // The obstacle joins the crowd first; if it is set to carve and carving exists, the next call
    // takes it out again.
    AddToCrowd();
    UpdateCarveRegistration();
}

void NavMeshObstacle::RemoveFromManager() {
    RemoveFromCrowd();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    manager->UnregisterObstacle(&m_ManagerIndex);
    if (m_CarvingHandle >= 0 && manager->GetCarving() != nullptr)
        manager->GetCarving()->RemoveObstacle(m_CarvingHandle);
}

void NavMeshObstacle::AddToCrowd() {
    const NavMeshManager* manager = GetNavMeshManager();
    CrowdSimulation* crowd = GetNavMeshCrowd();
    // A query implies a crowd, so the crowd pointer is valid by the time createObstacle is called.
    // If no slot is given the obstacle stays out.
    if (manager == nullptr || manager->GetCrowdQuery() == nullptr || !crowd->createObstacle(m_CrowdHandle))
        return;
    WritePosition();
    WriteExtents();
}

void NavMeshObstacle::RemoveFromCrowd() {
    if (!IsInCrowd())
        return;
    if (CrowdSimulation* crowd = GetNavMeshCrowd())
        crowd->releaseObstacle(m_CrowdHandle);
    // Cleared even when the crowd is already gone, so that an old slot number is not used on a
    // later crowd.
    m_CrowdHandle = -1;
}

// SetCarving just stores the setting; this call makes the switch. Turning carving on trades the
// crowd slot for a carving handle, and turning it off does the reverse. When setting and handle
// already agree, only the forced flag is set.
void NavMeshObstacle::UpdateCarveRegistration() {
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager != nullptr ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    if (m_Carve && m_CarvingHandle < 0) {
        carving->AddObstacle(this, m_CarvingHandle);
        RemoveFromCrowd();
    } else if (!m_Carve && m_CarvingHandle >= 0) {
        carving->RemoveObstacle(m_CarvingHandle);
        AddToCrowd();
    }
    m_CarveFlags |= kCarveForced;
}

void NavMeshObstacle::OnNavMeshLoaded() {
    // Loading into an existing crowd leaves its slots in place, so an obstacle that still holds
    // one must not ask for another.
    if (!IsInCrowd())
        AddToCrowd();
    // A newly loaded navmesh needs its cut whatever the distance moved since the last one.
    m_CarveFlags |= kCarveForced;
}

void NavMeshObstacle::SetRadius(float radius) {
    m_Radius = atLeastSmallestSize(radius);
    if (IsInCrowd() && GetNavMeshCrowd() != nullptr)
        WriteExtents();
}

void NavMeshObstacle::SetHeight(float height) {
    m_Height = atLeastSmallestSize(height);
    if (IsInCrowd() && GetNavMeshCrowd() != nullptr)
        WriteExtents();
}

// The flags are set before the crowd test because a carving obstacle is normally out of the crowd
// and still has to notice changes. A turn sends nothing to the crowd, where the obstacle is an
// upright cylinder.
void NavMeshObstacle::OnTransformChanged(uint32_t mask) {
    if ((mask & kChangedPosition) != 0)
        m_CarveFlags |= kCarveMoved;
    if ((mask & kChangedRotation) != 0)
        m_CarveFlags |= kCarveTurned;
    if ((mask & kChangedScale) != 0)
        m_CarveFlags |= kCarveScaled;
    if (!IsInCrowd() || GetNavMeshCrowd() == nullptr)
        return;
    if ((mask & kChangedPosition) != 0)
        WritePosition();
    if ((mask & kChangedScale) != 0)
        WriteExtents();
}

void NavMeshObstacle::SetVelocity(const Vector3f& velocity) {
    // Stored even when the obstacle has no crowd slot to pass it to.
    m_Velocity = velocity;
    if (!IsInCrowd() || GetNavMeshCrowd() == nullptr)
        return;
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    GetNavMeshCrowd()->setObstacleVelocity(m_CrowdHandle, v);
}

void NavMeshObstacle::ComputeCarveShape(Matrix4x4f& transform, Vector3f& halfSize) {
    transform = GetGameObject()->GetTransformComponent()->GetLocalToWorldMatrix();
    AABB bounds;
    // The half size stays in local units, as the matrix already carries the object's scale.
    halfSize = localBoundsOf(*this, bounds) ? bounds.m_Extent : Vector3f(m_Radius, m_Height, m_Radius);
}

// Besides returning the box, this makes the current pose the new reference and drops pending
// flags. Calling it without cutting the box would lose a change that NeedsCarveUpdate had yet to
// report.
void NavMeshObstacle::GetCarveShape(Matrix4x4f& transform, Vector3f& halfSize) {
    ComputeCarveShape(transform, halfSize);
    const Transform* t = GetGameObject()->GetTransformComponent();
    m_CarvedPosition = t->GetPosition();
    m_CarvedRotation = t->GetRotation();
    m_CarvedScale = t->GetWorldScaleLossy();
    // A squared length: half size (1, 2, 2) is stored as 9.
    m_CarvedSize = SqrMagnitude(halfSize);
    m_CarveFlags = 0;
}

bool NavMeshObstacle::NeedsCarveUpdate() const {
    if (m_CarveFlags == 0)
        return false;
    if ((m_CarveFlags & kCarveForced) != 0)
        return true;
    const Transform* t = GetGameObject()->GetTransformComponent();
    // Distances are compared squared. A threshold of 0.5 becomes 0.25, so a move of 0.4 (0.16)
    // waits and one of 0.6 (0.36) triggers. Small moves add up, because the reference pose changes
    // only in GetCarveShape.
    const float thresholdSqr = m_MoveThreshold * m_MoveThreshold;
    if ((m_CarveFlags & kCarveMoved) != 0 && SqrMagnitude(t->GetPosition() - m_CarvedPosition) > thresholdSqr)
        return true;
    if ((m_CarveFlags & kCarveTurned) != 0) {
        // A corner of the box swings by about the angle times its distance from the centre.
        const float angle = QuaternionAngle(m_CarvedRotation, t->GetRotation());
        // With stored size 9, scale (1, 1, 1) and an angle of 0.1 this is 0.01 * 9 * 3 = 0.27,
        // just over a squared threshold of 0.25.
        if (angle * angle * m_CarvedSize * SqrMagnitude(m_CarvedScale) > thresholdSqr)
            return true;
    }
    // Going from scale (1, 1, 1) to (1.2, 1, 1) at stored size 9 gives 9 * 0.04 = 0.36, which
    // passes 0.25; 1.1 gives 0.09 and does not.
    return (m_CarveFlags & kCarveScaled) != 0 &&
           m_CarvedSize * SqrMagnitude(m_CarvedScale - t->GetWorldScaleLossy()) > thresholdSqr;
}

// The parameter kind given for each message has to match what its handler reads from the payload:
// an integer mask, or the address of a vector.
void NavMeshObstacle::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleObstacleTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnDidVelocityChange, &HandleVelocityChange, kMessageParameterVelocity);
}

ORVEX_IMPLEMENT_CLASS(NavMeshObstacle, NavMeshObstacle::kClassID, Behaviour::kClassID,
                      &NavMeshObstacle::InitializeClass)

} // namespace Orvex
