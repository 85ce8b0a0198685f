// OrvexEngine/Api/Debug.h
#pragma once
// OrvexEngine.Debug for compiled game code: messages formatted as one composite-format argument.
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/DebugMembers.h"

namespace OrvexEngine {

class Debug {
public:
    static constexpr const char* kClassName = "Debug";

    static void Log(Orvex::ManagedObject* message) { Orvex::DebugMembers::Log(message); }
    static void LogWarning(Orvex::ManagedObject* message) { Orvex::DebugMembers::LogWarning(message); }
    static void LogWarning(Orvex::ManagedObject* message, Object context) {
        Orvex::DebugMembers::LogWarningWithContext(message, context.GetLayout());
    }
    static void LogError(Orvex::ManagedObject* message) { Orvex::DebugMembers::LogError(message); }
    static void LogError(Orvex::ManagedObject* message, Object context) {
        Orvex::DebugMembers::LogErrorWithContext(message, context.GetLayout());
    }
    static void LogException(Orvex::ManagedObject* exception) { Orvex::DebugMembers::LogException(exception); }
    static bool isDebugBuild() { return Orvex::DebugMembers::GetIsDebugBuild(); }
};

} // namespace OrvexEngine
