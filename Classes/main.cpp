// The player program: brings the runtime up, reads its options, checks its allocators, reports
// memory, then runs the application shell over the bundle's data folder; when asked, it unloads
// the level before a given frame and ends after a number of frames. With -fetch it only fetches
// the URL, printing what arrives, and exits. With -bundle and -asset it places the named game
// object of the asset bundle at the URL in the running level, through the bundle disk cache. With
// -gameservices the Game Center platform talks to the local game service kept in that file. With
// -serverInfoUrl it asks that server-information endpoint at the first frame and prints
// what it answered. The game's settings file is read from the library folder when there is one; its
// store receipt key opens the store.
//
//   Pipkar [-frames N] [-unloadlevel N] [-data folder] [-fetch URL] [-bundle URL -asset name]
//          [-serverInfoUrl URL] [-batchmode] [-help] (PlayerCommandLine)
#include "Assets/net/Common/GameSettings.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "Assets/garage/CarEffectCloser.h"
#include "Assets/garage_data/CarInfoPopupOpener.h"
#include "Assets/missions/LeagueWorldRankCloseDoor.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/shop/GachaOpenerView.h"
#include "Assets/startup/StartupDoors.h"
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Classes/OrvexMain.h"
#include "Classes/OrvexShellOperations.h"
#include "Classes/PlayerBundleShellOperations.h"
#include "Classes/PlayerCommandLine.h"
#include "Classes/PlayerFetch.h"
#include "Classes/PlayerLinkedAreas.h"
#include "Classes/PlayerServerInfo.h"
#include "Classes/PlayerShellOperations.h"
#include "Classes/RuntimeSelfCheck.h"
#include "Classes/ShellPlatformServices.h"
#include "Game/DemoPicture.h"
#include "Game/DemoRenderLoop.h"
#include "Platform/AppFramework/TerminationSignals.h"
#include "Platform/GameServices/GameService.h"
#include "Platform/StoreKit/PaymentQueue.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/BundleIdentifier.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureModule.h"
#include "Runtime/Loading/EngineLoadingServices.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/EngineCoroutineWaits.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Web/HardwareReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// Mesa's shader compiler, the desktop's message bus, the X client and the web view's libraries
// (its script engine, GLib's type tables and the font cache) keep what they allocate until the
// process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:libdbus\nleak:libxcb\nleak:libjavascriptcoregtk-4.1.so\nleak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\nleak:libfontconfig.so\n";
}
// Their summary at exit is no line of the program's.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

constexpr const char* kGameSettingsFileName = "game.settings";
constexpr const char* kRunLogFileName = "Pipkar.log";

std::unique_ptr<Orvex::PlayerShellOperations>
MakeShellOperations(const Orvex::PlayerCommandLine& commandLine) {
    using namespace Orvex;
    if (HasOption("bundle"))
        return std::make_unique<PlayerBundleShellOperations>(
            commandLine.GetFrameLimit(), commandLine.GetUnloadFrame(), GetFirstOptionValue("bundle"),
            GetFirstOptionValue("asset"));
    return std::make_unique<PlayerShellOperations>(commandLine.GetFrameLimit(), commandLine.GetUnloadFrame());
}

// The program's own services for the engine, installed before the shell starts it.
void InstallPlayerServices() {
    using namespace Orvex;
    static EngineLoadingServices loading;
    InstallModuleInterface<LoadingServices>(&loading);
    static ShellPlatformServices platform;
    InstallModuleInterface<PlatformServices>(&platform);
    // The demo's data brings its picture and is drawn by the demo's loop; the game's scenes are
    // drawn by their own cameras alone.
    if (IsRegularFile(AppendPathName(GetDataPath(), DemoPicture::kFileName))) {
        static DemoRenderLoop renderLoop;
        InstallModuleInterface<RenderLoopServices>(&renderLoop);
    } else {
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
    }
    static ShellWWWConnectionServices connections;
    InstallModuleInterface<WWWConnectionServices>(&connections);
    static EngineCoroutineWaits coroutineWaits;
    InstallModuleInterface<CoroutineWaitServices>(&coroutineWaits);
    static HardwareReport hardwareReport;
    InstallModuleInterface<HardwareReportServices>(&hardwareReport);
    // Before the device is made, so that its sheet look-ups and texture environments are the
    // shader system's.
    ShaderLang::InstallShaderLangServices();
    ShaderLang::ShaderLanguageServices::Install(true);
    Texture::ConnectQualitySettings();
    ScreenManager::ConnectQualitySettings();
    // Formats the GPU cannot take are converted by the texture area's blitter before upload; texture
    // environments without a texture bind the built-in default of their dimension.
    InstallTextureModule();
    // The scripts' preferences, kept from run to run in the application's library folder.
    static PlayerPrefsStore preferences(
        PlayerPrefsStore::GetPreferencesPath(GetLibraryFolder(), kBundleIdentifier));
    InstallModuleInterface<PlayerPrefs>(&preferences);
}

