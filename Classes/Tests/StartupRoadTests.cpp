// Classes/Tests/StartupRoadTests.cpp
// The game's start-up from the server information to the login, on the real engine's scripts and
// frames under a stepped game clock: the server information and the start-up bundles come from the
// asset host on loopback, through the shell's connections and the versioned bundle cache.
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/GameClock.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/WWWDownloader.h"
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/WWW.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/Tests/AssetBundleBuilder.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Platform/Device/Reachability.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/EngineCoroutineWaits.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Runtime/Web/BundleCache.h"
#include "Runtime/Web/CachingManager.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

// As for the connectors' scenes: socket threads, the objects kept across loads and coroutine
// records that a conservative scan may hold live; and the assets a bundle unloaded without its
// objects leaves loaded, as a player keeps them until it unloads unused assets.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n"
           "leak:Orvex::SerializedAssetFile::ReadObject\n";
}

namespace Game {
namespace {

using namespace Orvex;
using Json = nlohmann::ordered_json;

class StartupRoadEnvironment : public EngineSceneEnvironment {
public:
    void SetUp() override {
        // Before the engine's class list, which lists the bundle class without a factory otherwise.
        RegisterAssetBundleClassUnlessRegistered();
        EngineSceneEnvironment::SetUp();
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new StartupRoadEnvironment);

// A bundle of its own name holding one text asset, as a downloadable container; bundles list their
// assets by lower-case name, as the content tools write them.
std::string Container(const std::string& tag, const std::string& assetName = "text",
                      const std::string& contents = "") {
    auto* text = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    text->SetName(assetName.c_str());
    text->SetScript(contents.empty() ? ("text of " + tag).c_str() : contents.c_str());
    AssetBundleBuilder builder("CAB-" + tag);
    std::string listed = assetName;
    std::transform(listed.begin(), listed.end(), listed.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    builder.AddAsset(listed, *text);
    const std::string container = builder.WriteContainer(false);
    DestroyObjectHighLevel(text, true);
    return container;
}


class StartupRoad : public testing::Test {
protected:
    static constexpr double kFrameSeconds = 0.05;

    StartupRoad() : m_Manager(kMemManager, kCreateObjectDefault) {
        setenv("no_proxy", "127.0.0.1", 1);
        SetPersistentManager(&m_Persistent);
        SetApplicationHomeOverride(m_Home.Path());
        GetCachingManager().SetCurrentCache("Shared", BundleCache::kUnlimited);
        while (!GetCachingManager().IsReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        InstallModuleInterface<WWWConnectionServices>(&m_Services);
        GetModuleInterface<INetworkErrorCounter>().Reset();
        PartytrackPlugIn::Reset();
        BundleData::Reset();
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back(Tovrel::Components::kNetAssemblyName);
        names.emplace_back(kStartupAssemblyName);
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        m_Manager.OnLoaded(0);
        CreateBehaviourManagers();
        SetWorldPlaying(true);
    }
    ~StartupRoad() override {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyObjectHighLevel(*it, true);
        do
            ManagedHeap::Collect();
        while (ManagedHeap::RunPendingFinalizers() > 0);
        SetWorldPlaying(false);
        for (const PPtr<ScriptAsset>& script : m_Manager.GetScripts())
            DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
        DestroyBehaviourManagers();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
        Common::GameSettings::Clear();
        InstallModuleInterface<WWWConnectionServices>(nullptr);
        ReleasePreloadManager();
        GetCachingManager().GetCurrentCache().StopScan();
        SetApplicationHomeOverride(std::string());
        SetPersistentManager(nullptr);
    }

    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        const char* const components[] = {"Transform", nullptr};
        GameObject* made = CreateGameObjectWithComponents(name, components);
        if (parent != nullptr)
            made->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        m_Objects.push_back(made);
        return made;
    }
    template <typename T>
    T* Add(GameObject* gameObject) {
        const OrvexEngine::GameObject wrapper(
            reinterpret_cast<GameObjectLayout*>(GetOrCreateScriptingObject(gameObject)));
        return wrapper.AddComponent<T>();
    }

    // The title scene as the start-up finds it, with the server information at the host.
    void StartScene(const Json& serverInfo) {
        std::filesystem::create_directories(m_Served.Path("api/v1"));
        const std::string info = serverInfo.dump();
        ASSERT_TRUE(WriteBytesToFile(info.data(), info.size(), m_Served.Path("api/v1/ServerInfo")));
        Common::GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")}});
        GameObject* ui = Make("UI");
        GameObject* camera = Make("Camera", ui);
        GameObject* panel = Make("Panel", camera);
        m_Dialog = Add<InitialDialogController>(Make("Dialog", panel));
        m_Progress = Add<DownloadProgressManager>(Make("DownloadProgress", panel));
        GameObject* managers = Make("Managers");
        m_Bundles = Add<AssetBundleManager>(managers);
        Add<WWWDownloader>(managers);
        m_Game = Add<GameManager>(managers);
        RunFrame();
    }

    // Bundles a.orvex3d, b.orvex3d, ..., each its own; a CRC of 0 asks for no check.
    Json ServerInfo(const std::vector<std::pair<std::string, bool>>& bundles, int64_t version = 7,
                    const char* crc = "0") {
        Json list = Json::object();
        for (const auto& [name, cache] : bundles) {
            const std::string container = Container(name);
            EXPECT_TRUE(WriteBytesToFile(container.data(), container.size(), m_Served.Path(name)));
            list[name] = {{"ver", version}, {"crc", crc}, {"cache", cache}, {"InitDownload", true},
                          {"length", 1}};
        }
        return {{"asset_url", m_Host.GetURL("/")}, {"server_name", "local"}, {"record_enable", false},
                {"language_info", {{"Language", Json::array()}}}, {"request_timeout", 5000},
                {"auth_server", {{"ip", "127.0.0.1"}, {"port", 1}}}, {"bundle_list", list}};
    }

    void RunFrame() {
        m_Clock.Step(kFrameSeconds);
        m_Loop.RunOneTurn(2);
        UpdateAllWebStreams();
        GetPreloadManager().UpdateFromPlayerLoop();
        m_Frame.GetTime().Update();
        GetBehaviourManager()->Update();
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunFixedStep);
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunEndOfFrame);
    }
    // Frames until the condition holds, at most the limit; whether it held.
    template <typename Condition>
    bool RunUntil(Condition condition, int frames = 2000) {
        for (int frame = 0; frame < frames && !condition(); ++frame)
            RunFrame();
        return condition();
    }
    size_t RequestsFor(const std::string& path) const {
        size_t count = 0;
        for (const AssetHostRequest& request : m_Host.GetRequests())
            count += request.target == path ? 1 : 0;
        return count;
    }
    static std::string NetworkErrors() {
        std::string text;
        for (const auto& [code, details] : GetModuleInterface<INetworkErrorCounter>().NetworkError())
            for (const auto& [detail, count] : details)
                text += "\n" + code + ": " + detail + " x" + std::to_string(count);
        return text;
    }
    GameManagerState State() const { return m_Game->GetHubState(); }
    std::string Description() const {
        return m_Game->m_DescriptionShown ? ManagedStringToUTF8(m_Game->m_Description) : std::string();
    }
    std::string DialogText() const { return ManagedStringToUTF8(m_Dialog->m_Message); }
    // The start-up has passed the downloads: the language texts are in and the login was asked for.
    bool PassedDownloads() const { return State() == GameManagerState::PassValidation; }

