// Runtime/Dynamics/Rigidbody.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"

#include <cstdint>
#include <memory>

namespace Orvex {

namespace Kit {
class Actor;
} // namespace Kit

struct RigidbodyInterpolationNode;
struct RootMotionData;

// Makes its game object a dynamic body: owns one kit actor, in the main scene while the game object
// is active and in the holding scene otherwise, keeps the body's settings and applies forces.
class Rigidbody : public Component {
public:
    static constexpr int32_t kClassID = 54;

    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Deactivate(int32_t deactivateMode) override;
    // Scripts that handle continuing touch put the actor in group 2, enter or exit alone in 1.
    void MessageInterestChanged(uint32_t mask) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;

    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const;
    void SetIsKinematic(bool kinematic);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetConstraints(int32_t constraints);
    void SetCenterOfMass(const Vector3f& centre);

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    // Force modes in the scripts' numbering, which the kit shares; kinematic bodies ignore them.
    void AddForce(const Vector3f& force, int32_t mode);
    void AddRelativeForce(const Vector3f& force, int32_t mode);
    void AddTorque(const Vector3f& torque, int32_t mode);
    void AddRelativeTorque(const Vector3f& torque, int32_t mode);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    // Teleports; a kinematic body also moves there, and the next fixed step writes it back.
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    bool IsSleeping() const;
    // 0 none, 1 interpolate, 2 extrapolate between fixed steps.
    uint8_t GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(uint8_t mode);

    Kit::Actor* GetActor() const { return m_Actor; }
    // The actor in the main scene, made there first when needed; colliders attach to it.
    Kit::Actor* GetOrCreateMainActor();
    // The actor placed at the transform's pose; a kinematic one is moved there as well.
    void SyncPoseFromTransform();
    // Centre of mass and inertia from the shapes again, the mass kept.
    void RefreshMassFromShapes() { UpdateMassFromShapes(); }
    bool IsInMainScene() const { return m_InMainScene; }
    bool GetTransformDrivesPose() const { return m_TransformDrivesPose; }
    // The transform moved (bits of the transform-changed message): the actor follows, a kinematic
    // one by a kinematic move as well, unless an awake dynamic body is being written back.
    void TransformChanged(uint32_t mask);
    // An animator's root motion: a kinematic body moves by it; a dynamic one takes it as velocity,
    // its vertical part blended with its own by the gravity weight, and gravity is eased by the
    // same weight. Skipped without an actor or when already handled.
    void ApplyRootMotion(RootMotionData& motion);
    // Class start-up: the transform-changed and root-motion handlers.
    static void InitializeClass();

    // The kit pose onto the transform, as the fixed step writes it back; unnotified, the transform
    // sends no change message.
    void WritePoseToTransform(bool notify = true);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void CreateActor(bool active);
    void ReleaseActor();
    void UpdateDepthOrder();
    void UpdateInterpolationNode();
    void LeaveManagerLists();
    void SkipInterpolation();
    void UpdateMassFromShapes();
    bool IsGameObjectActive() const;

    Kit::Actor* m_Actor = nullptr;
    float m_Mass = 1;
    float m_Drag = 0;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    bool m_ImplicitMassProperties = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    bool m_TransformDrivesPose = false;
    int32_t m_Depth = -1;
    std::unique_ptr<RigidbodyInterpolationNode> m_InterpolationNode;
};

ORVEX_DECLARE_CLASS(Rigidbody)

} // namespace Orvex
