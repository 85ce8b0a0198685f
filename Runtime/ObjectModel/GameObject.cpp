/*
 * Keeps a game object's component list consistent, works out whether the object is active in its
 * hierarchy and passes engine messages to its components. Each list entry pairs a class ID with a
 * lazy reference; dispatch and the class queries test the ID first, so the load repairs keep it
 * right. An activation change walks the transform tree once, refreshing cached states on the way
 * down, telling components on the way up and waking the newly active ones together at the end.
 * Attaching and detaching rebuild the message interest mask.
 */
#include "Runtime/ObjectModel/GameObject.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecordList.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/TransformMerge.h"
#include "Runtime/ObjectModel/TransformWalk.h"

#include <algorithm>
#include <utility>

namespace Orvex {

namespace {

// Hide flags of a component left with the other game object that really owns it.
constexpr uint32_t kForeignComponentHideFlags = 13;
// First argument of this file's ReportError calls, one value for each kind of report.
constexpr int32_t kReentryLine = 1;
constexpr int32_t kLayerRangeLine = 2;
constexpr int32_t kRepairLine = 3;

// Compares exact IDs without a derivation lookup, so only these two classes count as transforms
// here.
bool IsTransformClass(int32_t classID) {
    return classID == Transform::kClassID || classID == Object::kRectTransformClassID;
}

// Null for a root and also when the parent transform has no game object, so a climb ends in either
// case.
GameObject* ParentGameObject(const Transform& transform) {
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

// A game object's frame in an activation pass, kept while its children are walked.
struct ActivationFrame {
    GameObject* gameObject;
    // Also true when the state had never been worked out, so the components are told on that pass
    // too.
    bool changed;
    bool active;
};

void ReportLayerRange() {
    ReportError(kLayerRangeLine,
                "A game object can only be in one layer. The layer needs to be in the range [0...31]");
}

void InitializeGameObjectClass() {
    CreateActiveGameObjectLists();
}

void CleanupGameObjectClass() {
    DestroyActiveGameObjectLists();
    ReleaseMessageHandlerTable();
}

} // namespace

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(kMemBaseObject) {
    // The node is a member of the object, so this pointer is the way from a list entry back to its
    // game object.
    m_ActiveListNode.owner = this;
}

GameObject::~GameObject() {
    // The node's memory goes with the object; left linked, its neighbours would point at freed
    // storage.
    m_ActiveListNode.Unlink();
}

void GameObject::OnLoaded(int32_t) {
    RecomputeMessageInterest();
    UpdateActiveListNode();
}

// The order matters. Unavailable entries go first, the others are resolved before ownership is
// examined, and the transform step comes last, on a list whose entries are resolved, owned by this
// object and carry the right class ID.
void GameObject::CheckConsistency() {
    RemoveUnavailableComponents();
    for (size_t i = 0; i < m_Component.size(); ++i)
        GetComponentAt(i);
    RemoveForeignComponents();
    RepairLayer();
    EnsureSingleTransform(false, false);
}

void GameObject::RemoveUnavailableComponents() {
    // The index moves on only past an entry that stays, because a removal brings the next entry to
    // the same index.
    for (size_t i = 0; i < m_Component.size();) {
        const ComponentPair& entry = m_Component[i];
        // A resolved reference is judged by its pointer, an unresolved one by whether its instance
        // ID is available.
        if (entry.component.IsResolved() ? !entry.component.IsNull()
                                         : IsObjectAvailable(entry.component.GetInstanceID())) {
            ++i;
            continue;
        }
        // Built before the removal, after which `entry` would no longer refer to the removed
        // element.
        const std::string message =
            Format("Component %s could not be loaded when loading game object. Cleaning up!",
                   ClassIDToString(entry.classID));
        ReportError(kRepairLine, message.c_str(), GetInstanceID());
        RemoveComponentEntry(i);
    }
}

// Looks only in front of the index, so the first listing is the one that stays: for entries A, B,
// A the answer is true at index 2 but false at index 0.
bool GameObject::IsListedBefore(const Component& component, size_t index) const {
    for (size_t i = 0; i < index; ++i) {
        if (m_Component[i].component.GetInstanceID() == component.GetInstanceID())
            return true;
    }
    return false;
}

// A null component, a repeated listing or another owner costs the entry its place. A missing owner
// or a wrong class ID is corrected and the entry stays.
void GameObject::RemoveForeignComponents() {
    for (size_t i = 0; i < m_Component.size();) {
        ComponentPair& entry = m_Component[i];
        Component* component = entry.component.Get();
        if (component == nullptr) {
            const std::string message = std::string("Failed to load component (") +
                                        ClassIDToString(entry.classID) + ")! Removing it!";
            ReportError(kRepairLine, message.c_str(), GetInstanceID());
            RemoveComponentEntry(i);
            continue;
        }
        const char* className = ClassIDToString(component->GetClassID());
        // A component is listed once: a second entry would have it woken, messaged and freed twice.
        if (IsListedBefore(*component, i)) {
            const std::string message =
                Format("Component %s is listed twice on the game object. Removing the extra entry!", className);
            ReportError(kRepairLine, message.c_str(), GetInstanceID());
            RemoveComponentEntry(i);
            continue;
        }
        GameObject* owner = component->GetGameObject();
        // The component itself is neither detached nor destroyed, since the other game object
        // still uses it; only this list forgets it.
        if (owner != nullptr && owner != this) {
            const std::string message =
                std::string("Failed to load component (") + className + ")! Removing it!";
            ReportError(kRepairLine, message.c_str(), GetInstanceID());
            component->SetHideFlags(kForeignComponentHideFlags);
            RemoveComponentEntry(i);
            continue;
        }
        if (owner == nullptr) {
            component->m_GameObject = this;
            const std::string message =
                std::string("Component (") + className + ") has a broken GameObject reference. Fixing!";
            ReportError(kRepairLine, message.c_str(), GetInstanceID());
        }
        // Dispatch and the queries trust the stored class ID, so it must be the component's own.
        if (entry.classID != component->GetClassID()) {
            // Formatted before the assignment below, so the report shows the wrong ID and not the
            // corrected one.
            const std::string message =
                Format("Component %s was listed with the class ID %d. Fixing!", className, entry.classID);
            ReportError(kRepairLine, message.c_str(), GetInstanceID());
            entry.classID = component->GetClassID();
        }
        ++i;
    }
}

void GameObject::RepairLayer() {
    // Layer masks are 32 bits wide: a layer outside them would make every mask test undefined.
    if (m_Layer < kLayerCount)
        return;
    ReportLayerRange();
    // Written directly, so unlike SetLayer this sends no message to the components.
    m_Layer = 0;
}

// Folds each further transform into the current survivor, then brings the survivor to the front.
// For Collider, Transform, Transform the third entry is merged into the second, the survivor index
// is 1, and the swap gives Transform, Collider. Without force, a persistent object that has
// several transforms is left exactly as it is, order included.
void GameObject::EnsureSingleTransform(bool preferLater, bool force) {
    bool found = false;
    bool mergedDifferentKinds = false;
    size_t survivor = 0;
    for (size_t i = 0; i < m_Component.size();) {
        const Component* component = GetComponentAt(i);
        if (component == nullptr || !IsTransformClass(component->GetClassID())) {
            ++i;
        } else if (!found) {
            found = true;
            survivor = i++;
        } else if (!force && IsPersistent()) {
            return;
        } else {
            // The examined entry leaves the list either way, so the next one moves to index i.
            survivor = MergeTransforms(survivor, i, mergedDifferentKinds, preferLater);
        }
    }
    if (!found) {
        AddMissingTransform();
        const Transform* transform = GetTransformComponent();
        // Still null when no transform could be produced; the list then stays without one.
        if (transform == nullptr)
            return;
        survivor = static_cast<size_t>(FindComponentIndex(transform));
    }
    // This is a swap and not an insertion: the component that was first takes the transform's old
    // place.
    if (survivor != 0)
        std::swap(m_Component[0], m_Component[survivor]);
}

// Expects the survivor in front of the index and both entries to be transforms. The loser's state
// is merged into the winner before the loser is detached and destroyed.
size_t GameObject::MergeTransforms(size_t survivor, size_t index, bool& mergedDifferentKinds,
                                   bool preferLater) {
    Transform* kept = static_cast<Transform*>(GetComponentAt(survivor));
    Transform* later = static_cast<Transform*>(GetComponentAt(index));
    const bool sameKind = kept->GetClassID() == later->GetClassID();
    // The survivor wins against its own kind, and against any kind once two kinds have been
    // merged. At the first meeting of two kinds a RectTransform survivor wins unless the later one
    // is preferred, while a plain Transform survivor gives way to the RectTransform.
    if (sameKind || mergedDifferentKinds || (kept->GetClassID() == Object::kRectTransformClassID && !preferLater)) {
        MergeTransformInto(*later, *kept, !sameKind && !mergedDifferentKinds);
        mergedDifferentKinds = mergedDifferentKinds || !sameKind;
        // Detached before it is destroyed, so the list no longer names it and its back reference
        // is already null.
        DetachComponentAt(index);
        DestroySingleObject(later);
        return survivor;
    }
    MergeTransformInto(*kept, *later, true);
    mergedDifferentKinds = true;
    DetachComponentAt(survivor);
    DestroySingleObject(kept);
    // The removed entry lay in front of the later transform, which has moved down by one: with
    // survivor 0 and index 3 the result is 2.
    return index - 1;
}

void GameObject::AddMissingTransform() {
    ReportError(kRepairLine, "Transform component could not be found on game object. Adding one!",
                GetInstanceID());
    std::string error;
    // A failure is only reported, so the caller has to look for the transform again.
    if (ProduceAndAttachComponent(Transform::kClassID, error) == nullptr)
        ReportError(kRepairLine, error.c_str(), GetInstanceID());
}

void GameObject::Reset() {
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name) {
    m_Name.Assign(name, GetMemoryLabel());
}

// The components carry the same flags as their game object; AttachComponent hands them to those
// that join later.
void GameObject::SetHideFlags(uint32_t flags) {
    EditorExtension::SetHideFlags(flags);
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = GetComponentAt(i))
            component->SetHideFlags(flags);
    }
}

