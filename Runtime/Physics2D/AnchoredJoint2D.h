// Runtime/Physics2D/AnchoredJoint2D.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Physics2D/Joint2D.h"

class b2Vec2;

namespace Orvex {

// A joint with an anchor on each body: its own in its transform's space, the connected one in the
// connected body's (a world point on the ground body). Both scale with their transforms.
class AnchoredJoint2D : public Joint2D {
public:
    static constexpr int32_t kClassID = 229;

    AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode) : Joint2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;

    const Vector2f& GetAnchor() const { return m_Anchor; }
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetAnchor(const Vector2f& anchor);
    void SetConnectedAnchor(const Vector2f& anchor);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // The two anchors scaled into the bodies' frames.
    void GetScaledAnchors(b2Vec2& anchorA, b2Vec2& anchorB) const;

private:
    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};

ORVEX_DECLARE_CLASS(AnchoredJoint2D)

} // namespace Orvex
