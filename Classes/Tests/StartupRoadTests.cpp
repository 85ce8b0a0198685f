// Classes/Tests/StartupRoadTests.cpp
// The game's start-up from the server information to the login, on the real engine's scripts and
// frames under a stepped game clock: the server information and the start-up bundles come from the
// asset host on loopback, through the shell's connections and the versioned bundle cache.
#include "Classes/Tests/StartupRoadHarness.h"

#include "Assets/hub/MirvenFBHelper.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/HubListenerDoor.h"
#include "Assets/data/DataStore.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/stage/game_track_info.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BuildVersion.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/SplashSceneController.h"
#include "Assets/startup/TestBed.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/WWW.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Tests/LostNetwork.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Graphics/ImageView.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Device/Reachability.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using namespace Orvex;
using Json = StartupRoadHarness::Json;

// Drives the title scene from the server information to the login and checks the requests, states,
// dialogs and texts on the way. A test writes what the host will serve, starts the scene, then
// sets a step going by calling the manager, clicking the dialog or sending a hub answer, and where
// the step takes time it runs frames until a condition holds. The tests share one scripting
// environment but have a harness each. Much of the game's state is static and outlives a harness,
// so values are set before use and many are put back afterwards.
class StartupRoadEnvironment : public testing::Environment {
public:
    void SetUp() override { SetUpStartupRoadEnvironment(); }
    void TearDown() override { TearDownStartupRoadEnvironment(); }
};

// The initialiser does the registering, so it has happened before main runs the tests. Google Test
// takes ownership of the environment and deletes it itself, so nothing here may delete the
// pointer.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new StartupRoadEnvironment);

// Google Test builds a new fixture for each test, so the host, the clock, the scene objects and
// the served folder start afresh every time. The harness is a base so that the tests can use its
// members by their bare names.
class StartupRoad : public testing::Test, protected StartupRoadHarness {};

TEST_F(StartupRoad, ThreeBundlesReportTheirCountsThenCompletionAndTheLoginIsAskedFor) {
    // The flag beside each name says whether the bundle may be kept in the versioned cache. The
    // defaults give version 7 and no checksum test.
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}, {"b.orvex3d", false}, {"c.orvex3d", false}})));
    m_Game->CheckAssetBundle();
    std::vector<std::pair<int32_t, int32_t>> counts;
    bool tipsStoppedEarly = false;
    // RunUntil evaluates this condition before each frame and once more at the end, so it doubles
    // as a sampler of the progress. A pair is stored only when it differs from the last one, so
    // 1/3, 1/3, 2/3 is stored as 1/3, 2/3. A total of 0 means that the progress has not been set
    // yet.
    ASSERT_TRUE(RunUntil([&] {
        const std::pair<int32_t, int32_t> now{m_Progress->m_Current, m_Progress->m_Total};
        if (now.second != 0 && (counts.empty() || counts.back() != now)) {
            counts.push_back(now);
            // The tips must keep running until the third bundle is reached. Tips already stopped
            // when the count changes to 1 or 2 set this flag, and it stays set.
            tipsStoppedEarly = tipsStoppedEarly || (m_Progress->m_TipsStopped && now.first < 3);
        }
        return PassedDownloads();
    })) << Description() << NetworkErrors();
    // The count starts at 1, so a sampled 0/3 would fail here just as a skipped or repeated number
    // would.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(counts, expected);
    EXPECT_FALSE(tipsStoppedEarly);
    EXPECT_TRUE(m_Progress->m_TipsStopped);
    EXPECT_FLOAT_EQ(m_Progress->m_Progress, 1.0f);
    EXPECT_EQ(Description(), "now loading...");
    for (const char* path : {"/a.orvex3d", "/b.orvex3d", "/c.orvex3d"})
        EXPECT_EQ(RequestsFor(path), 1u) << path;
    // The two marks frame the whole download: one start and one end for three bundles, in that
    // order.
    const std::vector<Activity> events = {Activity::FIRST_CDN_DOWNLOAD_START, Activity::FIRST_CDN_DOWNLOAD_END};
    EXPECT_EQ(Party::PartytrackData::instance().firstTimeData.activityHash, events);
}

TEST_F(StartupRoad, AFailedBundleIsRetriedFromItsIndexAfterAPauseAndCounted) {
    // The number of 404 answers still to give. It is atomic because the responder may run on a
    // thread of the host's own.
    std::atomic<int> refusals{1};
    m_Host.SetResponder([&](const AssetHostRequest& request, AssetHostBehaviour& behaviour) {
        // The path is tested first, so requests for the other bundles do not use up the refusal.
        // fetch_sub returns the value before the subtraction: the first request for b sees 1 and
        // is refused, the second sees 0 and gets the served file.
        if (request.target != "/b.orvex3d" || refusals.fetch_sub(1) <= 0)
            return false;
        // Filling in the behaviour and returning true replaces the host's own answer; returning
        // false leaves the request to the served folder.
        behaviour = AssetHostBehaviour::Answer(404, "gone");
        return true;
    });
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}, {"b.orvex3d", false}, {"c.orvex3d", false}})));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return RequestsFor("/b.orvex3d") == 1; }));
    // Waiting for the error count, and not just for the request, puts the start of the measured
    // pause at the frame in which the start-up noticed the failure.
    ASSERT_TRUE(RunUntil([&] { return GetModuleInterface<INetworkErrorCounter>().GetCount(10031) == 1; }));
    const double failedAt = m_Clock.GetSeconds();
    ASSERT_TRUE(RunUntil([&] { return RequestsFor("/b.orvex3d") == 2; }));
    // One frame of tolerance is allowed because the clock moves in steps of 0.05 s: the failure
    // can be noticed up to a frame after the pause began, so 0.95 s already counts as the full
    // second.
    EXPECT_GE(m_Clock.GetSeconds() - failedAt, 1.0 - kFrameSeconds) << "the retry waits before it asks again";
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 1u) << "the bundle before the failed one is not fetched again";
    EXPECT_EQ(RequestsFor("/c.orvex3d"), 1u);
    // The retry that succeeds neither adds to the count nor clears it.
    EXPECT_EQ(GetModuleInterface<INetworkErrorCounter>().GetCount(10031), 1);
}

TEST_F(StartupRoad, ABundleWhoseChecksumDiffersIsRefusedAndCounted) {
    // The checksum is hexadecimal text. It is valid, so the list is accepted and the bundle is
    // requested; it just does not match the container's bytes.
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}}, 7, "00c0ffee")));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return GetModuleInterface<INetworkErrorCounter>().GetCount(10031) == 1; }));
    const NetworkErrorTable table = GetModuleInterface<INetworkErrorCounter>().NetworkError();
    ASSERT_EQ(table.count("10031"), 1u);
    // The table maps an error code to a second map whose keys are the detail texts. One failure
    // has been counted, so the first key is the one wanted.
    const std::string detail = table.at("10031").begin()->first;
    // rfind with position 0 finds a match only at the very start, so this asks whether the detail
    // begins with the bundle's address and a comma.
    EXPECT_EQ(detail.rfind(m_Host.GetURL("/a.orvex3d") + ", ", 0), 0u) << detail;
    // The provided value is printed as a number, which drops the leading zeros of 00c0ffee. The
    // calculated value is left open because it depends on the container's bytes.
    EXPECT_NE(detail.find("Provided c0ffee, calculated "), std::string::npos) << detail;
    EXPECT_FALSE(PassedDownloads());
}

