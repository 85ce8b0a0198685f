// Assets/startup/StartupScripts.cpp
#include "Assets/startup/StartupScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"

namespace Game {
namespace {

using namespace Orvex;

constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

StartupClasses g_Classes;

const ManagedType* Core(ManagedCoreClass core) {
    return GetCoreClass(core)->GetType();
}

ManagedClass* DefineCallback(ManagedImage& image, const char* name,
                             std::initializer_list<const ManagedType*> parameters) {
    ManagedClass* callback = image.DefineClass<ManagedDelegate>(
        "", name, GetCoreClass(kCoreMulticastDelegate), kManagedTypePublic | kManagedTypeSealed);
    callback->AddMethod("Invoke", kMethod | kManagedMethodVirtual, Core(kCoreVoid), nullptr, parameters);
    return callback;
}

// The server information has no instances; its class only carries the download's completion.
struct BundleDataClass : ManagedObject {};

// The game's own classes have no namespace.
void DefineStartupScripts(ManagedImage& image) {
    g_Classes.onDownloadComplete = DefineCallback(image, "OnDownloadComplete", {Core(kCoreString)});
    g_Classes.onLanguageComplete = DefineCallback(image, "OnLanguageComplete", {});

    ManagedClass* base = Game::RecordedClassOf<ScriptBehaviourLayout>();
    ManagedClass* downloader =
        image.DefineClass<WWWDownloader>("", "WWWDownloader", base, kManagedTypePublic);
    g_Classes.wwwDownloader = downloader;
    downloader->AddField("currentLanguage", &WWWDownloader::currentLanguage, Core(kCoreString),
                         kManagedFieldPrivate);
    DefineManagedMethod<&WWWDownloader::GetInstance>(
        *downloader, "get_instance", kMethod | kManagedMethodSpecialName, downloader->GetType(), {});
    DefineManagedMethod<&WWWDownloader::Awake>(*downloader, "Awake", kMethod, Core(kCoreVoid), {});
    g_Classes.storeLanguageText = DefineManagedMethod<&WWWDownloader::StoreLanguageText>(
        *downloader, "StoreLanguageText", kMethod, Core(kCoreVoid), {Core(kCoreString)});

    ManagedClass* bundleData = image.DefineClass<BundleDataClass>("", "BundleData", GetCoreClass(kCoreObject),
                                                                  kManagedTypePublic | kManagedTypeSealed);
    g_Classes.onLanguageDownloaded = DefineManagedMethod<&BundleData::OnLanguageDownloaded>(
        *bundleData, "OnLanguageDownloaded", kMethod, Core(kCoreVoid), {Core(kCoreString)});
}

} // namespace

const StartupClasses& GetStartupClasses() {
    return g_Classes;
}

void RegisterStartupScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Startup", kStartupAssemblyName,
                                               &DefineStartupScripts);
}

} // namespace Game
