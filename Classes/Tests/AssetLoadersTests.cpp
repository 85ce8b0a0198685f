// Classes/Tests/AssetLoadersTests.cpp
// The asset-bundle manager's loaders on the title scene's managers: bundles served by the asset
// host on loopback, their one load slot and count of loads in flight, the load-error dialog and the
// remembered gacha pictures.
#include "Assets/startup/InitialDialogController.h"
#include "Classes/Tests/StartupRoadHarness.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/kit/Delegate.h"
#include "Assets/protocol/stage/game_track_info.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "Assets/race_ui/hud/CrewPortrait.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using namespace Orvex;
using Json = StartupRoadHarness::Json;

// The program's environment is the start-up road's, set up in its tests' source.

// What the callbacks received, in order: "bundle", "null", or the asset's name.
std::vector<std::string> g_Loaded;

// An empty handle becomes the word null, so a load that hands back nothing still leaves an entry
// in g_Loaded and ends the waits on it.
std::string NameOf(OrvexEngine::Object object) {
    return object ? ManagedStringToUTF8(object.name()) : "null";
}

// Takes the place of the retry popup: it only records the message key, so a test can tell which
// popup was asked for and nothing waits for a player's answer.
class TrackPopups : public RequestErrorHandler {
public:
    void ShowAssetBundleRetryPopup(const std::string& messageKey) override { keys.push_back(messageKey); }
    std::vector<std::string> keys;
};

// Ties the title scene's harness to the recording popups and the probes. A test calls Start or
// StartWithBuilt first, starts loaders with Run, then turns frames until g_Loaded, the dialog or
// the popup keys show the outcome.
class AssetLoaders : public testing::Test, protected StartupRoadHarness {
protected:
    AssetLoaders() {
        // The list is shared by the whole file because the probes capture nothing. An entry left
        // from an earlier test would end a wait for the first result at once.
        g_Loaded.clear();
        InstallModuleInterface<RequestErrorHandler>(&m_Popups);
    }
    // The registry was given the address of m_Popups, so it is cleared here, before that member is
    // destroyed.
    ~AssetLoaders() override { InstallModuleInterface<RequestErrorHandler>(nullptr); }

    // The title scene past its downloads, with the listed bundles of one text asset each served.
    void Start(const std::vector<std::string>& bundles) {
        Json info = ServerInfo({});
        for (const std::string& name : bundles) {
            ASSERT_TRUE(WriteServed(name + ".orvex3d", StartupBundleContainer(name + ".orvex3d", "Clip")));
            // The length of 40 is only what the list claims. The track download tests add it up,
            // so two tracks come to 80.
            info["bundle_list"][name + ".orvex3d"] = {
                {"ver", 3}, {"crc", "0"}, {"cache", false}, {"InitDownload", false}, {"length", 40}};
        }
        ASSERT_TRUE(StartScene(info));
        m_Game->CheckAssetBundle();
        ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); })) << Description() << NetworkErrors();
    }
    // The title scene past its downloads, with the bundle the content builder wrote served as listed.
    void StartWithBuilt(const std::string& file) {
        std::string bundle;
        std::string list;
        ASSERT_TRUE(ReadFileToString(bundle, ORVEX_GAME_SERVED "/" + file));
        ASSERT_TRUE(ReadFileToString(list, ORVEX_GAME_SERVED "/bundle_list.json"));
        ASSERT_TRUE(WriteServed(file, bundle));
        Json info = ServerInfo({});
        // The entry is copied from the builder's own list, so the scene gets the values written
        // for this very file and not made-up ones as in Start.
        info["bundle_list"][file] = Json::parse(list).at(file);
        ASSERT_TRUE(StartScene(info));
        m_Game->CheckAssetBundle();
        ASSERT_TRUE(RunUntil([&] { return PassedDownloads(); })) << Description() << NetworkErrors();
    }
    // The loader runs on the bundle manager's script. Its first stretch runs inside this call,
    // which the two-sound test relies on when it looks at the slot before any frame; the rest
    // needs RunFrame or RunUntil.
    void Run(ManagedCoroutine routine) { m_Bundles->Script().StartCoroutine(routine.ToManagedObject()); }
    static ManagedString* Text(const char* text) { return ManagedStringFromUTF8(text); }

    // Records only whether a bundle came, since a bundle is not told apart by name here as the
    // assets of the other probes are.
    static OnAssetBundle* BundleProbe() {
        return MakeDelegate<OnAssetBundle>(
            [](OrvexEngine::AssetBundle bundle) { g_Loaded.push_back(bundle ? "bundle" : "null"); });
    }
    static OnAudioLoaded* AudioProbe() {
        return MakeDelegate<OnAudioLoaded>([](OrvexEngine::Object clip) { g_Loaded.push_back(NameOf(clip)); });
    }
    static OnTextureLoaded* TextureProbe() {
        return MakeDelegate<OnTextureLoaded>(
            [](OrvexEngine::Texture2D texture) { g_Loaded.push_back(NameOf(texture)); });
    }
    // The flag and the count must both be clear. A loader that ended on some path without
    // resetting either would hold up the loads queued behind it, so the tests ask this after
    // failures as well as successes.
    bool SlotFree() const { return !m_Bundles->pendingReq && m_Bundles->m_numOfPendingRequest == 0; }

    TrackPopups m_Popups;
};

