// Assets/crew/Tests/UICrewSystemChangeTests.cpp: the crew change screen reached from the main
// screen's change button, its panels, its card list and its flows against the loopback peer.
#include "Assets/crew/CrewAttribValue.h"
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/crew/UICrewSystemChangeScreen.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Orvex::GarageAnswers;

// The four-row attribute lists of the current member and of the pick, used for a driver. An
// engineer has five rows and shows the list ending in type_2 instead.
constexpr const char* kCurrent4 = "Panel_mid/CurrentCrew/AttribLabelList_type_1";
constexpr const char* kSelect4 = "Panel_mid/SelectCrew/AttribLabelList_type_1";

// Finds the pop-up afresh on each call, so a test may use it across a change of screen without
// holding a stale pointer. The lobby must already be up.
PopupUIManager& Popup(CrewScene& scene) {
    return *scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
}

std::string Part(CrewScene& scene, const std::string& path) {
    return scene.ChangeProbe().PartText(path.c_str());
}

// Counts over everything the peer has received since the scene began, so a result of 0 means that
// no sale was sent at any point in the test.
size_t CrewSales(CrewScene& scene) {
    size_t sales = 0;
    for (const GarageAnswers::Request& request : scene.Lobby().Peer().Garage().GetRequests())
        sales += request.kind == GarageAnswers::Kind::kCrewSell ? 1 : 0;
    return sales;
}

TEST(CrewAttribValue, TurnsEachJobsRowIntoItsShownText) {
    // The divisor goes with job and row: a driver's first row is divided by 12 (150 gives 12.5),
    // the second by 10 (25 gives 2.5), while a mechanic's first row is shown as it is. In mph,
    // 12.5 becomes about 7.77 and reads 7.8. Whole results drop the decimal, as 144 / 12 reads
    // "+12". Rounding of halves differs too: 1.25 reads 1.2 in the driver's first row but 1.3 in
    // the mechanic's third.
    const struct {
        int32_t job, row, value;
        bool mph;
        const char* text;
    } cases[] = {
        {1, 1, 150, false, "+12.5"}, {1, 1, 150, true, "+7.8"},  {1, 1, 144, false, "+12"},
        // 15 / 12 = 1.25 goes to the even 1.2; 21 / 12 = 1.75 to 1.8.
        {1, 1, 15, false, "+1.2"},   {1, 1, 21, false, "+1.8"},  {1, 2, 25, false, "+2.5"},
        {1, 2, 20, false, "+2"},     {2, 1, 3, false, "+3"},     {2, 2, 150, false, "+1.5"},
        {2, 3, 125, false, "+1.3"},  {3, 1, 5, false, "+0.1"},   {4, 2, 5, false, "+0.1"},
        // 0.35 is 0.3499999 in single precision.
        {3, 2, 35, false, "+0.3"},   {4, 4, 1250, false, "+12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrewAttribValue::Text(CrewAttribValue::Tenths(c.job, c.row, c.value, c.mph)), c.text)
            << "job " << c.job << " row " << c.row << " value " << c.value << (c.mph ? " mph" : "");
}

TEST(UICrewSystemChange, SellPricesAreLevelTimesTheGradesFactorInThirtyTwoBits) {
    // The grade comes first and the level second: grade 3 at level 1 gives 1500, grade 5 at level
    // 10 gives 10 * 3000 = 30000.
    EXPECT_EQ(UICrewSystemChange::SellPrice(3, 1), 1500);
    EXPECT_EQ(UICrewSystemChange::SellPrice(5, 10), 30000);
    // Past what 16 bits hold.
    EXPECT_EQ(UICrewSystemChange::SellPrice(5, 11), 33000);
}

// A driver team with two more drivers, their top speeds at their levels in the game's table.
class CrewChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Crew maps a number to its level and Team lists the member of each job in job order, 0
        // for none. Stats are keyed by number, then level, so 11401, held at level 2, has its
        // values under 2. Property 449 feeds the first attribute row and 444 the second.
        m_Scene.Crew() = {{11101, 1}, {11301, 1}, {11401, 2}};
        m_Scene.Team() = {11101, 0, 0, 0};
        m_Scene.Stats() = {{11101, {{1, {{449, 150}, {444, 25}}}}},
                           {11301, {{1, {{449, 174}, {444, 20}}}}},
                           {11401, {{2, {{449, 150}, {444, 30}}}}}};
        m_Scene.Lobby().Player().coins = 100;
        // The same 100 coins as the player starts with. The peer keeps its own balance, and the
        // two must agree for the total after a sale to match on both sides.
        m_Scene.Lobby().Peer().ShareBalances({0, 100, 0, 0, 0, 0});
    }
    bool OpenDriver() { return m_Scene.Open() && m_Scene.OpenChange(1); }

    CrewScene m_Scene;
};

