// Assets/crew/Tests/UICrewSystemScoutTests.cpp: the crew scout screen reached from the crew main
// screen's scout button, against the loopback peer that holds the gems, prices the scouts and
// draws the crew; the reveal runs on the kit's stepped clock, a step a frame.
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/crew/UICrewSystemScoutScreen.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/FirstTimeData.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UITweener.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Tools/ContentBuilder/GameContent/CrewScoutPrefab.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Game {
namespace {

using Scouting = UICrewSystemScout;
constexpr const char* kLeft = "Panel_run_scout/Sprite_character_left_bg";
// Both cards are looked up by name from the screen's root. A new member's reveal has the right
// card under the name NotUsed, so this path finds nothing until the reset gives the name back.
constexpr const char* kRight = "Panel_run_scout/Sprite_character_right_bg";
constexpr int16_t kNormal = CrewDataManager::kNormalScout;
// The standalone table's normal scout costs 10 stars and pays a 500 bonus.
constexpr int32_t kNormalPrice = 10;
constexpr int32_t kNormalBonus = 500;

// The crew screens with the scout screen's prefab, opened by the main screen's scout button; the
// peer's normal scout draws from the pool the test gives.
class ScoutScene {
public:
    // The body runs before m_Crew is destroyed, so the scout screen goes while the crew scene
    // still stands. Scout() is null when the screen was never opened or has been left.
    ~ScoutScene() {
        if (Scouting* scout = Scout())
            OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(scout).gameObject());
    }

    CrewScene& Crew() { return m_Crew; }
    LobbyScene& Lobby() { return m_Crew.Lobby(); }
    // The stars the player and the peer hold, and the members the normal scout draws, that many a scout.
    void Stars(int32_t stars) { m_Stars = stars; }
    // Takes effect only when called before Open, which hands the pool and the count to the peer;
    // the same holds for Stars.
    void Draws(std::vector<int16_t> pool, int32_t count = 1) {
        m_Pool = std::move(pool);
        m_Count = count;
    }

    // Walks the way a player does: balances and scout set at the peer, lobby shown, scout table
    // fetched, prefab registered, then the crew and scout buttons pressed. It returns false at the
    // first step that fails, so callers assert on it.
    bool Open() {
        Lobby().Player().stars = m_Stars;
        // The same amount goes to the client's player and to the peer, so the price check on the
        // screen and the one at the peer start from equal gems. The stars are the first balance,
        // read back as GetBalances()[0].
        Lobby().Peer().ShareBalances({m_Stars, 0, 0, 0, 0, 0});
        Lobby().Peer().Items().SetScout(kNormal, {314, kNormalPrice, m_Count, 315, kNormalBonus, m_Pool});
        if (!m_Crew.ShowLobby())
            return false;
        // The scout table, as the start-up fetches it among the game's tables.
        int32_t answered = 0;
        // Zero in answered means no answer yet, so a result of 0 is stored as -1: it ends the wait
        // and then fails the check, which accepts only 1.
        DataManager::GetStore()->RequestGameScoutTableInfo([&answered](int32_t result) { answered = result == 0 ? -1 : result; });
        if (!Lobby().RunUntil([&] { return answered != 0; }) || answered != 1) {
            ADD_FAILURE() << "the scout table is not fetched";
            return false;
        }
        // Registered before the press below, since the button's handler brings the screen up from
        // this prefab.
        Lobby().AddScreenPrefab("prefabs/uicrewsystem/crewsystemscout", &Orvex::AddCrewScoutScreenPrefab);
        if (!m_Crew.PressCrew() || !m_Crew.ClickMain("Panel_top/Button_scout"))
            return false;
        // The change of screens is complete only when the scout screen takes clicks and the main
        // screen is gone; a press before that could meet a locked screen.
        const bool stands = Lobby().RunUntil([this] {
            const Scouting* scout = Scout();
            return scout != nullptr && scout->enableClick && m_Crew.Main() == nullptr;
        });
        if (!stands)
            ADD_FAILURE() << "the scout screen does not stand";
        return stands;
    }

    // Looked up afresh by the clone's name at each call, so it turns null once the screen has been
    // left and no stale pointer is kept. The const_cast is there only because Lobby() is not
    // const.
    Scouting* Scout() const {
        const OrvexEngine::GameObject scout = const_cast<CrewScene&>(m_Crew).Lobby().Find("CrewSystemScout(Clone)");
        return scout ? scout.GetComponent<Scouting>() : nullptr;
    }
    // Dereferences Scout(), so this and the readers built on it need the screen to be standing.
    std::unique_ptr<ScreenProbe> Probe() const { return std::make_unique<ScreenProbe>(kUICrewSystemScoutScreen, *Scout()); }
    std::string Text(const char* path) const { return Probe()->PartText(path); }
    bool Shown(const char* path) const { return Probe()->PartShown(path); }
    // Gives an object that tests false when the path leads nowhere, which the tests use to see
    // whether the right card has been renamed.
    OrvexEngine::GameObject Run(const char* path) const {
        return UITools::FindChild(OrvexEngine::ScriptBehaviour(Scout()).gameObject(), path);
    }
    std::string CardText(const char* card, const char* part) const {
        return Text((std::string(card) + "/" + part).c_str());
    }

    bool Click(const char* path) const {
        return LobbyScene::Click(OrvexEngine::ScriptBehaviour(Scout()).gameObject(), path);
    }
    // The scout button pressed, and frames run until its answer is shown or refused.
    bool PressNormalScout() {
        // Counted before the click, so that a second scout in the same test is not satisfied by
        // the first one's request.
        const size_t asked = ScoutRequests();
        if (!Click("Panel_mid/Button_normal_scout"))
            return false;
        // Needs both a new request and the selection hidden. A scout that leaves Panel_mid
        // standing makes this return false after the wait, so tests of such scouts use Click and
        // their own condition.
        return Lobby().RunUntil([&] { return ScoutRequests() > asked && !Shown("Panel_mid"); });
    }
    // A tap on the result's background, as the message the screen gave it sends it.
    bool Tap() const {
        // Calls the message's handler directly instead of going through Click, so it depends on
        // the screen having put a UIButtonMessage on the background; without one it returns false.
        UIButtonMessage* message = Run("Panel_bg/Texture").GetComponent<UIButtonMessage>();
        if (message == nullptr)
            return false;
        message->OnClick();
        return true;
    }
    // Frames until the reveal has ended; their number, -1 when it never does.
    int RunToEnd() {
        // The count goes up with each check of the condition, the last one included, so an ended
        // reveal gives at least 1 and callers can test for greater than 0.
        int frames = 0;
        const bool ended = Lobby().RunUntil([&] {
            ++frames;
            return Scout()->isEnded;
        });
        return ended ? frames : -1;
    }
    // The peer's request log is only ever read here, so the number is a running total for the
    // scene; other kinds of request add 0.
    size_t ScoutRequests() {
        size_t count = 0;
        for (const auto& request : Lobby().Peer().Items().GetRequests())
            count += request.kind == Orvex::ItemAnswers::Kind::kScoutRun;
        return count;
    }
    // The enabled tweens under the result, by the objects they move.
    std::vector<std::pair<std::string, float>> RunningTweens() const {
        std::vector<std::pair<std::string, float>> running;
        // The argument true brings in tweens on inactive objects too; the loop then keeps those
        // that are enabled on an object active in the hierarchy, the ones that really move
        // something.
        auto* tweens = static_cast<ArrayOf<UITweener*>*>(Run("Panel_run_scout").GetComponentsInChildren<UITweener>(true));
        for (UITweener* tween : *tweens) {
            const OrvexEngine::ScriptBehaviour script(tween);
            if (script.enabled() && script.gameObject().activeInHierarchy())
                running.emplace_back(Orvex::ManagedStringToUTF8(script.gameObject().name()), tween->duration);
        }
        return running;
    }
    // Unlike RunningTweens this also counts disabled tweens and those on hidden objects, so it
    // shows whether the components themselves were removed.
    int32_t CountTweens() const {
        auto* tweens = static_cast<ArrayOf<UITweener*>*>(Run("Panel_run_scout").GetComponentsInChildren<UITweener>(true));
        return static_cast<int32_t>(tweens->end() - tweens->begin());
    }

private:
    CrewScene m_Crew;
    // The defaults pay for exactly one normal scout, 10 stars at a price of 10, drawing one member
    // from a pool of one so that the outcome is certain.
    int32_t m_Stars = kNormalPrice;
    std::vector<int16_t> m_Pool{12101};
    int32_t m_Count = 1;
};

TEST(UICrewSystemScout, ShowsThePricesBonusesAndThePlayersGems) {
    ScoutScene scene;
    scene.Stars(1234);
    ASSERT_TRUE(scene.Open());
    const std::unique_ptr<ScreenProbe> probe = scene.Probe();
    // The 1234 stars given above come out with a thousands separator.
    EXPECT_EQ(probe->Text<&Scouting::labelPlayerGem>(), "1,234");
    EXPECT_EQ(probe->Text<&Scouting::m_lbNormalCost>(), "10");
    EXPECT_EQ(probe->Text<&Scouting::m_lbNormalBonus>(), "500");
    // Open sets only the normal scout at the peer, so the veteran figures are not values this
    // scene chose.
    EXPECT_EQ(probe->Text<&Scouting::m_lbVeteranCost>(), "20");
    EXPECT_EQ(probe->Text<&Scouting::m_lbVeteranBonus>(), "1");
    EXPECT_FALSE(scene.Shown("Panel_run_scout/Sprite_character_left_bg"));
}

TEST(UICrewSystemScout, TitleCaptionsCountsAndPricesStandInTheMiddleOfTheirBars) {
    // Declared before the scene, so the glyphs are in place when the labels are made and outlive
    // the screen that uses them.
    UITests::InstalledGridGlyphs glyphs;
    ScoutScene scene;
    ASSERT_TRUE(scene.Open());
    UITests::ExpectInTheMiddle([&](const char* path) { return scene.Run(path); },
                               {{"Panel_top", "Label_title"},
                                {"Panel_top/Button_back", "Label_caption", UITests::kBothWays},
                                {"Panel_top/Button_trophy", "Label_caption", UITests::kBothWays},
                                {"Panel_mid/Button_normal_scout", "Label_cost"},
                                {"Panel_mid/Button_normal_scout", "Label_bonus"},
                                {"Panel_mid/Button_veteran_scout", "Label_cost"},
                                {"Panel_mid/Button_veteran_scout", "Label_bonus"}});
}

// The lower edge of what is enough: 10 stars against a price of 10 leaves 0. The next test takes 9
// and must be refused.
TEST(UICrewSystemScout, GemsEqualToThePriceAreEnoughAndTheGemsGoAtThePeer) {
    ScoutScene scene;
    scene.Stars(kNormalPrice);
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    EXPECT_EQ(scene.Lobby().Peer().Items().GetBalances()[0], 0) << "the peer took the price";
    EXPECT_EQ(scene.Probe()->Text<&Scouting::labelPlayerGem>(), "0") << "the labels follow the store";
    EXPECT_EQ(scene.Probe()->Text<&Scouting::m_lbBonusValue>(), "500");
    EXPECT_TRUE(Party::PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_CREW_SCOUT));
    // Pins the number behind the name, so that moving the enumerator does not change the reported
    // activity unnoticed.
    EXPECT_EQ(static_cast<int32_t>(Activity::FIRST_CREW_SCOUT), 27185);
}

