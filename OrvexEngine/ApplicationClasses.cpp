// OrvexEngine/ApplicationClasses.cpp
#include "OrvexEngine/ApplicationClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ApplicationCalls.h"
#include "OrvexEngine/Interop/DebugCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <cstdint>
#include <span>
#include <string>

namespace Orvex {
namespace {
namespace ApplicationDefinition {

using namespace EngineAssemblyDefinition;

// Members only the engine assembly itself calls (assembly access).
constexpr uint32_t kAssemblyStatic = 0x3 | kManagedMethodHideBySignature | kManagedMethodStatic;
constexpr uint32_t kLiteralField = kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral;

struct EnumMember {
    const char* name;
    int32_t value;
};

// The enumerations' named values, as the program's data the collector scans anyway.
EnumMember g_LogTypes[] = {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}};
EnumMember g_Reachabilities[] = {
    {"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}};
EnumMember g_UserAuthorizations[] = {{"WebCam", 1}, {"Microphone", 2}};
EnumMember g_RuntimePlatforms[] = {
    {"OSXEditor", 0},       {"OSXPlayer", 1},          {"WindowsPlayer", 2},
    {"OSXWebPlayer", 3},    {"OSXDashboardPlayer", 4}, {"WindowsWebPlayer", 5},
    {"WindowsEditor", 7},   {"IPhonePlayer", 8},       {"PS3", 9},
    {"XBOX360", 10},        {"Android", 11},           {"NaCl", 12},
    {"LinuxPlayer", 13},    {"FlashPlayer", 15},       {"MetroPlayerX86", 18},
    {"MetroPlayerX64", 19}, {"MetroPlayerARM", 20},    {"WP8Player", 21},
};

constexpr int32_t kLogLevel = 0;
constexpr int32_t kWarningLevel = 1;
constexpr int32_t kErrorLevel = 2;

// Application.s_LogCallback; no member of the library assigns it.
ManagedObject* g_LogCallback = nullptr;

const ManagedType* DefineEnum(ManagedImage& image, const char* name, std::span<EnumMember> members) {
    ManagedClass* enumeration = image.DefineEnum(kNamespace, name, GetCoreClass(kCoreInt32), kPublicClass);
    for (EnumMember& member : members)
        enumeration->AddStaticField(member.name, &member.value, enumeration->GetType(), kLiteralField);
    return enumeration->GetType();
}

// The message's text as the runtime's composite formatting gives one argument.
ManagedString* MessageText(ManagedObject* message) {
    const std::string text = FormatManagedObject(message, "");
    return ManagedStringFromUTF8(text.data(), text.size());
}

// Null logs as "Null".
ManagedString* MessageTextOrNull(ManagedObject* message) {
    return message == nullptr ? ManagedStringFromUTF8("Null") : MessageText(message);
}

// Calling ToString on a null message: the runtime's null-reference error, before anything is logged.
ManagedString* RequiredMessageText(ManagedObject* message) {
    if (message == nullptr)
        RaiseManagedException(nullptr);
    return MessageText(message);
}

struct ApplicationMembers {
    static void Quit() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::Quit()");
        binding.Get<ApplicationCalls::Quit>()();
    }
    static ManagedString* GetLoadedLevelName() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_loadedLevelName()");
        return binding.Get<ApplicationCalls::get_loadedLevelName>()();
    }
    static NativePointerLayout* LoadLevelAsyncFull(ManagedString* monoLevelName, int32_t index, bool additive,
                                                   bool mustCompleteNextFrame) {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::LoadLevelAsync(System.String,"
                                                  "System.Int32,System.Boolean,System.Boolean)");
        return binding.Get<ApplicationCalls::LoadLevelAsync>()(monoLevelName, index, additive,
                                                               mustCompleteNextFrame);
    }
    // The operation is dropped: its wrapper releases it when finalized.
    static void LoadLevel(ManagedString* name) { LoadLevelAsyncFull(name, -1, false, true); }
    static NativePointerLayout* LoadLevelAsync(ManagedString* levelName) {
        return LoadLevelAsyncFull(levelName, -1, false, false);
    }
    static bool GetIsPlaying() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_isPlaying()");
        return binding.Get<ApplicationCalls::get_isPlaying>()();
    }
    static bool GetIsEditor() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_isEditor()");
        return binding.Get<ApplicationCalls::get_isEditor>()();
    }
    static int32_t GetPlatform() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_platform()");
        return binding.Get<ApplicationCalls::get_platform>()();
    }
    static ManagedString* GetDataPath() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_dataPath()");
        return binding.Get<ApplicationCalls::get_dataPath>()();
    }
    static ManagedString* GetPersistentDataPath() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_persistentDataPath()");
        return binding.Get<ApplicationCalls::get_persistentDataPath>()();
    }
    static void OpenURL(ManagedString* url) {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::OpenURL(System.String)");
        binding.Get<ApplicationCalls::OpenURL>()(url);
    }
    static int32_t GetTargetFrameRate() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_targetFrameRate()");
        return binding.Get<ApplicationCalls::get_targetFrameRate>()();
    }
    static void SetTargetFrameRate(int32_t value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Application::set_targetFrameRate(System.Int32)");
        binding.Get<ApplicationCalls::set_targetFrameRate>()(value);
    }
    static int32_t GetInternetReachability() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_internetReachability()");
        return binding.Get<ApplicationCalls::get_internetReachability>()();
    }
    static void ReplyRemembered(bool reply, bool remember) {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::ReplyToUserAuthorizationRequest("
                                                  "System.Boolean,System.Boolean)");
        binding.Get<ApplicationCalls::ReplyToUserAuthorizationRequest>()(reply, remember);
    }
    static void Reply(bool reply) { ReplyRemembered(reply, false); }
    static int32_t GetRequestMode() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Application::GetUserAuthorizationRequestMode_Internal()");
        return binding.Get<ApplicationCalls::GetUserAuthorizationRequestMode_Internal>()();
    }
    static void CallLogCallback(ManagedString* logString, ManagedString* stackTrace, int32_t type) {
        const auto* callback = static_cast<const ManagedDelegate*>(g_LogCallback);
        if (callback == nullptr)
            return;
        void* arguments[] = {logString, stackTrace, &type};
        ManagedObject* exception = nullptr;
        callback->Invoke(arguments, &exception);
        if (exception != nullptr)
            RaiseManagedException(static_cast<ManagedException*>(exception));
    }
};

