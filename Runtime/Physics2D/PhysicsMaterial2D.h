// Runtime/Physics2D/PhysicsMaterial2D.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

// The friction and bounciness that 2D colliders copy into their fixtures when they build them.
class PhysicsMaterial2D : public NamedObject {
public:
    static constexpr int32_t kClassID = 62;

    PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    float GetFriction() const { return m_Friction; }
    float GetBounciness() const { return m_Bounciness; }
    // Stores the value as given; the limits are applied only when CheckConsistency runs, so a
    // caller can read back an out-of-range value until then.
    void SetFriction(float friction) { m_Friction = friction; }
    void SetBounciness(float bounciness) { m_Bounciness = bounciness; }

    // Defined in the .cpp, so it can be instantiated only there, where the TransferWrite,
    // TransferRead and TransferTypeTree overrides use it.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Starting values for an object that never gets a Reset; they match the ones Reset writes.
    float m_Friction = 0.4f;
    float m_Bounciness = 0.0f;
};

ORVEX_DECLARE_CLASS(PhysicsMaterial2D)

} // namespace Orvex