TEST_F(StartupRoad, ASecondCheckFetchesNothingAndLoadsTheCacheableBundleFromTheCache) {
    // One bundle of each kind: a may not be kept in the cache, b may. Neither is to be downloaded
    // twice, but b is also expected to be registered again after the second check.
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}, {"b.orvex3d", true}})));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    // A loaded bundle is registered under its address with the version appended directly, so
    // version 7 of b ends in "b.orvex3d7".
    const std::string cacheableKey = m_Host.GetURL("/b.orvex3d") + "7";
    EXPECT_TRUE(m_Bundles->IsRegistered(cacheableKey));
    const size_t before = m_Host.GetRequests().size();
    // The first check left its totals behind. Zeroing them makes a download shown by the second
    // check visible as a total other than 0.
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
    // A single entry with an unreadable checksum is enough to refuse the whole list, before any
    // bundle is requested.
    info["bundle_list"]["a.orvex3d"]["crc"] = "not hex";
    ASSERT_TRUE(StartScene(info));
    m_Game->CheckAssetBundle();
    // Twenty frames are one second of game time, so a decision that waited for a long pause or a
    // series of retries would miss the limit.
    ASSERT_TRUE(RunUntil([&] { return m_Dialog->m_Visible; }, 20));
    EXPECT_EQ(DialogText(), "Can not find asset bundle list.");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "retry");
    // The state stays at the bundle check, which is what lets the dialog's retry repeat that step.
    EXPECT_EQ(State(), GameManagerState::CheckAssetBundle);
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 0u);

    Json none = ServerInfo({{"a.orvex3d", false}});
    // The bundle stays in the list but is not marked for the start-up, so there is nothing to
    // download and the start-up passes straight on.
    none["bundle_list"]["a.orvex3d"]["InitDownload"] = false;
    // This overwrites the information StartScene wrote. Served paths have no leading slash, while
    // the paths given to RequestsFor have one.
    ASSERT_TRUE(WriteServed("api/v1/ServerInfo", none.dump()));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }, 20));
    EXPECT_EQ(m_Progress->m_Total, 0);
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 0u);
}

TEST_F(StartupRoad, TheRetryOfTheMissingListPopUpRepeatsTheCheck) {
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}})));
    // No endpoint: the server information cannot be asked for.
    Common::GameSettings::Clear();
    m_Game->CheckAssetBundle();
    // No frame is run before this: without an endpoint the check fails within the call and puts up
    // the dialog at once.
    ASSERT_TRUE(m_Dialog->m_Visible);
    EXPECT_EQ(DialogText(), "Can not find asset bundle list.");
    // With the endpoint back, the click that follows has everything it needs except perhaps a
    // network.
    Common::GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")}});
    m_Dialog->OnClick(InitialDialogController::Yes);
    // The dialog may rightly be visible again if the machine has no network, so the test rules out
    // the old message and not the dialog itself.
    EXPECT_FALSE(m_Dialog->m_Visible && DialogText() == "Can not find asset bundle list.");
    // Reachability is the machine's real state, not a scripted one, so the expected outcome
    // depends on where the test runs. Loopback alone does not count as a network for this step.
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
    // The running build is number 80, as the build line's test shows. An optional update to 80
    // therefore offers nothing and the start-up passes on, while one to 81 is offered.
    const Json optional80 = {{"message", "Update?"}, {"install_url", "https://x"}, {"ver", 80}, {"essential", false}};
    const Json optional81 = {{"message", "Update?"}, {"install_url", "https://x"}, {"ver", 81}, {"essential", false}};
    const Json essential = {{"message", "Must"}, {"install_url", "https://x"}, {"ver", 90}, {"essential", true}};
    // The version is text here instead of a number. That makes the information malformed, and it
    // ends in the missing-list dialog even though the update is marked essential.
    const Json malformed = {{"message", "Must"}, {"install_url", "https://x"}, {"ver", "90"}, {"essential", true}};
    ASSERT_TRUE(StartScene(ServerInfo({})));
    const Case cases[] = {
        {"emergency over update", "Down for a while", essential, GameManagerState::ServerEmergency, "Down for a while"},
        {"compulsory", nullptr, essential, GameManagerState::ClientUpdateForce, "Must"},
        {"below the offered version", nullptr, optional80, GameManagerState::PassValidation, nullptr},
        {"offered", nullptr, optional81, GameManagerState::ClientUpdateOrCancel, "Update?"},
        {"malformed", nullptr, malformed, GameManagerState::CheckAssetBundle, "Can not find asset bundle list."},
    };
    // The cases share one scene and follow one another, so each one replaces the served
    // information and runs the check again from whatever state the last case left.
    for (const Case& c : cases) {
        Json info = ServerInfo({});
        // A null emergency leaves the key out altogether. The update is present in each case, so
        // the first case holds both and shows that the emergency wins.
        if (!c.emergency.is_null())
            info["emergency"] = {{"message", c.emergency}};
        info["update"] = c.update;
        ASSERT_TRUE(WriteServed("api/v1/ServerInfo", info.dump()));
        // Hidden by hand so that the wait below cannot be ended by the previous case's dialog.
        m_Dialog->m_Visible = false;
        m_Game->CheckAssetBundle();
        // The result is not asserted here; a case that runs out of frames shows up in the state
        // and text checks below, which also give its name.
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
    ASSERT_TRUE(WriteServed("api/v1/ServerInfo", info.dump()));
    m_Game->CheckAssetBundle();
    // The state is read with no frame in between: the check asks for the server information and
    // judges it within the call.
    ASSERT_EQ(State(), GameManagerState::ClientUpdateOrCancel);
    // Declining an optional update must not end the start-up. The click still goes through the
    // network test, hence the two outcomes below.
    m_Dialog->OnClick(InitialDialogController::No);
    if (GetInternetReachability() != kNotReachable)
        EXPECT_TRUE(RunUntil([&] { return PassedDownloads(); }, 20));
    else
        EXPECT_EQ(DialogText(), "Network Disconnected.");
}

TEST_F(StartupRoad, TheLanguageTextsComeFromTheirBundleThroughTheLoadSlot) {
    Json info = ServerInfo({{"a.orvex3d", false}});
    // The asset is named after the language and its text becomes that language's entry. The
    // container holds English alone, although the information below also lists Korean.
    const std::string texts = StartupBundleContainer("StringTable.orvex3d", "English", "TITLE=Pipkar");
    ASSERT_TRUE(WriteServed("StringTable.orvex3d", texts));
    // Not marked for the start-up's downloads, so this bundle is fetched when the language texts
    // are loaded and not with a.
    info["bundle_list"]["StringTable.orvex3d"] = {{"ver", 2}, {"crc", "0"}, {"cache", false}, {"InitDownload", false}};
    info["language_info"] = {{"Language", {"English", "Korean"}}};
    ASSERT_TRUE(StartScene(info));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(BundleData::LanguageFiles().at("English"), "TITLE=Pipkar");
    EXPECT_FALSE(BundleData::LanguageFiles().contains("Korean")) << "a text the bundle lacks is not stored";
    // The load slot must be given back after the texts, with the number of waiting requests at 0,
    // because a slot left held would keep later loads from starting.
    EXPECT_FALSE(m_Bundles->pendingReq);
    EXPECT_EQ(m_Bundles->m_numOfPendingRequest, 0);
}

// Kept outside the coroutine so that the test can watch it from its frame loop.
bool g_RequestWaitedFor = false;

// The request is taken by value, so the coroutine's frame holds its own handle while it is
// suspended.
Orvex::ManagedCoroutine WaitForRequest(OrvexEngine::WWW request) {
    co_yield request.ToManagedObject();
    // Storing isDone instead of plain true makes an early resume fail: the flag would stay false
    // and the test would run out of frames.
    g_RequestWaitedFor = request.isDone();
}

TEST_F(StartupRoad, ACoroutineYieldingARequestResumesOnceItIsDone) {
    // The wait services must be in place before a coroutine yields a request. They belong to this
    // fixture, so they are withdrawn at the end of the test, before the fixture is destroyed.
    InstallModuleInterface<CoroutineWaitServices>(&m_Waits);
    ASSERT_TRUE(StartScene(ServerInfo({})));
    ASSERT_TRUE(WriteServed("plain.txt", "plain text"));
    g_RequestWaitedFor = false;
    const OrvexEngine::WWW request = OrvexEngine::WWW::New(m_Host.GetURL("/plain.txt"));
    m_Game->Script().StartCoroutine(WaitForRequest(request).ToManagedObject());
    EXPECT_TRUE(RunUntil([&] { return g_RequestWaitedFor; }, 400));
    request.Dispose();
    InstallModuleInterface<CoroutineWaitServices>(nullptr);
}

