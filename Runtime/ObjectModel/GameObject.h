// Runtime/ObjectModel/GameObject.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/SharedNameString.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/EditorExtension.h"
#include "Runtime/ObjectModel/LazyObjectRef.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace Orvex {

class AwakeFromLoadQueue;
class BinaryTransferReader;
class MessageRecord;
class Transform;
struct MessagePayload;

// The unit of a scene: a named container of components (the transform first) with a layer, a tag
// and an own active flag. It decides whether it is active in the hierarchy, tells its components
// when that changes, collects their message interest and is the usual target of engine messages.
class GameObject : public EditorExtension {
public:
    static constexpr int32_t kClassID = 1;
    static constexpr int32_t kVersion = 4;
    static constexpr uint32_t kLayerCount = 32;
    // The awake mode of components woken because their game object became active.
    static constexpr int32_t kActivationAwakeMode = 8;

    // One entry of the component list; the class ID is the component's, copied when it was
    // attached, and is what dispatch and the queries test.
    struct ComponentPair {
        int32_t classID = 0;
        LazyObjectRef<Component> component;

        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    GameObject(MemLabelId label, ObjectCreationMode mode);
    ~GameObject() override;

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(uint32_t flags) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Active in the hierarchy: its own flag, not persistent, and its parent active (cached). The
    // cache is read in place, as broadcasts and searches ask it of every object they pass.
    bool IsActive() const { return m_ActiveCache != kActiveUndetermined ? m_ActiveCache != 0 : DetermineActive(); }
    bool IsSelfActive() const { return m_IsActive; }
    void SetActive(bool active);
    void Activate();
    void Deactivate(int32_t deactivateMode);
    // The transform's parent changed: the cached state is worked out again.
    void ReevaluateActivation();

    size_t GetComponentCount() const { return m_Component.size(); }
    int32_t GetComponentClassIDAt(size_t index) const { return m_Component[index].classID; }
    Component* GetComponentAt(size_t index) const { return m_Component[index].component.Get(); }
    // The entries in list order, for searches that test more than the class ID.
    const DynamicArray<ComponentPair>& GetComponentPairs() const { return m_Component; }
    // -1 when the component is not listed.
    int32_t FindComponentIndex(const Component* component) const;
    Component* QueryComponentExactType(int32_t classID) const;
    Component* QueryComponentDerivedFrom(int32_t classID) const;
    // The first component, in list order, whose class derives from any class the given class
    // conflicts with; null when there is none.
    Component* QueryComponentDerivedFromAny(int32_t classID) const;
    int32_t CountComponentsDerivedFrom(int32_t classID) const;
    // The first entry of class Transform or RectTransform.
    Transform* GetTransformComponent() const;

    // The one way a component joins with all notifications.
    void AttachComponent(Component& component);
    // Appends and sets the back reference only.
    void LinkComponent(Component& component);
    // Room for this many entries, so that linking a clone's components grows the list once.
    void ReserveComponents(size_t count) { m_Component.reserve(count); }
    // Shares the source's name text, counted, instead of copying it.
    void ShareNameOf(const GameObject& source) { m_Name = source.m_Name; }
    // A clone's stored fields taken straight from its source, as an in-memory copy's write and read
    // would give them, its name text shared.
    void CopyClonedFields(const GameObject& source);
    void DetachComponentAt(size_t index);
    // Produces a component of the class, resets and attaches it; a transform is then made the only
    // one, at the front. Null, with the reason in the error text, when nothing can be produced.
    Component* ProduceAndAttachComponent(int32_t classID, std::string& error);
    // Leaves one transform, first in the list, merging the others into it.
    void EnsureSingleTransform(bool preferLater, bool force);

    uint32_t GetLayer() const { return m_Layer; }
    // Refuses 32 and above with an error.
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    // The static flag has no effect at run time.
    void SetIsStatic(bool) {}

    uint32_t GetMessageInterestMask() const { return m_MessageInterest; }
    void RecomputeMessageInterest();
    void PrepareComponentsForDestruction();
    bool IsBeingDestroyed() const { return m_BeingDestroyed; }
    bool IsChangingActivation() const { return m_ChangingActivation; }

    // Delivers to every component whose class handles the message, in list order; a component
    // attached during delivery is reached when it lands behind the current one.
    void SendMessage(const MessageRecord& message, const MessagePayload& payload);
    bool WillHandleMessage(const MessageRecord& message) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    static constexpr uint8_t kActiveUndetermined = 255;

    bool DetermineActive() const;

    // The first component in list order whose class ID passes the test.
    template <class ClassIDTest>
    Component* FindFirstComponent(ClassIDTest matches) const;
    void ChangeActivation(int32_t mode);
    // One object's part of an activation pass, around the walk of its children: Begin answers false,
    // reported, when the object is already in a pass; Finish tells the components.
    bool BeginActivationChange(bool& changed, bool& active);
    void FinishActivationChange(bool changed, bool active, int32_t mode, AwakeFromLoadQueue& queue);
    void UpdateActiveListNode();
    void RemoveComponentEntry(size_t index);
    void RemoveUnavailableComponents();
    void RemoveForeignComponents();
    bool IsListedBefore(const Component& component, size_t index) const;
    void RepairLayer();
    // Merges the transform at `index` and the survivor; answers the survivor's index afterwards.
    size_t MergeTransforms(size_t survivor, size_t index, bool& mergedDifferentKinds, bool preferLater);
    void AddMissingTransform();
    // The stored active flag is one byte that may hold any value.
    template <class TransferFunction>
    void TransferActiveFlag(TransferFunction& transfer);

    DynamicArray<ComponentPair> m_Component;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    mutable uint8_t m_ActiveCache = kActiveUndetermined;
    bool m_BeingDestroyed = false;
    bool m_ChangingActivation = false;
    uint32_t m_MessageInterest = 0;
    SharedNameString m_Name;
    ActiveGameObjectLists::Node m_ActiveListNode;
};

// Stored entries are a class ID and two reference words; counts read from a stream are checked
// with this size.
template <>
constexpr size_t MinimumStoredSize<GameObject::ComponentPair>() {
    return 12;
}

template <class TransferFunction>
void GameObject::ComponentPair::Transfer(TransferFunction& transfer) {
    transfer.Transfer(classID, "first");
    PPtr<Component> reference(component.GetInstanceID());
    transfer.Transfer(reference, "second");
    if (transfer.IsReading())
        component.SetInstanceID(reference.GetInstanceID());
}

template <class TransferFunction>
void GameObject::TransferActiveFlag(TransferFunction& transfer) {
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        uint8_t stored = 0;
        transfer.Transfer(stored, "m_IsActive");
        m_IsActive = stored != 0;
    } else {
        transfer.Transfer(m_IsActive, "m_IsActive");
    }
}

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(kVersion);
    if ((transfer.GetFlags() & kTransferInMemoryCopy) == 0)
        transfer.Transfer(m_Component, "m_Component", kComponentReferenceMetaFlags);
    transfer.Transfer(m_Layer, "m_Layer");
    EngineString name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    transfer.Align();
    // A name already equal (a clone's, shared with its source) keeps its text rather than a copy.
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        if (std::strcmp(name.c_str(), m_Name.c_str()) != 0)
            m_Name.Assign(name.c_str(), GetMemoryLabel());
    }
    transfer.Transfer(m_Tag, "m_Tag");
    TransferActiveFlag(transfer);
}

ORVEX_DECLARE_CLASS(GameObject)

} // namespace Orvex
