// Runtime/Dynamics/ConfigurableJoint.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointValueTypes.h"

namespace Orvex {

// The six-degree-of-freedom joint almost field for field: per-axis motions, soft limits, drives
// with their targets, projection, axes fixed in the world, and the two bodies' places swapped.
class ConfigurableJoint : public Joint {
public:
    static constexpr int32_t kClassID = 153;

    using Joint::Joint;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    void SetEnableCollision(bool enable) override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void CreateJoint() override;
    void ApplySettings(uint32_t flags) override;
    // Re-sends the axis frames of a running joint.
    void SetSecondaryAxis(const Vector3f& axis);

    // Taken by the next CreateJoint.
    void SetMotions(int32_t x, int32_t y, int32_t z, int32_t angularX, int32_t angularY, int32_t angularZ);
    void SetSwapBodies(bool swap) { m_SwapBodies = swap; }
    void SetConfiguredInWorldSpace(bool world) { m_ConfiguredInWorldSpace = world; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    int OwnIndex() const { return m_SwapBodies ? 1 : 0; }

    int32_t m_XMotion = 0, m_YMotion = 0, m_ZMotion = 0;
    int32_t m_AngularXMotion = 0, m_AngularYMotion = 0, m_AngularZMotion = 0;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit, m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit, m_AngularZLimit;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    JointDrive m_AngularYZDrive, m_AngularXDrive, m_SlerpDrive;
    int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5;
    int32_t m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition;
    Quaternionf m_TargetRotation = Quaternionf::identity;
    Vector3f m_TargetVelocity;
    Vector3f m_TargetAngularVelocity;
    Vector3f m_SecondaryAxis;
};

ORVEX_DECLARE_CLASS(ConfigurableJoint)

} // namespace Orvex