TEST_F(StartupRoad, AScriptsRequestIsPolledUntilDoneAndRefusesUseOnceDisposed) {
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}})));
    ASSERT_TRUE(WriteServed("plain.txt", "plain text"));
    const OrvexEngine::WWW plain = OrvexEngine::WWW::New(m_Host.GetURL("/plain.txt"));
    ASSERT_TRUE(RunUntil([&] { return plain.isDone(); }, 400));
    // A request that succeeded reports null for its error, not an empty text.
    EXPECT_EQ(plain.error(), nullptr);
    EXPECT_FLOAT_EQ(plain.progress(), 1.0f);
    const std::vector<AssetHostRequest> requests = m_Host.GetRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().GetHeader("X-Orvex-Version"), "4.6.5f1");
    plain.Dispose();
    // The second call is deliberate: disposing twice is allowed and must not raise, unlike the use
    // of a disposed request below.
    plain.Dispose();
    std::string raised = "none";
    // "none" remains if nothing is raised, and "null" means that something was caught without an
    // exception object being stored, so a failed comparison tells the cases apart.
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
    // The cache must not hold this version beforehand, or the request below would not show that
    // downloading is what fills it.
    EXPECT_FALSE(OrvexEngine::Caching::IsVersionCached(url, 7));
    const OrvexEngine::WWW cached = OrvexEngine::WWW::LoadFromCacheOrDownload(url, 7, 0);
    ASSERT_TRUE(RunUntil([&] { return cached.isDone(); }, 400));
    ASSERT_TRUE(cached.assetBundle());
    EXPECT_FALSE(cached.texture()) << "a cached request hands out only its bundle";
    // The bundle and the request are both given up before the cache is asked again, which shows
    // that the stored version depends on neither.
    cached.assetBundle().Unload(true);
    cached.Dispose();
    EXPECT_TRUE(OrvexEngine::Caching::IsVersionCached(url, 7));
    EXPECT_TRUE(OrvexEngine::Caching::CleanCache());
    EXPECT_FALSE(OrvexEngine::Caching::IsVersionCached(url, 7));
}

TEST_F(StartupRoad, AFormIsPostedWithItsBodyAndContentType) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    ASSERT_TRUE(WriteServed("post", "answered"));
    struct Case {
        bool withFile;
        const char* contentType;
    };
    // The same two fields are sent both times. Adding a file is what turns the body from a single
    // encoded line into separate parts.
    for (const Case& c : {Case{false, "application/x-www-form-urlencoded"}, Case{true, "multipart/form-data"}}) {
        const OrvexEngine::WWWForm form = OrvexEngine::WWWForm::New();
        form.AddField("name", "x y");
        form.AddField("id", "1");
        if (c.withFile)
            form.AddFile("picture", "PNG bytes", "face.png", "image/png");
        const OrvexEngine::WWW post = OrvexEngine::WWW::New(m_Host.GetURL("/post"), form);
        ASSERT_TRUE(RunUntil([&] { return post.isDone(); }, 400));
        EXPECT_EQ(post.error(), nullptr);
        post.Dispose();
        // Each post has finished before this is read, so the last request the host recorded is the
        // one just sent.
        const AssetHostRequest sent = m_Host.GetRequests().back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.GetHeader("X-Orvex-Version"), "4.6.5f1");
        const std::string contentType = sent.GetHeader("Content-Type");
        // Only the start is compared, because the multipart type is followed by its boundary.
        EXPECT_EQ(contentType.rfind(c.contentType, 0), 0u) << contentType;
        if (!c.withFile) {
            // The fields keep the order in which they were added, and the space in "x y" is sent
            // as a plus sign.
            EXPECT_EQ(sent.body, "name=x+y&id=1");
            continue;
        }
        // The boundary the header names is the one the body is cut by.
        const size_t quote = contentType.find('"');
        ASSERT_NE(quote, std::string::npos) << contentType;
        // The length leaves out both quotes. For a header ending in boundary="abc" the opening
        // quote is at 30 and the size is 35, so three characters are taken from 31: abc.
        const std::string boundary = contentType.substr(quote + 1, contentType.size() - quote - 2);
        EXPECT_EQ(sent.body.rfind("\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\n", 0), 0u)
            << sent.body;
        EXPECT_NE(sent.body.find("name=\"picture\"; filename=\"face.png\"\r\n\r\nPNG bytes"), std::string::npos);
        // The closing mark is the boundary with 8 characters around it: a line break and two
        // dashes before, two dashes and a line break after. Comparing the tail also shows that
        // nothing follows it.
        EXPECT_EQ(sent.body.substr(sent.body.size() - boundary.size() - 8), "\r\n--" + boundary + "--\r\n");
    }
}

// The request-error pop-ups as the screens' area would show them.
struct RecordedPopups : RequestErrorHandler {
    // Each call becomes one line in the list, so a single comparison checks which pop-ups came,
    // how many and in what order.
    void SetDisableScreen(bool show) override { shown.push_back(show ? "blocker on" : "blocker off"); }
    void ShowLogInRetryPopup(const std::string& message) override { shown.push_back("retry:" + message); }
    void ShowSystemErrorPopup(const std::string& key, bool needTerminate) override {
        // The prefix records whether the pop-up ends the game, which is the difference between an
        // error the player can dismiss and one that terminates.
        shown.push_back((needTerminate ? "terminate:" : "system:") + key);
    }
    std::vector<std::string> shown;
};

TEST_F(StartupRoad, EachLoginAnswerShowsItsPopUpOrTakesItsStep) {
    RecordedPopups popups;
    // The game looks its handler up as an installed interface. The recorder is local to this test,
    // so it has to be withdrawn before the test returns.
    InstallModuleInterface<RequestErrorHandler>(&popups);
    ASSERT_TRUE(StartScene(ServerInfo({})));
    // The answer 10002 is a network failure whose text depends on whether the machine has a
    // network now, so the expected key is chosen here.
    const bool reachable = GetInternetReachability() != kNotReachable;
    struct Case {
        int16_t code;
        const char* popup;
        GameManagerState state;
    };
    // Init in the state column means that the answer leaves the state alone, since the loop sets
    // Init before each one. The terminating errors do that, while the errors that can be retried
    // move to LoginFail so that a retry knows its step.
    const Case cases[] = {
        {21001, "terminate:ERROR_UNDER_MAINTENANCE", GameManagerState::Init},
        {21002, "terminate:ERROR_CLIENT_VERSION_MISMATCH", GameManagerState::Init},
        {21004, "terminate:ERROR_BLOCKED_PLAYER", GameManagerState::Init},
        {20001, "terminate:", GameManagerState::Init},
        {10013, "retry:ERROR_DESERIALIZE_FAIL", GameManagerState::LoginFail},
        {10023, "retry:ERROR_DESERIALIZE_FAIL", GameManagerState::LoginFail},
        {10021, "retry:ERROR_LOG_IN_RETRY", GameManagerState::LoginFail},
        {10002, reachable ? "retry:ERROR_NETWORK_UNSTABLE" : "retry:ERROR_NETWORK_DISABLED", GameManagerState::LoginFail},
        // The reception starts at once.
        {1, "blocker off", GameManagerState::GameDataReceive},
    };
    for (const Case& c : cases) {
        popups.shown.clear();
        m_Game->SetHubState(GameManagerState::Init);
        m_Game->OnLoginAnswer(true, c.code);
        // The whole list is compared, so a second pop-up for the same answer fails too.
        EXPECT_EQ(popups.shown, std::vector<std::string>{c.popup}) << c.code;
        EXPECT_EQ(State(), c.state) << c.code;
    }

    popups.shown.clear();
    // Cleared first, so that the expectation below shows the answer itself set it.
    GameManager::isReAgreeMirvenHub = false;
    m_Game->OnLoginAnswer(true, 21005);
    EXPECT_TRUE(popups.shown.empty()) << "an invalid hub token starts the hub again, silently";
    EXPECT_TRUE(GameManager::isReAgreeMirvenHub);
    EXPECT_NE(Mirven::MVAuth::sharedAuth(), nullptr) << "the hub client is made";
    EXPECT_EQ(MirvenHubBridge::instance().handler(), kHubCallbackObject);
    // The hub's restart made the bridge, which is shared by the whole program, so it is removed
    // before the next test can find it.
    MirvenHubBridge::destroyInstance();

    popups.shown.clear();
    m_Game->OnLoginAnswer(true, 21003);
    EXPECT_EQ(popups.shown, std::vector<std::string>{"blocker off"});
    // The marks gather over all the answers of this test: the reception that followed answer 1
    // left the first, and the nickname step of 21003 the second.
    const std::vector<Activity> events = {Activity::FIRST_GAMEDATA_DOWNLOAD_START, Activity::FIRST_INPUT_NICKNAME};
    EXPECT_EQ(Party::PartytrackData::instance().firstTimeData.activityHash, events);
    InstallModuleInterface<RequestErrorHandler>(nullptr);
}

