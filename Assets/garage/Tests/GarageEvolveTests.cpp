// Assets/garage/Tests/GarageEvolveTests.cpp
// The evolve screen from the garage's bottom bar against the loopback peer: the items it needs
// and the price, the booster pop-up's slots and counts left, the over-limit marks, the checks
// before the request, and the evolved car in the effect view.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_evolve_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;
using Common::PopupType;

// The two car keys go into HoldCar's list of a car's values, while the item keys below them index
// moneyInfoDic in the store, through Owns.
constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarMaxLevel = 325;
constexpr int16_t kEvolveItems = 22611;
constexpr int16_t kTarvik = 22613;
// The item's own number is also what the evolve request carries when this booster is chosen, so
// one constant serves both the store and the header check.
constexpr int16_t kPipkar = 22612;
// The items and coins an evolve of grade 3 takes.
constexpr int16_t kItemsOfGrade3 = 22203;
// Open puts 10 under the items key and 500 under this one, and the counts, the cost label and the
// request checks below rest on those two numbers.
constexpr int16_t kCoinsOfGrade3 = 22208;
// This path ends in a slash and takes a child's name, while the two below end inside a name and
// take a slot or mark number, as in Slot1 or OverLimit2.
constexpr const char* kMain = "Panel-Evolve/UI-EvolveMain/";
constexpr const char* kSlot = "Panel-EvolveBusterPopup/UI-Evolve/Slot";
constexpr const char* kMarks = "Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit";

// The garage is opened by Open in each test's body, not in SetUp, so the cars, items and cards are
// seeded after it and before the panel that reads them opens.
class GarageEvolveTest : public testing::Test {
protected:
    void Open() {
        // The coins are set before the garage opens from the lobby, and 1000 leaves room for the
        // 500 an evolve costs.
        m_Scene.Lobby().Player().coins = 1000;
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
        DataStore& store = *DataManager::GetStore();
        // A new config replaces the one in the store, so the need and the price come from the two
        // values set here and not from served data.
        store.gameConfigInfo = brask::protocol::game_config_info::New();
        store.gameConfigInfo->SetPropTable(kItemsOfGrade3, 10);
        store.gameConfigInfo->SetPropTable(kCoinsOfGrade3, 500);
        SameBalances(Peer());
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    PopupUIManager& Popup() { return *C::popupUIManager; }
    // The car at its level cap, the last cap of the three reached: no step left to break.
    void HoldTopCar(int16_t carNo) {
        // Three caps make two steps, 30 to 40 and 40 to 50. With level and cap both at 50 the two
        // are done, which is why the effect view later shows a second mark and no third.
        TableCar(carNo, {}, {30, 40, 50});
        HoldCar(Peer(), carNo, {{kCarLevel, 50}, {kCarMaxLevel, 50}});
    }
    // Picks the car by writing the field, without going through the list, and frees the key lock
    // so that the press can act. The car has to be held already, since the press fills the panel
    // from it.
    void OpenEvolve(int16_t carNo) {
        m_Garage->mSelectCarNo = carNo;
        m_Garage->mIsEnableKey = true;
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::EvolveCar>());
        m_Scene.RunFrames(1);
        ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelEvolve>());
    }
    // Writes the count in the store alone. A label already on screen keeps its old text until the
    // garage fills it again.
    void Owns(int16_t item, int32_t count) { DataManager::GetStore()->moneyInfoDic.Set(item, count); }
    std::string Text(const std::string& path) { return m_Scene.Probe().PartText(path.c_str()); }
    std::string Sprite(const std::string& path) { return m_Scene.Probe().PartSpriteName(path.c_str()); }
    bool Shown(const std::string& path) { return m_Scene.Probe().PartShown(path.c_str()); }
    // The number completes the slot's path: 0 is tarvik, 1 is pipkar and 3 the special booster.
    bool SlotEnabled(int32_t kind) {
        const OrvexEngine::GameObject slot = m_Scene.Probe().PartAt((kSlot + std::to_string(kind)).c_str());
        return slot.GetComponent<UIButton>()->get_isEnabled();
    }
    std::optional<int32_t> LastHeader(Kind kind, int16_t key) {
        // Qualified because this member hides the seed helper of the same name. The result is
        // optional, so a header that was never sent fails a comparison with a number and doesn't
        // pass as zero.
        return GarageActionsSeeds::LastHeader(Peer(), kind, key);
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// Car 3011 evolves into 4011, so its own grade sprite is popup_c2 and the card beside it shows
// popup_c3.
TEST_F(GarageEvolveTest, EvolveScreenCountsTheItemsItNeedsUpToThatNeed) {
    Open();
    HoldTopCar(3011);
    Owns(kEvolveItems, 7);
    OpenEvolve(3011);
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_EVOLVE);
    EXPECT_EQ(Text(std::string(kMain) + "EvolveItem/Label-Count"), "7/10");
    EXPECT_EQ(Text(std::string(kMain) + "Label-Cost"), "500");
    EXPECT_EQ(Sprite(std::string(kMain) + "CardItem/Grade"), "popup_c3") << "the next grade";
    EXPECT_EQ(Sprite(std::string(kMain) + "CarItem/UI-CarInfo/Grade"), "popup_c2");
    Owns(kEvolveItems, 12);
    // Nothing watches the store, so the panel is refilled by hand. Of the 12 items held only the
    // 10 needed are counted, which gives 10/10 and not 12/10.
    m_Garage->SetEvolveCar();
    EXPECT_EQ(Text(std::string(kMain) + "EvolveItem/Label-Count"), "10/10");
}

