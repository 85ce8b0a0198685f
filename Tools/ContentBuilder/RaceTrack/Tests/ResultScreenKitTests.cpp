// The result pages' descriptions held to their prefabs: a copy that lacks a described path fails
// its screen's check with a line naming the screen and the path, and still opens; the builder
// refuses a layout that strays from its description and a button whose method nobody registered.
// The race scene's environment is the one RaceFinishTests.cpp installs for this program.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/kit/ScreenCheck.h"
#include "Assets/race_ui/results/CupResultScreen.h"
#include "Assets/race_ui/results/LeagueRankChangeScreen.h"
#include "Assets/race_ui/results/LeagueResultScreen.h"
#include "Assets/race_ui/results/MissionResultScreen.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::ResultScreenKitTests {
namespace {

// A copy of the screen's prefab below a holder of the test's own, inactive as the prefab is.
OrvexEngine::GameObject CopyOf(const ScreenDescription& screen, const OrvexEngine::GameObject& holder) {
    return UITools::AddChild(holder, OrvexEngine::GameObject::FromManagedReference(
                                         OrvexEngine::Resources::Load(screen.prefab).ToManagedObject()));
}

template <typename Controller>
Orvex::ScriptBehaviourLayout* ControllerOf(const OrvexEngine::GameObject& copy) {
    return copy.GetComponent<Controller>();
}

// The cup page's coins' label as a widget the page tests for null before each use.
constexpr ScreenWidget kOptionalWidgets[] = {
    Bind<&CupResultHandler::labelGainCoinValue>("Coin/Label_value", kShown, kOptional)};
constexpr ScreenDescription kOptionalCoins{"Race/Cup", kOptionalWidgets};

TEST(ResultScreenKit, ACopyLackingADescribedPathFailsItsCheckNamingTheScreenAndThePathAndStillOpens) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    struct Case {
        const ScreenDescription& screen;
        Orvex::ScriptBehaviourLayout* (*controller)(const OrvexEngine::GameObject&);
        const char* removed;
        const char* fault;
    };
    const Case cases[] = {
        {kCupResultScreen, &ControllerOf<CupResultHandler>, "Coin/Label_value",
         "Race/Cup: no object at Coin/Label_value"},
        {kCupResultScreen, &ControllerOf<CupResultHandler>, "LevelUpPopup/Button_OK",
         "Race/Cup: no button at LevelUpPopup/Button_OK"},
        {kLeagueResultScreen, &ControllerOf<LeagueResultHandler>, "Coupon/Label_value",
         "Race/League: no object at Coupon/Label_value"},
        {kMissionResultScreen, &ControllerOf<MissionResultHandler>, "Grade/Rank_S",
         "Race/Mission: no object at Grade/Rank_S"},
        {kLeagueRankChangeScreen, &ControllerOf<LeagueRankChange>, "rank3/Label_point",
         "Race/LeagueRankChange: no object at rank3/Label_point"},
        {kLeagueRankChangeScreen, &ControllerOf<LeagueRankChange>, "rank6",
         "Race/LeagueRankChange: no row at rank6"},
        {kOptionalCoins, &ControllerOf<CupResultHandler>, "Coin/Label_value", nullptr},
    };
    const OrvexEngine::GameObject holder(OrvexEngine::String("Holder"));
    for (const Case& c : cases) {
        const OrvexEngine::GameObject whole = CopyOf(c.screen, holder);
        ASSERT_TRUE(whole) << c.screen.prefab;
        EXPECT_EQ(CheckScreen(c.screen, *c.controller(whole)), std::vector<std::string>{}) << c.screen.prefab;

        const OrvexEngine::GameObject copy = CopyOf(c.screen, holder);
        OrvexEngine::Object::DestroyImmediate(
            copy.transform().Find(OrvexEngine::String(c.removed)).gameObject());
        const std::vector<std::string> faults = CheckScreen(c.screen, *c.controller(copy));
        if (c.fault == nullptr) {
            EXPECT_EQ(faults, std::vector<std::string>{}) << "an optional widget may be missing";
            continue;
        }
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
        Orvex::ConsoleCapture console;
        copy.SetActive(true);
        scene.RunFrame();
        EXPECT_NE(console.GetText().find(std::string(c.fault) + "\n"), std::string::npos)
            << "one line when it starts";
        EXPECT_TRUE(copy.activeSelf()) << "the screen opens without it";
    }
    OrvexEngine::Object::DestroyImmediate(holder);
}