TEST(UICrewSystemScout, OneGemShortOpensTheGemPopupWhoseButtonOpensTheGemShop) {
    ScoutScene scene;
    scene.Stars(kNormalPrice - 1);
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.Click("Panel_mid/Button_normal_scout"));
    PopupUIManager& popup = *Scouting::popupUIManager;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(popup); }));
    EXPECT_EQ(popup.mCurPopupType, 4);
    // This test gives no texts, so the popup's title and caption read as their keys.
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), "POPUP_INSUFFICIENT_GEM_TITLE");
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kNormalCaption), "BTN_BUY_GEM");
    EXPECT_EQ(scene.ScoutRequests(), 0u) << "nothing is sent";
    // The screen stays locked under the popup, which is why the test unlocks it by hand before
    // trying the back key.
    EXPECT_FALSE(scene.Scout()->enableClick);
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return Scouting::shopUIManager->isOpenShop; })) << "the gem shop opens";
    // The back key belongs to the shop while it is open: the screen stays and takes presses after.
    scene.Scout()->enableClick = true;
    scene.Scout()->OnBackKey();
    EXPECT_TRUE(scene.Scout()->enableClick);
    // Enough frames for a departure wrongly begun by the back key to finish and remove the screen.
    scene.Lobby().RunFrames(30);
    EXPECT_NE(scene.Scout(), nullptr);
}

