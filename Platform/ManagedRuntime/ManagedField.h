// Platform/ManagedRuntime/ManagedField.h
#pragma once
#include "Platform/ManagedRuntime/ManagedAttributeObjects.h"
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class ManagedClass;
struct ManagedObject;
struct ManagedType;

// One field of a class, in declaration order. An instance field has its byte offset inside an
// instance (header included); a static field lives in storage of the program's own, which the
// collector scans as part of its static data.
class ManagedField {
public:
    ManagedField(const char* name, const ManagedType* type, uint32_t attributes, ManagedClass* parent,
                 size_t offset, void* staticAddress);

    const char* GetName() const { return m_Name; }
    const ManagedType* GetType() const { return m_Type; }
    uint32_t GetAttributes() const { return m_Attributes; }
    ManagedClass* GetParent() const { return m_Parent; }
    size_t GetOffset() const { return m_Offset; }
    bool IsStatic() const;
    // Null for an instance field.
    void* GetStaticAddress() const { return m_StaticAddress; }
    // Where the field's value lies: inside the object for an instance field, its own storage for a
    // static one (the object is not used then).
    void* GetValueAddress(ManagedObject* object) const;

    void AddAttribute(ManagedClass* attributeClass) { m_CustomAttributes.push_back(attributeClass); }
    // An attribute with values: the object is kept alive with the field, and its class counts as
    // an attribute of it.
    void AddAttributeObject(ManagedObject* attribute);
    size_t GetAttributeObjectCount() const { return m_AttributeObjects.GetCount(); }
    ManagedObject* GetAttributeObject(size_t index) const { return m_AttributeObjects.Get(index); }
    void CopyAttributes(const ManagedField& other);
    bool HasAttribute(const ManagedClass* attributeClass) const;

private:
    const char* m_Name;
    const ManagedType* m_Type;
    uint32_t m_Attributes;
    ManagedClass* m_Parent;
    size_t m_Offset;
    void* m_StaticAddress;
    ManagedClassList m_CustomAttributes;
    ManagedAttributeObjects m_AttributeObjects;
};

} // namespace Orvex
