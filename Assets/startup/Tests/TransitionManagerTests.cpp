// The scene switcher and its loading screen under the kit's stepped clock: what each kind of
// scene change shows and records, the tips a race's loading screen draws, the creeping bar and its
// finish, and the all-track download's tip cycle.
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/LoadingScreenType.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <string>

namespace Game {
namespace {

// The race manager of a test: the race it holds, and the scene its ghost was forgotten in.
class HeldRace : public IRaceManager {
public:
    std::shared_ptr<RaceData> raceData() override { return race; }
    // The ghost's reset notes the scene name in force at that moment. This lets a test prove the
    // order of two steps: it reads "301" if the reset came before the scene change was recorded,
    // and "MainMenu" if it came after.
    void ResetGhostCar() override { resetIn = TransitionManager::GetCurrentSceneName(); }
    std::shared_ptr<RaceData> race;
    std::string resetIn;
};

// Makes a named object under the parent and puts one component on it. The name matters where a
// path looks it up later: "SliderAll/Label" resolves only because the label was parented under
// that slider here.
template <typename T>
T* AddChild(OrvexEngine::GameObject parent, const char* name) {
    OrvexEngine::GameObject child(name);
    child.transform().SetParent(parent.transform());
    return child.AddComponent<T>();
}

// The same for a plain group, which needs no component because the controller switches it on and
// off as an object.
OrvexEngine::GameObject AddGroup(OrvexEngine::GameObject parent, const char* name) {
    OrvexEngine::GameObject child(name);
    child.transform().SetParent(parent.transform());
    return child;
}

class TransitionTest : public testing::Test {
protected:
    // Wires the loading screen by hand: the controller's public fields get the labels, slider and
    // groups that it writes to. Fields for the car card stay unset here, and the car card test
    // fills them itself.
    TransitionTest() {
        // The records path points into this fixture's own temporary folder before the manager and
        // the controller are made, so a track marked as seen in one test leaves nothing in a
        // shared place.
        RankData::m_path = m_Folder.Path("records");
        std::filesystem::create_directories(RankData::m_path);
        // AddObject's result is cast without a check, so the one script listed in the braces has
        // to be the class named in the cast.
        m_Transition = reinterpret_cast<TransitionManager*>(m_Scene.AddObject("Transition", {"TransitionManager"}));
        m_Loading = reinterpret_cast<LoadingScreenController*>(m_Scene.AddObject("Loading", {"LoadingScreenController"}));
        const OrvexEngine::GameObject panel = m_Loading->Script().gameObject();
        m_Loading->m_lbTips = AddChild<UILabel>(panel, "Tips");
        m_Loading->m_lbNewTrackDown = AddChild<UILabel>(panel, "NewTrackDown");
        m_Loading->m_sldProgressBar = AddChild<UISlider>(panel, "Progress");
        m_Loading->m_goLoadingTip = AddGroup(panel, "Tip");
        m_Loading->m_goLoadingProgress = AddGroup(panel, "ProgressGroup");
        m_Loading->goAllTrackProgress = AddGroup(panel, "AllTrack");
        // Both bars of the all-track group get a child called "Label", which gives the paths
        // "SliderAll", "SliderAll/Label" and "Slider" that the all-track bar test searches for.
        for (const char* bar : {"SliderAll", "Slider"})
            AddChild<UILabel>(OrvexEngine::ScriptBehaviour(AddChild<UISlider>(m_Loading->goAllTrackProgress, bar)).gameObject(),
                              "Label");
        // The panel starts hidden, so a later PanelShown() that is true comes from the call under
        // test and not from the way the object was made.
        panel.SetActive(false);
        m_Race.race = std::make_shared<RaceData>(1);
        // A race start records the track number as the scene's name, so 301 here is why tests
        // expect the text "301".
        m_Race.race->trackNo = 301;
        Orvex::InstallModuleInterface<IRaceManager>(&m_Race);
    }
    // The body runs before the members are destroyed. It has to take the race manager out first,
    // because the registry holds a plain pointer to m_Race. The rank data and the load progress
    // are static and outlive the fixture, so they are put back here for the next test.
    ~TransitionTest() override {
        Orvex::InstallModuleInterface<IRaceManager>(nullptr);
        RankData::get_instance()->InitLocalClasses();
        TransitionManager::loadLevelAsyncProgress(0.0f);
    }

