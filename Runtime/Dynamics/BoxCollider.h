// Runtime/Dynamics/BoxCollider.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Dynamics/Collider.h"

namespace Orvex {

// A box of its own size and centre, scaled by the transform.
class BoxCollider : public Collider {
public:
    // Used to produce the component by ID and to register the class, so both must agree.
    static constexpr int32_t kClassID = 65;

    BoxCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    void FitToBounds() override;

    const Vector3f& GetSize() const { return m_Size; }
    // Takes full edge lengths before scaling. With a live shape it also updates the body's mass.
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // Pose of the box centre, not of the transform's origin.
    Kit::Mat34 GetWorldPose() const override;

private:
    Vector3f ScaledHalfExtents() const;

    // In the transform's local space, so it moves, turns and scales with the object.
    Vector3f m_Center;
    // Full edges, not half extents; ScaledHalfExtents does the halving.
    Vector3f m_Size{1, 1, 1};
};

ORVEX_DECLARE_CLASS(BoxCollider)

} // namespace Orvex
