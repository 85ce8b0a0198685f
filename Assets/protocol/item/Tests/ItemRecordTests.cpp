// Assets/protocol/item/Tests/ItemRecordTests.cpp
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace item_record_tests {

using Props = WireHex::Props;
// These give the shared helpers short local names; Filled below needs a wrapper instead, because a
// variable cannot hold a whole function template.
const auto Cut = WireHex::Cut;
const auto Join = WireHex::Join;
const auto PropHex = WireHex::PropHex;

template <typename R>
std::shared_ptr<R> Filled(const Props& props) {
    return WireHex::Filled<R>(props);
}
const auto Zeros = WireHex::Zeros;

// Six properties of 6 bytes after a 4-byte count make the 40 bytes expected for this kind below.
const Props kScoutKind = {{683, 10901}, {512, 315}, {513, 500}, {693, 1}, {694, 16024}, {695, 2}};

// Each row gives a name, a function that builds the record, its expected bytes and its expected
// size. Numbers are little-endian, so key 315 is 3B 01. A property is a 2-byte key and a 4-byte
// value, and each table starts with a 4-byte count, so two properties take 4 + 6 + 6 = 16 bytes.
TEST(ItemRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        {"coin then trophy, in insertion order",
         [] {
             // Key 315 goes in before the smaller 314, so an encoder that sorted its keys would
             // fail this row.
             auto items = game_item_info::New();
             items->SetItemTable(315, 1500);
             items->SetItemTable(314, 3);
             return items;
         },
         "02 00 00 00 3B 01 DC 05 00 00 3A 01 03 00 00 00", 16},
        {"fresh limited offer: two counts and an empty bundle", [] { return game_limited_item_info::New(); },
         "00 00 00 00 00 00 00 00 00 00 00 00", 12},
        {"limited offer with product, store code and trophies",
         [] {
             // The 34 bytes are 10 for the property, 14 for the text (count 4, key 2, length 4,
             // two units of 2 bytes) and 10 for the item bundle.
             auto offer = game_limited_item_info::New();
             offer->SetPropTable(511, 7);
             offer->SetTextTable(521, u"ab");
             offer->GetItemInfo()->SetItemTable(314, 2);
             return offer;
         },
         Join({PropHex({{511, 7}}), "01 00 00 00 09 02", WireHex::Utf16("ab"), PropHex({{314, 2}})}), 34},
        Fresh<game_gacha_info>("fresh gacha: four counts", 16),
        {"gacha with grades [3, 4], car 2451 and a three-unit title",
         [] {
             // The size adds up in wire order: four counts take 16, the property 6, two grades 4,
             // one car 2, and the title 12 with its key, length and three units.
             auto gacha = Filled<game_gacha_info>({{219, 5}});
             gacha->AddGradeList(3);
             gacha->AddGradeList(4);
             gacha->AddCardList(2451);
             gacha->SetTextTable(576, u"New");
             return gacha;
         },
         Join({PropHex({{219, 5}}), "02 00 00 00 03 00 04 00", "01 00 00 00 93 09", "01 00 00 00 40 02",
               WireHex::Utf16("New")}),
         16 + 6 + 4 + 2 + 12},
        {"gacha table of one fresh gacha under 1",
         [] {
             auto table = game_gacha_table_info::New();
             table->SetGachaTable(1, game_gacha_info::New());
             return table;
         },
         Join({"01 00 00 00 01 00", Zeros(16)}), 22},
        Fresh<game_gacha_pool_info>("fresh gacha pool: five counts", 20),
        Fresh<game_gacha_pool_table_info>("fresh pool table", 4),
        {"pool with one ratio record of one property",
         [] {
             // The ratio table is the third of the pool's five parts, hence two empty counts
             // before it and two after it.
             auto pool = game_gacha_pool_info::New();
             pool->SetCardRatioTable(2, Filled<game_card_ratio_info>({{1, 50}}));
             return pool;
         },
         Join({Zeros(8), "01 00 00 00 02 00", PropHex({{1, 50}}), Zeros(8)}), 32},
        Fresh<game_badge_gacha_info>("fresh badge gacha: three zero scalars and an empty bundle", 14),
        {"badge gacha with ratio 5 and 100 coins",
         [] {
             // The ratio takes 2 bytes and the other two scalars 4 each, so the bundle begins at
             // byte 10.
             auto entry = game_badge_gacha_info::New();
             entry->SetRatio(5);
             entry->GetItemInfo()->SetItemTable(315, 100);
             return entry;
         },
         Join({"05 00", Zeros(8), PropHex({{315, 100}})}), 20},
        {"badge list of two fresh entries",
         [] {
             // A list writes no keys between its entries, so two fresh ones of 14 bytes follow the
             // count directly.
             auto list = game_badge_gacha_list_info::New();
             list->AddListInfo(game_badge_gacha_info::New());
             list->AddListInfo(game_badge_gacha_info::New());
             return list;
         },
         Join({"02 00 00 00", Zeros(28)}), 32},
        Fresh<game_scout_info>("fresh scout kind", 4),
        {"scout kind of six properties", [] { return Filled<game_scout_info>(kScoutKind); }, PropHex(kScoutKind), 40},
        Fresh<game_scout_const_info>("fresh scout constants: its count and the crew table's", 8),
        Fresh<game_shop_product_info>("fresh shop product: two counts", 8),
        {"product with one property and a six-unit text",
         [] {
             auto product = Filled<game_shop_product_info>({{513, 1200}});
             product->SetTextTable(521, u"gem_10");
             return product;
         },
         Join({PropHex({{513, 1200}}), "01 00 00 00 09 02", WireHex::Utf16("gem_10")}), 32},
        {"shop item with cost and goods", [] { return Filled<game_shop_item_info>({{513, 300}, {514, 7}}); },
         PropHex({{513, 300}, {514, 7}}), 16},
        {"shop item table holding it alone",
         [] {
             auto table = game_shop_item_table_info::New();
             table->SetItemTable(1, Filled<game_shop_item_info>({{513, 300}, {514, 7}}));
             return table;
         },
         Join({"01 00 00 00 01 00", PropHex({{513, 300}, {514, 7}})}), 22},
        Fresh<game_exchange_ticket_pool_info>("fresh exchange pool", 8),
        {"exchange pool table of one fresh pool",
         [] {
             auto table = game_exchange_ticket_pool_table_info::New();
             table->SetTableInfo(3, game_exchange_ticket_pool_info::New());
             return table;
         },
         Join({"01 00 00 00 03 00", Zeros(8)}), 14},
        {"exchange pool with one ratio entry of one property",
         [] {
             auto pool = game_exchange_ticket_pool_info::New();
             pool->SetCardRatioTable(1, Filled<game_card_ratio_info>({{9, 1}}));
             return pool;
         },
         Join({Zeros(4), "01 00 00 00 01 00", PropHex({{9, 1}})}), 20},
        {"coin shop offer open from level 3", [] { return Filled<player_card_coin_shop_info>({{841, 3}}); },
         PropHex({{841, 3}}), 10},
        {"special shop answer with a non-ASCII store code",
         [] {
             // The length before the text counts UTF-16 units, not bytes: one unit, then E9 00.
             auto answer = gc_ls_player_special_shop_ans::New();
             answer->SetResult(1);
             answer->SetTextTable(521, u"\u00e9");
             return answer;
         },
         Join({"01 00", Zeros(4), "01 00 00 00 09 02 01 00 00 00 E9 00"}), 2 + 4 + 4 + 2 + 6},
    });
}