TEST_F(AssetLoaders, ATrackComesAsItsBundleAndAnUnlistedOneAsTheLoadError) {
    Start({"2001"});
    Run(m_Bundles->LoadTrack(Text("2001"), BundleProbe()));
    ASSERT_TRUE(RunUntil([&] { return !g_Loaded.empty(); }, 400)) << NetworkErrors();
    EXPECT_EQ(g_Loaded, std::vector<std::string>{"bundle"});
    EXPECT_TRUE(SlotFree());
    EXPECT_TRUE(m_Bundles->loadAssetList().empty());

    // 2002 is not in the bundle list, so there is no fetch to wait for and a single frame brings
    // the dialog.
    Run(m_Bundles->LoadTrack(Text("2002"), BundleProbe()));
    RunFrame();
    EXPECT_EQ(DialogText(), "Resource Load Error 2002 Track");
    // The load error puts the game back at its bundle check, the state from which the title tries
    // again.
    EXPECT_EQ(State(), GameManagerState::CheckAssetBundle);
    EXPECT_EQ(g_Loaded.size(), 1u) << "a load error calls no callback";
    EXPECT_TRUE(m_Bundles->loadAssetList().empty()) << "the track's name is taken off the list";
    EXPECT_TRUE(SlotFree());
}

TEST_F(AssetLoaders, ATrackWhoseFetchFailsShowsTheTrackRetryAndHandsBackNull) {
    Start({"2001"});
    // The file is spoiled only after the title scene is past its downloads. The track stays
    // listed, so the loader does fetch it and fails on the contents: this path ends in a popup and
    // a null callback, where an unlisted track gives the dialog and no callback.
    ASSERT_TRUE(WriteServed("2001.orvex3d", "not a bundle"));
    Run(m_Bundles->LoadTrack(Text("2001"), BundleProbe()));
    ASSERT_TRUE(RunUntil([&] { return !g_Loaded.empty(); }, 400));
    EXPECT_EQ(g_Loaded, std::vector<std::string>{"null"});
    EXPECT_EQ(m_Popups.keys, std::vector<std::string>{"ERROR_TRACK_DOWN_FAIL"});
    EXPECT_TRUE(SlotFree());
}

