// OrvexEngine/Api/Application.h
#pragma once
// OrvexEngine.Application for compiled game code: quitting, levels, paths and the platform.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/ApplicationMembers.h"

namespace OrvexEngine {

// OrvexEngine.RuntimePlatform and NetworkReachability; unscoped, so that code comparing them with
// their numbers keeps compiling.
enum RuntimePlatform : int32_t {
    // The numbers have gaps, and platform() casts the engine's number straight to this type. A
    // number not listed here, such as 5, is still a valid value of the enumeration because the
    // underlying type is fixed. It simply equals none of the names, so a switch over it needs a
    // default.
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
};
enum NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};
// An enumeration has no kClassName for ManagedNameOf to fall back on, so without this name the
// check's program stops at the static_assert. It has to stand before the member list below, which
// is where the name is first used.
template <>
inline constexpr const char* kManagedName<RuntimePlatform> = "OrvexEngine.RuntimePlatform";
template <>
inline constexpr const char* kManagedName<NetworkReachability> = "OrvexEngine.NetworkReachability";

// Holds no state: each member opens an EngineFrame naming the assembly method and its parameter
// count, then forwards to ApplicationMembers. The frame is a named local, so it lasts until the
// forwarded call has returned and its result has been converted. Keep it as the first statement,
// and keep its name and count in step with the assembly method.
class Application {
public:
    static constexpr const char* kClassName = "Application";

    static void Quit() {
        EngineFrame<"Application", "Quit", 0> frame;
        Orvex::ApplicationMembers::Quit();
    }
    // Answers the raw managed string rather than the String wrapper the parameters use. Both have
    // the managed name System.String, so the check sees the same signature either way.
    static Orvex::ManagedString* loadedLevelName() {
        EngineFrame<"Application", "get_loadedLevelName", 0> frame;
        return Orvex::ApplicationMembers::GetLoadedLevelName();
    }
    static void LoadLevel(String name) {
        EngineFrame<"Application", "LoadLevel", 1> frame;
        Orvex::ApplicationMembers::LoadLevel(name);
    }
    // Loads in the background, replacing the scene when done.
    static AsyncOperation LoadLevelAsync(String levelName) {
        EngineFrame<"Application", "LoadLevelAsync", 1> frame;
        return AsyncOperation(Orvex::ApplicationMembers::LoadLevelAsync(levelName));
    }
    static bool isPlaying() {
        EngineFrame<"Application", "get_isPlaying", 0> frame;
        return Orvex::ApplicationMembers::GetIsPlaying();
    }
    static bool isEditor() {
        EngineFrame<"Application", "get_isEditor", 0> frame;
        return Orvex::ApplicationMembers::GetIsEditor();
    }
    static RuntimePlatform platform() {
        EngineFrame<"Application", "get_platform", 0> frame;
        // The cast checks nothing: a number outside the enumeration passes through unchanged.
        return static_cast<RuntimePlatform>(Orvex::ApplicationMembers::GetPlatform());
    }
    static Orvex::ManagedString* dataPath() {
        EngineFrame<"Application", "get_dataPath", 0> frame;
        return Orvex::ApplicationMembers::GetDataPath();
    }
    static Orvex::ManagedString* persistentDataPath() {
        EngineFrame<"Application", "get_persistentDataPath", 0> frame;
        return Orvex::ApplicationMembers::GetPersistentDataPath();
    }
    static void OpenURL(String url) {
        EngineFrame<"Application", "OpenURL", 1> frame;
        Orvex::ApplicationMembers::OpenURL(url);
    }
    // Reader and writer share one name and differ by arity: targetFrameRate() reads and
    // targetFrameRate(60) writes.
    static int32_t targetFrameRate() {
        EngineFrame<"Application", "get_targetFrameRate", 0> frame;
        return Orvex::ApplicationMembers::GetTargetFrameRate();
    }
    static void targetFrameRate(int32_t value) {
        EngineFrame<"Application", "set_targetFrameRate", 1> frame;
        Orvex::ApplicationMembers::SetTargetFrameRate(value);
    }
    // OrvexEngine.NetworkReachability: 0 when the network cannot be reached.
    static NetworkReachability internetReachability() {
        EngineFrame<"Application", "get_internetReachability", 0> frame;
        return static_cast<NetworkReachability>(Orvex::ApplicationMembers::GetInternetReachability());
    }
};

} // namespace OrvexEngine

// Expands to nothing unless ORVEX_API_CHECK is defined. It stands outside the namespace because
// the macro opens OrvexEngine itself. Each entry takes its signature from the member's type:
// LoadLevel is described as System.Void, System.String and marked static, as it is a plain
// function pointer. For targetFrameRate, Getter accepts only the overload without parameters and
// Setter only the one with a single parameter. The string is matched to nothing in C++, so a
// renamed or added member must be entered here by hand.
ORVEX_API_MEMBERS(Application, Method<"Quit">(&Application::Quit),
                  Getter<"get_loadedLevelName">(&Application::loadedLevelName),
                  Method<"LoadLevel">(&Application::LoadLevel),
                  Method<"LoadLevelAsync">(&Application::LoadLevelAsync),
                  Getter<"get_isPlaying">(&Application::isPlaying),
                  Getter<"get_isEditor">(&Application::isEditor),
                  Getter<"get_platform">(&Application::platform),
                  Getter<"get_internetReachability">(&Application::internetReachability),
                  Getter<"get_dataPath">(&Application::dataPath),
                  Getter<"get_persistentDataPath">(&Application::persistentDataPath),
                  Method<"OpenURL">(&Application::OpenURL),
                  Getter<"get_targetFrameRate">(&Application::targetFrameRate),
                  Setter<"set_targetFrameRate">(&Application::targetFrameRate))
