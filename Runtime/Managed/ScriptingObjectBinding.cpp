// Runtime/Managed/ScriptingObjectBinding.cpp
#include "Runtime/Managed/ScriptingObjectBinding.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {
namespace {

constexpr int32_t kCameraClassID = 20;
constexpr int32_t kAnimationClassID = 111;

bool MatchesNativeClass(int32_t componentClassID, int32_t searchClassID) {
    if (componentClassID == searchClassID)
        return true;
    // Asking for a camera or an animation means exactly that class.
    return searchClassID != kCameraClassID && searchClassID != kAnimationClassID &&
           Object::IsDerivedFrom(componentClassID, searchClassID);
}

// A script component's class is its bound instance's; one without an instance has none.
bool MatchesScriptClass(const Object* component, ScriptingClass* searchClass) {
    ScriptingObject* instance = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
    return instance != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(instance), searchClass);
}

Object* FindComponentOfClass(const GameObject& gameObject, ScriptingClass* searchClass) {
    const ScriptingClassification search = ClassifyScriptingClass(searchClass);
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index) {
        const int32_t classID = gameObject.GetComponentClassIDAt(index);
        if (search.kind == ScriptingClassification::kEngineClass) {
            if (MatchesNativeClass(classID, search.classID))
                return gameObject.GetComponentAt(index);
        } else if (classID == ScriptBehaviour::kClassID) {
            Object* component = gameObject.GetComponentAt(index);
            if (MatchesScriptClass(component, search.klass))
                return component;
        }
    }
    return nullptr;
}

} // namespace

ScriptingObject* BindScriptingObject(ScriptingObject* wrapper, Object* object) {
    LockObjectIDMapMutex();
    // Another thread may have bound one since the caller looked; the first binder wins.
    if (ScriptingObject* bound = object->GetCachedScriptingObject()) {
        UnlockObjectIDMapMutex();
        return bound;
    }
    ScriptingObjectSetCachedPtr(wrapper, object);
    ScriptingObjectSetInstanceID(wrapper, object->GetInstanceID());
    object->SetCachedScriptingObject(wrapper);
    UnlockObjectIDMapMutex();
    return wrapper;
}

ScriptingObject* GetOrCreateScriptingObject(Object* object) {
    if (object == nullptr)
        return nullptr;
    if (ScriptingObject* cached = object->GetCachedScriptingObject())
        return cached;
    const int32_t classID = object->GetClassIDFromFlags();
    if (classID == ScriptBehaviour::kClassID)
        return nullptr;
    ScriptingObject* wrapper = ScriptingObjectNewForClassID(classID);
    return wrapper != nullptr ? BindScriptingObject(wrapper, object) : nullptr;
}

Object* ScriptingObjectToObject(ScriptingObject* wrapper, int32_t expectedClassID) {
    const int32_t instanceID = ScriptingObjectGetInstanceID(wrapper);
    if (instanceID == 0)
        return nullptr;
    if (Object* cached = ScriptingObjectGetCachedPtr(wrapper))
        return cached;
    Object* object = ResolvePPtr(instanceID);
    return object != nullptr && Object::IsDerivedFrom(object->GetClassIDFromFlags(), expectedClassID)
               ? object
               : nullptr;
}

ScriptBehaviour* ScriptingObjectToNative(ScriptingObject* wrapper) {
    return static_cast<ScriptBehaviour*>(
        SelfCheck<ScriptBehaviour::kClassID, SelfCheckFailure::kGiveNull>(wrapper));
}

ScriptBehaviour& ScriptingObjectToNativeOrThrow(ScriptingObject* wrapper) {
    return *static_cast<ScriptBehaviour*>(
        SelfCheck<ScriptBehaviour::kClassID, SelfCheckFailure::kRaise>(wrapper));
}

ScriptingObject* InstanceIDToScriptingObject(int32_t instanceID) {
    return instanceID != 0 ? GetOrCreateScriptingObject(ResolvePPtr(instanceID)) : nullptr;
}

ScriptingObject* TrackedReferenceToScriptingObject(ScriptingTrackedReference* holder, ScriptingClass* klass) {
    if (holder == nullptr)
        return nullptr;
    // Handles are strong, so a wrapper the holder has a handle on is never collected.
    if (holder->m_ScriptingHandle != 0)
        return ScriptingGCHandleGetTarget(holder->m_ScriptingHandle);
    ScriptingObject* wrapper = ScriptingObjectNew(klass);
    if (wrapper == nullptr)
        return nullptr;
    holder->m_ScriptingHandle = ScriptingGCHandleNew(wrapper, kScriptingGCHandleStrong);
    *static_cast<ScriptingTrackedReference**>(ManagedObjectGetData(AsManaged(wrapper))) = holder;
    return wrapper;
}

ScriptingObject* GetComponentOfScriptingType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool raiseOnNullType) {
    if (systemType == nullptr) {
        if (raiseOnNullType)
            RaiseArgumentException("%s", "Type cannot be null.");
        return nullptr;
    }
    ScriptingClass* searchClass = ScriptingClassFromSystemType(systemType);
    if (searchClass == nullptr)
        return nullptr;
    return GetOrCreateScriptingObject(FindComponentOfClass(gameObject, searchClass));
}

} // namespace Orvex
