// Runtime/Managed/ScriptFieldStoredName.cpp
#include "Runtime/Managed/ScriptFieldStoredName.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstring>

namespace Orvex {
namespace {

constexpr const char* kAttributeNamespace = "OrvexEngine.Serialization";
constexpr const char* kAttributeName = "FormerlySerializedAsAttribute";
constexpr const char* kOldNameField = "m_oldName";

// The attribute's stored name, or null when the object is another attribute.
const ManagedString* FormerNameOf(ManagedObject* attribute) {
    if (attribute == nullptr || std::strcmp(attribute->m_Class->GetNamespace(), kAttributeNamespace) != 0 ||
        std::strcmp(attribute->m_Class->GetName(), kAttributeName) != 0)
        return nullptr;
    const ManagedField* oldName = attribute->m_Class->GetField(kOldNameField);
    return oldName != nullptr ? *static_cast<ManagedString**>(oldName->GetValueAddress(attribute)) : nullptr;
}

bool HasFormerName(const ManagedField& field, const char* storedName) {
    for (size_t index = 0; index < field.GetAttributeObjectCount(); ++index) {
        const ManagedString* formerName = FormerNameOf(field.GetAttributeObject(index));
        if (formerName != nullptr && ManagedStringToUTF8(formerName) == storedName)
            return true;
    }
    return false;
}

} // namespace

const ManagedField* FindFieldForStoredName(const ManagedClass& klass, const char* storedName) {
    const ManagedField* current = klass.GetField(storedName);
    if (current != nullptr && !current->IsStatic())
        return current;
    for (const ManagedClass* owner = &klass; owner != nullptr; owner = owner->GetParent())
        for (const ManagedField* field : owner->GetFields())
            if (!field->IsStatic() && HasFormerName(*field, storedName))
                return field;
    return nullptr;
}

} // namespace Orvex
