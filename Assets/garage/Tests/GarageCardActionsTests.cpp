// Assets/garage/Tests/GarageCardActionsTests.cpp
// The garage's card actions against the loopback peer, confirmed through the common pop-up's right
// button as the player confirms them: which card an over-limit spends, the coin check before it,
// the break result's items, the built car's detail card and a sale's coins; and the effect view's
// cards as the player reads them.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_card_actions_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;
using Common::PopupType;

// Each test opens the garage over a seeded lobby, gives the player and the peer their cars and
// cards, starts one action or fills one effect card, and reads the result from the screen. Most
// actions run as a round trip: the confirmation sends a request, frames run until the answer
// changes the screen, and the headers the peer recorded are then compared. Open has to come first,
// because it fills m_Garage. The flag mIsEnableKey is the shared input lock: tests clear it before
// an action and read it afterwards to see whether the action gave input back.
constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarMaxLevel = 325;
// For an over-limit this header names the card spent, which may differ from the selected car; for
// a build it names the card built from.
constexpr int16_t kRawCardNo = 652;
constexpr int16_t kCostCoin = 366;

// A missing label reads as an empty string, so a wrong path fails the comparison with a count
// instead of crashing on null.
std::string TextOf(const OrvexEngine::GameObject& item, const char* path) {
    UILabel* label = UITools::FindChildComponent<UILabel>(item, path);
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

class GarageCardActionsTest : public testing::Test {
protected:
    // The coins are set before the garage opens. The function returns void because ASSERT_NE
    // leaves it with a plain return.
    void Open(int32_t coins) {
        m_Scene.Lobby().Player().coins = coins;
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
        // The car list's completion, which gives the screen its keys.
        m_Garage->mIsEnableKey = true;
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    PopupUIManager& Popup() { return *C::popupUIManager; }
    // The confirmation the action's button opens, confirmed with its right button.
    void Confirm(int32_t type) {
        // The lock is taken before the pop-up opens, so a test that later finds it free knows that
        // the action's own path released it.
        m_Garage->mIsEnableKey = false;
        // The texts are the same for every action; the type alone tells the garage which one the
        // right button confirms.
        Popup().OpenChoosePopup("title", "text", "CANCEL", "OK", type);
        ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    }
    // A request recorded with a fault is left out, so a malformed one shows up as a count that is
    // too low.
    size_t Requests(Kind kind) {
        size_t count = 0;
        for (const auto& request : Peer().GetRequests())
            count += request.kind == kind && request.fault.empty() ? 1 : 0;
        return count;
    }
    // No matching header gives an empty optional, which is unequal to every number, so a request
    // never sent fails the comparison.
    std::optional<int32_t> LastHeader(Kind kind, int16_t key) {
        // The qualified name is needed: this member hides the namespace's function of the same
        // name.
        return GarageActionsSeeds::LastHeader(Peer(), kind, key);
    }
    bool Shown(const char* path) { return m_Scene.Probe().PartShown(path); }
    std::string Text(const char* path) { return m_Scene.Probe().PartText(path); }
    std::string Sprite(const char* path) { return m_Scene.Probe().PartSpriteName(path); }
    // A missing part or slider gives -1, which lies outside the 0 to 1 a slider spans and so
    // cannot pass for an empty bar.
    float Bar(const char* path) {
        const OrvexEngine::GameObject part = m_Scene.Probe().PartAt(path);
        UISlider* slider = part ? part.GetComponent<UISlider>() : nullptr;
        return slider != nullptr ? slider->get_value() : -1.0f;
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// The cases share one scene and run in order of preference: with 1 special and 3 normal cards 4012
// is spent, with 2 normal ones 4011, and with a joker alone 4999.
TEST_F(GarageCardActionsTest, OverLimitSpendsTheSpecialCardThenTheNormalThenAJoker) {
    Open(500);
    TableCar(4012, {}, {30, 40, 50, 60});
    // The two cars stand at different levels, 30 and 45, so the level label tells which of them
    // the summary card shows.
    HoldCar(Peer(), 4011, {{kCarLevel, 30}, {kCarMaxLevel, 30}});
    HoldCar(Peer(), 4012, {{kCarLevel, 45}, {kCarMaxLevel, 50}});
    // The special card turns the car into its special form, whose summary card shows its stars.
    const struct {
        int32_t special, normal, joker;
        int16_t spent;
        const char *level, *wing;
        bool stars;
    } cases[] = {{1, 3, 0, 4012, "45", "grge_sell_count_wing_sp", true},
                 {0, 2, 0, 4011, "30", "grge_sell_count_wing_nm", false},
                 {0, 0, 1, 4999, "30", "grge_sell_count_wing_nm", false}};
    // Counts the requests expected so far and also marks the first case: it is 0 before that
    // case's request is checked and 1 after.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spent);
        // Every case states all three counts, zeros included, so the pick does not depend on what
        // the case before left over.
        HoldCards(Peer(), 4012, c.special);
        HoldCards(Peer(), 4011, c.normal);
        HoldCards(Peer(), 4999, c.joker);
        m_Garage->mSelectCarNo = 4011;
        // The price the pop-up named: in the first case all the coins held, which still pass.
        m_Garage->mCost = sent == 0 ? 500 : 0;
        Confirm(PopupType::POPUP_OVERLIMIT_CAR);
        ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown("Panel-Effect/SummaryCard"); }));
        // EXPECT_EQ evaluates each argument once, so sent rises by exactly one per case; the price
        // check below relies on the raised value.
        EXPECT_EQ(Requests(Kind::kCarLimit), ++sent);
        EXPECT_EQ(LastHeader(Kind::kCarLimit, kRawCardNo), c.spent);
        EXPECT_EQ(LastHeader(Kind::kCarLimit, kCostCoin), sent == 1 ? 500 : 0);
        EXPECT_FALSE(m_Garage->mIsEnableKey) << "input waits for the effect view to close";
        EXPECT_EQ(Text("Panel-Effect/SummaryCard/Label-Lvl"), c.level);
        EXPECT_EQ(Sprite("Panel-Effect/SummaryCard/Wing1"), c.wing);
        EXPECT_EQ(Shown("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit3"), c.stars);
        // The car's full level 50 is entry 2, counted from 0, of the levels 30, 40, 50, 60, so
        // mark 2 is ticked while mark 3 shows without its tick.
        if (c.stars) {
            EXPECT_TRUE(Shown("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit2/Checkmark"));
            EXPECT_FALSE(Shown("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit3/Checkmark"));
        }
        ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Effect/SummaryCard/Button-Close"));
        m_Scene.RunFrames(1);
        EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelEffect>());
        EXPECT_TRUE(m_Garage->mIsEnableKey);
    }
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPlayerCoin>(), "0") << "the price came off the coins";
    // A second confirmation while the lock is held sends nothing.
    m_Garage->mIsEnableKey = false;
    m_Garage->StartOverLimit();
    // Waiting for the peer matters before checking that nothing was sent: a count taken at once
    // could pass while a request was still on its way.
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_EQ(Requests(Kind::kCarLimit), sent);
}

