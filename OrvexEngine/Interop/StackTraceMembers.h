// OrvexEngine/Interop/StackTraceMembers.h
#pragma once
// The bodies of OrvexEngine.StackTraceUtility's and OrvexException's methods: what the engine
// assembly registers for each, and what compiled game code calls directly.
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>

namespace Orvex {

struct ManagedStackTrace;
struct ManagedString;

struct StackTraceUtilityMembers {
    static void SetProjectFolder(ManagedString* folder);
    // The script frames of the caller, one "Class:Method(Parameters)" line each.
    static ManagedString* ExtractStackTrace();
    static ManagedString* ExtractFormattedStackTrace(ManagedStackTrace* trace);
    // A name that is not a string raises System.InvalidCastException.
    static bool IsSystemStacktraceType(ManagedObject* name);
    // The message, a line break and the trace; what is not an exception raises System.ArgumentException.
    static ManagedString* ExtractStringFromException(ManagedObject* exception);
    static void ExtractStringFromExceptionInternal(ManagedObject* exception, ManagedString*& message,
                                                   ManagedString*& stackTrace);
    // With no project folder set, raises System.ArgumentException.
    static ManagedString* PostprocessStacktrace(ManagedString* oldString,
                                                bool stripEngineInternalInformation);
};

struct OrvexExceptionMembers : ManagedException {
    static constexpr int32_t kHResult = static_cast<int32_t>(0x80004003);
    static constexpr const char* kDefaultMessage = "A Orvex Runtime error occurred!";

    void Construct() {
        ConstructWithMessage(ManagedStringFromUTF8(kDefaultMessage));
        m_HResult = kHResult;
    }
    void ConstructWithText(ManagedString* message) {
        ConstructWithMessage(message);
        m_HResult = kHResult;
    }
    void ConstructWithInner(ManagedString* message, ManagedException* inner) {
        ConstructWithText(message);
        m_InnerException = inner;
    }
};

} // namespace Orvex
