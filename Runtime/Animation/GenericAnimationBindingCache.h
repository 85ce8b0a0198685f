// Runtime/Animation/GenericAnimationBindingCache.h
#pragma once
// The animation system's table of binding objects by (class ID, binding index): classes whose
// properties are animated in a way of their own register their binding at class start-up.
#include <cstdint>
#include <vector>

namespace Orvex {

class IAnimationBinding;

class GenericAnimationBindingCache {
public:
    // Not owned. A second registration for the same class and index replaces the first; null
    // forgets it, so that a binding freed at clean-up is never reached.
    void RegisterIAnimationBinding(int32_t classID, int32_t bindingIndex, IAnimationBinding* binding);
    // Null when none is registered.
    IAnimationBinding* GetIAnimationBinding(int32_t classID, int32_t bindingIndex) const;

private:
    struct Entry {
        int32_t classID;
        int32_t bindingIndex;
        IAnimationBinding* binding;
    };
    template <class Entries>
    static auto Find(Entries& entries, int32_t classID, int32_t bindingIndex);

    std::vector<Entry> m_Bindings;
};

GenericAnimationBindingCache& GetGenericAnimationBindingCache();

} // namespace Orvex
