// Runtime/Physics2D/PolygonCollider2D.h
#pragma once
#include "Runtime/GfxDevice/Polygon2D.h"
#include "Runtime/Physics2D/PolygonColliderBase2D.h"

namespace Orvex {

// A collider of any outline, stored as closed paths in its transform's space; a regular pentagon
// of radius 1 until set otherwise.
class PolygonCollider2D : public PolygonColliderBase2D {
public:
    static constexpr int32_t kClassID = 60;

    PolygonCollider2D(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Added at run time: the shape fitted to the object's renderer or mesh bounds.
    void ResetAfterAdd() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    const Polygon2D& GetPaths() const override { return m_Poly; }
    Polygon2D& GetPolygon() { return m_Poly; }

    // One path of n points from straight up about the offset, clockwise.
    static void CreateRegularPolygon(int sides, float radiusX, float radiusY, float offsetX, float offsetY,
                                     Polygon2D& paths);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Polygon2D m_Poly;
};

ORVEX_DECLARE_CLASS(PolygonCollider2D)

} // namespace Orvex
