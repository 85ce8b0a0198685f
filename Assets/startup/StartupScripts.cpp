// Assets/startup/StartupScripts.cpp
#include "Assets/startup/StartupScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// The server information has no instances; its class only carries the download's completion.
struct BundleDataClass : Orvex::ManagedObject {};

// The game's own classes have no namespace.
void DefineStartupScripts(Orvex::ManagedImage& image) {
    DefineDelegate<OnDownloadComplete>(image, "", "OnDownloadComplete");
    DefineDelegate<OnLanguageComplete>(image, "", "OnLanguageComplete");
    DefineClass<WWWDownloader, Orvex::ScriptBehaviourLayout>(image, "", "WWWDownloader")
        .Field<&WWWDownloader::currentLanguage>("currentLanguage")
        .Method<&WWWDownloader::GetInstance>("get_instance", kScriptMethod | Orvex::kManagedMethodSpecialName)
        .Message<&WWWDownloader::Awake>(Messages::Awake)
        .Method<&WWWDownloader::StoreLanguageText>("StoreLanguageText");
    DefineClass<BundleDataClass, Orvex::ManagedObject>(image, "", "BundleData",
                                                       Orvex::kManagedTypePublic | Orvex::kManagedTypeSealed)
        .Method<&BundleData::OnLanguageDownloaded>("OnLanguageDownloaded");
}

} // namespace

void RegisterStartupScripts() {
    // The completions keep their closures in the kit's classes.
    RegisterKitAssembly();
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-Startup", kStartupAssemblyName,
                                                      &DefineStartupScripts);
}

} // namespace Game
