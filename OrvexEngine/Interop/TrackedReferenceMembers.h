// OrvexEngine/Interop/TrackedReferenceMembers.h
#pragma once
// The bodies of OrvexEngine.TrackedReference's methods: what the engine assembly registers for
// each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"

#include <cstdint>

namespace Orvex {

struct TrackedReferenceMembers : NativePointerLayout {
    // OrvexEngine.TrackedReference, recorded as the assembly defines it.
    static inline ManagedClass* s_Class = nullptr;

    // Views of one native record compare by its address; a null reference equals a view without one.
    static bool Equality(NativePointerLayout* x, NativePointerLayout* y) {
        if (x == nullptr || y == nullptr)
            return (x != nullptr ? x : y) == nullptr || (x != nullptr ? x : y)->m_Ptr == nullptr;
        return x->m_Ptr == y->m_Ptr;
    }
    bool Equals(ManagedObject* other) {
        auto* view = other != nullptr && other->m_Class->IsSubclassOf(s_Class)
                         ? static_cast<NativePointerLayout*>(other)
                         : nullptr;
        return Equality(this, view);
    }
    int32_t GetHashCode() { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_Ptr)); }
};

} // namespace Orvex
