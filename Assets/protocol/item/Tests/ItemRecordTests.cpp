// Assets/protocol/item/Tests/ItemRecordTests.cpp
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/item/ItemClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace item_record_tests {

TEST(ItemRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        {"coin then trophy, in insertion order",
         [] {
             auto items = std::make_shared<game_item_info>();
             items->SetItemTable(315, 1500);
             items->SetItemTable(314, 3);
             return items;
         },
         "02 00 00 00 3B 01 DC 05 00 00 3A 01 03 00 00 00", 16},
        {"fresh limited offer: two counts and an empty bundle", [] { return std::make_shared<game_limited_item_info>(); },
         "00 00 00 00 00 00 00 00 00 00 00 00", 12},
        {"limited offer with product, store code and trophies",
         [] {
             auto offer = std::make_shared<game_limited_item_info>();
             offer->SetPropTable(511, 7);
             offer->SetTextTable(521, u"ab");
             offer->GetItemInfo()->SetItemTable(314, 2);
             return offer;
         },
         WireHex::Join({WireHex::PropHex({{511, 7}}), "01 00 00 00 09 02", WireHex::Utf16("ab"),
                        WireHex::PropHex({{314, 2}})}),
         34},
    });
}

TEST(ItemRecords, ReadingKeepsTheAmountsTheBodyDoesNotName) {
    game_item_info items;
    items.SetItemTable(315, 10);
    ASSERT_TRUE(RecordBytes::Decode(items, "01 00 00 00 3A 01 05 00 00 00"));
    EXPECT_EQ(items.GetItemTable(315), 10);
    EXPECT_EQ(items.GetItemTable(314), 5);
    EXPECT_EQ(RecordBytes::Encode(items), "02 00 00 00 3B 01 0A 00 00 00 3A 01 05 00 00 00");

    // The offer reads its bundle into the record it holds, and a bundle cut short fails the offer.
    game_limited_item_info offer;
    const auto bundle = offer.GetItemInfo();
    EXPECT_FALSE(RecordBytes::Decode(offer, "00 00 00 00 00 00 00 00 01 00 00 00 3A 01 05 00"));
    EXPECT_EQ(offer.GetItemInfo(), bundle);
}

} // namespace item_record_tests
} // namespace brask::protocol
