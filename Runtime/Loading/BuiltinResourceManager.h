// Runtime/Loading/BuiltinResourceManager.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class Object;

// The fixed table of the resources in the engine's built-in resource file: each (class, name) maps to
// its identifier in that file and to the instance ID under which the persistent manager loads it.
// Built once at graphics start-up on the main thread and read-only afterwards.
class BuiltinResourceManager {
public:
    struct Resource {
        const char* name;
        int32_t classID;
        int32_t localIdentifier;
        int32_t instanceID;
    };

    BuiltinResourceManager();

    // Registers every built-in resource and sorts the table by name, then class ID.
    void InitializeResources();
    // Appends one entry with an instance ID from the persistent manager, and answers that ID.
    int32_t RegisterResource(int32_t localIdentifier, const char* name, const char* className);
    // Null, silently, for a (class, name) the table does not hold; null with an error when the
    // listed resource does not load as an object of that class.
    Object* GetResource(int32_t classID, const char* name) const;

    const DynamicArray<Resource>& GetResources() const { return m_Resources; }

private:
    const char* m_ResourcePath = "";
    DynamicArray<Resource> m_Resources;
};

// The global instance, from runtime start-up to runtime clean-up.
BuiltinResourceManager& GetBuiltinResourceManager();
// Builds the global table once; later calls do nothing.
void InitializeBuiltinResources();

// The runtime start-up and clean-up callbacks of the global instance.
void CreateBuiltinResourceManager();
void DestroyBuiltinResourceManager();

} // namespace Orvex
