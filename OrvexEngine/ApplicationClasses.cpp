// OrvexEngine/ApplicationClasses.cpp
#include "OrvexEngine/ApplicationClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ApplicationMembers.h"
#include "OrvexEngine/Interop/DebugMembers.h"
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

// The enumerations' named values, as the program's data the collector scans anyway.
EnumMember g_LogTypes[] = {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}};
// Values run from 0 without gaps, and 0 is the one that stands for no connection, so a zeroed
// value reads as NotReachable.
EnumMember g_Reachabilities[] = {
    {"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}};
// The values are single bits, not a running count, so both can be held in one number: 1 | 2 = 3. A
// further member would need 4, not 3.
EnumMember g_UserAuthorizations[] = {{"WebCam", 1}, {"Microphone", 2}};
// The numbers are written out because they have gaps: 6, 14, 16 and 17 are absent. A value can't
// be taken from the position in the table; WindowsEditor is at index 6 but has the value 7.
EnumMember g_RuntimePlatforms[] = {
    {"OSXEditor", 0},       {"OSXPlayer", 1},          {"WindowsPlayer", 2},
    {"OSXWebPlayer", 3},    {"OSXDashboardPlayer", 4}, {"WindowsWebPlayer", 5},
    {"WindowsEditor", 7},   {"IPhonePlayer", 8},       {"PS3", 9},
    {"XBOX360", 10},        {"Android", 11},           {"NaCl", 12},
    {"LinuxPlayer", 13},    {"FlashPlayer", 15},       {"MetroPlayerX86", 18},
    {"MetroPlayerX64", 19}, {"MetroPlayerARM", 20},    {"WP8Player", 21},
};

// The delegate has no namespace; the runtime invokes it through its Invoke. Laid out as a delegate,
// so that its target, method and invocation list are its own.
const ManagedType* DefineLogCallback(ManagedImage& image, const ManagedType* logType) {
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* callback = image.DefineClass<ManagedDelegate>(
        "", "LogCallback", GetCoreClass(kCoreMulticastDelegate), kPublicClass);
    // Invoke takes two strings and the log type in the same order as CallLogCallback, defined
    // further down; the two parameter lists have to change together.
    callback->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, GetCoreType(kCoreVoid), nullptr,
                        {string, string, logType});
    // The type is returned, not the class, because the caller needs it as the declared type of the
    // s_LogCallback field.
    return callback->GetType();
}

// Binds the properties and calls that ask about the running program. The native function is a
// template argument, while the managed name, flags, return type and parameter types are given by
// hand, so they must be kept in step with the native signature. The two enumeration types come in
// as parameters because they have to be defined before a method can name them.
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
    // Getter and setter are two separate methods joined by the get_ and set_ names; the getter's
    // return type and the setter's one parameter are both int32 and must stay alike.
    DefineManagedMethod<&A::GetTargetFrameRate>(application, "get_targetFrameRate", kStaticProperty, integer,
                                                {});
    DefineManagedMethod<&A::SetTargetFrameRate>(application, "set_targetFrameRate", kStaticProperty, none,
                                                {integer});
    // Declared with the enumeration as its return type, so scripts see a NetworkReachability and
    // not a bare number; 2, for example, reads as ReachableViaLocalAreaNetwork.
    DefineManagedMethod<&A::GetInternetReachability>(application, "get_internetReachability", kStaticProperty,
                                                     reachability, {});
}

// Binds the level members. The operation type is what both LoadLevelAsync entries return, which is
// why AsyncOperation has to be in the image before this runs.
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
    // A private overload under the same managed name as the one above, told apart by its four
    // parameters. The native functions have different names, so that each can be given as a
    // template argument without a cast.
    DefineManagedMethod<&A::LoadLevelAsyncFull>(application, "LoadLevelAsync", kPrivateStatic, operation,
                                                {string, GetCoreType(kCoreInt32), boolean, boolean});
}

