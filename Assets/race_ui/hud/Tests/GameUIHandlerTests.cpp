// The in-race display fed as the race feeds it, on its widgets: the place and its warning, the
// start wheel angle, speed, nitro, remaining time, the message line, the pause, options and
// tutorial, the controls, and the finish sequence.
#include "Assets/data/DataManager.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/race_ui/hud/Tests/ErrorPopupObjects.h"
#include "Assets/race_ui/hud/Tests/HudTestScene.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UIGlyphSource.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Game {
namespace {

constexpr int32_t kEscape = 27;

// An empty handle counts as hidden. Only the object's own flag is read, so a shown child of a
// hidden parent still counts as shown.
bool Shown(const OrvexEngine::GameObject& object) {
    return object && object.activeSelf();
}

// A missing component counts as hidden too, so a false answer does not prove that the component
// exists.
bool Shown(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr && OrvexEngine::ScriptBehaviour(component).gameObject().activeSelf();
}

// Exact comparison is enough because the colours tested are whole zeros and ones. Alpha is not
// compared, and the label must not be null.
bool IsRed(const UILabel* label) {
    return label->color.r == 1.0f && label->color.g == 0.0f && label->color.b == 0.0f;
}

// Gives each test a scene that is ready when its body starts; tests that loop over cases take a
// fresh one for each from NewScene. The destructor clears three static GameManager flags, which
// outlive the scene and would otherwise carry a mission or auto-drive race into the next test.
class GameUIHandlerTest : public testing::Test {
protected:
    GameUIHandlerTest() { m_Scene.emplace(); }
    ~GameUIHandlerTest() override {
        GameManager::isAutoDrive = false;
        GameManager::isPlayMission = false;
        GameManager::isPlayBlueToothRace = false;
    }

    // One scene at a time: the game's settings are a singleton.
    HudTestScene& NewScene() {
        // The old scene has to be gone before the next is built. Every reference taken from it,
        // the display's included, is dead from here on.
        m_Scene.reset();
        return m_Scene.emplace();
    }

