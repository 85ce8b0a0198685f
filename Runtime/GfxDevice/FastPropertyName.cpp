/*
 * Interns shader property names as integer ids, so that equal names share one id. Init looks in
 * the table first and classifies only new names: a built-in gets a family flag combined with its
 * index, any other name the next number of a counter. GetName goes the other way, using the flags
 * to choose between the built-in tables and a search of the name table. The table and the built-in
 * lists are created together on first use and removed together by StaticCleanup.
 */
#include "Runtime/GfxDevice/FastPropertyName.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Core/Utilities/Hashing.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <functional>
#include <map>

namespace Orvex {

namespace {

constexpr const char* kNonInitName = "<noninit>";

// Keys compare byte-wise; the transparent comparison finds a text without copying it.
using NameTable = std::map<EngineString, int32_t, std::less<>,
                           STLAllocator<std::pair<const EngineString, int32_t>, kMemShader>>;

// Created by the first Init, which may run from a static initialiser; never shrinks.
NameTable* g_NameTable = nullptr;
// Kept across StaticCleanup so that no id is ever given to a second name.
int32_t g_NextOrdinaryId = 0;
uint32_t g_Cleanups = 0;

// The index fills the bits below the flag, and BuiltinName separates them again with
// kBuiltinFlagMask.
int32_t BuiltinId(uint32_t flag, int32_t index) {
    return static_cast<int32_t>(flag | static_cast<uint32_t>(index));
}

// Call this only for a name not yet in the table, since an ordinary name uses up an id each time.
int32_t ClassifyNewName(const char* name) {
    int32_t index = 0;
    if (FindBuiltinVectorParamIndex(name, index))
        return BuiltinId(FastPropertyName::kBuiltinVectorFlag, index);
    if (FindBuiltinMatrixParamIndex(name, index))
        return BuiltinId(FastPropertyName::kBuiltinMatrixFlag, index);
    if (FindBuiltinTextureParamIndex(name, index))
        return BuiltinId(FastPropertyName::kBuiltinTextureFlag, index);
    return g_NextOrdinaryId++;
}

// An id interned through an alias comes back as the main name. An index outside the family gives
// null, which GetName turns into the placeholder.
const char* BuiltinName(int32_t id) {
    const uint32_t bits = static_cast<uint32_t>(id);
    const int32_t index = static_cast<int32_t>(bits & ~FastPropertyName::kBuiltinFlagMask);
    switch (bits & FastPropertyName::kBuiltinFlagMask) {
    case FastPropertyName::kBuiltinVectorFlag:
        return GetBuiltinVectorParamName(index);
    case FastPropertyName::kBuiltinMatrixFlag:
        return GetBuiltinMatrixParamName(index);
    default:
        return GetBuiltinTextureParamName(index);
    }
}

// The table is ordered by name, so finding an id means walking it. The text belongs to the table
// and lasts until StaticCleanup.
const char* OrdinaryName(int32_t id) {
    if (g_NameTable == nullptr)
        return nullptr;
    for (const auto& [name, storedId] : *g_NameTable)
        if (storedId == id)
            return name.c_str();
    return nullptr;
}

RegisterRuntimeInitializeAndCleanup s_PropertyNameCallbacks(nullptr, &FastPropertyName::StaticCleanup);

} // namespace

void FastPropertyName::Init(int32_t& outId, const char* name) {
    if (name == nullptr) {
        outId = kNotInitialised;
        return;
    }
    // The built-in lists must be filled before a name is classified, or a built-in would be taken
    // for an ordinary name.
    EnsureRegistry();
    const auto found = g_NameTable->find(name);
    if (found != g_NameTable->end()) {
        outId = found->second;
        return;
    }
    outId = ClassifyNewName(name);
    g_NameTable->emplace(name, outId);
}

void FastPropertyName::EnsureRegistry() {
    if (g_NameTable != nullptr)
        return;
    BuildBuiltinParamRegistry();
    g_NameTable = ORVEX_NEW(NameTable, kMemShader);
}

const char* FastPropertyName::GetName(int32_t id) {
    if (id == kNotInitialised)
        return kNonInitName;
    const char* name =
        (static_cast<uint32_t>(id) & kBuiltinFlagMask) != 0 ? BuiltinName(id) : OrdinaryName(id);
    return name != nullptr ? name : kNonInitName;
}

void FastPropertyName::FindByNameHash(int32_t& outId, uint32_t hash) {
    outId = kNotInitialised;
    if (g_NameTable == nullptr)
        return;
    // Only names already interned can be found. If several share the hash, the last in name order
    // wins.
    for (const auto& [name, id] : *g_NameTable)
        if (ComputeNameHash(name.c_str()) == hash)
            outId = id;
}

// Afterwards a built-in name gets its old id again, but an ordinary name gets a new one, and
// GetName no longer knows its old id. A call without a table is not counted.
void FastPropertyName::StaticCleanup() {
    if (g_NameTable == nullptr)
        return;
    ORVEX_DELETE(g_NameTable, kMemShader);
    g_NameTable = nullptr;
    DestroyBuiltinParamRegistry();
    ++g_Cleanups;
}

uint32_t FastPropertyName::GetCleanupCount() {
    return g_Cleanups;
}

} // namespace Orvex