// Climbs to a deciding object, then gives its state to all objects passed. If C is under B under
// root A, with all flags on and nothing cached, the climb marks C, B and A with 1 and A decides.
// If A's own flag is off, A gets 0 and the second loop rewrites C and B to 0.
bool GameObject::DetermineActive() const {
    const auto parentOf = [](const GameObject& gameObject) -> const GameObject* {
        const Transform* transform = gameObject.GetTransformComponent();
        return transform != nullptr ? ParentGameObject(*transform) : nullptr;
    };
    // Up to the first object that decides for those below it: one whose own flag is off, a root, or
    // one whose state is known. Each object passed is marked active on the way, so parents that loop
    // back end the walk at an object already marked.
    const GameObject* decider = this;
    for (;;) {
        // A persistent object counts as inactive even with its own flag on, and so decides the
        // same for the objects below it.
        decider->m_ActiveCache = decider->m_IsActive && !decider->IsPersistent() ? 1 : 0;
        const GameObject* parent = decider->m_ActiveCache != 0 ? parentOf(*decider) : nullptr;
        if (parent == nullptr)
            break;
        decider = parent;
        if (decider->m_ActiveCache != kActiveUndetermined)
            break;
    }
    const uint8_t state = decider->m_ActiveCache;
    // Needed when the decider is inactive, because the objects below it still hold the provisional
    // 1 from the climb.
    for (const GameObject* passed = this; passed != decider; passed = parentOf(*passed))
        passed->m_ActiveCache = state;
    return state != 0;
}