    // Optional so that a test can tear the scene down and build another within its own body.
    std::optional<HudTestScene> m_Scene;
};

TEST_F(GameUIHandlerTest, ThePlaceShowsOnlyRanksOneToEightAndWarnsPastTheMissionsRank) {
    m_Scene->Race().raceMode = RaceMode::Normal;
    m_Scene->Race().missionParams = {3};
    GameUIHandler& hud = m_Scene->Display();
    hud.SetRank(8);
    EXPECT_EQ(TextOf(hud.CurrentPos), "8");
    // The places just outside each end of the range: both must leave the "8" standing rather than
    // blank the label.
    for (int32_t ignored : {0, 9}) {
        hud.SetRank(ignored);
        EXPECT_EQ(TextOf(hud.CurrentPos), "8") << ignored;
    }
    // UpdateRacePosition counts places from 0 and SetRank from 1. Place 3 is therefore stored as
    // 4, which is past the mission's rank of 3 and warns, while SetRank(3) just meets the rank and
    // takes the text and the red away again.
    hud.UpdateRacePosition(3);
    EXPECT_EQ(hud.racePosition, 4);
    EXPECT_EQ(TextOf(hud.remainTimeText), "MIG_ELIMINATION_WARNING");
    EXPECT_TRUE(IsRed(hud.CurrentPos));
    EXPECT_TRUE(IsRed(hud.remainTimeText));
    hud.SetRank(3);
    EXPECT_EQ(TextOf(hud.remainTimeText), "");
    EXPECT_FALSE(IsRed(hud.CurrentPos));
}

// The count label reads "/6": the warning compares the place with the total it was given.
TEST_F(GameUIHandlerTest, AnEliminationRaceWarnsTheLastOfItsPlayers) {
    m_Scene->Race().raceMode = RaceMode::Elimination;
    GameUIHandler& hud = m_Scene->Display();
    // In this mode the limit itself warns: of six players, place 6 does and place 5 does not. A
    // normal race warns only past its mission's rank.
    hud.SetPlayerCount(6, 6);
    EXPECT_EQ(TextOf(hud.TotalPos), "/6");
    hud.SetRank(5);
    EXPECT_EQ(TextOf(hud.remainTimeText), "");
    hud.SetRank(6);
    EXPECT_EQ(TextOf(hud.remainTimeText), "MIG_ELIMINATION_WARNING");
    EXPECT_TRUE(IsRed(hud.CurrentPos));
}

TEST_F(GameUIHandlerTest, TheStartWheelAngleWrapsAndIsZeroInTheBehindView) {
    // c - (e + 90) = 0 - (110 + 90): an angle of 200 degrees.
    for (const int32_t view : {0, 1}) {
        HudTestScene& scene = NewScene();
        // The view and the spawn point are set before Display(), because the angle is read
        // straight after it with no frame run in between.
        scene.Settings().viewMode = view;
        scene.Add("RaceSpawn1").transform().localEulerAngles({0, 110, 0});
        GameUIHandler& hud = scene.Display();
        // 200 degrees is more than half a turn, so the top view expects 200 - 360 = -160. The
        // behind view ignores the spawn point and expects 0.
        EXPECT_NEAR(hud.controlWheelAngle, view == 0 ? -160.0f : 0.0f, 1e-3f) << view;
    }
}

TEST_F(GameUIHandlerTest, EscapePausesOnlyOnceTheRaceAllowsItAndClosesTheOptionsFirst) {
    GameUIHandler& hud = m_Scene->Display();
    // The key is set once and not released, and each Update below is expected to act on it, so one
    // Update stands for one press.
    m_Scene->Input().SetKeyState(kEscape, true);
    hud.Update();
    EXPECT_TRUE(m_Scene->Controller().calls.empty());

    m_Scene->Controller().ready = true;
    hud.Update();
    EXPECT_EQ(m_Scene->Controller().calls, (std::vector<std::string>{"PauseGame 1", "pauseStartSound"}));
    hud.OnOptionOpen({});
    // With the options open, a press closes only them and the race stays paused; it takes the next
    // press to send "PauseGame 0".
    hud.Update();
    EXPECT_FALSE(hud.isOptionOpen);
    EXPECT_TRUE(m_Scene->Controller().paused);
    hud.Update();
    EXPECT_EQ(m_Scene->Controller().calls.back(), "PauseGame 0");
}

// The race of no mode has no result: asking for it leaves for the main menu.
TEST_F(GameUIHandlerTest, AfterTheFinishTheLabelShowsTheFinalTimeAndTwoSecondsLaterTheResultIsAsked) {
    m_Scene->Race().raceTime[0] = 83.456f;
    m_Scene->Add("Transitions").AddComponent<TransitionManager>();
    GameUIHandler& hud = m_Scene->Display();
    // A start time other than 0 would show in a label still counting from the clock. It must show
    // the stored time instead: 83.456 seconds is 1 minute and 23.456 seconds.
    m_Scene->Controller().startTime = 0.5f;
    hud.RaceFinished({0, 1});
    EXPECT_TRUE(hud.script_uiInputHandler->isDisabled);
    m_Scene->Scene().RunFrame();
    EXPECT_EQ(TextOf(hud.labelRaceTime), "01:23.456");
    // The two frame counts bracket the delay: 1 + 95 = 96 frames are too few and 106 are enough.
    // Changing the delay or the scene's frame step means changing these counts.
    m_Scene->Scene().RunFrames(95);
    EXPECT_EQ(m_Scene->Held().ghostResets, 0);
    EXPECT_TRUE(hud.ui_object_Inputs);
    m_Scene->Scene().RunFrames(10);
    EXPECT_EQ(m_Scene->Held().ghostResets, 1) << "left for the main menu";
    // The bare handle is tested, not Shown: it turns false only when the object is gone, whereas a
    // hidden object would still pass as true.
    EXPECT_FALSE(hud.ui_object_Inputs);
    EXPECT_FALSE(hud.ui_object_MiniMap);
    EXPECT_EQ(m_Scene->Controller().calls, (std::vector<std::string>{"postRaceCountdownFinished"}));
}

TEST_F(GameUIHandlerTest, AMissionRaceOpensTheRankPanelInsteadOfTheResultRequest) {
    GameManager::isPlayMission = true;
    m_Scene->Add("Transitions").AddComponent<TransitionManager>();
    GameUIHandler& hud = m_Scene->Display();
    hud.RaceFinished({0});
    m_Scene->Scene().RunFrames(105);
    EXPECT_TRUE(Shown(hud.goMissionRank));
    // The race has no mode with a result, so asking for one would leave for the main menu and
    // raise this count. Zero shows that the panel took the request's place.
    EXPECT_EQ(m_Scene->Held().ghostResets, 0) << "no result asked";
}

// Three cars finishing player, car 2, car 1: their rows by place, the others blank; the back key
// acts only once the next button shows, and only once.
TEST_F(GameUIHandlerTest, TheMissionRankPanelListsTheCarsByPlaceAndItsNextButtonReportsTheRace) {
    GameManager::isPlayMission = true;
    // The last two digits of each number are passed on as well: 3005 % 100 = 5, which is what the
    // first row's Label_car_lv must read.
    const std::pair<const char*, int32_t> cars[] = {{"Me", 3005}, {"[ff0000]One", 1011}, {"Two", 2002}};
    for (const auto& [name, carNo] : cars)
        m_Scene->Race().raceCarData.push_back(
            std::make_shared<RaceCarData>(carNo, nullptr, nullptr, 0, 0, name, carNo % 100, 0, 0));
    m_Scene->Add("BackKey").AddComponent<BackKeyEventHandler>();
    m_Scene->Add("Transitions").AddComponent<TransitionManager>();
    GameUIHandler& hud = m_Scene->Display();
    // The index is the car and the value its place from 0: car 0 is first, car 1 third and car 2
    // second. The rows must therefore read "Me", "Two", "[ff0000]One", not the order in which the
    // cars were added.
    hud.RaceFinished({0, 2, 1});
    m_Scene->Scene().RunFrames(105);
    ASSERT_TRUE(Shown(hud.goMissionRank));
    EXPECT_EQ(m_Scene->Held().ghostResets, 0) << "no result asked";
    const OrvexEngine::Transform list = hud.goMissionRankList.transform();
    const auto label = [&](const char* row, const char* path) {
        return TextOf(list.Find(std::string(row) + "/" + path).gameObject().GetComponent<UILabel>());
    };
    // An empty path asks for the row itself; joining it as usual would leave a slash at the end of
    // the search path.
    const auto shown = [&](const char* row, const char* path) {
        const std::string at = *path != '\0' ? std::string(row) + "/" + path : std::string(row);
        return list.Find(at).gameObject().activeSelf();
    };
    EXPECT_EQ(label("1", "Label_name"), "Me");
    EXPECT_EQ(label("2", "Label_name"), "Two");
    EXPECT_EQ(label("3", "Label_name"), "[ff0000]One");
    EXPECT_FALSE(list.Find("3/Label_name").gameObject().GetComponent<UILabel>()->markup) << "a nickname's tags";
    EXPECT_EQ(label("1", "CarInfo/Label_car_lv"), "5");
    const UISprite* grade = list.Find("1/CarInfo/Sprite_grade").gameObject().GetComponent<UISprite>();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(grade->spriteName), "cup_list_car_c2");
    // All six rows stay up although only three cars raced. The player's row alone carries
    // Sprite_name_on, and a row without a car keeps its plain name sprite but loses its text and
    // grade.
    for (const char* row : {"1", "2", "3", "4", "5", "6"}) {
        EXPECT_TRUE(shown(row, "")) << row;
        EXPECT_EQ(shown(row, "Sprite_name_on"), std::string(row) == "1") << row;
        EXPECT_EQ(shown(row, "Sprite_name"), std::string(row) != "1") << row;
    }
    EXPECT_EQ(label("4", "Label_name"), "");
    EXPECT_FALSE(shown("4", "CarInfo/Sprite_grade"));