TEST_F(GarageEvolveTest, OverLimitMarksShowStepsDoneAndPreviewTheCardOfTheNext) {
    Open();
    // Caps 30 to 60 with the cap at 40: one step done, two open, three in all.
    TableCar(4011, {}, {30, 40, 50, 60});
    // A cap of 40 is the second of the four, so mark 1 is filled in each case, and mark 2 is the
    // one whose sprite tells which card would pay for the next step.
    HoldCar(Peer(), 4011, {{kCarLevel, 40}, {kCarMaxLevel, 40}});
    const struct {
        int32_t normal, unique;
        // Normal cards alone preview blue, and one unique card turns the preview orange even with
        // normal ones held. Without cards the mark stays empty. Two normal cards would pay for two
        // steps, yet the third mark must stay empty.
        const char* second;
    } cases[] = {{2, 0, "grge_sell_count_blue"}, {2, 1, "grge_sell_count_orange"}, {0, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        // The cards are set before the screen opens, since the marks are filled from the counts
        // held at that time. 4011 is the car's normal card and 4012 its unique one.
        HoldCards(Peer(), 4011, c.normal);
        HoldCards(Peer(), 4012, c.unique);
        m_Garage->mGarageState = C::STATE_GARAGE_MAIN;
        OpenEvolve(4011);
        EXPECT_EQ(Sprite(std::string(kMarks) + "1/Checkmark"), "grge_sell_count_blue");
        EXPECT_EQ(Sprite(std::string(kMarks) + "2/Checkmark"), c.second);
        EXPECT_EQ(Sprite(std::string(kMarks) + "3/Checkmark"), "") << "only one step previews";
        EXPECT_TRUE(Shown(std::string(kMarks) + "3"));
        m_Garage->CloseEvolve();
    }
}

// The count on a chosen slot is what would remain after the evolve, and goes back to the full
// count when the choice moves on. With 5 pipkar held it reads X4 while chosen and X5 afterwards.
TEST_F(GarageEvolveTest, BoosterSlotsTellWhatIsLeftAndClearAChoiceNotHeld) {
    Open();
    HoldTopCar(3011);
    Owns(kTarvik, 0);
    Owns(kPipkar, 5);
    OpenEvolve(3011);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OpenEvolveBusterPopup>());
    m_Scene.RunFrames(1);
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelEvolveBusterPopup>());
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SelectBusterPipkar>());
    EXPECT_EQ(Sprite(std::string(kSlot) + "1/Select"), "lque_select");
    EXPECT_EQ(Text(std::string(kSlot) + "1/Label-Count"), "X4") << "the count after use";
    EXPECT_EQ(Sprite(std::string(kMain) + "BusterItem/Icon"), "booster_pipkaR");
    // None is held, so the press moves the frame to slot 0 but leaves no booster chosen: the item
    // field is -1 and the main panel's icon is empty. The count stays at X0 and doesn't go below
    // it.
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SelectBusterTarvik>());
    EXPECT_EQ(Sprite(std::string(kSlot) + "0/Select"), "lque_select");
    EXPECT_EQ(Text(std::string(kSlot) + "0/Label-Count"), "X0");
    EXPECT_EQ(Text(std::string(kSlot) + "1/Label-Count"), "X5");
    EXPECT_EQ(m_Garage->mSelectEvolveBusterItem, -1) << "none held, none chosen";
    EXPECT_EQ(Sprite(std::string(kMain) + "BusterItem/Icon"), "");
    // The choice is -1 here, so the first press chooses pipkar and the second, on the same slot,
    // takes it back.
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SelectBusterPipkar>());
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SelectBusterPipkar>());
    EXPECT_EQ(m_Garage->mSelectEvolveBusterItem, -1) << "a second press clears the choice";
    // Tarvik and pipkar boosters serve grade 3 and up, the special one no car of the 200s or 300s.
    const struct {
        // The hundreds digit decides about the special booster and the thousands digit about the
        // other two: 3211 is of grade 3 but in the 200s, and so takes the first two and not the
        // special one.
        int16_t carNo;
        bool first, special;
    } cases[] = {{3011, true, true}, {2011, false, true}, {3211, true, false}, {4311, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carNo);
        m_Garage->mSelectCarNo = c.carNo;
        // Opening the pop-up sets which slots are enabled, so it is called again for each car,
        // directly, as the pop-up is still open over the button.
        m_Garage->OpenEvolveBusterPopup();
        EXPECT_EQ(SlotEnabled(0), c.first);
        EXPECT_EQ(SlotEnabled(1), c.first);
        EXPECT_EQ(SlotEnabled(3), c.special);
    }
}