    PathNamePersistentManager m_Persistent;
    TemporaryFolder m_Home;
    TemporaryFolder m_Served;
    RunLoop m_Loop;
    ShellWWWConnectionServices m_Services{&m_Loop};
    AssetHost m_Host{m_Served.Path()};
    SteppedClock m_Clock;
    EngineCoroutineWaits m_Waits;
    ScriptAssemblyManager m_Manager;
    FrameManagers m_Frame;
    std::vector<GameObject*> m_Objects;
    InitialDialogController* m_Dialog = nullptr;
    DownloadProgressManager* m_Progress = nullptr;
    AssetBundleManager* m_Bundles = nullptr;
    GameManager* m_Game = nullptr;
};

TEST_F(StartupRoad, ThreeBundlesReportTheirCountsThenCompletionAndTheLoginIsAskedFor) {
    StartScene(ServerInfo({{"a.orvex3d", false}, {"b.orvex3d", false}, {"c.orvex3d", false}}));
    m_Game->CheckAssetBundle();
    std::vector<std::pair<int32_t, int32_t>> counts;
    bool tipsStoppedEarly = false;
    ASSERT_TRUE(RunUntil([&] {
        const std::pair<int32_t, int32_t> now{m_Progress->m_Current, m_Progress->m_Total};
        if (now.second != 0 && (counts.empty() || counts.back() != now)) {
            counts.push_back(now);
            tipsStoppedEarly = tipsStoppedEarly || (m_Progress->m_TipsStopped && now.first < 3);
        }
        return PassedDownloads();
    })) << Description() << NetworkErrors();
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(counts, expected);
    EXPECT_FALSE(tipsStoppedEarly);
    EXPECT_TRUE(m_Progress->m_TipsStopped);
    EXPECT_FLOAT_EQ(m_Progress->m_Progress, 1.0f);
    EXPECT_EQ(Description(), "now loading...");
    for (const char* path : {"/a.orvex3d", "/b.orvex3d", "/c.orvex3d"})
        EXPECT_EQ(RequestsFor(path), 1u) << path;
    const std::vector<PartytrackPlugIn::Activity> events = {PartytrackPlugIn::FIRST_CDN_DOWNLOAD_START,
                                                            PartytrackPlugIn::FIRST_CDN_DOWNLOAD_END};
    EXPECT_EQ(PartytrackPlugIn::SentEvents(), events);
}

TEST_F(StartupRoad, AFailedBundleIsRetriedFromItsIndexAfterAPauseAndCounted) {
    std::atomic<int> refusals{1};
    m_Host.SetResponder([&](const AssetHostRequest& request, AssetHostBehaviour& behaviour) {
        if (request.target != "/b.orvex3d" || refusals.fetch_sub(1) <= 0)
            return false;
        behaviour = AssetHostBehaviour::Answer(404, "gone");
        return true;
    });
    StartScene(ServerInfo({{"a.orvex3d", false}, {"b.orvex3d", false}, {"c.orvex3d", false}}));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return RequestsFor("/b.orvex3d") == 1; }));
    ASSERT_TRUE(RunUntil([&] { return GetModuleInterface<INetworkErrorCounter>().GetCount(10031) == 1; }));
    const double failedAt = m_Clock.GetSeconds();
    ASSERT_TRUE(RunUntil([&] { return RequestsFor("/b.orvex3d") == 2; }));
    EXPECT_GE(m_Clock.GetSeconds() - failedAt, 1.0 - kFrameSeconds) << "the retry waits before it asks again";
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 1u) << "the bundle before the failed one is not fetched again";
    EXPECT_EQ(RequestsFor("/c.orvex3d"), 1u);
    EXPECT_EQ(GetModuleInterface<INetworkErrorCounter>().GetCount(10031), 1);
}

