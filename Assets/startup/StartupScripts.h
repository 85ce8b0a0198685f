// Assets/startup/StartupScripts.h
#pragma once
// The assembly of the start-up's script classes: the web downloader component, the server
// information's language-download completion and their two callback types.

namespace Orvex {
class ManagedClass;
class ManagedMethod;
} // namespace Orvex

namespace Game {

// What the start-up makes at run time, set when the assembly is defined.
struct StartupClasses {
    // OnDownloadComplete(string) and OnLanguageComplete().
    Orvex::ManagedClass* onDownloadComplete = nullptr;
    Orvex::ManagedClass* onLanguageComplete = nullptr;
    Orvex::ManagedClass* wwwDownloader = nullptr;
    const Orvex::ManagedMethod* storeLanguageText = nullptr;
    const Orvex::ManagedMethod* onLanguageDownloaded = nullptr;
};
const StartupClasses& GetStartupClasses();

constexpr const char* kStartupAssemblyName = "Assembly-Startup.dll";

// Registers the assembly with the domain; its classes are defined when the domain opens it.
void RegisterStartupScripts();

} // namespace Game
