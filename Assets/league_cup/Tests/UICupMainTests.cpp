// Assets/league_cup/Tests/UICupMainTests.cpp: the cup screen reached from the lobby's cup button,
// against the loopback peer's cup answers.
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/Tests/CupScene.h"
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/league_cup/UICupMainScreen.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UISound.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <utility>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_main_tests {

using Kind = Orvex::CupAnswers::Kind;

constexpr char kGarageName[] = "DualGarage";
using CupWidgets::SpriteOf;
using CupWidgets::TextOf;

PopupUIManager& Popup(CupScene& scene) {
    return *scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
}

// Class 1 of the basic cup, open from level 1 and not joined, for 100 coins; class 2 from level 10.
class CupClasses : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Cups().SetCup(false, 1, {7, 100, 3, 3, 3, 1});
        m_Scene.Cups().SetCup(false, 2, {8, 100, 3, 3, 3, 10});
        m_Scene.Cups().SetNotJoined(false, 1);
        m_Scene.Lobby().Player().level = 9;
        m_Scene.Lobby().Player().coins = 1234567;
        m_Scene.Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
        // Class 1 keeps coupons to win; the player holds a car of the grade 3 the cups admit.
        m_Scene.Lobby().Player().config = {{20076, 3}};
        DataManager::GetStore()->playerCarDictionary.Set(3011, brask::protocol::player_car_info::New());
    }

    CupScene m_Scene;
};

TEST_F(CupClasses, ShowsEachClassInTheStateTheLevelAndSummaryGiveIt) {
    ASSERT_TRUE(m_Scene.Open());
    EXPECT_EQ(m_Scene.Probe().Text<&UICupMain::m_lbCoinCnt>(), "1,234,567");
    ASSERT_NE(m_Scene.Triger(2), nullptr);
    EXPECT_EQ(m_Scene.Triger(2)->m_state, CupClassScrollItemTriger::LOCKED) << "level 9 below the limit 10";
    EXPECT_EQ(CupScene::MessageOf(m_Scene.ClassItem(2)), "OnLockedClassClicked");
    EXPECT_EQ(TextOf(m_Scene.Item(2)->m_lbLimitLv), "10");
    ASSERT_NE(m_Scene.Triger(1), nullptr);
    EXPECT_EQ(m_Scene.Triger(1)->m_state, CupClassScrollItemTriger::NOT_JOINED);
    EXPECT_EQ(TextOf(m_Scene.Item(1)->m_lbPrizeCnt), "x5") << "the class's largest reward count";
    EXPECT_EQ(CupScene::MessageOf(m_Scene.ClassItem(1)), "OnClassSelected");
    EXPECT_EQ(SpriteOf(m_Scene.Item(1)->m_spClassShield), "popup_c0");
    const Orvex::ColorLayout blue = CupManagerState::GetClassBgColor(2);
    EXPECT_NEAR(blue.r, 0.219608f, 1e-6f);
    EXPECT_NEAR(blue.g, 0.611765f, 1e-6f);
    EXPECT_EQ(blue.b, 1.0f);
    EXPECT_FALSE(m_Scene.Screen()->m_goLastResultButton.activeSelf()) << "the last-result button stays hidden";
}

// Each class item shows its track's road and weather by the peer's cup, in sprites of the cup's
// atlas: off-road in rain with the rain icon, and a locked class's on- and off-road track.
TEST_F(CupClasses, ClassItemsShowTheirTracksRoadAndWeather) {
    Orvex::CupAnswers::Cup rainy{7, 100, 3, 3, 3, 1};
    rainy.road = 2;
    rainy.weather = 2;
    Orvex::CupAnswers::Cup both{8, 100, 3, 3, 3, 10};
    both.road = 3;
    m_Scene.Cups().SetCup(false, 1, rainy);
    m_Scene.Cups().SetCup(false, 2, both);
    m_Scene.Cups().SetNotJoined(false, 1);
    ASSERT_TRUE(m_Scene.Open());
    const struct {
        int32_t classNo;
        const char* left;
        const char* right;
        bool rain;
    } cases[] = {{1, "comm_trac_m_info0", "comm_trac_m_info6", true}, {2, "comm_trac_m_info3", "comm_trac_m_info2", false}};
    const UIAtlas* atlas = m_Scene.Screen()->atlasCup;
    ASSERT_NE(atlas, nullptr);
    for (const auto& c : cases) {
        const CupClassScrollItemManager* item = m_Scene.Item(c.classNo);
        ASSERT_NE(item, nullptr) << c.classNo;
        const std::pair<const UISprite*, const char*> icons[] = {{item->m_spTrackAttrib_Left, c.left},
                                                                  {item->m_spTrackAttrib_Right, c.right}};
        for (const auto& [icon, name] : icons) {
            EXPECT_EQ(SpriteOf(icon), name) << c.classNo;
            EXPECT_TRUE(OrvexEngine::ScriptBehaviour(const_cast<UISprite*>(icon)).gameObject().activeSelf()) << c.classNo << " " << name;
            EXPECT_TRUE(atlas->GetSprite(Orvex::ManagedStringFromUTF8(name)).has_value()) << name;
        }
        EXPECT_EQ(OrvexEngine::ScriptBehaviour(item->m_spRain).gameObject().activeSelf(), c.rain) << c.classNo;
    }
}

