// Runtime/ScriptBindings/DebugBindings.h
#pragma once
// The native bodies of the scripts' Debug class: script log entries through the central log, tied to
// the context object's instance ID (0 for none), and exceptions through the script exception log.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// Where every script log entry says it was made; the stack trace has no file and line appended.
constexpr const char* kScriptLogFile = "OrvexEngineDebug";
constexpr int32_t kScriptLogLine = 56;

// The central log's mode bits of a script entry: level 0 a message, 1 a warning, any other an error.
uint32_t ScriptLogMode(int32_t level);

void Debug_Internal_Log(int32_t level, ManagedString* msg, EngineObjectLayout* obj);
void Debug_Internal_LogException(ManagedObject* exception, EngineObjectLayout* obj);
bool Debug_get_isDebugBuild();
// There is no developer console: never visible, and setting it does nothing.
bool Debug_get_developerConsoleVisible();
void Debug_set_developerConsoleVisible(bool value);

void RegisterDebugInternalCalls();
// Makes RegisterDebugInternalCalls the registration of the class Debug; before the runtime starts.
void InstallDebugInternalCalls();

} // namespace Orvex