    BackKeyEventHandler& keys = *BackKeyEventHandler::GetInstance();
    EXPECT_EQ(keys.onBackKeyEvent, nullptr) << "no back key before the next button";
    // Called directly, so the test does not depend on how long the panel takes to grow in.
    hud.ShowMissionRankNextButton();
    EXPECT_TRUE(hud.goMissionRank.transform().Find("NextButton").gameObject().activeSelf());
    ASSERT_NE(keys.onBackKeyEvent, nullptr);
    // Stands for the back key, which must do the next button's work: close the panel, ask for the
    // result and stop the fixed step. The event must also unhook itself, or a second press would
    // report the race again.
    keys.onBackKeyEvent->Invoke();
    EXPECT_EQ(keys.onBackKeyEvent, nullptr);
    EXPECT_FALSE(Shown(hud.goMissionRank));
    EXPECT_EQ(m_Scene->Held().ghostResets, 1) << "the result asked";
    EXPECT_EQ(m_Scene->Controller().calls.back(), "StopFixedUpdate");
}

// A place past the six rows stops the filling, but the panel still shows so that the race is reported.
TEST_F(GameUIHandlerTest, AMissionRankPastTheRowsStillShowsThePanel) {
    GameManager::isPlayMission = true;
    m_Scene->Race().raceCarData.push_back(std::make_shared<RaceCarData>(1011, nullptr, nullptr, 0, 0, "Me", 1, 0, 0));
    GameUIHandler& hud = m_Scene->Display();
    // Place 6 counted from 0 would need a row "7", and the list ends at "6".
    hud.RaceFinished({6});
    m_Scene->Scene().RunFrames(105);
    EXPECT_TRUE(Shown(hud.goMissionRank));
}

TEST_F(GameUIHandlerTest, TheDisplaysShowTheirValuesAsTheRacePushesThem) {
    GameUIHandler& hud = m_Scene->Display();
    const auto speed = [&] { return TextOf(hud.CurrentSpeed.GetComponent<UILabel>()); };
    hud.SetSpeed(1.0f);
    EXPECT_EQ(speed(), "8 km/h");
    hud.SetSpeed(0.05f);
    EXPECT_EQ(speed(), "0 km/h");
    // The unit is read at each call, so switching it during a race changes the very next reading:
    // the same 1.0 goes from 8 km/h to 5 MPH.
    m_Scene->Settings().MPH = true;
    hud.SetSpeed(1.0f);
    EXPECT_EQ(speed(), "5 MPH");
    // The share is cut, not rounded: 45.6 per cent reads "45%".
    hud.SetNitro(0.456f);
    EXPECT_EQ(TextOf(hud.nitroPercent), "45%");
    struct Case {
        float time;
        const char* shown;
    };
    // Minutes, seconds and hundredths after a leading space: 65.5 is 1 minute, 5 seconds and 50
    // hundredths. These fractions are exact in binary, so no rounding can shift the last digits.
    for (const Case& c : {Case{0.0f, " 00:00:00"}, Case{65.5f, " 01:05:50"}, Case{5.25f, " 00:05:25"}}) {
        hud.SetRemainTime(c.time);
        EXPECT_EQ(TextOf(hud.remainTimeText), c.shown) << c.time;
    }
    // This read-out is for the test bed only: the same call leaves the label empty until
    // testBedLaunched is set.
    hud.SetSpeed3(2.5f);
    EXPECT_EQ(TextOf(hud.labelSpeed3), "");
    m_Scene->Settings().testBedLaunched = true;
    hud.SetSpeed3(2.5f);
    EXPECT_EQ(TextOf(hud.labelSpeed3), "speed3 : 2.5");
    hud.InitialiseLapCounter(3);
    EXPECT_EQ(TextOf(hud.ui_object_LapCounter.GetComponent<UILabel>()), "1/3");
    hud.LapComplete(2, 3);
    EXPECT_EQ(TextOf(hud.ui_object_LapCounter.GetComponent<UILabel>()), "2/3");
}