TEST_F(StartupRoad, ABundleWhoseChecksumDiffersIsRefusedAndCounted) {
    StartScene(ServerInfo({{"a.orvex3d", false}}, 7, "00c0ffee"));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return GetModuleInterface<INetworkErrorCounter>().GetCount(10031) == 1; }));
    const NetworkErrorTable table = GetModuleInterface<INetworkErrorCounter>().NetworkError();
    ASSERT_EQ(table.count("10031"), 1u);
    const std::string detail = table.at("10031").begin()->first;
    EXPECT_EQ(detail.rfind(m_Host.GetURL("/a.orvex3d") + ", ", 0), 0u) << detail;
    EXPECT_NE(detail.find("Provided c0ffee, calculated "), std::string::npos) << detail;
    EXPECT_FALSE(PassedDownloads());
}

TEST_F(StartupRoad, ASecondCheckFetchesNothingAndLoadsTheCacheableBundleFromTheCache) {
    StartScene(ServerInfo({{"a.orvex3d", false}, {"b.orvex3d", true}}));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    const std::string cacheableKey = m_Host.GetURL("/b.orvex3d") + "7";
    EXPECT_TRUE(m_Bundles->IsRegistered(cacheableKey));
    const size_t before = m_Host.GetRequests().size();
    m_Progress->m_Current = 0;
    m_Progress->m_Total = 0;
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(m_Host.GetRequests().size(), before + 1) << "only the server information is asked again";
    EXPECT_EQ(m_Progress->m_Total, 0) << "nothing to download shows no progress";
    EXPECT_TRUE(m_Bundles->IsRegistered(cacheableKey)) << "forgotten by the check, then loaded from the cache";
}

