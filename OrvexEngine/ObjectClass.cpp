// OrvexEngine/ObjectClass.cpp
#include "OrvexEngine/ObjectClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <iterator>

namespace Orvex {

ManagedArray* ObjectQueries::FindObjectsOfType(ManagedObject* type) {
    static ManagedInternalCallBinding binding("OrvexEngine.Object::FindObjectsOfType(System.Type)");
    return binding.Get<ObjectCalls::FindObjectsOfType>()(type);
}

namespace {

using namespace EngineAssemblyDefinition;

ManagedClass* g_ObjectClass = nullptr;

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_HideFlagValues[] = {kHideInHierarchy, kHideInInspector, kDontSave, kNotEditable, kHideAndDontSave};
constexpr const char* kHideFlagNames[] = {"HideInHierarchy", "HideInInspector", "DontSave", "NotEditable",
                                          "HideAndDontSave"};

// Every member that compares reads this one slot.
bool CompareBaseObjectsInternal(EngineObjectLayout* left, EngineObjectLayout* right) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::CompareBaseObjectsInternal(OrvexEngine.Object,OrvexEngine.Object)");
    return binding.Get<ObjectCalls::CompareBaseObjectsInternal>()(left, right);
}

// A plain reference test: a destroyed object's wrapper passes and fails later in the self check.
void RequireArgument(const ManagedObject* argument, const char* message) {
    if (argument == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message));
}

struct ObjectMembers : EngineObjectLayout {
    // Only the runtime root's constructor runs: the wrapper stays unbound.
    void Construct() {}

    bool Equals(ManagedObject* other) {
        auto* engineObject = other != nullptr && other->m_Class->IsSubclassOf(g_ObjectClass)
                                 ? static_cast<EngineObjectLayout*>(other)
                                 : nullptr;
        return CompareBaseObjectsInternal(this, engineObject);
    }
    int32_t GetHashCode() { return m_OrvexRuntimeReferenceData.instanceID; }
    int32_t GetInstanceID() { return m_OrvexRuntimeReferenceData.instanceID; }

    ManagedString* GetName() {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::get_name()");
        return binding.Get<ObjectCalls::get_name>()(this);
    }
    void SetName(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::set_name(System.String)");
        binding.Get<ObjectCalls::set_name>()(this, name);
    }
    void SetHideFlags(int32_t flags) {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::set_hideFlags(OrvexEngine.HideFlags)");
        binding.Get<ObjectCalls::set_hideFlags>()(this, flags);
    }
    ManagedString* ToString() {
        static ManagedInternalCallBinding binding("OrvexEngine.Object::ToString()");
        return binding.Get<ObjectCalls::ToString>()(this);
    }
};

bool Implicit(EngineObjectLayout* exists) {
    return !CompareBaseObjectsInternal(exists, nullptr);
}

bool Equality(EngineObjectLayout* x, EngineObjectLayout* y) {
    return CompareBaseObjectsInternal(x, y);
}

bool Inequality(EngineObjectLayout* x, EngineObjectLayout* y) {
    return !CompareBaseObjectsInternal(x, y);
}

void CheckNullArgument(ManagedObject* argument, ManagedString* message) {
    if (argument == nullptr)
        RaiseManagedException(ManagedException::New(GetCoreClass(kCoreArgumentException), message, nullptr));
}

EngineObjectLayout* Instantiate(EngineObjectLayout* original) {
    RequireArgument(original, "The thing you want to instantiate is null.");
    static ManagedInternalCallBinding binding("OrvexEngine.Object::Internal_CloneSingle(OrvexEngine.Object)");
    return binding.Get<ObjectCalls::Internal_CloneSingle>()(original);
}

// The values cross as copies passed by reference.
EngineObjectLayout* InstantiateAt(EngineObjectLayout* original, Vector3Layout position,
                                  QuaternionLayout rotation) {
    RequireArgument(original, "The prefab you want to instantiate is null.");
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrvexEngine.Object,"
        "OrvexEngine.Vector3&,OrvexEngine.Quaternion&)");
    return binding.Get<ObjectCalls::INTERNAL_CALL_Internal_InstantiateSingle>()(original, &position,
                                                                                &rotation);
}

void DestroyAfter(EngineObjectLayout* obj, float t) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::Destroy(OrvexEngine.Object,System.Single)");
    binding.Get<ObjectCalls::Destroy>()(obj, t);
}

void Destroy(EngineObjectLayout* obj) {
    DestroyAfter(obj, 0.0f);
}

void DestroyImmediateAllowing(EngineObjectLayout* obj, uint8_t allowDestroyingAssets) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::DestroyImmediate(OrvexEngine.Object,System.Boolean)");
    binding.Get<ObjectCalls::DestroyImmediate>()(obj, allowDestroyingAssets != 0);
}

void DestroyImmediate(EngineObjectLayout* obj) {
    DestroyImmediateAllowing(obj, 0);
}

// The untyped search, not its generic form, as the method table takes it.
constexpr ManagedArray* (*FindObjectsOfType)(ManagedObject*) = &ObjectQueries::FindObjectsOfType;

// A search that failed answers no array; reading its length is the script's null dereference.
ManagedObject* FindObjectOfType(ManagedObject* type) {
    ManagedArray* found = FindObjectsOfType(type);
    if (found == nullptr)
        RaiseManagedException(ManagedException::NewCore(
            kCoreNullReferenceException, "Object reference not set to an instance of an object"));
    return ManagedArrayGetLength(found) != 0
               ? *static_cast<ManagedObject**>(ManagedArrayElementAddress(found, 0, sizeof(ManagedObject*)))
               : nullptr;
}

