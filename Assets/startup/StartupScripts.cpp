// Assets/startup/StartupScripts.cpp
#include "Assets/startup/StartupScripts.h"

#include "Assets/data/CarPrefabData.h"
#include "Assets/data/DataScripts.h"
#include "Assets/hub/HubScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/AudioHandler.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/BuildVersion.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/EventThrowers.h"
#include "Assets/startup/FadeOut.h"
#include "Assets/startup/FrictionOverride.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/HubStartupCalls.h"
#include "Assets/startup/InitialButtonEventThrower.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/InitialPlayerInfo.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/LockerManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/MarkerComponents.h"
#include "Assets/startup/OrthographyCamSetting.h"
#include "Assets/startup/PlaySoundOnTriggerEntry.h"
#include "Assets/startup/RemoveSnow.h"
#include "Assets/startup/RenderFrontThanWidgets.h"
#include "Assets/startup/ScreenControllerLayout.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/SplashLoading.h"
#include "Assets/startup/SplashSceneController.h"
#include "Assets/startup/StartSoundHandler.h"
#include "Assets/startup/TestBed.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/TumbleWeedIndiv.h"
#include "Assets/startup/TweenRotation360.h"
#include "Assets/startup/UIAnimationEventPlaySound.h"
#include "Assets/startup/UIBGMPlayer.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/startup/VUXCrashReport.h"
#include "Assets/startup/WWWDownloader.h"
#include "Assets/startup/WaveMotion.h"
#include "Assets/startup/WebMediator.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Material.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The title screen's dialogs and the download progress panel, which tests define on their own.
#define STARTUP_DIALOG_CLASSES(X)                                                                            \
    X(DialogController)                                                                                      \
    X(InitialDialogController)                                                                               \
    X(InitialButtonEventThrower)                                                                             \
    X(DownloadProgressManager)

// The start-up's other script classes; the hub's scripts come after the player's first screens.
#define STARTUP_FIRST_CLASSES(X)                                                                             \
    X(WWWDownloader)                                                                                         \
    X(BundleDataClass)
// These lists hold names and no code: the macro passed as X decides what becomes of a name. Each
// list is expanded twice in this file, once to declare the classes' definitions and once to run
// them, so one entry serves both and the two cannot drift apart. A class belongs in one list,
// once, since a second entry would define it a second time.
#define STARTUP_LOGIN_CLASSES(X)                                                                             \
    X(AssetBundleManager)                                                                                    \
    X(GameManager)                                                                                           \
    X(InitialPlayerInfo)
// The entries run in the order written, after the hub's scripts. Two of them are qualified names,
// such as VuxSoundEffect::SoundEffectLoader, so a macro passed as X has to cope with a "::" in its
// argument and cannot simply paste it onto another token. To add a class, write its
// ORVEX_SCRIPT_CLASS body beside its methods, as SplashLoading does, include its header above and
// add its line here; the body alone does not get the class into the image.
#define STARTUP_SCENE_CLASSES(X)                                                                             \
    X(GameSettings)                                                                                          \
    X(BackKeyEventHandler)                                                                                   \
    X(ButtonEventThrower)                                                                                    \
    X(CheckEventThrower)                                                                                     \
    X(SliderEventThrower)                                                                                    \
    X(ScreenControllerLayout)                                                                                \
    X(FadeOut)                                                                                               \
    X(RemoveSnow)                                                                                            \
    X(WaveMotion)                                                                                            \
    X(FrictionOverride)                                                                                      \
    X(RenderFrontThanWidgets)                                                                                \
    X(TumbleWeedIndiv)                                                                                       \
    X(TweenRotation360)                                                                                      \
    X(CarCard)                                                                                               \
    X(CarPartCard)                                                                                           \
    X(SingletonMarker)                                                                                       \
    X(IOSLogPrinter)                                                                                         \
    X(SplashLoading)                                                                                         \
    X(SplashSceneController)                                                                                 \
    X(BuildVersion)                                                                                          \
    X(VUXCrashReport)                                                                                        \
    X(WebMediator)                                                                                           \
    X(TransitionManager)                                                                                     \
    X(LoadingScreenController)                                                                               \
    X(LoadMenuManager)                                                                                       \
    X(MainMenuManager)                                                                                       \
    X(LockerManager)                                                                                         \
    X(OrthographyCamSetting)                                                                                 \
    X(VuxSoundEffect::SoundEffectLoader)                                                                     \
    X(VuxSoundEffect::UISoundEffectPlayer)                                                                   \
    X(UIAnimationEventPlaySound)                                                                             \
    X(UIBGMPlayer)                                                                                           \
    X(AudioHandler)                                                                                          \
    X(PlaySoundOnTriggerEntry)                                                                               \
    X(StartSoundHandler)                                                                                     \
    X(TestBed)

