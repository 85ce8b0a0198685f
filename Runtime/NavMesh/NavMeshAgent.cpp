// Runtime/NavMesh/NavMeshAgent.cpp
#include "Runtime/NavMesh/NavMeshAgent.h"

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// Ties a game object's transform to one member of the crowd simulation. Settings flow to the crowd
// through GetCrowdParameters, destinations through SetDestination, and the member's position and
// velocity come back in WriteBackTransform. m_CrowdHandle links the two sides: at 0 or above it is
// taken to mean a live crowd, and many methods use the crowd without a null test on that ground.
// So the agent has to leave the crowd before the crowd goes away. An infinite m_CurrentYaw means
// that the heading must be read from the transform again.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kSmallest = 0.00001f;
constexpr float kMaxSpeed = 1e15f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

// NaN fails the comparison too, so it comes out as the smallest value, as 0 and negative input do.
float atLeastSmallest(float value) { return value > kSmallest ? value : kSmallest; }

void HandleTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void logAgent(const char* message, uint32_t mode, const Object* context) {
    ReportLogMessage(message, 0, "", 0, mode, context != nullptr ? context->GetInstanceID() : 0, 0);
}

} // namespace

// Reset also gives m_CurrentYaw its first value; that field has no initialiser in the class. The
// qualified call makes plain that no override of a derived class runs during construction.
NavMeshAgent::NavMeshAgent(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {
    NavMeshAgent::Reset();
}

NavMeshAgent::~NavMeshAgent() = default;

// Restores settings and state flags, which also drops the stopping and destination-set bits. The
// crowd handle and manager index stay as they are, so a registered agent remains registered.
void NavMeshAgent::Reset() {
    Behaviour::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_CurrentYaw = kInfinity;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    m_StateFlags = kUpdatePosition | kUpdateRotation;
}

void NavMeshAgent::ResetFromBounds() {
    AABB bounds;
    const GameObject* gameObject = GetGameObject();
    float offset = 0.0f;
    if (gameObject != nullptr &&
        GetModuleInterface<LocalBoundsServices>().GetLocalBoundsFromRendererOrMesh(*gameObject, bounds)) {
        // Sizes are measured from the object's origin to the upper corner of its local bounds. A
        // corner of (0.5, 1, 0.3) gives radius 0.5, height 2 and base offset 1, which puts the
        // ground point at the bottom of a box centred on the origin.
        const Vector3f top = bounds.GetMax();
        m_Radius = atLeastSmallest(std::max(top.x, top.z));
        m_Height = atLeastSmallest(2.0f * top.y);
        offset = top.y;
    } else {
        m_Radius = 0.5f;
        m_Height = 2.0f;
    }
    UpdateCrowdParameters();
    SetBaseOffset(offset);
}

void NavMeshAgent::CheckConsistency() {
    Behaviour::CheckConsistency();
    m_AvoidancePriority = std::clamp(m_AvoidancePriority, 0, 99);
    m_Speed = std::clamp(m_Speed, 0.0f, kMaxSpeed);
    // Written as a negated comparison so that NaN becomes 0 along with negative values.
    for (float* value : {&m_StoppingDistance, &m_Acceleration, &m_AngularSpeed})
        if (!(*value > 0.0f))
            *value = 0.0f;
    m_Height = atLeastSmallest(m_Height);
    m_Radius = atLeastSmallest(m_Radius);
}

void NavMeshAgent::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    UpdateCrowdParameters();
}

// The order of the calls is the stored layout. The three bools take a byte each, so the stream is
// aligned before the next float.
template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}

void NavMeshAgent::TransferWrite(BinaryTransferWriter& transfer) { Transfer(transfer); }

void NavMeshAgent::TransferRead(BinaryTransferReader& transfer) { Transfer(transfer); }

void NavMeshAgent::TransferRemap(RemapPPtrTransfer& transfer) { Behaviour::TransferRemap(transfer); }

