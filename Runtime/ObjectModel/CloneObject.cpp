/*
 * Copies an object, or a whole game object tree, in separate passes over one table of source and
 * copy pairs. The first pass makes empty copies, links components and children, and sorts the
 * table by source ID. The next fills each copy with its source's data, and another moves
 * references within the set onto the copies. Naming and placing follow, and the copies are awoken
 * last, when they are complete. The order matters: references can be looked up only in a full,
 * sorted table.
 */
#include "Runtime/ObjectModel/CloneObject.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ScriptComponentClassServices.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/TransformWalk.h"

#include <algorithm>
#include <string>

namespace Orvex {

namespace {

constexpr size_t kReservedPairs = 64;
constexpr int32_t kScriptComponentClassID = 114;
constexpr int32_t kAwakeFromCreation = 4;


// Binary search, so the table must already be sorted by source ID. With sources -30, -20 and -10,
// a search for -25 stops at -20, and the equality test turns that into null.
const CloneRemapPair* FindPair(const TempRemapTable& table, int32_t sourceID) {
    const CloneRemapPair* found =
        std::lower_bound(table.begin(), table.end(), sourceID,
                         [](const CloneRemapPair& pair, int32_t id) { return pair.source < id; });
    return found != table.end() && found->source == sourceID ? found : nullptr;
}

// Redirects references to sources of the cloned set onto their copies; others are kept.
class RemapFunctorTempRemapTable : public GenerateIDFunctor {
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}

    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        const CloneRemapPair* pair = FindPair(m_Table, instanceID);
        return pair != nullptr ? pair->clone : instanceID;
    }

private:
    // Borrowed, not copied: the table has to outlive the functor.
    const TempRemapTable& m_Table;
};

// Appending breaks the sort order, so FindPair must wait until CollectAndProduceClones has sorted
// the table.
void AddPair(TempRemapTable& table, Object& source, Object& clone) {
    table.push_back(CloneRemapPair{source.GetInstanceID(), clone.GetInstanceID(), &source, &clone});
}

void CloneComponents(const GameObject& source, GameObject& clone, TempRemapTable& table) {
    for (size_t i = 0; i < source.GetComponentCount(); ++i) {
        Component* component = source.GetComponentAt(i);
        if (component == nullptr)
            continue;
        // IsComponent passes a null from ProduceClone through. A component that could not be
        // copied gets no pair, so references to it stay on the source.
        Component* copy = IsComponent(ProduceClone(*component));
        if (copy == nullptr)
            continue;
        clone.LinkComponent(*copy);
        AddPair(table, *component, *copy);
    }
}

// The copy of one game object with its components; the copy of its transform, or null when none
// was given or none could be made.
Transform* CloneGameObject(GameObject& gameObject, const Transform* transform, TempRemapTable& table) {
    GameObject* clone =
        IsGameObject(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clone == nullptr)
        return nullptr;
    AddPair(table, gameObject, *clone);
    clone->ShareNameOf(gameObject);
    clone->ReserveComponents(gameObject.GetComponentCount());
    CloneComponents(gameObject, *clone, table);
    // CloneComponents has already linked the transform's copy like any other component, so it is
    // fetched here rather than made.
    Transform* copy = transform != nullptr ? clone->GetTransformComponent() : nullptr;
    if (copy != nullptr)
        copy->ReserveClonedChildren(transform->GetChildrenCount());
    return copy;
}

// A source transform's frame holds its copy, which takes the copies of the children once each
// child's own subtree is copied.
struct CloneFrame {
    Transform* copy;
};

// Game objects and plain transforms hold a few fields and, in an in-memory copy, no reference: they
// take their fields directly, as the serializer's write and read would give them, and need no remap.
bool CopiesFieldsDirectly(const Object& object) {
    // The IDs are compared exactly, not by derivation: a rect transform has an ID of its own and
    // takes the serializer's path, which also carries the fields it adds.
    const int32_t classID = object.GetClassID();
    return classID == GameObject::kClassID || classID == Transform::kClassID;
}