TEST(UICrewSystemScout, AFailedScoutUnlocksUnderTheErrorAndKeepsTheGems) {
    ScoutScene scene;
    scene.Lobby().Texts({{"ERROR_CODE", "code {0}"}});
    scene.Stars(kNormalPrice);
    ASSERT_TRUE(scene.Open());
    // Scripted after Open so that it meets the scout's request; the code comes back through the
    // {0} of the text given above.
    scene.Lobby().Peer().Items().ScriptScoutResult(20011);
    // Not PressNormalScout, whose wait needs Panel_mid hidden: a failed scout leaves the selection
    // up.
    ASSERT_TRUE(scene.Click("Panel_mid/Button_normal_scout"));
    PopupUIManager& popup = *Scouting::popupUIManager;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(popup); }));
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), "code 20011");
    EXPECT_TRUE(scene.Scout()->enableClick);
    EXPECT_TRUE(scene.Shown("Panel_mid"));
    EXPECT_EQ(scene.Probe()->Text<&Scouting::labelPlayerGem>(), "10");
}

// One draw and the state its reveal must end in. held maps a crew number to its level before the
// scout, leftNo and leftLevel describe the left card at the end, and mark is a part that must
// appear during the reveal, or null when the case has none to wait for.
struct ResultCase {
    const char* name;
    std::map<int16_t, int32_t> held;
    int16_t drawn;
    int32_t stage;
    int16_t leftNo;
    const char* leftLevel;
    bool twoCards;
    const char* mark;
};