// The tab of the cup kind shown is drawn chosen, its label white, the other grey; the expert tab
// pressed turns the choice over with the list.
TEST_F(CupClasses, TheTabOfTheKindShownIsDrawnChosen) {
    ASSERT_TRUE(m_Scene.Open());
    UICupMain& screen = *m_Scene.Screen();
    const auto chosen = [&](UIToggle* tab) {
        return tab->activeSprite != nullptr ? tab->activeSprite->get_alpha() : -1.0f;
    };
    const auto labelRed = [&](UIToggle* tab) {
        UILabel* label = UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(tab).gameObject(), "Label");
        return label != nullptr ? label->color.r : -1.0f;
    };
    EXPECT_EQ(chosen(screen.m_tgBasic), 1.0f);
    EXPECT_EQ(chosen(screen.m_tgExpert), 0.0f);
    EXPECT_EQ(labelRed(screen.m_tgBasic), 1.0f) << "white";
    EXPECT_EQ(labelRed(screen.m_tgExpert), 0.5f) << "grey";

    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&screen).gameObject(), "Panel_mid/Tab_expert/Button"));
    ASSERT_TRUE(m_Scene.UntilOpen());
    EXPECT_TRUE(ExpertCupManager::get_instance()->isExpertCup);
    EXPECT_EQ(chosen(screen.m_tgExpert), 1.0f);
    EXPECT_EQ(chosen(screen.m_tgBasic), 0.0f);
    EXPECT_EQ(labelRed(screen.m_tgExpert), 1.0f);
    EXPECT_EQ(labelRed(screen.m_tgBasic), 0.5f);
    ExpertCupManager::get_instance()->isExpertCup = false;
}

TEST_F(CupClasses, TheTabsCaptionsAndTheLevelAndClassNumbersStandInTheMiddleOfTheirGrounds) {
    UITests::InstalledGridGlyphs glyphs;
    ASSERT_TRUE(m_Scene.Open());
    const ScreenProbe probe = m_Scene.Probe();
    UITests::ExpectInTheMiddle([&](const char* path) { return probe.PartAt(path); },
                               {{"Panel_mid/Tab_basic", "Label", UITests::kBothWays},
                                {"Panel_mid/Tab_expert", "Label", UITests::kBothWays}});
    // The point level's number stands on its badge and a class's on its shield, sprites beside them.
    const struct {
        OrvexEngine::GameObject parent;
        const char* number;
        const char* badge;
    } badges[] = {{probe.PartAt("Panel_mid/CupPoint"), "Label_lv", "Sprite_lv"},
                  {m_Scene.ClassItem(1), "Label_classNo", "Sprite_shield"}};
    for (const auto& [parent, number, badge] : badges) {
        const UIRect drawn = UITests::DrawnTextRect(parent, number);
        ASSERT_FALSE(drawn.IsEmpty()) << number;
        const auto middle = parent.transform().Find(badge).localPosition();
        EXPECT_NEAR((drawn.minX + drawn.maxX) / 2, middle.x, 1) << number;
        EXPECT_NEAR((drawn.minY + drawn.maxY) / 2, middle.y, 1) << number;
    }
}

// A locked class tells the level it opens at; pressed while a join's confirmation is open, the
// confirmation takes the press and nothing opens over it.
TEST_F(CupClasses, ALockedClassTellsItsLevelOnlyThroughTheGate) {
    ASSERT_TRUE(m_Scene.Open());
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    ASSERT_TRUE(PopupReading::ChooseShown(Popup(m_Scene)));
    EXPECT_FALSE(m_Scene.Probe().PressMade(m_Scene.ClassItem(2))) << "the confirmation takes the press";
    EXPECT_FALSE(PopupReading::SingleShown(Popup(m_Scene))) << "the confirmation holds the gate";
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
    EXPECT_TRUE(m_Scene.Screen()->enableClick);
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(2)));
    EXPECT_TRUE(PopupReading::SingleShown(Popup(m_Scene)));
    EXPECT_FALSE(m_Scene.Screen()->enableClick);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(m_Scene.Screen()->enableClick);
}