    // activeSelf reads the panel's own switch, which is the one the controller turns.
    bool PanelShown() const { return m_Loading->Script().gameObject().activeSelf(); }
    std::string Tip() const { return OrvexEngine::ToUTF8(m_Loading->m_lbTips->text); }
    float Bar() const { return m_Loading->m_sldProgressBar->get_value(); }

    // Members go in reverse order: the race, then the scene, then this folder. The folder
    // therefore outlasts the scripts in the scene, while the race is already destroyed when the
    // scene comes down.
    Orvex::TemporaryFolder m_Folder;
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
    // This and the next pointer refer to scripts that the scene made. The fixture deletes neither
    // of them.
    TransitionManager* m_Transition;
    LoadingScreenController* m_Loading;
    HeldRace m_Race;
};

// Other tests build on these starting names: a race start expects "Initial" as its previous scene,
// so names left over from an earlier test would break it.
TEST_F(TransitionTest, TheManagerStartsBetweenTheSplashAndTheTitleScene) {
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "Splash");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
    EXPECT_EQ(TransitionManager::loadLevelAsyncProgress(), 0.0f) << "no track load in flight";
}

TEST_F(TransitionTest, ChangesWithoutARaceOrAScenePartOnlyShowThePanel) {
    // The types go in as plain numbers, -1 among them, and the cast hands each on unchanged. The
    // tip label has no text at the start, so an empty tip after the call means that no tip was
    // drawn for that type.
    for (int32_t type : {0, 2, 3, 4, 7, 9, 11, 14, 17, -1}) {
        m_Loading->ShowLoadingScreen(static_cast<LoadingScreenType>(type), 0);
        EXPECT_TRUE(PanelShown()) << type;
        EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial") << type;
        EXPECT_EQ(Tip(), "") << type;
    }
}

TEST_F(TransitionTest, TheWayBackFromARaceForgetsTheGhostBeforeTheMainSceneAndKeepsThePanelUp) {
    // Puts the manager in the race's scene first. Without this the ghost's reset would note
    // "Initial", and the order of the steps could not be told from a race that never ran.
    TransitionManager::RecordSceneChange("301");
    m_Transition->TransitionRaceToMain();
    EXPECT_EQ(m_Race.resetIn, "301");
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "301");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu");
    // The way back only raises the panel. Taking it down needs a separate HideLoadingScreen call,
    // which this test does not make.
    EXPECT_TRUE(PanelShown());
}

TEST_F(TransitionTest, ARaceStartNamesTheTrackAndItsTrackIsNoLongerNew) {
    const int16_t tracks[] = {301};
    RankData::get_instance()->UpdateMissionIsNewTrackTable(tracks);
    // Asserted before the start, so that the false value afterwards is a change made by the race
    // start and not a table that never held 301.
    ASSERT_TRUE(RankData::get_instance()->GetMissionIsNewTrackTable(301));
    m_Transition->TransitionMainToRace(LoadingScreenType::StartLeague);
    EXPECT_FALSE(RankData::get_instance()->GetMissionIsNewTrackTable(301));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "Initial");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "301");
    // No draws are fixed here, so either family is right: the league's own tip, or the general one
    // that can take its place.
    EXPECT_TRUE(Tip().starts_with("TIPS_LEAGUE_") || Tip().starts_with("TIPS_GENERAL_")) << Tip();
}

TEST_F(TransitionTest, WithoutAPreparedRaceTheSceneStays) {
    // A null race leaves no track number to name a scene with, so the recorded name has to stay as
    // it was.
    m_Race.race = nullptr;
    m_Transition->TransitionMainToRace(LoadingScreenType::StartMission);
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
}

