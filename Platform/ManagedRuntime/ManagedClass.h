// Platform/ManagedRuntime/ManagedClass.h
#pragma once
#include "Platform/ManagedRuntime/ManagedAttributeObjects.h"
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedType.h"
#include "Runtime/Core/Utilities/MethodSearchFlags.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Orvex {

class ManagedField;
class ManagedImage;

// A class of the managed runtime: its names, image, parent and attributes, its own fields and
// methods in declaration order, and what the runtime derives from them (instance size, element
// size, whether instances hold references or need finalization). Array classes and instances of
// generic definitions are made on first use and owned by the class they are made from.
class ManagedClass {
public:
    ManagedClass(ManagedImage* image, const char* nameSpace, const char* name, ManagedClass* parent,
                 uint32_t flags, size_t instanceSize, ManagedElementType code);
    ManagedClass(const ManagedClass&) = delete;
    ManagedClass& operator=(const ManagedClass&) = delete;
    // Releases the fields, methods and the classes made from this one.
    ~ManagedClass();

    const char* GetName() const { return m_Name; }
    const char* GetNamespace() const { return m_Namespace; }
    ManagedImage* GetImage() const { return m_Image; }
    ManagedClass* GetParent() const { return m_Parent; }
    uint32_t GetFlags() const { return m_Flags; }
    const ManagedType* GetType() const { return &m_Type; }
    // Header included; for an array class, the size of the array header.
    size_t GetInstanceSize() const { return m_InstanceSize; }
    // Bytes one value takes as an array element: 1, 2, 4 or 8 for a primitive, the reference size
    // for a reference, the inline size for another value type, -1 when no array can hold one.
    int32_t GetElementSize() const { return m_ElementSize; }
    bool IsAbstract() const;
    bool IsInterface() const;
    bool IsValueType() const;
    bool IsEnum() const;
    bool IsGenericParameter() const { return m_Type.m_Code == kManagedElementGenericParameter; }
    bool IsGenericDefinition() const { return m_GenericParameter != nullptr; }
    bool IsGenericInstance() const { return m_GenericDefinition != nullptr; }
    ManagedClass* GetGenericDefinition() const { return m_GenericDefinition; }
    ManagedClass* GetGenericArgument() const { return m_GenericArgument; }
    // Of an array class; null for any other.
    ManagedClass* GetElementClass() const { return m_ElementClass; }
    // The element class of an array class, the definition of a generic instance, else the class.
    ManagedClass* GetClassOrElementClass();
    // The element size an array class records; -1 for any other class.
    int32_t GetArrayElementSize() const {
        return m_ElementClass != nullptr ? m_ElementClass->GetElementSize() : -1;
    }
    // Of an enum; null for any other class.
    const ManagedType* GetEnumBaseType() const { return m_EnumBaseType; }
    // Whether instances (an array's elements) hold references the collector must scan.
    bool HasReferences() const;
    bool HasFinalizer() const { return m_HasFinalizer; }

    // The handle of the class's reflection object; 0 until one is made.
    uint32_t GetSystemTypeHandle() const { return m_SystemTypeHandle; }
    void SetSystemTypeHandle(uint32_t handle) { m_SystemTypeHandle = handle; }
    // A word the embedding engine keeps on the class: what it last found the class to be, so that
    // a question every component query asks is not looked up each time; 0 until it sets one.
    uint64_t GetHostTag() const { return m_HostTag.load(std::memory_order_relaxed); }
    void SetHostTag(uint64_t tag) const { m_HostTag.store(tag, std::memory_order_relaxed); }

    // True when this class is, derives from or implements the other. Component searches ask this
    // of every script component, so the class chain is one look-up in the ancestor array and only
    // classes that some class implements take the interface walk.
    bool IsSubclassOf(const ManagedClass* other) const {
        if (other == nullptr)
            return false;
        return HasAncestorAt(other->m_Depth, other) || (other->m_IsImplemented && Implements(other));
    }
    // The class-chain half of IsSubclassOf, for a search that asks it of many classes with the other
    // class's depth read once and no call in its loop; whether the other class is implemented tells
    // it when the interface walk is needed.
    bool HasAncestorAt(size_t depth, const ManagedClass* ancestor) const {
        return depth < m_Ancestors.size() && m_Ancestors[depth] == ancestor;
    }
    size_t GetDepth() const { return m_Depth; }
    bool IsImplemented() const { return m_IsImplemented; }
    // Some class names this one as its parent; until one does, only the class itself is of it.
    bool HasSubclasses() const { return m_HasSubclasses.load(std::memory_order_relaxed); }
    bool HasAttribute(const ManagedClass* attributeClass) const;
    // The attributes declared on this class itself that were given as objects (with the values of
    // their constructor), in declaration order.
    size_t GetAttributeObjectCount() const { return m_AttributeObjects.GetCount(); }
    ManagedObject* GetAttributeObject(size_t index) const { return m_AttributeObjects.Get(index); }

