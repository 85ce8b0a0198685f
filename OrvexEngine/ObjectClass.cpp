// OrvexEngine/ObjectClass.cpp
#include "OrvexEngine/ObjectClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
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

// The enumeration's named values, as the program's data the collector scans anyway.
int32_t g_HideFlagValues[] = {kHideInHierarchy, kHideInInspector, kDontSave, kNotEditable, kHideAndDontSave};
constexpr const char* kHideFlagNames[] = {"HideInHierarchy", "HideInInspector", "DontSave", "NotEditable",
                                          "HideAndDontSave"};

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
    using O = ObjectMembers;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* self = object.GetType();
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* quaternion = image.FindClass(kNamespace, "Quaternion")->GetType();
    DefineManagedMethod<&O::Implicit>(object, "op_Implicit", kOperator, boolean, {self});
    DefineManagedMethod<&O::Equality>(object, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&O::Inequality>(object, "op_Inequality", kOperator, boolean, {self, self});
    DefineManagedMethod<&O::CompareBaseObjectsInternal>(object, "CompareBaseObjects", kPrivateStatic, boolean,
                                                     {self, self});
    DefineManagedMethod<&O::Instantiate>(object, "Instantiate", kStaticMethod, self, {self});
    DefineManagedMethod<&O::InstantiateAt>(object, "Instantiate", kStaticMethod, self,
                                        {self, vector3, quaternion});
    DefineManagedMethod<&O::CheckNullArgument>(object, "CheckNullArgument", kPrivateStatic,
                                            GetCoreType(kCoreVoid),
                                            {GetCoreType(kCoreObject), GetCoreType(kCoreString)});
    DefineManagedMethod<&O::DontDestroyOnLoad>(object, "DontDestroyOnLoad", kStaticMethod,
                                            GetCoreType(kCoreVoid), {self});
}

void DefineDestructionAndSearch(ManagedClass& object) {
    using O = ObjectMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* self = object.GetType();
    const ManagedType* type = GetCoreType(kCoreType);
    DefineManagedMethod<&O::Destroy>(object, "Destroy", kStaticMethod, none, {self});
    DefineManagedMethod<&O::DestroyAfter>(object, "Destroy", kStaticMethod, none,
                                       {self, GetCoreType(kCoreSingle)});
    DefineManagedMethod<&O::DestroyImmediate>(object, "DestroyImmediate", kStaticMethod, none, {self});
    DefineManagedMethod<&O::DestroyImmediateAllowing>(object, "DestroyImmediate", kStaticMethod, none,
                                                   {self, GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&O::FindObjectsOfType>(object, "FindObjectsOfType", kStaticMethod,
                                           object.GetArrayClass(1)->GetType(), {type});
    DefineManagedMethod<&O::FindObjectOfType>(object, "FindObjectOfType", kStaticMethod, self, {type});
}

} // namespace

bool ObjectComparison::EqualsNull(EngineObjectLayout* object) {
    return ObjectMembers::CompareBaseObjectsInternal(object, nullptr);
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
    ObjectMembers::s_Class = object;
    return object;
}

} // namespace Orvex
