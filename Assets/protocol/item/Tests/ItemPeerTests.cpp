// Assets/protocol/item/Tests/ItemPeerTests.cpp
#include "Assets/net/Common/GameSettings.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/item/ItemRules.h"
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/Tests/SignedReceipt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace item_peer_tests {

using Kind = Orvex::ItemAnswers::Kind;
// A short name for the peer's refusal code, which most of the refusal checks below compare with
// the exchange's result.
constexpr int16_t kMismatch = Orvex::ItemAnswers::kMismatch;

// The keys of a decoded table, in its order.
template <typename Table>
std::vector<int16_t> KeysOf(const Table& table) {
    // The table's order is kept, so comparing the returned vector checks the order of the entries
    // as well as which ones are present.
    std::vector<int16_t> keys;
    for (const auto& [key, value] : table)
        keys.push_back(key);
    return keys;
}

// Each test seeds the peer, sends a request built by ItemRequests through PeerExchange and reads
// the decoded answer, with 1 as the successful result. The peer keeps its state between exchanges,
// so the order of the steps inside a test matters. A new fixture object is built for each test, so
// seeds do not carry over.
class ItemPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is installed through a static call and outlives the fixture object, which is why
        // TearDown clears it. Receipts made by SignedReceipt are checked against it.
        Game::Common::GameSettings::Install({{Game::Common::GameSettings::kStoreReceiptKey, Orvex::kTestReceiptKey}});
        // Positions 0, 1, 3 and 5 come back in answers under keys 314, 315, 321 and 730: here 3
        // stars, 1500 coins, no badges and 9 clovers.
        m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        // One draw from gacha 2 costs 500 coins or 3 clovers and gives one of the three listed
        // cards.
        m_Peer.SetGacha(2, {315, 500, 3, {2451, 2452, 2453}});
        // Product 4 credits 50 of key 730, so one purchase takes the clovers from 9 to 59.
        m_Peer.SetProduct(4, "gem_10", 730, 50);
    }
    void TearDown() override { Game::Common::GameSettings::Clear(); }
    // The balances are read from the peer on every call, so a request built after a charge carries
    // the new amounts. A copy kept from before the charge would be refused as stale.
    PlayerBalances Held() {
        const std::vector<int32_t> b = m_Peer.GetBalances();
        return {b[0], b[1], b[2], b[3], b[4], b[5]};
    }

    Orvex::ItemAnswers m_Peer;
};

TEST_F(ItemPeer, DrawsItsOwnCardsAndChargesTheHeldBalance) {
    gc_ls_player_gacha_run_ans drawn;
    // Three coin draws cost 3 x 500 = 1500, exactly what is held, so this also covers paying down
    // to zero.
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kGachaRun, *ItemRequests::GachaRun(2, 0, 40, 3, false, Held()), drawn), 1);
    // Each drawn card by its number with how many the draw gave, the first drawn as card_no.
    const auto sequence = ItemRules::DrawSequence(*drawn.GetAnswerInfo());
    // This has to stop the test, because the next line reads the first element.
    ASSERT_FALSE(sequence.empty());
    EXPECT_EQ(drawn.GetAnswerInfo()->GetPropTable(302), sequence[0].first);
    int32_t drawnCount = 0;
    // The same card may be drawn more than once and then shows as one entry with a higher count,
    // so the counts are summed rather than the entries counted.
    for (const auto& [card, count] : sequence) {
        EXPECT_TRUE(card == 2451 || card == 2452 || card == 2453) << card;
        ASSERT_NE(drawn.GetCardTableInfo()->GetCardTable().Find(card), nullptr) << card;
        EXPECT_EQ((*drawn.GetCardTableInfo()->GetCardTable().Find(card))->GetPropTable(651), count) << card;
        drawnCount += count;
    }
    EXPECT_EQ(drawnCount, 3);
    EXPECT_EQ(drawn.GetAnswerInfo()->GetPropTable(747), 3);
    EXPECT_EQ(drawn.GetMoneyInfo()->GetPropTable(315), 0) << "three draws of 500 coins";

    // Clovers pay a clover draw; the seeded nine cover three, not four.
    gc_ls_player_gacha_run_ans refused;
    // Four clover draws need 4 x 3 = 12 clovers against 9 held.
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kGachaRun, *ItemRequests::GachaRun(2, 0, 40, 4, true, Held()), refused),
              Orvex::ItemAnswers::kMismatch);
    EXPECT_EQ(refused.GetMoneyInfo()->GetPropTable(730), 9) << "a refused draw charges nothing";
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kGachaRun, *ItemRequests::GachaRun(2, 0, 40, 1, false, Held()), refused),
              Orvex::ItemAnswers::kMismatch)
        << "no coins left";
    // Refused requests are recorded too, so the log has three entries and index 1 is the clover
    // draw.
    const auto requests = m_Peer.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].answered, Orvex::ItemAnswers::kMismatch);
    EXPECT_EQ(requests[1].fault, "refused");
}

