// OrvexEngine/Interop/DebugMembers.h
#pragma once
// The bodies of OrvexEngine.Debug's methods: what the engine assembly registers for each, and what
// compiled game code calls directly. Messages are formatted as one composite-format argument.
#include "OrvexEngine/Interop/DebugCalls.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <cstdint>
#include <string>

namespace Orvex {

// Turns script log calls into a level, a managed string and an optional context object, then
// passes them to the engine. Messages pass through MessageTextOrNull or RequiredMessageText, which
// differ only on null, and then InternalLog. Exceptions skip the text step and go to
// InternalLogException as objects. The remaining methods read the debug build flag and read or set
// the console's visibility, each through its own binding.
struct DebugMembers {
    // These values must agree with the level numbers that Internal_Log expects, since they are
    // passed on as plain integers.
    static constexpr int32_t kLogLevel = 0;
    static constexpr int32_t kWarningLevel = 1;
    static constexpr int32_t kErrorLevel = 2;

    // The message's text as the runtime's composite formatting gives one argument.
    static ManagedString* MessageText(ManagedObject* message) {
        // The formatted text is an ordinary local string; the managed string is made from its
        // bytes and explicit length before the local goes out of scope.
        const std::string text = FormatManagedObject(message, "");
        return ManagedStringFromUTF8(text.data(), text.size());
    }

    // Null logs as "Null".
    static ManagedString* MessageTextOrNull(ManagedObject* message) {
        return message == nullptr ? ManagedStringFromUTF8("Null") : MessageText(message);
    }

    // Calling ToString on a null message: the runtime's null-reference error, before anything is logged.
    static ManagedString* RequiredMessageText(ManagedObject* message) {
        // This check must come before MessageText: the callers evaluate the text as an argument of
        // InternalLog, so a raise here means that call is never entered.
        if (message == nullptr)
            RaiseManagedException(nullptr);
        return MessageText(message);
    }

    static void InternalLog(int32_t level, ManagedString* msg, EngineObjectLayout* obj) {
        // All messages, whatever their level, share this one binding; the level travels as an
        // argument.
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Debug::Internal_Log(System.Int32,System.String,OrvexEngine.Object)");
        binding.Get<DebugCalls::Internal_Log>()(level, msg, obj);
    }
    static void InternalLogException(ManagedObject* exception, EngineObjectLayout* obj) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Debug::Internal_LogException(System.Exception,OrvexEngine.Object)");
        binding.Get<DebugCalls::Internal_LogException>()(exception, obj);
    }
    static void Log(ManagedObject* message) { InternalLog(kLogLevel, MessageTextOrNull(message), nullptr); }
    // A null message is accepted here and logged as "Null" at level 2, whereas LogErrorWithContext
    // raises for the same null. Swapping the two text helpers would change what scripts see.
    static void LogError(ManagedObject* message) {
        InternalLog(kErrorLevel, MessageTextOrNull(message), nullptr);
    }
    // Warnings raise on a null message with or without a context, unlike Log and LogError.
    static void LogWarning(ManagedObject* message) {
        InternalLog(kWarningLevel, RequiredMessageText(message), nullptr);
    }
    static void LogWarningWithContext(ManagedObject* message, EngineObjectLayout* context) {
        InternalLog(kWarningLevel, RequiredMessageText(message), context);
    }
    static void LogErrorWithContext(ManagedObject* message, EngineObjectLayout* context) {
        InternalLog(kErrorLevel, RequiredMessageText(message), context);
    }
    // The exception is passed on as it is, with no null check and no formatting on this side; a
    // null second argument means no context object.
    static void LogException(ManagedObject* exception) { InternalLogException(exception, nullptr); }
    static void LogExceptionWithContext(ManagedObject* exception, EngineObjectLayout* context) {
        InternalLogException(exception, context);
    }
    static bool GetIsDebugBuild() {
        static ManagedInternalCallBinding binding("OrvexEngine.Debug::get_isDebugBuild()");
        return binding.Get<DebugCalls::get_isDebugBuild>()();
    }
    static bool GetDeveloperConsoleVisible() {
        static ManagedInternalCallBinding binding("OrvexEngine.Debug::get_developerConsoleVisible()");
        return binding.Get<DebugCalls::get_developerConsoleVisible>()();
    }
    static void SetDeveloperConsoleVisible(bool value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Debug::set_developerConsoleVisible(System.Boolean)");
        binding.Get<DebugCalls::set_developerConsoleVisible>()(value);
    }
};

} // namespace Orvex