TEST(UICrewSystemScout, EachCaseOfADrawEndsItsRevealWithItsCardsAndAttributes) {
    // Level 2 drawn again ends at 3, while level 10 is the last and stays at 10. In the higher
    // grade case 12101 is held at 3 and 12201 is drawn: the left card ends as 12201 but carries on
    // at level 3.
    const ResultCase cases[] = {
        {"new", {}, 12101, Scouting::NEW_CARD, 12101, "1", false, "Panel_run_scout/Sprite_new"},
        {"duplicate", {{12101, 2}}, 12101, Scouting::DEFAULT, 12101, "3", true, nullptr},
        {"at the last level", {{12101, 10}}, 12101, Scouting::MAX_LEVEL_REACHED, 12101, "10", true,
         "Panel_run_scout/Sprite_max"},
        {"a higher grade of the line", {{12101, 3}}, 12201, Scouting::GACHA_CARD_IS_CONSUMER, 12201, "3", true, nullptr},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene for each case, so that held members, gems and the state of the last reveal do
        // not carry over.
        ScoutScene scene;
        scene.Crew().Crew() = c.held;
        scene.Draws({c.drawn});
        ASSERT_TRUE(scene.Open());
        ASSERT_TRUE(scene.PressNormalScout());
        // The mark and the coin are awaited before RunToEnd, in the order in which the reveal
        // shows them.
        if (c.mark != nullptr) {
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Shown(c.mark); })) << "its mark pops up";
        }
        if (c.stage == Scouting::MAX_LEVEL_REACHED) {
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Shown("Panel_run_scout/Sprite_max_coin"); }));
            EXPECT_EQ(scene.Text("Panel_run_scout/Sprite_max_coin/Label_max_coin_value"), "+500");
        }
        ASSERT_GT(scene.RunToEnd(), 0) << "the reveal ends";
        EXPECT_EQ(scene.Scout()->m_gachaStage, c.stage);
        EXPECT_EQ(scene.CardText(kLeft, "Label_character_name"), "CREW_NAME_" + std::to_string(c.leftNo));
        EXPECT_EQ(scene.CardText(kLeft, "Label_character_lv"), c.leftLevel);
        EXPECT_TRUE(scene.Shown(kLeft));
        // Run finds by name, so a missing right card together with a present NotUsed shows that
        // the card was renamed, not destroyed.
        EXPECT_EQ(static_cast<bool>(scene.Run(kRight)), c.twoCards) << "a new member's reveal has one card";
        EXPECT_EQ(static_cast<bool>(scene.Run("Panel_run_scout/NotUsed")), !c.twoCards);
        EXPECT_TRUE(scene.Shown("Panel_run_scout/AttribLabelList_type_1")) << "a mechanic's four rows";
        EXPECT_FALSE(scene.Shown("Panel_run_scout/AttribLabelList_type_2"));
        EXPECT_EQ(scene.Text("Panel_run_scout/AttribLabelList_type_1/Sprite_attrib_bg_4/Label_attrib_4"),
                  "CSUI_MECHANIC_ATTRIB_4");
        EXPECT_EQ(scene.Probe()->Text<&Scouting::m_lbCrewJob>(), "CSUI_LABEL_MECHANIC");
        EXPECT_TRUE(scene.Shown("Panel_run_scout/Sprite_touch_me_bot_bg"));
        // The level bar belongs to the count-up and must be hidden again once the reveal has
        // ended.
        EXPECT_FALSE(scene.Shown("Panel_run_scout/Sprite_exp_bg"));
    }
}