TEST_F(CrewChangeTest, ShowsTheCurrentMembersRowsAndComparesAPick) {
    ASSERT_TRUE(OpenDriver());
    const std::string current = kCurrent4;
    // No text is seeded for this key, so the label shows the key itself.
    EXPECT_EQ(Part(m_Scene, current + "/Label_attrib_1"), "CSUI_DRIVER_ATTRIB_1");
    EXPECT_EQ(Part(m_Scene, current + "/Label_attrib_value_1"), "+12.5");
    EXPECT_EQ(Part(m_Scene, current + "/Label_attrib_value_2"), "+2.5");
    EXPECT_TRUE(m_Scene.ChangeProbe().PartShown(kCurrent4));
    EXPECT_FALSE(m_Scene.ChangeProbe().PartShown("Panel_mid/CurrentCrew/AttribLabelList_type_2"));

    ASSERT_TRUE(m_Scene.ClickCard(11301));
    const std::string select = kSelect4;
    // 174 / 12 = 14.5 in the first row; the second is 20 / 10 = 2.
    EXPECT_EQ(Part(m_Scene, select + "/Label_attrib_value_1"), "+14.5");
    // 14.5 against 12.5: a gain of 2; 2 against 2.5: a loss of 0.5.
    EXPECT_EQ(Part(m_Scene, select + "/Label_attrib_change_value_1"), "2");
    // The direction is told by the arrow and the colour alone. The difference is shown without a
    // sign, so both a gain and a loss read as positive numbers.
    EXPECT_EQ(m_Scene.ChangeProbe().PartSpriteName((select + "/Sprite_arrow_1").c_str()), "comm_24p_inc");
    const Orvex::ColorLayout gain = m_Scene.ChangeProbe().PartColour((select + "/Label_attrib_change_value_1").c_str());
    EXPECT_EQ(gain.g, 197.0f / 255.0f);
    EXPECT_EQ(gain.r, 0.0f);
    EXPECT_EQ(Part(m_Scene, select + "/Label_attrib_change_value_2"), "0.5");
    EXPECT_EQ(m_Scene.ChangeProbe().PartSpriteName((select + "/Sprite_arrow_2").c_str()), "comm_24p_dec");
    EXPECT_EQ(m_Scene.ChangeProbe().PartColour((select + "/Label_attrib_change_value_2").c_str()).r, 1.0f);
    // Equal rows show neither a difference nor an arrow.
    EXPECT_EQ(Part(m_Scene, select + "/Label_attrib_change_value_3"), "");
    EXPECT_EQ(m_Scene.ChangeProbe().PartSpriteName((select + "/Sprite_arrow_3").c_str()), "");
    EXPECT_TRUE(m_Scene.ChangeProbe().Shown<&UICrewSystemChange::textureChangeArrowRight>());
}

TEST_F(CrewChangeTest, ListsTheJobsMembersWithTheTeamMarkAndOneSelectionMark) {
    ASSERT_TRUE(OpenDriver());
    for (int32_t crewNo : {11101, 11301, 11401})
        EXPECT_TRUE(m_Scene.Card(crewNo)) << crewNo;
    // This mark follows the team, not the pick: 11101 carries it before any card is clicked.
    EXPECT_TRUE(m_Scene.Card(11101).transform().Find("Sprite_character_bg/Sprite_current_mark").gameObject().activeSelf());
    EXPECT_FALSE(m_Scene.Card(11301).transform().Find("Sprite_character_bg/Sprite_current_mark").gameObject().activeSelf());
    // Looks the card up on every call, so the marks are read as they stand after both clicks.
    auto selected = [&](int32_t crewNo) {
        return m_Scene.Card(crewNo).transform().Find("Sprite_character_bg/Sprite_selected").gameObject().activeSelf();
    };
    ASSERT_TRUE(m_Scene.ClickCard(11301));
    ASSERT_TRUE(m_Scene.ClickCard(11401));
    EXPECT_FALSE(selected(11301));
    EXPECT_TRUE(selected(11401));
    EXPECT_EQ(m_Scene.Change()->m_selectedCrewNo, 11401);
    // The level is taken along with the number, since the stats and the sale price both depend on
    // it. 11401 is held at level 2.
    EXPECT_EQ(m_Scene.Change()->m_selectedCrewLv, 2);
}

