// OrvexEngine/EngineClassDefinition.h
#pragma once
// What the engine assembly's class definitions share: its namespace and the usual flags.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstdint>
#include <span>

namespace Orvex::EngineAssemblyDefinition {

constexpr const char* kNamespace = "OrvexEngine";
constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kSerializableClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kStaticMethod = kPublicMethod | kManagedMethodStatic;
constexpr uint32_t kConstructor =
    kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;
constexpr uint32_t kOperator = kStaticMethod | kManagedMethodSpecialName;
constexpr uint32_t kProperty = kPublicMethod | kManagedMethodSpecialName;
constexpr uint32_t kStaticProperty = kStaticMethod | kManagedMethodSpecialName;
constexpr uint32_t kOverride = kPublicMethod | kManagedMethodVirtual;
// Members the typed engine API has no façade for yet stay within the assembly.
constexpr uint32_t kInternalMethod = kManagedMethodAssembly | kManagedMethodHideBySignature;
constexpr uint32_t kInternalStatic = kInternalMethod | kManagedMethodStatic;
constexpr uint32_t kInternalConstructor =
    kInternalMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;
constexpr uint32_t kInternalProperty = kInternalMethod | kManagedMethodSpecialName;
constexpr uint32_t kInternalStaticProperty = kInternalStatic | kManagedMethodSpecialName;
constexpr uint32_t kInternalVirtual = kInternalMethod | kManagedMethodVirtual;
constexpr uint32_t kPrivateStatic =
    kManagedMethodPrivate | kManagedMethodHideBySignature | kManagedMethodStatic;
constexpr uint32_t kPrivateMethod = kManagedMethodPrivate | kManagedMethodHideBySignature;
constexpr uint32_t kFinalizer = kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature;
constexpr uint32_t kLiteralField = kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral;

template <typename Layout = ManagedObject>
ManagedClass* DefineClass(ManagedImage& image, const char* name, ManagedClass* parent,
                          uint32_t flags = kPublicClass) {
    return image.DefineClass<Layout>(kNamespace, name, parent, flags);
}

// A named value of a 32-bit enumeration; the value's address becomes the literal, so it must live in
// program data.
struct EnumMember {
    const char* name;
    int32_t value;
};

inline const ManagedType* DefineEnum(ManagedImage& image, const char* name, std::span<EnumMember> members) {
    ManagedClass* enumeration = image.DefineEnum(kNamespace, name, GetCoreClass(kCoreInt32), kPublicClass);
    for (EnumMember& member : members)
        enumeration->AddStaticField(member.name, &member.value, enumeration->GetType(), kLiteralField);
    return enumeration->GetType();
}

} // namespace Orvex::EngineAssemblyDefinition
