// Assets/garage/Tests/GarageTutorialTests.cpp
// The guide's comments over the garage as the player taps through them: typing cut short by a
// tap, the highlight that holds step 119, the player's name at step 201 and a downloaded text that
// is no format, the faded shade at step 203, and the end of the tuning tutorial with the peer's
// answer.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tutorial_tests {

using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;
using Common::PopupType;

constexpr int16_t kExtTutorial = 762;

// The tutorial's statics, which outlive a scene, as a test found them.
struct TutorialReset {
    ~TutorialReset() {
        GarageDataManager::isStartTuningTutorial = false;
        GameManager::tutorialIndex = 0;
    }
};

class GarageTutorialTest : public testing::Test {
protected:
    const TutorialReset m_Reset;
    void Open(int32_t tutorial) {
        m_Scene.Lobby().Player().tutorial = tutorial;
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
        GarageActionsSeeds::SameBalances(Peer());
    }
    // The comment of the step opened as the tutorial's own steps open it.
    void OpenComment(int32_t step) {
        GameManager::tutorialIndex = step;
        m_Garage->mIsTutorialEffect = false;
        m_Garage->mIsTutorialEnableKey = false;
        m_Garage->mIsTutorialComplete = true;
        m_Garage->ShowTutorialComment();
    }
    bool Tap() { return m_Scene.Probe().PressButton<&C::SkipTutorialComment>(); }
    bool CommentShown() { return !m_Scene.Probe().Text<&C::labelTutorial>().empty(); }
    bool Highlighted(int32_t index) { return GarageWidgets::IsShown(GarageWidgets::At(m_Garage->tutorialObject, index)); }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    PopupUIManager& Popup() { return *C::popupUIManager; }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageTutorialTest, ATapWhileTypingShowsTheCommentAndCompletesItOnce) {
    m_Scene.Lobby().Texts({{"TUTODIAL_110", "Welcome to the garage"}, {"TUTODIAL_111", "Pick a car"}});
    Open(0);
    GarageWidgets::Show(m_Garage->panelTutorial, true);
    OpenComment(110);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelTutorial>(), "Welcome to the garage");
    EXPECT_EQ(GameManager::tutorialIndex, 111);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_TRUE(Highlighted(18));
    EXPECT_FLOAT_EQ(m_Garage->tutorialDimBG->get_alpha(), 0.7f);
    // The typing's own end, a tenth of a second after the comment opened, and the next comment it
    // would ask for a fifth of a second later, come on the game clock and change nothing.
    const double tapped = m_Scene.Lobby().Clock().GetSeconds();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Lobby().Clock().GetSeconds() > tapped + 0.35; }));
    EXPECT_EQ(GameManager::tutorialIndex, 111);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelTutorial>(), "Welcome to the garage") << "the comment moved on untapped";
    ASSERT_TRUE(Tap());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Text<&C::labelTutorial>() == "Pick a car"; }));
    EXPECT_FALSE(Highlighted(18)) << "step 111 hides the car's highlight";
    EXPECT_TRUE(m_Scene.Probe().PartShown("Panel-Tutorial/Character0"));
    EXPECT_FALSE(m_Scene.Probe().PartShown("Panel-Tutorial/Character1"));
}

TEST_F(GarageTutorialTest, Step119WaitsOnItsHighlightWithoutMovingOn) {
    Open(0);
    GarageWidgets::Show(m_Garage->panelTutorial, true);
    OpenComment(119);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsTutorialEnableKey; }));
    EXPECT_TRUE(Highlighted(10));
    ASSERT_TRUE(Tap());
    m_Scene.RunFrames(30);
    EXPECT_EQ(GameManager::tutorialIndex, 119);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelTutorial>(), "TUTODIAL_119");
}

