// Runtime/Managed/ScriptingStackTrace.cpp
#include "Runtime/Managed/ScriptingStackTrace.h"

#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"

namespace Orvex {
namespace {

// Gets managed stack traces and exception texts for the log by calling static managed methods. A
// log message takes its trace from ExtractStackTraceForLog, while an exception goes through
// LogScriptingException, which fills a record and writes it. Both paths clean the trace in
// ScriptingPostprocessStackTrace, which first hands over the project folder. A thread-local flag
// keeps the log path from re-entering itself.
constexpr uint32_t kScriptingExceptionLogMode = 0x20104;
// The player has no project folder; a control character keeps the placeholder from matching any
// path, so the post-processing strips nothing.
constexpr const char* kNoProjectFolder = "\x1f<no project folder>";
constexpr const char* kNoFileName = "<file name not available on this runtime>";

// A managed stack-trace method that logs would otherwise re-enter the hook without end.
thread_local bool t_ExtractingStackTrace = false;

// Looks the method up by name, with zero parameters, on each call and keeps nothing between calls.
// Null when there is no assembly manager or the class is not found.
ScriptingMethod* FindExtractStackTrace() {
    const ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    ScriptingClass* utility =
        manager != nullptr ? manager->FindClass(nullptr, "OrvexEngine", "StackTraceUtility") : nullptr;
    ScriptingMethod* method = nullptr;
    if (utility != nullptr)
        ScriptingFindMethod(&method, utility, "ExtractStackTrace", 0);
    return method;
}

const ScriptingCommonClasses* GetStackTraceMethods() {
    const ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

void SetProjectFolderOnce(ScriptAssemblyManager& manager, ScriptingMethod* setProjectFolder) {
    // The turn is taken before the null test and before the call. If the call throws, logging that
    // exception comes back here through ScriptingPostprocessStackTrace, and the used turn ends the
    // recursion.
    if (!manager.TakeProjectFolderTurn() || setProjectFolder == nullptr)
        return;
    void* arguments[] = {ScriptingStringNew(kNoProjectFolder)};
    ScriptingObject* exception = nullptr;
    ScriptingInvokeMethod(setProjectFolder, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, 0, "");
}

// A script's plain log line carries its stack only on a verbose console: the lines a player's run
// prints stay one line each. Warnings, errors and exceptions always carry theirs.
bool ShouldExtractStackTrace(uint32_t mode) {
    if ((mode & kLogScriptingLog) != 0 && !IsVerboseConsole())
        return false;
    // The trace comes from running managed code on the calling thread, so that thread must be the
    // main one and known to the managed runtime.
    return (mode & kLogNoStackTrace) == 0 && Thread::IsMainThread() && ManagedThread::GetCurrent() != nullptr;
}

} // namespace

// Each early return leaves both trace strings as the caller passed them. The file and line are
// only read, although they arrive by non-const reference.
void ExtractStackTraceForLog(const char*, std::string& processedStackTrace, std::string& stackTrace, int32_t,
                             std::string& file, int32_t& line, uint32_t mode, int32_t) {
    if (t_ExtractingStackTrace || !ShouldExtractStackTrace(mode))
        return;
    ScriptingMethod* extract = FindExtractStackTrace();
    if (extract == nullptr)
        return;
    // Set only after the last early return, so every path that sets the flag also reaches the
    // reset at the end.
    t_ExtractingStackTrace = true;
    ScriptingObject* exception = nullptr;
    ScriptingObject* trace = ScriptingInvokeMethod(extract, nullptr, nullptr, &exception);
    if (exception != nullptr) {
        PrintfConsole("Could not extract the stack trace from the log message.\n");
    } else {
        ScriptingStringToUTF8(stackTrace, static_cast<ScriptingString*>(trace));
        if (!stackTrace.empty()) {
            // Native reports made during a script's call name no file of the script's.
            if ((mode & kLogNoFileLine) == 0 && !file.empty())
                stackTrace = Format("%s\n[%s line %d]", stackTrace.c_str(), file.c_str(), line);
            ScriptingPostprocessStackTrace(stackTrace.c_str(), processedStackTrace);
        }
    }
    t_ExtractingStackTrace = false;
}

// Writes the output only on success; without a manager or method, or after a managed exception, it
// keeps its earlier content.
void ScriptingPostprocessStackTrace(const char* stackTrace, std::string& processed) {
    ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    if (manager == nullptr)
        return;
    const ScriptingCommonClasses* methods = &manager->GetCommonClasses();
    SetProjectFolderOnce(*manager, methods->setProjectFolder);
    if (methods->postprocessStacktrace == nullptr)
        return;
    bool stripEngineFrames = true;
    // A string travels as the object pointer itself, a bool as the address of its value, so the
    // local must outlive the call.
    void* arguments[] = {ScriptingStringNew(stackTrace), &stripEngineFrames};
    ScriptingObject* exception = nullptr;
    ScriptingObject* result =
        ScriptingInvokeMethod(methods->postprocessStacktrace, nullptr, arguments, &exception);
    if (exception != nullptr) {
        PrintfConsole("Failed to postprocess stacktrace\n");
        return;
    }
    ScriptingStringToUTF8(processed, static_cast<ScriptingString*>(result));
}

void ExtractExceptionStrings(ScriptingObject* exception, ScriptingExceptionText& record) {
    // Clears what a reused record held, so the early return below leaves it empty, not stale.
    record = ScriptingExceptionText{};
    const ScriptingCommonClasses* methods = GetStackTraceMethods();
    // Out parameters travel as the addresses of the caller's slots.
    ScriptingObject* message = nullptr;
    ScriptingObject* stackTrace = nullptr;
    if (methods != nullptr && methods->extractStringFromExceptionInternal != nullptr) {
        void* arguments[] = {exception, &message, &stackTrace};
        ScriptingObject* thrown = nullptr;
        ScriptingInvokeMethod(methods->extractStringFromExceptionInternal, nullptr, arguments, &thrown);
        // Reported as plain text, since LogScriptingException would come back into this function
        // with the new exception. The caller still logs its own line, then with nothing but the
        // prefix as message.
        if (thrown != nullptr) {
            const std::string text = Format(
                "Couldn't extract exception string from exception (another exception of class '%s' was "
                "thrown while processing the stack trace)",
                ScriptingClassGetName(ScriptingObjectGetClass(thrown)));
            ReportLogMessage(text.c_str(), 0, "", 0, kLogError, 0, 0);
            return;
        }
    }
    if (message != nullptr)
        ScriptingStringToUTF8(record.message, static_cast<ScriptingString*>(message));
    if (stackTrace != nullptr)
        ScriptingStringToUTF8(record.stackTrace, static_cast<ScriptingString*>(stackTrace));
    ScriptingPostprocessStackTrace(record.stackTrace.c_str(), record.processedStackTrace);
    record.file = kNoFileName;
}

// The prefix goes directly before the message with no separator added: "Load: " and "Bad" give
// "Load: Bad". A null or empty prefix changes nothing.
void LogScriptingException(ScriptingObject* exception, int32_t contextInstanceID, const char* prefix) {
    ScriptingExceptionText record;
    ExtractExceptionStrings(exception, record);
    if (prefix != nullptr && prefix[0] != '\0')
        record.message = prefix + record.message;
    WriteLogMessage(record.message.c_str(), record.processedStackTrace.c_str(), record.stackTrace.c_str(),
                    record.errorNumber, record.file.c_str(), record.line, kScriptingExceptionLogMode,
                    contextInstanceID, 0);
}

} // namespace Orvex
