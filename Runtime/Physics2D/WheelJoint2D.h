// Runtime/Physics2D/WheelJoint2D.h
#pragma once
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointValues2D.h"

namespace Orvex {

// Lets body B turn freely on a spring-damped suspension along an axis of body A; never on the
// ground body.
class WheelJoint2D : public AnchoredJoint2D {
public:
    static constexpr int32_t kClassID = 235;

    WheelJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    const JointSuspension2D& GetSuspension() const { return m_Suspension; }
    const JointMotor2D& GetMotor() const { return m_Motor; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void CreateJoint() override;

private:
    JointSuspension2D m_Suspension;
    JointMotor2D m_Motor;
    bool m_UseMotor = false;
};

ORVEX_DECLARE_CLASS(WheelJoint2D)

} // namespace Orvex
