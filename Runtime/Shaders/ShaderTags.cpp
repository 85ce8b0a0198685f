/*
 * Interns tag texts as small dense ids. A map finds the id of a text and a vector leads from the
 * id back to the text by pointing at the map's own keys, which std::map keeps in place as it
 * grows. The two therefore grow together and are cleared together, and ids handed out earlier mean
 * nothing after the clean-up.
 */
#include "Runtime/Shaders/ShaderTags.h"

#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <string>
#include <vector>

namespace ShaderLang {

namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return Orvex::StrICmp(a.c_str(), b.c_str()) < 0;
    }
};

struct TagRegistry {
    std::map<std::string, int32_t, CaseInsensitiveLess> ids;
    std::vector<const std::string*> names;
};

// Never destroyed: the runtime's clean-up at exit, which clears it, may run after the destructors
// of statics made later than its registration (a process ended by exit() from a library).
TagRegistry& GetRegistry() {
    static TagRegistry& registry = *new TagRegistry;
    return registry;
}

void NoStartup() {}

Orvex::RegisterRuntimeInitializeAndCleanup s_Callbacks(&NoStartup, &ShutdownShaderTags);

} // namespace

int32_t GetShaderTagID(const char* text) {
    TagRegistry& registry = GetRegistry();
    // The next id is the count of names so far: after QUEUE got 0 and Transparent 1, a new text
    // gets 2, while "queue" finds the first entry and gets 0.
    const auto [entry, inserted] =
        registry.ids.try_emplace(text, static_cast<int32_t>(registry.names.size()));
    if (inserted)
        registry.names.push_back(&entry->first);
    return entry->second;
}

const char* GetShaderTagName(int32_t id) {
    const TagRegistry& registry = GetRegistry();
    if (id < 0 || static_cast<size_t>(id) >= registry.names.size())
        return "<unknown tag>";
    return registry.names[static_cast<size_t>(id)]->c_str();
}

int32_t FindShaderTag(const ShaderTagMap& tags, const char* name) {
    // A name not seen before is registered by this look-up and uses up an id, even though the
    // answer is then -1.
    const auto found = tags.find(GetShaderTagID(name));
    return found != tags.end() ? found->second : -1;
}

void MergeShaderTags(ShaderTagMap& tags, const ShaderTagMap& other) {
    tags.insert(other.begin(), other.end());
}

void ShutdownShaderTags() {
    Orvex::FastPropertyName::StaticCleanup();
    TagRegistry& registry = GetRegistry();
    registry.names.clear();
    registry.ids.clear();
    Orvex::ShaderKeywords::Cleanup();
}

} // namespace ShaderLang
