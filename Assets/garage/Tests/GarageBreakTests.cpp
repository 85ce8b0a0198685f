// Assets/garage/Tests/GarageBreakTests.cpp
// Dismantling and limit break from the garage's bottom bar against the loopback peer, as the player
// meets them: the confirmation's texts and prices, the refusals that send nothing, the break result
// as it stands, the limit break's white flash ending with the unique mark and an evolve's ending in
// the shine that its clip ends.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageAnimatedFrames.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_break_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;
using Common::PopupType;

// Opens the garage from the lobby on a shared fixture, seeds cars and cards on both sides, selects
// a car and presses a button of the bottom bar. From the pop-up a test goes one of two ways:
// ReadAndDismiss reads and cancels it, or the right button confirms and the test waits for the
// result or the effect. Tests that must send nothing count the requests the peer has recorded. The
// evolve test uses no button and starts the flash itself.
constexpr int16_t kCarExp = 323;
constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarMaxLevel = 325;
constexpr int16_t kBreakBonus = 703;

// Holds the scene and the garage for one test. Open has to come first, as the helpers that select,
// press and read go through the garage and its pop-up manager.
class GarageBreakTest : public testing::Test {
protected:
    // The coins go in before the garage opens and the balances are evened out after it, so that
    // the peer's money check finds the same sums as the store. The function returns void because
    // the ASSERT macros need that.
    void Open() {
        m_Scene.Lobby().Player().coins = 10000;
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    PopupUIManager& Popup() { return *C::popupUIManager; }
    // The car selected and the screen's keys free, as after the car list's completion.
    void Select(int16_t carNo) {
        m_Garage->mSelectCarNo = carNo;
        m_Garage->mIsEnableKey = true;
    }
    // Presses the button bound to the given handler and waits for either kind of pop-up, as a
    // refusal may come in the one and a confirmation in the other. When it returns, ReadAndDismiss
    // can read what is shown.
    template <auto Method>
    void Press() {
        ASSERT_TRUE(m_Scene.Probe().PressButton<Method>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::ChooseShown(Popup()) || PopupReading::SingleShown(Popup()); }));
    }
    // The pop-up's type and text, then its cancel or only button, which gives the keys back.
    std::pair<int32_t, std::string> ReadAndDismiss() {
        // The kind is settled once, while the pop-up is up, since it decides both which text to
        // read and which button to press: the left one of two, or the only one.
        const bool choose = PopupReading::ChooseShown(Popup());
        const std::pair<int32_t, std::string> read{
            Popup().mCurPopupType,
            PopupReading::Text(Popup(), choose ? PopupUIScreen::kChooseDesc : PopupUIScreen::kSingleDesc)};
        EXPECT_FALSE(m_Garage->mIsEnableKey) << "the pop-up holds the keys";
        EXPECT_TRUE(m_Scene.Lobby().PressPopup(choose ? PopupUIScreen::kLeftButton : PopupUIScreen::kNormalButton));
        // Waiting for the keys lets a loop go straight on to its next case, with the garage free
        // to take another press.
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
        return read;
    }
    size_t Requests(Kind kind) {
        size_t count = 0;
        for (const auto& request : Peer().GetRequests())
            count += request.kind == kind ? 1 : 0;
        return count;
    }
    bool Shown(const char* path) { return m_Scene.Probe().PartShown(path); }

    GarageScene m_Scene;
    // Declared after m_Scene because it keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    GarageAnimatedFrames m_Frames{m_Scene};
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageBreakTest, BreakConfirmationNamesTheExperienceItYields) {
    Open();
    // A short pattern in place of the served text, so that the comparison rests on the type and
    // the number filled in.
    m_Scene.Lobby().Texts({{"POPUP_BREAK_DESC", "Gives {0}"}});
    // 0.7 of the car's experience and its card's basis, at least 100, else whole hundreds.
    const struct {
        // The three rows worked out: 0.7 of 40 + 60 is 70 and is raised to 100; 0.7 of 400 + 600
        // is 700 and stands; 0.7 of 430 + 1000 is 1001 and comes down to the whole hundred, 1000.
        int32_t carExp, basis;
        const char* text;
    } cases[] = {{40, 60, "Gives 100"}, {400, 600, "Gives 700"}, {430, 1000, "Gives 1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HoldCar(Peer(), 2011, {{kCarLevel, 20}, {kCarMaxLevel, 20}, {kCarExp, c.carExp}});
        TableCardBasis(2011, c.basis);
        Select(2011);
        Press<&C::BreakCar>();
        EXPECT_EQ(ReadAndDismiss(), std::make_pair(PopupType::POPUP_BREAK_CAR, std::string(c.text)));
    }
    EXPECT_EQ(Requests(Kind::kCarSplit), 0u) << "cancelled every time";
}

TEST_F(GarageBreakTest, TitleCarIsNotBrokenAndNothingIsSent) {
    const ServedEnglishTexts english;
    Open();
    HoldCar(Peer(), 2011, {{kCarLevel, 20}, {kCarMaxLevel, 20}});
    // The car has the same level and limit as the ones that may be broken, so being the title car
    // is what brings the refusal.
    DataManager::GetStore()->titleCarNo = 2011;
    Select(2011);
    Press<&C::BreakCar>();
    EXPECT_EQ(ReadAndDismiss(), std::make_pair(PopupType::POPUP_ERROR, english.Of("POPUP_BREAK_TITLECAR_DISABLE_DESC")));
    // A count of 0 straight after the pop-up could also mean a request still on its way; once the
    // peer has heard everything sent before, 0 means that none was sent.
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_EQ(Requests(Kind::kCarSplit), 0u);
    EXPECT_EQ(Peer().GetCars().count(2011), 1u);
}

TEST_F(GarageBreakTest, ConfirmedBreakDropsTheCarAndShowsWhatItGave) {
    Open();
    HoldCar(Peer(), 2011, {{kCarLevel, 20}, {kCarMaxLevel, 20}});
    TableCardBasis(2011, 100);
    // The peer's cards beyond the player's are what the break gave: three kinds, one an amount.
    Peer().SetCardCount(1998, 1);
    Peer().SetCardCount(2021, 1);
    Peer().SetCardCount(3998, 2);
    Select(2011);
    Press<&C::BreakCar>();
    // The right button confirms. The result panel is awaited next, and only then are the peer's
    // cars and the items read.
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::panelBreakResult>(); }));
    EXPECT_EQ(Peer().GetCars().count(2011), 0u) << "the peer no longer holds the car";
    const OrvexEngine::Vector3 at = GarageWidgets::ObjectOf(m_Garage->tableBreakResult).transform().localPosition();
    EXPECT_EQ(std::make_pair(at.x, at.y), std::make_pair(-450.0f, 88.0f)) << "three items";
    // Pairs of amount and count, in the order of the garage's item list; card 3998, held twice,
    // shows up as 5000 and 2.
    std::vector<std::pair<std::string, std::string>> items;
    for (const OrvexEngine::GameObject& item : m_Garage->mTableList.Get()) {
        UILabel* amount = UITools::FindChildComponent<UILabel>(item, "BG1/Label");
        UILabel* count = UITools::FindChildComponent<UILabel>(item, "Label-Count");
        ASSERT_TRUE(amount != nullptr && count != nullptr);
        items.emplace_back(Orvex::ManagedStringToUTF8(amount->text), Orvex::ManagedStringToUTF8(count->text));
    }
    // A car card's item keeps the pattern's own text.
    EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{{"500", "1"}, {"", "1"}, {"5000", "2"}}));
}

