// Platform/AppFramework/ArchiveValue.cpp
#include "Platform/AppFramework/ArchiveValue.h"

#include <algorithm>

namespace Orvex {

// Scans linearly and compares type as well as content: a text key never matches a bytes key with
// the same characters. The returned pointer aims into the dictionary, so a later Set or Remove can
// invalidate it.
const ArchiveValue* ArchiveValue::Find(const ArchiveValue& key) const {
    const Dictionary* entries = AsDictionary();
    if (entries == nullptr)
        return nullptr;
    for (const auto& [entryKey, value] : *entries) {
        if (entryKey == key)
            return &value;
    }
    return nullptr;
}

void ArchiveValue::Set(ArchiveValue key, ArchiveValue value) {
    if (AsDictionary() == nullptr)
        m_Value = Dictionary();
    Dictionary& entries = std::get<Dictionary>(m_Value);
    for (auto& entry : entries) {
        if (entry.first == key) {
            // Replacing keeps the entry's position: setting a to 3 in {a:1, b:2} gives {a:3, b:2}.
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

void ArchiveValue::Remove(const ArchiveValue& key) {
    if (Dictionary* entries = std::get_if<Dictionary>(&m_Value))
        std::erase_if(*entries, [&](const auto& entry) { return entry.first == key; });
}

} // namespace Orvex
