/*
 * Keeps the pair of anchor points that concrete joints build on, repairs them after bad input and
 * scales them for the physics library. The members hold unscaled values; scale enters only in
 * GetScaledAnchors, when a derived joint asks. A setter stores first and then recreates a live
 * joint, so the rebuild starts from the new value.
 */
#include "Runtime/Physics2D/AnchoredJoint2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/ShapeTransfer2D.h"

#include <box2d/b2_math.h>

namespace Orvex {

void AnchoredJoint2D::Reset() {
    Joint2D::Reset();
    m_Anchor = Vector2f{};
    m_ConnectedAnchor = Vector2f{};
}

void AnchoredJoint2D::CheckConsistency() {
    Joint2D::CheckConsistency();
    // One non-finite component resets the whole anchor, the good component included.
    if (!IsFinite(m_Anchor))
        m_Anchor = Vector2f{};
    if (!IsFinite(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector2f{};
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor) {
    m_Anchor = anchor;
    // With no live joint, storing the value is enough.
    if (GetJoint() != nullptr)
        Recreate(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor) {
    m_ConnectedAnchor = anchor;
    if (GetJoint() != nullptr)
        Recreate(false);
}

// An anchor of (1, 2) under a world scale of (2, 3) becomes (2, 6). Without a connected body the
// factor is 1, so the connected anchor passes through unchanged.
void AnchoredJoint2D::GetScaledAnchors(b2Vec2& anchorA, b2Vec2& anchorB) const {
    const Vector3f own = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    anchorA.Set(m_Anchor.x * own.x, m_Anchor.y * own.y);
    const Rigidbody2D* connected = ResolveConnected();
    const Vector3f other = connected != nullptr ? connected->GetGameObject()->GetTransformComponent()->GetWorldScaleLossy()
                                                : Vector3f(1.0f, 1.0f, 1.0f);
    anchorB.Set(m_ConnectedAnchor.x * other.x, m_ConnectedAnchor.y * other.y);
}

// The writer, reader and type tree share this one body, which keeps their fields in the same
// order.
template <class TransferFunction>
void AnchoredJoint2D::Transfer(TransferFunction& transfer) {
    Joint2D::Transfer(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor", kShapeVectorMetaFlags);
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", kShapeVectorMetaFlags);
}

// The concrete joints' passes reach the anchored fields through these instantiations.
template void AnchoredJoint2D::Transfer(BinaryTransferWriter&);
template void AnchoredJoint2D::Transfer(BinaryTransferReader&);
template void AnchoredJoint2D::Transfer(TypeTreeTransfer&);

ORVEX_IMPLEMENT_ABSTRACT_CLASS(AnchoredJoint2D, AnchoredJoint2D::kClassID, Joint2D::kClassID)

} // namespace Orvex
