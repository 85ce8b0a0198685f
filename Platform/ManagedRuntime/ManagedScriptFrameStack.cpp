// Platform/ManagedRuntime/ManagedScriptFrameStack.cpp
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"

#include <new>

namespace Orvex {
namespace {

// Frames hold metadata and literals only, never managed references.
thread_local ManagedMetadataVector<ManagedScriptFrame> t_Frames;

} // namespace

ManagedScriptFrameStack::Scope::Scope(const ManagedMethod* method, const char* file, int32_t line) noexcept
    : m_Pushed(false) {
    if (method == nullptr)
        return;
    try {
        t_Frames.push_back(ManagedScriptFrame{method, file, line});
        m_Pushed = true;
    } catch (const std::bad_alloc&) {
    }
}

ManagedScriptFrameStack::Scope::~Scope() {
    if (m_Pushed)
        t_Frames.pop_back();
}

int32_t ManagedScriptFrameStack::GetDepth() {
    return static_cast<int32_t>(t_Frames.size());
}

const ManagedScriptFrame& ManagedScriptFrameStack::GetFrame(int32_t index) {
    return t_Frames[t_Frames.size() - 1 - static_cast<size_t>(index)];
}

} // namespace Orvex
