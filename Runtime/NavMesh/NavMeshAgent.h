// Runtime/NavMesh/NavMeshAgent.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

class CrowdSimulation;
struct CrowdMemberParams;

// Makes its game object walk on the navmesh: it owns one crowd member, hands it its size, speed and
// behaviour, asks it for destinations, and after every crowd step places its transform on the
// member and turns it toward the direction of travel. Registered with the navigation manager while
// enabled and active; in the crowd whenever a navmesh is loaded and it could be placed on it.
class NavMeshAgent : public Behaviour {
public:
    static constexpr int32_t kClassID = 195;
    static constexpr uint8_t kUpdatePosition = 1;
    static constexpr uint8_t kUpdateRotation = 2;
    static constexpr uint8_t kStopping = 4;
    static constexpr uint8_t kDestinationSet = 32;
    static constexpr uint32_t kNoPolygon = 0xFFFFFFFFu;

    NavMeshAgent(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Size from the bounds of the object's renderer or mesh.
    void ResetFromBounds();

    bool SetDestination(const Vector3f& point);
    float GetRemainingDistance();
    void SetUpdatePosition(bool on);
    void SetUpdateRotation(bool on);
    void SetBaseOffset(float offset);

    // The navigation manager's calls.
    void OnNavMeshChanged();
    void RemoveFromCrowd();
    void UpdateState();
    void WriteBackTransform(float dt);
    uint32_t GetOffMeshConnection() const;
    void SetOffMeshConnection(uint32_t link);
    // Someone else moved, turned or scaled the transform.
    void OnTransformChanged(uint32_t mask);

    CrowdMemberParams GetCrowdParameters() const;
    void UpdateCrowdParameters();
    bool IsInCrowd() const { return m_CrowdHandle >= 0; }
    int32_t GetCrowdHandle() const { return m_CrowdHandle; }
    bool IsStopping() const { return (m_StateFlags & kStopping) != 0; }
    bool HasValidCorridor() const;
    bool IsCorridorPartial() const;
    bool IsPathStale() const;
    bool IsOnOffMeshLink() const;
    bool HasUsablePath() const;

    void SetRadius(float radius) { m_Radius = radius; }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = degreesPerSecond; }
    void SetAvoidancePriority(int32_t priority) { m_AvoidancePriority = priority; }
    void SetObstacleAvoidanceType(int32_t type) { m_ObstacleAvoidanceType = type; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    int32_t GetAvoidancePriority() const { return m_AvoidancePriority; }
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    float GetBaseOffset() const { return m_BaseOffset; }
    float GetCurrentYaw() const { return m_CurrentYaw; }

    static void InitializeClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void AddToCrowd();
    void Reanchor();
    void AutoRepath(float remaining);
    void UpdateRotation(float dt);
    bool Request(uint32_t polygon, const float* point);
    Vector3f GetGroundPoint() const;

    Vector3f m_SteeringDestination{0.0f, 0.0f, 0.0f};
    Vector3f m_RequestedDestination{0.0f, 0.0f, 0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_CurrentYaw;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    int32_t m_CrowdHandle = -1;
    int32_t m_ManagerIndex = -1;
    uint32_t m_DestinationPolygon = kNoPolygon;
    int32_t m_ObstacleAvoidanceType = 4;
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int32_t m_AvoidancePriority = 50;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    uint8_t m_StateFlags = 0;
};

ORVEX_DECLARE_CLASS(NavMeshAgent)

} // namespace Orvex
