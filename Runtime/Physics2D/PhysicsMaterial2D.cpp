/*
 * Keeps a 2D material's two surface values through defaults, limits and serialization. One
 * Transfer template serves writing, reading and the type tree, so the three agree on field names
 * and order, while CheckConsistency limits both values to 0..100000.
 */
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Physics2DClamp.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kMaterialMetaFlags = 0x800;
constexpr float kMaxValue = 100000.0f;

float ClampedValue(float value) {
    return ClampPhysics2D(value, 0.0f, kMaxValue);
}

} // namespace

// Repeats the header's member defaults, so a changed default has to be changed in both places.
void PhysicsMaterial2D::Reset() {
    NamedObject::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency() {
    NamedObject::CheckConsistency();
    m_Friction = ClampedValue(m_Friction);
    m_Bounciness = ClampedValue(m_Bounciness);
}

template <class TransferFunction>
void PhysicsMaterial2D::Transfer(TransferFunction& transfer) {
    // Base fields go first; the order of these calls is the stored layout, so reordering them
    // breaks data already written.
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Friction, "friction", kMaterialMetaFlags);
    transfer.Transfer(m_Bounciness, "bounciness", kMaterialMetaFlags);
}

void PhysicsMaterial2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void PhysicsMaterial2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void PhysicsMaterial2D::TransferRemap(RemapPPtrTransfer& transfer) {
    // The two floats refer to no objects, so only the base can have references to remap.
    NamedObject::TransferRemap(transfer);
}

void PhysicsMaterial2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "PhysicsMaterial2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(PhysicsMaterial2D, PhysicsMaterial2D::kClassID, NamedObject::kClassID)

} // namespace Orvex
