// Platform/ManagedRuntime/ManagedClass.cpp
#include "Platform/ManagedRuntime/ManagedClass.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Orvex {
namespace {

// Guards the classes made on first use; definitions are built before any other thread runs.
Mutex& GetDerivedClassMutex() {
    static Mutex mutex;
    return mutex;
}

bool IsReferenceCode(ManagedElementType code) {
    switch (code) {
    case kManagedElementString:
    case kManagedElementClass:
    case kManagedElementObject:
    case kManagedElementSingleDimensionArray:
    case kManagedElementArray:
    case kManagedElementGenericInstance:
        return true;
    default:
        return false;
    }
}

} // namespace

ManagedClass::ManagedClass(ManagedImage* image, const char* nameSpace, const char* name, ManagedClass* parent,
                           uint32_t flags, size_t instanceSize, ManagedElementType code)
    : m_Image(image), m_Namespace(nameSpace), m_Name(name), m_Parent(parent), m_Flags(flags),
      m_InstanceSize(instanceSize), m_ElementSize(ElementSizeOf(code, instanceSize)), m_Type{code, this} {
    if (parent != nullptr) {
        m_Ancestors = parent->m_Ancestors;
        parent->m_HasSubclasses.store(true, std::memory_order_relaxed);
    }
    m_Ancestors.push_back(this);
    m_Depth = m_Ancestors.size() - 1;
}

ManagedClass::~ManagedClass() {
    for (ManagedField* field : m_Fields)
        ORVEX_DELETE(field, kMemManaged);
    for (ManagedMethod* method : m_Methods)
        ORVEX_DELETE(method, kMemManaged);
    for (ManagedClass* instance : m_GenericInstances)
        ORVEX_DELETE(instance, kMemManaged);
    ORVEX_DELETE(m_GenericParameter, kMemManaged);
    ORVEX_DELETE(m_ArrayClass.load(), kMemManaged);
    if (m_SystemTypeHandle != 0)
        GetManagedGCHandleTable().Free(m_SystemTypeHandle);
}

int32_t ManagedClass::ElementSizeOf(ManagedElementType code, size_t instanceSize) {
    switch (code) {
    case kManagedElementBoolean:
    case kManagedElementI1:
    case kManagedElementU1:
        return 1;
    case kManagedElementChar:
    case kManagedElementI2:
    case kManagedElementU2:
        return 2;
    case kManagedElementI4:
    case kManagedElementU4:
    case kManagedElementR4:
        return 4;
    case kManagedElementI8:
    case kManagedElementU8:
    case kManagedElementR8:
    case kManagedElementIntPtr:
    case kManagedElementUIntPtr:
        return 8;
    case kManagedElementValueType:
        return static_cast<int32_t>(instanceSize - kManagedObjectHeaderSize);
    default:
        return IsReferenceCode(code) ? static_cast<int32_t>(kManagedReferenceSize) : -1;
    }
}

bool ManagedClass::IsAbstract() const {
    return (m_Flags & kManagedTypeAbstract) != 0;
}

bool ManagedClass::IsInterface() const {
    return (m_Flags & kManagedTypeInterface) != 0 || IsGenericParameter();
}

bool ManagedClass::IsValueType() const {
    return !IsReferenceCode(m_Type.m_Code) && m_Type.m_Code != kManagedElementGenericParameter;
}

bool ManagedClass::IsEnum() const {
    return m_EnumBaseType != nullptr;
}

ManagedClass* ManagedClass::GetClassOrElementClass() {
    if (m_ElementClass != nullptr)
        return m_ElementClass;
    return m_GenericDefinition != nullptr ? m_GenericDefinition : this;
}

void ManagedClass::RunDefaultConstructor(ManagedObject* object, ManagedObject** exception) const {
    if (exception != nullptr)
        *exception = nullptr;
    if (const ManagedMethod* constructor =
            FindMethod(".ctor", 0, kMethodSearchNoParents | kMethodSearchInstanceOnly))
        constructor->Invoke(object, nullptr, exception);
}

bool ManagedClass::Implements(const ManagedClass* interfaceClass) const {
    for (const ManagedClass* current = this; current != nullptr; current = current->m_Parent) {
        for (const ManagedClass* implemented : current->m_Interfaces) {
            if (implemented->IsSubclassOf(interfaceClass))
                return true;
        }
    }
    return false;
}

bool ManagedClass::HasAttribute(const ManagedClass* attributeClass) const {
    return std::find(m_CustomAttributes.begin(), m_CustomAttributes.end(), attributeClass) !=
           m_CustomAttributes.end();
}