TEST_F(StartupRoad, AStoreListFailureAsksForARetryUnlessTheListWasSkipped) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    m_Game->LoadStoreItemDataFail(5);
    EXPECT_EQ(State(), GameManagerState::LoadStoreItemFail);
    EXPECT_EQ(DialogText(), "Failed To Load Item.\nError code : 5");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "Retry");
    EXPECT_EQ(m_Dialog->m_Type, InitialDialogController::OneButton);
    // Code 951 stands for a skipped list. It is no failure to the start-up, which goes on to the
    // main menu instead of offering a retry.
    m_Game->LoadStoreItemDataFail(951);
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu");
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST_F(StartupRoad, ALoadedLevelRemovesTheSplashAtTheNextUpdateAndTheBuildLineNamesTheServer) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    OrvexEngine::GameObject splash("Splash");
    auto* controller = splash.AddComponent<SplashSceneController>();
    ASSERT_EQ(SplashSceneController::instance(), controller);
    OrvexEngine::GameObject build("BuildVersion");
    auto* label = build.AddComponent<UILabel>();
    // The build line writes to the label on its own object, so both components are added to the
    // same one.
    build.AddComponent<BuildVersion>();
    // Loading a level only raises a flag. The work is done by the next update, which is why the
    // flag is checked before and after a single frame.
    m_Game->OnLevelWasLoaded(1);
    EXPECT_TRUE(m_Game->levelLoaded);
    RunFrame();
    // The splash's own removal is its tests'; this harness does not run delayed destruction.
    EXPECT_FALSE(m_Game->levelLoaded);
    EXPECT_EQ(SplashSceneController::instance(), nullptr);

    m_Game->CheckAssetBundle();
    // The 80 in brackets is the build number the update check compares with, and the last word
    // names the server. The line is complete as soon as the check returns.
    EXPECT_EQ(ManagedStringToUTF8(label->text), "Build Version : 1.6.5(80) local");
    // Destroyed at once, because this harness would leave a delayed destruction undone and the
    // objects would stay for later tests.
    OrvexEngine::Object::DestroyImmediate(build);
    OrvexEngine::Object::DestroyImmediate(splash);
}

// Looks at the object's own switch and not at its parents', so a hidden parent does not make its
// child count as hidden. An object that does not exist counts as not shown.
bool Shown(const OrvexEngine::GameObject& object) {
    return object && object.activeSelf();
}

// A null component gives an empty object, which Shown reports as not shown, so a widget that was
// not found fails an expectation instead of crashing the test.
template <typename T>
OrvexEngine::GameObject ObjectOf(T* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : OrvexEngine::GameObject();
}

TEST_F(StartupRoad, TheTitleWidgetsAreFoundAndTheStatusLineShowsOnItsLabel) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    // The widgets are found by their paths when the scene starts. These checks come first because
    // the hidden ones below would otherwise pass for widgets that were not found at all.
    ASSERT_NE(m_Game->description, nullptr);
    ASSERT_NE(m_Game->bgDesc, nullptr);
    ASSERT_NE(m_Game->btnStart, nullptr);
    ASSERT_NE(m_Game->panelStart, nullptr);
    ASSERT_NE(m_Game->panelTestBed, nullptr);
    EXPECT_EQ(ManagedStringToUTF8(ObjectOf(m_Game->panelStart).name()), "Panel");
    EXPECT_FALSE(Shown(ObjectOf(m_Game->btnStart)));
    EXPECT_FALSE(Shown(ObjectOf(m_Game->btnStart).transform().Find("Label").gameObject())) << "hidden with its children";
    EXPECT_FALSE(Shown(ObjectOf(m_Game->panelTestBed)));
    EXPECT_TRUE(Shown(ObjectOf(m_Game->description)));
    EXPECT_FALSE(Shown(ObjectOf(m_Game->bgDesc)));
    // With no special country set, the English logo is the one that shows.
    EXPECT_TRUE(Shown(m_Game->m_goTitleLogoENG));
    EXPECT_FALSE(Shown(m_Game->m_goTitleLogoCN));
    EXPECT_FALSE(Shown(m_Game->m_goTitleLogoJP));

    m_Game->SetDescription(ManagedStringFromUTF8("loading..."));
    EXPECT_TRUE(Shown(ObjectOf(m_Game->bgDesc)));
    EXPECT_EQ(ManagedStringToUTF8(m_Game->description->text), "loading...");
    // An empty status hides the bar and the label but does not write to the label. Code that reads
    // the label's text can therefore still see the last message.
    m_Game->SetDescription(ManagedStringFromUTF8(""));
    EXPECT_FALSE(Shown(ObjectOf(m_Game->bgDesc)));
    EXPECT_EQ(ManagedStringToUTF8(m_Game->description->text), "loading...") << "the label keeps its text";
    EXPECT_FALSE(Shown(ObjectOf(m_Game->description))) << "a text shows only on its bar";
    m_Game->SetDescription(ManagedStringFromUTF8("now loading..."));
    EXPECT_TRUE(Shown(ObjectOf(m_Game->description)));
    EXPECT_TRUE(Shown(ObjectOf(m_Game->bgDesc)));

    // A title loaded again binds the same widgets, and the start button's handler stays one.
    m_Game->OnLevelWasLoaded(1);
    RunFrame();
    // Binding runs a second time here. If it added its handler again the count would be 2, and one
    // click would start the login twice.
    EXPECT_EQ(EventDelegate::Count(m_Game->btnStart->onClick), 1);
}

TEST_F(StartupRoad, TheTitleArtworkFollowsTheHubsCountry) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    struct Case {
        const char* country;
        bool english, chinese, japanese, pipk;
        float pipkX, halvorX, tarvikX;
    };
    // The three logos share the places 284, 417 and 538. Japan moves each to another place: Pipk
    // from 417 to 284, Halvor from 538 to 417 and Tarvik from 284 to 538. Japan also shows the
    // English and the Japanese title together, while China shows its own alone.
    const Case cases[] = {{"CN", false, true, false, false, 417, 538, 284},
                          {"JP", true, false, true, true, 284, 417, 538},
                          {"KR", true, false, false, false, 417, 538, 284}};
    for (const Case& c : cases) {
        // The country is set on the hub's device values, and ShowTitleLogo has to be called again
        // for the artwork to follow it.
        Mirven::MVDeviceUtils::locationChanged(std::string(c.country));
        m_Game->ShowTitleLogo();
        EXPECT_EQ(Shown(m_Game->m_goTitleLogoENG), c.english) << c.country;
        EXPECT_EQ(Shown(m_Game->m_goTitleLogoCN), c.chinese) << c.country;
        EXPECT_EQ(Shown(m_Game->m_goTitleLogoJP), c.japanese) << c.country;
        EXPECT_EQ(Shown(m_Game->m_goLogoPipk), c.pipk) << c.country;
        EXPECT_EQ(Shown(m_Game->m_goLogoPipkEng), !c.pipk) << c.country;
        EXPECT_EQ(m_Game->m_goLogoPipk.transform().localPosition(), OrvexEngine::Vector3(c.pipkX, 300, 0)) << c.country;
        // Both forms of the Pipk logo are moved to the same place, since one stands in for the
        // other and only their visibility differs.
        EXPECT_EQ(m_Game->m_goLogoPipkEng.transform().localPosition(), OrvexEngine::Vector3(c.pipkX, 300, 0)) << c.country;
        EXPECT_EQ(m_Game->m_goLogoHalvor.transform().localPosition(), OrvexEngine::Vector3(c.halvorX, 300, 0)) << c.country;
        EXPECT_EQ(m_Game->m_goLogoTarvik.transform().localPosition(), OrvexEngine::Vector3(c.tarvikX, 300, 0)) << c.country;
    }
    // The country is kept for the whole program, so it is emptied again for the tests that expect
    // the default artwork.
    Mirven::MVDeviceUtils::locationChanged(std::string());
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST_F(StartupRoad, YesWithTheNetworkLostAsksToRetryAndTheRetryResumesTheSameStep) {
    if (GetInternetReachability() == kNotReachable)
        GTEST_SKIP() << "this machine has no network to lose";
    ASSERT_TRUE(StartScene(ServerInfo({{"a.orvex3d", false}})));
    // The missing-list dialog is brought up while the network is still there, so that losing the
    // network affects nothing but the click.
    Common::GameSettings::Clear();
    m_Game->CheckAssetBundle();
    ASSERT_EQ(DialogText(), "Can not find asset bundle list.");
    // The endpoint is restored before the click, which leaves the lost network as the only reason
    // for the step to stop.
    Common::GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")}});
    LostNetwork lost;
    if (!lost.Lost())
        GTEST_SKIP() << "no network namespace can be made here";
    ASSERT_EQ(GetInternetReachability(), kNotReachable);
    m_Dialog->OnClick(InitialDialogController::Yes);
    EXPECT_TRUE(m_Dialog->m_Visible);
    EXPECT_EQ(DialogText(), "Network Disconnected.");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "Retry");
    EXPECT_EQ(State(), GameManagerState::CheckAssetBundle);
    // The first check had no endpoint to ask and the click had no network, so the host has not
    // been asked for the server information so far.
    EXPECT_EQ(RequestsFor("/api/v1/ServerInfo"), 0u);

    lost.Restore();
    ASSERT_NE(GetInternetReachability(), kNotReachable);
    // The dialog now shows the network message, yet its button resumes the bundle check, because
    // the state was kept and the state decides what "Yes" does.
    m_Dialog->OnClick(InitialDialogController::Yes);
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(RequestsFor("/a.orvex3d"), 1u) << "the bundle check ran again";
}

