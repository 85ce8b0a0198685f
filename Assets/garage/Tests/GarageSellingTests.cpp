// Assets/garage/Tests/GarageSellingTests.cpp
// A card's sale as the player makes it against the loopback peer: the card picked in the card list,
// the sell button, the count typed into the pop-up's field, the confirmation and the answer; and the
// input lock through each step.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/garage/gc_ls_player_card_sell_ans.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/GarageRules.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_selling_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;

// Arbitrary card id; SetUp seeds its price and copies under this one id, and the assertions read
// them back by it.
constexpr int16_t kCard = 2011;
constexpr int32_t kUnitPrice = 250;
constexpr int16_t kSellCoin = 370;
constexpr int16_t kCardCount = 651;
// A refusal the garage shows as its own error.
constexpr int16_t kRefusal = 23003;

// Returns the value of the first entry with this key. A missing key gives nullopt rather than 0,
// so comparing the result with an expected number fails when the key was never sent.
std::optional<int32_t> ValueOf(const Orvex::GarageAnswers::Properties& properties, int16_t key) {
    for (const auto& [held, value] : properties)
        if (held == key)
            return value;
    return std::nullopt;
}

// Each test starts with the sell pop-up already open on a card worth 250, with 3 copies owned and
// 1000 coins in the lobby.
class GarageSellingTest : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Lobby().Player().coins = 1000;
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
        // The same unit price goes to the card table and to the peer's rules, so both sides work
        // out a sale from equal numbers.
        TableCardBasis(kCard, kUnitPrice);
        Peer().Rules().SetCardBasis(kCard, kUnitPrice);
        HoldCards(Peer(), kCard, 3);
        m_Garage->mIsEnableKey = true;
        m_Garage->OpenCardList(false);
        // A fatal assertion in SetUp makes gtest skip the test body, so no test runs against a
        // list that did not fill.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; })) << "the card list fills";
        m_Garage->SelectCardItem(kCard);
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SellCard>());
        m_Scene.RunFrames(1);
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    // Sets the field's value directly. The tests read the labels straight afterwards without
    // running a frame, so the count and price must update within this call.
    void Type(const char* text) { m_Garage->inputObj->set_value(Orvex::ManagedStringFromUTF8(text)); }
    std::string Count() { return m_Scene.Probe().Text<&C::labelSellCount>(); }
    std::string Price() { return m_Scene.Probe().Text<&C::labelSellPrice>(); }
    // Keeps overwriting the result while scanning, so it returns a copy of the latest sale
    // request, or nullopt if none was recorded.
    std::optional<Orvex::GarageAnswers::Request> Sale() {
        std::optional<Orvex::GarageAnswers::Request> sale;
        for (const auto& request : Peer().GetRequests())
            if (request.kind == Kind::kCardSell)
                sale = request;
        return sale;
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageSellingTest, ThePopupOpensOnOneCopyOfTheCardsOwned) {
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelSellPopup>());
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPartsCount>(), "X3");
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Price(), "250");
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "the open pop-up holds the lock";
}

// Text that is no number in range keeps the count before it and is written over with it.
TEST_F(GarageSellingTest, TheTypedCountStaysWithinTheCopiesOwned) {
    // The rows run in order on one open pop-up, so each inherits the count before it. 10 is cut to
    // the 3 owned, priced 3 * 250 = 750, and -4 is raised to 1, while a typed 0 stays 0. The
    // second 2 moves the count off 0, so that x7 keeping 2 can be told from text read as zero.
    const struct {
        const char* typed;
        const char* count;
        const char* price;
    } cases[] = {{"10", "3", "750"}, {"-4", "1", "250"}, {"2", "2", "500"}, {"0", "0", "0"},
                 {"2", "2", "500"},  {"x7", "2", "500"}, {"99999999999", "2", "500"}};
    for (const auto& c : cases) {
        Type(c.typed);
        EXPECT_EQ(Count(), c.count) << c.typed;
        EXPECT_EQ(Price(), c.price) << c.typed;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Garage->inputObj->get_value()), c.count) << c.typed;
    }
}

TEST_F(GarageSellingTest, ACountOfNoneSendsNothing) {
    Type("0");
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartSellCard>());
    // Waits for the peer to catch up first; otherwise a missing request could just mean one still
    // on its way.
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_FALSE(Sale().has_value());
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelSellPopup>());
}

TEST_F(GarageSellingTest, TheSaleSellsTheCopiesOwnedForTheirPrice) {
    // More than the 3 owned, so the sale must go out with the reduced count and not the typed one.
    Type("10");
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartSellCard>());
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    // The pop-up closes before the answer arrives, hence two separate waits with the lock checked
    // between them.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !GarageWidgets::IsShown(m_Garage->panelSellPopup); }));
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "the sale in flight holds the lock";
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; })) << "the answer gives it back";
    const std::optional<Orvex::GarageAnswers::Request> sale = Sale();
    ASSERT_TRUE(sale.has_value());
    EXPECT_TRUE(sale->fault.empty()) << sale->fault;
    ASSERT_EQ(sale->rawCards.size(), 1u);
    EXPECT_EQ(sale->rawCards[0].first, kCard);
    // The total, 3 * 250 = 750, travels in the request header, while the count travels with the
    // card's own entry.
    EXPECT_EQ(ValueOf(sale->header, kSellCoin), 3 * kUnitPrice);
    EXPECT_EQ(ValueOf(sale->rawCards[0].second, kCardCount), 3);
    EXPECT_EQ(Peer().GetCardCount(kCard), 0);
    // 1000 starting coins plus 750 from the sale.
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelCardListPlayerCoin>(), "1,750");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelSellCardCost>(), "0");
    EXPECT_EQ(m_Garage->mCost, 0);
}

// A refused sale keeps the lock closed until its error pop-up is answered.
TEST_F(GarageSellingTest, ARefusedSaleHoldsTheLockUntilTheErrorPopupsButton) {
    const auto refusal = brask::protocol::gc_ls_player_card_sell_ans::New();
    refusal->SetResult(kRefusal);
    Tovrel::Network::MemStream stream(refusal->Size());
    refusal->Serialize(stream);
    // The answer has to be in place before the button is pressed. The bytes are copied out of the
    // stream into a vector of their own.
    Peer().SetAnswer(Kind::kCardSell, std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.Length()));
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartSellCard>());
    PopupUIManager& popup = *C::popupUIManager;
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(popup); }));
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    // Called directly rather than through the button, so the refusal to reopen has to come from
    // SellCard itself.
    m_Garage->SellCard();
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelSellPopup>()) << "no second sale while the first is answered";
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

} // namespace garage_selling_tests
} // namespace Game