    const ManagedFieldList& GetFields() const { return m_Fields; }
    const ManagedMethodList& GetMethods() const { return m_Methods; }
    // Searches this class, then its parents.
    ManagedField* GetField(const char* name) const;
    // The first method in declaration order with that name and parameter count (-1 for any),
    // generic definitions skipped; the parents are searched in turn unless the options say not to.
    ManagedMethod* FindMethod(const char* name, int32_t argumentCount, int32_t options) const;
    // The method itself unless it is virtual; else the override an instance of this class runs.
    const ManagedMethod* GetVirtualMethod(const ManagedMethod* method) const;

    // Runs the class's own parameterless constructor on the object; a class without one has
    // nothing to run.
    void RunDefaultConstructor(ManagedObject* object, ManagedObject** exception) const;

    // One-dimensional arrays only; another rank is reported and answered with null.
    ManagedClass* GetArrayClass(int32_t rank);
    // Of a generic definition, for one type argument.
    ManagedClass* MakeGenericInstance(ManagedClass* argument);
    // "Namespace.Name", "Element[]" or "Definition<Argument>", in memory the caller frees with free().
    char* NewFullName() const;

    // Definition, while the image that owns the class is built. The member pointer gives the
    // field's offset; a value type's members are laid out after the header it is boxed with.
    template <typename Class, typename Field>
    ManagedField* AddField(const char* name, Field Class::*member, const ManagedType* type,
                           uint32_t attributes) {
        static_assert(sizeof(member) == sizeof(ptrdiff_t), "data member pointers hold the member's offset");
        const size_t offset = static_cast<size_t>(std::bit_cast<ptrdiff_t>(member));
        return AddFieldAtOffset(name, type, attributes,
                                offset + (IsValueType() ? kManagedObjectHeaderSize : 0));
    }
    // The offset includes the header.
    ManagedField* AddFieldAtOffset(const char* name, const ManagedType* type, uint32_t attributes,
                                   size_t offset);
    ManagedField* AddStaticField(const char* name, void* address, const ManagedType* type,
                                 uint32_t attributes);
    ManagedMethod* AddMethod(const char* name, uint32_t attributes, const ManagedType* returnType,
                             ManagedInvoker invoker, std::initializer_list<const ManagedType*> paramTypes);
    void AddInterface(ManagedClass* interfaceClass) {
        interfaceClass->m_IsImplemented = true;
        m_Interfaces.push_back(interfaceClass);
    }
    void AddAttribute(ManagedClass* attributeClass) { m_CustomAttributes.push_back(attributeClass); }
    // An attribute with values: the object is kept alive with the class, and its class counts as
    // an attribute of this one.
    void AddAttributeObject(ManagedObject* attribute);
    // Makes this class an enum over an integer type; called before Complete.
    void SetEnumBaseType(const ManagedType* baseType) { m_EnumBaseType = baseType; }
    // Makes this class a generic definition of one parameter, which field and method types may
    // name (alone or as an array element) to be replaced in each instance.
    ManagedClass* AddGenericParameter(const char* name);
    // Derives what the runtime needs from the finished definition.
    void Complete();

private:
    static int32_t ElementSizeOf(ManagedElementType code, size_t instanceSize);
    // Whether a class of the chain implements the interface, directly or through another.
    bool Implements(const ManagedClass* interfaceClass) const;
    bool ComputeHasReferences() const;
    bool ComputeHasFinalizer() const;
    const ManagedType* Inflate(const ManagedType* type, ManagedClass* argument);
    ManagedClass* CreateGenericInstance(ManagedClass* argument);
    void AppendFullName(ManagedMetadataString& text) const;

    ManagedImage* m_Image;
    const char* m_Namespace;
    const char* m_Name;
    // Generated names (arrays) are kept here.
    ManagedMetadataString m_OwnedName;
    ManagedClass* m_Parent;
    // The class chain from the root down to this class, which sits at index m_Depth.
    ManagedMetadataVector<const ManagedClass*> m_Ancestors;
    size_t m_Depth = 0;
    // Some class lists this one among its interfaces.
    bool m_IsImplemented = false;
    // Set once, when the first subclass is made; classes may be made while other threads search.
    std::atomic<bool> m_HasSubclasses{false};
    uint32_t m_Flags;
    size_t m_InstanceSize;
    int32_t m_ElementSize;
    ManagedType m_Type;
    ManagedClass* m_ElementClass = nullptr;
    const ManagedType* m_EnumBaseType = nullptr;
    ManagedClass* m_GenericParameter = nullptr;
    ManagedClass* m_GenericDefinition = nullptr;
    ManagedClass* m_GenericArgument = nullptr;
    bool m_HasReferences = false;
    bool m_HasFinalizer = false;
    uint32_t m_SystemTypeHandle = 0;
    mutable std::atomic<uint64_t> m_HostTag{0};
    ManagedClassList m_Interfaces;
    ManagedClassList m_CustomAttributes;
    ManagedAttributeObjects m_AttributeObjects;
    ManagedFieldList m_Fields;
    ManagedMethodList m_Methods;
    std::atomic<ManagedClass*> m_ArrayClass{nullptr};
    ManagedClassList m_GenericInstances;
};

} // namespace Orvex
