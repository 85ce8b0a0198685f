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
    // Pushes a frame for its lifetime, so a frame is popped however its call ends. Never held
    // across a co_yield, which would leave it on the stack while the body is suspended.
    class Scope {
    public:
        // A null method pushes nothing; without memory for the frame, the stack goes on without it.
        Scope(const ManagedMethod* method, const char* file, int32_t line) noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_Pushed;
    };

    static int32_t GetDepth();
    // Index 0 is the innermost frame; the index must be below the depth.
    static const ManagedScriptFrame& GetFrame(int32_t index);
};

} // namespace Orvex
