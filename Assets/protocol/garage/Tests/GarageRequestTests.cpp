// Assets/protocol/garage/Tests/GarageRequestTests.cpp
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/GarageRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_request_tests {

// The six balances stand in the same order as the properties of kMoneyHex: 3 goes under 314, 1500
// under 315, 20 under 725, 0 under 321, 2 under 320 and 9 under 730.
const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};
const std::string kMoneyHex = WireHex::PropHex({{314, 3}, {315, 1500}, {725, 20}, {321, 0}, {320, 2}, {730, 9}});

// Lists the keys in table order, which is the order they were set in, so comparing the result
// checks both the set of keys and their order.
std::vector<int16_t> HeaderKeys(const player_request_info& header) {
    std::vector<int16_t> keys;
    for (const auto& entry : header.GetPropTable())
        keys.push_back(entry.first);
    return keys;
}

// Pins the header of each operation. The order belongs to the operation: tuning puts 366 before
// 303, while fuel puts 303 before 366.
TEST(GarageRequests, HeadersHoldTheOperationKeysWithCompressingLast) {
    const player_card_table_info none;
    struct Case {
        const char* what;
        // Shared ownership keeps the header alive after the temporary request it was taken from is
        // gone.
        std::shared_ptr<player_request_info> header;
        std::vector<int16_t> keys;
    };
    // A booster of 0 leaves out key 872 altogether, whereas the empty second seat of the crew set
    // still gets its key 689. The collection has no keys of its own, so its header is down to
    // compressing.
    const Case cases[] = {
        {"car make", GarageRequests::CarMake(1011, kBalances)->GetRequestInfo(), {652, 5}},
        {"tuning", GarageRequests::CarTune(1011, 300, {}, none, kBalances)->GetRequestInfo(), {366, 303, 5}},
        {"cap raise", GarageRequests::CarLimit(3021, 50, 3022, kBalances)->GetRequestInfo(), {366, 303, 652, 5}},
        {"break", GarageRequests::CarSplit(3021, kBalances)->GetRequestInfo(), {303, 5}},
        {"card sale", GarageRequests::CardSell(70, {}, none, kBalances)->GetRequestInfo(), {370, 5}},
        {"fuel", GarageRequests::GasolineCharge(1011, 10, 1, kBalances)->GetRequestInfo(), {303, 366, 725, 5}},
        {"crew sale", GarageRequests::CrewSell(40, 13401, kBalances)->GetRequestInfo(), {370, 681, 5}},
        {"compound", GarageRequests::CardCompound(80, {}, none, kBalances)->GetRequestInfo(), {366, 5}},
        {"evolve without booster", GarageRequests::CardEvolve(1011, 90, 2, 0, kBalances)->GetRequestInfo(), {366, 303, 871, 5}},
        {"evolve with booster", GarageRequests::CardEvolve(1011, 90, 2, 6, kBalances)->GetRequestInfo(), {366, 303, 871, 872, 5}},
        {"title car", GarageRequests::TitleCarSet(1011, kBalances)->GetRequestInfo(), {555, 5}},
        {"crew set", GarageRequests::CrewSet({11101, 0, 13101, 14101}, kBalances)->GetRequestInfo(), {688, 689, 690, 691, 5}},
        {"collection", GarageRequests::CarCollection(kBalances)->GetRequestInfo(), {5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderKeys(*c.header), c.keys) << c.what;
        // Key 5 is compressing, which GameRequest sets to 1 after the operation's keys.
        EXPECT_EQ(c.header->GetPropTable(5), 1) << c.what;
    }
}

TEST(GarageRequests, CarMakeEncodesHeaderThenTheSixBalances) {
    const auto request = GarageRequests::CarMake(1011, kBalances);
    // Two header properties take 16 bytes and the six balances 40, which makes 56.
    RecordBytes::ExpectFixtures({{"car make for card 1011", [&] { return request; },
                                  WireHex::Join({WireHex::PropHex({{652, 1011}, {5, 1}}), kMoneyHex}), 56}});
    EXPECT_NE(GarageRequests::CarSplit(1, kBalances)->GetMoneyInfo(), request->GetMoneyInfo())
        << "a money record is built afresh for each request";
}

// Covers the three ways a card can enter the raw table: owned with a count, owned without one, and
// not owned.
TEST(GarageRequests, RawCardTableCopiesOwnedRecordsWithTheCountToSpend) {
    player_card_table_info owned;
    auto card = player_card_info::New();
    card->SetPropTable(651, 5);
    // Set after 651, so that the copy shows whether the count is replaced in place or moved to the
    // end.
    card->SetPropTable(900, 7);
    owned.SetCardTable(2035, card);
    auto other = player_card_info::New();
    other->SetPropTable(900, 1);
    owned.SetCardTable(1011, other);

    // For 2035 the held count 5 becomes 3 in its old place. For 1011, which has no count, 651 is
    // added after 900. Card 4001 is not owned and goes out with the count 2 alone. The entries
    // keep the order of the list.
    const auto request = GarageRequests::CarTune(1011, 300, {{2035, 3}, {1011, 1}, {4001, 2}}, owned, kBalances);
    const auto& raw = *request->GetRawCardTableInfo();
    EXPECT_EQ(RecordBytes::Encode(raw), WireHex::Join({"03 00 00 00", WireHex::Le(2035, 2), WireHex::PropHex({{651, 3}, {900, 7}}),
                                                       WireHex::Le(1011, 2), WireHex::PropHex({{900, 1}, {651, 1}}),
                                                       WireHex::Le(4001, 2), WireHex::PropHex({{651, 2}})}));
    // The builder must write into copies: the count to spend is not the count held, and writing it
    // through the shared record would corrupt the client's own table.
    EXPECT_EQ(card->GetPropTable(651), 5) << "the owned record keeps its count";
    EXPECT_EQ(other->GetPropTable().Count(), 1u);
}

// The first flag decides before the second: with both set the card is 3999. Without it, the second
// flag chooses 3022 for car 3021, and with neither the car's own number is the card.
TEST(GarageRequests, CapRaiseSpendsJokerUniqueOrOwnCard) {
    EXPECT_EQ(GarageRequests::CapRaiseCard(3021, false, true), 3022);
    EXPECT_EQ(GarageRequests::CapRaiseCard(3021, false, false), 3021);
    EXPECT_EQ(GarageRequests::CapRaiseCard(3021, true, true), 3999);
}

} // namespace garage_request_tests
} // namespace brask::protocol