TEST(UICrewSystemScout, AnAbsorbedDrawShowsTheGainOfEveryAttribute) {
    ScoutScene scene;
    scene.Crew().Crew() = {{11101, 1}};
    // The driver's top speed (449) and acceleration (444) by level.
    scene.Crew().Stats()[11101] = {{1, {{449, 150}, {444, 5}, {445, 10}, {446, 10}}},
                                  {2, {{449, 162}, {444, 5}, {445, 10}, {446, 10}}}};
    scene.Draws({11101});
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    ASSERT_GT(scene.RunToEnd(), 0);
    const std::string row = "Panel_run_scout/AttribLabelList_type_1/Sprite_attrib_bg_";
    // The stored value at level 2 is 162 and shows as 13.5; the step from 150, 12 stored, shows as
    // 1. Both fit one shown unit for every 12 stored.
    EXPECT_EQ(scene.Text((row + "1/Label_attrib_value_1").c_str()), "+13.5");
    EXPECT_EQ(scene.Text((row + "1/Label_attrib_change_value_1").c_str()), "1");
    EXPECT_EQ(scene.Probe()->PartSpriteName((row + "1/Sprite_arrow_1").c_str()), "comm_24p_inc");
    const Orvex::ColorLayout gain = scene.Probe()->PartColour((row + "1/Label_attrib_change_value_1").c_str());
    EXPECT_FLOAT_EQ(gain.g, 197.0f / 255.0f);
    EXPECT_EQ(gain.r, 0.0f);
    // Acceleration is 5 at both levels and shows as 0.5, so this row has a value but no gain.
    EXPECT_EQ(scene.Text((row + "2/Label_attrib_value_2").c_str()), "+0.5");
    EXPECT_EQ(scene.Text((row + "2/Label_attrib_change_value_2").c_str()), "") << "no change, no difference";
    EXPECT_EQ(scene.Probe()->PartSpriteName((row + "2/Sprite_arrow_2").c_str()), "");
}

