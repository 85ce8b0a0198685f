// Runtime/Physics2D/BoxCollider2D.h
#pragma once
#include "Runtime/Physics2D/Collider2D.h"

namespace Orvex {

// A rectangle of its own size and centre in the transform's space: one polygon fixture, none when
// it is under 0.05 units thick in the body's space.
class BoxCollider2D : public Collider2D {
public:
    static constexpr int32_t kClassID = 61;

    BoxCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Added at run time: the shape fitted to the object's renderer or mesh bounds.
    void ResetAfterAdd() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void CreateFixtures(const Rigidbody2D* exclude) override;

    const Vector2f& GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size) { m_Size = size; }
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center) { m_Center = center; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Vector2f m_Size{1.0f, 1.0f};
    Vector2f m_Center;
};

ORVEX_DECLARE_CLASS(BoxCollider2D)

} // namespace Orvex
