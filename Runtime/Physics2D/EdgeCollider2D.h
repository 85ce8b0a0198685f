// Runtime/Physics2D/EdgeCollider2D.h
#pragma once
#include "Runtime/Physics2D/Collider2D.h"

#include <vector>

namespace Orvex {

// An open chain of segments through its points, a two-sided fixture a segment; none with fewer
// than two distinct points in the body's space.
class EdgeCollider2D : public Collider2D {
public:
    static constexpr int32_t kClassID = 68;

    EdgeCollider2D(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Added at run time: the shape fitted to the object's renderer or mesh bounds.
    void ResetAfterAdd() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void CreateFixtures(const Rigidbody2D* exclude) override;

    // Fewer than two points are refused, changing nothing; else the fixtures are rebuilt.
    bool SetPoints(const Vector2f* points, size_t count);
    const std::vector<Vector2f>& GetPoints() const { return m_Points; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    std::vector<Vector2f> m_Points;
};

ORVEX_DECLARE_CLASS(EdgeCollider2D)

} // namespace Orvex