// Binds the log callback, its storage and the replies to a request for the user's permission. None
// of these methods is public: they are private or visible within the assembly, so scripts outside
// it don't call them directly.
void DefineApplicationCallbacks(ManagedClass& application, const ManagedType* logType,
                                const ManagedType* userAuthorization, const ManagedType* logCallback) {
    using A = ApplicationMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    // The field is given the address of the native variable, so both are one storage: a delegate
    // stored through the managed field is the one native code reads, with no copying between them.
    application.AddStaticField("s_LogCallback", &ApplicationMembers::s_LogCallback, logCallback,
                               kManagedFieldPrivate | kManagedFieldStatic);
    // Two overloads share this managed name: the one with two booleans here and the one with a
    // single boolean below. The parameter list alone tells them apart.
    DefineManagedMethod<&A::ReplyRemembered>(application, "ReplyToUserAuthorizationRequest", kAssemblyStatic,
                                             none, {boolean, boolean});
    DefineManagedMethod<&A::Reply>(application, "ReplyToUserAuthorizationRequest", kAssemblyStatic, none,
                                   {boolean});
    // One native function is bound under two names. This one returns its number as int32, the next
    // one as UserAuthorization, so a 1 comes back as plain 1 here and as WebCam there.
    DefineManagedMethod<&A::GetRequestMode>(application, "GetUserAuthorizationRequestMode_Internal",
                                            kPrivateStatic, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&A::GetRequestMode>(application, "GetUserAuthorizationRequestMode", kAssemblyStatic,
                                            userAuthorization, {});
    // Private, and with the same three parameters as the delegate's Invoke, so the arguments can
    // be passed on in order.
    DefineManagedMethod<&A::CallLogCallback>(application, "CallLogCallback", kPrivateStatic, none,
                                             {string, string, logType});
}

// Builds the Debug class from scratch, unlike Application, which is looked up and added to. It has
// static members only, so no instance layout is named when it is defined.
void DefineDebugClass(ManagedImage& image) {
    using D = DebugMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    // Messages are typed as object, so scripts can log a value of any class and not just a string.
    // Internal_Log takes a string, so the text has to be made before it is called.
    const ManagedType* message = GetCoreType(kCoreObject);
    const ManagedType* exception = GetCoreType(kCoreException);
    // The optional context is an engine object, so the class Object must already be in the image:
    // the result of the lookup is used at once.
    const ManagedType* context = image.FindClass(kNamespace, "Object")->GetType();
    ManagedClass* debug = DefineClass(image, "Debug", GetCoreClass(kCoreObject));
    DefineManagedMethod<&D::InternalLog>(*debug, "Internal_Log", kPrivateStatic, none,
                                         {GetCoreType(kCoreInt32), GetCoreType(kCoreString), context});
    DefineManagedMethod<&D::InternalLogException>(*debug, "Internal_LogException", kPrivateStatic, none,
                                                  {exception, context});
    DefineManagedMethod<&D::Log>(*debug, "Log", kStaticMethod, none, {message});
    DefineManagedMethod<&D::LogWarning>(*debug, "LogWarning", kStaticMethod, none, {message});
    DefineManagedMethod<&D::LogError>(*debug, "LogError", kStaticMethod, none, {message});
    // The WithContext functions go under the same managed names as the plain ones; the extra
    // engine object in the parameter list selects them.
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

// Defines things in the order they depend on each other: enumerations first, then the delegate
// that takes LogType, then the members whose signatures use these types. Moving a member
// definition ahead of its types would leave it without a type to name.
void DefineApplicationClasses(ManagedImage& image) {
    using namespace ApplicationDefinition;
    const ManagedType* logType = DefineEnum(image, "LogType", g_LogTypes);
    const ManagedType* reachability = DefineEnum(image, "NetworkReachability", g_Reachabilities);
    const ManagedType* userAuthorization = DefineEnum(image, "UserAuthorization", g_UserAuthorizations);
    const ManagedType* platform = DefineEnum(image, "RuntimePlatform", g_RuntimePlatforms);
    const ManagedType* logCallback = DefineLogCallback(image, logType);
    // Application is found, not defined, because it has been declared earlier; the three calls
    // below add members to that one class.
    ManagedClass* application = image.FindClass(kNamespace, "Application");
    DefineApplicationState(*application, platform, reachability);
    DefineApplicationLevels(*application, image.FindClass(kNamespace, "AsyncOperation")->GetType());
    DefineApplicationCallbacks(*application, logType, userAuthorization, logCallback);
    DefineDebugClass(image);
}

} // namespace Orvex