void GameObject::SetActive(bool active) {
    if (active)
        Activate();
    else
        Deactivate(0);
}

// Under an inactive parent the flag is stored, but the pass finds this object's state unchanged
// and does not tell its components.
void GameObject::Activate() {
    if (IsActive())
        return;
    m_IsActive = true;
    ChangeActivation(0);
}

void GameObject::Deactivate(int32_t deactivateMode) {
    // Already inactive, so clearing the flag changes no state in the hierarchy. It still matters
    // later: the object stays off when its parent becomes active.
    if (!IsActive()) {
        m_IsActive = false;
        return;
    }
    m_IsActive = false;
    ChangeActivation(deactivateMode);
}

void GameObject::ReevaluateActivation() {
    // With nothing cached there is nothing to correct: the next IsActive call works the state out
    // from the new parent.
    if (m_ActiveCache != kActiveUndetermined)
        ChangeActivation(0);
}

// A depth-first walk with its own stack instead of recursion. A parent's state must be refreshed
// before its children's, because a child's IsActive reads the parent's cache.
void GameObject::ChangeActivation(int32_t mode) {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    TransformWalk<ActivationFrame> walk(GetTransformComponent());
    // Every object finishes after its children, so deactivation tells the deepest components first.
    const auto begin = [&walk, &queue, mode](GameObject& gameObject) {
        ActivationFrame frame{&gameObject, false, false};
        // A refused object is not pushed, so its children are not entered from here and its
        // changing flag is left for the pass that set it.
        if (!gameObject.BeginActivationChange(frame.changed, frame.active))
            return;
        Transform* transform = gameObject.GetTransformComponent();
        // With no walk of children to come back from, the object finishes at once; otherwise its
        // changing flag would stay set.
        if (transform == nullptr || !walk.Push(*transform, frame))
            gameObject.FinishActivationChange(frame.changed, frame.active, mode, queue);
    };
    begin(*this);
    while (!walk.IsEmpty()) {
        TransformWalk<ActivationFrame>::Frame& top = walk.Top();
        if (top.next < top.transform->GetChildrenCount()) {
            // The child index advances before the child begins, so the parent resumes at the next
            // child once the child's frame is popped.
            Transform* child = walk.EnterableChild(*top.transform, top.next++);
            if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                begin(*childObject);
            continue;
        }
        // Copied out because Pop removes the frame that `top` refers to.
        const ActivationFrame frame = top.data;
        walk.Pop();
        frame.gameObject->FinishActivationChange(frame.changed, frame.active, mode, queue);
    }
    // Waking waits for the end of the walk, so a component that wakes finds the new states in
    // place throughout the walked tree.
    queue.AwakeInExecutionOrder(kActivationAwakeMode);
}