TEST(ItemRecords, ReadingKeepsTheAmountsTheBodyDoesNotName) {
    // Decoding adds to what the record already holds. The body names just 314, so 315 keeps its 10
    // and stays first when the record is encoded again.
    game_item_info items;
    items.SetItemTable(315, 10);
    ASSERT_TRUE(RecordBytes::Decode(items, "01 00 00 00 3A 01 05 00 00 00"));
    EXPECT_EQ(items.GetItemTable(315), 10);
    EXPECT_EQ(items.GetItemTable(314), 5);
    EXPECT_EQ(RecordBytes::Encode(items), "02 00 00 00 3B 01 0A 00 00 00 3A 01 05 00 00 00");

    // The offer reads its bundle into the record it holds, and a bundle cut short fails the offer.
    game_limited_item_info offer;
    const auto bundle = offer.GetItemInfo();
    // The bundle announces one amount for key 314 but carries two of its four value bytes. Even
    // after the failure the offer holds the same bundle object, so a pointer taken earlier stays
    // current.
    EXPECT_FALSE(RecordBytes::Decode(offer, "00 00 00 00 00 00 00 00 01 00 00 00 3A 01 05 00"));
    EXPECT_EQ(offer.GetItemInfo(), bundle);
}

TEST(ItemRecords, CountsPastTheBytesLeftFailBeforeAnyElementIsRead) {
    // Cars announced three, two sent: the read fails and the list keeps what it held.
    game_gacha_info gacha;
    // The 77 is put in first so that a list left alone can be told from one that was cleared.
    gacha.AddCardList(77);
    EXPECT_FALSE(RecordBytes::Decode(gacha, Join({Zeros(8), "03 00 00 00 93 09 94 09"})));
    EXPECT_EQ(gacha.GetCardList(), std::vector<int16_t>{77});

    game_gacha_pool_info pool;
    // Twelve zero bytes pass the first three counts. The card list then announces three numbers, 6
    // bytes, with 4 left.
    EXPECT_FALSE(RecordBytes::Decode(pool, Join({Zeros(12), "03 00 00 00 01 00 02 00"})));
    EXPECT_TRUE(pool.GetCardList().empty());

    game_badge_gacha_list_info list;
    // One whole 14-byte entry is present, yet the list stays empty: two entries need at least 28
    // bytes, so the count is refused before the first is read.
    EXPECT_FALSE(RecordBytes::Decode(list, Join({"02 00 00 00", Zeros(14)})));
    EXPECT_TRUE(list.GetListInfo().empty());
}

