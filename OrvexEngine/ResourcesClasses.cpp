// OrvexEngine/ResourcesClasses.cpp
#include "OrvexEngine/ResourcesClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ResourcesCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Resources.Load and ResourceRequest.asset share the call's one slot.
EngineObjectLayout* ResourcesQueries::Load(ManagedString* path, ManagedObject* systemTypeInstance) {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::Load(System.String,System.Type)");
    return binding.Get<ResourcesCalls::Load>()(path, systemTypeInstance);
}

ManagedArray* ResourcesQueries::LoadAll(ManagedString* path, ManagedObject* systemTypeInstance) {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::LoadAll(System.String,System.Type)");
    return binding.Get<ResourcesCalls::LoadAll>()(path, systemTypeInstance);
}

ManagedArray* ResourcesQueries::ConvertObjects(ManagedArray* rawObjects, ManagedClass* elementClass) {
    if (rawObjects == nullptr)
        return nullptr;
    const int32_t length = ManagedArrayGetLength(rawObjects);
    // A type argument whose class was never recorded casts nothing, as GenericQueries' casts do.
    ManagedArray* converted = elementClass != nullptr ? ManagedHeap::NewArray(elementClass, length) : nullptr;
    if (converted == nullptr)
        RaiseManagedException(
            ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
    for (int32_t index = 0; index < length; ++index) {
        const auto at = static_cast<size_t>(index);
        auto* from = static_cast<ManagedObject**>(ManagedArrayElementAddress(rawObjects, at, sizeof(void*)));
        auto* to = static_cast<ManagedObject**>(ManagedArrayElementAddress(converted, at, sizeof(void*)));
        *to = GenericQueries::CastTo(*from, elementClass);
    }
    return converted;
}

namespace {
namespace ResourcesDefinition {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kStaticClass = kPublicClass | kManagedTypeAbstract | kManagedTypeSealed;
constexpr uint32_t kPrivateMethod = kManagedMethodPrivate | kManagedMethodHideBySignature;
constexpr uint32_t kFinalizer = kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature;

ManagedClass* g_ObjectClass = nullptr;

// The untyped loads, not their generic forms, as the method table takes them.
constexpr EngineObjectLayout* (*Load)(ManagedString*, ManagedObject*) = &ResourcesQueries::Load;
constexpr ManagedArray* (*LoadAll)(ManagedString*, ManagedObject*) = &ResourcesQueries::LoadAll;

EngineObjectLayout* LoadAnyObject(ManagedString* path) {
    return Load(path, GetCoreSystemType(g_ObjectClass));
}

ManagedArray* FindObjectsOfTypeAll(ManagedObject* type) {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::FindObjectsOfTypeAll(System.Type)");
    return binding.Get<ResourcesCalls::FindObjectsOfTypeAll>()(type);
}

EngineObjectLayout* GetBuiltinResource(ManagedObject* type, ManagedString* path) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Resources::GetBuiltinResource(System.Type,System.String)");
    return binding.Get<ResourcesCalls::GetBuiltinResource>()(type, path);
}

void UnloadAsset(EngineObjectLayout* assetToUnload) {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::UnloadAsset(OrvexEngine.Object)");
    binding.Get<ResourcesCalls::UnloadAsset>()(assetToUnload);
}

AsyncOperationLayout* UnloadUnusedAssets() {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::UnloadUnusedAssets()");
    return binding.Get<ResourcesCalls::UnloadUnusedAssets>()();
}

struct AsyncOperationMembers : AsyncOperationLayout {
    // The base constructors set nothing: an operation made by a script has no native operation.
    void Construct() {}
    bool GetIsDone() {
        static ManagedInternalCallBinding binding("OrvexEngine.AsyncOperation::get_isDone()");
        return binding.Get<AsyncOperationCalls::get_isDone>()(this);
    }
    float GetProgress() {
        static ManagedInternalCallBinding binding("OrvexEngine.AsyncOperation::get_progress()");
        return binding.Get<AsyncOperationCalls::get_progress>()(this);
    }
    void InternalDestroy() {
        static ManagedInternalCallBinding binding("OrvexEngine.AsyncOperation::InternalDestroy()");
        binding.Get<AsyncOperationCalls::InternalDestroy>()(this);
    }
    // An operation a script made holds nothing to release, and a finalizer has no caller to raise
    // into. The root finalizer runs even when the release throws.
    void Finalize() {
        struct RootFinalizer {
            ManagedObject* self;
            ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
        } root{this};
        if (m_Ptr != nullptr)
            InternalDestroy();
    }
};

struct ResourceRequestMembers : ResourceRequestLayout {
    EngineObjectLayout* GetAsset() { return Load(m_Path, m_Type); }
};

void DefineResources(ManagedImage& image) {
    ManagedClass* resources = DefineClass(image, "Resources", GetCoreClass(kCoreObject), kStaticClass);
    const ManagedType* object = g_ObjectClass->GetType();
    const ManagedType* objects = g_ObjectClass->GetArrayClass(1)->GetType();
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* type = GetCoreType(kCoreType);
    DefineManagedMethod<&LoadAnyObject>(*resources, "Load", kStaticMethod, object, {string});
    DefineManagedMethod<Load>(*resources, "Load", kStaticMethod, object, {string, type});
    DefineManagedMethod<LoadAll>(*resources, "LoadAll", kStaticMethod, objects, {string, type});
    DefineManagedMethod<&FindObjectsOfTypeAll>(*resources, "FindObjectsOfTypeAll", kStaticMethod, objects,
                                               {type});
    DefineManagedMethod<&GetBuiltinResource>(*resources, "GetBuiltinResource", kStaticMethod, object,
                                             {type, string});
    DefineManagedMethod<&UnloadAsset>(*resources, "UnloadAsset", kStaticMethod, GetCoreType(kCoreVoid),
                                      {object});
    DefineManagedMethod<&UnloadUnusedAssets>(*resources, "UnloadUnusedAssets", kStaticMethod,
                                             image.FindClass(kNamespace, "AsyncOperation")->GetType(), {});
}

void DefineAsyncOperationMembers(ManagedClass& operation) {
    using A = AsyncOperationMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&A::Construct>(operation, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&A::GetIsDone>(operation, "get_isDone", kProperty, GetCoreType(kCoreBoolean), {});
    DefineManagedMethod<&A::GetProgress>(operation, "get_progress", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&A::InternalDestroy>(operation, "InternalDestroy", kPrivateMethod, none, {});
    DefineManagedMethod<&A::Finalize>(operation, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
}

void DefineResourceRequest(ManagedImage& image, ManagedClass& operation) {
    ManagedClass* request = DefineClass<ResourceRequestLayout>(image, "ResourceRequest", &operation);
    request->AddField("m_Path", &ResourceRequestLayout::m_Path, GetCoreType(kCoreString),
                      kManagedFieldPrivate);
    request->AddField("m_Type", &ResourceRequestLayout::m_Type, GetCoreType(kCoreType), kManagedFieldPrivate);
    DefineManagedMethod<&AsyncOperationMembers::Construct>(*request, ".ctor", kConstructor,
                                                           GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&ResourceRequestMembers::GetAsset>(*request, "get_asset", kProperty,
                                                           g_ObjectClass->GetType(), {});
}

} // namespace ResourcesDefinition
} // namespace

void DefineResourcesClasses(ManagedImage& image) {
    using namespace ResourcesDefinition;
    g_ObjectClass = image.FindClass(kNamespace, "Object");
    DefineResources(image);
    ManagedClass* operation = image.FindClass(kNamespace, "AsyncOperation");
    DefineAsyncOperationMembers(*operation);
    DefineResourceRequest(image, *operation);
}

} // namespace Orvex