void CopyFieldsDirectly(const Object& source, Object& copy) {
    if (source.GetClassID() == GameObject::kClassID)
        static_cast<GameObject&>(copy).CopyClonedFields(static_cast<const GameObject&>(source));
    else
        static_cast<Transform&>(copy).CopyClonedLocalValues(static_cast<const Transform&>(source));
}

// The copy's data comes from the source's write pass, its references still on the sources.
// Hierarchy links are left out: collection built them.
void CopyData(Object& source, Object& copy, BlockMemoryCacheWriter& blocks) {
    if (CopiesFieldsDirectly(source)) {
        CopyFieldsDirectly(source, copy);
        return;
    }
    size_t written = 0;
    // When the write fails, the copy keeps the values it was produced with and stays in the table.
    if (!WriteObjectToCache(source, blocks, kTransferInMemoryCopy, written))
        return;
    // One writer serves the whole table, so the reader is told how many bytes belong to this
    // object.
    MemoryCacherReadBlocks reader(blocks.GetBlocks(), written, BlockMemoryCacheWriter::kBlockSize);
    ReadObjectFromCache(copy, reader, written, kTransferInMemoryCopy);
}

void NameClone(Object& copy) {
    // The name is built in a string of its own before SetName replaces the old one. "Lamp" becomes
    // "Lamp(Clone)", and a clone of that "Lamp(Clone)(Clone)".
    const std::string name = std::string(copy.GetName()) + "(Clone)";
    copy.SetName(name.c_str());
}

// For a component this is the transform of the game object that owns it. An object that is neither
// a component nor a game object has none, and CloneObjectAt then ignores the position and
// rotation.
Transform* RootTransformOf(Object& copy) {
    if (Component* component = IsComponent(&copy)) {
        GameObject* gameObject = component->GetGameObject();
        return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    }
    if (GameObject* gameObject = IsGameObject(&copy))
        return gameObject->GetTransformComponent();
    return nullptr;
}

} // namespace


// By the class's ID, not a run-time type search: a clone asks this of every object it makes.
GameObject* IsGameObject(Object* object) {
    return object != nullptr && Object::IsDerivedFrom(object->GetClassID(), GameObject::kClassID)
               ? static_cast<GameObject*>(object)
               : nullptr;
}

Component* IsComponent(Object* object) {
    return object != nullptr && Object::IsDerivedFrom(object->GetClassID(), Component::kClassID)
               ? static_cast<Component*>(object)
               : nullptr;
}

// Makes the copy without its data and without a table entry, which is left to the caller. A script
// copy is bound to its source's script here, ahead of CopyData, because its instance is made as
// the data is read.
Object* ProduceClone(Object& source) {
    Object* copy = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (copy != nullptr && Object::IsDerivedFrom(copy->GetClassID(), kScriptComponentClassID))
        GetModuleInterface<ScriptComponentClassServices>().BindClonedScript(source, *copy);
    return copy;
}

// Walks depth first with its own stack of frames instead of recursion. For A with children B and
// C, and D below B, copies are made in the order A, B, D, C; then D is adopted by B's copy as soon
// as D is finished, B by A's, and C by A's, which keeps siblings in order.
Transform* CloneGameObjectTree(GameObject& gameObject, Transform* transform, TempRemapTable& table) {
    Transform* rootCopy = CloneGameObject(gameObject, transform, table);
    TransformWalk<CloneFrame> walk(transform);
    // A root copy exists only when a transform was given, so the dereference relies on the test
    // before it.
    if (rootCopy == nullptr || !walk.Push(*transform, CloneFrame{rootCopy}))
        return rootCopy;
    while (!walk.IsEmpty()) {
        TransformWalk<CloneFrame>::Frame& top = walk.Top();
        if (top.next >= top.transform->GetChildrenCount()) {
            // Read before Pop, which ends the life of the frame that top refers to.
            Transform* copy = top.data.copy;
            walk.Pop();
            if (!walk.IsEmpty())
                walk.Top().data.copy->AdoptClonedChild(*copy);
            continue;
        }
        // Taken before Push, which may move the frames and leave top dangling.
        Transform* parentCopy = top.data.copy;
        // The index advances before the child is examined, so a child that is refused or cannot be
        // copied is passed over with its subtree and the loop still ends.
        Transform* child = walk.EnterableChild(*top.transform, top.next++);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        Transform* childCopy = childObject != nullptr ? CloneGameObject(*childObject, child, table) : nullptr;
        // If the frame cannot be pushed, the child's copy is adopted at once, without its
        // descendants, instead of being left unattached.
        if (childCopy != nullptr && !walk.Push(*child, CloneFrame{childCopy}))
            parentCopy->AdoptClonedChild(*childCopy);
    }
    return rootCopy;
}