void NavMeshAgent::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "NavMeshAgent", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The point of the object that should touch the navmesh, in world space. It goes through the
// transform, so scale and rotation count: a base offset of 1 under a y scale of 2 puts it 2 units
// below the origin of an upright object.
Vector3f NavMeshAgent::GetGroundPoint() const {
    return GetGameObject()->GetTransformComponent()->TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

CrowdMemberParams NavMeshAgent::GetCrowdParameters() const {
    const Vector3f scale = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    CrowdMemberParams params;
    // The wider horizontal scale wins, and fabs keeps mirrored objects positive: radius 0.5 under
    // a scale of (2, 1, -3) gives 1.5.
    params.radius = atLeastSmallest(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z)));
    params.height = atLeastSmallest(m_Height * std::fabs(scale.y));
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // Turns the scale round, as a low avoidance priority number means a high importance: 0 becomes
    // 99 and the default 50 becomes 49. CheckConsistency keeps the priority in 0 to 99, so the
    // result stays in that range too.
    params.importance = 99 - m_AvoidancePriority;
    params.updateFlags = uint8_t((m_ObstacleAvoidanceType != 0 ? kCrowdUpdateAvoidance : 0) |
                                 (m_AutoTraverseOffMeshLink ? kCrowdUpdateLinkTraversal : 0) |
                                 (m_AutoBraking ? kCrowdUpdateBraking : 0));
    // Type 0 clears the avoidance flag above and still maps to preset 0; types beyond the last
    // preset use the last one.
    params.presetIndex = uint8_t(std::clamp(m_ObstacleAvoidanceType, 0, CrowdSimulation::kPresetCount - 1));
    params.walkableMask = m_WalkableMask;
    return params;
}

// Brings the fields into range even outside the crowd, then passes them on if there is a member.
// Setters such as SetRadius and SetSpeed just store their value, so the crowd learns of it when
// this runs.
void NavMeshAgent::UpdateCrowdParameters() {
    CheckConsistency();
    if (CrowdSimulation* crowd = IsInCrowd() ? GetNavMeshCrowd() : nullptr)
        crowd->setMemberParams(m_CrowdHandle, GetCrowdParameters());
}

// Registration comes first and does not depend on the crowd. An agent that finds no navmesh, or is
// too far from it, stays registered and gets another try through OnNavMeshChanged.
void NavMeshAgent::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(this, &m_ManagerIndex);
    AddToCrowd();
}

void NavMeshAgent::RemoveFromManager() {
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterAgent(&m_ManagerIndex);
}

void NavMeshAgent::AddToCrowd() {
    const NavMeshManager* manager = GetNavMeshManager();
    CrowdSimulation* crowd = GetNavMeshCrowd();
    if (manager == nullptr || manager->GetCrowdQuery() == nullptr || crowd == nullptr) {
        logAgent("Failed to create agent because there is no valid NavMesh", kLogWarning, nullptr);
        return;
    }
    const Vector3f ground = GetGroundPoint();
    const float position[3] = {ground.x, ground.y, ground.z};
    if (!crowd->createMember(m_CrowdHandle, position, GetCrowdParameters())) {
        logAgent("Failed to create agent because it is not close enough to the NavMesh", kLogWarning, this);
        return;
    }
    // The start polygon and the position on the mesh serve as the first destination, so a new
    // member has nowhere to go until one is requested.
    const PolygonCorridor& corridor = crowd->member(m_CrowdHandle).corridor;
    m_DestinationPolygon = corridor.firstPolygon();
    const float* onMesh = corridor.position();
    m_SteeringDestination = m_RequestedDestination = Vector3f(onMesh[0], onMesh[1], onMesh[2]);
    m_CurrentYaw = kInfinity;
    float costs[NavMeshLayers::kLayerCount];
    const NavMeshLayers* layers = GetNavMeshLayers();
    // Copies the cost of each layer to this member; without a layer manager they all cost 1.
    for (int32_t i = 0; i < NavMeshLayers::kLayerCount; ++i)
        costs[i] = layers != nullptr ? layers->GetLayerCost(i) : 1.0f;
    crowd->copyAreaCosts(m_CrowdHandle, costs, NavMeshLayers::kLayerCount);
}