// What the content builder wrote for the asset host at build time passes the bundle list's checks
// and gives the start-up its English text.
TEST_F(StartupRoad, TheBuiltStartUpBundleCarriesTheEnglishText) {
    std::string bundle;
    std::string list;
    // The folder is a string literal given by the build, joined to the file name at compile time.
    // A missing file fails here, before the scene is started.
    ASSERT_TRUE(ReadFileToString(bundle, ORVEX_GAME_SERVED "/StringTable.orvex3d"));
    ASSERT_TRUE(ReadFileToString(list, ORVEX_GAME_SERVED "/bundle_list.json"));
    ASSERT_TRUE(WriteServed("StringTable.orvex3d", bundle));
    Json info = ServerInfo({});
    // The built list replaces the harness's own, so its versions and checksums are the ones the
    // start-up has to accept for the file copied above.
    info["bundle_list"] = Json::parse(list);
    info["language_info"] = {{"Language", {"English"}}};
    ASSERT_TRUE(StartScene(info));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(m_Progress->m_Total, 1);
    EXPECT_EQ(RequestsFor("/StringTable.orvex3d"), 1u) << "fetched at start-up, then the text read from it";
    EXPECT_EQ(NetworkErrors(), "");
    const auto english = BundleData::LanguageFiles().find("English");
    ASSERT_NE(english, BundleData::LanguageFiles().end());
    EXPECT_NE(english->second.find("ERROR_NETWORK_DISABLED = "), std::string::npos);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// What the bundle callbacks of the manager's own fetches received: true for a bundle.
std::vector<bool> g_Fetched;

// Waits for the whole fetch and leaves its result in g_Fetched. The version is 3, matching the
// list the test serves. The manager is held by reference and must outlive the coroutine.
Orvex::ManagedCoroutine FetchThenMark(AssetBundleManager& bundles, const char* name) {
    co_yield WaitForCoroutine(bundles.Script(),
                              bundles.GetAssetBundle(ManagedStringFromUTF8(name), 3,
                                                     MakeDelegate<OnAssetBundle>([](OrvexEngine::AssetBundle bundle) {
                                                         // A fetch that fails stores false, so the test's
                                                         // wait still ends and the comparison then reports
                                                         // the failure.
                                                         g_Fetched.push_back(bool(bundle));
                                                     })));
}

bool g_Unloaded = false;

Orvex::ManagedCoroutine UnloadThenMark(AssetBundleManager& bundles) {
    co_yield WaitForCoroutine(bundles.Script(), bundles.UnloadUnusedAsset());
    // Reached only after the unload coroutine has ended, so the flag marks its end and not its
    // start.
    g_Unloaded = true;
}

TEST_F(StartupRoad, ACachedFetchOfATrackOfTheTrackTableGivesItsListedLength) {
    Json info = ServerInfo({});
    for (const char* name : {"3001", "3002", "a"}) {
        const std::string file = std::string(name) + ".orvex3d";
        ASSERT_TRUE(WriteServed(file, StartupBundleContainer(file)));
        // The three entries carry the same length, so a length of 0 in the result comes from the
        // track table's decision and not from the list.
        info["bundle_list"][file] = {{"ver", 3}, {"crc", "0"}, {"cache", false}, {"InitDownload", false}, {"length", 4242}};
    }
    ASSERT_TRUE(StartScene(info));
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    OrvexEngine::GameObject data("DataManager");
    ASSERT_NE(data.AddComponent<DataManager>(), nullptr);
    auto tracks = brask::protocol::game_track_table_info::New();
    // Only 3001 is put into the table. 3002 is a number the table lacks and "a" is no number, and
    // both must give a length of 0.
    tracks->SetTrackTable(3001, brask::protocol::game_track_info::New());
    DataManager::GetStore()->trackTableDic = tracks;
    struct Case {
        const char* name;
        int64_t length;
    };
    const Case cases[] = {{"3001", 4242}, {"3002", 0}, {"a", 0}};
    for (const Case& c : cases) {
        g_Fetched.clear();
        // The value is set to -1, which no case expects, so a 0 afterwards shows that the fetch
        // wrote it.
        m_Bundles->mTrackLength = -1;
        m_Bundles->Script().StartCoroutine(FetchThenMark(*m_Bundles, c.name).ToManagedObject());
        ASSERT_TRUE(RunUntil([&] { return !g_Fetched.empty(); })) << c.name;
        EXPECT_EQ(g_Fetched, std::vector<bool>{true}) << c.name;
        EXPECT_EQ(m_Bundles->trackLength(), c.length) << c.name;
    }
    OrvexEngine::Object::DestroyImmediate(data);
}

int g_Collections = 0;

TEST_F(StartupRoad, UnloadingUnusedAssetsEndsOnceTheEnginesCollectionHasRun) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    g_Collections = 0;
    // The engine's collection is replaced by a counter. The lambda captures nothing, so the count
    // has to live outside the test.
    UnloadUnusedAssetsOperation::SetCollectionFunction([] { ++g_Collections; });
    g_Unloaded = false;
    m_Bundles->Script().StartCoroutine(UnloadThenMark(*m_Bundles).ToManagedObject());
    EXPECT_FALSE(g_Unloaded) << "the unload runs on the loading queue";
    const bool ended = RunUntil([] { return g_Unloaded; }, 100);
    // Put back before the assertion, so that a timeout, which leaves the test at once, does not
    // leave the counter installed.
    UnloadUnusedAssetsOperation::SetCollectionFunction(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_EQ(g_Collections, 1);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// A picture fetched by a script's request, made a texture on the real OpenGL ES 2.0 device (Mesa,
// headless) and read back from the device's own texture.
TEST_F(StartupRoad, AFetchedPictureIsUploadedAsATextureToTheOpenGLESDevice) {
    const std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(2, 4, 4);
    ASSERT_NE(context, nullptr);
    // OpenGL calls act on the context current on this thread, so this has to come before the
    // device is created and before a texture is uploaded.
    ASSERT_TRUE(context->MakeCurrent());
    std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
    ASSERT_NE(device, nullptr);
    SetGfxDevice(device.get());
    // The device converts the picture's ARGB texels through the engine's image services, as the
    // program installs them.
    TextureImageServices::Install();
    // 2 x 2: red, green on the first row, blue, white on the second.
    uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    DynamicArray<char> png;
    // The 8 is the length of a row in bytes: 2 texels of 4 bytes each.
    ASSERT_TRUE(EncodeImageToPNG(Images::ImageView(2, 2, 8, kTexFormatRGBA32, texels), png));
    ASSERT_TRUE(WriteServed("picture.png", std::string(png.data(), png.size())));
    ASSERT_TRUE(StartScene(ServerInfo({})));

    const OrvexEngine::WWW request = OrvexEngine::WWW::New(m_Host.GetURL("/picture.png"));
    ASSERT_TRUE(RunUntil([&] { return request.isDone(); }));
    const OrvexEngine::Texture2D texture = request.texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    // The script's texture is a handle. Its instance ID leads to the engine's own object, which
    // holds the ID the device knows the texture by.
    const Texture2D* native = PPtr<Texture2D>::Resolve(texture.GetInstanceID());
    ASSERT_NE(native, nullptr);
    const auto name = static_cast<GLuint>(device->GetNativeTextureName(native->GetTextureID()));
    GLuint framebuffer = 0;
    // OpenGL ES 2.0 cannot read a texture back directly, so the texture is attached to a
    // framebuffer and the pixels are read from there.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    std::array<uint8_t, 16> read{};
    glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    request.Dispose();
    // The order matters: the texture is destroyed while its device and context still exist, then
    // the device is withdrawn and freed, and the context is released last.
    OrvexEngine::Object::DestroyImmediate(texture);
    SetGfxDevice(nullptr);
    device.reset();
    EglContext::ClearCurrent();
    // The device's texels in the rows the decoder filled: the picture's, as RGBA.
    EXPECT_EQ(read, (std::array<uint8_t, 16>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The title scene with the server link's three components, as "Initial" holds them.
class StartupRoadLinks : public StartupRoad {
protected:
    // The recorder is installed before the links are added, so that a pop-up raised from then on
    // has somewhere to go. Both members already exist, since they are initialised before this body
    // runs.
    StartupRoadLinks() {
        InstallModuleInterface<RequestErrorHandler>(&m_Popups);
        m_Links.AddComponent<AuthConnector>();
        m_Links.AddComponent<LobbyConnector>();
        m_Links.AddComponent<LobbySender>();
    }
    // Static values outlive the fixture, so those the tests change are set back here, even when an
    // assertion has ended a test early. The links go first, while the pop-up handler is still
    // installed.
    ~StartupRoadLinks() override {
        OrvexEngine::Object::DestroyImmediate(m_Links);
        InstallModuleInterface<RequestErrorHandler>(nullptr);
        GameManager::isEnableInviteFriend = false;
        GameManager::isGameCenterReLogin = false;
        GameManager::isDirectReLogin = false;
        VUXMirvenHubListener::hubPlayerID.clear();
        VUXMirvenHubListener::quitApplication = nullptr;
        AuthConnector::playerID = 0;
        GameManager::mirvenHubNickName.clear();
        Orvex::FacebookSession::Reset();
        MirvenHubBridge::destroyInstance();
        AuthConnector::isInvitedUser = false;
    }

    OrvexEngine::GameObject DialogObject() const { return OrvexEngine::ScriptBehaviour(m_Dialog).gameObject(); }

    // A general hub answer as the bridge sends it, delivered at once to the listener on top.
    static void Answer(const char* method, const char* text) {
        // Sending only puts the message in the queue, and it reaches the listener when the queue
        // is delivered. Doing both here lets a test check the effect on the next line, without a
        // frame.
        OrvexSendMessage(kHubCallbackObject, method, text);
        Orvex::GetScriptMessageQueue().DeliverAll();
    }

    OrvexEngine::GameObject m_Links{"Links"};
    RecordedPopups m_Popups;
};

TEST_F(StartupRoadLinks, TheFacebookDetourComesOnlyWithInvitationsAndUpdatesTheFriendsBeforeTheLogin) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    OrvexEngine::GameObject settingsObject("GameSettings");
    GameSettings* settings = settingsObject.AddComponent<GameSettings>();
    ASSERT_NE(settings, nullptr);
    settings->isAutoConnectFB = true;
    ASSERT_NE(MirvenFBHelper::Instance(), nullptr);
    // As an earlier Facebook sign-in of the run left it.
    MirvenHubBridge::instance().setFacebookHandler(MirvenFBHelper::FacebookCallbackMethod);
    struct Case {
        const char* name;
        bool invitations;
        bool loggedIn;
        bool opened;
        bool fbProcessWhileAsked;
        bool loggedInToTheGame;
    };
    // Without invitations the detour is skipped, and with an open session there is nothing to ask.
    // In the other two cases the game asks for a Facebook login, and a refused one keeps the
    // player from logging in to the game.
    const Case cases[] = {
        {"no invitations", false, false, false, false, true},
        {"logged in to Facebook", true, true, false, false, true},
        {"a Facebook login that opens", true, false, true, true, true},
        {"a Facebook login that does not open", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        GameManager::isEnableInviteFriend = c.invitations;
        Orvex::FacebookSession::Reset();
        using State = Orvex::FacebookSession::State;
        if (c.loggedIn) {
            // Opens a session before the game looks, by scripting an answer and using it up. The
            // script call further down is for the login the game may ask for itself.
            Orvex::FacebookSession::ScriptLogin({State::Open}, "token");
            Orvex::FacebookSession::OpenActiveSession({}, false, nullptr);
        }
        Orvex::FacebookSession::ScriptLogin({c.opened ? State::Open : State::ClosedLoginFailed}, c.opened ? "token" : "");
        m_Game->loginFast = false;
        // Set so that its clearing can be seen: updating the friends is what takes it away.
        AuthConnector::isInvitedUser = true;
        m_Game->Login();
        EXPECT_EQ(GameManager::isFBProcess, c.fbProcessWhileAsked) << c.name;
        // The bridge's answers: the login as scripted, then the reward check, which this account,
        // not made in this sign-in, is refused.
        Orvex::GetScriptMessageQueue().DeliverAll();
        EXPECT_FALSE(GameManager::isFBProcess) << c.name;
        // The first delivery brought the login's answer, and handling that asked for the reward
        // check. Its answer was queued afterwards and needs a delivery of its own.
        Orvex::GetScriptMessageQueue().DeliverAll();
        EXPECT_EQ(m_Game->loginFast, c.loggedInToTheGame) << c.name;
        // The mark is cleared only when the detour was taken and the login went through. It
        // therefore stays for "no invitations" and for the login that does not open.
        EXPECT_EQ(AuthConnector::isInvitedUser, !(c.invitations && c.loggedInToTheGame)) << c.name;
        // The login leaves coroutines waiting, which would otherwise carry on into the next case.
        m_Game->Script().StopAllCoroutines();
    }
    OrvexEngine::Object::DestroyImmediate(settingsObject);
}

TEST_F(StartupRoadLinks, ALogoutAnswerShowsItsDialogAndItsButtonTakesItsStep) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    m_Game->OnLogoutComplete(1);
    EXPECT_EQ(State(), GameManagerState::LogoutSuccess);
    EXPECT_EQ(DialogText(), "Logout Success.");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "Go Back");
    if (GetInternetReachability() != kNotReachable) {
        m_Dialog->OnClick(InitialDialogController::Yes);
        EXPECT_TRUE(RunUntil([&] { return PassedDownloads(); }, 100)) << "back through the bundle check";
    }

    // Without a lobby link the logout fails, and its retry logs out again.
    m_Game->Logout();
    ASSERT_TRUE(RunUntil([&] { return State() == GameManagerState::LogoutFail; }, 400));
    EXPECT_EQ(DialogText(), "Logout Fail.");
    EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "Retry");
    if (GetInternetReachability() != kNotReachable) {
        m_Game->SetHubState(GameManagerState::LogoutFail);
        // The old message is emptied so that the wait below is met only by a second failure, which
        // shows that the retry did log out again.
        m_Dialog->m_Message = ManagedStringFromUTF8("");
        m_Dialog->OnClick(InitialDialogController::Yes);
        ASSERT_TRUE(RunUntil([&] { return DialogText() == "Logout Fail."; }, 400));
    }
}

TEST_F(StartupRoadLinks, AReLoginResetsTheSharedValuesClosesTheLinksAndLoadsTheTitle) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    // Recorded so that the re-login leaves a real scene, which must then appear as the previous
    // one.
    TransitionManager::RecordSceneChange("MainMenu");
    GameManager::isPlayLeague = true;
    GameManager::isReAgreeMirvenHub = false;
    LobbyConnector::m_isFirstLogin = 0;
    // A value other than 0, like the flags above, so that each reset can be seen.
    AuthConnector::GetInstance()->Exchange().asSessionKey = 77;
    m_Popups.shown.clear();

    // The hub's logout is one of the answers that start it.
    VUXMirvenHubListener::get_instance()->Init();
    Answer("onLogout", "{}");
    EXPECT_FALSE(GameManager::isPlayLeague);
    EXPECT_TRUE(GameManager::isReAgreeMirvenHub);
    EXPECT_EQ(AuthConnector::GetInstance()->Exchange().asSessionKey, 0);
    EXPECT_EQ(LobbyConnector::m_isFirstLogin, 1);
    EXPECT_FALSE(AuthConnector::GetInstance()->IsConnected());
    EXPECT_FALSE(LobbyConnector::GetInstance()->IsConnected());
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "MainMenu");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
    EXPECT_EQ(m_Popups.shown, std::vector<std::string>{"blocker off"});
}