void ManagedClass::AddAttributeObject(ManagedObject* attribute) {
    if (attribute == nullptr)
        return;
    m_CustomAttributes.push_back(attribute->m_Class);
    m_AttributeObjects.Add(attribute);
}

ManagedField* ManagedClass::GetField(const char* name) const {
    for (const ManagedClass* current = this; current != nullptr; current = current->m_Parent) {
        for (ManagedField* field : current->m_Fields) {
            if (std::strcmp(field->GetName(), name) == 0)
                return field;
        }
    }
    return nullptr;
}

ManagedMethod* ManagedClass::FindMethod(const char* name, int32_t argumentCount, int32_t options) const {
    for (const ManagedClass* current = this; current != nullptr; current = current->m_Parent) {
        for (ManagedMethod* method : current->m_Methods) {
            if (std::strcmp(method->GetName(), name) != 0 || method->IsGenericDefinition())
                continue;
            if (argumentCount != -1 && method->GetParamCount() != argumentCount)
                continue;
            if ((options & kMethodSearchInstanceOnly) != 0 && !method->IsInstance())
                continue;
            if ((options & kMethodSearchStaticOnly) != 0 && method->IsInstance())
                continue;
            if ((options & kMethodSearchNoParameters) != 0 && method->GetParamCount() != 0)
                continue;
            return method;
        }
        if ((options & kMethodSearchNoParents) != 0)
            break;
    }
    return nullptr;
}

const ManagedMethod* ManagedClass::GetVirtualMethod(const ManagedMethod* method) const {
    if (!method->IsVirtual())
        return method;
    for (const ManagedClass* current = this; current != nullptr; current = current->m_Parent) {
        for (const ManagedMethod* candidate : current->m_Methods) {
            if (candidate->Implements(method))
                return candidate;
        }
    }
    return method;
}

ManagedClass* ManagedClass::GetArrayClass(int32_t rank) {
    if (rank != 1) {
        ReportErrorFormat(1, "Arrays of rank %d are not supported; only one-dimensional arrays are", rank);
        return nullptr;
    }
    ManagedClass* arrayClass = m_ArrayClass.load(std::memory_order_acquire);
    if (arrayClass != nullptr)
        return arrayClass;
    MutexLock lock(GetDerivedClassMutex());
    arrayClass = m_ArrayClass.load(std::memory_order_relaxed);
    if (arrayClass == nullptr) {
        arrayClass = ORVEX_NEW(ManagedClass, kMemManaged, m_Image, m_Namespace, "", GetCoreClass(kCoreArray),
                               kManagedTypePublic | kManagedTypeSealed | kManagedTypeSerializable,
                               kManagedArrayDataOffset, kManagedElementSingleDimensionArray);
        arrayClass->m_OwnedName = m_Name;
        arrayClass->m_OwnedName += "[]";
        arrayClass->m_Name = arrayClass->m_OwnedName.c_str();
        arrayClass->m_ElementClass = this;
        arrayClass->Complete();
        m_ArrayClass.store(arrayClass, std::memory_order_release);
    }
    return arrayClass;
}

ManagedClass* ManagedClass::AddGenericParameter(const char* name) {
    m_GenericParameter = ORVEX_NEW(ManagedClass, kMemManaged, m_Image, "", name, nullptr, 0,
                                   kManagedReferenceSize, kManagedElementGenericParameter);
    return m_GenericParameter;
}

ManagedClass* ManagedClass::MakeGenericInstance(ManagedClass* argument) {
    if (!IsGenericDefinition()) {
        ReportErrorFormat(2, "%s.%s is not a generic definition", m_Namespace, m_Name);
        return nullptr;
    }
    MutexLock lock(GetDerivedClassMutex());
    for (ManagedClass* instance : m_GenericInstances) {
        if (instance->m_GenericArgument == argument)
            return instance;
    }
    ManagedClass* instance = CreateGenericInstance(argument);
    m_GenericInstances.push_back(instance);
    return instance;
}

const ManagedType* ManagedClass::Inflate(const ManagedType* type, ManagedClass* argument) {
    if (type == nullptr)
        return nullptr;
    if (type->m_Class == m_GenericParameter)
        return argument->GetType();
    if (type->m_Code == kManagedElementSingleDimensionArray &&
        type->m_Class->GetElementClass() == m_GenericParameter)
        return argument->GetArrayClass(1)->GetType();
    return type;
}