TEST(ItemRecords, CutShortReadsFalseKeepingWhatWasRead) {
    // A scout table whose second kind is cut short keeps the first.
    const std::string scouts = Join({"02 00 00 00", "D5 2A", PropHex({{513, 500}}), "D6 2A", PropHex({{513, 900}})});
    game_scout_table_info table;
    // The cut keeps the count, the whole first kind of 12 bytes, and 6 bytes of the second: its
    // key and its property count, but not the property.
    EXPECT_FALSE(RecordBytes::Decode(table, Cut(scouts, 4 + 12 + 6)));
    std::shared_ptr<game_scout_info> kind;
    ASSERT_TRUE(table.GetScoutTable(10965, kind));
    EXPECT_EQ(kind->GetPropTable(513), 500);
    // A failed lookup also sets the pointer to null, so the first kind does not linger in it.
    EXPECT_FALSE(table.GetScoutTable(10966, kind));
    EXPECT_EQ(kind, nullptr);

    // A title running past the end fails the gacha; the constants fail with their crew table.
    game_gacha_info gacha;
    // The title announces three units, 6 bytes, and a single unit follows.
    EXPECT_FALSE(RecordBytes::Decode(gacha, Join({Zeros(12), "01 00 00 00 40 02 03 00 00 00 4E 00"})));
    game_scout_const_info constants;
    // The crew table announces one member and gives its key, but the bytes end before the member's
    // own record.
    EXPECT_FALSE(RecordBytes::Decode(constants, Join({Zeros(4), "01 00 00 00 01 00"})));

    // The special shop's store code is UTF-16: an unpaired surrogate survives the round trip.
    gc_ls_player_special_shop_ans answer;
    // The text is the lone surrogate D800 followed by the letter A. Checking or converting the
    // text on reading could change it, so the bytes are compared again after encoding.
    const std::string lone = Join({"01 00", Zeros(4), "01 00 00 00 09 02 02 00 00 00 00 D8 41 00"});
    ASSERT_TRUE(RecordBytes::Decode(answer, lone));
    // The literal is split in two because A is also a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(answer.GetTextTable(521), std::u16string(u"\xD800" u"A"));
    EXPECT_EQ(RecordBytes::Encode(answer), lone);
    EXPECT_EQ(answer.GetTextTable(520), u"");
}