TEST_F(StartupRoadLinks, AReLoginFreesTheLoadSlotALobbysScreenHeldSoTheTextsLoadAgain) {
    Json info = ServerInfo({{"a.orvex3d", false}});
    const std::string texts = StartupBundleContainer("StringTable.orvex3d", "English", "TITLE=Pipkar");
    ASSERT_TRUE(WriteServed("StringTable.orvex3d", texts));
    info["bundle_list"]["StringTable.orvex3d"] = {{"ver", 2}, {"crc", "0"}, {"cache", false}, {"InitDownload", false}};
    info["language_info"] = {{"Language", {"English"}}};
    ASSERT_TRUE(StartScene(info));
    TransitionManager::RecordSceneChange("MainMenu");
    // A screen's fetch held the slot when the log-out took its scene away, and never gives it back.
    m_Bundles->pendingReq = true;
    // The slot is held by hand, flag and count together, as an unfinished fetch would hold them.
    ++m_Bundles->m_numOfPendingRequest;
    // The re-login has to clear both. If the slot stayed held, the texts could not load and the
    // wait below would run out of frames.
    GameManager::ReLogin();
    m_Game->CheckAssetBundle();
    ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); }));
    EXPECT_EQ(BundleData::LanguageFiles().at("English"), "TITLE=Pipkar");
    EXPECT_EQ(m_Bundles->m_numOfPendingRequest, 0);
}

