// Assets/protocol/item/Tests/ItemRequestTests.cpp
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/item/ItemRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace item_request_tests {

using Props = WireHex::Props;
// Hex text is the form in which the tests compare bytes: PropHex writes a property table, and Join
// strings such pieces together into a whole record.
const auto Join = WireHex::Join;
const auto PropHex = WireHex::PropHex;

// The six balances appear in kMoney as properties 314, 315, 725, 321, 320 and 730, in that order.
// The values differ from one another so that two swapped fields show up, and the zero shows that
// an empty balance is still written.
const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};
const std::string kMoney = PropHex({{314, 3}, {315, 1500}, {725, 20}, {321, 0}, {320, 2}, {730, 9}});

// Builds a table with a single scout kind, 10901, so any other kind stands for one the table
// lacks.
std::shared_ptr<game_scout_table_info> NormalScoutOnly() {
    auto scouts = game_scout_table_info::New();
    // The row's properties are set in a different order from the one the scout case expects, so
    // that case shows the form arranging the keys itself.
    scouts->SetScoutTable(10901, WireHex::Filled<game_scout_info>(
                                     {{695, 2}, {683, 10901}, {513, 500}, {512, 315}, {693, 1}, {694, 16024}}));
    return scouts;
}

TEST(ItemRequests, HeadersHoldTheirKeysInOrderWithCompressingLast) {
    // The header is a function, so a case builds and encodes its request when the loop reaches it.
    struct Case {
        const char* what;
        std::function<std::string()> header;
        Props expected;
    };
    const Case cases[] = {
        {"gacha table", [] { return RecordBytes::Encode(*ItemRequests::GachaTable()->GetRequestInfo()); }, {{5, 1}}},
        {"shop table: category, platform",
         [] { return RecordBytes::Encode(*ItemRequests::Shop(3, 2)->GetRequestInfo()); },
         {{514, 3}, {101, 2}, {5, 1}}},
        {"clover draw",
         [] { return RecordBytes::Encode(*ItemRequests::GachaRun(2, 1, 40, 10, true, kBalances)->GetRequestInfo()); },
         {{161, 2}, {763, 1}, {219, 40}, {162, 10}, {731, 1}, {5, 1}}},
        {"scout: the kind's six properties in the server's order",
         [] {
             // The temporary table lives until the end of this full expression, long enough for
             // ScoutRun to read it through the reference.
             return RecordBytes::Encode(*ItemRequests::ScoutRun(*NormalScoutOnly(), 10901, kBalances)->GetRequestInfo());
         },
         {{683, 10901}, {512, 315}, {513, 500}, {693, 1}, {694, 16024}, {695, 2}, {5, 1}}},
        {"badge draw", [] { return RecordBytes::Encode(*ItemRequests::BadgeGachaRun(30, 45, kBalances)->GetRequestInfo()); },
         {{369, 30}, {321, 45}, {5, 1}}},
        {"practice race items go as the stage mode",
         [] { return RecordBytes::Encode(*ItemRequests::PlayerItems(499, kBalances)->GetRequestInfo()); },
         {{480, 490}, {5, 1}}},
        {"league race items",
         [] { return RecordBytes::Encode(*ItemRequests::PlayerItems(492, kBalances)->GetRequestInfo()); },
         {{480, 492}, {5, 1}}},
        {"slot", [] { return RecordBytes::Encode(*ItemRequests::BuyItemSlot(15, 40, 4, kBalances)->GetRequestInfo()); },
         {{365, 15}, {314, 40}, {733, 4}, {5, 1}}},
        {"coin shop", [] { return RecordBytes::Encode(*ItemRequests::CoinShop(kBalances)->GetRequestInfo()); }, {{5, 1}}},
        {"coin shop card",
         [] { return RecordBytes::Encode(*ItemRequests::BuyCoinShopCard(3, 2451, 800, kBalances)->GetRequestInfo()); },
         {{843, 3}, {302, 2451}, {366, 800}, {5, 1}}},
        {"special shop",
         [] { return RecordBytes::Encode(*ItemRequests::SpecialShop(6, 2, kBalances)->GetRequestInfo()); },
         {{511, 6}, {101, 2}, {5, 1}}},
    };
    // EXPECT lets the loop go on after a mismatch, and the case's name tells which header differs.
    for (const Case& c : cases)
        EXPECT_EQ(c.header(), PropHex(c.expected)) << c.what;
    // Four bytes of count and six for each of three properties (a two-byte key, a four-byte value)
    // make 4 + 3 * 6 = 22.
    EXPECT_EQ(ItemRequests::Shop(3, 2)->Size(), 22);
    EXPECT_EQ(RecordBytes::Encode(*ItemRequests::GachaRun(2, 1, 40, 1, false, kBalances)->GetMoneyInfo()), kMoney);
}

TEST(ItemRequests, PurchaseHandOverCarriesItsTextsInUtf8) {
    StorePurchase purchase;
    purchase.storeCode = u"gem_10";
    purchase.receipt = u"\u00e9";
    // The signature is left as the struct starts it, yet it still takes its place among the texts
    // expected below.
    const auto request = ItemRequests::ShopProductBuy(purchase, 2, kBalances);
    const std::string texts = Join({"03 00 00 00", "0B 02 02 00 00 00 C3 A9", "0A 02 00 00 00 00",
                                    "09 02 06 00 00 00 67 65 6D 5F 31 30"});
    EXPECT_EQ(RecordBytes::Encode(*request), Join({PropHex({{101, 2}, {5, 1}}), kMoney, texts}))
        << "product 0 sends no product_no; receipt, signature, store code in that order";
    // The header has two properties, 4 + 2 * 6 = 16, and the money record six, 4 + 6 * 6 = 40.
    // Then come the text count, 4, and three texts of six bytes plus their content: 6 + 2, 6 + 0
    // and 6 + 6. Counting UTF-16 units instead would give the receipt one byte too few.
    EXPECT_EQ(request->Size(), 16 + 40 + 4 + 8 + 6 + 12) << "the receipt's size counts its two bytes";

    // A product number other than 0 adds property 511, ahead of the platform and compressing.
    purchase.productNo = 4;
    EXPECT_EQ(RecordBytes::Encode(*ItemRequests::ShopProductBuy(purchase, 2, kBalances)->GetRequestInfo()),
              PropHex({{511, 4}, {101, 2}, {5, 1}}));
}

