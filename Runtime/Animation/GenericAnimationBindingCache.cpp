// Runtime/Animation/GenericAnimationBindingCache.cpp
#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include <algorithm>

namespace Orvex {

template <class Entries>
auto GenericAnimationBindingCache::Find(Entries& entries, int32_t classID, int32_t bindingIndex) {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.classID == classID && entry.bindingIndex == bindingIndex;
    });
}

void GenericAnimationBindingCache::RegisterIAnimationBinding(int32_t classID, int32_t bindingIndex,
                                                             IAnimationBinding* binding) {
    const auto entry = Find(m_Bindings, classID, bindingIndex);
    if (entry != m_Bindings.end()) {
        if (binding != nullptr)
            entry->binding = binding;
        else
            m_Bindings.erase(entry);
    } else if (binding != nullptr) {
        m_Bindings.push_back({classID, bindingIndex, binding});
    }
}

IAnimationBinding* GenericAnimationBindingCache::GetIAnimationBinding(int32_t classID,
                                                                      int32_t bindingIndex) const {
    const auto entry = Find(m_Bindings, classID, bindingIndex);
    return entry != m_Bindings.end() ? entry->binding : nullptr;
}

GenericAnimationBindingCache& GetGenericAnimationBindingCache() {
    static GenericAnimationBindingCache cache;
    return cache;
}

} // namespace Orvex
