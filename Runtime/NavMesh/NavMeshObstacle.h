// Runtime/NavMesh/NavMeshObstacle.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/NavMesh/Carving/CarvingObstacle.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

class CrowdSimulation;

// Marks its game object as something agents get around: an upright cylinder in the crowd that
// local avoidance steers round, or, carving, a box cut out of the navmesh. It keeps the crowd
// obstacle in step with its transform and the velocity physics reports, and tracks how far it moved,
// turned or was scaled since its carve shape was last taken.
class NavMeshObstacle : public Behaviour, public CarvingObstacle {
public:
    static constexpr int32_t kClassID = 208;
    static constexpr uint8_t kCarveMoved = 1;
    static constexpr uint8_t kCarveTurned = 2;
    static constexpr uint8_t kCarveScaled = 4;
    static constexpr uint8_t kCarveForced = 8;

    NavMeshObstacle(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetMessageInterest() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void ResetFromBounds();

    void SetRadius(float radius);
    void SetHeight(float height);
    void SetMoveThreshold(float threshold) { m_MoveThreshold = threshold; }
    void SetCarving(bool on) { m_Carve = on; }
    // Horizontal radius and vertical height after the transform's world scale.
    void GetScaledExtents(float& radius, float& height) const;

    // The manager's calls.
    void OnNavMeshLoaded();
    void RemoveFromCrowd();
    // Carving's: the box to cut and whether it moved enough since it was last taken.
    bool NeedsCarveUpdate() const override;
    void GetCarveShape(Matrix4x4f& transform, Vector3f& halfSize) override;
    void SetCarvingHandle(int32_t handle) override { m_CarvingHandle = handle; }
    void UpdateCarveRegistration();
    bool IsCarving() const { return m_CarvingHandle >= 0; }

    void OnTransformChanged(uint32_t mask);
    void SetVelocity(const Vector3f& velocity);
    bool IsInCrowd() const { return m_CrowdHandle >= 0; }
    int32_t GetCrowdHandle() const { return m_CrowdHandle; }
    uint8_t GetCarveFlags() const { return m_CarveFlags; }

    static void InitializeClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void AddToCrowd();
    void WritePosition();
    void WriteExtents();
    void ComputeCarveShape(Matrix4x4f& transform, Vector3f& halfSize);

    int32_t m_ManagerIndex = -1;
    int32_t m_CrowdHandle = -1;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
    float m_MoveThreshold = 0.0f;
    Vector3f m_CarvedPosition{0.0f, 0.0f, 0.0f};
    Quaternionf m_CarvedRotation;
    Vector3f m_CarvedScale{0.0f, 0.0f, 0.0f};
    float m_CarvedSize = 0.0f;
    uint8_t m_CarveFlags = kCarveForced;
    int32_t m_CarvingHandle = -1;
    bool m_Carve = false;
};

ORVEX_DECLARE_CLASS(NavMeshObstacle)

} // namespace Orvex
