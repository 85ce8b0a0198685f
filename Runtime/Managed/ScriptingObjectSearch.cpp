// Runtime/Managed/ScriptingObjectSearch.cpp
#include "Runtime/Managed/ScriptingObjectSearch.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"

#include <cstddef>

namespace Orvex {
namespace {

// Slot buffers under 2,000 bytes, counted in 16-byte units, stay on the stack.
constexpr size_t kStackSlotUnits = 125;
constexpr size_t kStackSlotCount = (kStackSlotUnits - 1) * 16 / sizeof(ScriptingObject*);

// Wrappers gathered before the result array is made. A larger buffer is a managed array, so the
// collector sees the wrappers in it as it sees those in the stack buffer.
class WrapperSlots {
public:
    WrapperSlots(ScriptingClass* elementClass, size_t capacity) {
        if (capacity <= kStackSlotCount) {
            m_Slots = m_StackSlots;
            return;
        }
        m_HeapSlots = ScriptingArrayNew(elementClass, static_cast<int32_t>(capacity));
        if (m_HeapSlots != nullptr)
            m_Slots = static_cast<ScriptingObject**>(ScriptingArrayWordAddress(m_HeapSlots, 0));
    }

    bool IsValid() const { return m_Slots != nullptr; }
    void Add(ScriptingObject* wrapper) { m_Slots[m_Count++] = wrapper; }

    ScriptingArray* MakeArray(ScriptingClass* elementClass) const {
        ScriptingArray* array = ScriptingArrayNew(elementClass, static_cast<int32_t>(m_Count));
        for (size_t index = 0; array != nullptr && index < m_Count; ++index)
            ScriptingArraySetObject(array, index, m_Slots[index]);
        return array;
    }

private:
    ScriptingObject* m_StackSlots[kStackSlotCount];
    ScriptingArray* m_HeapSlots = nullptr;
    ScriptingObject** m_Slots = nullptr;
    size_t m_Count = 0;
};

bool IsOnActiveGameObject(const Object& component) {
    const GameObject* gameObject = static_cast<const Component&>(component).GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// What a script sees of the scene: run-time objects only, and of game objects and their components
// only the active ones; a script object without a game object counts as an asset.
bool IsLiveSceneObject(const Object& object) {
    if (object.IsPersistent())
        return false;
    const int32_t classID = object.GetClassIDFromFlags();
    if (classID == GameObject::kClassID)
        return static_cast<const GameObject&>(object).IsActive();
    if (Object::IsDerivedFrom(classID, ScriptBehaviour::kClassID) &&
        static_cast<const ScriptBehaviour&>(object).GetScriptKind() == kScriptTypeScriptableObject)
        return true;
    if (Object::IsDerivedFrom(classID, Component::kClassID))
        return IsOnActiveGameObject(object);
    return true;
}

bool IsTaken(const Object& object, ObjectSearchMode mode) {
    if (mode == ObjectSearchMode::kAllObjects)
        return true;
    return !object.IsDontSave() && IsLiveSceneObject(object);
}

// The search class's managed class and engine class ID; null after logging why there is none.
ScriptingClass* SearchClassOf(ScriptingObject* systemType, int32_t& classID) {
    ScriptingClass* searchClass = systemType != nullptr ? ScriptingClassFromSystemType(systemType) : nullptr;
    if (searchClass == nullptr) {
        ReportError(0, "FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    classID = ScriptingClassToClassID(searchClass);
    if (classID < 0) {
        ReportErrorFormat(
            0, "FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is %s.",
            ScriptingClassGetName(searchClass));
        return nullptr;
    }
    return searchClass;
}

} // namespace

ScriptingArray* FindAllObjectsOfType(ScriptingObject* systemType, ObjectSearchMode mode) {
    int32_t classID = -1;
    ScriptingClass* searchClass = SearchClassOf(systemType, classID);
    if (searchClass == nullptr)
        return nullptr;
    // Signed order puts run-time objects (negative IDs, newest first) before loaded ones.
    DynamicArray<int32_t> instanceIDs(kMemTempAlloc);
    Object::FindAllObjectIDsOfType(classID, &instanceIDs, true);
    WrapperSlots slots(searchClass, instanceIDs.size());
    if (!slots.IsValid())
        return nullptr;
    for (const int32_t instanceID : instanceIDs) {
        Object* object = ResolvePPtr(instanceID);
        if (object == nullptr || !IsTaken(*object, mode))
            continue;
        ScriptingObject* wrapper = GetOrCreateScriptingObject(object);
        if (wrapper != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), searchClass))
            slots.Add(wrapper);
    }
    return slots.MakeArray(searchClass);
}

} // namespace Orvex
