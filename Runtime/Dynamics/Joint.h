// Runtime/Dynamics/Joint.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <limits>

namespace Orvex {

class Rigidbody;

namespace Kit {
class Joint;
struct JointDesc;
} // namespace Kit

// The base of every joint: ties the body on its game object to a second body, or to the world,
// through one kit joint. It turns anchor and axis into each body's frame, fills the descriptor
// part all joints share, and makes, updates and releases the kit joint.
class Joint : public Component {
public:
    static constexpr int32_t kClassID = 57;
    // ApplySettings flags: the axis frames, the anchors.
    static constexpr uint32_t kFrameAxes = 1;
    static constexpr uint32_t kFrameAnchors = 2;

    Joint(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Joint() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;

    const Vector3f& GetAxis() const { return m_Axis; }
    virtual void SetAxis(const Vector3f& axis);
    const Vector3f& GetAnchor() const { return m_Anchor; }
    virtual void SetAnchor(const Vector3f& anchor);
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    virtual void SetAutoConfigureConnectedAnchor(bool automatic);
    bool GetEnableCollision() const { return m_EnableCollision; }
    virtual void SetEnableCollision(bool enable);
    // The world frame: anchor, axis and normal.
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    virtual void CreateJoint() = 0;
    // Recomputes the frames of the running joint (kFrameAxes, kFrameAnchors); nothing else is sent.
    virtual void ApplySettings(uint32_t flags) = 0;

    // Taken by the next CreateJoint.
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(const PPtr<Rigidbody>& body) { m_ConnectedBody = body; }

    Kit::Joint* GetKitJoint() const { return m_Joint; }
    // The kit broke the joint and disposes of it itself.
    void ForgetKitJoint() { m_Joint = nullptr; }

    template <class TransferFunction>
    void TransferHead(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferTail(TransferFunction& transfer);

protected:
    bool IsGameObjectActive() const;
    // The running joint's values, actors and frames, when it simulates.
    void ReadRunningJoint(Kit::JointDesc& desc) const;
    // The common descriptor part with the own body at entry ownIndex, then the kit joint loaded
    // from the descriptor, or made from it.
    void FinishJoint(Kit::JointDesc& desc, int ownIndex);
    // The frames of the flags into the descriptor, the own side at entry ownIndex.
    void CalculateLocalFrames(uint32_t flags, Kit::JointDesc& desc, int ownIndex);
    // The pattern of ApplySettings and SetEnableCollision: the running joint's descriptor, changed,
    // loaded back. Nothing happens without an active game object and a kit joint.
    void ApplyFramesTo(Kit::JointDesc& desc, uint32_t flags, int ownIndex);
    void ApplyCollisionTo(Kit::JointDesc& desc, bool enable);
    // What a joint forces on the running joint's descriptor before it is loaded back.
    virtual void AdjustRunningDesc(Kit::JointDesc&) const {}
    // The normal made perpendicular to the axis, both unit length.
    static void OrthoNormalize(Vector3f& axis, Vector3f& normal);
    // m_Axis, or x when it is too short to point anywhere.
    Vector3f JointAxis() const;
    // The anchor in the world, and the axis with the given normal made orthonormal and turned by
    // the transform's rotation unless they already are world directions.
    void CalculateFrameFrom(const Vector3f& normalSource, bool worldAxes, Vector3f& anchor, Vector3f& axis,
                            Vector3f& normal) const;
    void ReleaseKitJoint();

    Kit::Joint* m_Joint = nullptr;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis{1, 0, 0};
    bool m_FramesSet = false;
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;

private:
    Vector3f ConnectedAnchorInWorld();
    Rigidbody* ResolveConnectedBody() const;
    bool IsConnectedBodyActive(const Rigidbody* body) const;
};

ORVEX_DECLARE_CLASS(Joint)

} // namespace Orvex
