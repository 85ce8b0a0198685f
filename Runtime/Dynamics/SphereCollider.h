// Runtime/Dynamics/SphereCollider.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Dynamics/Collider.h"

namespace Orvex {

// A sphere of its own radius and centre, scaled by the transform's largest axis.
class SphereCollider : public Collider {
public:
    // Registered with the class under this number, with Collider as its base.
    static constexpr int32_t kClassID = 135;

    SphereCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;
    void FitToBounds() override;

    float GetRadius() const { return m_Radius; }
    // Updates an existing shape and the body's mass as well.
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The radius the kit gets.
    float ScaledRadius() const;

    // Cleans up the previous shape before making the new one.
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    // The base's bounds while there is no shape.
    AABB GetBounds() const override;

    // Defined in the .cpp, so only code there can instantiate it.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    // Unscaled; zero or negative values are stored as given and dealt with in ScaledRadius.
    float m_Radius = 0.5f;
    // In local space, so the transform's scale and rotation move it.
    Vector3f m_Center;
};

ORVEX_DECLARE_CLASS(SphereCollider)

} // namespace Orvex