TEST_F(AssetLoaders, TheSceneSwitcherFetchesATrackItDoesNotHoldAndNoMoreOnceItHoldsIt) {
    Start({"2001", "2003"});
    // 2003 stays in the bundle list but its contents cannot be opened, which makes the last part
    // of the test a failed fetch and not an unlisted track.
    ASSERT_TRUE(WriteServed("2003.orvex3d", "not a bundle"));
    const OrvexEngine::GameObject holder("Transition");
    auto* transition = holder.AddComponent<TransitionManager>();
    // The track's name is passed for both arguments, and the coroutine runs on the switcher's own
    // script, not on the bundle manager's as with Run.
    const auto load = [&](const char* track) {
        transition->Script().StartCoroutine(
            transition->LoadLevelFromAssetBundle(Text(track), Text(track)).ToManagedObject());
    };
    load("2001");
    ASSERT_TRUE(RunUntil([&] { return bool(transition->trackScene); }, 400)) << NetworkErrors();
    EXPECT_EQ(RequestsFor("/2001.orvex3d"), 1u);
    load("2001");
    RunUntil([&] { return SlotFree(); }, 20);
    EXPECT_EQ(RequestsFor("/2001.orvex3d"), 1u) << "a held track is not fetched again";

    // The held bundle is unloaded and its handle emptied, so that a bundle found in trackScene at
    // the end could only have come from the load of 2003.
    transition->trackScene.Unload(false);
    transition->trackScene = OrvexEngine::AssetBundle();
    // The progress is static and may still hold the value of the 2001 load. Starting from zero
    // lets the final check show that the failed track began no level load.
    TransitionManager::loadLevelAsyncProgress(0.0f);
    load("2003");
    ASSERT_TRUE(RunUntil([&] { return !m_Popups.keys.empty(); }, 400));
    // One more frame after the popup gives a level load that wrongly followed the failure the
    // chance to show itself.
    RunFrame();
    EXPECT_FALSE(transition->trackScene);
    EXPECT_EQ(TransitionManager::loadLevelAsyncProgress(), 0.0f) << "without the track no level load starts";
    OrvexEngine::Object::DestroyImmediate(holder);
}

TEST_F(AssetLoaders, ASecondSoundWaitsForTheSlotAndBothArrive) {
    Start({"sfx1", "sfx2"});
    Run(m_Bundles->LoadAudio(Text("sfx1"), Text("Clip"), AudioProbe()));
    // Both loads are started with no frame between them, so the first still holds the slot when
    // the second asks for it.
    Run(m_Bundles->LoadAudio(Text("sfx2"), Text("Clip"), AudioProbe()));
    EXPECT_TRUE(m_Bundles->pendingReq);
    EXPECT_EQ(m_Bundles->m_numOfPendingRequest, 1) << "the second waits before it counts";
    // Both sounds ask for an asset called Clip, so a second entry here would mean that the waiting
    // load had already put its name on the list.
    EXPECT_EQ(m_Bundles->loadAssetList(), std::vector<std::string>{"Clip"});
    ASSERT_TRUE(RunUntil([&] { return g_Loaded.size() == 2; }, 400)) << NetworkErrors();
    EXPECT_EQ(g_Loaded, (std::vector<std::string>{"Clip", "Clip"}));
    EXPECT_TRUE(SlotFree());
    EXPECT_TRUE(m_Bundles->loadAssetList().empty());
}

TEST_F(AssetLoaders, AnAtlasTheBundleLacksIsALoadErrorThatFreesTheSlot) {
    Start({"atlas"});
    // The bundle's one asset is a text, not a texture.
    Run(m_Bundles->LoadAtlasTexture(Text("atlas"), Text("Clip"), TextureProbe()));
    // The bundle itself is listed and arrives whole; only the look-up inside it fails. The error
    // therefore comes after a fetch and has to be waited for, unlike that of an unlisted bundle.
    ASSERT_TRUE(RunUntil([&] { return DialogText() == "Resource Load Error atlas Clip"; }, 400)) << DialogText();
    EXPECT_TRUE(g_Loaded.empty());
    EXPECT_TRUE(SlotFree());
}