TEST_F(ItemPeer, CreditsAHandOverOncePerTransaction) {
    // The same purchase, and so the same transaction 1000001, is sent twice below. Both exchanges
    // return 1, and property 524 tells them apart: 1 for a new credit, 2 for a repeat. The clovers
    // stay at 59 instead of rising to 109.
    StorePurchase purchase{4, u"gem_10", u"sig", Orvex::SignedReceipt("gem_10", "1000001")};
    gc_ls_player_shop_product_buy_ans bought;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy, *ItemRequests::ShopProductBuy(purchase, 2, Held()), bought),
              1);
    EXPECT_EQ(bought.GetAnswerInfo()->GetPropTable(524), 1);
    EXPECT_EQ(bought.GetMoneyInfo()->GetPropTable(730), 59);
    gc_ls_player_shop_product_buy_ans again;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy, *ItemRequests::ShopProductBuy(purchase, 2, Held()), again), 1);
    EXPECT_EQ(again.GetAnswerInfo()->GetPropTable(524), 2) << "handed over before";
    EXPECT_EQ(again.GetMoneyInfo()->GetPropTable(730), 59);
    const auto requests = m_Peer.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].textKeys, (std::vector<int16_t>{523, 522, 521})) << "keys recorded, never the receipt";
}

TEST_F(ItemPeer, CreditsARecoveredHandOverByItsReceiptsStoreCode) {
    gc_ls_player_shop_product_buy_ans recovered;
    // Product number 0 sends no number, which leaves the store code to lead the peer to product 4
    // and its 50 clovers.
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy,
                           *ItemRequests::ShopProductBuy({0, u"gem_10", u"1000005", Orvex::SignedReceipt("gem_10", "1000005")},
                                                         2, Held()),
                           recovered),
              1);
    EXPECT_EQ(recovered.GetAnswerInfo()->GetPropTable(524), 1);
    EXPECT_EQ(m_Peer.GetBalances()[5], 59);
}

TEST_F(ItemPeer, AnswersAnUnpaidReceiptAsNotPaidAndCreditsNothing) {
    // The first receipt is for gem_99, which no seeded product uses, and the second is signed with
    // a different key. The last two were not made by SignedReceipt at all.
    const std::u16string unpaid[] = {Orvex::SignedReceipt("gem_99", "1000002"),
                                     Orvex::SignedReceipt("gem_10", "1000003", "another key"), u"receipt-\u00e9", u""};
    // Both paths are tried, the purchase that names product 4 and the recovery that names none,
    // giving eight exchanges.
    for (int16_t productNo : {int16_t(4), int16_t(0)}) {
        for (const std::u16string& receipt : unpaid) {
            gc_ls_player_shop_product_buy_ans answer;
            ASSERT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy,
                                   *ItemRequests::ShopProductBuy({productNo, u"gem_10", u"sig", receipt}, 2, Held()),
                                   answer),
                      1);
            // The exchange itself succeeds with 1, so a caller learns that the receipt is unpaid
            // from the 3 in property 524, not from the result.
            EXPECT_EQ(answer.GetAnswerInfo()->GetPropTable(524), 3) << productNo;
        }
    }
    EXPECT_EQ(m_Peer.GetBalances()[5], 9) << "nothing credited";
}