TEST_F(GarageCardActionsTest, OverLimitShortOfCoinsOffersTheCrewScreenAndSendsNothing) {
    const ServedEnglishTexts english;
    Open(100);
    HoldCar(Peer(), 2011, {{kCarLevel, 20}, {kCarMaxLevel, 20}});
    HoldCards(Peer(), 2011, 1);
    m_Garage->mSelectCarNo = 2011;
    // One coin more than the 100 held, the other side of the limit from the over-limit above that
    // spends exactly what the player has.
    m_Garage->mCost = 101;
    Confirm(PopupType::POPUP_OVERLIMIT_CAR);
    // The confirmation's own pop-up gives way to a second one, so the type and captions are read
    // only once a choice is showing again.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::ChooseShown(Popup()); }));
    EXPECT_EQ(Popup().mCurPopupType, PopupType::POPUP_INSUFFICIENT_COIN);
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kChooseTitle), english.Of("POPUP_INSUFFICIENT_COIN_TITLE"));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kRightCaption), english.Of("CSUI_TITLE_CREW_SYSTEM"));
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_EQ(Requests(Kind::kCarLimit), 0u);
    // The total also catches requests of other kinds and faulty ones, which the count by kind
    // leaves out.
    EXPECT_EQ(Peer().GetRequests().size(), 1u) << "the ping alone";
    EXPECT_FALSE(m_Garage->mIsEnableKey);
}

