// Runtime/Physics2D/DistanceJoint2D.h
#pragma once
#include "Runtime/Physics2D/AnchoredJoint2D.h"

namespace Orvex {

// Holds the two anchors at a fixed distance, or with max-distance-only at most that far (a rope).
class DistanceJoint2D : public AnchoredJoint2D {
public:
    static constexpr int32_t kClassID = 232;

    DistanceJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // Stores the value unclamped and leaves a live joint as it is; CheckConsistency applies the
    // range and Recreate builds the joint with the new length.
    void SetDistance(float distance) { m_Distance = distance; }
    float GetDistance() const { return m_Distance; }
    // Like the distance, this shows in the simulation only after a rebuild.
    void SetMaxDistanceOnly(bool maxOnly) { m_MaxDistanceOnly = maxOnly; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // Recreate calls this once the old joint is destroyed and the component is found active and
    // enabled.
    void CreateJoint() override;

private:
    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};

ORVEX_DECLARE_CLASS(DistanceJoint2D)

} // namespace Orvex
