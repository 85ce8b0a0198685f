// Runtime/Physics2D/Physics2DSettings.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class PhysicsMaterial2D;

// The project's 2D physics settings (manager-context slot 16): gravity, the default material,
// iteration counts, the solver's tuning values, the query and message switches and the layer
// collision matrix. Loading it pushes gravity into the world and the tuning into the solver record.
class Physics2DSettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 19;
    static constexpr int32_t kLayerCount = 32;

    Physics2DSettings(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Sets the world's gravity; any gravity but (0, 0) wakes the dynamic bodies it pulls.
    void ApplyGravity();
    void WriteSolverSettings() const;
    // True when layer a's row has layer b's bit clear; a layer outside 0..31 is logged and false.
    bool GetIgnoreLayerCollision(int32_t layerA, int32_t layerB) const;

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity; }
    PPtr<PhysicsMaterial2D> GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(PPtr<PhysicsMaterial2D> material) { m_DefaultMaterial = material; }
    int32_t GetVelocityIterations() const { return m_VelocityIterations; }
    int32_t GetPositionIterations() const { return m_PositionIterations; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool on) { m_RaycastsHitTriggers = on; }
    bool GetRaycastsStartInColliders() const { return m_RaycastsStartInColliders; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetChangeStopsCallbacks(bool on) { m_ChangeStopsCallbacks = on; }
    void SetLayerCollisionRow(int32_t layer, uint32_t row) { m_LayerCollisionMatrix[size_t(layer)] = row; }

    // Class start-up and shut-down: the stored rename, the scene-unload check and the module.
    static void InitializeClass();
    static void CleanupClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    std::vector<uint32_t> m_LayerCollisionMatrix;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    Vector2f m_Gravity{0.0f, -9.81f};
    int32_t m_VelocityIterations = 8;
    int32_t m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_RaycastsHitTriggers = true;
    bool m_RaycastsStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
};

// The settings from manager-context slot 16, or null before the global managers load.
Physics2DSettings* GetPhysics2DSettings();

ORVEX_DECLARE_CLASS(Physics2DSettings)

} // namespace Orvex