// Past the title its dialog is gone: a flag the served bundle lacks ends its load without the
// callback, in one log line, and frees the slot, so the flags asked for after it still arrive.
TEST_F(AssetLoaders, PastTheTitleAFlagTheBundleLacksEndsQuietlyAndTheNextFlagsStillCome) {
    StartWithBuilt("NationalFlag.orvex3d");
    // The login is done and the title's dialog gone, as in the lobby.
    OrvexEngine::ScriptBehaviour(m_Game).StopAllCoroutines();
    // The game's coroutines are stopped before this, since one still running could reach for the
    // dialog destroyed here.
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(m_Dialog));
    // Capturing starts after the scene is up, so the log searched below holds only what the three
    // flag loads write.
    ConsoleCapture console;
    // The flag that is lacking is asked for first. The other two queue behind it and can arrive
    // only if its failure gives the slot back.
    Run(m_Bundles->LoadTexture(Text("NationalFlag"), Text("PL"), TextureProbe()));
    Run(m_Bundles->LoadTexture(Text("NationalFlag"), Text("KR"), TextureProbe()));
    Run(m_Bundles->LoadTexture(Text("NationalFlag"), Text("US"), TextureProbe()));
    // Two results are awaited for three loads, because the failed one makes no callback. The slot
    // is part of the condition since the last callback alone does not show that its load has
    // finished.
    ASSERT_TRUE(RunUntil([&] { return g_Loaded.size() == 2 && SlotFree(); }, 400)) << NetworkErrors();
    EXPECT_EQ(g_Loaded, (std::vector<std::string>{"KR", "US"}));
    EXPECT_TRUE(m_Bundles->loadAssetList().empty());
    EXPECT_EQ(State(), GameManagerState::PassValidation) << "no retry of the title's bundle check";
    const std::string log = console.GetText();
    const std::string line = "Resource Load Error NationalFlag PL";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    // The search resumes one character past the first hit, so it finds only a second copy. If
    // there was no first hit, npos + 1 wraps to 0 and the whole log is searched again, with the
    // same result.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once: " << log;
}

TEST_F(AssetLoaders, AFailedGachaPictureIsNullAndDownloadedAgain) {
    Start({});
    // Nothing is served under this path, so the host's answer holds no picture.
    const std::string url = m_Host.GetURL("/gacha/missing.png");
    for (int round = 1; round <= 2; ++round) {
        Run(m_Bundles->LoadGachaTexture(Text(url.c_str()), TextureProbe()));
        // Each round adds one null and one request: 1 and 1, then 2 and 2. A failure remembered
        // like a picture would leave the request count at 1 in the second round.
        ASSERT_TRUE(RunUntil([&] { return g_Loaded.size() == size_t(round); }, 400));
        EXPECT_EQ(g_Loaded.back(), "null");
        EXPECT_EQ(RequestsFor("/gacha/missing.png"), size_t(round));
        EXPECT_TRUE(SlotFree());
    }
}

// The content builder's crew portraits as the asset host serves them: the loader hands a named
// portrait over, and the race display's widgets show theirs in the kit's unlit material, each
// bundle fetched once; a widget gone before its portrait arrives is left alone.
TEST_F(AssetLoaders, CrewPortraitsComeFromTheBuiltCrewBundleOntoTheirWidgets) {
    StartWithBuilt("CrewIcon.orvex3d");

    Run(m_Bundles->LoadTexture(Text("CrewIcon"), Text("crew_dr_05l"), TextureProbe()));
    ASSERT_TRUE(RunUntil([&] { return !g_Loaded.empty(); }, 400)) << NetworkErrors();
    EXPECT_EQ(g_Loaded, std::vector<std::string>{"crew_dr_05l"});

    const UITests::UITestShader shader;
    const OrvexEngine::GameObject banner("Banner");
    const OrvexEngine::GameObject gone("Gone");
    auto* manager = banner.AddComponent<UITexture>();
    auto* removed = gone.AddComponent<UITexture>();
    // The removed widget's portrait is asked for first, so it has arrived once the manager's has.
    Run(LoadCrewPortrait(m_Bundles->Script(), removed, 12399));
    Run(LoadCrewPortrait(m_Bundles->Script(), manager, 14312));
    // Both loads run on the bundle manager's script, so destroying the widget's object does not
    // stop its load. The load has to notice for itself that the widget is gone before it sets a
    // material.
    OrvexEngine::Object::DestroyImmediate(gone);
    ASSERT_TRUE(RunUntil([&] { return manager->material && SlotFree(); }, 400)) << NetworkErrors();
    // Crew number 14312 stands for the picture crew_ma_012l; the number is turned into the asset's
    // name by the portrait loader, not by this test.
    EXPECT_EQ(NameOf(manager->material.mainTexture()), "crew_ma_012l");
    EXPECT_EQ(ManagedStringToUTF8(manager->material.shader().name()), kUIShaderName);
    EXPECT_EQ(manager->material.mainTexture().width(), 48) << "the builder's portrait";
    // Three loads used the bundle by now, the direct one and the two for widgets, with one request
    // between them.
    EXPECT_EQ(RequestsFor("/CrewIcon.orvex3d"), 1u) << "the cached bundle serves every portrait";
    // The material is an object of its own, not a part of the widget, so it is destroyed
    // separately, and first, while the widget can still be asked for it.
    OrvexEngine::Object::DestroyImmediate(manager->material);
    OrvexEngine::Object::DestroyImmediate(banner);
}

