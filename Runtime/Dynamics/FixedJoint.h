// Runtime/Dynamics/FixedJoint.h
#pragma once
#include "Runtime/Dynamics/Joint.h"

namespace Orvex {

// Keeps the two bodies in the relative pose they had when the joint was made. Only the body and
// the break settings are stored, so a loaded one anchors at its origin.
class FixedJoint : public Joint {
public:
    static constexpr int32_t kClassID = 138;

    using Joint::Joint;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void SetEnableCollision(bool enable) override;
    void CreateJoint() override;
    void ApplySettings(uint32_t flags) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

ORVEX_DECLARE_CLASS(FixedJoint)

} // namespace Orvex
