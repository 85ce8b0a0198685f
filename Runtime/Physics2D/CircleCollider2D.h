// Runtime/Physics2D/CircleCollider2D.h
#pragma once
#include "Runtime/Physics2D/Collider2D.h"

namespace Orvex {

// A circle of its own radius and centre, the radius scaled by the transform's larger axis.
class CircleCollider2D : public Collider2D {
public:
    static constexpr int32_t kClassID = 58;

    CircleCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Added at run time: the shape fitted to the object's renderer or mesh bounds.
    void ResetAfterAdd() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void CreateFixtures(const Rigidbody2D* exclude) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center) { m_Center = center; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    float m_Radius = 0.5f;
    Vector2f m_Center;
};

ORVEX_DECLARE_CLASS(CircleCollider2D)

} // namespace Orvex