void DontDestroyOnLoad(EngineObjectLayout* target) {
    static ManagedInternalCallBinding binding("OrvexEngine.Object::DontDestroyOnLoad(OrvexEngine.Object)");
    binding.Get<ObjectCalls::DontDestroyOnLoad>()(target);
}

ManagedClass* DefineReferenceData(ManagedImage& image) {
    ManagedClass* data =
        image.DefineValueType<ReferenceDataLayout>(kNamespace, "ReferenceData", kPublicClass);
    data->AddField("instanceID", &ReferenceDataLayout::instanceID, GetCoreType(kCoreInt32),
                   kManagedFieldPublic);
    data->AddField("cachedPtr", &ReferenceDataLayout::cachedPtr, GetCoreType(kCoreIntPtr),
                   kManagedFieldPublic);
    return data;
}

ManagedClass* DefineHideFlags(ManagedImage& image) {
    ManagedClass* flags = image.DefineEnum(kNamespace, "HideFlags", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(kHideFlagNames); ++index)
        flags->AddStaticField(kHideFlagNames[index], &g_HideFlagValues[index], flags->GetType(),
                              kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return flags;
}

void DefineInstanceMembers(ManagedClass& object, const ManagedType* hideFlags) {
    using O = ObjectMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&O::Construct>(object, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&O::Equals>(object, "Equals", kOverride, GetCoreType(kCoreBoolean),
                                    {GetCoreType(kCoreObject)});
    DefineManagedMethod<&O::GetHashCode>(object, "GetHashCode", kOverride, integer, {});
    DefineManagedMethod<&O::GetInstanceID>(object, "GetInstanceID", kPublicMethod, integer, {});
    DefineManagedMethod<&O::GetName>(object, "get_name", kPublicMethod | kManagedMethodSpecialName, string,
                                     {});
    DefineManagedMethod<&O::SetName>(object, "set_name", kPublicMethod | kManagedMethodSpecialName, none,
                                     {string});
    DefineManagedMethod<&O::SetHideFlags>(object, "set_hideFlags", kPublicMethod | kManagedMethodSpecialName,
                                          none, {hideFlags});
    DefineManagedMethod<&O::ToString>(object, "ToString", kOverride, string, {});
}

void DefineStaticMembers(ManagedImage& image, ManagedClass& object) {
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* self = object.GetType();
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* quaternion = image.FindClass(kNamespace, "Quaternion")->GetType();
    DefineManagedMethod<&Implicit>(object, "op_Implicit", kOperator, boolean, {self});
    DefineManagedMethod<&Equality>(object, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&Inequality>(object, "op_Inequality", kOperator, boolean, {self, self});
    DefineManagedMethod<&CompareBaseObjectsInternal>(object, "CompareBaseObjects", kPrivateStatic, boolean,
                                                     {self, self});
    DefineManagedMethod<&Instantiate>(object, "Instantiate", kStaticMethod, self, {self});
    DefineManagedMethod<&InstantiateAt>(object, "Instantiate", kStaticMethod, self,
                                        {self, vector3, quaternion});
    DefineManagedMethod<&CheckNullArgument>(object, "CheckNullArgument", kPrivateStatic,
                                            GetCoreType(kCoreVoid),
                                            {GetCoreType(kCoreObject), GetCoreType(kCoreString)});
    DefineManagedMethod<&DontDestroyOnLoad>(object, "DontDestroyOnLoad", kStaticMethod,
                                            GetCoreType(kCoreVoid), {self});
}

void DefineDestructionAndSearch(ManagedClass& object) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* self = object.GetType();
    const ManagedType* type = GetCoreType(kCoreType);
    DefineManagedMethod<&Destroy>(object, "Destroy", kStaticMethod, none, {self});
    DefineManagedMethod<&DestroyAfter>(object, "Destroy", kStaticMethod, none,
                                       {self, GetCoreType(kCoreSingle)});
    DefineManagedMethod<&DestroyImmediate>(object, "DestroyImmediate", kStaticMethod, none, {self});
    DefineManagedMethod<&DestroyImmediateAllowing>(object, "DestroyImmediate", kStaticMethod, none,
                                                   {self, GetCoreType(kCoreBoolean)});
    DefineManagedMethod<FindObjectsOfType>(object, "FindObjectsOfType", kStaticMethod,
                                           object.GetArrayClass(1)->GetType(), {type});
    DefineManagedMethod<&FindObjectOfType>(object, "FindObjectOfType", kStaticMethod, self, {type});
}

} // namespace

bool ObjectComparison::EqualsNull(EngineObjectLayout* object) {
    return CompareBaseObjectsInternal(object, nullptr);
}

ManagedClass* DefineObjectClass(ManagedImage& image) {
    ManagedClass* referenceData = DefineReferenceData(image);
    const ManagedType* hideFlags = DefineHideFlags(image)->GetType();
    ManagedClass* object = DefineClass<EngineObjectLayout>(image, "Object", GetCoreClass(kCoreObject));
    object->AddField("m_OrvexRuntimeReferenceData", &EngineObjectLayout::m_OrvexRuntimeReferenceData,
                     referenceData->GetType(), kManagedFieldPrivate);
    DefineInstanceMembers(*object, hideFlags);
    DefineStaticMembers(image, *object);
    DefineDestructionAndSearch(*object);
    g_ObjectClass = object;
    return object;
}

} // namespace Orvex