TEST(UICrewSystemScout, TheCountUpFillsEachLevelPassedAStepAFrameThenPopsTheCardsLevel) {
    ScoutScene scene;
    scene.Crew().Crew() = {{12101, 3}};
    // Two draws of a held member: two levels in one scout.
    scene.Draws({12101}, 2);
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    const std::string before = "Panel_run_scout/Sprite_exp_bg/Label_lv_before";
    // Holds each level once, as it first appears. The condition reads the label at every check, so
    // a level skipped or passed within one frame would be missing from the list.
    std::vector<std::string> levels;
    int fullBars = 0;
    float last = 0;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        if (scene.Shown("Panel_run_scout/Sprite_exp_bg")) {
            const std::string level = scene.Text(before.c_str());
            // Compares with the last entry only, which also avoids calling back() on an empty
            // list.
            if (levels.empty() || levels.back() != level)
                levels.push_back(level);
            const float bar =
                scene.Run("Panel_run_scout/Sprite_exp_bg/Progress_exp_before").GetComponent<UISlider>()->get_value();
            // A bar filled to its end goes back to empty on the next level.
            fullBars += last > 0.9f && bar == 0.0f;
            // Remembered for the next check: a fall from above 0.9 to exactly 0 counts as one
            // filled bar. Starting at 0 keeps the first empty bar from being counted.
            last = bar;
        }
        return scene.Scout()->isEnded;
    }));
    EXPECT_EQ(levels, (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(fullBars, 2) << "levels 3 and 4 filled to the end";
    EXPECT_EQ(scene.CardText(kLeft, "Label_character_lv"), "5");
    EXPECT_TRUE(scene.Scout()->m_isLevelUp);
}

TEST(UICrewSystemScout, ALevelWithNoNextRowFillsItsBarAndTheCountUpEnds) {
    ScoutScene scene;
    // Level 9 to the table's last, 10, which has no row after it.
    scene.Crew().Crew() = {{12101, 9}};
    scene.Draws({12101});
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    // A value no filled bar gives, so the check at the end fails if the bar was never shown.
    // Otherwise it keeps the last reading before the bar is hidden.
    float after = -1;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        if (scene.Shown("Panel_run_scout/Sprite_exp_bg"))
            after = scene.Run("Panel_run_scout/Sprite_exp_bg/Progress_exp_after").GetComponent<UISlider>()->get_value();
        return scene.Scout()->isEnded;
    }));
    EXPECT_EQ(after, 1.0f) << "a full bar";
    EXPECT_EQ(scene.CardText(kLeft, "Label_character_lv"), "10");
}

TEST(UICrewSystemScout, TheFirstTapFastForwardsAndTheNextResetsButTheHintKeepsItsTween) {
    // The length in frames of the same reveal left alone, the measure for the tapped one. The
    // inner block ends that scene before the second is built, since the screen is found by its
    // name.
    int whole = 0;
    {
        ScoutScene untouched;
        untouched.Crew().Crew() = {{12101, 1}};
        untouched.Draws({12101});
        ASSERT_TRUE(untouched.Open());
        ASSERT_TRUE(untouched.PressNormalScout());
        whole = untouched.RunToEnd();
        ASSERT_GT(whole, 0);
    }

    ScoutScene scene;
    scene.Crew().Crew() = {{12101, 1}};
    scene.Draws({12101});
    ASSERT_TRUE(scene.Open());
    // The hint's own blink, which neither tap touches.
    const OrvexEngine::GameObject hint = scene.Run("Panel_run_scout/Sprite_touch_me_bot_bg/Label_touch_me");
    TweenAlpha* blink = hint.AddComponent<TweenAlpha>();
    blink->duration = 1.0f;
    // Looping, so the blink does not finish by itself and any change to it comes from the taps.
    blink->style = static_cast<int32_t>(UITweenStyle::Loop);
    ASSERT_TRUE(scene.PressNormalScout());
    scene.Lobby().RunFrames(3);
    ASSERT_TRUE(scene.Tap());
    // Read straight after the tap with no frame between. The hint's own tween must not be running
    // yet, for its duration of 1 would fail the loop below.
    const auto running = scene.RunningTweens();
    // Without this an empty list would let the loop pass with nothing checked.
    ASSERT_FALSE(running.empty());
    for (const auto& [object, duration] : running)
        EXPECT_EQ(duration, 0.05f) << object;
    const int fast = scene.RunToEnd();
    ASSERT_GT(fast, 0);
    // The 3 frames run before the tap are added, so the whole tapped reveal is compared with the
    // whole untouched one.
    EXPECT_LT(fast + 3, whole) << "the tapped reveal ends sooner";
    EXPECT_EQ(blink->duration, 1.0f);

    // The same tap now meets an ended reveal, so it resets the screen to the selection instead of
    // speeding anything up.
    ASSERT_TRUE(scene.Tap());
    Scouting& scout = *scene.Scout();
    EXPECT_TRUE(scout.enableClick);
    EXPECT_FALSE(scout.isEnded);
    EXPECT_TRUE(scene.Shown("Panel_top"));
    EXPECT_TRUE(scene.Shown("Panel_mid"));
    for (const char* gone : {kLeft, kRight, "Panel_run_scout/Sprite_touch_me_bot_bg", "Panel_run_scout/AttribLabelList_type_1"})
        EXPECT_FALSE(scene.Shown(gone)) << gone;
    EXPECT_FALSE(scene.Probe()->Shown<&Scouting::m_goBonus>());
    // Every tween under the result goes with the reset, the hint's stays.
    scene.Lobby().RunFrames(1);
    // The one left is the blink added above; the count includes hidden and disabled tweens, so the
    // reveal's own must be gone, not just stopped.
    EXPECT_EQ(scene.CountTweens(), 1);
    EXPECT_NE(hint.GetComponent<TweenAlpha>(), nullptr);
}