TEST_F(GarageCardActionsTest, BreakShowsEachCardGainedUntilTheResultCloses) {
    Open(1000);
    HoldCar(Peer(), 2011, {{kCarLevel, 20}, {kCarMaxLevel, 20}});
    // With none held at the start, the peer's 2 copies of 2011 and 3 of 1998 set below are all
    // gains. The result lists 1998 before 2011, hence the counts 3 and then 2.
    HoldCards(Peer(), 2011, 0);
    // The cards the break gives are those the peer holds beyond the player's.
    Peer().SetCardCount(2011, 2);
    Peer().SetCardCount(1998, 3);
    m_Garage->mSelectCarNo = 2011;
    Confirm(PopupType::POPUP_BREAK_CAR);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::panelBreakResult>(); }));
    EXPECT_EQ(LastHeader(Kind::kCarSplit, 303), 2011);
    // An assertion rather than an expectation, because the first item is taken from this list
    // further down.
    ASSERT_EQ(m_Garage->mTableList.Get().size(), 2u);
    std::vector<std::string> counts;
    for (const OrvexEngine::GameObject& item : m_Garage->mTableList.Get()) {
        EXPECT_TRUE(item.activeInHierarchy());
        counts.push_back(TextOf(item, "Label-Count"));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(m_Garage->mSelectCarNo, 0) << "the broken car is no longer selected";
    // This handle is kept from before the close, since the list itself is given up with the panel;
    // it turns false once its object is destroyed.
    const OrvexEngine::GameObject first = m_Garage->mTableList.Get().front();
    m_Garage->mIsEnableKey = false;
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseBreakResult>());
    m_Scene.RunFrames(2);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelBreakResult>());
    EXPECT_FALSE(first) << "the result items go with the panel";
    EXPECT_FALSE(m_Garage->mTableList.IsMade());
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

TEST_F(GarageCardActionsTest, BuildShowsTheNewCarsDetailCardAFrameLater) {
    Open(1000);
    m_Scene.Lobby().Texts({{"CAR_NAME_3011", "Thunder"}, {"OFFROAD", "Off-road"}});
    // Statistics exist for level 30 only. Had the card read that row for the new car, Label-Info1
    // would show 3, as the same value 30 under 449 does in the track-type test, and not 0.
    TableCar(3011, {{473, 1}}, {20, 30}, {{30, {{449, 30}, {450, 40}, {441, 140}, {442, 150}, {443, 161}}}});
    HoldCards(Peer(), 3011, 1);
    m_Garage->mSelectCardNo = 3011;
    Confirm(PopupType::POPUP_BUILD_CAR);
    // The answer's white flash; the shine after it is skipped.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown("Panel-Effect/WhiteFlash0"); }));
    // The shine is started by hand only after the flash has been seen, so that the skip has an
    // effect to end and the detail card can follow.
    m_Garage->StartShineEffect();
    m_Garage->SkipAnimation();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown("Panel-Effect/DetailCard"); }));
    EXPECT_EQ(LastHeader(Kind::kCarMake, kRawCardNo), 3011);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-CardName"), "Thunder");
    EXPECT_TRUE(Shown("Panel-Effect/DetailCard/Button-Close"));
    EXPECT_FALSE(Shown("Panel-Effect/DetailCard/Button-Parts"));
    // The peer's new car stands at level 1, whose statistics the table lacks: empty ones.
    EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-Info0"), "30") << "the full level";
    EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-Info1"), "0");
    EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-CardType"), "Off-road");
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Effect/DetailCard/Button-Close"));
    m_Scene.RunFrames(1);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelEffect>());
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelCardListPlayerCoin>(), "1,000");
}

