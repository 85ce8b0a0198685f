// Runtime/Dynamics/Collider.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class PhysicMaterial;
class Rigidbody;

namespace Kit {
class Actor;
class Shape;
struct Mat34;
struct ShapeDesc;
} // namespace Kit

// The base of every 3D collision shape. A collider owns at most one kit shape, attached to the
// body found on its game object or the nearest ancestor with an active one, or else to a static
// actor of its own; the kinds fill in only the geometry.
class Collider : public Component {
public:
    static constexpr int32_t kClassID = 56;

    Collider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Collider() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Deactivate(int32_t deactivateMode) override;
    void MessageInterestChanged(uint32_t mask) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Added at run time, after the plain reset: the kind sizes itself by the object's bounds.
    void ResetAfterAdd() override { FitToBounds(); }
    // The kind's geometry from the object's renderer or mesh bounds in local space, through the
    // setters; an object without either gets the kind's reset geometry.
    virtual void FitToBounds() {}

    bool GetEnabled() const { return m_Enabled; }
    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    virtual void SetIsTrigger(bool trigger);
    void SetMaterial(const PPtr<PhysicMaterial>& material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    uint16_t GetMaterialIndex() const;

    // Releases the shape, and the static actor when the collider made one.
    virtual void Cleanup();
    // The kind's descriptor made into a shape, ignoring one body while finding its own.
    virtual void Create(const Rigidbody* ignore) = 0;
    void CreateIfActive();
    void CreateIfActiveIgnoring(const Rigidbody* ignore);

    Kit::Shape* GetShape() const { return m_Shape; }
    // Null without a shape or for a static actor.
    Rigidbody* GetAttachedRigidbody() const;
    Rigidbody* FindAttachedRigidbody(const Rigidbody* ignore) const;
    // The body's actor went with its shapes; the collider forgets its own.
    void ForgetShape() { m_Shape = nullptr; }

    // The shape's world box; without a shape an empty box at the transform's position.
    virtual AABB GetBounds() const;
    // A shape made again, when there is one.
    virtual void Recreate();
    // The transform moved (bits of the transform-changed message, 0x80000000 for the kind's own
    // centre): a move under another body re-creates the shape, else the shape is placed again.
    virtual void TransformChanged(uint32_t mask);
    // The kind's size with the transform's scale onto the shape.
    virtual void ScaleChanged() = 0;
    // The shape's collision group follows the game object's layer.
    void OnLayersChanged();
    void OnForceRecreate();
    // Class start-up: the layer, re-creation and transform-changed handlers.
    static void InitializeClass();

    // The centre setters' mask: position and rotation, and the collider's own geometry.
    static constexpr uint32_t kCenterChanged = 0x80000003;
    static constexpr uint32_t kOwnGeometryChanged = 0x80000000;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // For a kind with a stored form of its own and no trigger (the wheel).
    bool& EnabledField() { return m_Enabled; }
    void ClearTriggerFlag() { m_IsTrigger = false; }
    void CreateShapeFromDesc(Kit::ShapeDesc& desc, bool applyMaterial, const Rigidbody* ignore);
    // Where the kind puts its shape in the world.
    virtual Kit::Mat34 GetWorldPose() const = 0;
    // The transform's point at the centre, turned by the kind's own rotation after the transform's.
    Kit::Mat34 WorldPoseAt(const Vector3f& center, const Quaternionf& local = Quaternionf::identity) const;
    // The world pose in the body's frame, false (and logged) when not finite.
    bool GetRelativeToBodyPose(Kit::Mat34& pose) const;
    // Places a static collider's shape; a pose that is not finite would corrupt the kit's
    // broadphase, so the shape keeps its old one.
    void SetStaticPose();
    void UpdateBodyMass();
    static bool IsFinitePose(const Kit::Mat34& pose);
    static void ReportNonFinitePose();
    // A static actor's group from its game object's message interests: 2 for collision-stay
    // listeners, 1 for enter and exit listeners, else 0.
    static uint16_t StaticActorGroupFor(uint32_t messageInterestMask);

    Kit::Shape* m_Shape = nullptr;
    Kit::Actor* m_StaticActor = nullptr;

private:
    void SetStaticActorGroup(uint32_t mask);

    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

// A Vector3f field of a physics component; in the type tree its node carries the vector flag too.
template <class TransferFunction>
void TransferPhysicsVector(TransferFunction& transfer, Vector3f& value, const char* name, uint32_t metaFlags);

ORVEX_DECLARE_CLASS(Collider)

} // namespace Orvex
