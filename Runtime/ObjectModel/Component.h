// Runtime/ObjectModel/Component.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/EditorExtension.h"
#include "Runtime/ObjectModel/LazyObjectRef.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"

#include <cstdint>

namespace Orvex {

class GameObject;
class MessageRecord;
struct MessagePayload;

// What a component asks its game object to collect for it (GetMessageInterest).
enum MessageInterest : uint32_t {
    kInterestCollisionStay = 0x1,
    kInterestCollisionEnterExit = 0x2,
    kInterestTransformChanged = 0x8,
    kInterestWillRenderObject = 0x10,
    kInterestNavMeshObstacle = 0x20,
    kInterestAnimatorMove = 0x40,
    kInterestAnimatorIK = 0x80,
    kInterestCollision2D = 0x100,
};

// The meta flags of the stored references between a game object and its components.
constexpr uint32_t kComponentReferenceMetaFlags = 0x10041;

// The base of everything attached to a game object. It holds the reference to its game object and
// the four operations through which the game object talks to it.
class Component : public EditorExtension {
public:
    static constexpr int32_t kClassID = 2;

    Component(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The MessageInterest bits this component wants; 0 here.
    virtual uint32_t GetMessageInterest();
    // The game object's new combined interest mask.
    virtual void MessageInterestChanged(uint32_t mask);
    // The game object is about to be destroyed.
    virtual void PrepareForDestruction();
    // Whether PrepareForDestruction has begun on this component; only script components keep it.
    virtual bool IsDestructionStarted() const { return false; }
    // The component has become inactive with its game object; behaviours leave their managers here.
    virtual void Deactivate(int32_t deactivateMode);

    // Null while not attached.
    GameObject* GetGameObject() const;
    bool IsAttached() const { return !m_GameObject.IsNull(); }
    // Reaches every component of the game object that handles the message, this one included.
    void SendMessage(const MessageRecord& message, const MessagePayload& payload);

    // The type-tree pass needs GameObject complete: sources that run it include GameObject.h.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    friend class GameObject;

    LazyObjectRef<GameObject> m_GameObject;
};

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer) {
    if ((transfer.GetFlags() & kTransferInMemoryCopy) != 0)
        return;
    PPtr<GameObject> gameObject(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kComponentReferenceMetaFlags);
    if (transfer.IsReading())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
}

ORVEX_DECLARE_CLASS(Component)

} // namespace Orvex
