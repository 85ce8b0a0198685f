// Platform/ManagedRuntime/ManagedScriptFrameStack.cpp
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include <cstring>

namespace Orvex {

// Walks the thread's linked Scopes from the innermost outward, to count them, read one, copy a run
// of them, or unlink one that ends out of order.
void ManagedScriptFrameStack::Scope::PopOutOfOrder() const {
    // A Scope already taken off along with an outer one is not found, and the stack stays as it
    // is.
    for (const Scope* scope = t_Innermost; scope != nullptr; scope = scope->m_Outer) {
        if (scope == this) {
            t_Innermost = m_Outer;
            return;
        }
    }
}

int32_t ManagedScriptFrameStack::GetDepth() {
    int32_t depth = 0;
    for (const Scope* scope = t_Innermost; scope != nullptr; scope = scope->m_Outer)
        ++depth;
    return depth;
}

const ManagedScriptFrame& ManagedScriptFrameStack::GetFrame(int32_t index) {
    const Scope* scope = t_Innermost;
    for (; index > 0; --index)
        scope = scope->m_Outer;
    // The reference points into the Scope itself and ends with it.
    return scope->m_Frame;
}

void ManagedScriptFrameStack::CopyFrames(int32_t skipped, int32_t count, void* target) {
    const Scope* scope = t_Innermost;
    for (; skipped > 0; --skipped)
        scope = scope->m_Outer;
    auto* frames = static_cast<char*>(target);
    // The last step may leave scope null, but it is not read again.
    for (int32_t index = 0; index < count; ++index, scope = scope->m_Outer)
        std::memcpy(frames + static_cast<size_t>(index) * sizeof(ManagedScriptFrame), &scope->m_Frame,
                    sizeof(ManagedScriptFrame));
}

} // namespace Orvex
