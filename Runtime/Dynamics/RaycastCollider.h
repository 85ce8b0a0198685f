// Runtime/Dynamics/RaycastCollider.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Dynamics/Collider.h"

namespace Orvex {

// A thin capsule hanging down from its centre along the transform's -y, as long as its length
// times the y scale; it adds nothing to its body's mass.
class RaycastCollider : public Collider {
public:
    static constexpr int32_t kClassID = 140;

    RaycastCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    void FitToBounds() override;

    float GetLength() const { return m_Length; }
    void SetLength(float length);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float ScaledLength() const;

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    // The shape placed again in its body or in the world, without touching the body's mass.
    void TransformChanged(uint32_t mask) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    Vector3f m_Center;
    float m_Length = 1;
};

ORVEX_DECLARE_CLASS(RaycastCollider)

} // namespace Orvex
