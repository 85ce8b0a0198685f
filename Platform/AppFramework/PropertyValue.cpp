/*
 * Finds and sets dictionary entries by a linear search of the pair vector, which keeps the
 * insertion order.
 */
#include "Platform/AppFramework/PropertyValue.h"

namespace Orvex {

const PropertyValue* PropertyValue::Find(const std::string& key) const {
    const Dictionary* dictionary = AsDictionary();
    if (!dictionary)
        return nullptr;
    // The first match wins here and in Set, so both act on the same entry if a parsed file repeats
    // a key.
    for (const auto& [entryKey, value] : *dictionary) {
        if (entryKey == key)
            return &value;
    }
    return nullptr;
}

void PropertyValue::Set(const std::string& key, PropertyValue value) {
    Dictionary* dictionary = std::get_if<Dictionary>(&m_Value);
    // The old value is discarded: an integer 5 becomes a dictionary holding just the new entry.
    if (!dictionary)
        dictionary = &m_Value.emplace<Dictionary>();
    for (auto& [entryKey, entryValue] : *dictionary) {
        if (entryKey == key) {
            entryValue = std::move(value);
            return;
        }
    }
    dictionary->emplace_back(key, std::move(value));
}

} // namespace Orvex
