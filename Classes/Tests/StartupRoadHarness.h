// Classes/Tests/StartupRoadHarness.h
#pragma once
// The game's title scene on the real engine's scripts and frames under a stepped game clock, its
// server information and start-up bundles served by the asset host on loopback and fetched through
// the shell's connections and the versioned bundle cache; for the start-up's tests and benchmarks.
#include "Assets/kit/GameClock.h"
#include "Assets/startup/GameManager.h"
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ScriptBindings/EngineCoroutineWaits.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
class GameObject;
} // namespace Orvex

namespace Game {

struct AssetBundleManager;
struct DownloadProgressManager;
struct InitialDialogController;

// Once per program, before the first harness: the engine's scripting environment with the server
// link's and the start-up's scripts.
void SetUpStartupRoadEnvironment();
void TearDownStartupRoadEnvironment();

// A bundle of its own name holding one text asset, as a downloadable container; bundles list their
// assets by lower-case name, as the content tools write them. The text is padded with letters to
// the payload's size.
std::string StartupBundleContainer(const std::string& tag, const std::string& assetName = "text",
                                   const std::string& contents = "", size_t payloadBytes = 0);

class StartupRoadHarness {
public:
    using Json = nlohmann::ordered_json;
    static constexpr double kFrameSeconds = 0.05;

    StartupRoadHarness();
    ~StartupRoadHarness();
    StartupRoadHarness(const StartupRoadHarness&) = delete;
    StartupRoadHarness& operator=(const StartupRoadHarness&) = delete;

    // The title scene as the start-up finds it, with the server information at the host; false
    // when the information could not be written.
    bool StartScene(const Json& serverInfo);
    // Bundles a.orvex3d, b.orvex3d, ..., each its own; a CRC of 0 asks for no check.
    Json ServerInfo(const std::vector<std::pair<std::string, bool>>& bundles, int64_t version = 7,
                    const char* crc = "0", size_t payloadBytes = 0);
    bool WriteServed(const std::string& path, const std::string& bytes) const;

    void RunFrame();
    // Frames until the condition holds, at most the limit; whether it held.
    template <typename Condition>
    bool RunUntil(Condition condition, int frames = 2000) {
        for (int frame = 0; frame < frames && !condition(); ++frame)
            RunFrame();
        return condition();
    }
    size_t RequestsFor(const std::string& path) const;
    static std::string NetworkErrors();
    GameManagerState State() const { return m_Game->GetHubState(); }
    std::string Description() const;
    std::string DialogText() const;
    // The start-up has passed the downloads: the language texts are in and the login was asked for.
    bool PassedDownloads() const { return State() == GameManagerState::PassValidation; }

    // The title screen's widgets at their paths below the UI camera and its title panel.
    void AddTitleWidgets(Orvex::GameObject& camera, Orvex::GameObject& panel);
    void UnloadLeftBundles();
    static std::vector<int32_t> LoadedObjectIDs();
    void DestroyLoadedAssets();

    Orvex::PathNamePersistentManager m_Persistent;
    Orvex::TemporaryFolder m_Home;
    Orvex::TemporaryFolder m_Served;
    Orvex::RunLoop m_Loop;
    Orvex::ShellWWWConnectionServices m_Services{&m_Loop};
    Orvex::AssetHost m_Host{m_Served.Path()};
    SteppedClock m_Clock;
    Orvex::EngineCoroutineWaits m_Waits;
    Orvex::ScriptAssemblyManager m_Manager;
    // The objects of files alive before the case, which are not its own.
    std::vector<int32_t> m_LoadedBefore;
    Orvex::FrameManagers m_Frame;
    std::vector<Orvex::GameObject*> m_Objects;
    InitialDialogController* m_Dialog = nullptr;
    DownloadProgressManager* m_Progress = nullptr;
    AssetBundleManager* m_Bundles = nullptr;
    GameManager* m_Game = nullptr;
};

} // namespace Game