// Both refusals are arranged at once, a title car and no items, so the first text shown tells
// which check runs first. Each cause is then removed in turn until the request goes out.
TEST_F(GarageEvolveTest, EvolveChecksTheTitleCarFirstThenSendsWithTheBooster) {
    const ServedEnglishTexts english;
    Open();
    HoldTopCar(3011);
    Owns(kEvolveItems, 0);
    Owns(kPipkar, 2);
    // Open made the balances the same before these counts were set, so it is done again.
    SameBalances(Peer());
    DataManager::GetStore()->titleCarNo = 3011;
    OpenEvolve(3011);
    // One refused start: press, read the error, dismiss it, and wait for the key lock to come
    // free. The text is read before the pop-up is dismissed, and the wait at the end shows that a
    // refusal gives the lock back.
    const auto attempt = [&] {
        m_Garage->mIsEnableKey = true;
        EXPECT_TRUE(m_Scene.Probe().PressButton<&C::StartEvolveCar>());
        m_Scene.RunFrames(1);
        const std::string text = PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc);
        EXPECT_EQ(Popup().mCurPopupType, PopupType::POPUP_ERROR);
        EXPECT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
        return text;
    };
    EXPECT_EQ(attempt(), english.Of("POPUP_EVOLVE_TITLE_CAR_DESC")) << "though the items are short too";
    // Zero matches no car, which leaves the missing items as the reason to refuse.
    DataManager::GetStore()->titleCarNo = 0;
    EXPECT_EQ(attempt(), english.Of("ERROR_INSUFFICENT_EVOLVE_ITEM"));
    // Both refusals were made on the client, before anything was sent.
    EXPECT_TRUE(Peer().GetRequests().empty());
    Owns(kEvolveItems, 10);
    m_Garage->mIsEnableKey = true;
    m_Garage->OpenEvolveBusterPopup();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SelectBusterPipkar>());
    // The booster pop-up is modal: the evolve button beside it waits for its close.
    EXPECT_FALSE(m_Scene.Probe().PressButton<&C::StartEvolveCar>()) << "taken by " << m_Scene.Probe().TakenBy();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseEvolveBusterPopup>());
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartEvolveCar>());
    // The effect panel opens once the peer has answered, so the request's headers can be read from
    // here on.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::panelEffect>(); }));
    EXPECT_EQ(LastHeader(Kind::kCardEvolve, 366), 500);
    EXPECT_EQ(LastHeader(Kind::kCardEvolve, 871), 10);
    // The booster travels as its item number, not as the slot's index.
    EXPECT_EQ(LastHeader(Kind::kCardEvolve, 872), kPipkar);
    // The evolved car with its grade, wings and both reachable over-limit marks filled, and the card
    // the peer gave for it, the model a grade up, which the white flash then shows.
    EXPECT_TRUE(m_Garage->mIsEvolveEffect);
    // The card is the car's number plus 1000, a grade up: 3011 gives 4011.
    EXPECT_EQ(m_Garage->targetEffectCardNo, 4011);
    EXPECT_EQ(Peer().GetCardCount(4011), 1);
    // An evolve starts on the car's summary and keeps the card hidden, the reverse of the card
    // effect tested below.
    EXPECT_TRUE(Shown("Panel-Effect/SummaryCard"));
    EXPECT_FALSE(Shown("Panel-Effect/EvolveCard"));
    EXPECT_EQ(Sprite("Panel-Effect/SummaryCard/Grade"), "popup_c2");
    EXPECT_EQ(Sprite("Panel-Effect/SummaryCard/UniqueIcon"), "grge_sell_count_wing_nm");
    EXPECT_TRUE(Shown("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit2/Checkmark"));
    EXPECT_FALSE(Shown("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit3"));
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "until the effect view closes";
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Effect/SummaryCard/Button-Close"));
    m_Scene.RunFrames(1);
    // Closing the effect view closes the evolve panel under it as well and releases the lock held
    // since the start.
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelEvolve>());
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

