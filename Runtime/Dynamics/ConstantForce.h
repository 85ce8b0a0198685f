// Runtime/Dynamics/ConstantForce.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

namespace Orvex {

// Pushes the body on its game object with four fixed vectors every fixed step, before the step.
class ConstantForce : public Behaviour {
public:
    // GetClassID returns this number and the class registration is keyed on it, so it has to stay
    // unique among component classes.
    static constexpr int32_t kClassID = 75;

    // The node is bound to this component at construction, which ties its back pointer to this
    // address.
    ConstantForce(MemLabelId label, ObjectCreationMode mode)
        : Behaviour(label, mode), m_FixedUpdateNode(this) {}

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Reset() override;

    // The four setters only store their vector. They neither look up a body nor apply anything
    // themselves.
    void SetForce(const Vector3f& force) { m_Force = force; }
    void SetRelativeForce(const Vector3f& force) { m_RelativeForce = force; }
    void SetTorque(const Vector3f& torque) { m_Torque = torque; }
    void SetRelativeTorque(const Vector3f& torque) { m_RelativeTorque = torque; }

    // Declared without a body, so a caller needs its definition in sight or an explicit
    // instantiation to link.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Vector3f m_Force;
    Vector3f m_RelativeForce;
    Vector3f m_Torque;
    Vector3f m_RelativeTorque;
    // Belongs to the component itself, so joining an update list needs no separate allocation.
    BehaviourListNode m_FixedUpdateNode;
};

ORVEX_DECLARE_CLASS(ConstantForce)

} // namespace Orvex