bool GameObject::BeginActivationChange(bool& changed, bool& active) {
    // Component code told during a pass can toggle the same object again; this check stops a
    // second pass from starting inside the first.
    if (m_ChangingActivation) {
        ReportError(kReentryLine, "GameObject is already being activated or deactivated.", GetInstanceID());
        return false;
    }
    m_ChangingActivation = true;
    changed = true;
    if (m_ActiveCache != kActiveUndetermined) {
        const bool wasActive = m_ActiveCache != 0;
        // The old answer is saved and the cache dropped, as IsActive would otherwise just repeat
        // it. With a cached 1 and the own flag now off, the state is worked out as 0, so changed
        // is true and active is false.
        m_ActiveCache = kActiveUndetermined;
        changed = wasActive != IsActive();
    }
    active = IsActive();
    return true;
}

void GameObject::FinishActivationChange(bool changed, bool active, int32_t mode, AwakeFromLoadQueue& queue) {
    if (changed) {
        // The size is read again at each step because Deactivate runs component code that may
        // alter the list.
        for (size_t i = 0; i < m_Component.size(); ++i) {
            Component* component = GetComponentAt(i);
            if (component == nullptr)
                continue;
            if (active) {
                component->m_GameObject = this;
                queue.Add(*component);
            } else {
                component->Deactivate(mode);
            }
        }
    }
    if (active)
        UpdateActiveListNode();
    else
        m_ActiveListNode.Unlink();
    // Cleared last, so that the components told above cannot start a nested pass on this object.
    m_ChangingActivation = false;
}

// Unlinking first lets one method serve both a new state and a new tag, since a tag change can
// move the node between the two lists. An inactive object stays unlinked.
void GameObject::UpdateActiveListNode() {
    m_ActiveListNode.Unlink();
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr || !IsActive())
        return;
    ActiveGameObjectLists::Append(m_Tag != 0 ? lists->GetTaggedHead() : lists->GetUntaggedHead(),
                                  m_ActiveListNode);
}