const Orvex::ModuleDoor kPlayerServicesDoors[] = {
    {"LoadingServices", &Orvex::IsModuleInterfaceInstalled<Orvex::LoadingServices>},
    {"PlatformServices", &Orvex::IsModuleInterfaceInstalled<Orvex::PlatformServices>},
    {"RenderLoopServices", &Orvex::IsModuleInterfaceInstalled<Orvex::RenderLoopServices>},
    {"WWWConnectionServices", &Orvex::IsModuleInterfaceInstalled<Orvex::WWWConnectionServices>},
    {"CoroutineWaitServices", &Orvex::IsModuleInterfaceInstalled<Orvex::CoroutineWaitServices>},
    {"HardwareReportServices", &Orvex::IsModuleInterfaceInstalled<Orvex::HardwareReportServices>},
    {"ShaderParseServices", &Orvex::IsModuleInterfaceInstalled<Orvex::ShaderParseServices>},
    {"PlayerPrefs", &Orvex::IsModuleInterfaceInstalled<Orvex::PlayerPrefs>},
};
const Orvex::ModuleAreaDoors kPlayerServices{"the player program", kPlayerServicesDoors};

const Orvex::ModuleDoor kCanvasUIDoors[] = {
    {"Graphic::SetMarkLayoutForRebuildDoor", &OrvexEngine::UI::Graphic::HasMarkLayoutForRebuildDoor},
};
const Orvex::ModuleAreaDoors kCanvasUI{"the canvas UI library", kCanvasUIDoors};

// The animator's script API, which the canvas controls' animation transition triggers through.
const Orvex::ModuleDoor kAnimatorScriptDoors[] = {
    {"Selectable::SetAnimatorDoor", &OrvexEngine::UI::Selectable::HasAnimatorDoor},
};
const Orvex::ModuleAreaDoors kAnimatorScript{"the animator's script API", kAnimatorScriptDoors};