TEST_F(TransitionTest, TipsComeFromTheTypesFamilyOrTheGeneralOnesAndNeverTheLastOfEach) {
    struct Case {
        LoadingScreenType type;
        const char* family;
        // The highest tip number that a draw may give. For a mission it is 4, so TIPS_MISSION_5
        // fails here even though the all-track cycle does show that tip.
        int32_t last;
    };
    for (const Case& c : {Case{LoadingScreenType::StartMission, "MISSION_", 4}, Case{LoadingScreenType::StartCup, "CUP_", 4},
                          Case{LoadingScreenType::StartClanBattle, "CLANBATTLE_", 7},
                          Case{LoadingScreenType::StartClanMission, "CLANMISSION_", 5},
                          Case{LoadingScreenType::StartPractice, "GENERAL_", 19}}) {
        // The set holds the family's own tips and the general ones, since a draw may end in
        // either. A mission allows 4 + 19 = 23 texts. For practice the two groups are the same 19
        // texts, and the set simply keeps one of each.
        std::set<std::string> allowed;
        for (int32_t n = 1; n <= c.last; ++n)
            allowed.insert(std::string("TIPS_") + c.family + std::to_string(n));
        for (int32_t n = 1; n <= 19; ++n)
            allowed.insert("TIPS_GENERAL_" + std::to_string(n));
        // The draws are random, so many are needed to catch a range that is one too wide. If a
        // wrong tip had one chance in ten, 200 draws would all miss it with a chance of 0.9 to the
        // power 200, below one in a billion.
        for (int draw = 0; draw < 200; ++draw) {
            m_Loading->ShowLoadingTips(c.type);
            // An assertion, so the first wrong tip ends the test instead of repeating the failure
            // up to 200 times.
            ASSERT_EQ(allowed.count(Tip()), 1u) << c.family << ": " << Tip();
        }
    }
}

// The draws fixed: the car's index, the tip's number, then the draw whose odd value puts a general
// tip in its place, with that tip's number.
TEST_F(TransitionTest, TheDrawsNameTheTypesTipOrOnAnOddDrawAGeneralOne) {
    struct Case {
        LoadingScreenType type;
        std::vector<int32_t> draws;
        const char* tip;
    };
    // In the cup's row the car index is 0 and the tip number 2, then 7 is odd, so the general tip
    // 11 replaces TIPS_CUP_2. The other rows have an even third draw and keep the type's own tip,
    // as 0 does for TIPS_MISSION_4.
    const Case cases[] = {{LoadingScreenType::StartMission, {0, 4, 0}, "TIPS_MISSION_4"},
                          {LoadingScreenType::StartLeague, {15, 3, 8}, "TIPS_LEAGUE_3"},
                          {LoadingScreenType::StartPractice, {0, 19, 2}, "TIPS_GENERAL_19"},
                          {LoadingScreenType::StartCup, {0, 2, 7, 11}, "TIPS_GENERAL_11"}};
    for (const Case& c : cases) {
        // The fixed draws last for one pass of the loop, so each case begins with its own list and
        // a count of zero.
        const FixedRandom random(c.draws);
        m_Loading->ShowLoadingTips(c.type);
        EXPECT_EQ(Tip(), c.tip);
        // The count matters as much as the text: an even third draw must not be followed by a
        // fourth, and an odd one must be.
        EXPECT_EQ(random.GetDrawCount(), c.draws.size()) << c.tip;
    }
}

TEST_F(TransitionTest, TheBarCreepsUntilTheRaceHidesThePanelHalfASecondLater) {
    m_Transition->TransitionMainToRace(LoadingScreenType::StartMission);
    // A frame is 0.02 s, so this is one second. After the 0.3 s of waiting, 0.7 s remain for about
    // seven steps of 0.005, which puts the bar near 0.035 and inside the two limits checked below.
    m_Scene.RunFrames(50);
    // 0.2 s and 0.1 s of waiting, then 0.005 every 0.1 s.
    EXPECT_GT(Bar(), 0.0f);
    EXPECT_LT(Bar(), 0.05f);
    EXPECT_TRUE(m_Loading->m_goLoadingProgress.activeSelf());
    m_Transition->HideLoadingScreen();
    // 24 frames are 0.48 s, just short of the half second. The three frames after them bring it to
    // 0.54 s, just past it.
    m_Scene.RunFrames(24);
    EXPECT_TRUE(PanelShown()) << "within the half second";
    m_Scene.RunFrames(3);
    EXPECT_FALSE(PanelShown());
    // The groups have switches of their own, which would still read true under a hidden panel.
    // These checks show that the finish turns them off as well.
    EXPECT_FALSE(m_Loading->m_goLoadingProgress.activeSelf());
    EXPECT_FALSE(m_Loading->m_goLoadingTip.activeSelf());
    EXPECT_EQ(TransitionManager::loadLevelAsyncProgress(), 0.0f);
}