TEST_F(StartupRoad, AMalformedListOrNothingToFetchDecidesAtOnce) {
    Json info = ServerInfo({{"a.orvex3d", false}});
    info["bundle_list"]["a.orvex3d"]["crc"] = "not hex";
    StartScene(info);
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return m_Dialog->m_Visible; }, 20));
    EXPECT_EQ(DialogText(), "Can not find asset bundle list.");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "retry");
    EXPECT_EQ(State(), GameManagerState::CheckAssetBundle);
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 0u);

    Json none = ServerInfo({{"a.orvex3d", false}});
    none["bundle_list"]["a.orvex3d"]["InitDownload"] = false;
    const std::string text = none.dump();
    ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), m_Served.Path("api/v1/ServerInfo")));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }, 20));
    EXPECT_EQ(m_Progress->m_Total, 0);
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 0u);
}

TEST_F(StartupRoad, TheRetryOfTheMissingListPopUpRepeatsTheCheck) {
    StartScene(ServerInfo({{"a.orvex3d", false}}));
    // No endpoint: the server information cannot be asked for.
    Common::GameSettings::Clear();
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(m_Dialog->m_Visible);
    EXPECT_EQ(DialogText(), "Can not find asset bundle list.");
    Common::GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")}});
    m_Dialog->OnClick(InitialDialogController::Yes);
    EXPECT_FALSE(m_Dialog->m_Visible && DialogText() == "Can not find asset bundle list.");
    if (GetInternetReachability() == kNotReachable) {
        EXPECT_EQ(DialogText(), "Network Disconnected.") << "without a network the step waits, its state kept";
        EXPECT_EQ(State(), GameManagerState::CheckAssetBundle);
        return;
    }
    EXPECT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 1u);
}

TEST_F(StartupRoad, TheVersionCheckStopsAtAnEmergencyOrAnOfferedUpdate) {
    struct Case {
        const char* name;
        Json emergency;
        Json update;
        GameManagerState state;
        const char* text;
    };
    const Json optional80 = {{"message", "Update?"}, {"install_url", "https://x"}, {"ver", 80}, {"essential", false}};
    const Json optional81 = {{"message", "Update?"}, {"install_url", "https://x"}, {"ver", 81}, {"essential", false}};
    const Json essential = {{"message", "Must"}, {"install_url", "https://x"}, {"ver", 90}, {"essential", true}};
    const Json malformed = {{"message", "Must"}, {"install_url", "https://x"}, {"ver", "90"}, {"essential", true}};
    StartScene(ServerInfo({}));
    const Case cases[] = {
        {"emergency over update", "Down for a while", essential, GameManagerState::ServerEmergency, "Down for a while"},
        {"compulsory", nullptr, essential, GameManagerState::ClientUpdateForce, "Must"},
        {"below the offered version", nullptr, optional80, GameManagerState::PassValidation, nullptr},
        {"offered", nullptr, optional81, GameManagerState::ClientUpdateOrCancel, "Update?"},
        {"malformed", nullptr, malformed, GameManagerState::CheckAssetBundle, "Can not find asset bundle list."},
    };
    for (const Case& c : cases) {
        Json info = ServerInfo({});
        if (!c.emergency.is_null())
            info["emergency"] = {{"message", c.emergency}};
        info["update"] = c.update;
        const std::string text = info.dump();
        ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), m_Served.Path("api/v1/ServerInfo")));
        m_Dialog->m_Visible = false;
        m_Game->CheckAssetBundle();
        RunUntil([&] { return m_Dialog->m_Visible || PassedDownloads(); }, 20);
        EXPECT_EQ(State(), c.state) << c.name;
        if (c.text != nullptr)
            EXPECT_EQ(DialogText(), c.text) << c.name;
        else
            EXPECT_FALSE(m_Dialog->m_Visible) << c.name;
    }
    // "Cancel" of the offered update goes on to the downloads; without a network it asks again.
    Json info = ServerInfo({});
    info["update"] = optional81;
    const std::string text = info.dump();
    ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), m_Served.Path("api/v1/ServerInfo")));
    m_Game->CheckAssetBundle();
    ASSERT_EQ(State(), GameManagerState::ClientUpdateOrCancel);
    m_Dialog->OnClick(InitialDialogController::No);
    if (GetInternetReachability() != kNotReachable)
        EXPECT_TRUE(RunUntil([&] { return PassedDownloads(); }, 20));
    else
        EXPECT_EQ(DialogText(), "Network Disconnected.");
}