TEST(UICrewSystemScout, ANewMembersRightCardTakesItsNameBackAtTheReset) {
    ScoutScene scene;
    // Two scouts are pressed here, so 20 stars are needed. The first draws 13101 as new; by the
    // second it is held, which calls for two cards and so for the right card under its own name.
    scene.Stars(2 * kNormalPrice);
    scene.Draws({13101});
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    ASSERT_GT(scene.RunToEnd(), 0);
    EXPECT_TRUE(scene.Shown("Panel_run_scout/AttribLabelList_type_2")) << "an engineer's five rows";
    EXPECT_FALSE(static_cast<bool>(scene.Run(kRight)));
    ASSERT_TRUE(scene.Tap());
    EXPECT_TRUE(static_cast<bool>(scene.Run(kRight)));
    EXPECT_FALSE(static_cast<bool>(scene.Run("Panel_run_scout/NotUsed")));
    // The selection takes the next scout.
    ASSERT_TRUE(scene.PressNormalScout());
    EXPECT_GT(scene.RunToEnd(), 0);
}

TEST(UICrewSystemScout, AnAnswerLackingACardsRecordPutsTheSelectionBackUnlocked) {
    ScoutScene scene;
    ASSERT_TRUE(scene.Open());
    // The peer holds a member the client was never told of: its draw is absorbed, but the client
    // has no record of the receiving member as it was.
    scene.Lobby().Peer().Items().SetCrewLevel(12101, 2);
    // Pressed with Click, as the end awaited here is the selection shown again, while
    // PressNormalScout waits for it to be hidden.
    ASSERT_TRUE(scene.Click("Panel_mid/Button_normal_scout"));
    // The request must be seen as well, since enableClick is already true before the press has
    // done anything.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.ScoutRequests() > 0 && scene.Scout()->enableClick; }));
    EXPECT_TRUE(scene.Shown("Panel_top"));
    EXPECT_TRUE(scene.Shown("Panel_mid"));
    EXPECT_FALSE(scene.Shown(kLeft));
}

TEST(UICrewSystemScout, BackReturnsToTheCrewMainScreen) {
    ScoutScene scene;
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.Click("Panel_top/Button_back"));
    // Waits for both sides of the change, the main screen standing and the scout screen gone.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Crew().Main() != nullptr && scene.Scout() == nullptr; }));
}

TEST(UICrewSystemScout, AfterADrawTheCrewMainScreensButtonsKeepTheirCaptions) {
    ScoutScene scene;
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    ASSERT_GT(scene.RunToEnd(), 0);
    ASSERT_TRUE(scene.Tap());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Shown("Panel_top"); }));
    ASSERT_TRUE(scene.Click("Panel_top/Button_back"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        // The main screen is read only once it takes clicks and the scout screen is gone, so the
        // captions are those of the finished return.
        const UICrewSystemMain* main = scene.Crew().Main();
        return main != nullptr && main->enableClick && scene.Scout() == nullptr;
    }));
    const ScreenProbe probe = scene.Crew().MainProbe();
    for (const auto& [path, caption] : {std::pair{"Panel_top/Button_back/Label_caption", "Back"},
                                        std::pair{"Panel_top/Button_scout/Label_caption", "Scout"}}) {
        EXPECT_EQ(probe.PartText(path), caption);
        EXPECT_TRUE(probe.PartShown(path)) << path;
    }
}