TEST_F(ItemPeer, RefusesAnotherProductsReceiptAndLeavesItForRecovery) {
    // A second, cheaper product makes it possible to present a properly signed receipt for the
    // wrong goods: 5 clovers paid for, 50 asked.
    m_Peer.SetProduct(5, "gem_1", 730, 5);
    const std::u16string cheap = Orvex::SignedReceipt("gem_1", "1000004");
    // In the first purchase the store code agrees with the receipt but not with product 4. In the
    // second it agrees with product 4 but not with the receipt.
    const StorePurchase refused[] = {{4, u"gem_1", u"sig", cheap}, {4, u"gem_10", u"sig", cheap}};
    for (const StorePurchase& purchase : refused) {
        gc_ls_player_shop_product_buy_ans answer;
        EXPECT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy, *ItemRequests::ShopProductBuy(purchase, 2, Held()), answer),
                  Orvex::ItemAnswers::kBillingRejected);
    }
    EXPECT_EQ(m_Peer.GetBalances()[5], 9);
    // The rejections must not use up the transaction. The same receipt, sent without a product
    // number, is credited as new with 524 at 1, taking the clovers from 9 to 14.
    gc_ls_player_shop_product_buy_ans recovered;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kShopProductBuy, *ItemRequests::ShopProductBuy({0, u"gem_1", u"sig", cheap}, 2, Held()),
                           recovered),
              1);
    EXPECT_EQ(recovered.GetAnswerInfo()->GetPropTable(524), 1);
    EXPECT_EQ(m_Peer.GetBalances()[5], 14) << "the cheaper product's own credit";
}

TEST_F(ItemPeer, ListsTheAskedShopCategoryInItsOrderWithUtf16Texts) {
    // Number 12 is seeded before 7 so that sorting by number would show up, and category 4 holds a
    // product that must not appear in the answer for category 3.
    m_Peer.SetShopProduct(3, 12, {{513, 120}, {515, 50}}, {{521, u"gem_50"}, {525, u"\u5b9d\u77f3"}});
    m_Peer.SetShopProduct(3, 7, {{513, 60}}, {});
    m_Peer.SetShopProduct(4, 20, {}, {});
    gc_ls_game_shop_ans listed;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kShop, *ItemRequests::Shop(3, 2), listed), 1);
    const auto& products = listed.GetProductTableInfo()->GetInfoTable();
    EXPECT_EQ(KeysOf(products), (std::vector<int16_t>{12, 7})) << "the seeded order, not the numbers'";
    std::shared_ptr<game_shop_product_info> gems;
    ASSERT_TRUE(listed.GetProductTableInfo()->GetInfoTable(12, gems));
    EXPECT_EQ(gems->GetPropTable(515), 50);
    EXPECT_EQ(gems->GetTextTable(525), u"\u5b9d\u77f3");
    gc_ls_game_shop_ans none;
    // A category with nothing in it is answered with 1 and an empty table, not with a refusal.
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kShop, *ItemRequests::Shop(9, 2), none), 1);
    EXPECT_TRUE(none.GetProductTableInfo()->GetInfoTable().Empty());
    const auto requests = m_Peer.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The recorded header is compared pair by pair, which fixes the sending order: category 3,
    // platform 2, then the closing 1.
    EXPECT_EQ(requests[0].header, (Orvex::ItemAnswers::Properties{{514, 3}, {101, 2}, {5, 1}}));
}