TEST_F(StartupRoadLinks, AfterAHubLoginOnlyAnotherUserLogsInAgainAtOnce) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    VUXMirvenHubListener::get_instance()->Init();
    // A player who is already known makes the coming hub login a re-login. With an ID of 0, as in
    // the next test, it is a first login.
    AuthConnector::playerID = 1;
    Answer("onLogin", "{}");
    ASSERT_TRUE(GameManager::isGameCenterReLogin);
    TransitionManager::RecordSceneChange("MainMenu");
    // The answer's "1" matches the current player, so the title is not loaded. The "2" further
    // down does not match, and that starts the re-login.
    Answer("onLocalUser", R"({"result": {"user_id": "1", "nick_name": "local"}})");
    EXPECT_FALSE(GameManager::isDirectReLogin) << "the same user ends there";
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu");

    Answer("onLocalUser", R"({"result": {"user_id": "2", "nick_name": "other"}})");
    EXPECT_TRUE(GameManager::isDirectReLogin);
    EXPECT_EQ(AuthConnector::playerID, 2);
    EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "2");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
}

TEST_F(StartupRoadLinks, TheFirstLoginStoresTheLocalUserAndGoesOnToTheBundleCheckInvitedOrNot) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    VUXMirvenHubListener::get_instance()->Init();
    for (const bool invited : {true, false}) {
        AuthConnector::playerID = 0;
        // Set to the opposite of the expected value, so that the reward answer has to write it in
        // both rounds.
        AuthConnector::isInvitedUser = !invited;
        Answer("onLogin", "{}");
        EXPECT_FALSE(GameManager::isGameCenterReLogin);
        Answer("onLocalUser", R"({"result":{"user_id":"42","nick_name":"n"},"statusCode":1000})");
        EXPECT_EQ(AuthConnector::playerID, 42);
        EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "42");
        EXPECT_EQ(GameManager::mirvenHubNickName, "n");
        EXPECT_EQ(Description(), "Login Complete.");
        // Set again so that leaving this state can be seen, since the first round has already
        // moved past it.
        m_Game->SetHubState(GameManagerState::MirvenHubLogin);
        Answer("onQueryInvitedUserReward", invited ? R"({"result":true,"statusCode":1000})"
                                                   : R"({"result":false,"statusCode":1000})");
        EXPECT_EQ(AuthConnector::isInvitedUser, invited);
        EXPECT_NE(State(), GameManagerState::MirvenHubLogin) << "the bundle check runs";
        EXPECT_NE(Description(), "Login Complete.");
    }
    // The login completes twice in this test, but the mark for the first one is recorded once.
    EXPECT_EQ(Party::PartytrackData::instance().firstTimeData.activityHash, std::vector{Activity::FIRST_MIRVEN_LOGIN_END});
}

// A hub id sent as a number is the same id; a value of any other kind is no user at all.
TEST_F(StartupRoadLinks, ALocalUserIdIsTakenAsTextOrAsANumberAndAnythingElseIsAFailedLogin) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    VUXMirvenHubListener::get_instance()->Init();
    Answer("onLocalUser", R"({"result":{"user_id":42},"statusCode":1000})");
    EXPECT_EQ(AuthConnector::playerID, 42);
    EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "42");
    EXPECT_EQ(Description(), "Login Complete.");
    // The values go into the JSON as they stand: a boolean, a fraction, an object and null. The
    // object holds a usable id inside, which must not be picked out.
    for (const char* id : {"true", "4.5", R"({"id":"43"})", "null"}) {
        DialogObject().SetActive(false);
        m_Game->SetHubState(GameManagerState::Init);
        // The text, the state and the dialog are reset for each value, so that what follows comes
        // from this answer and not from the one before.
        m_Game->SetDescription(Orvex::ManagedStringFromUTF8("waiting"));
        Answer("onLocalUser", (std::string(R"({"result":{"user_id":)") + id + R"(},"statusCode":1000})").c_str());
        EXPECT_EQ(AuthConnector::playerID, 42) << id;
        EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "42") << id;
        EXPECT_EQ(Description(), "waiting") << id;
        // The status is 1000, the one a successful answer carries. The dialog still comes because
        // the user is unusable, and it shows the status it was given.
        EXPECT_EQ(DialogText(), "Failed to login.\nErrorcode : 1000") << id;
        EXPECT_EQ(State(), GameManagerState::MirvenHubLogin) << id;
    }
}

TEST_F(StartupRoadLinks, AFailedHubStepShowsTheLoginsRetryDialogAndStatus954Quits) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    VUXMirvenHubListener::get_instance()->Init();
    int quits = 0;
    // Counts the request to quit instead of ending the test program. It refers to a local, and the
    // fixture's destructor takes it away again.
    VUXMirvenHubListener::quitApplication = [&] { ++quits; };
    struct Case {
        const char* method;
        const char* body;
        const char* text;
    };
    // The code is added on a second line only when the status is a number. A missing status and
    // the text "5103" both give the plain message.
    const Case cases[] = {
        {"onFailedToLogin", R"({"statusCode":5103})", "Failed to login.\nErrorcode : 5103"},
        {"onFailedToLogin", "{}", "Failed to login."},
        {"onFailedToLogin", R"({"statusCode":"5103"})", "Failed to login."},
        {"onFailedToInitialize", R"({"statusCode":7})", "Failed to login.\nErrorcode : 7"},
        {"onFailedToLocalUser", R"({"statusCode":5000})", "Failed to login.\nErrorcode : 5000"},
    };
    for (const Case& c : cases) {
        DialogObject().SetActive(false);
        m_Game->SetHubState(GameManagerState::Init);
        Answer(c.method, c.body);
        EXPECT_TRUE(DialogObject().activeSelf()) << c.method << c.body;
        EXPECT_EQ(DialogText(), c.text) << c.method << c.body;
        EXPECT_EQ(ManagedStringToUTF8(m_Dialog->m_Yes), "Retry") << c.method << c.body;
        EXPECT_EQ(m_Dialog->m_Type, InitialDialogController::OneButton) << c.method << c.body;
        EXPECT_EQ(State(), GameManagerState::MirvenHubLogin) << c.method << c.body;
    }
    EXPECT_EQ(quits, 0);

    DialogObject().SetActive(false);
    m_Game->SetHubState(GameManagerState::Init);
    // Status 954 bypasses the dialog: the game is asked to quit once and the state stays as it
    // was.
    Answer("onFailedToLogin", R"({"statusCode":954})");
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(DialogObject().activeSelf());
    EXPECT_EQ(State(), GameManagerState::Init);
}