TEST_F(CrewChangeTest, FiringAsksThenSellsAtTheLevelsPriceWhichThePeerPays) {
    ASSERT_TRUE(OpenDriver());
    ASSERT_TRUE(m_Scene.ClickCard(11301));
    ASSERT_TRUE(m_Scene.ClickChangeScreen("Panel_mid/Button_fire"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::ChooseShown(Popup(m_Scene)); }));
    EXPECT_EQ(PopupReading::Text(Popup(m_Scene), PopupUIScreen::kChooseDesc), "CSUI_POPUP_CREW_FIRE_INFO");
    EXPECT_EQ(Popup(m_Scene).mCurPopupType, 41) << "the fire confirmation";
    // A pick while the confirmation is up changes nothing of what it sells.
    ASSERT_TRUE(m_Scene.ClickCard(11401));
    // The click itself is delivered, hence the assertion on it, but the screen must not act on it.
    // Otherwise the player would confirm the sale of one member and lose another.
    EXPECT_EQ(m_Scene.Change()->m_selectedCrewNo, 11301);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    // 100 coins plus 1500 for grade 3 at level 1. This is the peer's own balance, so it shows that
    // the sale was carried out there and not only on the screen.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Lobby().Peer().Garage().GetCoin() == 1600; }));
    EXPECT_EQ(m_Scene.Lobby().Peer().Garage().GetRequests().back().fault, "");
    // The screen comes back from the crew that remains.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] {
        // The screen may be absent while it is rebuilt, so the null check comes first. The missing
        // card of 11301 alone would not do, as no card exists before the list is filled; the card
        // of 11401 shows that it has been.
        return m_Scene.Change() != nullptr && m_Scene.Change()->enableClick && !m_Scene.Card(11301) &&
               m_Scene.Card(11401);
    }));
    EXPECT_EQ(DataManager::GetStore()->playerCoin(), 1600);
    EXPECT_EQ(CrewDataManager::get_instance()->myDriverNo, 11101);
}

TEST_F(CrewChangeTest, CancellingTheConfirmationKeepsThePickAndTheScreenTakingPresses) {
    ASSERT_TRUE(OpenDriver());
    ASSERT_TRUE(m_Scene.ClickCard(11301));
    ASSERT_TRUE(m_Scene.ClickChangeScreen("Panel_mid/Button_fire"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::ChooseShown(Popup(m_Scene)); }));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
    // Checked without running a frame: cancelling waits for nothing, so the input opens within the
    // press.
    EXPECT_TRUE(m_Scene.Change()->enableClick);
    EXPECT_EQ(m_Scene.Change()->m_selectedCrewNo, 11301);
    EXPECT_EQ(CrewSales(m_Scene), 0u);
}

TEST_F(CrewChangeTest, AStartingMemberCannotBeFiredAndNothingIsSent) {
    // Added before the screen opens, so that the list is built with it. 11102 is held but not in
    // the team, so the refusal below comes from the member itself and not from its being in use.
    m_Scene.Crew().emplace(11102, 1);
    ASSERT_TRUE(OpenDriver());
    ASSERT_TRUE(m_Scene.ClickCard(11102));
    ASSERT_TRUE(m_Scene.ClickChangeScreen("Panel_mid/Button_fire"));
    // The usual confirmation still comes first. The refusal follows only once it is accepted, and
    // before anything goes to the peer.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::ChooseShown(Popup(m_Scene)); }));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(Popup(m_Scene)); }));
    EXPECT_EQ(PopupReading::Text(Popup(m_Scene), PopupUIScreen::kSingleDesc), "CSUI_CREW_SELL_ERROR_DEFAULT_CREW");
    EXPECT_EQ(CrewSales(m_Scene), 0u);
    // The input stays shut under the error until its button is pressed.
    EXPECT_FALSE(m_Scene.Change()->enableClick);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(m_Scene.Change()->enableClick);
}

TEST_F(CrewChangeTest, ChangePutsThePickInTheTeamAndTheScreenShowsItAsCurrent) {
    ASSERT_TRUE(OpenDriver());
    ASSERT_TRUE(m_Scene.ClickCard(11301));
    ASSERT_TRUE(m_Scene.ClickChangeScreen("Panel_mid/Button_change"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] {
        const GarageAnswers::Properties team = m_Scene.Lobby().Peer().Garage().GetCrewSet();
        // The first entry of the peer's team is the driver's slot, so it has to hold the picked
        // 11301.
        return !team.empty() && team.front().second == 11301;
    }));
    // A second wait, because the peer has the new team before the screen has shown it. "+14.5" is
    // the new driver's 174 / 12, where the old one read "+12.5".
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] {
        return m_Scene.Change() != nullptr && m_Scene.Change()->enableClick &&
               Part(m_Scene, std::string(kCurrent4) + "/Label_attrib_value_1") == "+14.5";
    }));
}

TEST_F(CrewChangeTest, ChangeWithNothingPickedDoesNothing) {
    ASSERT_TRUE(OpenDriver());
    ASSERT_TRUE(m_Scene.ClickChangeScreen("Panel_mid/Button_change"));
    EXPECT_TRUE(m_Scene.Change()->enableClick);
    // Leaves time for a request or a screen change to show its effect, since reading the team at
    // once would prove little.
    m_Scene.Lobby().RunFrames(30);
    EXPECT_EQ(CrewDataManager::get_instance()->myDriverNo, 11101);
}

