// OrvexEngine/Api/Application.h
#pragma once
// OrvexEngine.Application for compiled game code: quitting, levels, paths and the platform.
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/ApplicationMembers.h"

namespace OrvexEngine {

class Application {
public:
    static constexpr const char* kClassName = "Application";

    static void Quit() { Orvex::ApplicationMembers::Quit(); }
    static Orvex::ManagedString* loadedLevelName() { return Orvex::ApplicationMembers::GetLoadedLevelName(); }
    static void LoadLevel(String name) { Orvex::ApplicationMembers::LoadLevel(name); }
    static bool isPlaying() { return Orvex::ApplicationMembers::GetIsPlaying(); }
    static int32_t platform() { return Orvex::ApplicationMembers::GetPlatform(); }
    static Orvex::ManagedString* dataPath() { return Orvex::ApplicationMembers::GetDataPath(); }
    static Orvex::ManagedString* persistentDataPath() { return Orvex::ApplicationMembers::GetPersistentDataPath(); }
    static void OpenURL(String url) { Orvex::ApplicationMembers::OpenURL(url); }
    static int32_t targetFrameRate() { return Orvex::ApplicationMembers::GetTargetFrameRate(); }
    static void targetFrameRate(int32_t value) { Orvex::ApplicationMembers::SetTargetFrameRate(value); }
};

} // namespace OrvexEngine