void CollectAndProduceClones(Object& object, TempRemapTable& table) {
    table.reserve(kReservedPairs);
    GameObject* root = IsGameObject(&object);
    // Cloning a component clones its whole game object and everything below it. A component
    // without a game object leaves root null and is copied alone.
    if (Component* component = IsComponent(&object))
        root = component->GetGameObject();
    if (root != nullptr) {
        CloneGameObjectTree(*root, root->GetTransformComponent(), table);
    } else if (Object* copy = ProduceClone(object)) {
        AddPair(table, object, *copy);
    }
    // From here on the pairs run by instance ID, not by hierarchy, so later passes cannot count on
    // a parent coming before its children.
    std::sort(table.begin(), table.end(),
              [](const CloneRemapPair& a, const CloneRemapPair& b) { return a.source < b.source; });
}

Object* CloneObjectHierarchy(Object& object, TempRemapTable& table) {
    CollectAndProduceClones(object, table);
    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    RemapFunctorTempRemapTable remapper(table);
    RemapPPtrTransfer remap(kTransferInMemoryCopy, true);
    remap.SetGenerateIDFunctor(&remapper);
    for (const CloneRemapPair& pair : table)
        CopyData(*pair.sourceObject, *pair.cloneObject, blocks);
    // Only once every copy has its data are references moved onto the copies: a script copy's
    // instance, which a reference to it resolves to, is made as its data is read.
    for (const CloneRemapPair& pair : table) {
        if (!CopiesFieldsDirectly(*pair.cloneObject))
            pair.cloneObject->TransferRemap(remap);
    }
    // Looks up the object that was asked for: given a component, the caller gets that component's
    // copy, not the game object's.
    const CloneRemapPair* own = FindPair(table, object.GetInstanceID());
    return own != nullptr ? own->cloneObject : nullptr;
}

void AwakeClonedObjects(const TempRemapTable& table) {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const CloneRemapPair& pair : table) {
        // The copies start with no hide flags, whatever the sources had.
        pair.cloneObject->SetHideFlags(0);
        queue.Add(*pair.cloneObject);
    }
    // The check and the awakening follow the loop, so the queue holds the full set and can order
    // it as a whole.
    queue.CheckLoadedObjects();
    queue.AwakeInExecutionOrder(kAwakeFromCreation);
}

Object* CloneObject(Object& object) {
    TempRemapTable table(kMemTempAlloc);
    Object* copy = CloneObjectHierarchy(object, table);
    if (copy != nullptr)
        NameClone(*copy);
    // Awoken after naming, so code that runs on awakening sees the final name.
    AwakeClonedObjects(table);
    return copy;
}

Object* CloneObjectAt(Object& object, const Vector3f& position, const Quaternionf& rotation) {
    TempRemapTable table(kMemTempAlloc);
    Object* copy = CloneObjectHierarchy(object, table);
    if (copy == nullptr)
        return nullptr;
    NameClone(*copy);
    if (Transform* transform = RootTransformOf(*copy)) {
        // OnLoaded goes first, so that the position and rotation set below come after whatever it
        // changes.
        if (transform->GetClassID() == Object::kRectTransformClassID)
            transform->OnLoaded(0);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    // Placed before awakening, so code that runs then finds the copy where the caller wanted it.
    AwakeClonedObjects(table);
    return copy;
}

} // namespace Orvex