struct DebugMembers {
    static void InternalLog(int32_t level, ManagedString* msg, EngineObjectLayout* obj) {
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
    static void LogError(ManagedObject* message) {
        InternalLog(kErrorLevel, MessageTextOrNull(message), nullptr);
    }
    static void LogWarning(ManagedObject* message) {
        InternalLog(kWarningLevel, RequiredMessageText(message), nullptr);
    }
    static void LogWarningWithContext(ManagedObject* message, EngineObjectLayout* context) {
        InternalLog(kWarningLevel, RequiredMessageText(message), context);
    }
    static void LogErrorWithContext(ManagedObject* message, EngineObjectLayout* context) {
        InternalLog(kErrorLevel, RequiredMessageText(message), context);
    }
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

// The delegate has no namespace; the runtime invokes it through its Invoke.
const ManagedType* DefineLogCallback(ManagedImage& image, const ManagedType* logType) {
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* callback = image.DefineClass<ManagedObject>(
        "", "LogCallback", GetCoreClass(kCoreMulticastDelegate), kPublicClass);
    callback->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, GetCoreType(kCoreVoid), nullptr,
                        {string, string, logType});
    return callback->GetType();
}

void DefineApplicationState(ManagedClass& application, const ManagedType* platform,
                            const ManagedType* reachability) {
    using A = ApplicationMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&A::Quit>(application, "Quit", kStaticMethod, none, {});
    DefineManagedMethod<&A::GetIsPlaying>(application, "get_isPlaying", kStaticProperty, boolean, {});
    DefineManagedMethod<&A::GetIsEditor>(application, "get_isEditor", kStaticProperty, boolean, {});
    DefineManagedMethod<&A::GetPlatform>(application, "get_platform", kStaticProperty, platform, {});
    DefineManagedMethod<&A::GetDataPath>(application, "get_dataPath", kStaticProperty, string, {});
    DefineManagedMethod<&A::GetPersistentDataPath>(application, "get_persistentDataPath", kStaticProperty,
                                                   string, {});
    DefineManagedMethod<&A::OpenURL>(application, "OpenURL", kStaticMethod, none, {string});
    DefineManagedMethod<&A::GetTargetFrameRate>(application, "get_targetFrameRate", kStaticProperty, integer,
                                                {});
    DefineManagedMethod<&A::SetTargetFrameRate>(application, "set_targetFrameRate", kStaticProperty, none,
                                                {integer});
    DefineManagedMethod<&A::GetInternetReachability>(application, "get_internetReachability", kStaticProperty,
                                                     reachability, {});
}

void DefineApplicationLevels(ManagedClass& application, const ManagedType* operation) {
    using A = ApplicationMembers;
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&A::GetLoadedLevelName>(application, "get_loadedLevelName", kStaticProperty, string,
                                                {});
    DefineManagedMethod<&A::LoadLevel>(application, "LoadLevel", kStaticMethod, GetCoreType(kCoreVoid),
                                       {string});
    DefineManagedMethod<&A::LoadLevelAsync>(application, "LoadLevelAsync", kStaticMethod, operation,
                                            {string});
    DefineManagedMethod<&A::LoadLevelAsyncFull>(application, "LoadLevelAsync", kPrivateStatic, operation,
                                                {string, GetCoreType(kCoreInt32), boolean, boolean});
}

void DefineApplicationCallbacks(ManagedClass& application, const ManagedType* logType,
                                const ManagedType* userAuthorization, const ManagedType* logCallback) {
    using A = ApplicationMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    application.AddStaticField("s_LogCallback", &g_LogCallback, logCallback,
                               kManagedFieldPrivate | kManagedFieldStatic);
    DefineManagedMethod<&A::ReplyRemembered>(application, "ReplyToUserAuthorizationRequest", kAssemblyStatic,
                                             none, {boolean, boolean});
    DefineManagedMethod<&A::Reply>(application, "ReplyToUserAuthorizationRequest", kAssemblyStatic, none,
                                   {boolean});
    DefineManagedMethod<&A::GetRequestMode>(application, "GetUserAuthorizationRequestMode_Internal",
                                            kPrivateStatic, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&A::GetRequestMode>(application, "GetUserAuthorizationRequestMode", kAssemblyStatic,
                                            userAuthorization, {});
    DefineManagedMethod<&A::CallLogCallback>(application, "CallLogCallback", kPrivateStatic, none,
                                             {string, string, logType});
}

void DefineDebugClass(ManagedImage& image) {
    using D = DebugMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* message = GetCoreType(kCoreObject);
    const ManagedType* exception = GetCoreType(kCoreException);
    const ManagedType* context = image.FindClass(kNamespace, "Object")->GetType();
    ManagedClass* debug = DefineClass(image, "Debug", GetCoreClass(kCoreObject));
    DefineManagedMethod<&D::InternalLog>(*debug, "Internal_Log", kPrivateStatic, none,
                                         {GetCoreType(kCoreInt32), GetCoreType(kCoreString), context});
    DefineManagedMethod<&D::InternalLogException>(*debug, "Internal_LogException", kPrivateStatic, none,
                                                  {exception, context});
    DefineManagedMethod<&D::Log>(*debug, "Log", kStaticMethod, none, {message});
    DefineManagedMethod<&D::LogWarning>(*debug, "LogWarning", kStaticMethod, none, {message});
    DefineManagedMethod<&D::LogError>(*debug, "LogError", kStaticMethod, none, {message});
    DefineManagedMethod<&D::LogWarningWithContext>(*debug, "LogWarning", kStaticMethod, none,
                                                   {message, context});
    DefineManagedMethod<&D::LogErrorWithContext>(*debug, "LogError", kStaticMethod, none, {message, context});
    DefineManagedMethod<&D::LogException>(*debug, "LogException", kStaticMethod, none, {exception});
    DefineManagedMethod<&D::LogExceptionWithContext>(*debug, "LogException", kStaticMethod, none,
                                                     {exception, context});
    DefineManagedMethod<&D::GetIsDebugBuild>(*debug, "get_isDebugBuild", kStaticProperty, boolean, {});
    DefineManagedMethod<&D::GetDeveloperConsoleVisible>(*debug, "get_developerConsoleVisible",
                                                        kStaticProperty, boolean, {});
    DefineManagedMethod<&D::SetDeveloperConsoleVisible>(*debug, "set_developerConsoleVisible",
                                                        kStaticProperty, none, {boolean});
}

} // namespace ApplicationDefinition
} // namespace

void DefineApplicationClasses(ManagedImage& image) {
    using namespace ApplicationDefinition;
    const ManagedType* logType = DefineEnum(image, "LogType", g_LogTypes);
    const ManagedType* reachability = DefineEnum(image, "NetworkReachability", g_Reachabilities);
    const ManagedType* userAuthorization = DefineEnum(image, "UserAuthorization", g_UserAuthorizations);
    const ManagedType* platform = DefineEnum(image, "RuntimePlatform", g_RuntimePlatforms);
    const ManagedType* logCallback = DefineLogCallback(image, logType);
    ManagedClass* application = image.FindClass(kNamespace, "Application");
    DefineApplicationState(*application, platform, reachability);
    DefineApplicationLevels(*application, image.FindClass(kNamespace, "AsyncOperation")->GetType());
    DefineApplicationCallbacks(*application, logType, userAuthorization, logCallback);
    DefineDebugClass(image);
}

} // namespace Orvex