TEST_F(CupClasses, JoiningACoinCupWithFewerCoinsOffersTheCrewAndSendsNothing) {
    m_Scene.Lobby().Player().coins = 50;
    ASSERT_TRUE(m_Scene.Open());
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    ASSERT_TRUE(PopupReading::ChooseShown(Popup(m_Scene))) << "the join's confirmation";
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    EXPECT_TRUE(PopupReading::ChooseShown(Popup(m_Scene))) << "the coin pop-up offers the crew";
    m_Scene.Lobby().RunFrames(5);
    EXPECT_EQ(m_Scene.Requests(Kind::kCupJoin), 0u);
    EXPECT_EQ(CupManager::get_instance()->State().mSelectClassNo, -1);
}

// The interface sound's one-shots; "none" before anything sounded.
std::string InterfaceSound() {
    const OrvexEngine::GameObject holder = OrvexEngine::GameObject::Find(UISound::kSourceObjectName);
    return holder ? LoopbackAudio::Describe(holder.GetComponent<OrvexEngine::AudioSource>()) : "none";
}

// Joining charges the peer the class's cost, sounds the payment, the item turns joined and the
// detail opens with its rank list; "Start" leads to the car selection in the cup's race mode, the
// class kept selected.
TEST_F(CupClasses, JoiningACoinCupChargesThePeerAndOpensTheDetail) {
    m_Scene.Lobby().Player().level = 10;
    m_Scene.Lobby().Player().coins = 500;
    LoopbackAudio audio;
    ASSERT_TRUE(m_Scene.ShowLobby());
    // The effect folder holds the payment's clip alone, so any one-shot heard is effect 6.
    auto* resources = static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot));
    ASSERT_NE(resources, nullptr);
    const OrvexEngine::Object payment = audio.Tone("6");
    resources->AddResource(Orvex::EngineString("soundeffect/6"), Orvex::PPtr<Orvex::Object>(payment.GetInstanceID()));
    m_Scene.Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
    auto* effects = reinterpret_cast<VuxSoundEffect::SoundEffectLoader*>(
        m_Scene.Lobby().AddObject("Effects", {"SoundEffectLoader"}, kStartupAssemblyName, "VuxSoundEffect"));
    effects->OnAssetComplete();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return bool(effects->LoadClip(VuxSoundEffect::EffectName::PAY)); }));
    ASSERT_TRUE(m_Scene.PressCup());
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    const std::string before = InterfaceSound();
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.UntilOpen());
    EXPECT_EQ(before, "none");
    EXPECT_EQ(InterfaceSound(), "null 1.00 1.00 once stopped +1") << "the payment's sound";
    UICupMain& screen = *m_Scene.Screen();
    EXPECT_EQ(m_Scene.Requests(Kind::kCupJoin), 1u);
    EXPECT_EQ(m_Scene.Cups().GetBalances()[1], 400) << "the peer took the class's cost in coins";
    EXPECT_EQ(m_Scene.Triger(1)->m_state, CupClassScrollItemTriger::JOINED);
    EXPECT_TRUE(screen.m_goStartButton.activeSelf()) << "the start button once the rank list slid in";
    EXPECT_FALSE(screen.m_goCupClassScrollView.activeSelf());
    ASSERT_TRUE(screen.m_goDummyClassClone);
    EXPECT_EQ(screen.DetailList() != nullptr ? OrvexEngine::ScriptBehaviour(screen.DetailList()).transform().childCount()
                                             : 0,
              1)
        << "the player's own row";
    EXPECT_EQ(CupManager::get_instance()->State().mSelectClassNo, 1);
    EXPECT_TRUE(Party::PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_CUP_JOIN));

    ASSERT_TRUE(CupScene::ClickMessage(screen.m_goStartButton));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([] { return GameManager::mRaceMode == GameManager::RACE_CHALLENGE; }));
    EXPECT_EQ(CupManager::get_instance()->State().mSelectClassNo, 1) << "kept for the return from the race";
}

