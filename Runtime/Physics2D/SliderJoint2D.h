// Runtime/Physics2D/SliderJoint2D.h
#pragma once
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointValues2D.h"
#include "Runtime/Physics2D/SavedReferenceAngle2D.h"

namespace Orvex {

// Lets the bodies slide along one axis of body A, within optional limits and with an optional
// motor; keeps its rest angle across rebuilds.
class SliderJoint2D : public AnchoredJoint2D {
public:
    static constexpr int32_t kClassID = 234;

    SliderJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void DestroyJoint(bool clearSavedState) override;
    void SetAngle(float degrees) { m_Angle = degrees; }
    void SetLimits(const JointTranslationLimits2D& limits, bool use) { m_TranslationLimits = limits; m_UseLimits = use; }
    const JointTranslationLimits2D& GetLimits() const { return m_TranslationLimits; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void CreateJoint() override;

private:
    float m_Angle = 0.0f;
    JointMotor2D m_Motor;
    JointTranslationLimits2D m_TranslationLimits;
    bool m_UseMotor = false;
    bool m_UseLimits = false;
    SavedReferenceAngle2D m_ReferenceAngle;
};

ORVEX_DECLARE_CLASS(SliderJoint2D)

} // namespace Orvex
