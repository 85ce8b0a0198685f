// Assets/protocol/account/Tests/TableRecordTests.cpp
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/cup/game_cup_no_table_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace brask::protocol {
namespace {


// A count of 6, then the entries in the order FillCurrencies sets them: 321 (41 01) comes before
// 320 (40 01), so encoding by sorted key would not match.
constexpr const char* kSixCurrencies = "06 00 00 00 3A 01 01 00 00 00 3B 01 02 00 00 00 D5 02 03 00 00 00 "
                                       "41 01 04 00 00 00 40 01 05 00 00 00 DA 02 06 00 00 00";

// The currencies as the player data manager builds them: trophy, coin, gasoline, clan badge,
// gacha point, clover.
void FillCurrencies(player_money_info& money) {
    // Values run from 1 to 6, so two currencies in each other's place would change the bytes.
    int32_t value = 1;
    for (int16_t key : {314, 315, 725, 321, 320, 730})
        money.SetPropTable(key, value++);
}

// No space at either end: Zeros(3) is "00 00 00". A caller that puts it next to other bytes adds
// the space itself.
std::string Zeros(int count) {
    std::string hex;
    for (int i = 0; i < count; ++i)
        hex += i == 0 ? "00" : " 00";
    return hex;
}

// The record is kept as a function and built inside the loop, next to the checks that use it.
struct Fixture {
    const char* what;
    std::function<std::shared_ptr<Tovrel::Wave::IObjectBase>()> build;
    std::string hex;
};

// Holds a copy of the filling function and makes a new record at each call, so no state is shared
// between fixtures.
template <typename Record>
std::function<std::shared_ptr<Tovrel::Wave::IObjectBase>()> Built(std::function<void(Record&)> fill) {
    return [fill]() {
        auto record = Record::New();
        fill(*record);
        return record;
    };
}

// Each record at its wire size, against bytes built by hand.
TEST(TableRecords, EncodeToHandBuiltBytes) {
    // Two text forms occur below. The configuration and country texts are UTF-8 with a length in
    // bytes, so the single character U+00E9 has length 2 and bytes C3 A9. Notice, spot-event and
    // invitation texts are UTF-16 with a length in characters.
    const Fixture fixtures[] = {
        {"configuration request", Built<gc_ls_game_config_req>([](auto& r) { r.GetRequestInfo()->SetPropTable(5, 1); }),
         "01 00 00 00 05 00 01 00 00 00"},
        {"constant-table request",
         Built<gc_ls_game_const_table_req>([](auto& r) { r.GetRequestInfo()->SetPropTable(5, 1); }),
         "01 00 00 00 05 00 01 00 00 00"},
        {"empty configuration", Built<game_config_info>([](auto&) {}), Zeros(8)},
        {"empty constant-table answer", Built<gc_ls_game_const_table_ans>([](auto& r) { r.SetResult(1); }),
         "01 00 " + Zeros(48)},
        {"configuration answer with version and checksum", Built<gc_ls_game_config_ans>([](auto& r) {
             r.SetResult(1);
             // 801 and 802 are written 21 03 and 22 03. The four zero bytes after them are the
             // empty text table of the nested configuration, which is encoded even when it holds
             // nothing.
             r.GetConfigInfo()->SetPropTable(801, 3);
             r.GetConfigInfo()->SetPropTable(802, 1);
         }),
         "01 00 00 00 00 00 02 00 00 00 21 03 03 00 00 00 22 03 01 00 00 00 00 00 00 00"},
        {"configuration text in UTF-8", Built<game_config_info>([](auto& r) { r.SetTextTable(1, u"\u00e9"); }),
         "00 00 00 00 01 00 00 00 01 00 02 00 00 00 C3 A9"},
        {"level record", Built<game_player_level_info>([](auto& r) { r.SetPropTable(312, 0); }),
         "01 00 00 00 38 01 00 00 00 00"},
        {"two levels", Built<game_player_level_table_info>([](auto& r) {
             // Each entry is the level as its key and then a whole record with a count of its own.
             // Level 1 starts at 0, and that zero is still written as an entry.
             for (int16_t level : {1, 2}) {
                 auto record = game_player_level_info::New();
                 record->SetPropTable(312, level == 1 ? 0 : 100);
                 r.SetLevelTable(level, record);
             }
         }),
         "02 00 00 00 01 00 01 00 00 00 38 01 00 00 00 00 02 00 01 00 00 00 38 01 64 00 00 00"},
        {"amateur achievement entry", Built<game_amateur_achieve_table_info>([](auto& r) {
             // Integers and items are separate tables, each with its own count, so key 1 in one
             // and key 314 in the other don't mix.
             r.SetPropTable(1, 2);
             r.SetItemTable(314, 30);
         }),
         "01 00 00 00 01 00 02 00 00 00 01 00 00 00 3A 01 1E 00 00 00"},
        {"daily reward of an empty item record", Built<game_daily_reward_table_info>([](auto& r) {
             // An empty nested record still takes four bytes for its count, so the entry is 01 00
             // and four zeros.
             r.SetItemTable(1, game_item_info::New());
         }),
         "01 00 00 00 01 00 00 00 00 00"},
        {"notice", Built<game_notice_info>([](auto& r) {
             r.SetPropTable(15203, 7);
             // The message is a single text and not a table: its length follows the integer table
             // with no count or key before it. Length 3 stands for six bytes.
             r.SetNoticeMessage(u"abc");
         }),
         "01 00 00 00 63 3B 07 00 00 00 03 00 00 00 61 00 62 00 63 00"},
        {"spot event", Built<game_spot_event_info>([](auto& r) {
             r.SetPropTable(1, 2);
             // Here the text does sit in a table, so a count of 1 and the key 03 00 come before
             // the length, unlike the notice message above.
             r.SetTextTable(3, u"abc");
         }),
         "01 00 00 00 01 00 02 00 00 00 01 00 00 00 03 00 03 00 00 00 61 00 62 00 63 00"},
        {"spot lists by number, one empty", Built<game_spot_event_table_info>([](auto& r) {
             // The list under key 4 has no entries, but its zero count must be written for the
             // reader to find the end of the entry.
             r.SetInfoTable(4, game_spot_event_list_info::New());
         }),
         "01 00 00 00 04 00 00 00 00 00"},
        {"language table, one empty entry", Built<game_lang_table_info>([](auto& r) {
             r.SetLangTable(1, game_lang_info::New());
         }),
         "01 00 00 00 01 00 00 00 00 00"},
        {"country texts in UTF-8", Built<game_country_info>([](auto& r) { r.SetTextTable(2, u"\u00e9"); }),
         "00 00 00 00 01 00 00 00 02 00 02 00 00 00 C3 A9"},
        {"notice-message request", Built<gc_ls_player_notice_message_req>([](auto& r) {
             // 15200 is 0x3B60, written 60 3B. The trailing zeros are an empty table after the
             // header.
             r.GetRequestInfo()->SetPropTable(15200, 5);
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         "02 00 00 00 60 3B 05 00 00 00 05 00 01 00 00 00 00 00 00 00"},
        {"event-polling request", Built<gc_ls_player_event_polling_req>([](auto& r) {
             r.GetRequestInfo()->SetPropTable(855, 1);
             r.GetRequestInfo()->SetPropTable(111, 2);
             r.GetRequestInfo()->SetPropTable(3, 0);
             // The money is filled before the last header entry on purpose of order only in the
             // code; on the wire the whole header comes first, then the money.
             FillCurrencies(*r.GetMoneyInfo());
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         std::string("04 00 00 00 57 03 01 00 00 00 6F 00 02 00 00 00 03 00 00 00 00 00 05 00 01 00 00 00 ") +
             kSixCurrencies},
        {"event-polling request with the clan-list visit", Built<gc_ls_player_event_polling_req>([](auto& r) {
             r.GetRequestInfo()->SetPropTable(855, 0);
             r.GetRequestInfo()->SetPropTable(111, 2);
             r.GetRequestInfo()->SetPropTable(3, 1);
             FillCurrencies(*r.GetMoneyInfo());
             // The additional entry 15136 (20 3B) goes in before key 5, and the bytes keep it
             // there. The count rises from 4 to 5, and the money that follows is unchanged.
             r.GetRequestInfo()->SetPropTable(15136, 9);
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         std::string("05 00 00 00 57 03 00 00 00 00 6F 00 02 00 00 00 03 00 01 00 00 00 20 3B 09 00 00 00 "
                     "05 00 01 00 00 00 ") +
             kSixCurrencies},
        {"empty event-polling answer", Built<gc_ls_player_event_polling_ans>([](auto& r) { r.SetResult(1); }),
         "01 00 " + Zeros(28)},
        {"achievement request", Built<gc_ls_player_achieve_req>([](auto& r) {
             r.GetRequestInfo()->SetPropTable(5, 1);
             FillCurrencies(*r.GetMoneyInfo());
         }),
         std::string("01 00 00 00 05 00 01 00 00 00 ") + kSixCurrencies},
        {"achievement claim request", Built<gc_ls_player_achieve_confirm_req>([](auto& r) {
             // 504 is F8 01 and 560 is 30 02. Key 5 is set last and so encoded last, although it
             // is the smallest.
             r.GetRequestInfo()->SetPropTable(504, 12);
             r.GetRequestInfo()->SetPropTable(560, 3);
             r.GetRequestInfo()->SetPropTable(5, 1);
             FillCurrencies(*r.GetMoneyInfo());
         }),
         std::string("03 00 00 00 F8 01 0C 00 00 00 30 02 03 00 00 00 05 00 01 00 00 00 ") + kSixCurrencies},
        {"empty achievement answer", Built<gc_ls_player_achieve_ans>([](auto& r) { r.SetResult(1); }),
         "01 00 " + Zeros(24)},
        {"invitation reward request",
         Built<gc_ls_game_invite_gift_reward_table_req>([](auto& r) { r.GetRequestInfo()->SetPropTable(5, 1); }),
         "01 00 00 00 05 00 01 00 00 00"},
        {"reward steps, two items under three players", Built<game_invite_gift_reward_table_info>([](auto& r) {
             // The step holds plain integers by item key, with its own count of 2, and the table
             // refers to it by the key 3. So the bytes nest: count, key, inner count, then the two
             // items.
             auto step = game_invite_gift_reward_info::New();
             step->SetItemTable(315, 100);
             step->SetItemTable(5998, 1);
             r.SetRewardTable(3, step);
         }),
         "01 00 00 00 03 00 02 00 00 00 3B 01 64 00 00 00 6E 17 01 00 00 00"},
        {"invitation list request, two players", Built<gc_ls_player_invite_list_req>([](auto& r) {
             FillCurrencies(*r.GetMoneyInfo());
             // Eight different byte values show the order within a 64-bit number, lowest byte
             // first: 08 down to 01. The -1 beside it shows the sign. List entries have no keys,
             // only the count before them.
             r.AddPlayerNoList(0x0102030405060708);
             r.AddPlayerNoList(-1);
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         std::string("01 00 00 00 05 00 01 00 00 00 ") + kSixCurrencies +
             " 02 00 00 00 08 07 06 05 04 03 02 01 FF FF FF FF FF FF FF FF"},
        {"invitation list request, no players",
         Built<gc_ls_player_invite_list_req>([](auto& r) { r.GetRequestInfo()->SetPropTable(5, 1); }),
         "01 00 00 00 05 00 01 00 00 00 00 00 00 00 00 00 00 00"},
        {"buddy gift to player 7", Built<gc_ls_player_buddy_gift_req>([](auto& r) { r.SetPlayerNo(7); }),
         "00 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00"},
        {"store-code request", Built<gc_ls_game_store_code_req>([](auto& r) {
             r.GetRequestInfo()->SetPropTable(101, 11);
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         "02 00 00 00 65 00 0B 00 00 00 05 00 01 00 00 00"},
        {"store-code answer, codes of 2 and 3 bytes", Built<gc_ls_game_store_code_ans>([](auto& r) {
             r.SetResult(1);
             // Codes are written one byte per character, each with its own four-byte length, so
             // codes of unequal size can follow one another.
             r.AddStoreCodeList(u"ab");
             r.AddStoreCodeList(u"cde");
         }),
         "01 00 00 00 00 00 02 00 00 00 02 00 00 00 61 62 03 00 00 00 63 64 65"},
        {"rps answer, one entry", Built<gc_ls_game_rps_ans>([](auto& r) {
             r.SetResult(1);
             // This table's keys are four bytes wide: 70000 is 0x00011170, written 70 11 01 00,
             // and would not fit the two-byte keys of the other tables. The value -2 follows as FE
             // FF FF FF.
             r.SetRpsTable(70000, -2);
         }),
         "01 00 00 00 00 00 01 00 00 00 70 11 01 00 FE FF FF FF"},
        {"invitation records", Built<player_invite_table_info>([](auto& r) {
             auto invite = player_invite_info::New();
             // The player number is an eight-byte field ahead of the invitation's two tables: 9,
             // then an empty integer table, then the text "a" as 61 00.
             invite->SetPlayerNo(9);
             invite->SetTextTable(1, u"a");
             r.SetInviteTable(2, invite);
         }),
         "01 00 00 00 02 00 09 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 01 00 00 00 61 00"},
    };
    // The second encoding is compared with the hand-written hex and not with the first one, so
    // each direction is held to the same fixed bytes.
    for (const Fixture& fixture : fixtures) {
        const auto record = fixture.build();
        EXPECT_EQ(RecordBytes::Encode(*record), fixture.hex) << fixture.what;
        const auto decoded = record->NewInstance();
        EXPECT_TRUE(RecordBytes::Decode(*decoded, fixture.hex)) << fixture.what;
        EXPECT_EQ(RecordBytes::Encode(*decoded), fixture.hex) << fixture.what << ", decoded and encoded again";
    }
}

// The cache check sums the cached answer's bytes as signed 8-bit values: the empty answer with
// result 1 sums to 1, with result -1 (FF FF) to -2.
TEST(TableRecords, EmptyConstantTableAnswerSumsToItsResultBytes) {
    for (const auto& [result, sum] : {std::pair<int16_t, int32_t>{1, 1}, {-1, -2}}) {
        gc_ls_game_const_table_ans answer;
        answer.SetResult(result);
        // The 48 bytes after the result are zero and add nothing. With result -1 the two FF bytes
        // count as -1 each; summed as unsigned they would give 510.
        int32_t total = 0;
        for (uint8_t byte : Tovrel::Testing::FromHex(RecordBytes::Encode(answer)))
            total += static_cast<int8_t>(byte);
        EXPECT_EQ(total, sum) << result;
    }
}

// The cache file's path: the answer decoded and encoded again gives the same bytes, tables and
// their entry order included, and the crew open levels read back from the header.
TEST(TableRecords, ConstantTableAnswerReencodesByteForByte) {
    gc_ls_game_const_table_ans answer;
    answer.SetResult(1);
    // 20010 goes in before 20008, and the levels below in the order 3, 1, 2. Tables that sorted
    // their keys while decoding would then encode to different bytes.
    answer.GetAnswerInfo()->SetPropTable(20010, 30);
    answer.GetAnswerInfo()->SetPropTable(20008, 10);
    answer.GetCarCommonInfo()->SetPropTable(7, 8);
    for (int16_t level : {3, 1, 2}) {
        auto record = game_player_level_info::New();
        record->SetPropTable(312, level * 50);
        answer.GetPlayerLevelTableInfo()->SetLevelTable(level, record);
    }
    answer.GetCardTableInfo()->SetCardTable(1001, game_card_info::New());
    const std::string bytes = RecordBytes::Encode(answer);

    gc_ls_game_const_table_ans decoded;
    // Fatal on failure, because the checks below take the first element of a decoded table, which
    // must not be empty.
    ASSERT_TRUE(RecordBytes::Decode(decoded, bytes));
    EXPECT_EQ(RecordBytes::Encode(decoded), bytes);
    EXPECT_EQ(decoded.GetAnswerInfo()->GetPropTable(20008), 10);
    EXPECT_EQ(decoded.GetPlayerLevelTableInfo()->GetLevelTable().begin()->first, 3);
    EXPECT_EQ(decoded.GetCardTableInfo()->GetCardTable().Count(), 1u);

    decoded.Clear();
    // Two bytes of result and 48 bytes of empty tables, the same as a new answer. The nested
    // records are emptied and not dropped, so their getters still give a record after Clear.
    EXPECT_EQ(decoded.Size(), 50);
    EXPECT_NE(decoded.GetTrackTableInfo(), nullptr);
}

// The daily reward panel and the banner take the first entry in the order received.
TEST(TableRecords, DecodedTablesKeepTheOrderReceived) {
    // Key 5 is sent before key 2, so the first entry differs from the lowest key. Its record holds
    // item 1 with 2, and the record under key 2 is empty.
    game_daily_reward_table_info rewards;
    ASSERT_TRUE(RecordBytes::Decode(rewards, "02 00 00 00 05 00 01 00 00 00 01 00 02 00 00 00 02 00 00 00 00 00"));
    const auto& first = *rewards.GetItemTable().begin();
    EXPECT_EQ(first.first, 5);
    EXPECT_EQ(first.second->GetItemTable(1), 2);

    // Copying must keep the order too, since a reader of the copy takes its first entry in the
    // same way.
    const game_daily_reward_table_info copy(rewards);
    EXPECT_EQ(copy.GetItemTable().begin()->first, 5);

    // The first notice has an integer entry and the text "b", the second no integers and the text
    // "a". The order of the list is therefore neither alphabetical nor lost in the copy made
    // below.
    gc_ls_player_notice_message_ans notices;
    ASSERT_TRUE(RecordBytes::Decode(notices, "01 00 00 00 00 00 02 00 00 00 "
                                "01 00 00 00 63 3B 09 00 00 00 01 00 00 00 62 00 "
                                "00 00 00 00 01 00 00 00 61 00"));
    const game_notice_info_list list(*notices.GetNoticeInfoList());
    ASSERT_EQ(list.GetInfoList().size(), 2u);
    EXPECT_EQ(list.GetInfoList(0)->GetNoticeMessage(), u"b");
    EXPECT_EQ(list.GetInfoList(1)->GetPropTable(15205), 0) << "an absent expiry reads 0, already expired";
}

// The main screen keeps copies of the polling answer's tables; clearing the answer for the next
// request empties its own tables in place and leaves the shared item records to the copies.
TEST(TableRecords, CopiesOfAnAnswersTablesOutliveItsClear) {
    gc_ls_player_event_polling_ans answer;
    // After the result and the empty header come a cup entry, 1 with 3, and a reward entry, 5 with
    // a record holding item 1 with 2. The 16 zeros are four empty tables, which the decode needs
    // to succeed.
    ASSERT_TRUE(RecordBytes::Decode(answer, "01 00 00 00 00 00 01 00 00 00 01 00 03 00 00 00 "
                                            "01 00 00 00 05 00 01 00 00 00 01 00 02 00 00 00 " + Zeros(16)));
    // The copies have tables of their own but share the item records in them. Clear may therefore
    // empty the answer's reward table, but must not empty the item records it held, or the last
    // check would lose its 2.
    const game_daily_reward_table_info rewards(*answer.GetDailyRewardTable());
    const game_cup_no_table_info cups(*answer.GetCupNoInfo());
    // Kept so that the table can be compared and looked into after Clear, which shows that the
    // same object was emptied and not replaced.
    const auto table = answer.GetDailyRewardTable();
    answer.Clear();
    EXPECT_EQ(answer.GetDailyRewardTable(), table) << "cleared in place";
    EXPECT_TRUE(table->GetItemTable().Empty());
    EXPECT_EQ(cups.GetCupNoTable(1), 3);
    ASSERT_EQ(rewards.GetItemTable().Count(), 1u);
    EXPECT_EQ(rewards.GetItemTable().begin()->second->GetItemTable(1), 2);
}

// A list takes exactly the count decoded; a count beyond the bytes left fails the decode.
TEST(TableRecords, ListsTakeTheCountDecoded) {
    // The five notices added first must all give way to the two decoded. An empty notice is eight
    // bytes, a zero count and a zero length, so 16 bytes hold exactly two.
    game_notice_info_list list;
    for (int i = 0; i < 5; ++i)
        list.AddInfoList(game_notice_info::New());
    ASSERT_TRUE(RecordBytes::Decode(list, "02 00 00 00 " + Zeros(16)));
    EXPECT_EQ(list.GetInfoList().size(), 2u);
    // The same 16 bytes with a count of 3 leave nothing for the third notice.
    EXPECT_FALSE(RecordBytes::Decode(list, "03 00 00 00 " + Zeros(16)));

    gc_ls_player_invite_list_req invites;
    // The decoded list replaces these two numbers and isn't appended to them, so only 7 is left.
    // The eight zeros before the list are the empty header and money.
    invites.AddPlayerNoList(1);
    invites.AddPlayerNoList(2);
    ASSERT_TRUE(RecordBytes::Decode(invites, Zeros(8) + " 01 00 00 00 07 00 00 00 00 00 00 00"));
    EXPECT_EQ(invites.GetPlayerNoList(), std::vector<int64_t>{7});
    // A count of 2 needs 16 bytes and only 8 follow.
    EXPECT_FALSE(RecordBytes::Decode(invites, Zeros(8) + " 02 00 00 00 07 00 00 00 00 00 00 00"));

    gc_ls_game_store_code_ans codes;
    // The count has all its bits set, while only five bytes are left. It must be refused whether
    // it is read as -1 or as 4294967295, and not be used as a size to reserve.
    EXPECT_FALSE(RecordBytes::Decode(codes, Zeros(6) + " FF FF FF FF 01 00 00 00 61"));
}

} // namespace
} // namespace brask::protocol
