// Platform/ManagedRuntime/ManagedCoreLibrary.cpp
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Orvex {
namespace {

// The reflection object of a class.
struct ManagedSystemType : ManagedObject {
    ManagedClass* m_TypeClass;
};

struct CoreLibraryState {
    ManagedClass* classes[kCoreClassCount] = {};
    const ManagedMethod* objectFinalize = nullptr;
};

CoreLibraryState& GetState() {
    static CoreLibraryState state;
    return state;
}

struct PrimitiveDefinition {
    ManagedCoreClass which;
    const char* name;
    ManagedElementType code;
    size_t size;
};

constexpr PrimitiveDefinition kPrimitives[] = {
    {kCoreVoid, "Void", kManagedElementVoid, 0},
    {kCoreBoolean, "Boolean", kManagedElementBoolean, 1},
    {kCoreChar, "Char", kManagedElementChar, 2},
    {kCoreSByte, "SByte", kManagedElementI1, 1},
    {kCoreByte, "Byte", kManagedElementU1, 1},
    {kCoreInt16, "Int16", kManagedElementI2, 2},
    {kCoreUInt16, "UInt16", kManagedElementU2, 2},
    {kCoreInt32, "Int32", kManagedElementI4, 4},
    {kCoreUInt32, "UInt32", kManagedElementU4, 4},
    {kCoreInt64, "Int64", kManagedElementI8, 8},
    {kCoreUInt64, "UInt64", kManagedElementU8, 8},
    {kCoreSingle, "Single", kManagedElementR4, 4},
    {kCoreDouble, "Double", kManagedElementR8, 8},
    {kCoreIntPtr, "IntPtr", kManagedElementIntPtr, 8},
    {kCoreUIntPtr, "UIntPtr", kManagedElementUIntPtr, 8},
};

constexpr uint32_t kPublicClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kConstructor =
    kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;

ManagedObject* DoNothing(void*, void**) {
    return nullptr;
}

void DefineObject(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* object = image.AddClass("System", "Object", nullptr, kPublicClass, kManagedObjectHeaderSize,
                                          kManagedElementObject);
    state.classes[kCoreObject] = object;
}

void DefineObjectMethods(CoreLibraryState& state) {
    ManagedClass* object = state.classes[kCoreObject];
    const ManagedType* voidType = state.classes[kCoreVoid]->GetType();
    object->AddMethod(".ctor", kConstructor, voidType, &DoNothing, {});
    state.objectFinalize = object->AddMethod(
        "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature, voidType,
        &DoNothing, {});
}

void DefinePrimitives(ManagedImage& image, CoreLibraryState& state) {
    for (const PrimitiveDefinition& primitive : kPrimitives) {
        ManagedClass* klass = image.AddClass("System", primitive.name, state.classes[kCoreValueType],
                                             kPublicClass | kManagedTypeSealed,
                                             kManagedObjectHeaderSize + primitive.size, primitive.code);
        state.classes[primitive.which] = klass;
        if (primitive.size != 0)
            klass->AddFieldAtOffset("m_value", klass->GetType(), kManagedFieldPrivate,
                                    kManagedObjectHeaderSize);
    }
}

void DefineString(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* string =
        image.AddClass("System", "String", state.classes[kCoreObject], kPublicClass | kManagedTypeSealed,
                       kManagedStringCharsOffset, kManagedElementString);
    state.classes[kCoreString] = string;
    string->AddField("m_stringLength", &ManagedString::m_Length, state.classes[kCoreInt32]->GetType(),
                     kManagedFieldPrivate | kManagedFieldNotSerialized);
    string->AddFieldAtOffset("m_firstChar", state.classes[kCoreChar]->GetType(),
                             kManagedFieldPrivate | kManagedFieldNotSerialized, kManagedStringCharsOffset);
}

void DefineList(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* list = image.DefineClass<ManagedList>("System.Collections.Generic", "List`1",
                                                        state.classes[kCoreObject], kPublicClass);
    state.classes[kCoreList] = list;
    ManagedClass* parameter = list->AddGenericParameter("T");
    const uint32_t fieldFlags = kManagedFieldPrivate;
    list->AddField("_version", &ManagedList::m_Version, state.classes[kCoreInt32]->GetType(), fieldFlags);
    list->AddField("_items", &ManagedList::m_Items, parameter->GetArrayClass(1)->GetType(), fieldFlags);
    list->AddField("_size", &ManagedList::m_Size, state.classes[kCoreInt32]->GetType(), fieldFlags);
    DefineManagedMethod<&ManagedList::Construct>(*list, ".ctor", kConstructor,
                                                 state.classes[kCoreVoid]->GetType(), {});
    DefineManagedMethod<&ManagedList::GetCount>(*list, "get_Count", kPublicMethod | kManagedMethodSpecialName,
                                                state.classes[kCoreInt32]->GetType(), {});
}

void DefineCoreLibrary(ManagedImage& image) {
    CoreLibraryState& state = GetState();
    DefineObject(image, state);
    state.classes[kCoreValueType] =
        image.AddClass("System", "ValueType", state.classes[kCoreObject], kPublicClass | kManagedTypeAbstract,
                       kManagedObjectHeaderSize, kManagedElementClass);
    state.classes[kCoreEnum] =
        image.AddClass("System", "Enum", state.classes[kCoreValueType], kPublicClass | kManagedTypeAbstract,
                       kManagedObjectHeaderSize, kManagedElementClass);
    DefinePrimitives(image, state);
    // Signatures name Void, which is a value type and so comes after Object.
    DefineObjectMethods(state);
    DefineString(image, state);
    state.classes[kCoreArray] =
        image.AddClass("System", "Array", state.classes[kCoreObject], kPublicClass | kManagedTypeAbstract,
                       kManagedArrayDataOffset, kManagedElementClass);
    ManagedClass* type =
        image.DefineClass<ManagedSystemType>("System", "Type", state.classes[kCoreObject], kPublicClass);
    type->AddField("_impl", &ManagedSystemType::m_TypeClass, state.classes[kCoreIntPtr]->GetType(),
                   kManagedFieldPrivate | kManagedFieldNotSerialized);
    state.classes[kCoreType] = type;
    state.classes[kCoreAttribute] =
        image.AddClass("System", "Attribute", state.classes[kCoreObject], kPublicClass | kManagedTypeAbstract,
                       kManagedObjectHeaderSize, kManagedElementClass);
    ManagedClass* enumerator = image.DefineInterface("System.Collections", "IEnumerator", kManagedTypePublic);
    state.classes[kCoreEnumerator] = enumerator;
    const uint32_t interfaceMethod =
        kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract | kManagedMethodNewSlot;
    enumerator->AddMethod("MoveNext", interfaceMethod, state.classes[kCoreBoolean]->GetType(), nullptr, {});
    enumerator->AddMethod("get_Current", interfaceMethod | kManagedMethodSpecialName,
                          state.classes[kCoreObject]->GetType(), nullptr, {});
    enumerator->AddMethod("Reset", interfaceMethod, state.classes[kCoreVoid]->GetType(), nullptr, {});
    DefineList(image, state);
}

} // namespace

void ManagedList::Construct() {
    m_Items = ManagedHeap::NewArray(m_Class->GetGenericArgument(), 0);
}

void ManagedCoreLibrary::Register(ManagedDomain& domain) {
    domain.RegisterImage(kAssemblyName, kFileName, &DefineCoreLibrary);
}

ManagedClass* GetCoreClass(ManagedCoreClass which) {
    return GetState().classes[which];
}

ManagedClass* GetCorePrimitiveClass(ManagedElementType code) {
    for (const PrimitiveDefinition& primitive : kPrimitives) {
        if (primitive.code == code && primitive.code != kManagedElementVoid)
            return GetCoreClass(primitive.which);
    }
    return nullptr;
}

const ManagedMethod* GetCoreObjectFinalize() {
    return GetState().objectFinalize;
}

ManagedObject* GetCoreSystemType(ManagedClass* klass) {
    // Handles keep the reflection objects alive, as class metadata is not scanned by the collector.
    static Mutex mutex;
    MutexLock lock(mutex);
    uint32_t handle = klass->GetSystemTypeHandle();
    if (handle == 0) {
        auto* type = static_cast<ManagedSystemType*>(ManagedHeap::NewObject(GetCoreClass(kCoreType)));
        if (type == nullptr)
            return nullptr;
        type->m_TypeClass = klass;
        handle = GetManagedGCHandleTable().New(type);
        klass->SetSystemTypeHandle(handle);
    }
    return GetManagedGCHandleTable().GetTarget(handle);
}

ManagedClass* CoreSystemTypeToClass(ManagedObject* systemType) {
    if (systemType == nullptr || systemType->m_Class != GetCoreClass(kCoreType))
        return nullptr;
    return static_cast<ManagedSystemType*>(systemType)->m_TypeClass;
}

} // namespace Orvex