TEST(GarageTuningTutorial, GreetsThePlayerByNameAndShowsABadTextAsItStands) {
    const TutorialReset reset;
    const struct {
        const char *text, *shown;
    } cases[] = {{"Hello {0}, let's tune!", "Hello Racer, let's tune!"}, {"Hello {0, let's tune!", "Hello {0, let's tune!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GarageScene scene;
        scene.Lobby().Texts({{"TUTODIAL_201", c.text}});
        GarageUIManager* garage = scene.OpenFromLobby();
        ASSERT_NE(garage, nullptr);
        garage->ShowTuningTutorial();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Probe().Text<&C::labelTutorial>() == c.shown; }));
        EXPECT_EQ(GameManager::tutorialIndex, 202);
    }
}

// Once step 202's comment is done the step is 203: the next tap fades the shade, whose end opens 203.
TEST_F(GarageTutorialTest, TheTapAfterStep202FadesTheShadeBeforeTheNextComment) {
    Open(0);
    GarageWidgets::Show(m_Garage->panelTutorial, true);
    OpenComment(202);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return GameManager::tutorialIndex == 203 && m_Garage->mIsTutorialComplete; }));
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(m_Garage->mIsTutorialEffect) << "the fade holds the comments";
    TweenAlpha* fade = UITools::FindChildComponent<TweenAlpha>(GarageWidgets::ObjectOf(m_Garage->panelTutorial), "Background");
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !OrvexEngine::ScriptBehaviour(fade).enabled(); })) << "the fade ends";
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelTutorial>(), "TUTODIAL_202") << "the next comment opened by the fade's end";
    EXPECT_EQ(GameManager::tutorialIndex, 203);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Text<&C::labelTutorial>() == "TUTODIAL_203"; }));
    EXPECT_FALSE(m_Garage->mIsTutorialEffect);
    EXPECT_EQ(GameManager::tutorialIndex, 204);
}

// The end's pop-up follows the peer's answer; the tutorial ends either way.
TEST(GarageTuningTutorial, TheLastStepReportsTheTutorialAndShowsTheServersAnswer) {
    const TutorialReset reset;
    const struct {
        const char* reward;
        bool refused;
        int32_t type;
        const char* text;
    } cases[] = {{"You earned {0} coins", false, PopupType::POPUP_TUTORIAL_TUNING_END, "You earned 500 coins"},
                 {"You earned {0 coins", false, PopupType::POPUP_TUTORIAL_TUNING_END, "You earned {0 coins"},
                 {"You earned {0} coins", true, PopupType::POPUP_ERROR, "code 23003"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GarageScene scene;
        scene.Lobby().Texts({{"TUTO_POPUP_END", c.reward}, {"ERROR_CODE", "code {0}"}});
        GarageUIManager* garage = scene.OpenFromLobby();
        ASSERT_NE(garage, nullptr);
        Orvex::GarageAnswers& peer = scene.Lobby().Peer().Garage();
        GarageActionsSeeds::SameBalances(peer);
        // A refusal the request's own handler reads: its result, an empty header and card table.
        if (c.refused)
            peer.SetAnswer(Kind::kExtTutorialSet, {0xDB, 0x59, 0, 0, 0, 0, 0, 0, 0, 0});
        GarageDataManager::isStartTuningTutorial = true;
        GarageWidgets::Show(garage->panelTutorial, true);
        GameManager::tutorialIndex = 220;
        garage->mIsTutorialComplete = true;
        garage->ShowTutorialComment();
        ASSERT_TRUE(scene.RunUntil([&] { return garage->mIsTutorialComplete; }));
        ASSERT_TRUE(scene.Probe().PressButton<&C::SkipTutorialComment>());
        PopupUIManager& popup = *C::popupUIManager;
        ASSERT_TRUE(scene.RunUntil([&] { return PopupReading::SingleShown(popup); }));
        EXPECT_EQ(popup.mCurPopupType, c.type);
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), c.text);
        EXPECT_FALSE(GarageDataManager::isStartTuningTutorial);
        EXPECT_FALSE(scene.Probe().Shown<&C::panelTutorial>());
        const auto requests = peer.GetRequests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().kind, Kind::kExtTutorialSet);
        EXPECT_EQ(requests.back().header.front(), (std::pair<int16_t, int32_t>{kExtTutorial, 2}));
    }
}