// Every screen atlas the lobby and the screens it opens load comes from the built atlas bundle: one
// it lacked would stop its screen at the load, behind the lobby.
TEST_F(AssetLoaders, TheBuiltAtlasBundleHoldsTheAtlasesOfTheLobbyAndItsScreens) {
    StartWithBuilt("UIAtlasTexture.orvex3d");
    for (const char* atlas : {"MainAtlas", "AchievementAtlas", "MessageAtlas", "DualGarageV2Atlas"}) {
        // Emptied for each atlas, or the wait below would end at once on the previous atlas's
        // name.
        g_Loaded.clear();
        Run(m_Bundles->LoadAtlasTexture(Text("UIAtlasTexture"), Text(atlas), TextureProbe()));
        // A dialog ends the wait too, so a lacking atlas fails promptly and its error text appears
        // in the message of the check below.
        ASSERT_TRUE(RunUntil([&] { return !g_Loaded.empty() || !DialogText().empty(); }, 400)) << NetworkErrors();
        EXPECT_EQ(g_Loaded, std::vector<std::string>{atlas}) << DialogText();
        // The callback can come before the load has let go of the slot; waiting here starts each
        // atlas from an idle manager.
        ASSERT_TRUE(RunUntil([&] { return SlotFree(); }, 400));
    }
}