TEST_F(GarageBreakTest, LimitBreakOffersTheCardItWouldSpendAtItsPrice) {
    Open();
    m_Scene.Lobby().Texts({{"POPUP_OVERLIMIT_DESC", "Normal {0}"},
                           {"POPUP_OVERLIMIT_UNIQUE_DESC", "Unique {0}"},
                           {"POPUP_OVERLIMIT_UNIQUE_MAX_DESC", "Unique at the top {0}"}});
    TableCardBasis(2011, 1500);
    TableCardBasis(2012, 2000);
    TableCardBasis(2022, 700);
    // The price is twice the basis of the card to be spent: 2 × 1500 = 3000 for the normal card
    // 2011 and 2 × 2000 = 4000 for the unique card 2012. The last row spends a joker and takes the
    // basis of car 2022 itself, 2 × 700 = 1400.
    const struct {
        int16_t carNo;
        int16_t maxLevel;  // caps 20, 30, 40: a step is open below 40
        // How many cards of each sort the player holds, then the engineer's bonus. With one normal
        // and one unique card the unique one is offered, as the fourth row shows. The bonus counts
        // in ten-thousandths: 1000 takes a tenth off, so 3000 becomes 2700.
        int32_t normal, unique, joker, bonus;
        int32_t type;
        // The refusals have no pattern among the texts set above, so their rows expect the key
        // itself.
        const char* text;
    } cases[] = {
        {1021, 20, 1, 1, 0, 0, PopupType::POPUP_ERROR, "POPUP_OVERLIMIT_GRADE_DISABLE_DESC"},
        {2011, 30, 1, 0, 0, 0, PopupType::POPUP_OVERLIMIT_CAR, "Normal 3000"},
        {2011, 30, 1, 0, 0, 1000, PopupType::POPUP_OVERLIMIT_CAR, "Normal 2700"},
        {2011, 30, 1, 1, 0, 0, PopupType::POPUP_OVERLIMIT_CAR, "Unique 4000"},
        {2011, 40, 0, 1, 0, 0, PopupType::POPUP_OVERLIMIT_CAR, "Unique at the top 4000"},
        {2012, 40, 0, 1, 0, 0, PopupType::POPUP_ERROR, "POPUP_OVERLIMIT_MAX_DISABLE_DESC"},
        {2011, 30, 0, 0, 0, 0, PopupType::POPUP_ERROR, "POPUP_OVERLIMIT_DISABLE_DESC"},
        // A joker is priced for the car itself.
        {2022, 30, 0, 0, 1, 0, PopupType::POPUP_OVERLIMIT_CAR, "Normal 1400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TableCar(c.carNo, {}, {20, 30, 40});
        HoldCar(Peer(), c.carNo, {{kCarLevel, c.maxLevel}, {kCarMaxLevel, c.maxLevel}});
        // Dividing by 10 drops the last digit, which then picks the card: car 2022 gives 2021 for
        // the normal and 2022 for the unique one. Counts of 0 are written as well, which clears
        // the cards an earlier row left.
        HoldCards(Peer(), c.carNo / 10 * 10 + 1, c.normal);
        HoldCards(Peer(), c.carNo / 10 * 10 + 2, c.unique);
        HoldCards(Peer(), 2999, c.joker);
        // A new record in each pass, so the discount of one row does not reach the next.
        auto engineer = brask::protocol::game_crew_level_stat_info::New();
        engineer->SetPropTable(kBreakBonus, c.bonus);
        m_Garage->mEngineerStateInfo.Get() = engineer;
        Select(c.carNo);
        Press<&C::OverLimitCar>();
        EXPECT_EQ(ReadAndDismiss(), std::make_pair(c.type, std::string(c.text)));
        EXPECT_EQ(m_Garage->mCost, 0) << "cancelled";
    }
    EXPECT_EQ(Requests(Kind::kCarLimit), 0u);
}

TEST_F(GarageBreakTest, LimitBreakFlashEndsOnTheUniqueMarkWithTheKeysHeld) {
    Open();
    TableCardBasis(3012, 100);
    TableCar(3011, {}, {20, 30, 40});
    TableCar(3012, {}, {20, 30, 40});
    HoldCar(Peer(), 3011, {{kCarLevel, 30}, {kCarMaxLevel, 30}});
    // The selection moves from 3011 to 3012 during the effect, so both numbers have their caps and
    // a held car before the button is pressed.
    HoldCar(Peer(), 3012, {{kCarLevel, 30}, {kCarMaxLevel, 30}});
    HoldCards(Peer(), 3012, 1);
    Select(3011);
    Press<&C::OverLimitCar>();
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    // The unique mark is the last sign of the effect checked here; once it shows, both white
    // flashes must be gone and the other wing hidden.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown("Panel-Effect/SummaryCard/Wing1"); }));
    EXPECT_EQ(m_Garage->mSelectCarNo, 3012) << "the unique card makes the car its unique form";
    EXPECT_FALSE(Shown("Panel-Effect/WhiteFlash0"));
    EXPECT_FALSE(Shown("Panel-Effect/WhiteFlash1")) << "the flash has ended";
    EXPECT_FALSE(Shown("Panel-Effect/SummaryCard/Wing0"));
    EXPECT_TRUE(Shown("Panel-Effect/SummaryCard"));
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "until the view closes";
    EXPECT_EQ(m_Garage->mCost, 0);
}

// An evolve's flash puts the evolved card behind the white instead, and ends in the shine without
// the mark, whose clip's end shows the evolved car.
TEST_F(GarageBreakTest, EvolveFlashShowsTheEvolvedCardBehindTheWhite) {
    // No peer takes part in this one: the fields the flash reads are set by hand and the flash is
    // called directly.
    Open();
    m_Garage->mIsEvolveEffect = true;
    m_Garage->targetEffectCardNo = 3012;
    // The effect's parts lie below this panel, so it is shown first; the checks on them look at
    // whether they are shown.
    GarageWidgets::Show(m_Garage->panelEffect, true);
    m_Garage->ReverseWhiteEffect();
    EXPECT_TRUE(Shown("Panel-Effect/EvolveCard"));
    EXPECT_FALSE(Shown("Panel-Effect/SummaryCard"));
    EXPECT_EQ(m_Scene.Probe().PartSpriteName("Panel-Effect/EvolveCard/Grade"), "popup_c2");
    EXPECT_EQ(m_Scene.Probe().PartSpriteName("Panel-Effect/EvolveCard/CardType"), "card_special");
    // These frames run through the scene alone. The shine is a legacy animation, so the wait for
    // its end further down goes through m_Frames, which moves both on.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Shown("Panel-Effect/WhiteFlash1"); }));
    EXPECT_FALSE(Shown("Panel-Effect/SummaryCard/Wing1"));
    EXPECT_TRUE(m_Garage->isRunAnimation) << "the flash hands over to the shine, which a touch skips";
    // ClipFrames gives 0 when the animation or the clip is absent, which the next check turns into
    // a failure before the length is used as a bound.
    const int32_t clip = GarageAnimatedFrames::ClipFrames(m_Garage->shineAnimation, "GarageShine");
    ASSERT_GT(clip, 2) << "the shine has its clip";
    // Two frames of slack over the clip's length: a clip of 60 frames lets the detail card appear
    // by frame 62. Nothing is touched in between, so the clip's end alone brings up the card.
    EXPECT_LE(m_Frames.Until([&] { return Shown("Panel-Effect/DetailCard"); }), clip + 2) << "no skip needed";
    EXPECT_FALSE(m_Garage->isRunAnimation);
}

} // namespace garage_break_tests
} // namespace Game
