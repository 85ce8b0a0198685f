// Runtime/Managed/ScriptingObjectBinding.cpp
#include "Runtime/Managed/ScriptingObjectBinding.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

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

// Every internal call's self check comes here, so the link is read in place rather than through
// the object layer's services, which this layer serves with the same read.
Object* ScriptingObjectToObject(ScriptingObject* wrapper, int32_t expectedClassID) {
    if (wrapper == nullptr)
        return nullptr;
    const OrvexRuntimeReferenceData& link = GetReferenceData(wrapper);
    const int32_t instanceID = link.m_InstanceID;
    if (instanceID == 0)
        return nullptr;
    Object* object = link.m_CachedPtr != nullptr ? link.m_CachedPtr : ResolvePPtr(instanceID);
    if (object == nullptr)
        return nullptr;
    // Self checks mostly name the object's own class, which needs no look-up in the class matrix.
    const int32_t classID = object->GetClassIDFromFlags();
    return classID == expectedClassID || Object::IsDerivedFrom(classID, expectedClassID) ? object : nullptr;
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
    return holder != nullptr ? TrackedReferenceToScriptingObject(holder->m_ScriptingHandle, holder, klass) : nullptr;
}

ScriptingObject* TrackedReferenceToScriptingObject(uint32_t& handle, void* native, ScriptingClass* klass) {
    // Handles are strong, so a wrapper the holder has a handle on is never collected.
    if (handle != 0)
        return ScriptingGCHandleGetTarget(handle);
    ScriptingObject* wrapper = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    if (wrapper == nullptr)
        return nullptr;
    handle = ScriptingGCHandleNew(wrapper, kScriptingGCHandleStrong);
    *static_cast<void**>(ManagedObjectGetData(AsManaged(wrapper))) = native;
    return wrapper;
}

void ReleaseTrackedReference(uint32_t handle) {
    if (ScriptingObject* wrapper = ScriptingGCHandleGetTarget(handle))
        *static_cast<void**>(ManagedObjectGetData(AsManaged(wrapper))) = nullptr;
    ScriptingGCHandleFree(handle);
}

} // namespace Orvex