// Declares the definitions whose bodies stand in the classes' own source files, such as the
// ORVEX_SCRIPT_CLASS block of TestBed. This has to happen before the functions below use them, and
// in the namespace Game rather than in the unnamed one that follows: a declaration in there would
// name something local to this file, and the bodies elsewhere would not match it.
STARTUP_DIALOG_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
STARTUP_FIRST_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
STARTUP_LOGIN_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
STARTUP_SCENE_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

// The title screen's dialog and the download progress panel.
void DefineDialogClasses(Orvex::ManagedImage& image, const char* nameSpace) {
    // Kept as a function of its own because the dialogs are defined between two other lists. The
    // parameters keep the names image and nameSpace, which are also the names the
    // ORVEX_SCRIPT_CLASS bodies work with.
    STARTUP_DIALOG_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

// The game's own classes have no namespace.
void DefineStartupScripts(Orvex::ManagedImage& image) {
    // One pointer goes to the delegates, the dialogs and the hub's scripts alike, so what is
    // defined from here shares one namespace.
    const char* const nameSpace = "";
    // The delegate types enter the image ahead of the script classes, so a class defined further
    // down that has a field or a method using one of them finds it already there. The type
    // argument and the string are separate: the compiler checks that the type exists but not that
    // the string matches it, so renaming a delegate means changing both. OnDownloadComplete and
    // OnLanguageComplete are declared in this file's header, the others in included ones.
    DefineDelegate<OnDownloadComplete>(image, nameSpace, "OnDownloadComplete");
    DefineDelegate<OnLanguageComplete>(image, nameSpace, "OnLanguageComplete");
    DefineDelegate<OnAssetBundle>(image, nameSpace, "OnAssetBundle");
    DefineDelegate<OnBundleDownloaded>(image, nameSpace, "OnBundleDownloaded");
    DefineDelegate<OnTransformLoaded>(image, nameSpace, "OnTransformLoaded");
    DefineDelegate<OnCarPrefabDataLoaded>(image, nameSpace, "OnCarPrefabDataLoaded");
    DefineDelegate<OnTextureLoaded>(image, nameSpace, "OnTextureLoaded");
    DefineDelegate<OnAudioLoaded>(image, nameSpace, "OnAudioLoaded");
    DefineDelegate<OnObjectsLoaded>(image, nameSpace, "OnObjectsLoaded");
    DefineDelegate<OnBackKeyEvent>(image, nameSpace, "OnBackKeyEvent");
    DefineDelegate<OnPrefabLoaded>(image, nameSpace, "OnPrefabLoaded");
    DefineDelegate<OnMenuLoaded>(image, nameSpace, "OnMenuLoaded");
    // From here the sequence is the downloader and bundle data, the dialogs, the login classes,
    // the hub's scripts and last the scene classes. Moving a class to another list therefore
    // changes when it is defined relative to the hub's scripts: GameManager comes before them,
    // MainMenuManager after.
    STARTUP_FIRST_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    DefineDialogClasses(image, nameSpace);
    STARTUP_LOGIN_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    DefineHubScripts(image, nameSpace);
    STARTUP_SCENE_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

// Brings up the start-up's assembly together with those it builds on. It needs a domain that
// already exists, because the pointer from GetDomain() is used at once. Call it once per domain:
// the widget kit and the data store are looked up before they are registered, whereas the
// start-up's own image is registered outright.
void RegisterStartupScripts() {
    // The completions keep their closures in the kit's classes; the start-up's classes hold the
    // widget kit's and the data store's, whose assemblies come first, each defined once: a second
    // definition leaves components of the first one's classes unfound by their type.
    RegisterKitAssembly();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // A null result means that the assembly is not in the domain yet. In a fresh domain both
    // lookups give null and both registrations run; if a test has already registered the widget
    // kit by itself, the first lookup finds it and just the data store is added. The two checks
    // are independent, so either assembly may be there without the other.
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    if (domain->OpenAssembly(kDataAssemblyName) == nullptr)
        RegisterDataScripts();
    // Comes before RegisterImage() because registering the image runs DefineStartupScripts(), and
    // with it DefineHubScripts(): the hub's calls are in place by the time its classes are
    // defined.
    InstallHubStartupCalls();
    // The image's name is given without the extension and the assembly's with it, as
    // kStartupAssemblyName. The two are spelled out separately, so a rename has to change both.
    // The function is passed as a pointer and supplies the classes when the image is registered.
    domain->RegisterImage("Assembly-Startup", kStartupAssemblyName, &DefineStartupScripts);
}

} // namespace Game
