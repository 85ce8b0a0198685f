// OrvexEngine/Api/StackTraceUtility.h
#pragma once
// OrvexEngine.StackTraceUtility for compiled game code: the stack-trace texts the engine shows, made
// from the script frames, with the project folder stripped.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/StackTraceMembers.h"

namespace OrvexEngine {

class StackTraceUtility {
public:
    static constexpr const char* kClassName = "StackTraceUtility";
    using M = Orvex::StackTraceUtilityMembers;

    static void SetProjectFolder(String folder) {
        EngineFrame<"StackTraceUtility", "SetProjectFolder", 1> frame;
        M::SetProjectFolder(folder);
    }
    // The caller's script frames, one "Class:Method(Parameters)" line each.
    static Orvex::ManagedString* ExtractStackTrace() {
        EngineFrame<"StackTraceUtility", "ExtractStackTrace", 0> frame;
        return M::ExtractStackTrace();
    }
    static Orvex::ManagedString* ExtractFormattedStackTrace(Orvex::ManagedStackTrace* trace) {
        EngineFrame<"StackTraceUtility", "ExtractFormattedStackTrace", 1> frame;
        return M::ExtractFormattedStackTrace(trace);
    }
    // A name that is not a string raises System.InvalidCastException.
    static bool IsSystemStacktraceType(Orvex::ManagedObject* name) {
        EngineFrame<"StackTraceUtility", "IsSystemStacktraceType", 1> frame;
        return M::IsSystemStacktraceType(name);
    }
    // The message, a line break and the trace; what is not an exception raises System.ArgumentException.
    static Orvex::ManagedString* ExtractStringFromException(Orvex::ManagedObject* exception) {
        EngineFrame<"StackTraceUtility", "ExtractStringFromException", 1> frame;
        return M::ExtractStringFromException(exception);
    }
    static void ExtractStringFromExceptionInternal(Orvex::ManagedObject* exception,
                                                   Orvex::ManagedString*& message,
                                                   Orvex::ManagedString*& stackTrace) {
        EngineFrame<"StackTraceUtility", "ExtractStringFromExceptionInternal", 3> frame;
        M::ExtractStringFromExceptionInternal(exception, message, stackTrace);
    }
    // With no project folder set, raises System.ArgumentException.
    static Orvex::ManagedString* PostprocessStacktrace(String oldString,
                                                       bool stripEngineInternalInformation) {
        EngineFrame<"StackTraceUtility", "PostprocessStacktrace", 2> frame;
        return M::PostprocessStacktrace(oldString, stripEngineInternalInformation);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(
    StackTraceUtility, Method<"SetProjectFolder">(&StackTraceUtility::SetProjectFolder),
    Method<"ExtractStackTrace">(&StackTraceUtility::ExtractStackTrace),
    Method<"ExtractFormattedStackTrace">(&StackTraceUtility::ExtractFormattedStackTrace),
    Method<"IsSystemStacktraceType">(&StackTraceUtility::IsSystemStacktraceType),
    Method<"ExtractStringFromException">(&StackTraceUtility::ExtractStringFromException),
    Method<"ExtractStringFromExceptionInternal">(&StackTraceUtility::ExtractStringFromExceptionInternal),
    Method<"PostprocessStacktrace">(&StackTraceUtility::PostprocessStacktrace))
