/*
 * Answers property look-ups from a map that the test fills. Each look-up goes through Find, which
 * sets the source, and then returns a pointer into the stored entry or a fallback. Pointers into
 * an entry last until the same id is set again or the double is destroyed.
 */
#include "Runtime/GfxDevice/Tests/PropertySheetDouble.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

namespace {

const float kDefaults[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const uint32_t kDefaultBuffer = 0;

} // namespace

// Keep one double alive at a time: the destructor installs null, not whatever was installed
// before.
PropertySheetDouble::PropertySheetDouble() {
    InstallModuleInterface<GfxShaderServices>(this);
}

PropertySheetDouble::~PropertySheetDouble() {
    InstallModuleInterface<GfxShaderServices>(nullptr);
}

// Floats and buffer of one id share a single source, so the later of SetFloats and SetBuffer
// decides it for both.
void PropertySheetDouble::SetFloats(int32_t id, std::vector<float> values, int32_t source) {
    Entry& entry = m_Entries[id];
    entry.values = std::move(values);
    entry.source = source;
}

void PropertySheetDouble::SetBuffer(int32_t id, uint32_t handle, int32_t source) {
    Entry& entry = m_Entries[id];
    entry.buffer = handle;
    entry.source = source;
}

const PropertySheetDouble::Entry* PropertySheetDouble::Find(int32_t id, int32_t& source) const {
    const auto found = m_Entries.find(id);
    source = found != m_Entries.end() ? found->second.source : kPropertyNoValue;
    return found != m_Entries.end() ? &found->second : nullptr;
}

const float* PropertySheetDouble::GetFloat(const ShaderLang::PropertySheet*, int32_t id, int32_t& source) {
    const Entry* entry = Find(id, source);
    return entry != nullptr && !entry->values.empty() ? entry->values.data() : kDefaults;
}

const float* PropertySheetDouble::GetVector(const ShaderLang::PropertySheet*, int32_t id, int32_t& source) {
    const Entry* entry = Find(id, source);
    // An entry with fewer than four floats, such as {2.5}, yields the zero defaults but still
    // reports its own source.
    return entry != nullptr && entry->values.size() >= 4 ? entry->values.data() : kDefaults;
}

const float* PropertySheetDouble::GetValueArray(const ShaderLang::PropertySheet*, int32_t id, int32_t& count,
                                                int32_t& source) {
    const Entry* entry = Find(id, source);
    // The stored length is given uncut: twenty floats report 20.
    count = entry != nullptr ? static_cast<int32_t>(entry->values.size()) : 0;
    return entry != nullptr ? entry->values.data() : nullptr;
}

const uint32_t* PropertySheetDouble::GetBuffer(const ShaderLang::PropertySheet*, int32_t id,
                                               int32_t& source) {
    const Entry* entry = Find(id, source);
    return entry != nullptr ? &entry->buffer : &kDefaultBuffer;
}

} // namespace Orvex