TEST_F(GarageCardActionsTest, SaleShowsTheCoinsItBrought) {
    Open(1000);
    HoldCards(Peer(), 1011, 3);
    CardCountDic sold;
    sold.Set(1011, 2);
    // The lock doubles as the sign that the answer has arrived, so it must be taken before the
    // request; otherwise the wait below would end at once.
    m_Garage->mIsEnableKey = false;
    // The sale goes straight to the data manager without its pop-up: 2 of the 3 copies for 250
    // coins, which makes 1,000 into 1,250.
    C::garageDataManager->RequestSellCard(250, sold);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelCardListPlayerCoin>(), "1,250");
    EXPECT_EQ(m_Garage->mCost, 0);
    m_Garage->mIsEnableKey = false;
    // The sell pop-up is shown by hand, as the direct request never opened it, to check that
    // closing it hides the panel and frees the lock.
    GarageWidgets::Show(m_Garage->panelSellPopup, true);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseSellPopup>());
    m_Scene.RunFrames(1);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelSellPopup>());
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// No request is involved: the target card is set directly and the card is filled from the tables.
// A car without track flags gets the same icon in both places and no text.
TEST_F(GarageCardActionsTest, DetailCardNamesTheTrackTypesAndRoundsSpeedHalvesAway) {
    Open(0);
    m_Scene.Lobby().Texts({{"ONROAD", "On-road"}, {"OFFROAD", "Off-road"}, {"ON_OFF_ROAD_RAIN", "All weather"}});
    const struct {
        int16_t carNo;
        std::initializer_list<std::pair<int16_t, int32_t>> flags;
        const char *icon0, *icon1, *text;
    } cases[] = {
        {2011, {{472, 1}, {475, 1}}, "comm_trac_m_info3", "comm_trac_m_info0", "All weather"},
        {2021, {{473, 1}}, "comm_trac_m_info2", "comm_trac_m_info6", "Off-road"},
        {2031, {}, "comm_trac_m_info6", "comm_trac_m_info6", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carNo);
        // speed3 30 is 2.5 shown: halves round away from zero.
        TableCar(c.carNo, c.flags, {10}, {{10, {{449, 30}, {450, 50}, {444, 130}, {445, 130}, {446, 131}}}});
        m_Garage->targetEffectCardNo = c.carNo;
        // True fills the detail card, false the summary card.
        m_Garage->ShowEffectCarInfo(true);
        EXPECT_EQ(Sprite("Panel-Effect/DetailCard/TypeIcon0"), c.icon0);
        EXPECT_EQ(Sprite("Panel-Effect/DetailCard/TypeIcon1"), c.icon1);
        EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-CardType"), c.text);
        EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-Info1"), "3");
        EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-Info2"), "50");
        // The values 130, 130 and 131 read as 30, and the bar below measures that 30 against 150,
        // a fifth of its length.
        EXPECT_EQ(Text("Panel-Effect/DetailCard/Label-Info4"), "30");
        EXPECT_FLOAT_EQ(Bar("Panel-Effect/DetailCard/Slider-Info4"), 30.0f / 150.0f);
        EXPECT_FLOAT_EQ(Bar("Panel-Effect/DetailCard/Slider-Info0"), 1.0f) << "a car not owned shows its full level";
    }
}

// The car is in the tables but not among the player's. Its level label must be empty rather than a
// number, and the special wing that 4012 shows when held must not appear.
TEST_F(GarageCardActionsTest, SummaryCardOfACarNotOwnedIsEmpty) {
    Open(0);
    TableCar(4012, {}, {30, 40, 50, 60});
    GarageWidgets::Show(m_Garage->panelEffect, true);
    m_Garage->targetEffectCardNo = 4012;
    m_Garage->ShowEffectCarInfo(false);
    EXPECT_TRUE(Shown("Panel-Effect/SummaryCard"));
    EXPECT_EQ(Text("Panel-Effect/SummaryCard/Label-Lvl"), "");
    EXPECT_NE(Sprite("Panel-Effect/SummaryCard/Wing0"), "grge_sell_count_wing_sp");
}

} // namespace garage_card_actions_tests
} // namespace Game