int32_t Handlers(const OnBackKeyEvent* event) {
    return event != nullptr ? event->GetInvocationCount() : 0;
}

// A page takes the back key once when it starts, and gives it up when it goes without leaving
// through its buttons (a destroyed page's handler used to stay subscribed).
TEST(ResultScreenKit, APageHoldsTheBackKeyOnceAndGivesItUpWhenDestroyed) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    ASSERT_NE(scene.Track().AddSceneObject("BackKey", kStartupAssemblyName, "BackKeyEventHandler"), nullptr);
    const BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    ASSERT_NE(keys, nullptr);
    const OrvexEngine::GameObject holder(OrvexEngine::String("Holder"));
    for (const ScreenDescription* screen :
         {&kCupResultScreen, &kLeagueResultScreen, &kMissionResultScreen, &kLeagueRankChangeScreen}) {
        const OrvexEngine::GameObject copy = CopyOf(*screen, holder);
        copy.SetActive(true);
        scene.RunFrame();
        EXPECT_EQ(Handlers(keys->onBackKeyEvent), 1) << screen->prefab;
        copy.SetActive(false);
        copy.SetActive(true);
        scene.RunFrame();
        EXPECT_EQ(Handlers(keys->onBackKeyEvent), 1) << screen->prefab << " shown again";
        OrvexEngine::Object::DestroyImmediate(copy);
        EXPECT_EQ(Handlers(keys->onBackKeyEvent), 0) << screen->prefab;
    }
    OrvexEngine::Object::DestroyImmediate(holder);
}

// A test screen over the cup page's controller: its coins' label, shown, and its fail header,
// hidden; OK calls a method of the page that no definition registers.
constexpr ScreenWidget kTestWidgets[] = {
    Bind<&CupResultHandler::labelGainCoinValue>("Coin/Label_value"),
    Bind<&CupResultHandler::m_goHeaderFail>("Header_fail", kHidden),
};
constexpr ScreenDescription kTestScreen{"Test/Screen", kTestWidgets};
constexpr ScreenButton kUnregisteredButton[] = {Click<&CupResultHandler::get_currentState>("Button_OK")};
constexpr ScreenDescription kUnregisteredScreen{"Test/Unregistered", {}, kUnregisteredButton};

TEST(ResultScreenKit, TheBuilderRefusesALayoutThatStraysFromItsDescriptionOrADeadButton) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    struct Case {
        const ScreenDescription& screen;
        std::vector<const char*> placed;
        bool made;
        const char* line;
    };
    const Case cases[] = {
        {kTestScreen, {"Coin/Label_value", "Header_fail"}, true, ""},
        {kTestScreen,
         {"Coin/Label_value", "Header_fail", "Label_stray"},
         false,
         "The screen Test/Screen places a path its description lacks: Label_stray\n"},
        {kTestScreen,
         {"Coin/Label_value"},
         false,
         "The screen Test/Screen leaves out the described path Header_fail\n"},
        {kUnregisteredScreen,
         {"Button_OK"},
         false,
         "The screen Test/Unregistered has a button whose method no definition registered: Button_OK\n"},
    };
    for (const Case& c : cases) {
        Orvex::GameObject* screen =
            scene.Track().AddSceneObject("Screen", kRaceResultsAssemblyName, "CupResultHandler");
        ASSERT_NE(screen, nullptr);
        CupResultHandler& page = *HandleOf<OrvexEngine::GameObject>(screen).GetComponent<CupResultHandler>();
        Orvex::ConsoleCapture console;
        ScreenBuilder layout(scene.Track(), *screen, c.screen, page);
        for (const char* path : c.placed)
            layout.Place(path);
        EXPECT_EQ(layout.Finish(), c.made) << c.line;
        EXPECT_EQ(console.GetText(), c.line);
        if (!c.made)
            continue;
        // The members hold what the builder made, the header hidden.
        ASSERT_NE(page.labelGainCoinValue, nullptr);
        EXPECT_EQ(Orvex::ManagedStringToUTF8(
                      OrvexEngine::ScriptBehaviour(page.labelGainCoinValue).transform().parent().name()),
                  "Coin");
        EXPECT_FALSE(page.m_goHeaderFail.activeSelf());
    }
}

} // namespace
} // namespace Game::ResultScreenKitTests
