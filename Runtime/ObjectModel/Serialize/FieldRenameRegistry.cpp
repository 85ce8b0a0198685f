/*
 * Keeps a process-wide map from a class and its current field name to the set of names that field
 * had before. The map is created and destroyed by runtime callbacks, and both public functions
 * test the shared pointer, so outside that span registering does nothing and lookups answer false.
 * A lookup goes from the new name to its old ones and follows no chains: if a became b and b
 * became c, a matches c only when registered for c itself.
 */
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace Orvex {

namespace {

// Compares the text, not the addresses, so equal names from different literals count as one.
struct TextLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Class name first, then field name.
struct ClassFieldLess {
    bool operator()(const std::pair<const char*, const char*>& a,
                    const std::pair<const char*, const char*>& b) const {
        const int byClass = std::strcmp(a.first, b.first);
        return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
    }
};

using OldNames = std::set<const char*, TextLess, STLAllocator<const char*, kMemSerialization>>;
using ClassField = std::pair<const char*, const char*>;
using RenameMap = std::map<ClassField, OldNames, ClassFieldLess,
                           STLAllocator<std::pair<const ClassField, OldNames>, kMemSerialization>>;

RenameMap* g_Renames = nullptr;

void CreateRenameRegistry() {
    g_Renames = ORVEX_NEW(RenameMap, kMemSerialization);
}

void DestroyRenameRegistry() {
    ORVEX_DELETE(g_Renames, kMemSerialization);
    g_Renames = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_RenameRegistryCallbacks(&CreateRenameRegistry, &DestroyRenameRegistry);

} // namespace

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName) {
    // The first rename of a field creates its set; registering the same old name again changes
    // nothing.
    if (g_Renames != nullptr)
        (*g_Renames)[ClassField(className, newFieldName)].insert(oldFieldName);
}

bool IsRenamedField(const char* className, const char* oldFieldName, const char* newFieldName) {
    if (g_Renames == nullptr)
        return false;
    // Uses find because operator[] would add an empty set for each field asked about.
    const auto found = g_Renames->find(ClassField(className, newFieldName));
    return found != g_Renames->end() && found->second.count(oldFieldName) != 0;
}

} // namespace Orvex
