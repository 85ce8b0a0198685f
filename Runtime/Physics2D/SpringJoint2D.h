// Runtime/Physics2D/SpringJoint2D.h
#pragma once
#include "Runtime/Physics2D/AnchoredJoint2D.h"

namespace Orvex {

// Pulls the two anchors towards a rest distance like a damped spring; frequency 0 holds them rigid.
class SpringJoint2D : public AnchoredJoint2D {
public:
    static constexpr int32_t kClassID = 231;

    SpringJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void SetFrequency(float frequency) { m_Frequency = frequency; }
    void SetDampingRatio(float ratio) { m_DampingRatio = ratio; }
    float GetDampingRatio() const { return m_DampingRatio; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void CreateJoint() override;

private:
    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f;
};

ORVEX_DECLARE_CLASS(SpringJoint2D)

} // namespace Orvex