TEST_F(TransitionTest, WhileTheTrackBundleDownloadsTheBarShowsTheDownloadAndItsSize) {
    // The bundle manager has to be in the scene before the next line, which dereferences the
    // instance at once.
    m_Scene.AddObject("Bundles", {"AssetBundleManager"});
    AssetBundleManager& bundles = *AssetBundleManager::GetInstance();
    Localization::instance()->texts().mDictionary["NEW_TRACK_DOWNLOADING_LENGTH"] = "New track: {0} MB";
    bundles.mProgress = 0.4f;
    // 5 MB is 5,242,880 bytes, and the extra 1000 make the length uneven. The label still has to
    // read "5 MB", so the size is shown as a whole number without a fraction.
    bundles.mTrackLength = 5 * 1024 * 1024 + 1000;
    m_Transition->TransitionMainToRace(LoadingScreenType::StartMission);
    // 20 frames are 0.4 s, past the 0.3 s that the bar waits before it first moves.
    m_Scene.RunFrames(20);
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_EQ(OrvexEngine::ToUTF8(m_Loading->m_lbNewTrackDown->text), "New track: 5 MB");
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(m_Loading->m_lbNewTrackDown).gameObject().activeSelf());
    // A progress of zero stands for no download under way. The bar has to leave 0.4 and return to
    // its own small steps, and the size label has to be hidden again.
    bundles.mProgress = 0.0f;
    m_Scene.RunFrames(10);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Loading->m_lbNewTrackDown).gameObject().activeSelf())
        << "the download done, the bar creeps again";
    EXPECT_LT(Bar(), 0.1f);
    DestroyLiveTexts();
}

TEST_F(TransitionTest, ADelayedHideWaitsItsDelayBeforeTheHalfSecondFinish) {
    m_Transition->TransitionMainToRace(LoadingScreenType::StartCup);
    // The delay comes in front of the usual finish: 1.0 s + 0.5 s = 1.5 s. The checks sit on both
    // sides of it, at 70 frames (1.4 s) and at 80 frames (1.6 s).
    m_Transition->HideLoadingScreen(1.0f);
    m_Scene.RunFrames(70);
    EXPECT_TRUE(PanelShown()) << "1.4 s in";
    m_Scene.RunFrames(10);
    EXPECT_FALSE(PanelShown()) << "1.6 s in";
}

TEST_F(TransitionTest, TheAllTrackTipsCycleThroughFiveMissionAndSeventeenGeneralTips) {
    m_Scene.AddObject("Bundles", {"AssetBundleManager"});
    m_Loading->ShowLoadingScreen(LoadingScreenType::AllTrackDownload, 3);
    // Read before any frame runs, because the first tip is set within ShowLoadingScreen itself.
    // Starting the list with it keeps the positions below in step with the cycle.
    std::vector<std::string> shown = {Tip()};
    // The frame limit ends the loop if the tips stop changing. At 0.1 s a frame it allows 500 s,
    // and a short list then fails the assertion on its size.
    for (int frame = 0; frame < 5000 && shown.size() < 24; ++frame) {
        m_Scene.RunFrame(0.1);
        // Only a change of text is recorded, so the length of time a tip stays up does not matter,
        // and the test pins the order alone.
        if (Tip() != shown.back())
            shown.push_back(Tip());
    }
    // Asserted because fixed positions are read next. A full cycle is 5 + 17 = 22 tips, at
    // positions 0 to 21, so position 22 is the first mission tip again and shows that the cycle
    // wraps.
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown[0], "TIPS_MISSION_1");
    EXPECT_EQ(shown[4], "TIPS_MISSION_5");
    EXPECT_EQ(shown[5], "TIPS_GENERAL_1");
    EXPECT_EQ(shown[21], "TIPS_GENERAL_17");
    EXPECT_EQ(shown[22], "TIPS_MISSION_1");
    m_Loading->HideLoadingScreen();
    // 30 frames are 0.6 s, enough for the half-second finish. The flag has to be cleared too,
    // since it belongs to the tip cycle and not to the panel.
    m_Scene.RunFrames(30);
    EXPECT_FALSE(m_Loading->showAllTrackDownloadingTip);
    EXPECT_FALSE(PanelShown());
}