// The tuning tutorial as a player walks it in the race garage: taps through the guide's comments,
// a press on each highlight the guide waits on, the scripted slide from level 1 to 3, the guide
// back over the tuning view, and its last step's report; the peer is asked for no tuning.
TEST(GarageTuningTutorial, APlayerWalksItFromTheRaceGarageByTapsAndTheHighlightsPresses) {
    const TutorialReset reset;
    GarageScene scene;
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_PRACTICE, [] {
        GarageActionsSeeds::LevelTable({0, 100, 300, 600});
        GarageActionsSeeds::TableCardBasis(1111, 150);
        GarageActionsSeeds::TableCar(1021, {}, {20});
        GarageDataManager::isStartTuningTutorial = true;
    });
    ASSERT_NE(garage, nullptr);
    Orvex::GarageAnswers& peer = scene.Lobby().Peer().Garage();
    GarageActionsSeeds::SameBalances(peer);
    const ScreenProbe probe = scene.Probe();
    const auto says = [&](int32_t step) {
        return probe.Text<&C::labelTutorial>() == "TUTODIAL_" + std::to_string(step);
    };
    // The guide waits on the highlight, which the player presses.
    const auto pressHighlight = [&](int32_t step, int32_t highlight) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(probe.Shown<&C::panelTutorial>());
        EXPECT_TRUE(scene.PressTutorialHighlight(step, highlight));
    };

    pressHighlight(205, 3);
    EXPECT_TRUE(probe.Shown<&C::panelGarageInRace>());
    pressHighlight(208, 16);
    EXPECT_TRUE(probe.Shown<&C::panelTuning>());
    EXPECT_EQ(probe.Text<&C::labelTuningCurLvl>(), "1");
    EXPECT_EQ(probe.Text<&C::labelTuningCost>(), "0");
    pressHighlight(212, 4);
    EXPECT_TRUE(probe.Shown<&C::panelCardList>());
    pressHighlight(214, 14);
    EXPECT_EQ(probe.Text<&C::labelDetailExp>(), "+150");
    pressHighlight(216, 5);
    EXPECT_TRUE(probe.Shown<&C::panelTuning>());
    EXPECT_FALSE(probe.Shown<&C::panelCardList>());
    pressHighlight(218, 6);
    ASSERT_TRUE(scene.RunUntil([&] { return probe.Shown<&C::panelSkip>(); }));
    EXPECT_FALSE(probe.Shown<&C::panelTutorial>()) << "the guide stands aside for the slide";
    ASSERT_TRUE(scene.RunUntil([&] { return !probe.Shown<&C::panelSkip>(); }));
    EXPECT_EQ(probe.Text<&C::labelTuningCurLvl>(), "3");
    EXPECT_TRUE(probe.Shown<&C::panelTutorial>()) << "the guide comes back after the slide";
    EXPECT_TRUE(scene.RunUntil([&] { return says(219); }));
    EXPECT_TRUE(scene.TapTutorialTo(220));
    PopupUIManager& popup = *C::popupUIManager;
    int32_t frame = 0;
    ASSERT_TRUE(scene.RunUntil([&] {
        if (++frame % 4 == 0)
            probe.PressButton<&C::SkipTutorialComment>();
        return PopupReading::SingleShown(popup);
    }));
    EXPECT_EQ(popup.mCurPopupType, PopupType::POPUP_TUTORIAL_TUNING_END);
    EXPECT_FALSE(probe.Shown<&C::panelTutorial>());
    EXPECT_FALSE(GarageDataManager::isStartTuningTutorial);
    for (const auto& request : peer.GetRequests())
        EXPECT_NE(request.kind, Kind::kCarTune);
    ASSERT_FALSE(peer.GetRequests().empty());
    EXPECT_EQ(peer.GetRequests().back().kind, Kind::kExtTutorialSet);
}

} // namespace garage_tutorial_tests
} // namespace Game
