// Runtime/Dynamics/CharacterJoint.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointValueTypes.h"

namespace Orvex {

// A ball joint for limbs: twist about the axis and swing away from it held by soft limits, with a
// rotation drive towards the body's orientation when the joint was made.
class CharacterJoint : public Joint {
public:
    static constexpr int32_t kClassID = 144;

    using Joint::Joint;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    // Twist limits within half a turn either way, swing limits within 0 to 180 degrees.
    void CheckConsistency() override;
    void SetEnableCollision(bool enable) override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void CreateJoint() override;
    void ApplySettings(uint32_t flags) override;
    void SetSwingAxis(const Vector3f& axis);

    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    // Taken by the next CreateJoint.
    void SetTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high);
    void SetSwingLimits(const SoftJointLimit& swing1, const SoftJointLimit& swing2);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void AdjustRunningDesc(Kit::JointDesc& desc) const override;

private:
    uint8_t m_DriveType = 0;
    Quaternionf m_DriveTargetRotation = Quaternionf::identity;
    Vector3f m_DriveTargetAngularVelocity;
    // Maps the joint's world frame onto the axes, relative to the body's rotation.
    mutable Quaternionf m_JointFrameRotation = Quaternionf::identity;
    Vector3f m_SwingAxis{0, 1, 0};
    float m_DriveSpring = 50;
    float m_DriveDamper = 5;
    float m_DriveMaximumForce = 20;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};

ORVEX_DECLARE_CLASS(CharacterJoint)

} // namespace Orvex
