// Platform/ManagedRuntime/ManagedImage.cpp
#include "Platform/ManagedRuntime/ManagedImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

// Builds and owns the classes of one assembly and finds them by namespace and name. Every definer
// ends in AddClass, which creates the class, appends it to the ordered list and enters it in the
// name index. Steps that need later classes wait in a queue until Complete runs them and then
// completes the classes. The assembly and file names are kept as pointers, so their text must
// outlive the image.
ManagedImage::ManagedImage(const char* assemblyName, const char* fileName)
    : m_AssemblyName(assemblyName), m_FileName(fileName) {}

ManagedImage::~ManagedImage() {
    // The list owns the classes; the name index only points at them.
    for (ManagedClass* klass : m_Classes)
        ORVEX_DELETE(klass, kMemManaged);
}

size_t ManagedImage::ClassNameHash::operator()(const ClassName& name) const {
    const std::hash<std::string_view> hash;
    // The factor makes the order count, so that a swapped namespace and name normally hash
    // differently.
    return hash(name.first) * 31 + hash(name.second);
}

ManagedClass* ManagedImage::FindClass(const char* nameSpace, const char* name) const {
    const auto found = m_ClassesByName.find(ClassName(nameSpace, name));
    return found != m_ClassesByName.end() ? found->second : nullptr;
}

ManagedClass* ManagedImage::AddClass(const char* nameSpace, const char* name, ManagedClass* parent,
                                     uint32_t flags, size_t instanceSize, ManagedElementType code) {
    ManagedClass* klass =
        ORVEX_NEW(ManagedClass, kMemManaged, this, nameSpace, name, parent, flags, instanceSize, code);
    m_Classes.push_back(klass);
    // The key views the text that the class returns, not a copy, so that text must stay in place
    // as long as the index. An existing entry is left alone: a second class of the same name is
    // listed and completed but not found by name.
    m_ClassesByName.emplace(ClassName(klass->GetNamespace(), klass->GetName()), klass);
    return klass;
}

ManagedClass* ManagedImage::AddValueType(const char* nameSpace, const char* name, uint32_t flags,
                                         size_t dataSize) {
    // The instance size is that of the boxed form: 12 bytes of data give the header size plus 12.
    return AddClass(nameSpace, name, GetCoreClass(kCoreValueType), flags | kManagedTypeSealed,
                    kManagedObjectHeaderSize + dataSize, kManagedElementValueType);
}

ManagedClass* ManagedImage::DefineInterface(const char* nameSpace, const char* name, uint32_t flags) {
    return AddClass(nameSpace, name, nullptr, flags | kManagedTypeInterface | kManagedTypeAbstract,
                    kManagedObjectHeaderSize, kManagedElementClass);
}

ManagedClass* ManagedImage::DefineEnum(const char* nameSpace, const char* name, ManagedClass* baseClass,
                                       uint32_t flags) {
    const size_t valueSize = static_cast<size_t>(baseClass->GetElementSize());
    ManagedClass* klass = AddClass(nameSpace, name, GetCoreClass(kCoreEnum), flags | kManagedTypeSealed,
                                   kManagedObjectHeaderSize + valueSize, kManagedElementValueType);
    klass->SetEnumBaseType(baseClass->GetType());
    // The single value sits directly behind the header, in the room that valueSize added above.
    klass->AddFieldAtOffset("value__", baseClass->GetType(),
                            kManagedFieldPublic | kManagedFieldSpecialName | kManagedFieldRuntimeSpecialName,
                            kManagedObjectHeaderSize);
    return klass;
}

void ManagedImage::DeferDefinition(std::function<void()> step) {
    m_DeferredDefinitions.push_back(std::move(step));
}

void ManagedImage::Complete() {
    // A step must not defer another one, since growing the vector would invalidate this loop. It
    // may still add classes, because the loop over them starts afterwards.
    for (const std::function<void()>& step : m_DeferredDefinitions)
        step();
    m_DeferredDefinitions.clear();
    for (ManagedClass* klass : m_Classes)
        klass->Complete();
}

} // namespace Orvex
