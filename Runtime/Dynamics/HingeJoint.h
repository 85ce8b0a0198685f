// Runtime/Dynamics/HingeJoint.h
#pragma once
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointValueTypes.h"

namespace Orvex {

// Rotation about the axis alone, with optional angle limits, a spring towards a target angle and
// a motor towards a target speed.
class HingeJoint : public Joint {
public:
    static constexpr int32_t kClassID = 59;

    using Joint::Joint;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void SetEnableCollision(bool enable) override;
    void CreateJoint() override;
    void ApplySettings(uint32_t flags) override;

    // Taken by the next CreateJoint.
    void SetLimits(const JointLimits& limits) { m_Limits = limits; }
    void SetSpring(const JointSpring& spring) { m_Spring = spring; }
    void SetMotor(const JointMotor& motor) { m_Motor = motor; }
    void SetUseLimits(bool use) { m_UseLimits = use; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetUseSpring(bool use) { m_UseSpring = use; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};

ORVEX_DECLARE_CLASS(HingeJoint)

} // namespace Orvex
