// Runtime/Managed/InternalCallBinding.h
// The native function behind one managed wrapper method: found by the wrapper's full text on its
// first call and kept, so that later calls go straight through without a look-up.
#pragma once
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"

#include <atomic>

namespace Orvex {

class InternalCallBinding {
public:
    // The registered name followed by the parameter list, as in
    // "OrvexEngine.Resources::Load(System.String,System.Type)"; a literal that outlives the binding.
    explicit InternalCallBinding(const char* signature) : m_Signature(signature) {}
    InternalCallBinding(const InternalCallBinding&) = delete;
    InternalCallBinding& operator=(const InternalCallBinding&) = delete;

    // Never null: when nothing is registered under the text, System.MissingMethodException is
    // raised into the calling script instead of returning.
    ManagedInternalCall Resolve();

    template <typename Function>
    Function* Get() {
        return reinterpret_cast<Function*>(Resolve());
    }

private:
    const char* m_Signature;
    // Racing first calls find the same function, so either store may win.
    std::atomic<ManagedInternalCall> m_Function{nullptr};
};

} // namespace Orvex