TEST_F(TransitionTest, TheAllTrackBarsShowTheTrackUnderWayOfTheCountAndEndOnceAllAreDone) {
    m_Scene.AddObject("Bundles", {"AssetBundleManager"});
    AssetBundleManager& bundles = *AssetBundleManager::GetInstance();
    const OrvexEngine::Transform group = m_Loading->goAllTrackProgress.transform();
    // The parts are found by their path under the group, which depends on the names that the
    // fixture gave them.
    UILabel* count = group.Find("SliderAll/Label").GetComponent<UILabel>();
    UISlider* all = group.Find("SliderAll").GetComponent<UISlider>();
    UISlider* current = group.Find("Slider").GetComponent<UISlider>();
    bundles.mProgress = 0.5f;
    m_Loading->ShowLoadingScreen(LoadingScreenType::AllTrackDownload, 3);
    // With none complete, the label counts the track under way: 0 + 1 gives "1 / 3". The overall
    // bar counts finished tracks only, so it stays at 0 / 3 although the current track is half
    // done. That half appears on the other bar.
    m_Scene.RunFrames(6);
    EXPECT_TRUE(m_Loading->goAllTrackProgress.activeSelf());
    EXPECT_EQ(OrvexEngine::ToUTF8(count->text), "1 / 3");
    EXPECT_FLOAT_EQ(all->get_value(), 0.0f);
    EXPECT_FLOAT_EQ(current->get_value(), 0.5f);
    // Two finished tracks give "3 / 3" for the third under way, and 2 / 3 on the overall bar.
    bundles.mTrackDownloadCompleteCount = 2;
    m_Scene.RunFrames(6);
    EXPECT_EQ(OrvexEngine::ToUTF8(count->text), "3 / 3");
    EXPECT_FLOAT_EQ(all->get_value(), 2.0f / 3.0f);
    bundles.mTrackDownloadCompleteCount = 3;
    m_Scene.RunFrames(6);
    EXPECT_FLOAT_EQ(all->get_value(), 1.0f);
    // Goes past the total on purpose. Were the bars still being updated, a count of 4 would change
    // the label to "5 / 3". That it stays shows the updating stopped at three.
    bundles.mTrackDownloadCompleteCount = 4;
    m_Scene.RunFrames(6);
    EXPECT_EQ(OrvexEngine::ToUTF8(count->text), "3 / 3") << "the bars end once all are done";

    // The group is switched off by hand, so that finding it on again is due to the call with a
    // count of zero.
    m_Loading->goAllTrackProgress.SetActive(false);
    m_Loading->ShowLoadingScreen(LoadingScreenType::AllTrackDownload, 0);
    EXPECT_TRUE(m_Loading->goAllTrackProgress.activeSelf()) << "nothing to fetch: the group shows once";
    m_Loading->HideLoadingScreen();
    m_Scene.RunFrames(30);
}

// The garage's answers for one car: its record and its name key.
class OneCarGarage : public IGarageDataManager {
public:
    // A null record for other numbers is how the test plays a car that the garage does not have,
    // as with 5011 below.
    std::shared_ptr<brask::protocol::game_car_info> GetGameCarInfo(int32_t carNo) override {
        return carNo == 4011 ? car : nullptr;
    }
    std::string GetCarName(int32_t) override { return "CAR_4011"; }
    std::shared_ptr<brask::protocol::game_car_info> car = brask::protocol::game_car_info::New();
};