TEST_F(AssetLoaders, WithoutTheCrewBundleListedAPortraitWidgetKeepsItsPictureAndNoDialogShows) {
    Start({});
    const OrvexEngine::GameObject banner("Banner");
    auto* manager = banner.AddComponent<UITexture>();
    // Same crew number as in the test above, but the bundle is not listed. A portrait is optional,
    // so this loader gives up silently where LoadTrack would show the load error.
    Run(LoadCrewPortrait(m_Bundles->Script(), manager, 14312));
    RunFrame();
    EXPECT_FALSE(manager->material);
    EXPECT_EQ(DialogText(), "");
    EXPECT_EQ(RequestsFor("/CrewIcon.orvex3d"), 0u);
    EXPECT_TRUE(SlotFree());
    OrvexEngine::Object::DestroyImmediate(banner);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The track bundles 3001 to 3005, listed and served; the store's track table names the tracks.
class TrackDownload : public AssetLoaders {
protected:
    // The handle is still empty if a test ended before StartTracks made the object.
    ~TrackDownload() override {
        if (m_Data)
            OrvexEngine::Object::DestroyImmediate(m_Data);
    }

    // Each name serves as bundle name and as table key, so it must be a number that fits int16_t:
    // "3001" is served as 3001.orvex3d and entered under 3001.
    void StartTracks(std::vector<std::string> tracks) {
        Start(tracks);
        m_Data = OrvexEngine::GameObject("DataManager");
        ASSERT_NE(m_Data.AddComponent<DataManager>(), nullptr);
        auto table = brask::protocol::game_track_table_info::New();
        for (const std::string& track : tracks)
            table->SetTrackTable(int16_t(std::stoi(track)), brask::protocol::game_track_info::New());
        DataManager::GetStore()->trackTableDic = table;
    }
    // Takes the tracks directly, without asking GetDownloadableTrack, so a test decides which are
    // fetched and in what order.
    void Download(std::vector<int16_t> tracks) {
        Run(m_Bundles->DownloadTrackList(std::move(tracks)));
    }

    OrvexEngine::GameObject m_Data;
};

TEST_F(TrackDownload, OnlyListedTracksTheCacheLacksAreOfferedWithTheirSizes) {
    StartTracks({"3001", "3002"});
    // 3009 is put in the track table only, with no bundle listed for it, to show that the table
    // alone does not make a track downloadable.
    DataManager::GetStore()->trackTableDic->SetTrackTable(3009, brask::protocol::game_track_info::New());
    std::vector<int16_t> tracks;
    // Starts at a value no sum of lengths can give, so a call that left it unwritten would be
    // noticed.
    int64_t totalLength = -1;
    m_Bundles->GetDownloadableTrack(tracks, totalLength);
    EXPECT_EQ(tracks, (std::vector<int16_t>{3001, 3002})) << "3009 is not in the bundle list";
    EXPECT_EQ(totalLength, 2 * 40);

    Download({3001});
    ASSERT_TRUE(RunUntil([&] { return m_Bundles->trackDownloadCompleteCount() == 1; }, 400));
    // The same vector is passed again, still holding two tracks. The call must replace its
    // contents: appending would give 3001, 3002, 3002.
    m_Bundles->GetDownloadableTrack(tracks, totalLength);
    EXPECT_EQ(tracks, std::vector<int16_t>{3002}) << "a cached track is not offered again";
    EXPECT_EQ(totalLength, 40);
}

TEST_F(TrackDownload, AStopDuringTheThirdTrackEndsTheRunAtTwo) {
    StartTracks({"3001", "3002", "3003", "3004", "3005"});
    AssetHostBehaviour held;
    // The long delay keeps the third fetch open while the stop is requested; without it the track
    // could be finished before the stop was seen.
    held.delaySeconds = 30.0;
    m_Host.SetBehaviour("/3003.orvex3d", held);
    Download({3001, 3002, 3003, 3004, 3005});
    // Once the host has seen this request, two tracks are complete and the third is under way,
    // which is the moment the test needs.
    ASSERT_TRUE(RunUntil([&] { return RequestsFor("/3003.orvex3d") == 1; }, 400));
    m_Bundles->requestingStopTrackDownload(true);
    // The condition is never true, so the run goes on to its limit and a download that ignored the
    // stop would have time to ask for 3004.
    RunUntil([] { return false; }, 40);
    EXPECT_EQ(m_Bundles->trackDownloadCompleteCount(), 2);
    EXPECT_EQ(RequestsFor("/3004.orvex3d"), 0u);
    EXPECT_TRUE(m_Host.WaitForAbandoned(1, 10.0)) << "the third fetch is released";
}

TEST_F(TrackDownload, AFailingTrackIsAskedForAgainAfterADoublingPause) {
    StartTracks({"3001", "3002", "3003"});
    // Atomic because the responder may be called from the host's own thread while the test runs
    // frames.
    std::atomic<int> refusals{2};
    m_Host.SetResponder([&](const AssetHostRequest& request, AssetHostBehaviour& behaviour) {
        // The path is tested first, so requests for other tracks use up no refusal. fetch_sub
        // gives the old value: 2 and 1 are refused, 0 falls through, and returning false leaves
        // the host to serve the file as usual.
        if (request.target != "/3002.orvex3d" || refusals.fetch_sub(1) <= 0)
            return false;
        behaviour = AssetHostBehaviour::Answer(404, "gone");
        return true;
    });
    Download({3001, 3002, 3003});
    std::vector<double> askedAt;
    ASSERT_TRUE(RunUntil([&] {
        // The condition is evaluated as the frames run, so it doubles as a sampler: each new
        // request for 3002 is stamped with the harness clock's time when first noticed.
        if (RequestsFor("/3002.orvex3d") > askedAt.size())
            askedAt.push_back(m_Clock.GetSeconds());
        return m_Bundles->trackDownloadCompleteCount() == 3;
    }, 2000));
    // One request each for 3001 and 3003, and three for 3002: two refused and one served.
    EXPECT_EQ(RequestsFor("/3001.orvex3d") + RequestsFor("/3002.orvex3d") + RequestsFor("/3003.orvex3d"), 5u);
    ASSERT_EQ(askedAt.size(), 3u);
    EXPECT_GE(askedAt[1] - askedAt[0], 1.0) << "the first retry waits a second";
    EXPECT_GE(askedAt[2] - askedAt[1], 2.0) << "the next one twice as long";
    EXPECT_FLOAT_EQ(m_Bundles->mTrackRetryDelay, 1.0f) << "a success resets the pause";
}

} // namespace
} // namespace Game