TEST_F(GameUIHandlerTest, AMessageDuringAnotherWaitsUnlessItIsSkippableAndNoneShowsAfterTheFinish) {
    GameUIHandler& hud = m_Scene->Display();
    hud.ShowMessage("first", 0.5f, false, OrvexEngine::Color(1, 0, 0, 1));
    EXPECT_EQ(TextOf(hud.messageText), "first");
    EXPECT_TRUE(IsRed(hud.messageText));
    // The third argument marks a message as skippable. With "first" still up, this one is dropped
    // for good, while the next, not skippable, waits for its turn.
    hud.ShowMessage("dropped", 0.5f, true);
    hud.ShowMessage("second", 0.5f);
    EXPECT_EQ(TextOf(hud.messageText), "first");
    // 27 frames outlast the half second of one message but not of two, so "second" is up now and
    // gone after the next 27.
    m_Scene->Scene().RunFrames(27);
    EXPECT_EQ(TextOf(hud.messageText), "second");
    // "second" was given no colour, so it must return to the default and not keep the red of
    // "first".
    EXPECT_FALSE(IsRed(hud.messageText));
    EXPECT_EQ(hud.messageText->color.g, 1.0f);
    m_Scene->Scene().RunFrames(27);
    EXPECT_FALSE(Shown(hud.Message));
    // The line is free at this point, so what keeps "late" from showing is the finish and not
    // another message.
    hud.RaceFinished({0});
    hud.ShowMessage("late", 1.0f);
    EXPECT_FALSE(Shown(hud.Message));
}

// The elimination line puts a server nickname on the label: its brackets are text, not colour tags.
TEST_F(GameUIHandlerTest, AMessageShowsANicknameWithBracketsAsItStands) {
    // The font lives on this test's stack, so the source is set back to null at the end, before
    // the font goes away.
    UITests::GridGlyphSource font;
    UIGlyphSource::Install(&font);
    GameUIHandler& hud = m_Scene->Display();
    hud.ShowMessage("[ff0000]Bob MIG_WAS_ELIMINATED", 1.0f);
    // Builds the label's geometry at once, without waiting for a frame to draw it.
    hud.messageText->Fill();
    // One quad for each of the 30 characters, the space included. Read as a colour tag, the eight
    // characters of "[ff0000]" would draw nothing and leave 22.
    EXPECT_EQ(hud.messageText->Geometry().QuadCount(), std::string("[ff0000]Bob MIG_WAS_ELIMINATED").size());
    UIGlyphSource::Install(nullptr);
}

TEST_F(GameUIHandlerTest, ThePauseGreysTheButtonsTheModeForbids) {
    struct Case {
        int32_t tutorial;
        RaceMode mode;
        bool retryOff;
        bool endOff;
    };
    for (const Case& c : {Case{1, RaceMode::League, true, true}, Case{0, RaceMode::ClanAttack, true, false},
                          Case{0, RaceMode::League, false, false}}) {
        HudTestScene& scene = NewScene();
        scene.Add("DataManager").AddComponent<DataManager>();
        // The frame lets the DataManager component start before its store is written to.
        scene.Scene().RunFrame();
        DataManager::GetStore()->tutorial = c.tutorial;
        scene.Race().raceMode = c.mode;
        GameUIHandler& hud = scene.Display();
        hud.PauseUI();
        EXPECT_TRUE(Shown(hud.goPause));
        // A button is off when both signs agree: its collider no longer takes touches and its
        // label has the 0.5 of kGrey.
        const auto off = [&](const char* button) {
            const OrvexEngine::Transform sprite = hud.goPause.transform().Find(button);
            return !sprite.gameObject().GetComponent<OrvexEngine::Collider>().enabled() &&
                   sprite.Find("Label").gameObject().GetComponent<UILabel>()->color.r == 0.5f;
        };
        EXPECT_EQ(off("Retry/Sprite"), c.retryOff) << c.tutorial;
        EXPECT_EQ(off("RaceEnd/Sprite"), c.endOff) << c.tutorial;
        // Called directly, past the disabled collider: during the tutorial the handler itself must
        // refuse, and otherwise the call must reach the controller.
        hud.OnRaceEnd();
        EXPECT_EQ(scene.Controller().calls.empty(), c.tutorial != 0);
    }
}

// A race of a mode without a result sends nothing and leaves for the main menu at once, with the
// disable screen the request raised lowered again, so it does not outlive the race.
TEST_F(GameUIHandlerTest, ARaceWithoutAResultLeavesAtOnceWithTheDisableScreenDown) {
    for (const RaceMode mode : {RaceMode::TestDriving, RaceMode::StatTest, RaceMode::BlueTooth}) {
        HudTestScene& scene = NewScene();
        scene.Add("Transitions").AddComponent<TransitionManager>();
        std::vector<OrvexEngine::GameObject> owned;
        const ErrorPopupObjects popup = AddErrorPopup(owned);
        scene.Scene().RunFrame();
        // ShowDisableScreen does nothing without an instance, so the checks below would pass for
        // the wrong reason if this handler had not started.
        ASSERT_EQ(RequestErrorHandlerBehaviour::get_instance(), popup.handler);
        scene.Race().raceMode = mode;
        GameUIHandler& hud = scene.Display();
        hud.RequestRaceResult();
        EXPECT_EQ(scene.Held().ghostResets, 1) << "left for the main menu, " << static_cast<int32_t>(mode);
        EXPECT_FALSE(popup.disable.activeSelf()) << static_cast<int32_t>(mode);
        EXPECT_FALSE(popup.root.activeSelf()) << static_cast<int32_t>(mode);
        // Destroyed within each case, so that the handler of the next case can become the
        // instance.
        for (const OrvexEngine::GameObject& object : owned)
            OrvexEngine::Object::DestroyImmediate(object);
    }
}

