// Runtime/ScriptBindings/ResourcesBindings.cpp
#include "Runtime/ScriptBindings/ResourcesBindings.h"

#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/BuiltinResourceForScripting.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/ResourcesByPath.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingDestruction.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingObjectSearch.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>
#include <vector>

namespace Orvex {
namespace {

// A resource answers for the type when its wrapper is of the type; a game object also through its
// first component of the type.
Object* TestResourceScriptingClass(Object& resource, const void* request) {
    // The request is the address of the caller's klass variable, hence the extra level of
    // indirection. That variable is a local of Resources_Load or Resources_LoadAll, so the pointer
    // must not be kept after the load call returns.
    ScriptingClass* klass = *static_cast<ScriptingClass* const*>(request);
    // The test needs the managed class, so a wrapper is created for each candidate that has none
    // yet, even if the candidate is then turned down.
    ScriptingObject* wrapper = GetOrCreateScriptingObject(&resource);
    if (wrapper != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        return &resource;
    // Only game objects get the second chance through their components; any other object whose
    // wrapper is of the wrong class is rejected here.
    if (resource.GetClassID() != GameObject::kClassID)
        return nullptr;
    // The answer is the component, not the game object that was tested. Asking for a Camera at the
    // path of a prefab that carries one gives the Camera, and a game object without such a
    // component gives null.
    ScriptingObject* component = GetComponentOfScriptingClass(static_cast<GameObject&>(resource), klass);
    return ScriptingObjectToObject(component, Object::kObjectClassID);
}

// A null type raises here, before the path is converted or any loading starts.
ScriptingClass* RequireClassOf(ManagedObject* systemType) {
    return ScriptingClassFromSystemType(AsScripting(RequireNonNullArgument(systemType)));
}

EngineObjectLayout* Resources_Load(ManagedString* path, ManagedObject* systemTypeInstance) {
    ScriptingClass* klass = RequireClassOf(systemTypeInstance);
    // The loader gets a plain function and an untyped pointer, and TestResourceScriptingClass
    // turns that pointer back into the class. The temporary UTF-8 string lives until the end of
    // this statement, which covers the whole load.
    Object* found =
        LoadResourceAtPath(ManagedStringToUTF8(path).c_str(), &TestResourceScriptingClass, &klass);
    return AsEngineObject(GetOrCreateScriptingObject(found));
}

ManagedArray* Resources_LoadAll(ManagedString* path, ManagedObject* systemTypeInstance) {
    ScriptingClass* klass = RequireClassOf(systemTypeInstance);
    std::vector<Object*> found;
    LoadAllResourcesAtPath(ManagedStringToUTF8(path).c_str(), &TestResourceScriptingClass, &klass, found);
    // The elements are typed as the common engine object class, whatever class was asked for. The
    // length is the number of matches, so no match gives an empty array, not null.
    ScriptingArray* objects = ScriptingArrayNew(GetScriptingManagerPtr()->GetCommonClasses().object,
                                                static_cast<int32_t>(found.size()));
    for (size_t index = 0; objects != nullptr && index < found.size(); ++index)
        ScriptingArraySetObject(objects, index, GetOrCreateScriptingObject(found[index]));
    return reinterpret_cast<ManagedArray*>(objects);
}

// The type goes on without the null test that the other calls make, so what a null type means is
// decided by FindAllObjectsOfType. The kAllObjects mode sets the breadth of the search.
ManagedArray* Resources_FindObjectsOfTypeAll(ManagedObject* type) {
    return reinterpret_cast<ManagedArray*>(
        FindAllObjectsOfType(AsScripting(type), ObjectSearchMode::kAllObjects));
}

// Only the type is tested for null here. The path goes straight into the string conversion, and
// the lookup is done in the built-in resource manager.
EngineObjectLayout* Resources_GetBuiltinResource(ManagedObject* type, ManagedString* path) {
    RequireNonNullArgument(type);
    return AsEngineObject(GetResourceForScripting(GetBuiltinResourceManager(), AsScripting(type),
                                                  ManagedStringToUTF8(path).c_str()));
}

void Resources_UnloadAsset(EngineObjectLayout* assetToUnload) {
    // The check gives null for a missing asset, so unloading null or an already destroyed object
    // does nothing and does not raise.
    if (Object* asset =
            SelfCheck<Object::kObjectClassID, SelfCheckFailure::kGiveNull>(AsScripting(assetToUnload)))
        UnloadAssetFromScripting(asset);
}

AsyncOperationLayout* Resources_UnloadUnusedAssets() {
    // The reference that comes with the new operation passes to the wrapper, or is released inside
    // WrapAsyncOperation if no wrapper can be made.
    return WrapAsyncOperation(UnloadUnusedAssetsAsync(),
                              GetScriptingManagerPtr()->GetCommonClasses().asyncOperation);
}

// No engine object stands behind an operation: its own pointer is the check.
AsyncOperation& RequireOperation(AsyncOperationLayout* self) {
    // m_Ptr is null once InternalDestroy has run, so a script that reads isDone or progress after
    // that gets a null reference exception and not a stale operation.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<AsyncOperation*>(self->m_Ptr);
}

bool AsyncOperation_get_isDone(AsyncOperationLayout* self) {
    return RequireOperation(self).IsDone();
}

float AsyncOperation_get_progress(AsyncOperationLayout* self) {
    return RequireOperation(self).GetProgress();
}

// The pointer goes first, so the reference is given back once however often this runs.
void AsyncOperation_InternalDestroy(AsyncOperationLayout* self) {
    // The native reference is taken before the field is cleared, because the field is the only
    // link from the wrapper to the operation. A second call finds the null pointer and raises
    // here, before it can reach Release.
    AsyncOperation& operation = RequireOperation(self);
    self->m_Ptr = nullptr;
    operation.Release();
}

} // namespace

AsyncOperationLayout* WrapAsyncOperation(AsyncOperation* operation, ScriptingClass* klass) {
    // No operation means no reference to give back, so this leaves before the path that calls
    // Release.
    if (operation == nullptr)
        return nullptr;
    auto* wrapper =
        klass != nullptr ? reinterpret_cast<AsyncOperationLayout*>(ScriptingObjectNew(klass)) : nullptr;
    // A missing class and a failed allocation both end here. The caller has already given its
    // reference away, so it has to be released now or the operation would never be freed.
    if (wrapper == nullptr) {
        operation->Release();
        return nullptr;
    }
    // From here on the wrapper owns the reference, and AsyncOperation_InternalDestroy is what
    // gives it back.
    wrapper->m_Ptr = operation;
    return wrapper;
}

void RegisterResourcesInternalCalls() {
    using C = ResourcesCalls;
    RegisterInternalCall<C::Load>("OrvexEngine.Resources::Load", &Resources_Load);
    RegisterInternalCall<C::LoadAll>("OrvexEngine.Resources::LoadAll", &Resources_LoadAll);
    RegisterInternalCall<C::FindObjectsOfTypeAll>("OrvexEngine.Resources::FindObjectsOfTypeAll",
                                                  &Resources_FindObjectsOfTypeAll);
    RegisterInternalCall<C::GetBuiltinResource>("OrvexEngine.Resources::GetBuiltinResource",
                                                &Resources_GetBuiltinResource);
    RegisterInternalCall<C::UnloadAsset>("OrvexEngine.Resources::UnloadAsset", &Resources_UnloadAsset);
    RegisterInternalCall<C::UnloadUnusedAssets>("OrvexEngine.Resources::UnloadUnusedAssets",
                                                &Resources_UnloadUnusedAssets);
}

void RegisterAsyncOperationInternalCalls() {
    using C = AsyncOperationCalls;
    RegisterInternalCall<C::get_isDone>("OrvexEngine.AsyncOperation::get_isDone", &AsyncOperation_get_isDone);
    RegisterInternalCall<C::get_progress>("OrvexEngine.AsyncOperation::get_progress",
                                          &AsyncOperation_get_progress);
    RegisterInternalCall<C::InternalDestroy>("OrvexEngine.AsyncOperation::InternalDestroy",
                                             &AsyncOperation_InternalDestroy);
}

void InstallResourcesInternalCalls() {
    // Two script classes are served from here, and each gets its own registration function under
    // its own class name.
    SetInternalCallClassRegistration("Resources", &RegisterResourcesInternalCalls);
    SetInternalCallClassRegistration("AsyncOperation", &RegisterAsyncOperationInternalCalls);
}

} // namespace Orvex
