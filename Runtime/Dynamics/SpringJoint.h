// Runtime/Dynamics/SpringJoint.h
#pragma once
#include "Runtime/Dynamics/Joint.h"

namespace Orvex {

// A spring that keeps the two anchors between a minimum and a maximum distance.
class SpringJoint : public Joint {
public:
    // Registered with the class under this number, with Joint as its base.
    static constexpr int32_t kClassID = 145;

    using Joint::Joint;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    void SetEnableCollision(bool enable) override;
    void CreateJoint() override;
    // Hands on the joint's frames; changed spring, damper or distance values are not written here.
    void ApplySettings(uint32_t flags) override;

    // As stored, so it can exceed the maximum; only CreateJoint sorts the two.
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    float GetSpring() const { return m_Spring; }
    float GetDamper() const { return m_Damper; }
    // Taken by the next CreateJoint.
    void SetDistances(float minDistance, float maxDistance);

    // Defined in the .cpp, so only code there can instantiate it.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // All four stay zero until Reset or a read fills them.
    float m_MinDistance = 0;
    float m_MaxDistance = 0;
    float m_Spring = 0;
    float m_Damper = 0;
};

ORVEX_DECLARE_CLASS(SpringJoint)

} // namespace Orvex