int32_t GameObject::FindComponentIndex(const Component* component) const {
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (GetComponentAt(i) == component)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// A search of the list ends at the first match, as find_if's unrolled loop does.
template <class ClassIDTest>
Component* GameObject::FindFirstComponent(ClassIDTest matches) const {
    const ComponentPair* found = std::find_if(m_Component.begin(), m_Component.end(),
                                              [&matches](const ComponentPair& entry) { return matches(entry.classID); });
    // If the matching entry's reference gives null, so does the query; later matches are not
    // tried.
    return found != m_Component.end() ? found->component.Get() : nullptr;
}

Component* GameObject::QueryComponentExactType(int32_t classID) const {
    return FindFirstComponent([classID](int32_t entryClassID) { return entryClassID == classID; });
}

// Scripts' component queries come here for every engine class, so the class's derivation row is
// looked up once and a class without subclasses is searched by equality.
Component* GameObject::QueryComponentDerivedFrom(int32_t classID) const {
    const uint32_t* derived = GetDerivedClassRow(classID);
    if (derived == nullptr)
        return nullptr;
    if (IsLeafClass(classID))
        return QueryComponentExactType(classID);
    return FindFirstComponent([derived](int32_t entryClassID) { return IsInClassRow(derived, entryClassID); });
}

Component* GameObject::QueryComponentDerivedFromAny(int32_t classID) const {
    const ClassIDSet& conflicting = GetConflictingClasses(classID);
    if (conflicting.empty())
        return nullptr;
    // Components form the outer loop, so the list order decides which one is found, not the order
    // of the conflict set.
    for (size_t i = 0; i < m_Component.size(); ++i) {
        for (int32_t conflict : conflicting) {
            if (IsDerivedFrom(m_Component[i].classID, conflict))
                return GetComponentAt(i);
        }
    }
    return nullptr;
}

int32_t GameObject::CountComponentsDerivedFrom(int32_t classID) const {
    int32_t count = 0;
    for (const ComponentPair& entry : m_Component)
        count += IsDerivedFrom(entry.classID, classID) ? 1 : 0;
    return count;
}

Transform* GameObject::GetTransformComponent() const {
    // Searches instead of reading index 0, because the transform is only sure to be in front after
    // EnsureSingleTransform has run.
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (IsTransformClass(m_Component[i].classID))
            return static_cast<Transform*>(GetComponentAt(i));
    }
    return nullptr;
}

// The interest mask does not cover the new component until RecomputeMessageInterest runs, for
// example through OnLoaded.
void GameObject::LinkComponent(Component& component) {
    m_Component.push_back(ComponentPair{component.GetClassID(), &component});
    component.m_GameObject = this;
}

void GameObject::AttachComponent(Component& component) {
    m_Component.push_back(ComponentPair{component.GetClassID(), &component});
    component.SetHideFlags(GetHideFlags());
    // Set before OnLoaded, so the component can already reach its game object while it wakes.
    component.m_GameObject = this;
    component.OnLoaded(IsActive() ? kActivationAwakeMode : 0);
    // The component is already listed, so it gets this message too if its class handles it.
    SendMessage(kOnDidAddComponent, MessagePayload::Address(Component::kClassID, &component));
    RecomputeMessageInterest();
}

// Changes the list alone. The load repairs rely on this, since a component owned by another game
// object must keep its back reference.
void GameObject::RemoveComponentEntry(size_t index) {
    m_Component.erase(m_Component.begin() + index);
}

void GameObject::DetachComponentAt(size_t index) {
    if (index >= m_Component.size())
        return;
    // Fetched before the removal, after which the index names another entry or none.
    Component* component = GetComponentAt(index);
    RemoveComponentEntry(index);
    if (component != nullptr)
        component->m_GameObject = nullptr;
    RecomputeMessageInterest();
}

