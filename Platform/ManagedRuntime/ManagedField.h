// Platform/ManagedRuntime/ManagedField.h
#pragma once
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
    void CopyAttributes(const ManagedField& other) { m_CustomAttributes = other.m_CustomAttributes; }
    bool HasAttribute(const ManagedClass* attributeClass) const;

private:
    const char* m_Name;
    const ManagedType* m_Type;
    uint32_t m_Attributes;
    ManagedClass* m_Parent;
    size_t m_Offset;
    void* m_StaticAddress;
    ManagedClassList m_CustomAttributes;
};

} // namespace Orvex
