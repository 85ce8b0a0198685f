// Runtime/Dynamics/CapsuleCollider.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Dynamics/Collider.h"

namespace Orvex {

// A capsule along one local axis. Its radius scales with the larger of the transform's x and z
// scale and its height with y, whichever axis it lies along.
class CapsuleCollider : public Collider {
public:
    static constexpr int32_t kClassID = 136;

    CapsuleCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    void FitToBounds() override;

    float GetRadius() const { return m_Radius; }
    // The kit's height keeps its old value until the next scale change or re-creation.
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int32_t GetDirection() const { return m_Direction; }
    void SetDirection(int32_t direction) { m_Direction = direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float ScaledRadius() const;
    // The straight part between the two sphere centres.
    float ScaledHeight() const;

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    AABB GetBounds() const override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 1;
    int32_t m_Direction = 1;
    Vector3f m_Center;
};

ORVEX_DECLARE_CLASS(CapsuleCollider)

} // namespace Orvex