TEST_F(ItemPeer, ScoutsChargeTheHeldPriceAndAbsorbCrewDrawnAgain) {
    // With 400 stars one scout at 300 succeeds and leaves 100, which makes the second attempt fail
    // on price alone.
    m_Peer.SetBalances({400, 1500, 20, 0, 2, 9});
    // The scout costs 300 of key 314, draws twice and pays a bonus of 100 of key 315. Its pool
    // holds one crew member, so both draws must land on 13401.
    m_Peer.SetScout(3, {314, 300, 2, 315, 100, {13401}});
    // The member is already held at level 2, so two absorbed draws bring it to 4.
    m_Peer.SetCrewLevel(13401, 2);
    // The client's stored table says the scout costs one star: the peer charges its own 300.
    game_scout_table_info scouts;
    // Property 683 is 3, the number the peer's scout was seeded under, while 10901 is just the key
    // in the client's table.
    auto kind = game_scout_info::New();
    for (const auto& [key, value] : {std::pair<int16_t, int32_t>{683, 3}, {512, 314}, {513, 1}, {693, 2}})
        kind->SetPropTable(key, value);
    scouts.SetScoutTable(10901, kind);
    gc_ls_player_scout_run_ans scouted;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kScoutRun, *ItemRequests::ScoutRun(scouts, 10901, Held()), scouted), 1);
    EXPECT_EQ(scouted.GetMoneyInfo()->GetPropTable(314), 100);
    EXPECT_EQ(scouted.GetMoneyInfo()->GetPropTable(315), 1600) << "the held bonus is paid";
    EXPECT_EQ(scouted.GetAnswerInfo()->GetPropTable(695), 100);
    std::shared_ptr<player_crew_info> crew;
    ASSERT_TRUE(scouted.GetCrewTableInfo()->GetCrewTable(13401, crew));
    EXPECT_EQ(crew->GetPropTable(685), 4) << "both draws absorbed into the held member";
    EXPECT_EQ(KeysOf(scouted.GetAbsorbCrewTableInfo()->GetCrewTable()), (std::vector<int16_t>{13401}));
    EXPECT_EQ(m_Peer.GetCrewLevel(13401), 4);

    gc_ls_player_scout_run_ans refused;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kScoutRun, *ItemRequests::ScoutRun(scouts, 10901, Held()), refused),
              kMismatch)
        << "100 stars do not cover 300";
    // A refused answer still carries the current money, so the unchanged 100 stars can be read
    // from it.
    EXPECT_EQ(refused.GetMoneyInfo()->GetPropTable(314), 100);
    EXPECT_TRUE(refused.GetCrewTableInfo()->GetCrewTable().Empty());
    EXPECT_EQ(m_Peer.GetRequests().back().fault, "refused");
}

TEST_F(ItemPeer, BadgeDrawsPayTheirPrizeAndListOnlyTheMoneyThatChanged) {
    // Sixteen badges pay for exactly four draws at 4 each, one for each case, leaving none for the
    // refused draw at the end.
    m_Peer.SetBalances({3, 1500, 20, 16, 2, 9});
    struct Case {
        Orvex::ItemAnswers::Prize prize;
        int32_t key;
        int32_t count;
        bool card;
    };
    // The cases cover a ticket, a coin prize, a card and a blank. The coin case expects 2000 and
    // not 500, because the money entry holds the balance after the prize: 1500 + 500.
    const Case cases[] = {
        {{16024, 3}, 16024, 3, false},
        {{315, 500}, 315, 2000, false},
        {{2451, 2}, 2451, 2, true},
        // A blank takes the badges and names no prize.
        {{0, 0}, 0, 0, false},
    };
    int32_t badges = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A pool of one prize makes the draw's outcome certain.
        m_Peer.SetBadgeGacha(4, {c.prize});
        gc_ls_player_badge_gacha_run_ans drawn;
        // The request names a price of 1, while the badge count it sends follows what the peer
        // really holds.
        ASSERT_EQ(PeerExchange(m_Peer, Kind::kBadgeGachaRun, *ItemRequests::BadgeGachaRun(1, badges, Held()), drawn),
                  1);
        badges -= 4;
        // This depends on unchanged money being left out of the answer. If the 1500 coins were
        // listed beside ticket 16024, the reading would take the coins as the prize, since money
        // entries replace the ticket.
        const BadgePrize prize = ItemRules::ReadBadgePrize(drawn);
        EXPECT_EQ(prize.key, c.key);
        EXPECT_EQ(prize.count, c.count);
        EXPECT_EQ(drawn.GetMoneyInfo()->GetPropTable(321), badges) << "the held price, not the request's 1";
        EXPECT_EQ(m_Peer.GetHolding(static_cast<int16_t>(c.key)), c.count);
        // The card table has an entry only when the prize is a card.
        EXPECT_EQ(KeysOf(drawn.GetCardTableInfo()->GetCardTable()),
                  c.card ? std::vector<int16_t>{static_cast<int16_t>(c.key)} : std::vector<int16_t>{});
    }
    gc_ls_player_badge_gacha_run_ans refused;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kBadgeGachaRun, *ItemRequests::BadgeGachaRun(4, badges, Held()), refused),
              kMismatch)
        << "no badges left";
    // The result is not 1, so the reading stops early and the prize stays at 0.
    EXPECT_EQ(ItemRules::ReadBadgePrize(refused).key, 0);
}