TEST_F(StartupRoad, TheLanguageTextsComeFromTheirBundleThroughTheLoadSlot) {
    Json info = ServerInfo({{"a.orvex3d", false}});
    const std::string texts = Container("StringTable.orvex3d", "English", "TITLE=Pipkar");
    ASSERT_TRUE(WriteBytesToFile(texts.data(), texts.size(), m_Served.Path("StringTable.orvex3d")));
    info["bundle_list"]["StringTable.orvex3d"] = {{"ver", 2}, {"crc", "0"}, {"cache", false}, {"InitDownload", false}};
    info["language_info"] = {{"Language", {"English", "Korean"}}};
    StartScene(info);
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(BundleData::LanguageFiles().at("English"), "TITLE=Pipkar");
    EXPECT_FALSE(BundleData::LanguageFiles().contains("Korean")) << "a text the bundle lacks is not stored";
    EXPECT_FALSE(m_Bundles->pendingReq);
    EXPECT_EQ(m_Bundles->m_numOfPendingRequest, 0);
}

bool g_RequestWaitedFor = false;

Orvex::ManagedCoroutine WaitForRequest(OrvexEngine::WWW request) {
    co_yield request.ToManagedObject();
    g_RequestWaitedFor = request.isDone();
}

TEST_F(StartupRoad, ACoroutineYieldingARequestResumesOnceItIsDone) {
    InstallModuleInterface<CoroutineWaitServices>(&m_Waits);
    StartScene(ServerInfo({}));
    const std::string text = "plain text";
    ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), m_Served.Path("plain.txt")));
    g_RequestWaitedFor = false;
    const OrvexEngine::WWW request = OrvexEngine::WWW::New(m_Host.GetURL("/plain.txt"));
    m_Game->Script().StartCoroutine(WaitForRequest(request).ToManagedObject());
    EXPECT_TRUE(RunUntil([&] { return g_RequestWaitedFor; }, 400));
    request.Dispose();
    InstallModuleInterface<CoroutineWaitServices>(nullptr);
}

TEST_F(StartupRoad, AScriptsRequestIsPolledUntilDoneAndRefusesUseOnceDisposed) {
    StartScene(ServerInfo({{"a.orvex3d", false}}));
    const std::string text = "plain text";
    ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), m_Served.Path("plain.txt")));
    const OrvexEngine::WWW plain = OrvexEngine::WWW::New(m_Host.GetURL("/plain.txt"));
    ASSERT_TRUE(RunUntil([&] { return plain.isDone(); }, 400));
    EXPECT_EQ(plain.error(), nullptr);
    EXPECT_FLOAT_EQ(plain.progress(), 1.0f);
    const std::vector<AssetHostRequest> requests = m_Host.GetRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().GetHeader("X-Orvex-Version"), "4.6.5f1");
    plain.Dispose();
    plain.Dispose();
    std::string raised = "none";
    try {
        plain.isDone();
    } catch (...) {
        ManagedObject* exception = nullptr;
        StoreCaughtException(&exception);
        raised = exception != nullptr ? ManagedStringToUTF8(static_cast<ManagedException*>(exception)->GetMessage())
                                      : "null";
    }
    EXPECT_EQ(raised, "WWW class has already been disposed.");

    const std::string url = m_Host.GetURL("/a.orvex3d");
    EXPECT_FALSE(OrvexEngine::Caching::IsVersionCached(url, 7));
    const OrvexEngine::WWW cached = OrvexEngine::WWW::LoadFromCacheOrDownload(url, 7, 0);
    ASSERT_TRUE(RunUntil([&] { return cached.isDone(); }, 400));
    ASSERT_TRUE(cached.assetBundle());
    EXPECT_FALSE(cached.texture()) << "a cached request hands out only its bundle";
    cached.assetBundle().Unload(true);
    cached.Dispose();
    EXPECT_TRUE(OrvexEngine::Caching::IsVersionCached(url, 7));
    EXPECT_TRUE(OrvexEngine::Caching::CleanCache());
    EXPECT_FALSE(OrvexEngine::Caching::IsVersionCached(url, 7));
}