TEST(ItemRules, ScoutKindsMissingFromTheTableCostNothingAndSendNothing) {
    const auto scouts = NormalScoutOnly();
    EXPECT_EQ(ItemRules::ScoutPrice(*scouts, 10901), 500);
    EXPECT_EQ(ItemRules::ScoutBonus(*scouts, 10901), 2);
    // A missing kind reads as 0 for both price and bonus, so a caller can't tell it from a free
    // kind by the price alone; the null request below is what marks it.
    EXPECT_EQ(ItemRules::ScoutPrice(*scouts, 10902), 0);
    EXPECT_EQ(ItemRules::ScoutBonus(*scouts, 10902), 0);
    EXPECT_EQ(ItemRequests::ScoutRun(*scouts, 10902, kBalances), nullptr);
}

TEST(ItemRules, DrawSequenceTakesTheKeysBetweenTheCardBounds) {
    player_answer_info header;
    // The keys sit on and around both bounds. 1000 and 9999 are themselves left out, 302 lies
    // below, and 1001 and 9998 remain. Storing key + 1 keeps a key from passing for its value.
    for (int16_t key : {1000, 1001, 302, 9998, 9999})
        header.SetPropTable(key, key + 1);
    EXPECT_EQ(ItemRules::DrawSequence(header), (std::vector<std::pair<int16_t, int32_t>>{{1001, 1002}, {9998, 9999}}));
}

TEST(ItemRules, BadgePrizeTakesTheLastOfTicketMoneyAndCard) {
    gc_ls_player_badge_gacha_run_ans answer;
    answer.SetResult(1);
    // The sources are added to one answer step by step and none is removed, so a later check shows
    // a source winning over those still present.
    answer.GetAnswerInfo()->SetPropTable(309, 16024);
    answer.GetAnswerInfo()->SetPropTable(390, 3);
    EXPECT_EQ(ItemRules::ReadBadgePrize(answer).key, 16024);
    // Property 314 is set along with 315, and the prize must be the 315 entry with its 500.
    answer.GetMoneyInfo()->SetPropTable(314, 7);
    answer.GetMoneyInfo()->SetPropTable(315, 500);
    BadgePrize prize = ItemRules::ReadBadgePrize(answer);
    EXPECT_EQ(std::make_pair(prize.key, prize.count), std::make_pair(315, 500)) << "stars are no prize";
    // The card's row key becomes the prize key and its property 651 the count, although the ticket
    // and the money are still in the answer.
    answer.GetCardTableInfo()->SetCardTable(2451, WireHex::Filled<player_card_info>({{651, 2}}));
    prize = ItemRules::ReadBadgePrize(answer);
    EXPECT_EQ(std::make_pair(prize.key, prize.count), std::make_pair(2451, 2));
    // The answer keeps all its prizes, but a result other than success must yield key 0 and count
    // 0, with the result passed on.
    answer.SetResult(23401);
    prize = ItemRules::ReadBadgePrize(answer);
    EXPECT_EQ(std::make_tuple(prize.result, prize.key, prize.count), std::make_tuple(23401, 0, 0));
}

TEST(ItemRules, PracticeItemsAreFreeAndOpenOffersMarkTheCoinShop) {
    // Modes 499 and 500 lose their price and 490 keeps its 300. PlayerItems sends 499 as 490, so
    // pricing needs the mode the client holds; with the mode sent, practice items would keep their
    // price.
    for (const auto& [mode, cost] : std::vector<std::pair<int32_t, int32_t>>{{499, 0}, {500, 0}, {490, 300}}) {
        game_shop_item_table_info items;
        items.SetItemTable(1, WireHex::Filled<game_shop_item_info>({{513, 300}}));
        ItemRules::PriceItemsForMode(items, mode);
        std::shared_ptr<game_shop_item_info> item;
        // ASSERT ends the test here if the row is missing, as the next line goes through the
        // pointer.
        ASSERT_TRUE(items.GetItemTable(1, item));
        EXPECT_EQ(item->GetPropTable(513), cost) << mode;
    }
    player_card_coin_shop_table_info shop;
    EXPECT_FALSE(ItemRules::CoinShopHasNewOffer(shop, 10));
    // Row 1 has 841 at 5 but also 842 at 1, and it must not count: at level 9 it would be within
    // reach, yet the last check expects no offer. Row 2, with 841 at 10, decides both results.
    shop.SetCoinShopTable(1, WireHex::Filled<player_card_coin_shop_info>({{841, 5}, {842, 1}}));
    shop.SetCoinShopTable(2, WireHex::Filled<player_card_coin_shop_info>({{841, 10}}));
    EXPECT_TRUE(ItemRules::CoinShopHasNewOffer(shop, 10)) << "open at the player's own level";
    EXPECT_FALSE(ItemRules::CoinShopHasNewOffer(shop, 9));
}

} // namespace item_request_tests
} // namespace brask::protocol