void NavMeshAgent::RemoveFromCrowd() {
    if (!IsInCrowd())
        return;
    if (CrowdSimulation* crowd = GetNavMeshCrowd())
        crowd->releaseMember(m_CrowdHandle);
    // Cleared even when the crowd is already gone, so that IsInCrowd does not go on reporting a
    // stale handle.
    m_CrowdHandle = -1;
    m_DestinationPolygon = kNoPolygon;
}

// Needs a member in the crowd. The polygon is recorded only once the crowd accepts the request, so
// after a refusal SetDestination still compares against the former one.
bool NavMeshAgent::Request(uint32_t polygon, const float* point) {
    if (!GetNavMeshCrowd()->requestDestination(m_CrowdHandle, polygon, point))
        return false;
    m_DestinationPolygon = polygon;
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3f& point) {
    CrowdSimulation* crowd = IsInCrowd() ? GetNavMeshCrowd() : nullptr;
    if (crowd == nullptr) {
        logAgent("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                 kLogError, this);
        return false;
    }
    // Kept before the search and as the caller gave it, not snapped to the mesh, so that
    // AutoRepath and Reanchor can try the same point again even if this call returns false.
    m_RequestedDestination = point;
    m_StateFlags |= kDestinationSet;
    const float target[3] = {point.x, point.y, point.z};
    dtPolyHandle polygon = 0;
    float nearest[3];
    crowd->mainQuery()->findNearestPoly(target, crowd->queryHalfExtents(), &crowd->memberFilter(m_CrowdHandle),
                                        &polygon, nearest);
    if (polygon == 0)
        return false;
    // A new polygon or an outdated path takes a full request. A target that moves within the same
    // polygon is only nudged, which suits callers that follow a moving object.
    if (m_DestinationPolygon != polygon || IsPathStale()) {
        if (!Request(polygon, nearest))
            return false;
    } else if (!crowd->nudgeDestination(m_CrowdHandle, m_DestinationPolygon, nearest)) {
        return false;
    }
    m_SteeringDestination = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

// Outside the crowd this logs an error and returns infinity, which no stopping distance exceeds.
// UpdateState checks for membership first and so stays clear of the log.
float NavMeshAgent::GetRemainingDistance() {
    CrowdSimulation* crowd = IsInCrowd() ? GetNavMeshCrowd() : nullptr;
    if (crowd == nullptr) {
        logAgent("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.",
                 kLogError, this);
        return kInfinity;
    }
    return crowd->remainingDistance(m_CrowdHandle);
}

// This and the next three queries test membership first, because -1 is no valid member handle. A
// false result can therefore also mean that the agent is not in the crowd.
bool NavMeshAgent::HasValidCorridor() const {
    return IsInCrowd() && GetNavMeshCrowd()->member(m_CrowdHandle).corridor.isValid();
}

bool NavMeshAgent::IsCorridorPartial() const {
    return IsInCrowd() && GetNavMeshCrowd()->member(m_CrowdHandle).corridor.isPartial();
}

bool NavMeshAgent::IsPathStale() const {
    return IsInCrowd() && GetNavMeshCrowd()->member(m_CrowdHandle).corridor.isOutdated();
}

bool NavMeshAgent::IsOnOffMeshLink() const {
    return IsInCrowd() && GetNavMeshCrowd()->member(m_CrowdHandle).state == MemberState::OnLink;
}

bool NavMeshAgent::HasUsablePath() const {
    if (!IsInCrowd() || m_DestinationPolygon == kNoPolygon)
        return false;
    const CrowdMember& member = GetNavMeshCrowd()->member(m_CrowdHandle);
    return member.state == MemberState::OnLink || member.state == MemberState::AtLink ||
           (member.state == MemberState::Moving && member.cornerCount >= 1);
}

void NavMeshAgent::UpdateState() {
    if (!IsInCrowd())
        return;
    const float remaining = GetRemainingDistance();
    // The comparison is strict: with the default stopping distance of 0, a remaining distance of 0
    // does not hold the member. The usable path is required so that an agent without one does not
    // count as arriving.
    const bool stopping = remaining < m_StoppingDistance && HasUsablePath();
    m_StateFlags = uint8_t(stopping ? m_StateFlags | kStopping : m_StateFlags & ~kStopping);
    if (stopping)
        GetNavMeshCrowd()->holdMember(m_CrowdHandle);
    else
        GetNavMeshCrowd()->releaseHold(m_CrowdHandle);
    if (m_AutoRepath && (m_StateFlags & kDestinationSet) != 0)
        AutoRepath(remaining);
}

void NavMeshAgent::AutoRepath(float remaining) {
    const CrowdMember& member = GetNavMeshCrowd()->member(m_CrowdHandle);
    // The agent has come to the end of a path that stops short of its target and is also outdated,
    // so a new search may get further. With a radius of 0.5, 0.3 left triggers it and 2.0 does
    // not. An agent on a link is left to finish it.
    const bool lostEnd = member.state != MemberState::OnLink && IsCorridorPartial() && IsPathStale() &&
                         !(remaining > member.radius);
    if (HasValidCorridor() && !lostEnd)
        return;
    // With no polygon on record, SetDestination cannot take the nudge branch and must make a full
    // request.
    m_DestinationPolygon = kNoPolygon;
    SetDestination(m_RequestedDestination);
}

void NavMeshAgent::WriteBackTransform(float dt) {
    if (!IsInCrowd())
        return;
    Transform* transform = GetGameObject()->GetTransformComponent();
    uint32_t mask = 0;
    if ((m_StateFlags & kUpdatePosition) != 0) {
        const float* p = GetNavMeshCrowd()->member(m_CrowdHandle).position;
        // World vector from the transform to its ground point. Subtracting it puts the ground
        // point, not the origin, on the member: with an offset of (0, -1, 0) and a member at
        // height 5, the transform goes to height 6.
        const Vector3f offset = GetGroundPoint() - transform->GetPosition();
        transform->SetPositionWithoutNotification(Vector3f(p[0], p[1], p[2]) - offset);
        mask |= kChangedPosition;
    }
    if ((m_StateFlags & kUpdateRotation) != 0) {
        UpdateRotation(dt);
        mask |= kChangedRotation;
    }
    if (mask == 0)
        return;
    // Other components hear of the move; agents, this one included, do not take it for a teleport.
    SetMessageHandled(kClassID, kOnTransformChanged.GetMessageID(), false);
    transform->SendTransformChanged(mask);
    // The switch is set for the class, not for this one agent, so it has to be turned back on
    // before any return; otherwise agents would stop noticing real teleports.
    SetMessageHandled(kClassID, kOnTransformChanged.GetMessageID(), true);
}

void NavMeshAgent::UpdateRotation(float dt) {
    Transform* transform = GetGameObject()->GetTransformComponent();
    if (m_CurrentYaw == kInfinity)
        m_CurrentYaw = QuaternionToEuler(transform->GetRotation()).y;
    const float* v = GetNavMeshCrowd()->member(m_CrowdHandle).velocity;
    const float speedSqr = v[0] * v[0] + v[2] * v[2];
    // Below about 0.03 units per second the direction of travel means little, so the heading is
    // kept.
    if (speedSqr > 0.001f) {
        float d = std::atan2(v[0], v[2]) - m_CurrentYaw;
        // Wraps the difference into 0 to 2 pi, and the next step into -pi to pi, so that the agent
        // turns the short way. From yaw 3.0 to -3.0 the raw difference of -6.0 becomes about 0.28.
        d = d - std::floor(d / kTwoPi) * kTwoPi;
        if (d > kPi)
            d -= kTwoPi;
        // The rate is capped by the angular speed, 120 degrees being about 2.09 radians per
        // second, and eases off near the goal: at speed 3.5 with 0.1 radians left it is 0.45. The
        // step is capped at the remaining angle so that a long dt cannot overshoot.
        const float turnRate = std::min(m_AngularSpeed / 360.0f * 2.0f * kPi, std::fabs(d) * (std::sqrt(speedSqr) + 1.0f));
        m_CurrentYaw += std::min(dt * turnRate, std::fabs(d)) * (d < 0.0f ? -1.0f : 1.0f);
    }
    transform->SetRotationWithoutNotification(
        Quaternionf(0.0f, std::sin(m_CurrentYaw * 0.5f), 0.0f, std::cos(m_CurrentYaw * 0.5f)));
}

// WriteBackTransform mutes this handler for its own moves, so a call here means an outside change:
// the member follows the new position, the heading is read afresh, and a new scale changes the
// member's size.
void NavMeshAgent::OnTransformChanged(uint32_t mask) {
    CrowdSimulation* crowd = IsInCrowd() ? GetNavMeshCrowd() : nullptr;
    if (crowd == nullptr)
        return;
    if ((mask & kChangedPosition) != 0) {
        const Vector3f ground = GetGroundPoint();
        const float position[3] = {ground.x, ground.y, ground.z};
        crowd->teleportMember(m_CrowdHandle, position);
    }
    if ((mask & kChangedRotation) != 0)
        m_CurrentYaw = kInfinity;
    if ((mask & kChangedScale) != 0)
        UpdateCrowdParameters();
}

void NavMeshAgent::SetUpdatePosition(bool on) {
    if (((m_StateFlags & kUpdatePosition) != 0) == on)
        return;
    m_StateFlags = uint8_t(on ? m_StateFlags | kUpdatePosition : m_StateFlags & ~kUpdatePosition);
    // While updates were off, object and member may have drifted apart. The member is brought to
    // the object here; otherwise the next WriteBackTransform would pull the object to the member.
    if (on && IsInCrowd()) {
        const Vector3f ground = GetGroundPoint();
        const float position[3] = {ground.x, ground.y, ground.z};
        GetNavMeshCrowd()->teleportMember(m_CrowdHandle, position);
    }
}

void NavMeshAgent::SetUpdateRotation(bool on) {
    m_StateFlags = uint8_t(on ? m_StateFlags | kUpdateRotation : m_StateFlags & ~kUpdateRotation);
}

void NavMeshAgent::SetBaseOffset(float offset) {
    m_BaseOffset = offset;
    if (!IsInCrowd() || (m_StateFlags & kUpdatePosition) == 0)
        return;
    // Moves the object so that its new ground point meets the member, which itself stays where it
    // is.
    const float* p = GetNavMeshCrowd()->member(m_CrowdHandle).position;
    GetGameObject()->GetTransformComponent()->PlaceLocalPointAt(Vector3f(p[0], p[1], p[2]),
                                                               Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

void NavMeshAgent::OnNavMeshChanged() {
    if (!IsInCrowd()) {
        AddToCrowd();
        return;
    }
    Reanchor();
}

// The polygon on record belongs to the former mesh and is dropped first. A member that finds no
// place on the new mesh leaves the crowd but stays registered, so the next change of navmesh tries
// to add it again.
void NavMeshAgent::Reanchor() {
    m_DestinationPolygon = kNoPolygon;
    if (!GetNavMeshCrowd()->reanchorMember(m_CrowdHandle)) {
        RemoveFromCrowd();
        return;
    }
    if (m_AutoRepath && (m_StateFlags & kDestinationSet) != 0)
        SetDestination(m_RequestedDestination);
}

uint32_t NavMeshAgent::GetOffMeshConnection() const {
    return IsInCrowd() ? GetNavMeshCrowd()->linkTraversal(m_CrowdHandle).link : 0;
}

void NavMeshAgent::SetOffMeshConnection(uint32_t link) {
    if (IsInCrowd())
        GetNavMeshCrowd()->rebindTraversalLink(m_CrowdHandle, link);
}

void NavMeshAgent::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParameterInt);
}

ORVEX_IMPLEMENT_CLASS(NavMeshAgent, NavMeshAgent::kClassID, Behaviour::kClassID, &NavMeshAgent::InitializeClass)

} // namespace Orvex
