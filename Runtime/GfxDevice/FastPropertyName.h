// Runtime/GfxDevice/FastPropertyName.h
#pragma once
#include <cstdint>

namespace Orvex {

// Shader and material property names interned into process-wide 32-bit ids, so that property
// lookups compare integers. The two top bits of an id tell a built-in device parameter (vector,
// matrix, texture; the low 30 bits are its index) from an ordinary name (the n-th interned).
class FastPropertyName {
public:
    static constexpr int32_t kNotInitialised = -1;
    static constexpr uint32_t kBuiltinVectorFlag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixFlag = 0x80000000u;
    static constexpr uint32_t kBuiltinTextureFlag = 0xC0000000u;
    static constexpr uint32_t kBuiltinFlagMask = 0xC0000000u;

    // The same text always gives the same id; a null name gives kNotInitialised.
    static void Init(int32_t& outId, const char* name);
    // Builds the name table and the built-in registry when they do not exist yet, for look-ups of
    // built-in names that are never interned.
    static void EnsureRegistry();
    // "<noninit>" for kNotInitialised and for ids this process never handed out.
    static const char* GetName(int32_t id);
    // The id of the last interned name, in name order, whose ComputeNameHash is the hash; else
    // kNotInitialised.
    static void FindByNameHash(int32_t& outId, uint32_t hash);
    // Frees the name table and the built-in registry; safe to run again. Ids already handed out are
    // never given to other names.
    static void StaticCleanup();
    // Counts the clean-ups: an id remembered from before one is not the id its name gets now.
    static uint32_t GetCleanupCount();
};

} // namespace Orvex
