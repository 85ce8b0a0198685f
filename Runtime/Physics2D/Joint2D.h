// Runtime/Physics2D/Joint2D.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

class b2Body;
class b2Joint;
struct b2JointDef;

namespace Orvex {

class Rigidbody2D;

// The base of the 2D joints: connects the body of its own game object's Rigidbody2D with the
// connected one's, or with the ground body. A joint is never edited: any change rebuilds it.
class Joint2D : public Behaviour {
public:
    static constexpr int32_t kClassID = 230;

    Joint2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Rebuilds the joint; also the notice that one of its bodies moved.
    void Recreate(bool clearSavedState);
    // The kinds that keep state across rebuilds save it here unless told to clear it.
    virtual void DestroyJoint(bool clearSavedState);
    b2Joint* GetJoint() const { return m_Joint; }

    PPtr<Rigidbody2D> GetConnectedRigidBody() const { return m_ConnectedRigidBody; }
    void SetConnectedRigidBody(PPtr<Rigidbody2D> body) { m_ConnectedRigidBody = body; }
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool collide) { m_CollideConnected = collide; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // The kind's joint definition filled, then made through CreateBox2DJoint.
    virtual void CreateJoint() = 0;
    // False when the joint must not be made now: its object or its connected one is inactive.
    bool CanCreate() const;
    void CreateBox2DJoint(b2JointDef& definition);
    b2Body* GetOwnBody() const;
    b2Body* GetConnectedBody() const;
    Rigidbody2D* ResolveConnected() const;
    bool IsActiveInHierarchy() const;

private:
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;
    b2Joint* m_Joint = nullptr;
};

ORVEX_DECLARE_CLASS(Joint2D)

} // namespace Orvex
