// Platform/ManagedRuntime/ManagedScriptFrameStack.h
#pragma once
#include "Platform/ManagedRuntime/ManagedScriptFrame.h"

#include <cstdint>

namespace Orvex {

// The calling thread's stack of active script frames. Invocations keep it; a managed method that
// calls another directly (not through an invocation) keeps it with a Scope of its own. New
// exceptions copy it.
class ManagedScriptFrameStack {
public:
    // Pushes a frame for its lifetime, so a frame is popped however its call ends. The frame lives
    // in the Scope, linked to the one outside it: every script call pushes one, so a push is a few
    // stores and never allocates. Never held across a co_yield, which would leave it on the stack
    // while the body is suspended.
    class Scope {
    public:
        // A null method pushes nothing.
        Scope(const ManagedMethod* method, const char* file, int32_t line) noexcept
            : m_Frame{method, file, line}, m_Outer(t_Innermost) {
            if (method != nullptr)
                t_Innermost = this;
        }
        ~Scope() {
            if (t_Innermost == this)
                t_Innermost = m_Outer;
            else if (m_Frame.m_Method != nullptr)
                PopOutOfOrder();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class ManagedScriptFrameStack;

        // A Scope that ends while frames inside it are still pushed (one held across a co_yield)
        // takes them off with it, so the stack never links to a frame that has ended.
        void PopOutOfOrder() const;

        ManagedScriptFrame m_Frame;
        const Scope* m_Outer;
    };

    // Counted along the links: only exceptions and coroutines ask, so a push does not keep a count.
    static int32_t GetDepth();
    // Index 0 is the innermost frame; the index must be below the depth.
    static const ManagedScriptFrame& GetFrame(int32_t index);
    // Copies the given number of frames, innermost first, starting that many frames out from the
    // innermost, packed into the target; skipped plus count must not exceed the depth.
    static void CopyFrames(int32_t skipped, int32_t count, void* target);

private:
    // Constant-initialised, so reaching it is a plain thread-local access without a guard.
    static inline constinit thread_local const Scope* t_Innermost = nullptr;
};

} // namespace Orvex
