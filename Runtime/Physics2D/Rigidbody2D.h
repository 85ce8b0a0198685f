// Runtime/Physics2D/Rigidbody2D.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Core/Utilities/RingLink.h"

#include <cstdint>

class b2Body;

namespace Orvex {

class GameObject;
struct RootMotionData;
class Rigidbody2D;

using BodyLink2D = RingLink<Rigidbody2D>;

// A 2D pose as the module keeps it for write-back and interpolation.
struct Pose2D {
    Vector3f position;
    Quaternionf rotation;
};

// The component that makes its game object's 2D colliders (and those of children without a body
// of their own) move under physics: one dynamic or kinematic body in the module's world, whose
// pose the module writes back each step and which follows its transform when scripts move it.
class Rigidbody2D : public Component {
public:
    static constexpr int32_t kClassID = 50;
    enum Interpolation : uint8_t { kInterpolateNone, kInterpolate, kExtrapolate };
    enum SleepingMode : uint8_t { kNeverSleep, kStartAwake, kStartAsleep };

    Rigidbody2D(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void CreateBody();
    b2Body* GetBody() const { return m_Body; }
    bool HasActiveBody() const;
    bool IsSleeping() const;

    void TransformChanged(uint32_t mask);
    void AnimatorMove(RootMotionData& motion);

    void SetMass(float mass) { m_Mass = mass; }
    float GetMass() const { return m_Mass; }
    void SetGravityScale(float scale);
    void SetIsKinematic(bool kinematic);
    void SetSleepingMode(SleepingMode mode);
    Interpolation GetInterpolation() const { return Interpolation(m_Interpolate); }

    Vector2f GetVelocity() const;
    // Degrees a second; the saved one while an animator drives the body.
    float GetAngularVelocity() const;
    // Mode 0 adds a force; any other an impulse at the centre of mass.
    void AddForce(const Vector2f& force, int32_t mode);

    // The body mass data by the component's rule: the mass is m_Mass whatever the fixtures' density,
    // triggers left out of the centre and inertia.
    void UpdateMassData();
    void ResetBody();
    void StorePreviousPose();
    void RestoreAngularVelocity();
    void DriveToAngle(float targetRadians);
    // Every joint on the body is rebuilt where the body now is.
    void UpdateJointsAfterMove();
    void RecreateChildColliders();

    // The module's write-back and interpolation: the new transform pose under the write guard.
    void WritePose(const Pose2D& pose, bool alsoPhysicsPose);
    const Pose2D& GetPreviousPose() const { return m_PreviousPose; }
    const Pose2D& GetPhysicsPose() const { return m_PhysicsPose; }
    bool IsPreviousPoseValid() const { return m_PreviousPoseValid; }
    void InvalidatePreviousPose() { m_PreviousPoseValid = false; }

    BodyLink2D& GetDepthLink() { return m_DepthLink; }
    BodyLink2D& GetInterpolationLink() { return m_InterpolationLink; }

    static void InitializeClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void ApplyLoadedSettings();
    void DestroyBody(int32_t deactivateMode);

    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = kInterpolateNone;
    uint8_t m_SleepingMode = kStartAwake;
    uint8_t m_CollisionDetection = 0;

    b2Body* m_Body = nullptr;
    BodyLink2D m_DepthLink{this};
    BodyLink2D m_InterpolationLink{this};
    Pose2D m_PreviousPose;
    Pose2D m_LastWrittenPose;
    Pose2D m_PhysicsPose;
    float m_SavedAngularVelocity = 0.0f;
    bool m_WriteGuard = false;
    bool m_PreviousPoseValid = false;
    bool m_AngularVelocitySaved = false;
};

// The active Rigidbody2D of the game object or its nearest ancestor, skipping one body; null when
// none qualifies.
Rigidbody2D* FindRigidbody2DForGameObject(const GameObject* gameObject, const Rigidbody2D* exclude);

ORVEX_DECLARE_CLASS(Rigidbody2D)

} // namespace Orvex
