/*
 * Gives each keyword text a small index through one process-wide map and keeps the set of keywords
 * now switched on as a 64-bit mask. Create hands out indices; callers pass these to the enable and
 * disable functions, which turn them into bits.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <map>
#include <string>

namespace Orvex {

namespace {

struct KeywordNames {
    std::map<std::string, int32_t> indices;
};

// Never destroyed, as the shader tags: the runtime's clean-up at exit may follow the destructors
// of statics made after it was registered.
KeywordNames& GetNames() {
    static KeywordNames& names = *new KeywordNames;
    return names;
}

// In this order, so their indices never change.
constexpr const char* kBuiltinKeywords[ShaderKeywords::kBuiltinCount] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

ShaderKeywordSet g_GlobalKeywords = 0;

int32_t Record(KeywordNames& names, const char* name) {
    const auto found = names.indices.find(name);
    if (found != names.indices.end())
        return found->second;
    if (names.indices.size() >= static_cast<size_t>(ShaderKeywords::kMaxKeywords))
        return ShaderKeywords::kMaxKeywords;
    // The map's size is the next free index, as names are not removed one by one. After the 19
    // built-ins the first new name gets 19.
    const int32_t index = static_cast<int32_t>(names.indices.size());
    names.indices.emplace(name, index);
    return index;
}

} // namespace

int32_t ShaderKeywords::Create(const char* name) {
    KeywordNames& names = GetNames();
    if (names.indices.empty())
        for (const char* builtin : kBuiltinKeywords)
            Record(names, builtin);
    return Record(names, name);
}

void ShaderKeywords::Cleanup() {
    // The global set is left as it is. Indices of names other than the built-ins may go to
    // different texts afterwards, so they must be asked for again.
    GetNames().indices.clear();
}

ShaderKeywordSet GetGlobalKeywordSet() {
    return g_GlobalKeywords;
}

void SetGlobalKeywordSet(ShaderKeywordSet keywords) {
    g_GlobalKeywords = keywords;
}

void EnableGlobalKeyword(int32_t index) {
    g_GlobalKeywords |= ShaderKeywords::Bit(index);
}

void DisableGlobalKeyword(int32_t index) {
    // For index 64 the bit is 0 and its complement is all ones, so the set stays unchanged.
    g_GlobalKeywords &= ~ShaderKeywords::Bit(index);
}

} // namespace Orvex