ManagedClass* ManagedClass::CreateGenericInstance(ManagedClass* argument) {
    ManagedClass* instance = ORVEX_NEW(ManagedClass, kMemManaged, m_Image, m_Namespace, m_Name, m_Parent,
                                       m_Flags, m_InstanceSize, kManagedElementGenericInstance);
    instance->m_GenericDefinition = this;
    instance->m_GenericArgument = argument;
    instance->m_Interfaces = m_Interfaces;
    instance->m_CustomAttributes = m_CustomAttributes;
    for (const ManagedField* field : m_Fields) {
        ManagedField* copy =
            field->IsStatic()
                ? instance->AddStaticField(field->GetName(), field->GetStaticAddress(),
                                           Inflate(field->GetType(), argument), field->GetAttributes())
                : instance->AddFieldAtOffset(field->GetName(), Inflate(field->GetType(), argument),
                                             field->GetAttributes(), field->GetOffset());
        copy->CopyAttributes(*field);
    }
    for (const ManagedMethod* method : m_Methods) {
        ManagedMethod* copy =
            instance->AddMethod(method->GetName(), method->GetAttributes(),
                                Inflate(method->GetReturnType(), argument), method->GetInvoker(), {});
        for (int32_t index = 0; index < method->GetParamCount(); ++index)
            copy->AddParamType(Inflate(method->GetParamType(index), argument));
        copy->SetOverridden(method->GetOverridden());
        copy->SetGenericDefinition(method->IsGenericDefinition());
        copy->CopyAttributes(*method);
    }
    instance->Complete();
    return instance;
}

ManagedField* ManagedClass::AddFieldAtOffset(const char* name, const ManagedType* type, uint32_t attributes,
                                             size_t offset) {
    ManagedField* field = ORVEX_NEW(ManagedField, kMemManaged, name, type, attributes & ~kManagedFieldStatic,
                                    this, offset, nullptr);
    m_Fields.push_back(field);
    return field;
}

ManagedField* ManagedClass::AddStaticField(const char* name, void* address, const ManagedType* type,
                                           uint32_t attributes) {
    ManagedField* field =
        ORVEX_NEW(ManagedField, kMemManaged, name, type, attributes | kManagedFieldStatic, this, 0, address);
    m_Fields.push_back(field);
    return field;
}

ManagedMethod* ManagedClass::AddMethod(const char* name, uint32_t attributes, const ManagedType* returnType,
                                       ManagedInvoker invoker,
                                       std::initializer_list<const ManagedType*> paramTypes) {
    ManagedMethod* method =
        ORVEX_NEW(ManagedMethod, kMemManaged, name, this, attributes, returnType, invoker);
    for (const ManagedType* type : paramTypes)
        method->AddParamType(type);
    m_Methods.push_back(method);
    return method;
}

bool ManagedClass::HasReferences() const {
    // An array class may be made before its element class is complete, so it asks the element.
    if (m_ElementClass != nullptr)
        return !m_ElementClass->IsValueType() || m_ElementClass->HasReferences();
    return m_HasReferences;
}

bool ManagedClass::ComputeHasReferences() const {
    for (const ManagedClass* current = this; current != nullptr; current = current->m_Parent) {
        for (const ManagedField* field : current->m_Fields) {
            if (field->IsStatic())
                continue;
            const ManagedClass* fieldClass = field->GetType()->m_Class;
            if (!fieldClass->IsValueType() || fieldClass->HasReferences())
                return true;
        }
    }
    return false;
}

bool ManagedClass::ComputeHasFinalizer() const {
    const ManagedMethod* finalize = GetCoreObjectFinalize();
    return finalize != nullptr && !IsValueType() && GetVirtualMethod(finalize) != finalize;
}

void ManagedClass::Complete() {
    m_HasReferences = ComputeHasReferences();
    m_HasFinalizer = ComputeHasFinalizer();
    // A value type's inline size is only known once the definition gave the instance size.
    m_ElementSize = ElementSizeOf(IsEnum() ? m_EnumBaseType->m_Code : m_Type.m_Code, m_InstanceSize);
}

void ManagedClass::AppendFullName(ManagedMetadataString& text) const {
    if (m_ElementClass != nullptr) {
        m_ElementClass->AppendFullName(text);
        text += "[]";
        return;
    }
    if (m_Namespace[0] != '\0') {
        text += m_Namespace;
        text += '.';
    }
    text += m_Name;
    if (m_GenericArgument != nullptr) {
        text += '<';
        m_GenericArgument->AppendFullName(text);
        text += '>';
    }
}

char* ManagedClass::NewFullName() const {
    ManagedMetadataString text;
    AppendFullName(text);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace Orvex