TEST_F(ItemPeer, RaceItemsAnswerTheModeSentAndRefuseOneTheServerHasNot) {
    // Items are seeded under mode 490, the mode PlayerItems sends for a practice race. Item 2
    // comes before item 1 so that the answer's order can be checked.
    m_Peer.SetRaceItems(490, {{2, {{514, 22602}, {513, 40}}}, {1, {{514, 22601}, {513, 10}}}});
    m_Peer.SetItemSlots(2, 10);
    gc_ls_player_item_ans practice;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kPlayerItem, *ItemRequests::PlayerItems(ItemRequests::kRacePractice, Held()),
                           practice),
              1);
    EXPECT_EQ(practice.GetAnswerInfo()->GetPropTable(733), 2);
    EXPECT_EQ(KeysOf(practice.GetItemTableInfo()->GetItemTable()), (std::vector<int16_t>{2, 1}));
    gc_ls_player_item_ans other;
    // Mode 493 has no items seeded and is answered with 1 and an empty table.
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kPlayerItem, *ItemRequests::PlayerItems(493, Held()), other), 1);
    EXPECT_TRUE(other.GetItemTableInfo()->GetItemTable().Empty());
    // PlayerItems replaces the practice mode with 490, so 499 is written into the finished request
    // to reach the peer's refusal.
    auto unmapped = ItemRequests::PlayerItems(493, Held());
    unmapped->GetRequestInfo()->SetPropTable(480, ItemRequests::kRacePractice);
    gc_ls_player_item_ans refused;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kPlayerItem, *unmapped, refused), kMismatch);
}

TEST_F(ItemPeer, ItemSlotsChargeTheHeldPriceFromTheHeldCount) {
    // At 10 stars a slot, 25 stars pay for two slots, 25 to 15 to 5, and then fall short.
    m_Peer.SetBalances({25, 1500, 20, 0, 2, 9});
    m_Peer.SetItemSlots(1, 10);
    struct Case {
        const char* name;
        int32_t sentCost;
        int32_t sentSlots;
        int16_t result;
        int32_t slots;
        int32_t stars;
    };
    // The rows share one peer and must run in this order. The first buys slot 2 although it names
    // a price of 1, the second still claims one slot and is refused, the third claims two and buys
    // slot 3, and the fourth has 5 stars left.
    const Case cases[] = {
        {"a price of one star sent", 1, 1, 1, 2, 15},
        {"a stale slot count", 10, 1, kMismatch, 0, 15},
        {"the held count", 10, 2, 1, 3, 5},
        {"five stars short of ten", 10, 3, kMismatch, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh balances in every case keep the money record correct, so a refusal comes from the
        // slot count or the price.
        const PlayerBalances held = Held();
        gc_ls_player_buy_item_slot_ans bought;
        EXPECT_EQ(PeerExchange(m_Peer, Kind::kBuyItemSlot,
                               *ItemRequests::BuyItemSlot(c.sentCost, held.trophy, c.sentSlots, held), bought),
                  c.result);
        // On a refusal the slot count reads 0, while the stars still show what is held.
        EXPECT_EQ(bought.GetAnswerInfo()->GetPropTable(733), c.slots);
        EXPECT_EQ(bought.GetMoneyInfo()->GetPropTable(314), c.stars);
    }
}

TEST_F(ItemPeer, CoinShopCardsAreSoldOnceAtTheOffersOwnPrice) {
    // Level 5 lies between the two offers' opening levels, 3 and 9, so offer 1 can be bought and
    // offer 2 cannot.
    m_Peer.SetLevel(5);
    m_Peer.SetCoinShopOffer(1, {{841, 3}, {842, 0}, {302, 2451}, {366, 400}});
    m_Peer.SetCoinShopOffer(2, {{841, 9}, {842, 0}, {302, 2452}, {366, 100}});
    gc_ls_player_coin_shop_item_ans shop;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kCoinShop, *ItemRequests::CoinShop(Held()), shop), 1);
    EXPECT_TRUE(ItemRules::CoinShopHasNewOffer(*shop.GetCoinShopTableInfo(), 5));

    gc_ls_player_buy_coin_shop_card_ans bought;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kBuyCoinShopCard, *ItemRequests::BuyCoinShopCard(1, 2451, 1, Held()), bought),
              1);
    EXPECT_EQ(bought.GetAnswerInfo()->GetPropTable(302), 2451);
    EXPECT_EQ(bought.GetMoneyInfo()->GetPropTable(315), 1100) << "the offer's 400, not the request's 1";
    std::shared_ptr<player_card_info> card;
    ASSERT_TRUE(bought.GetCardTableInfo()->GetCardTable(2451, card));
    EXPECT_EQ(card->GetPropTable(651), 1);
    // Offer 1 is now gained and offer 2 is still closed to level 5, so neither one raises the
    // mark.
    EXPECT_FALSE(ItemRules::CoinShopHasNewOffer(*bought.GetCoinShopTableInfo(), 5)) << "offer 2 opens at 9";

    struct Case {
        const char* name;
        int32_t index;
        int16_t card;
    };
    // The remaining 1100 coins cover either offer's price, 400 or 100, so none of these is refused
    // for lack of coins.
    const Case refusals[] = {{"gained already", 1, 2451}, {"not open at level 5", 2, 2452},
                             {"another card", 2, 2451}, {"no such offer", 7, 2451}};
    for (const Case& c : refusals) {
        gc_ls_player_buy_coin_shop_card_ans refused;
        EXPECT_EQ(PeerExchange(m_Peer, Kind::kBuyCoinShopCard,
                               *ItemRequests::BuyCoinShopCard(c.index, c.card, 100, Held()), refused),
                  kMismatch)
            << c.name;
        EXPECT_EQ(refused.GetMoneyInfo()->GetPropTable(315), 1100) << c.name;
    }
    EXPECT_EQ(m_Peer.GetHolding(2451), 1);
}