TEST_F(CrewChangeTest, TheTitleStandsInTheMiddleOfItsBar) {
    UITests::InstalledGridGlyphs glyphs;
    ASSERT_TRUE(OpenDriver());
    const OrvexEngine::GameObject change = OrvexEngine::ScriptBehaviour(m_Scene.Change()).gameObject();
    EXPECT_TRUE(UITests::TextInTheMiddle(UITools::FindChild(change, "Panel_top"), "Label_title"));
}

TEST_F(CrewChangeTest, BackRecordsTheJobsMembersAndReturnsToTheMainScreen) {
    ASSERT_TRUE(OpenDriver());
    // Emptied first so that what stands in the list afterwards was put there by the back button.
    RankData::get_instance()->GetOldPlayerCrewList().clear();
    ASSERT_TRUE(m_Scene.ClickChangeScreen("Panel_top/Button_back"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Main() != nullptr && m_Scene.Main()->enableClick; }));
    // All held drivers are recorded, not just the one in the team. The main screen compares
    // against this list for its new badges, so members seen here are no longer marked as new.
    EXPECT_EQ(RankData::get_instance()->GetOldPlayerCrewList(), (std::vector<int16_t>{11101, 11301, 11401}));
}

TEST(UICrewSystemChangeEngineer, UsesTheFiveRowList) {
    CrewScene scene;
    scene.Crew() = {{13101, 1}};
    // Slots follow job order, so the engineer stands third.
    scene.Team() = {0, 0, 13101, 0};
    scene.Stats() = {{13101, {{1, {{700, 5}}}}}};
    ASSERT_TRUE(scene.Open() && scene.OpenChange(3));
    EXPECT_TRUE(scene.ChangeProbe().PartShown("Panel_mid/CurrentCrew/AttribLabelList_type_2"));
    EXPECT_FALSE(scene.ChangeProbe().PartShown(kCurrent4));
    // The value 5 is 0.05 in this row and rounds up to 0.1.
    EXPECT_EQ(Part(scene, "Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_value_1"), "+0.1");
    EXPECT_EQ(Part(scene, "Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_5"), "CSUI_ENGINEER_ATTRIB_5");
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST(UICrewSystemCrewScrollManager, LeavesOutACardItCannotBuildAndStillSaysTheListIsReady) {
    CrewScene scene;
    scene.Crew() = {{11101, 1}, {11301, 1}};
    scene.Team() = {11101, 0, 0, 0};
    // The main screen is opened first so that the card prefab can be found and altered before the
    // change screen builds its list from it.
    ASSERT_TRUE(scene.Open());
    // The list's card prefab without its level label.
    const OrvexEngine::GameObject item = scene.Lobby().Find("CrewItem");
    ASSERT_TRUE(item);
    // Destroyed at once, not at the end of the frame, so that no card can still be made from the
    // complete prefab.
    OrvexEngine::Object::DestroyImmediate(item.transform().Find("Sprite_character_bg/Label_character_lv").gameObject());
    // Both cards fail to build here, yet opening must still succeed: a list that never reported
    // itself ready would leave the screen's input shut.
    ASSERT_TRUE(scene.OpenChange(1));
    EXPECT_FALSE(scene.Card(11101));
    EXPECT_FALSE(scene.Card(11301));
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST(UICrewSystemChangeLoading, IgnoresEveryButtonUntilTheListIsReady) {
    CrewScene scene;
    scene.Crew() = {{11101, 1}, {11301, 1}, {11401, 1}};
    scene.Team() = {11101, 0, 0, 0};
    ASSERT_TRUE(scene.Open());
    // Only the press is made, without the wait for a usable screen, since the test needs the
    // moment before that.
    ASSERT_TRUE(scene.ClickChange(1));
    // The screen has started and its atlas and list are still to come.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Change() != nullptr; }));
    UICrewSystemChange& change = *scene.Change();
    // Makes sure that the calls below really fall into the loading time; with the input already
    // open they would test nothing.
    ASSERT_FALSE(change.enableClick);
    // The handlers are called directly, so it is their own check of the gate that is tested and
    // not a button's being switched off.
    change.OnFireButtonClicked();
    change.OnChangeButtonClicked();
    change.OnBackButtonClicked();
    change.OnBackKey();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Change()->enableClick; }));
    // An action that was merely put off would come out once the list is ready, so some frames run
    // before looking for a pop-up or for the main screen.
    scene.Lobby().RunFrames(30);
    PopupUIManager& popup = *scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    EXPECT_FALSE(PopupReading::SingleShown(popup));
    EXPECT_FALSE(PopupReading::ChooseShown(popup));
    EXPECT_EQ(scene.Main(), nullptr);
    EXPECT_TRUE(scene.Change()->enableClick);
}

} // namespace
} // namespace Game
