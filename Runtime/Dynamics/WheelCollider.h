// Runtime/Dynamics/WheelCollider.h
#pragma once
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/JointValueTypes.h"
#include "Runtime/Dynamics/WheelFrictionCurve.h"

namespace Orvex {

// A wheel on a spring-and-damper suspension with two tire curves, on the body of its game object
// or an ancestor; never static, never a trigger, and without a material of its own (it takes the
// scene's frictionless one). Every change wakes the body.
class WheelCollider : public Collider {
public:
    static constexpr int32_t kClassID = 146;
    static constexpr float kSmallestMass = 1e-5f;

    WheelCollider(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void FitToBounds() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    bool SupportsMaterial() const override { return false; }

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    float GetMass() const { return m_Mass; }
    // Kept at least 1e-5, so the kit's inverse wheel mass stays finite and positive.
    void SetMass(float mass);

    // The kit's values: the radius and travel scaled by the transform's Y scale.
    float KitRadius() const;
    float KitSuspensionTravel() const;

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void TransformChanged(uint32_t mask) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    void WakeBody() const;

    Vector3f m_Center;
    JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 1;
    float m_SuspensionDistance = 0.1f;
    float m_Mass = 1;
};

ORVEX_DECLARE_CLASS(WheelCollider)

} // namespace Orvex
