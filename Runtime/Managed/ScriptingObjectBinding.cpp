// Runtime/Managed/ScriptingObjectBinding.cpp
#include "Runtime/Managed/ScriptingObjectBinding.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {
namespace {

constexpr int32_t kCameraClassID = 20;
constexpr int32_t kAnimationClassID = 111;
constexpr int32_t kNoClassID = -1;

// A search type stands for an engine class when it is that class's own managed class; any other
// class (a script, an interface, a managed class without a native counterpart) matches script
// components by managed subclassing.
int32_t FindExactClassID(ScriptingClass* klass) {
    const char* name = ScriptingClassGetName(klass);
    const int32_t classID = Object::StringToClassID(name);
    if (classID < 0 || ScriptingGetEngineClass(name, true) != klass)
        return kNoClassID;
    return classID;
}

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
    const int32_t searchClassID = FindExactClassID(searchClass);
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index) {
        const int32_t classID = gameObject.GetComponentClassIDAt(index);
        if (searchClassID != kNoClassID) {
            if (MatchesNativeClass(classID, searchClassID))
                return gameObject.GetComponentAt(index);
        } else if (classID == ScriptBehaviour::kClassID) {
            Object* component = gameObject.GetComponentAt(index);
            if (MatchesScriptClass(component, searchClass))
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

ScriptingObject* InstanceIDToScriptingObject(int32_t instanceID) {
    return instanceID != 0 ? GetOrCreateScriptingObject(ResolvePPtr(instanceID)) : nullptr;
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