// An expert class's Start races in the expert cup's mode and opens the race garage, the class kept
// selected for the return from the race.
TEST_F(CupClasses, AnExpertClassesStartOpensTheGarageInTheExpertMode) {
    ASSERT_TRUE(m_Scene.ShowLobby());
    m_Scene.Lobby().AddScreenPrefab("prefabs/uidualgarage/dualgarage", &LeagueScene::AddStandIn<kGarageName>);
    ASSERT_TRUE(m_Scene.PressCup());
    UICupMain& screen = *m_Scene.Screen();
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&screen).gameObject(), "Panel_mid/Tab_expert/Button"));
    ASSERT_TRUE(m_Scene.UntilOpen());
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1))) << "the peer's expert class 1, joined";
    ASSERT_TRUE(m_Scene.UntilOpen());
    ASSERT_TRUE(CupScene::ClickMessage(screen.m_goStartButton));
    EXPECT_TRUE(m_Scene.Lobby().RunUntil([&] { return bool(m_Scene.Lobby().Find("DualGarage(Clone)")); }));
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_EXPERT_CHALLENGE);
    EXPECT_EQ(ExpertCupManager::get_instance()->State().mSelectClassNo, 1) << "kept for the return from the race";
    if (const OrvexEngine::GameObject garage = m_Scene.Lobby().Find("DualGarage(Clone)"))
        OrvexEngine::Object::DestroyImmediate(garage);
    ExpertCupManager::get_instance()->isExpertCup = false;
    GameManager::mRaceMode = GameManager::RACE_NONE;
}

TEST_F(CupClasses, ATrophyCupChargesTrophiesAndLeavesTheCoins) {
    Orvex::CupAnswers::Cup trophies{7, 2, 3, 3, 3, 1};
    trophies.costNo = 314;
    m_Scene.Cups().SetCup(false, 1, trophies);
    m_Scene.Lobby().Player().stars = 5;
    m_Scene.Lobby().Player().coins = 300;
    ASSERT_TRUE(m_Scene.Open());
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.UntilOpen());
    EXPECT_EQ(m_Scene.Cups().GetBalances()[0], 3);
    EXPECT_EQ(m_Scene.Cups().GetBalances()[1], 300);
    EXPECT_TRUE(m_Scene.Screen()->m_goStartButton.activeSelf());
}

// A class left selected (the way back from a race) opens straight into its detail; a selection
// whose class the list lacks falls back to the main state with taps on.
TEST_F(CupClasses, ASelectionLeftSetEntersThatClassesDetail) {
    m_Scene.Lobby().Player().level = 10;
    ASSERT_TRUE(m_Scene.ShowLobby());
    CupManager::get_instance()->State().mSelectClassNo = 2;
    ASSERT_TRUE(m_Scene.PressCup()) << "the joined class 2's detail, as after its race";
    EXPECT_TRUE(m_Scene.Screen()->m_goStartButton.activeSelf());
    EXPECT_FALSE(m_Scene.Screen()->m_goCupClassScrollView.activeSelf());
    EXPECT_EQ(CupManager::get_instance()->State().mSelectClassNo, 2);
    EXPECT_FALSE(m_Scene.Screen()->m_goCupPointGroup.activeSelf()) << "the detail hides the point level";
}

TEST_F(CupClasses, ASelectionLeftSetWhoseClassIsGoneFallsBackToTheList) {
    ASSERT_TRUE(m_Scene.ShowLobby());
    CupManager::get_instance()->State().mSelectClassNo = 4;
    ASSERT_TRUE(m_Scene.PressCup());
    EXPECT_TRUE(m_Scene.Screen()->m_goCupClassScrollView.activeSelf());
    EXPECT_EQ(CupManager::get_instance()->State().mSelectClassNo, -1);
    EXPECT_FALSE(m_Scene.Screen()->m_goStartButton.activeSelf());
}

// Class 1 stays listed while coupons are left to win; without it the basic cup tells once that it
// closed, and the local records keep that it was told.
TEST_F(CupClasses, ClassOneClosesWithItsCouponsAndItsNoticeShowsOnce) {
    ASSERT_TRUE(m_Scene.ShowLobby());
    CupManager::get_instance()->State().t1CouponAcquireCnt = 3;
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Scene.Lobby().Screen()).gameObject();
    ASSERT_TRUE(LobbyScene::Click(lobby, "PanelBot/Cup"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Triger(2) != nullptr && PopupReading::SingleShown(Popup(m_Scene)); }));
    EXPECT_EQ(m_Scene.Triger(1), nullptr) << "3 of 3 coupons won";
    EXPECT_FALSE(m_Scene.Screen()->enableClick);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(m_Scene.Screen()->enableClick);
    EXPECT_TRUE(RankData::get_instance()->IsT1ClosedPopupShown()) << "kept as shown";

    CupManager::get_instance()->State().t1CouponAcquireCnt = 2;
    UICupMain& screen = *m_Scene.Screen();
    screen.DestroyClassItem();
    auto ended = std::make_shared<int32_t>(0);
    screen.ClassList()->add_onShowCupClassEnd(MakeDelegate<OnShowCupClassEnd>(ended, [](int32_t& count) { ++count; }));
    screen.ClassList()->ShowCupClass();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return *ended != 0; }));
    EXPECT_NE(m_Scene.Triger(1), nullptr) << "2 of 3 coupons won";
}

} // namespace cup_main_tests
} // namespace Game
