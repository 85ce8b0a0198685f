// Runtime/Dynamics/CharacterController.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Dynamics/Collider.h"

#include <cstdint>

namespace Orvex {

namespace Kit {
class CapsuleController;
} // namespace Kit

struct RootMotionData;

// An upright capsule moved by displacement rather than by forces: it owns a kit capsule
// controller, moves by an animator's root motion with a fall speed of its own, places its game
// object where the capsule ended and tells scripts what it touched.
class CharacterController : public Collider {
public:
    static constexpr int32_t kClassID = 143;
    // Collision flag of a move that touched something below.
    static constexpr uint32_t kCollidedBelow = 4;

    CharacterController(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~CharacterController() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    bool SupportsMaterial() const override { return false; }

    // Refused with an error: a controller is never a trigger.
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() const override;
    // A capsule the kit refuses leaves no controller, with an error; the other operations then do
    // nothing until the next creation.
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    // A scale change resizes the capsule, a move places it and stops its fall; a turn leaves it
    // upright.
    void TransformChanged(uint32_t mask) override;

    // Sizes the capsule by the object's renderer or mesh; the centre stays.
    void FitToBounds() override;
    // The one way the controller moves; answers the kit's collision flags.
    uint32_t Move(const Vector3f& displacement);
    // An animator's root motion, with gravity weighed in; the record is marked handled.
    void ApplyRootMotion(RootMotionData& motion);
    // Class start-up: the root-motion handler.
    static void InitializeClass();

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    float GetSkinWidth() const { return m_SkinWidth; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    uint32_t GetCollisionFlags() const { return m_CollisionFlags; }
    Kit::CapsuleController* GetKitController() const { return m_CapsuleController; }
    // The capsule as the kit sees it, scaled by the transform.
    float ScaledRadius() const;
    float ScaledHeight() const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    Vector3f WorldCenter() const;
    void Resize();
    // False when a receiver released the controller during the messages.
    bool SendHits();

    Kit::CapsuleController* m_CapsuleController = nullptr;
    float m_MinMoveDistance = 0;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45;
    float m_StepOffset = 0.3f;
    float m_Height = 2;
    float m_Radius = 0.3f;
    Vector3f m_Center;
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0;
    Vector3f m_MoveVelocity;
    uint32_t m_CollisionFlags = 0;
};

ORVEX_DECLARE_CLASS(CharacterController)

} // namespace Orvex