TEST_F(GarageEvolveTest, CardEffectShowsItsFrameAndStaysWithoutAFlash) {
    Open();
    const struct {
        int16_t cardNo;
        const char *grade, *frame;
    } cases[] = {{3012, "popup_c2", "card_special"}, {4011, "popup_c3", "card_normal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cardNo);
        // Cleared by hand, since SetEffectItem is called here without an evolve and this flag
        // chooses between the summary and the card.
        m_Garage->mIsEvolveEffect = false;
        m_Garage->targetEffectCardNo = c.cardNo;
        m_Garage->SetEffectItem(false);
        // Checked thirty frames on, so the card has to stay up and not merely show on the frame it
        // was set.
        m_Scene.RunFrames(30);
        EXPECT_TRUE(Shown("Panel-Effect/EvolveCard"));
        EXPECT_EQ(Sprite("Panel-Effect/EvolveCard/Grade"), c.grade);
        EXPECT_EQ(Sprite("Panel-Effect/EvolveCard/CardType"), c.frame);
        EXPECT_FALSE(Shown("Panel-Effect/SummaryCard"));
        EXPECT_FALSE(Shown("Panel-Effect/WhiteFlash0"));
    }
}

// The lock another action holds keeps the panel's Close from acting.
TEST_F(GarageEvolveTest, ClosingTheEvolvePanelWaitsForTheLock) {
    Open();
    HoldTopCar(3011);
    OpenEvolve(3011);
    // The cost tells whether the close ran: opening sets it to 500 and a close that acts sets it
    // back to 0.
    ASSERT_EQ(m_Garage->mCost, 500);
    m_Garage->mIsEnableKey = false;
    // The press itself succeeds, as the button is still reachable. It is the handler that does
    // nothing while the lock is held.
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseEvolve>());
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mCost, 500);
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelEvolve>());
    m_Garage->mIsEnableKey = true;
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseEvolve>());
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelEvolve>());
}

} // namespace garage_evolve_tests
} // namespace Game