// A clan code clears the four clan modes and its pop-up's OK leads back to the main scene; any
// other code shows "ERROR_CODE" with the code, and its OK resends the request, which raises the
// disable screen again.
TEST_F(GameUIHandlerTest, AFailedAnswerShowsItsPopupAndClearsTheClanModes) {
    // All four flags start set, so the one check over them fails if a single flag is left on.
    GameManager::isPlayClanMatchAttack = GameManager::isPlayClanMatchDefence = true;
    GameManager::isPlayClanMatchRecord = GameManager::isPlayClanMission = true;
    m_Scene->Add("Transitions").AddComponent<TransitionManager>();
    std::vector<OrvexEngine::GameObject> owned;
    const ErrorPopupObjects requests = AddErrorPopup(owned);
    PopupUIManager* popup = m_Scene->AddPopup();
    m_Scene->Scene().RunFrame();
    // A mode with a result, so that the resend below really goes out and keeps the disable screen
    // up. A mode without one would lower it again and leave the race.
    m_Scene->Race().raceMode = RaceMode::Cup;
    GameUIHandler& hud = m_Scene->Display();
    hud.popupUIManager = popup;
    hud.ShowRaceErrorResult(23510);
    EXPECT_FALSE(GameManager::isPlayClanMatchAttack || GameManager::isPlayClanMatchDefence ||
                 GameManager::isPlayClanMatchRecord || GameManager::isPlayClanMission);
    ASSERT_TRUE(PopupReading::SingleShown(*popup));
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleTitle), Localization::Localize("CLAN_CLANBATTLE_RACE"));
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleDesc), Localization::Localize("CLAN_BAN_POPUP_DESC"));
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kNormalCaption), Localization::Localize("OK"));
    m_Scene->PressPopupOk(*popup);
    EXPECT_EQ(m_Scene->Held().ghostResets, 1) << "led back to the main scene";
    // The clan pop-up's OK leaves without resending: a resend would have raised this screen.
    EXPECT_FALSE(requests.disable.activeSelf());

    hud.ShowRaceErrorResult(9999);
    ASSERT_TRUE(PopupReading::SingleShown(*popup));
    const std::string message = PopupReading::Text(*popup, PopupUIScreen::kSingleDesc);
    EXPECT_EQ(message.find("{0}"), std::string::npos) << "the code fills the message: " << message;
    m_Scene->PressPopupOk(*popup);
    EXPECT_TRUE(requests.disable.activeSelf()) << "OK resends the request";
    EXPECT_EQ(m_Scene->Held().ghostResets, 1) << "and stays in the race";

    // Once resent, an error pop-up of a result page's own is not the display's: its OK resends nothing.
    requests.handler->SetDisableScreen(false);
    // The pop-up carries the display's own "ERROR_CODE" text, so the only difference is who opened
    // it. A display still hooked to the OK button would raise the disable screen again here.
    popup->OpenSinglePopup("ERROR_POPUP_TITLE", "ERROR_CODE", "OK", 1);
    m_Scene->PressPopupOk(*popup);
    EXPECT_FALSE(requests.disable.activeSelf());
    for (const OrvexEngine::GameObject& object : owned)
        OrvexEngine::Object::DestroyImmediate(object);
}

// The stat test's end goes back to the start scene; any other race's to the main menu behind the
// loading screen, the ghost car reset first.
TEST_F(GameUIHandlerTest, EndingARaceLeavesForTheMainMenuAndAStatTestForTheStartScene) {
    for (const RaceMode mode : {RaceMode::League, RaceMode::StatTest}) {
        HudTestScene& scene = NewScene();
        scene.Add("Transitions").AddComponent<TransitionManager>();
        scene.Scene().RunFrame();
        scene.Race().raceMode = mode;
        // Gives the current scene a known name. The stat test must change it to "Initial" at once;
        // the league race still reads "Race" right after the call, and its leaving shows in the
        // ghost reset instead.
        TransitionManager::RecordSceneChange("Race");
        GameUIHandler& hud = scene.Display();
        hud.OnRaceEnd();
        const bool statTest = mode == RaceMode::StatTest;
        EXPECT_EQ(TransitionManager::GetCurrentSceneName(), statTest ? "Initial" : "Race");
        EXPECT_EQ(scene.Held().ghostResets, statTest ? 0 : 1);
        // Both ways out lift the pause, so the next scene does not start with the game still
        // paused.
        EXPECT_EQ(scene.Controller().calls, (std::vector<std::string>{"PauseGame 0"}));
    }
}

