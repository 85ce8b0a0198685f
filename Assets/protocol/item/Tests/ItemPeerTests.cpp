// Assets/protocol/item/Tests/ItemPeerTests.cpp
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/item/ItemRules.h"
#include "Tools/GameServer/ItemAnswers.h"

#include <gtest/gtest.h>

#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace item_peer_tests {

using Kind = Orvex::ItemAnswers::Kind;

class ItemPeer : public ::testing::Test {
protected:
    void SetUp() override {
        m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        m_Peer.SetGacha(2, {315, 500, 3, {2451, 2452, 2453}});
        m_Peer.SetProduct(4, 730, 50);
    }
    PlayerBalances Held() {
        const std::vector<int32_t> b = m_Peer.GetBalances();
        return {b[0], b[1], b[2], b[3], b[4], b[5]};
    }

    Orvex::ItemAnswers m_Peer;
};

TEST_F(ItemPeer, DrawsItsOwnCardsAndChargesTheHeldBalance) {
    gc_ls_player_gacha_run_ans drawn;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kGachaRun, *ItemRequests::GachaRun(2, 0, 40, 3, false, Held()), drawn), 1);
    const auto sequence = ItemRules::DrawSequence(*drawn.GetAnswerInfo());
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(sequence[0].first, 1001);
    EXPECT_EQ(drawn.GetAnswerInfo()->GetPropTable(302), sequence[0].second);
    EXPECT_EQ(drawn.GetAnswerInfo()->GetPropTable(747), 3);
    EXPECT_EQ(drawn.GetMoneyInfo()->GetPropTable(315), 0) << "three draws of 500 coins";
    int32_t cards = 0;
    for (const auto& [card, record] : drawn.GetCardTableInfo()->GetCardTable())
        cards += record->GetPropTable(651);
    EXPECT_EQ(cards, 3);

    // Clovers pay a clover draw; the seeded nine cover three, not four.
    gc_ls_player_gacha_run_ans refused;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kGachaRun, *ItemRequests::GachaRun(2, 0, 40, 4, true, Held()), refused),
              Orvex::ItemAnswers::kMismatch);
    EXPECT_EQ(refused.GetMoneyInfo()->GetPropTable(730), 9) << "a refused draw charges nothing";
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kGachaRun, *ItemRequests::GachaRun(2, 0, 40, 1, false, Held()), refused),
              Orvex::ItemAnswers::kMismatch)
        << "no coins left";
    const auto requests = m_Peer.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].answered, Orvex::ItemAnswers::kMismatch);
    EXPECT_EQ(requests[1].fault, "refused");
}

TEST_F(ItemPeer, CreditsAHandOverOncePerTransaction) {
    StorePurchase purchase{4, u"gem_10", u"sig", u"receipt-\u00e9"};
    gc_ls_player_shop_product_buy_ans bought;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy, *ItemRequests::ShopProductBuy(purchase, 2, Held()), bought),
              1);
    EXPECT_EQ(bought.GetAnswerInfo()->GetPropTable(524), 1);
    EXPECT_EQ(bought.GetMoneyInfo()->GetPropTable(730), 59);
    gc_ls_player_shop_product_buy_ans again;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy, *ItemRequests::ShopProductBuy(purchase, 2, Held()), again),
              Orvex::ItemAnswers::kBillingRejected);
    EXPECT_EQ(again.GetMoneyInfo()->GetPropTable(730), 59);
    const auto requests = m_Peer.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].answered, Orvex::ItemAnswers::kBillingRejected);
    EXPECT_EQ(requests[1].textKeys, (std::vector<int16_t>{523, 522, 521})) << "keys recorded, never the receipt";
}

} // namespace item_peer_tests
} // namespace brask::protocol
