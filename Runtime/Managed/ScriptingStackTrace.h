// Runtime/Managed/ScriptingStackTrace.h
// Managed stack traces for log lines and the texts of managed exceptions, both made by the engine
// assembly's StackTraceUtility.
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

struct ScriptingObject;

// What the log writes for a managed exception.
struct ScriptingExceptionText {
    std::string message;
    std::string processedStackTrace;
    std::string stackTrace;
    int32_t errorNumber = 0;
    std::string file;
    int32_t line = -1;
};

// The log's preprocessing hook. Only a main-thread log line, on a thread attached to the runtime
// and without kLogNoStackTrace, gets the managed stack; kLogNoFileLine leaves out the bracketed
// file and line.
void ExtractStackTraceForLog(const char* message, std::string& processedStackTrace, std::string& stackTrace,
                             int32_t errorNumber, std::string& file, int32_t& line, uint32_t mode,
                             int32_t instanceID);
// Leaves the processed text as it was when the managed post-processing is missing or throws.
void ScriptingPostprocessStackTrace(const char* stackTrace, std::string& processed);
void ExtractExceptionStrings(ScriptingObject* exception, ScriptingExceptionText& record);
// Writes the exception to the log as a scripting exception against the engine object of the
// context instance ID (0 for none), its message after the prefix when there is one.
void LogScriptingException(ScriptingObject* exception, int32_t contextInstanceID, const char* prefix);

} // namespace Orvex