TEST_F(GameUIHandlerTest, ThePauseButtonWaitsForTheRaceAndTheLoadingScreen) {
    GameUIHandler& hud = m_Scene->Display();
    hud.OnPause();
    m_Scene->Controller().ready = true;
    // The name alone makes this the loading screen, as no component is added. While it is active
    // the pause is refused even though the race is ready, and hiding it is enough to let the pause
    // through.
    OrvexEngine::GameObject loading = m_Scene->Add("Loading");
    hud.OnPause();
    EXPECT_TRUE(m_Scene->Controller().calls.empty());
    loading.SetActive(false);
    hud.OnPause();
    EXPECT_EQ(m_Scene->Controller().calls, (std::vector<std::string>{"PauseGame 1", "pauseStartSound"}));
    hud.OnPauseClose();
    EXPECT_EQ(m_Scene->Controller().calls.back(), "PauseGame 0");
}

TEST_F(GameUIHandlerTest, ClosingTheOptionsStoresTheSchemesSensitivityAndGivesTheCarItsSteeringSpeed) {
    struct Case {
        int32_t controlMode;
        float topWheelAfter;
    };
    // Mode 0, the wheel, stores the slider's 0.5 as its sensitivity. Mode 2 is neither wheel nor
    // arrows, so the wheel's 0.9 must survive.
    for (const Case& c : {Case{2, 0.9f}, Case{0, 0.5f}}) {
        HudTestScene& scene = NewScene();
        GameSettings& settings = scene.Settings();
        settings.topWheelSensitivityMin = 0.8f;
        settings.topWheelSensitivityMax = 1.6f;
        settings.TopWheelSensitivity = 0.9f;
        settings.controlMode = c.controlMode;
        GameUIHandler& hud = scene.Display();
        hud.OnOptionOpen({});
        hud.toggleBehind->set_value(false);
        hud.toggleTop->set_value(true);
        // Moved after the view is chosen, so that this value is the one on show when the options
        // close.
        hud.sliderSensitivity->set_value(c.controlMode == 2 ? 0.25f : 0.5f);
        hud.OnOptionClose();
        EXPECT_FLOAT_EQ(settings.TopWheelSensitivity, c.topWheelAfter) << c.controlMode;
        // Asserted rather than expected, because the next line reads the first element. Closing
        // must give the car its speed exactly once.
        ASSERT_EQ(scene.Controller().steerSpeeds.size(), 1u);
        // For the wheel, 0.5 is halfway from 0.8 to 1.6: 0.8 + 0.5 * 0.8 = 1.2. Mode 2 must reach
        // the same speed with its slider at 0.25.
        EXPECT_FLOAT_EQ(scene.Controller().steerSpeeds[0], 1.2f);
        EXPECT_TRUE(Shown(hud.goPause));
        EXPECT_FALSE(Shown(hud.goOption));
        // Closing writes the whole set of settings, whichever scheme is in use and whether or not
        // a value changed.
        for (const char* key : {"SoundVolume", "MusicVolume", "TopWheelSensitivity", "TopArrowSensitivity",
                                "BehindWheelSensitivity", "BehindArrowSensitivity", "behindWheelSensitivityMax",
                                "ViewMode", "ControlMode", "Flip", "MPH", "BgmMute", "SoundMute", "enableEngineSound",
                                "enableParticle", "enableShadow"})
            EXPECT_TRUE(scene.Store().HasKey(key)) << key;
    }
}

// The options opened from the pause panel show the player's settings, so that closing them at once,
// which stores what they show, leaves the settings as they were.
TEST_F(GameUIHandlerTest, OptionsOpenedFromThePauseAndClosedKeepThePlayersSettings) {
    struct Case {
        bool flip, mph;
        int32_t viewMode;
    };
    // Each case turns on the flip, the speed unit or both, so a panel that opened with its toggles
    // unset would store false over them on closing. The cases also cover both views.
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 0}}) {
        HudTestScene& scene = NewScene();
        GameSettings& settings = scene.Settings();
        settings.flip = c.flip;
        settings.MPH = c.mph;
        settings.viewMode = c.viewMode;
        settings.controlMode = 0;
        settings.TopWheelSensitivity = 0.7f;
        settings.BehindWheelSensitivity = 0.3f;
        GameUIHandler& hud = scene.Display();
        // Goes the way a player does, through the pause panel's option button, since that path has
        // to fill the widgets from the settings before closing stores them.
        hud.PauseUI();
        hud.OnOptionButtonClicked();
        EXPECT_TRUE(Shown(hud.goOption));
        EXPECT_FALSE(Shown(hud.goPause));
        hud.OnOptionClose();
        EXPECT_EQ(settings.flip, c.flip) << c.viewMode;
        EXPECT_EQ(settings.MPH, c.mph) << c.viewMode;
        EXPECT_EQ(settings.viewMode, c.viewMode);
        // The two views hold different sensitivities, 0.7 and 0.3, so storing the slider under the
        // wrong view would show in one of these checks.
        EXPECT_FLOAT_EQ(settings.TopWheelSensitivity, 0.7f);
        EXPECT_FLOAT_EQ(settings.BehindWheelSensitivity, 0.3f);
        EXPECT_TRUE(Shown(hud.goPause));
    }
}

