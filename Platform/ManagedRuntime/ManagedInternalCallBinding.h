// Platform/ManagedRuntime/ManagedInternalCallBinding.h
// The native function behind one managed member: found by the member's full text on its first call
// and kept, so that later calls go straight through without a look-up.
#pragma once
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"

#include <atomic>

namespace Orvex {

class ManagedInternalCallBinding {
public:
    // The registered name followed by the parameter list, as in
    // "OrvexEngine.Resources::Load(System.String,System.Type)"; a literal that outlives the binding.
    // Constant-initialised, so that a function-local binding costs no guard test per call.
    constexpr explicit ManagedInternalCallBinding(const char* signature) : m_Signature(signature) {}
    ManagedInternalCallBinding(const ManagedInternalCallBinding&) = delete;
    ManagedInternalCallBinding& operator=(const ManagedInternalCallBinding&) = delete;

    // Never null: when nothing is registered under the text, System.MissingMethodException is
    // raised into the calling script instead of returning.
    ManagedInternalCall Resolve();

    // The call's one function type, as its body is registered with.
    // The function once found is read here, so that a bound member's call costs no extra call.
    template <typename Function>
    Function* Get() {
        ManagedInternalCall function = m_Function.load(std::memory_order_acquire);
        return reinterpret_cast<Function*>(function != nullptr ? function : Resolve());
    }
    // The call made through the function once found, its finding apart: the hottest members call
    // this way so that their calls, found, save nothing around a finding they never make.
    template <typename Function, typename... Args>
    auto Call(Args... args) {
        ManagedInternalCall function = m_Function.load(std::memory_order_acquire);
        if (function != nullptr)
            return reinterpret_cast<Function*>(function)(args...);
        return ResolveAndCall<Function>(args...);
    }

private:
    template <typename Function, typename... Args>
    [[gnu::noinline]] auto ResolveAndCall(Args... args) {
        return reinterpret_cast<Function*>(Resolve())(args...);
    }

    const char* m_Signature;
    // Racing first calls find the same function, so either store may win.
    std::atomic<ManagedInternalCall> m_Function{nullptr};
};

} // namespace Orvex