// The tests on this fixture draw frames and read pixels back, to catch what the components' values
// alone do not show, such as one part covering another.
class UICrewSystemScoutGLES : public SceneFrameTest<ScoutScene> {};

// The drawn card's portrait, once its picture has come, shows through the frame laid over it.
TEST_F(UICrewSystemScoutGLES, TheDrawnCardsPortraitShowsInsideItsFrame) {
    ScoutScene& scene = *m_Scene;
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.PressNormalScout());
    ASSERT_GT(scene.RunToEnd(), 0);
    const OrvexEngine::GameObject portrait = scene.Run((std::string(kLeft) + "/Sprite_character").c_str());
    ASSERT_TRUE(portrait);
    // An opaque colour that comes back as whole bytes: 0.2, 0.8 and 0.4 of 255 are 51, 204 and
    // 102, the values expected below.
    constexpr Orvex::ColorLayout kFace{0.2f, 0.8f, 0.4f, 1};
    const OrvexEngine::Texture2D picture = OrvexEngine::Texture2D::New(4, 4);
    // Every pixel is the same, so the colour read does not depend on where in the picture the
    // sample falls or on filtering.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            picture.SetPixel(x, y, kFace);
    picture.Apply();
    UITexture* widget = portrait.GetComponent<UITexture>();
    ASSERT_NE(widget, nullptr);
    widget->material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
    widget->material.mainTexture(picture);
    // A fatal failure inside a helper returns only from that helper, so the wrapper is needed to
    // stop the test itself.
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Scout()->atlasCrewSystem));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    const OrvexEngine::Vector3 at = portrait.transform().position();
    ExpectColour(PixelAt(at.x, at.y), {51, 204, 102, 255}, "the portrait's middle");
    // A second point 40 units off the middle both ways, so that a frame open only at its centre
    // would not pass.
    ExpectColour(PixelAt(at.x + 40, at.y - 40), {51, 204, 102, 255}, "the portrait towards its corner");
    // The picture and its material are the test's, as a loaded one's are the loader's.
    OrvexEngine::Object::DestroyImmediate(widget->material);
    // Destroyed after the material that refers to it.
    OrvexEngine::Object::DestroyImmediate(picture);
}

// The selection stands on the crew screens' ground and the result on its own, both to the edges
// of every screen, where the result's 16:9 ground left bars on a 4:3 screen and on a longer one.
TEST_F(UICrewSystemScoutGLES, TheSelectionCoversEveryScreen) {
    ASSERT_TRUE(m_Scene->Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Scene->Scout()->atlasCrewSystem));
    ExpectEdgesOfEveryScreen(m_Scene->Lobby(), {158, 173, 199, 255}, "the selection's ground");
}

TEST_F(UICrewSystemScoutGLES, TheResultCoversEveryScreen) {
    ScoutScene& scene = *m_Scene;
    ASSERT_TRUE(scene.Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Scout()->atlasCrewSystem));
    ASSERT_TRUE(scene.PressNormalScout());
    // Only the ended reveal is measured, with the result's ground fully in place and no tween
    // still changing it.
    ASSERT_GT(scene.RunToEnd(), 0);
    ExpectEdgesOfEveryScreen(scene.Lobby(), {51, 64, 115, 255}, "the result's ground");
}

// Share is called with no scene or screen. A divisor of 0 or less is taken as 1 and the share
// stops at 1: 3 over -4500 becomes 3/1, held to 1, and 150 over 100 is 1.5, held to 1, while 0
// over 0 becomes 0/1 and stays 0.
TEST(UICrewSystemScout, ABarsShareCountsADivisorOfNothingAsOne) {
    const struct {
        int32_t part;
        int32_t span;
        float share;
    } cases[] = {{50, 100, 0.5f}, {100, 100, 1.0f}, {1, 0, 1.0f}, {3, -4500, 1.0f}, {0, 0, 0.0f}, {150, 100, 1.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(Scouting::Share(c.part, c.span), c.share) << c.part << "/" << c.span;
}

} // namespace
} // namespace Game