// The request-error pop-ups as the screens' area would show them.
struct RecordedPopups : RequestErrorHandler {
    void SetDisableScreen(bool show) override { shown.push_back(show ? "blocker on" : "blocker off"); }
    void ShowLogInRetryPopup(const std::string& message) override { shown.push_back("retry:" + message); }
    void ShowSystemErrorPopup(const std::string& key, bool needTerminate) override {
        shown.push_back((needTerminate ? "terminate:" : "system:") + key);
    }
    std::vector<std::string> shown;
};

TEST_F(StartupRoad, EachLoginAnswerShowsItsPopUpOrTakesItsStep) {
    RecordedPopups popups;
    InstallModuleInterface<RequestErrorHandler>(&popups);
    StartScene(ServerInfo({}));
    const bool reachable = GetInternetReachability() != kNotReachable;
    struct Case {
        int16_t code;
        const char* popup;
        GameManagerState state;
    };
    const Case cases[] = {
        {21001, "terminate:ERROR_UNDER_MAINTENANCE", GameManagerState::Init},
        {21002, "terminate:ERROR_CLIENT_VERSION_MISMATCH", GameManagerState::Init},
        {21004, "terminate:ERROR_BLOCKED_PLAYER", GameManagerState::Init},
        {20001, "terminate:", GameManagerState::Init},
        {10013, "retry:ERROR_DESERIALIZE_FAIL", GameManagerState::LoginFail},
        {10023, "retry:ERROR_DESERIALIZE_FAIL", GameManagerState::LoginFail},
        {10021, "retry:ERROR_LOG_IN_RETRY", GameManagerState::LoginFail},
        {10002, reachable ? "retry:ERROR_NETWORK_UNSTABLE" : "retry:ERROR_NETWORK_DISABLED", GameManagerState::LoginFail},
        {1, "blocker off", GameManagerState::LoginSuccess},
    };
    for (const Case& c : cases) {
        popups.shown.clear();
        m_Game->SetHubState(GameManagerState::Init);
        m_Game->OnLoginAnswer(true, c.code);
        EXPECT_EQ(popups.shown, std::vector<std::string>{c.popup}) << c.code;
        EXPECT_EQ(State(), c.state) << c.code;
    }

    popups.shown.clear();
    GameManager::isReAgreeMirvenHub = false;
    m_Game->OnLoginAnswer(true, 21005);
    EXPECT_TRUE(popups.shown.empty()) << "an invalid hub token starts the hub again, silently";
    EXPECT_TRUE(GameManager::isReAgreeMirvenHub);
    EXPECT_TRUE(MirvenHubPlugin::IsInitialized());
    EXPECT_EQ(MirvenHubPlugin::GetInitializedStoreType(), "APPLE");
    EXPECT_EQ(MirvenHubPlugin::GetInitializedVersion(), "1.6.5");

    popups.shown.clear();
    m_Game->OnLoginAnswer(true, 21003);
    EXPECT_EQ(popups.shown, std::vector<std::string>{"blocker off"});
    const std::vector<PartytrackPlugIn::Activity> nickname = {PartytrackPlugIn::FIRST_INPUT_NICKNAME};
    EXPECT_EQ(PartytrackPlugIn::SentEvents(), nickname);
    InstallModuleInterface<RequestErrorHandler>(nullptr);
}

TEST_F(StartupRoad, AStoreListFailureAsksForARetryUnlessTheListWasSkipped) {
    StartScene(ServerInfo({}));
    m_Game->LoadStoreItemDataFail(5);
    EXPECT_EQ(State(), GameManagerState::LoadStoreItemFail);
    EXPECT_EQ(DialogText(), "Failed To Load Item.\nError code : 5");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "Retry");
    EXPECT_EQ(m_Dialog->m_Type, InitialDialogController::OneButton);
    m_Game->LoadStoreItemDataFail(951);
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu");
}

} // namespace
} // namespace Game