TEST_F(ItemPeer, SpecialShopNamesThePacksProductInUtf16) {
    // The accented letters would not survive if the text were cut down to ASCII on the way.
    m_Peer.SetPack(3, 41, u"pack_\u00e9t\u00e9");
    gc_ls_player_special_shop_ans pack;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kSpecialShop, *ItemRequests::SpecialShop(3, 2, Held()), pack), 1);
    EXPECT_EQ(pack.GetAnswerInfo()->GetPropTable(511), 41);
    EXPECT_EQ(pack.GetTextTable(521), u"pack_\u00e9t\u00e9");
    gc_ls_player_special_shop_ans none;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kSpecialShop, *ItemRequests::SpecialShop(4, 2, Held()), none), kMismatch);
    // A text the answer does not carry reads as an empty string.
    EXPECT_EQ(none.GetTextTable(521), u"");
}

TEST_F(ItemPeer, PayingRequestsWithAMoneyRecordOtherThanTheHeldOneAreRefused) {
    // The prices are set so low that the held balances cover them: 1 star of 3, 1 coin of 1500 and
    // a badge draw for nothing. That leaves the money record as the reason for the refusals.
    m_Peer.SetItemSlots(1, 1);
    m_Peer.SetCoinShopOffer(1, {{302, 2451}, {366, 1}});
    m_Peer.SetBadgeGacha(0, {{315, 1}});
    PlayerBalances stale = Held();
    // A single coin of difference, 1501 sent against 1500 held, is enough to be refused.
    stale.coin += 1;
    gc_ls_player_buy_item_slot_ans slot;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kBuyItemSlot, *ItemRequests::BuyItemSlot(1, 3, 1, stale), slot), kMismatch);
    gc_ls_player_buy_coin_shop_card_ans card;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kBuyCoinShopCard, *ItemRequests::BuyCoinShopCard(1, 2451, 1, stale), card),
              kMismatch);
    gc_ls_player_badge_gacha_run_ans badge;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kBadgeGachaRun, *ItemRequests::BadgeGachaRun(0, 0, stale), badge), kMismatch);
    EXPECT_EQ(m_Peer.GetBalances()[1], 1500);
    for (const auto& request : m_Peer.GetRequests())
        EXPECT_EQ(request.fault, "refused");
}

} // namespace item_peer_tests
} // namespace brask::protocol
