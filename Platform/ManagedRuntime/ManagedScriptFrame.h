// Platform/ManagedRuntime/ManagedScriptFrame.h
#pragma once
#include <cstdint>

namespace Orvex {

class ManagedMethod;

// One call of managed code: the method and the source position it names (a null file and line 0
// when the method has none). The inline data of System.Diagnostics.ScriptFrame.
struct ManagedScriptFrame {
    const ManagedMethod* m_Method;
    const char* m_File;
    int32_t m_Line;
};

} // namespace Orvex