TEST_F(TransitionTest, TheCarCardShowsTheIconAndWhatTheGarageKnowsOfTheCar) {
    const UITests::UITestShader shader;
    const OrvexEngine::GameObject panel = m_Loading->Script().gameObject();
    m_Loading->m_txCarIcon = AddChild<UITexture>(panel, "Icon");
    m_Loading->m_spCarGrade = AddChild<UISprite>(panel, "Grade");
    m_Loading->m_spCarAttribLeft = AddChild<UISprite>(panel, "AttribLeft");
    m_Loading->m_spCarAttribRight = AddChild<UISprite>(panel, "AttribRight");
    // The loop goes over the addresses of the controller's fields, so each assignment fills the
    // field itself and not a copy of its pointer.
    for (UILabel** label : {&m_Loading->m_lbCarName, &m_Loading->m_lbCarMaxLv, &m_Loading->m_lbCarAttribLeft,
                            &m_Loading->m_lbCarAttribRight, &m_Loading->m_lbCarGrade})
        *label = AddChild<UILabel>(panel, "Label");
    OneCarGarage garage;
    auto limits = brask::protocol::game_car_level_limit_table_info::New();
    // Two steps with different limits, 10 and 30, so the text "Max Lv 30" shows that the card
    // takes the limit of the last step and not of the first.
    for (const auto& [step, level] : {std::pair{1, 10}, std::pair{2, 30}}) {
        auto limit = brask::protocol::game_car_level_limit_info::New();
        limit->SetPropTable(371, level);
        limits->SetLevelLimitTable(int16_t(step), limit);
    }
    garage.car->SetLevelLimitTableInfo(limits);
    const auto label = [](UILabel* shown) { return OrvexEngine::ToUTF8(shown->text); };
    const auto sprite = [](UISprite* shown) { return OrvexEngine::ToUTF8(shown->spriteName); };
    // Keys 472 and 475 depend on each other. 472 alone gives ONROAD on the left; with 475 as well
    // the left becomes ONROAD_RAIN and OFFROAD_RAIN goes to the right. 475 alone puts OFFROAD_RAIN
    // on the left. A side with nothing to show keeps an empty text and the info6 sprite.
    const struct {
        std::vector<int16_t> specs;
        const char* left;
        const char* leftText;
        const char* right;
        const char* rightText;
    } cases[] = {{{472}, "comm_trac_m_info3", "ONROAD", "comm_trac_m_info6", ""},
                 {{475}, "comm_trac_m_info0", "OFFROAD_RAIN", "comm_trac_m_info6", ""},
                 {{472, 475}, "comm_trac_m_info1", "ONROAD_RAIN", "comm_trac_m_info0", "OFFROAD_RAIN"},
                 {{473, 474}, "comm_trac_m_info3", "ONROAD", "comm_trac_m_info2", "OFFROAD"}};
    // The icons and the materials the card makes, destroyed at the end.
    std::vector<OrvexEngine::Object> made;
    // Gives each card a new icon and keeps it for the clean-up. The material is collected after
    // the call, because it is the card that makes it.
    const auto show = [&](int32_t carNo) {
        made.push_back(OrvexEngine::Texture2D::New(2, 2));
        m_Loading->ShowCarCard(carNo, OrvexEngine::Texture2D(made.back().GetLayout()));
        made.push_back(m_Loading->m_txCarIcon->material);
    };
    // The garage is a local object and the registry holds its address, so it has to be taken out
    // before the test returns. The checks in between do not end the test early, so that line is
    // reached.
    Orvex::InstallModuleInterface<IGarageDataManager>(&garage);
    for (const auto& c : cases) {
        // One car record serves all the cases, so the four keys are cleared first. Otherwise 472
        // from the first case would still be set in the second and turn its OFFROAD_RAIN into the
        // pair of the third.
        for (int16_t key = 472; key <= 475; ++key)
            garage.car->SetPropTable(key, 0);
        for (int16_t key : c.specs)
            garage.car->SetPropTable(key, 1);
        show(4011);
        EXPECT_EQ(sprite(m_Loading->m_spCarAttribLeft), c.left) << c.leftText;
        EXPECT_EQ(label(m_Loading->m_lbCarAttribLeft), c.leftText);
        EXPECT_EQ(sprite(m_Loading->m_spCarAttribRight), c.right) << c.leftText;
        EXPECT_EQ(label(m_Loading->m_lbCarAttribRight), c.rightText);
    }
    EXPECT_EQ(label(m_Loading->m_lbCarMaxLv), "Max Lv 30") << "the last step's limit";
    EXPECT_EQ(label(m_Loading->m_lbCarName), "CAR_4011");
    EXPECT_EQ(sprite(m_Loading->m_spCarGrade), "popup_c3");
    EXPECT_EQ(label(m_Loading->m_lbCarGrade), "GRADE_4");
    EXPECT_TRUE(m_Loading->m_goLoadingTip.activeSelf());

    // Switched off by hand, so the check below can tell that a car without a record does not bring
    // the tip group up.
    m_Loading->m_goLoadingTip.SetActive(false);
    show(5011);
    EXPECT_TRUE(m_Loading->m_txCarIcon->material.mainTexture()) << "a car the garage lacks still shows its icon";
    EXPECT_EQ(label(m_Loading->m_lbCarName), "CAR_4011") << "and keeps the texts";
    EXPECT_FALSE(m_Loading->m_goLoadingTip.activeSelf());
    Orvex::InstallModuleInterface<IGarageDataManager>(nullptr);
    for (const OrvexEngine::Object& object : made)
        OrvexEngine::Object::DestroyImmediate(object);
}

} // namespace
} // namespace Game