TEST_F(StartupRoadLinks, TheLoginGuidesSignInToAnotherUserSwitchesToItAndAnythingElseChangesNothing) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    VUXMirvenHubListener::get_instance()->Init();
    // Each body misses one condition for a switch: a result that is no object, the same user
    // twice, a status other than 1000, no status, and a new ID given as a number.
    for (const char* body : {R"({"statusCode":1000,"result":"request success"})",
                             R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"42"}})",
                             R"({"statusCode":5000,"result":{"oldUserId":"42","newUserId":"43"}})",
                             R"({"result":{"oldUserId":"42","newUserId":"43"}})",
                             R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":43}})"}) {
        AuthConnector::playerID = 42;
        TransitionManager::RecordSceneChange("MainMenu");
        Answer("onShowLoginGuidePage", body);
        EXPECT_EQ(AuthConnector::playerID, 42) << body;
        EXPECT_FALSE(GameManager::isDirectReLogin) << body;
        EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu") << body;
    }
    // This body meets all the conditions: status 1000 and two IDs given as text that differ.
    Answer("onShowLoginGuidePage", R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"43"}})");
    EXPECT_EQ(AuthConnector::playerID, 43);
    EXPECT_TRUE(GameManager::isDirectReLogin);
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
}

// Through the start-up's door: the timeline's start reaches the clan manager with no timeline
// screen, the guide's message on the listener's own object switches an unmatched account, the
// listener answers the clan manager's article question, and the answer clears the game's mark.
TEST_F(StartupRoadLinks, TheTimelineStartTheLoginGuideAndTheClanBoardReachTheGame) {
    ASSERT_TRUE(StartScene(ServerInfo({})));
    VUXMirvenHubListener::get_instance()->Init();
    ClanManager* clans = ClanManager::get_instance();
    ASSERT_NE(clans, nullptr);
    // Both flags start opposite to the values expected, so the answer has to change them both.
    clans->timeLineInitialized = false;
    clans->timeLineInitializing = true;
    Answer("onInitTimeline", R"({"statusCode":1000,"result":[]})");
    EXPECT_TRUE(clans->timeLineInitialized);
    EXPECT_FALSE(clans->timeLineInitializing);

    for (const bool matched : {true, false}) {
        AuthConnector::playerID = 42;
        // Starts as true because a re-login from here clears it. A matched account leaves it
        // alone, and an unmatched one loads the title with the flag cleared, so it must equal the
        // match.
        GameManager::isDirectReLogin = true;
        TransitionManager::RecordSceneChange("MainMenu");
        // Sent to the listener's own object and not to the hub's callback object, so the Answer
        // helper cannot be used and the queue is delivered separately.
        OrvexSendMessage("VUXMirvenHubListener", "onLoginGuidePage",
                         matched ? R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"42","isMatched":true}})"
                                 : R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"42","isMatched":false}})");
        Orvex::GetScriptMessageQueue().DeliverAll();
        EXPECT_EQ(GameManager::isDirectReLogin, matched) << matched;
        EXPECT_EQ(TransitionManager::GetCurrentSceneName(), matched ? "MainMenu" : "Initial") << matched;
    }

    GameManager::isNewClanArticle = true;
    EXPECT_NE(Orvex::FindModuleInterface<IHubListener>(), nullptr);
    // The question goes through the interface, as the clan manager would ask it, and the hub's
    // answer that no article exists then clears the mark set above.
    Orvex::GetModuleInterface<IHubListener>().HasNewClanArticle(12);
    Answer("onHasNewClanArticle", R"({"result":{"isExist":false},"statusCode":1000})");
    EXPECT_FALSE(GameManager::isNewClanArticle);
    // The clan manager is shared by the program, so it is released here and not left to the next
    // test.
    ClanManager::ReleaseInstance();
}

// The start button shows and waits; its click is the hub login's "Yes": the button goes and the
// hub login starts.
TEST_F(StartupRoadLinks, TheStartButtonsClickStartsTheHubLoginAndADisabledOneDoesNothing) {
    if (GetInternetReachability() == kNotReachable)
        GTEST_SKIP() << "the start button's step needs a network";
    ASSERT_TRUE(StartScene(ServerInfo({})));
    OrvexEngine::GameObject settingsObject("GameSettings");
    GameSettings* settings = settingsObject.AddComponent<GameSettings>();
    m_Game->CheckNetwork();
    // A fixed number of frames instead of a wait for a condition, so that a login starting by
    // itself would have time to show.
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_EQ(State(), GameManagerState::MirvenHubLogin);
    EXPECT_TRUE(Shown(ObjectOf(m_Game->btnStart)));
    EXPECT_TRUE(Shown(ObjectOf(m_Game->btnStart).transform().Find("Label").gameObject())) << "shown with its label";
    EXPECT_EQ(Description(), "") << "nothing starts before the click";

    // Set so that the click can be seen to clear it.
    settings->testBedLaunched = true;
    // Disabling the component does not hide the object, so the button stays visible and a direct
    // OnClick has to be ignored by the button itself.
    OrvexEngine::ScriptBehaviour(m_Game->btnStart).enabled(false);
    m_Game->btnStart->OnClick();
    EXPECT_TRUE(Shown(ObjectOf(m_Game->btnStart))) << "a disabled button runs nothing";
    OrvexEngine::ScriptBehaviour(m_Game->btnStart).enabled(true);
    m_Game->btnStart->OnClick();
    EXPECT_FALSE(Shown(ObjectOf(m_Game->btnStart)));
    EXPECT_FALSE(settings->testBedLaunched);
    EXPECT_EQ(Description(), "loading...");
    OrvexEngine::Object::DestroyImmediate(settingsObject);
}

TEST_F(StartupRoadLinks, TheTestBedStateSwitchesToTheTestBedPanelAndBackToStartLogsIn) {
    if (GetInternetReachability() == kNotReachable)
        GTEST_SKIP() << "the dialog's steps need a network";
    ASSERT_TRUE(StartScene(ServerInfo({})));
    OrvexEngine::GameObject testBedObject("TestBed");
    TestBed* testBed = testBedObject.AddComponent<TestBed>();
    ASSERT_EQ(TestBed::instance(), testBed);
    testBed->isActive = false;
    // The state decides what "Yes" does, and this one makes it open the test bed instead of
    // starting a login.
    m_Game->SetHubState(GameManagerState::GoTestBed);
    m_Game->OnTouchYes();
    EXPECT_FALSE(Shown(ObjectOf(m_Game->panelStart)));
    EXPECT_TRUE(Shown(ObjectOf(m_Game->panelTestBed)));
    EXPECT_TRUE(testBed->isActive);

    // Cleared first, so that finding it set afterwards shows that going back to the start panel
    // also ran the login.
    m_Game->loginFast = false;
    m_Game->OnBackToStart();
    EXPECT_TRUE(Shown(ObjectOf(m_Game->panelStart)));
    EXPECT_FALSE(Shown(ObjectOf(m_Game->panelTestBed)));
    EXPECT_FALSE(testBed->isActive);
    EXPECT_TRUE(m_Game->loginFast) << "the login ran";
    // Stops what the login left waiting before the test bed's object is destroyed.
    m_Game->Script().StopAllCoroutines();
    OrvexEngine::Object::DestroyImmediate(testBedObject);
}

} // namespace
} // namespace Game
