// Platform/ManagedRuntime/ManagedImage.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex {

// One assembly's metadata, compiled into the program: its names and its classes in definition
// order. Images are built once at start-up, so finding one by name never loads code.
class ManagedImage {
public:
    ManagedImage(const char* assemblyName, const char* fileName);
    ManagedImage(const ManagedImage&) = delete;
    ManagedImage& operator=(const ManagedImage&) = delete;
    ~ManagedImage();

    const char* GetAssemblyName() const { return m_AssemblyName; }
    const char* GetFileName() const { return m_FileName; }
    const ManagedClassList& GetClasses() const { return m_Classes; }
    // Exact, case-sensitive; null when the image has no such class.
    ManagedClass* FindClass(const char* nameSpace, const char* name) const;

    // A reference class laid out as the C++ struct Layout, which derives from ManagedObject.
    template <typename Layout>
    ManagedClass* DefineClass(const char* nameSpace, const char* name, ManagedClass* parent, uint32_t flags) {
        static_assert(sizeof(Layout) >= kManagedObjectHeaderSize, "a reference class starts with the header");
        return AddClass(nameSpace, name, parent, flags, sizeof(Layout), kManagedElementClass);
    }
    // A value type whose inline data is the C++ struct Layout; boxed, it follows the header.
    template <typename Layout>
    ManagedClass* DefineValueType(const char* nameSpace, const char* name, uint32_t flags) {
        return AddValueType(nameSpace, name, flags, sizeof(Layout));
    }
    ManagedClass* DefineInterface(const char* nameSpace, const char* name, uint32_t flags);
    // An enum over one of the integer classes, with its value field.
    ManagedClass* DefineEnum(const char* nameSpace, const char* name, ManagedClass* baseClass,
                             uint32_t flags);
    ManagedClass* AddClass(const char* nameSpace, const char* name, ManagedClass* parent, uint32_t flags,
                           size_t instanceSize, ManagedElementType code);
    ManagedClass* AddValueType(const char* nameSpace, const char* name, uint32_t flags, size_t dataSize);
    // A step of the definition that needs every class of the image defined first, such as a member
    // whose type is a class defined after its own; Complete runs the steps first, in their order.
    void DeferDefinition(std::function<void()> step);
    // Completes every class, in definition order (parents are defined before their children).
    void Complete();

private:
    using ClassName = std::pair<std::string_view, std::string_view>;
    struct ClassNameHash {
        size_t operator()(const ClassName& name) const;
    };

    const char* m_AssemblyName;
    const char* m_FileName;
    ManagedClassList m_Classes;
    // The first class defined under each namespace and name: the engine's lookups by name (each
    // script asset's class, each binding) would otherwise walk hundreds of classes apiece.
    std::unordered_map<ClassName, ManagedClass*, ClassNameHash, std::equal_to<ClassName>,
                       STLAllocator<std::pair<const ClassName, ManagedClass*>, kMemManaged>>
        m_ClassesByName;
    std::vector<std::function<void()>> m_DeferredDefinitions;
};

} // namespace Orvex