// The game's settings file in the library folder (the servers' endpoint, link keys, hub values), kept
// by the run command. Without one the game starts with no servers; one that cannot be used ends the
// run, its error naming the file and line, never a value.
bool LoadGameSettings() {
    const std::string path = Orvex::AppendPathName(Orvex::GetLibraryFolder(), kGameSettingsFileName);
    std::error_code absent;
    if (!std::filesystem::exists(path, absent))
        return true;
    std::string error;
    // The hub SDK reads its own values (endpoints, trust anchors, the chat's) from the same file.
    if (!Game::Common::GameSettings::Load(path, error) || !Mirven::MirvenSettings::Settings().Load(path, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    Orvex::PrintfConsole("Settings: %s\n", path.c_str());
    return true;
}

// The run's log in the library folder, started afresh each run: the lines only a user looking into
// a run needs. Without a library folder, or where it cannot be written, they stay on the terminal.
void OpenRunLog() {
    const std::string library = Orvex::GetLibraryFolder();
    if (library.empty())
        return;
    const std::string folder = Orvex::AppendPathName(library, "Logs");
    const std::string path = Orvex::AppendPathName(folder, kRunLogFileName);
    if (Orvex::CreateDirectoryIfMissing(folder) && Orvex::OpenLogFile(path))
        Orvex::PrintfConsole("Log: %s\n", path.c_str());
    else
        std::fprintf(stderr, "warning: the log %s cannot be written; its lines stay here\n", path.c_str());
}

// The store's catalogue beside its ledger, "identifier price locale" a line, as the run's script
// writes it from the game server's products; a line of other fields is skipped.
void AddStoreCatalogue(Orvex::PaymentQueue& queue, const std::string& library) {
    std::ifstream catalogue(library + "/StoreCatalogue.txt");
    std::string line;
    while (std::getline(catalogue, line)) {
        std::istringstream fields(line);
        Orvex::StoreProduct product;
        std::string extra;
        if (fields >> product.productIdentifier >> product.price >> product.priceLocale && !(fields >> extra)) {
            product.localizedTitle = product.productIdentifier;
            queue.addProduct(std::move(product));
        }
    }
}

// The store's queue: its ledger in the library folder, its receipts signed with the settings' key,
// never one of the program's own, its products the catalogue's. Set before anything asks the hub's
// store helper for its instance, which keeps the queue it first finds; without a key, or a library
// folder, the store stays unavailable. Never destroyed: the helper that holds it never is.
void InstallStoreQueue() {
    const std::string key = Game::Common::GameSettings::Get(Game::Common::GameSettings::kStoreReceiptKey);
    const std::string library = Orvex::GetLibraryFolder();
    if (key.empty() || library.empty())
        return;
    static Orvex::PaymentQueue* const queue = new Orvex::PaymentQueue(library, key);
    AddStoreCatalogue(*queue, library);
    Orvex::PaymentQueue::setDefaultQueue(queue);
}

} // namespace

int main(int argc, char** argv) {
    using namespace Orvex;
    // A Ctrl-C during start-up ends the run once the application is up, as one later does.
    TerminationSignals::HoldUntilWatched();
    RuntimeInitialize(true);
    StoreCommandLine(argc, argv);

    PlayerCommandLine commandLine;
    const PlayerCommandLine::Outcome outcome = commandLine.Read();
    for (const std::string& warning : commandLine.GetWarnings())
        std::fprintf(stderr, "%s\n", warning.c_str());
    if (outcome != PlayerCommandLine::Outcome::Run) {
        if (outcome == PlayerCommandLine::Outcome::Misuse)
            std::fprintf(stderr, "%s\n", commandLine.GetError().c_str());
        std::fprintf(stderr, "%s\n", PlayerCommandLine::GetUsage(argv[0]).c_str());
        return outcome == PlayerCommandLine::Outcome::Help ? 0 : 2;
    }
    if (HasOption("bundle") != HasOption("asset")) {
        std::fprintf(stderr, "error: -bundle and -asset go together\n%s\n",
                     PlayerCommandLine::GetUsage(argv[0]).c_str());
        return 2;
    }
    if (!commandLine.GetDataFolder().empty()) {
        SetDataFolderOverride(commandLine.GetDataFolder());
        SetBundleFolderOverride(commandLine.GetDataFolder());
    }
    if (!commandLine.GetGameServicesFile().empty()) {
        std::string error;
        if (!GameService::Enable(commandLine.GetGameServicesFile(), error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
    }
    if (!LoadGameSettings())
        return 1;
    InstallStoreQueue();
    SetVerboseConsole(HasOption("verbose"));
    OpenRunLog();
    PrintfConsole("Run: %s, data folder: %s\n", IsInteractiveRun() ? "interactive" : "batch mode",
                  GetDataPath().c_str());

    if (!RunRuntimeSelfCheck())
        return 1;
    {
        TempString overview;
        GetMemoryManager().AppendMemoryOverview(overview);
        PrintfLogFile("%s", overview.c_str());
    }
    if (HasOption("fetch")) {
        TerminationSignals::StopHolding();
        return RunPlayerFetch(GetFirstOptionValue("fetch"));
    }
    InstallPlayerServices();
    // Checked once the shell's start-up has run, at the first frame.
    DeclareLinkedAreas();
    DeclareModuleAreaDoors(kPlayerServices);
    DeclareModuleAreaDoors(kCanvasUI);
    DeclareModuleAreaDoors(kAnimatorScript);
    DeclareModuleAreaDoors(OrvexShellOperations::GetDoors());
    DeclareModuleAreaDoors(Game::GetRequestErrorDoors());
    DeclareModuleAreaDoors(Game::GetStoreDoors());
    DeclareModuleAreaDoors(Game::GetStorePurchaseDoors());
    DeclareModuleAreaDoors(Game::GetFriendDoors());
    DeclareModuleAreaDoors(Game::GetGarageDataDoors());
    DeclareModuleAreaDoors(Game::GetShopDoors());
    DeclareModuleAreaDoors(Game::GetCarInfoPopupDoors());
    DeclareModuleAreaDoors(Game::GetCarEffectDoors());
    DeclareModuleAreaDoors(Game::GetLeagueWorldRankCloseDoors());
    static const std::unique_ptr<PlayerShellOperations> shell = MakeShellOperations(commandLine);
    if (!commandLine.GetScreenshotPath().empty())
        shell->SetScreenshot(commandLine.GetScreenshotPath(), commandLine.GetScreenshotFactor(),
                             commandLine.GetScreenshotFrame());
    if (!commandLine.GetServerInfoURL().empty())
        shell->SetFirstFrameCall(&AskServerInfo);
    SetShellOperations(shell.get());
    return OrvexMain(argc, argv);
}
