// Runtime/Physics2D/HingeJoint2D.h
#pragma once
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointValues2D.h"
#include "Runtime/Physics2D/SavedReferenceAngle2D.h"

namespace Orvex {

// Lets the bodies turn about the shared anchor, within optional angle limits and with an optional
// motor; keeps its rest angle across rebuilds.
class HingeJoint2D : public AnchoredJoint2D {
public:
    static constexpr int32_t kClassID = 233;

    HingeJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void DestroyJoint(bool clearSavedState) override;
    void SetLimits(const JointAngleLimit2D& limits, bool use) { m_AngleLimits = limits; m_UseLimits = use; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void CreateJoint() override;

private:
    JointMotor2D m_Motor;
    JointAngleLimit2D m_AngleLimits;
    bool m_UseMotor = false;
    bool m_UseLimits = false;
    SavedReferenceAngle2D m_ReferenceAngle;
};

ORVEX_DECLARE_CLASS(HingeJoint2D)

} // namespace Orvex
