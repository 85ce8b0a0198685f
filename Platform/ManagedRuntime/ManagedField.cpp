// Platform/ManagedRuntime/ManagedField.cpp
#include "Platform/ManagedRuntime/ManagedField.h"

#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <algorithm>

namespace Orvex {

// Describes one field and finds where its value lies, choosing between object offset and static
// address by the static flag in the attributes. It also tracks the field's attributes in two
// lists: classes, which HasAttribute searches, and objects that carry values.
ManagedField::ManagedField(const char* name, const ManagedType* type, uint32_t attributes,
                           ManagedClass* parent, size_t offset, void* staticAddress)
    : m_Name(name), m_Type(type), m_Attributes(attributes), m_Parent(parent), m_Offset(offset),
      m_StaticAddress(staticAddress) {}

bool ManagedField::IsStatic() const {
    return (m_Attributes & kManagedFieldStatic) != 0;
}

void* ManagedField::GetValueAddress(ManagedObject* object) const {
    // An instance field needs a real object, as the offset is added without a null check.
    return IsStatic() ? m_StaticAddress : reinterpret_cast<char*>(object) + m_Offset;
}

void ManagedField::AddAttributeObject(ManagedObject* attribute) {
    if (attribute == nullptr)
        return;
    // Recording the class as well lets HasAttribute find attributes that carry values.
    m_CustomAttributes.push_back(attribute->m_Class);
    m_AttributeObjects.Add(attribute);
}

void ManagedField::CopyAttributes(const ManagedField& other) {
    m_CustomAttributes = other.m_CustomAttributes;
    m_AttributeObjects.AddAll(other.m_AttributeObjects);
}

bool ManagedField::HasAttribute(const ManagedClass* attributeClass) const {
    // Compares exact classes, so asking for a base class does not find a derived attribute.
    return std::find(m_CustomAttributes.begin(), m_CustomAttributes.end(), attributeClass) !=
           m_CustomAttributes.end();
}

} // namespace Orvex
