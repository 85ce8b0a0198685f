// OrvexEngine/Api/Debug.h
#pragma once
// OrvexEngine.Debug for compiled game code: messages formatted as one composite-format argument.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedString.h"

namespace OrvexEngine {

class Debug {
public:
    static constexpr const char* kClassName = "Debug";

    static void Log(Orvex::ManagedObject* message) {
        EngineFrame<"Debug", "Log", 1> frame;
        Orvex::DebugMembers::Log(message);
    }
    static void LogWarning(Orvex::ManagedObject* message) {
        EngineFrame<"Debug", "LogWarning", 1> frame;
        Orvex::DebugMembers::LogWarning(message);
    }
    static void LogWarning(Orvex::ManagedObject* message, Object context) {
        EngineFrame<"Debug", "LogWarning", 2> frame;
        Orvex::DebugMembers::LogWarningWithContext(message, context.GetLayout());
    }
    static void LogError(Orvex::ManagedObject* message) {
        EngineFrame<"Debug", "LogError", 1> frame;
        Orvex::DebugMembers::LogError(message);
    }
    static void LogError(Orvex::ManagedObject* message, Object context) {
        EngineFrame<"Debug", "LogError", 2> frame;
        Orvex::DebugMembers::LogErrorWithContext(message, context.GetLayout());
    }
    static void LogException(Orvex::ManagedException* exception) {
        EngineFrame<"Debug", "LogException", 1> frame;
        Orvex::DebugMembers::LogException(exception);
    }
    static void LogException(Orvex::ManagedException* exception, Object context) {
        EngineFrame<"Debug", "LogException", 2> frame;
        Orvex::DebugMembers::LogExceptionWithContext(exception, context.GetLayout());
    }
    static bool isDebugBuild() {
        EngineFrame<"Debug", "get_isDebugBuild", 0> frame;
        return Orvex::DebugMembers::GetIsDebugBuild();
    }
    static bool developerConsoleVisible() {
        EngineFrame<"Debug", "get_developerConsoleVisible", 0> frame;
        return Orvex::DebugMembers::GetDeveloperConsoleVisible();
    }
    static void developerConsoleVisible(bool value) {
        EngineFrame<"Debug", "set_developerConsoleVisible", 1> frame;
        Orvex::DebugMembers::SetDeveloperConsoleVisible(value);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Debug, Method<"Log">(&Debug::Log),
                  Method<"LogWarning">(Pick<void(Orvex::ManagedObject*)>(&Debug::LogWarning)),
                  Method<"LogWarning">(Pick<void(Orvex::ManagedObject*, Object)>(&Debug::LogWarning)),
                  Method<"LogError">(Pick<void(Orvex::ManagedObject*)>(&Debug::LogError)),
                  Method<"LogError">(Pick<void(Orvex::ManagedObject*, Object)>(&Debug::LogError)),
                  Method<"LogException">(Pick<void(Orvex::ManagedException*)>(&Debug::LogException)),
                  Method<"LogException">(Pick<void(Orvex::ManagedException*, Object)>(&Debug::LogException)),
                  Getter<"get_isDebugBuild">(&Debug::isDebugBuild),
                  Getter<"get_developerConsoleVisible">(&Debug::developerConsoleVisible),
                  Setter<"set_developerConsoleVisible">(&Debug::developerConsoleVisible))