Component* GameObject::ProduceAndAttachComponent(int32_t classID, std::string& error) {
    // Only a second plain Transform is refused. One added beside a RectTransform goes through and
    // replaces it further down.
    if (classID == Transform::kClassID && QueryComponentExactType(Transform::kClassID) != nullptr) {
        error = Format("Can't add a %s component because one is already added.", "Transform");
        return nullptr;
    }
    // The derivation test comes first, so an object of a class that is not a component is never
    // created.
    Object* produced = IsDerivedFrom(classID, Component::kClassID)
                           ? Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault)
                           : nullptr;
    Component* component = dynamic_cast<Component*>(produced);
    if (component == nullptr) {
        DestroySingleObject(produced);
        error = Format("Can't add component because the component '%s' can't be produced.",
                       ClassIDToString(classID));
        return nullptr;
    }
    // Reset once before attaching, so that OnLoaded and message handlers meet default values, and
    // again afterwards, when the component can reach its game object.
    component->Reset();
    AttachComponent(*component);
    component->Reset();
    component->ResetAfterAdd();
    if (IsTransformClass(classID))
        EnsureSingleTransform(classID == Transform::kClassID, true);
    component->OnLoaded(4);
    return component;
}

void GameObject::SetLayer(uint32_t layer) {
    // The parameter is unsigned, so a negative number passed in arrives as a very large one and is
    // refused too.
    if (layer >= kLayerCount) {
        ReportLayerRange();
        return;
    }
    m_Layer = layer;
    SendMessage(kOnLayersChanged, MessagePayload());
}

void GameObject::SetTag(uint16_t tag) {
    m_Tag = tag;
    // Relinked before the message goes out, so a handler that searches the active lists finds the
    // object under its new tag.
    UpdateActiveListNode();
    SendMessage(kOnLayersChanged, MessagePayload());
}

void GameObject::RecomputeMessageInterest() {
    const uint32_t old = m_MessageInterest;
    // Rebuilt from zero because bits cannot simply be taken away when a component leaves: another
    // may share them. Masks 1 and 3 combine to 3, and without the second component 1 remains.
    m_MessageInterest = 0;
    // During destruction the mask stays 0 and the components are not told.
    if (m_BeingDestroyed)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = GetComponentAt(i))
            m_MessageInterest |= component->GetMessageInterest();
    }
    if (m_MessageInterest == old)
        return;
    // A separate loop, because the mask must be complete before the first component hears of it.
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = GetComponentAt(i))
            component->MessageInterestChanged(m_MessageInterest);
    }
}

void GameObject::PrepareComponentsForDestruction() {
    // Set first, so a recompute triggered by a component's preparation leaves the mask empty.
    m_BeingDestroyed = true;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = GetComponentAt(i))
            component->PrepareForDestruction();
    }
}

void GameObject::SendMessage(const MessageRecord& message, const MessagePayload& payload) {
    const MessageHandlerTable* table = GetMessageHandlerTable();
    const int32_t messageID = message.GetMessageID();
    if (table == nullptr || messageID < 0)
        return;
    // The list may grow or shrink under the handlers: its size is read again every step.
    for (size_t i = 0; i < m_Component.size(); ++i) {
        const int32_t classID = m_Component[i].classID;
        // The stored class ID answers this, so a component whose class ignores the message need
        // not be resolved.
        if (!table->HasBit(classID, messageID))
            continue;
        if (Component* component = GetComponentAt(i))
            table->HandleMessage(classID, component, messageID, payload);
    }
}

bool GameObject::WillHandleMessage(const MessageRecord& message) const {
    const MessageHandlerTable* table = GetMessageHandlerTable();
    const int32_t messageID = message.GetMessageID();
    if (table == nullptr || messageID < 0)
        return false;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        const int32_t classID = m_Component[i].classID;
        // Goes further than SendMessage's test: the class must handle the message and CanHandle
        // must agree for this component.
        if (table->HasBit(classID, messageID) && table->CanHandle(classID, GetComponentAt(i), message))
            return true;
    }
    return false;
}

// Mirrors the fields that Transfer handles for an in-memory copy, so a field added there belongs
// here too. The component list is left out, as a clone must not list its source's components.
void GameObject::CopyClonedFields(const GameObject& source) {
    m_Layer = source.m_Layer;
    ShareNameOf(source);
    m_Tag = source.m_Tag;
    m_IsActive = source.m_IsActive;
}

// This and the next three overrides share one Transfer template, which keeps the field order the
// same for writing, reading, remapping and describing.
void GameObject::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void GameObject::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void GameObject::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void GameObject::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "GameObject", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(GameObject, GameObject::kClassID, EditorExtension::kClassID, &InitializeGameObjectClass,
                      nullptr, &CleanupGameObjectClass)

} // namespace Orvex
