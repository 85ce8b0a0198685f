// Runtime/Shaders/ShaderTags.h
#pragma once
// The process-wide registry of tag texts ("QUEUE", "Transparent", "true") to small ids, used for
// tag names and values alike, so that sub-shaders and passes keep their tags as integer maps.
#include <cstdint>
#include <map>

namespace ShaderLang {

// Tag-name id to tag-value id.
using ShaderTagMap = std::map<int32_t, int32_t>;

// Texts compare ignoring ASCII case; a new text gets the next id (0, 1, 2 ... in order of first use)
// and keeps the spelling it was first registered with.
int32_t GetShaderTagID(const char* text);
// "<unknown tag>" for an id never handed out.
const char* GetShaderTagName(int32_t id);
// The value id of the name's tag in the map, -1 when absent.
int32_t FindShaderTag(const ShaderTagMap& tags, const char* name);
// Merges the other tags in; names already present keep their value.
void MergeShaderTags(ShaderTagMap& tags, const ShaderTagMap& other);

// Frees the interned property names, the tag registry and the keyword map; running it again finds
// them empty.
void ShutdownShaderTags();

} // namespace ShaderLang