TEST_F(GameUIHandlerTest, TheSchemeSelectorMovesOnlyBetweenWheelAndArrows) {
    GameSettings& settings = m_Scene->Settings();
    settings.controlMode = 0;
    settings.TopArrowSensitivity = 0.25f;
    // The lambda gives the display its three scheme pictures and two selector buttons, each button
    // with an "Arrow" sprite below it whose colour the checks read.
    GameUIHandler& hud = m_Scene->Display([](HudTestScene& scene, GameUIHandler& display) {
        for (OrvexEngine::Transform* picture :
             {&display.trTopWheelControl, &display.trTopArrowControl, &display.trTopSliderControl})
            *picture = scene.Add("Picture", display.goOption).transform();
        for (OrvexEngine::Transform* button : {&display.trControlPre, &display.trControlNext}) {
            *button = scene.Add("Button", display.goOption).transform();
            scene.AddWidget<UISprite>("Arrow", button->gameObject());
        }
    });
    hud.toggleTop->set_value(true);
    const auto arrow = [](const OrvexEngine::Transform& button) {
        return button.Find("Arrow").gameObject().GetComponent<UISprite>()->color;
    };
    // The wheel is the first scheme: going back from it stays put and does not wrap round to the
    // last.
    hud.OnControlPre();
    EXPECT_EQ(settings.controlMode, 0);
    hud.OnControlNext();
    EXPECT_EQ(settings.controlMode, 1);
    EXPECT_TRUE(hud.trTopArrowControl.gameObject().activeSelf());
    EXPECT_FALSE(hud.trTopWheelControl.gameObject().activeSelf() || hud.trTopSliderControl.gameObject().activeSelf());
    // Changing the scheme also loads that scheme's own sensitivity into the slider, here the
    // arrows' 0.25.
    EXPECT_FLOAT_EQ(hud.sliderSensitivity->get_value(), 0.25f);
    // From the arrows there is a way back but none onward, so the first arrow is orange and the
    // other takes the 0.5 of kGrey.
    EXPECT_EQ(arrow(hud.trControlPre).g, hud.orange.g);
    EXPECT_EQ(arrow(hud.trControlNext).g, 0.5f);
    // The slider scheme has a picture but cannot be reached with the selector: the mode stays 1.
    hud.OnControlNext();
    EXPECT_EQ(settings.controlMode, 1);
    hud.OnControlPre();
    EXPECT_EQ(settings.controlMode, 0);
    EXPECT_TRUE(hud.trTopWheelControl.gameObject().activeSelf());
}

TEST_F(GameUIHandlerTest, TheMusicSliderAtZeroMutesTheMusicAndAboveItUnmutes) {
    GameUIHandler& hud = m_Scene->Display();
    // Starts above zero, so that the zero that follows is a real change.
    hud.bgmSlider->set_value(0.6f);
    hud.OnBGMVolumeChange();
    hud.bgmSlider->set_value(0.0f);
    hud.OnBGMVolumeChange();
    EXPECT_TRUE(m_Scene->Settings().bgmMute);
    // The mute toggle has to follow the slider, or the panel would show the music as on while it
    // is muted.
    EXPECT_TRUE(hud.trToggleBgmMute.gameObject().GetComponent<UIToggle>()->get_value());
    hud.bgmSlider->set_value(0.3f);
    hud.OnBGMVolumeChange();
    EXPECT_FALSE(m_Scene->Settings().bgmMute);
    EXPECT_FLOAT_EQ(m_Scene->Settings().user_settings_MusicVolume, 0.3f);
    // 9 is what a missing key would give back, so 0 proves that the unmuted state was stored.
    EXPECT_EQ(m_Scene->Store().GetInt("BgmMute", 9), 0);
}

TEST_F(GameUIHandlerTest, TheTutorialsPagesSendTheirEventsAndStartTheCountdown) {
    GameUIHandler& hud = m_Scene->Display();
    hud.OpenTutorial1();
    const auto page = [&](int32_t index) { return Shown(hud.tutorialStep->begin()[index]); };
    EXPECT_TRUE(Shown(hud.panelTutorial));
    // Exactly one page may show at a time, so each step is checked on all three pages.
    EXPECT_TRUE(page(0) && !page(1) && !page(2));
    hud.TutorialNext1();
    EXPECT_TRUE(!page(0) && page(1) && !page(2));
    hud.TutorialNext2();
    EXPECT_TRUE(!page(0) && !page(1) && page(2));
    hud.TutorialComplete();
    EXPECT_FALSE(Shown(hud.panelTutorial));
    std::vector<int32_t> tutorial;
    // Other events may stand in the same list, so only the tutorial's three ids are picked out.
    // They must come once each, in rising order.
    for (Activity event : Party::PartytrackData::instance().firstTimeData.activityHash)
        if (int32_t(event) >= 31693 && int32_t(event) <= 31695)
            tutorial.push_back(int32_t(event));
    EXPECT_EQ(tutorial, (std::vector<int32_t>{31693, 31694, 31695}));
    // The countdown starts once, after the last page; paging through the tutorial asks nothing of
    // the controller.
    EXPECT_EQ(m_Scene->Controller().calls, (std::vector<std::string>{"StartRaceCountDown"}));
}

