// Runtime/ObjectModel/Behaviour.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"

#include <cstdint>

namespace Orvex {

// The meta flags of the stored enabled flag.
constexpr uint32_t kBehaviourEnabledMetaFlags = 0x101;

// A component that can be switched on and off. It is in its manager exactly while it is enabled
// and its game object is active in the hierarchy; what being in its manager means each subclass
// says through AddToManager and RemoveFromManager, which only UpdateManagerState calls.
class Behaviour : public Component {
public:
    static constexpr int32_t kClassID = 8;

    Behaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // Leaves the manager whatever the mode and the enabled flag.
    void Deactivate(int32_t deactivateMode) override;

    // The operations the managers' passes call.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // The one switch, for scripts and engine code alike.
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    // A stored byte other than 0 counts as enabled.
    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsActiveAndEnabled() const { return m_AddedToManager != 0; }
    // Joins or leaves the manager so that being in it equals active and enabled. The flag changes
    // before the subclass is called, so the subclass sees the new state and a nested call does nothing.
    void UpdateManagerState(bool active);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Active in the hierarchy, through the game object; false without one.
    bool IsGameObjectActive() const;

    uint8_t m_Enabled = 1;
    uint8_t m_AddedToManager = 0;
};

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kBehaviourEnabledMetaFlags);
    transfer.Align();
}

ORVEX_DECLARE_CLASS(Behaviour)

} // namespace Orvex
