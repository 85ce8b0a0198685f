// OrvexEngine/EngineClassDefinition.h
#pragma once
// What the engine assembly's class definitions share: its namespace, the usual flags, and the
// two views of one managed object, the runtime's and the script host's.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <cstdint>

namespace Orvex::EngineAssemblyDefinition {

constexpr const char* kNamespace = "OrvexEngine";
constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kSerializableClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kStaticMethod = kPublicMethod | kManagedMethodStatic;

inline ScriptingObject* AsScripting(ManagedObject* object) {
    return reinterpret_cast<ScriptingObject*>(object);
}

inline ScriptingString* AsScripting(ManagedString* text) {
    return reinterpret_cast<ScriptingString*>(text);
}

inline ManagedObject* AsManaged(ScriptingObject* object) {
    return reinterpret_cast<ManagedObject*>(object);
}

inline ManagedString* AsManaged(ScriptingString* text) {
    return reinterpret_cast<ManagedString*>(text);
}

template <typename Layout = ManagedObject>
ManagedClass* DefineClass(ManagedImage& image, const char* name, ManagedClass* parent,
                          uint32_t flags = kPublicClass) {
    return image.DefineClass<Layout>(kNamespace, name, parent, flags);
}

} // namespace Orvex::EngineAssemblyDefinition