TEST_F(GameUIHandlerTest, TheControlsShowTheSchemeTurnTheWheelAndMirrorBackExactly) {
    GameUIHandler& hud = m_Scene->Display();
    UIUserInputs& inputs = *hud.script_uiInputHandler;
    // Collects the side offsets of the five controls that a flip moves, so that the layout can be
    // compared as a whole before and after.
    const auto anchors = [&] {
        std::vector<std::pair<int32_t, int32_t>> all;
        for (const OrvexEngine::GameObject& object : {inputs.go_uiHudNitroBoltsRight, inputs.go_uiButtonBreak,
                                                     inputs.go_uiButtonDirectionalWheel, inputs.goArrow, inputs.goAuto}) {
            const UIWidget* widget = object.GetComponent<UIWidget>();
            all.emplace_back(widget->leftAnchorAbsolute, widget->rightAnchorAbsolute);
        }
        return all;
    };
    const auto laidOut = anchors();
    // Flipping swaps a control's side and negates its offsets. The wheel, laid from 30 to 230 off
    // the left edge, must then start 230 inside the right one, and the bolts come over to the left
    // at 200 to 300.
    hud.SetFlip(true);
    const UIWidget* bolts = inputs.go_uiHudNitroBoltsRight.GetComponent<UIWidget>();
    EXPECT_EQ(bolts->leftAnchorRelative, 0.0f);
    EXPECT_EQ(bolts->leftAnchorAbsolute, 200);
    EXPECT_EQ(bolts->rightAnchorAbsolute, 300);
    const UIWidget* wheel = inputs.go_uiButtonDirectionalWheel.GetComponent<UIWidget>();
    EXPECT_EQ(wheel->leftAnchorRelative, 1.0f);
    EXPECT_EQ(wheel->leftAnchorAbsolute, -230);
    // Asking for the same flip twice must not mirror twice, and turning it off must restore each
    // offset exactly, with no drift.
    hud.SetFlip(true);
    hud.SetFlip(false);
    EXPECT_EQ(anchors(), laidOut);

    // The wheel scheme by default.
    EXPECT_TRUE(Shown(inputs.go_uiButtonDirectionalWheel));
    EXPECT_FALSE(Shown(inputs.goArrow) || Shown(inputs.slider) || Shown(inputs.goAuto));
    hud.UpdateControlsUI(-0.25f, false, false);
    // The wheel stands at -45 degrees. Adding 360 before the remainder gives 315 whether the
    // engine reports the angle as -45 or as 315.
    EXPECT_NEAR(std::fmod(inputs.go_uiButtonDirectionalWheel.transform().localEulerAngles().z + 360.0f, 360.0f),
                315.0f, 1e-3f);
    // Auto-drive replaces every steering control with its own sign, whatever the chosen scheme.
    // The flag is static, and the fixture clears it after the test.
    GameManager::isAutoDrive = true;
    hud.SetControlScheme();
    EXPECT_TRUE(Shown(inputs.goAuto));
    EXPECT_FALSE(Shown(inputs.go_uiButtonDirectionalWheel) || Shown(inputs.goArrow) || Shown(inputs.slider));
    // After the finish the wheel no longer turns.
    inputs.Disable();
    // A value other than the earlier -0.25, so a wheel that still turned would leave 315.
    hud.UpdateControlsUI(0.5f, false, false);
    EXPECT_NEAR(std::fmod(inputs.go_uiButtonDirectionalWheel.transform().localEulerAngles().z + 360.0f, 360.0f),
                315.0f, 1e-3f);
}

TEST_F(GameUIHandlerTest, TheNitroBoltsCapAtEightButHaveNoLowerBound) {
    GameUIHandler& hud = m_Scene->Display();
    UIUserInputs& inputs = *hud.script_uiInputHandler;
    EXPECT_EQ(inputs.nitrosMax, 3);
    // Capped by the current maximum of 3, not by the limit of eight. The -1 that follows is kept
    // as it is, since only the upper end is bounded.
    hud.SetAvailableNitros(5);
    EXPECT_EQ(UIUserInputs::nitrosRemaining, 3);
    hud.SetAvailableNitros(-1);
    EXPECT_EQ(UIUserInputs::nitrosRemaining, -1);
    // The maximum itself stops at 8, and setting it also sets the bolts remaining: from -1 up to 8
    // here, then down to 2 with the next maximum.
    hud.SetMaxNitros(9);
    EXPECT_EQ(inputs.nitrosMax, 8);
    EXPECT_EQ(UIUserInputs::nitrosRemaining, 8);
    hud.SetMaxNitros(2);
    EXPECT_EQ(UIUserInputs::nitrosRemaining, 2);
}

TEST_F(GameUIHandlerTest, OnlyAScreenAboveSixInchesTakesTheLargeLayout) {
    // Six inches exactly still takes the phone layout, so the two sizes test both sides of the
    // limit.
    for (const float inches : {6.0f, 6.01f}) {
        HudTestScene& scene = NewScene();
        // Set before Display(), which is where the controls choose their layout.
        scene.Settings().m_screenPhysicalSize = inches;
        GameUIHandler& hud = scene.Display();
        UIUserInputs& inputs = *hud.script_uiInputHandler;
        EXPECT_EQ(inputs.iPadVersion, inches > 6.0f) << inches;
        EXPECT_EQ(scene.Settings().isHDController, inches > 6.0f);
        // As laid out the wheel ends at 30 + 200 = 230; in the large layout it ends at 20 + 160 =
        // 180.
        const UIWidget* wheel = inputs.go_uiButtonDirectionalWheel.GetComponent<UIWidget>();
        // 200 wide laid out: 160 from 20 on.
        EXPECT_EQ(wheel->rightAnchorAbsolute, inches > 6.0f ? 180 : 230);
    }
}

} // namespace
} // namespace Game
