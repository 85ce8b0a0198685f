// Assets/startup/StartupScripts.h
#pragma once
// The assembly of the start-up's script classes: the web downloader component, the server
// information's language-download completion and their two callback types.
#include "Assets/kit/Delegate.h"

namespace Game {

// A text downloaded; the language download's end, with "complete".
struct OnDownloadComplete : Delegate<void(Orvex::ManagedString*)> {};
// Every language text is in.
struct OnLanguageComplete : Delegate<void()> {};

constexpr const char* kStartupAssemblyName = "Assembly-Startup.dll";

// Registers the assembly with the domain, after the kit's, the widget kit's and the data store's;
// its classes are defined as it registers.
void RegisterStartupScripts();

} // namespace Game