TEST(ItemRecords, RepeatedKeysKeepTheLaterEntryInWireOrder) {
    player_card_coin_shop_table_info shop;
    // Key 4 appears twice, with levels 1 and 9. The second replaces the first, leaving one entry
    // at 9.
    ASSERT_TRUE(RecordBytes::Decode(shop, Join({"02 00 00 00", "04 00", PropHex({{841, 1}}), "04 00",
                                                 PropHex({{841, 9}})})));
    ASSERT_EQ(shop.GetCoinShopTable().Count(), 1u);
    std::shared_ptr<player_card_coin_shop_info> offer;
    ASSERT_TRUE(shop.GetCoinShopTable(4, offer));
    EXPECT_EQ(offer->GetPropTable(841), 9);

    game_shop_product_table_info products;
    // The keys arrive as 3, 1, 2 and must be walked in that order; a sorted table would give 1, 2,
    // 3.
    ASSERT_TRUE(RecordBytes::Decode(products, Join({"03 00 00 00", "03 00", Zeros(8), "01 00", Zeros(8), "02 00",
                                                     Zeros(8)})));
    std::vector<int16_t> order;
    for (const auto& [number, product] : products.GetInfoTable())
        order.push_back(number);
    EXPECT_EQ(order, (std::vector<int16_t>{3, 1, 2}));
}

TEST(ItemRecords, ClonesShareNestedRecordsAndArraysAppend) {
    game_badge_gacha_info source;
    source.GetItemInfo()->SetItemTable(315, 100);
    game_badge_gacha_info merged;
    merged.MergeFrom(source);
    // The merge took over the pointer and not a copy of the bundle, so emptying it through the
    // source empties it for the merged entry too.
    source.GetItemInfo()->Clear();
    EXPECT_EQ(merged.GetItemInfo()->GetItemTable(315), 0) << "the entries share one bundle";

    game_gacha_info one;
    one.AddGradeList(1);
    game_gacha_info other;
    other.AddGradeList(3);
    other.AddGradeList(4);
    // Lists are joined on a merge, not replaced: 1 followed by 3 and 4.
    one.MergeFrom(other);
    EXPECT_EQ(one.GetGradeList(), (std::vector<int16_t>{1, 3, 4}));

    game_shop_product_table_info products;
    products.SetInfoTable(1, Filled<game_shop_product_info>({{513, 100}}));
    game_shop_product_table_info copy;
    copy.MergeFrom(products);
    std::shared_ptr<game_shop_product_info> seen;
    ASSERT_TRUE(copy.GetInfoTable(1, seen));
    // The copied table points at the same product, so the 900 written here is what the original
    // table returns below.
    seen->SetPropTable(513, 900);
    ASSERT_TRUE(products.GetInfoTable(1, seen));
    EXPECT_EQ(seen->GetPropTable(513), 900);

    // Removal goes by identity: an equal product that is another object stays.
    game_shop_product_list_info list;
    auto held = game_shop_product_info::New();
    list.AddInfoList(held);
    // Adding one object twice makes two entries, and removing it afterwards takes out one of them.
    list.AddInfoList(held);
    list.RemoveInfoList(game_shop_product_info::New());
    EXPECT_EQ(list.GetInfoList().size(), 2u);
    list.RemoveInfoList(held);
    EXPECT_EQ(list.GetInfoList().size(), 1u);
}

} // namespace item_record_tests
} // namespace brask::protocol
