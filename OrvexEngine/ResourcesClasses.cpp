// OrvexEngine/ResourcesClasses.cpp
#include "OrvexEngine/ResourcesClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ResourcesMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Resources.Load and ResourceRequest.asset share the call's one slot.
EngineObjectLayout* ResourcesQueries::Load(ManagedString* path, ManagedObject* systemTypeInstance) {
    // The binding is a function-local static, built on the first call and kept for later ones. Its
    // text names the managed method with its parameter types, which have to agree with the
    // ResourcesCalls::Load signature the call is made through.
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::Load(System.String,System.Type)");
    return binding.Get<ResourcesCalls::Load>()(path, systemTypeInstance);
}

ManagedArray* ResourcesQueries::LoadAll(ManagedString* path, ManagedObject* systemTypeInstance) {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::LoadAll(System.String,System.Type)");
    return binding.Get<ResourcesCalls::LoadAll>()(path, systemTypeInstance);
}

// A managed array carries its own element class, so an array of Object cannot simply be
// relabelled: a second array of the wanted class is made and filled. The null test comes first, so
// null input gives null even when elementClass is null too.
ManagedArray* ResourcesQueries::ConvertObjects(ManagedArray* rawObjects, ManagedClass* elementClass) {
    if (rawObjects == nullptr)
        return nullptr;
    const int32_t length = ManagedArrayGetLength(rawObjects);
    // A type argument whose class was never recorded casts nothing, as GenericQueries' casts do.
    ManagedArray* converted = elementClass != nullptr ? ManagedHeap::NewArray(elementClass, length) : nullptr;
    // A null elementClass reaches this raise before a single element is looked at, so even an
    // empty array raises. The loop writes through converted and relies on control not coming back
    // from here.
    if (converted == nullptr)
        RaiseManagedException(
            ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
    // With three objects of which the second fails the cast, slot 0 is already written when CastTo
    // raises, and the partly filled array is not returned. A length of zero skips the loop and
    // gives the new empty array.
    for (int32_t index = 0; index < length; ++index) {
        const auto at = static_cast<size_t>(index);
        // Both arrays hold object references, so the element size is that of a pointer whatever
        // the element class.
        auto* from = static_cast<ManagedObject**>(ManagedArrayElementAddress(rawObjects, at, sizeof(void*)));
        auto* to = static_cast<ManagedObject**>(ManagedArrayElementAddress(converted, at, sizeof(void*)));
        *to = GenericQueries::CastTo(*from, elementClass);
    }
    return converted;
}

namespace {
namespace ResourcesDefinition {

using namespace EngineAssemblyDefinition;

// Abstract and sealed together are how managed metadata marks a static class: it can be neither
// instantiated nor derived from.
constexpr uint32_t kStaticClass = kPublicClass | kManagedTypeAbstract | kManagedTypeSealed;

using M = ResourcesMembers;

// The untyped loads, not their generic forms, as the method table takes them.
constexpr EngineObjectLayout* (*Load)(ManagedString*, ManagedObject*) = &ResourcesQueries::Load;
constexpr ManagedArray* (*LoadAll)(ManagedString*, ManagedObject*) = &ResourcesQueries::LoadAll;

void DefineResources(ManagedImage& image) {
    ManagedClass* resources = DefineClass(image, "Resources", GetCoreClass(kCoreObject), kStaticClass);
    const ManagedType* object = M::s_ObjectClass->GetType();
    const ManagedType* objects = M::s_ObjectClass->GetArrayClass(1)->GetType();
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* type = GetCoreType(kCoreType);
    // Two methods share the managed name Load and are told apart by their parameter lists, so each
    // list has to match the arguments of its native function.
    DefineManagedMethod<&M::LoadAnyObject>(*resources, "Load", kStaticMethod, object, {string});
    DefineManagedMethod<Load>(*resources, "Load", kStaticMethod, object, {string, type});
    DefineManagedMethod<LoadAll>(*resources, "LoadAll", kStaticMethod, objects, {string, type});
    DefineManagedMethod<&M::FindObjectsOfTypeAll>(*resources, "FindObjectsOfTypeAll", kStaticMethod, objects,
                                                  {type});
    DefineManagedMethod<&M::GetBuiltinResource>(*resources, "GetBuiltinResource", kStaticMethod, object,
                                                {type, string});
    DefineManagedMethod<&M::UnloadAsset>(*resources, "UnloadAsset", kStaticMethod, GetCoreType(kCoreVoid),
                                         {object});
    // Only the type of AsyncOperation is needed for the return value, so it does not matter that
    // its members are added afterwards.
    DefineManagedMethod<&M::UnloadUnusedAssets>(*resources, "UnloadUnusedAssets", kStaticMethod,
                                                image.FindClass(kNamespace, "AsyncOperation")->GetType(), {});
}

void DefineAsyncOperationMembers(ManagedClass& operation) {
    using A = AsyncOperationMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&A::Construct>(operation, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&A::GetIsDone>(operation, "get_isDone", kProperty, GetCoreType(kCoreBoolean), {});
    DefineManagedMethod<&A::GetProgress>(operation, "get_progress", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&A::InternalDestroy>(operation, "InternalDestroy", kPrivateMethod, none, {});
    // SetOverridden ties this method to the core object's Finalize, making it an override rather
    // than a new method that merely shares the name.
    DefineManagedMethod<&A::Finalize>(operation, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
}

void DefineResourceRequest(ManagedImage& image, ManagedClass& operation) {
    ManagedClass* request = DefineClass<ResourceRequestLayout>(image, "ResourceRequest", &operation);
    // The member pointers tie each managed field to its place in ResourceRequestLayout, so native
    // and managed code see the same storage.
    request->AddField("m_Path", &ResourceRequestLayout::m_Path, GetCoreType(kCoreString),
                      kManagedFieldPrivate);
    request->AddField("m_Type", &ResourceRequestLayout::m_Type, GetCoreType(kCoreType), kManagedFieldPrivate);
    DefineManagedMethod<&AsyncOperationMembers::Construct>(*request, ".ctor", kConstructor,
                                                           GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&ResourceRequestMembers::GetAsset>(*request, "get_asset", kProperty,
                                                           M::s_ObjectClass->GetType(), {});
}

} // namespace ResourcesDefinition
} // namespace

void DefineResourcesClasses(ManagedImage& image) {
    using namespace ResourcesDefinition;
    // Has to come first: DefineResources and DefineResourceRequest both read this static for the
    // Object type.
    M::s_ObjectClass = image.FindClass(kNamespace, "Object");
    DefineResources(image);
    ManagedClass* operation = image.FindClass(kNamespace, "AsyncOperation");
    DefineAsyncOperationMembers(*operation);
    DefineResourceRequest(image, *operation);
}

} // namespace Orvex
