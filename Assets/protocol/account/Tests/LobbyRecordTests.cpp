// Assets/protocol/account/Tests/LobbyRecordTests.cpp
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/AccountClasses.h"

#include <gtest/gtest.h>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace lobby_record_tests {

using Tovrel::Testing::FromHex;
using Tovrel::Testing::ToHex;

// Each call also tests Size(): the record is written to a fresh stream and the byte count must
// equal what Size() reports. Both checks are non-fatal, so the hex is still returned and a failing
// comparison can show it.
std::string Encode(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream;
    EXPECT_TRUE(record.Serialize(stream));
    EXPECT_EQ(stream.Length(), record.Size());
    return ToHex(stream.ToArray());
}

// The result of Deserialize is returned unchecked, so a test can expect failure as well as
// success. The byte vector is declared before the stream and so outlives it.
bool Decode(Tovrel::Wave::IObjectBase& record, const std::string& hex) {
    std::vector<uint8_t> bytes = FromHex(hex);
    Tovrel::Network::MemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()), 0,
                                      static_cast<int32_t>(bytes.size()), false);
    return record.Deserialize(stream);
}

TEST(LobbyRecords, RequestsAsTheClientSendsThem) {
    gc_ls_player_login_req login;
    player_request_info& header = *login.GetRequestInfo();
    // A table is written as a four-byte count, then a two-byte key and a four-byte value per
    // entry, low byte first: 1001 is 0x03E9, hence 01 00 E9 03 00 00. Entries keep the order they
    // were set in, so key 5 comes last, after 120.
    header.SetPropTable(1, 1001);
    header.SetPropTable(116, 77);
    header.SetPropTable(120, 1);
    header.SetPropTable(5, 1);
    EXPECT_EQ(Encode(login), "04 00 00 00 01 00 E9 03 00 00 74 00 4D 00 00 00 78 00 01 00 00 00 "
                             "05 00 01 00 00 00 00 00 00 00");
    EXPECT_EQ(gc_ls_player_login_req::StaticTypeInfo().get_Id(), 0x0DB90DE1u);

    gc_ls_player_info_req info;
    // A value of 0 still makes an entry: key 855 is written as 57 03 followed by four zero bytes.
    info.GetRequestInfo()->SetPropTable(855, 0);
    info.GetRequestInfo()->SetPropTable(5, 1);
    EXPECT_EQ(Encode(info), "02 00 00 00 57 03 00 00 00 00 05 00 01 00 00 00");

    // An empty request is just the zero counts of its two tables.
    EXPECT_EQ(Encode(gc_ls_player_logout_req()), "00 00 00 00 00 00 00 00");

    gc_ls_player_unregister_req unregister;
    unregister.GetRequestInfo()->SetPropTable(1, 1001);
    unregister.GetRequestInfo()->SetPropTable(119, 9);
    // The text is set between two header entries, yet it is encoded after the whole header,
    // because the record fixes the order of its tables.
    unregister.SetTextTable(1, u"hub");
    unregister.GetRequestInfo()->SetPropTable(5, 1);
    EXPECT_EQ(Encode(unregister), "03 00 00 00 01 00 E9 03 00 00 77 00 09 00 00 00 05 00 01 00 00 00 "
                                  "01 00 00 00 01 00 03 00 00 00 68 75 62");
    // The header takes 4 + 3 * 6 = 22 bytes and the text entry 4 + 2 + 4 for count, key and
    // length, which makes 32. The three letters add one byte each.
    EXPECT_EQ(unregister.Size(), 32 + 3);
}

// The two pairs share field names but not their text encoding.
TEST(LobbyRecords, LoginTextsAreWideAndLogoutTextsAreNot) {
    // The text length counts characters, not bytes: length 2 is followed by the four bytes 62 00
    // 63 00. Key 403 (93 01) comes twice, and the second text replaces the first, which leaves one
    // entry.
    gc_ls_player_login_ans login;
    EXPECT_TRUE(Decode(login, "01 00 01 00 00 00 77 00 2A 00 00 00 02 00 00 00 "
                              "93 01 01 00 00 00 61 00 93 01 02 00 00 00 62 00 63 00"));
    EXPECT_EQ(login.GetResult(), 1);
    EXPECT_EQ(login.GetAnswerInfo()->GetPropTable(119), 42);
    EXPECT_EQ(login.GetTextTable().Count(), 1u);
    EXPECT_EQ(login.GetTextTable(403), u"bc") << "the later text of a repeated key";

    gc_ls_player_logout_ans logout;
    logout.SetResult(1);
    // Setting a key again replaces its text, so only xyz is encoded, at one byte per character.
    logout.SetTextTable(403, u"abc");
    logout.SetTextTable(403, u"xyz");
    EXPECT_EQ(Encode(logout), "01 00 00 00 00 00 01 00 00 00 93 01 03 00 00 00 78 79 7A");
    std::u16string text;
    // The two-argument getter reports an absent key by returning false.
    EXPECT_FALSE(logout.GetTextTable(404, text));

    gc_ls_player_login_ans cut;
    // The 7 is there to be overwritten. The input ends after key 119, before its value, so the
    // decode fails once the result has already been read as 1.
    cut.SetResult(7);
    EXPECT_FALSE(Decode(cut, "01 00 01 00 00 00 77 00"));
    EXPECT_EQ(cut.GetResult(), 1) << "fields read before the failure keep their new values";
}

TEST(LobbyRecords, PlayerInformationAnswerCarriesEveryTableInPlace) {
    gc_ls_player_info_ans answer;
    answer.SetResult(1);
    EXPECT_EQ(Encode(answer), "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // Two bytes of result and eleven empty tables of four bytes each: 2 + 11 * 4 = 46.
    EXPECT_EQ(answer.Size(), 46);

    // Nickname (UTF-16), then money 315 -> 100, current stage 2 -> 3, crew set 1 -> 4.
    EXPECT_TRUE(Decode(answer, "01 00 00 00 00 00 01 00 00 00 93 01 03 00 00 00 61 00 62 00 63 00 "
                               "00 00 00 00 01 00 00 00 3B 01 64 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 01 00 00 00 02 00 03 00 00 00 00 00 00 00 00 00 00 00 "
                               "01 00 00 00 01 00 04 00 00 00"));
    // Empty tables between the filled ones still take their four-byte counts, so a table read out
    // of turn would put these values in the wrong record.
    EXPECT_EQ(answer.GetTextTable(403), u"abc");
    EXPECT_EQ(answer.GetMoneyInfo()->GetPropTable(315), 100);
    EXPECT_EQ(answer.GetStageCurTableInfo()->GetPropTable(2), 3);
    EXPECT_EQ(answer.GetCrewSetInfo()->GetPropTable(1), 4);

    // The nested records are fetched before Clear so that the comparisons below test identity and
    // not equal contents.
    const auto stageCurrent = answer.GetStageCurTableInfo();
    const auto money = answer.GetMoneyInfo();
    answer.Clear();
    EXPECT_EQ(answer.GetStageCurTableInfo(), stageCurrent) << "Clear empties nested records in place";
    EXPECT_EQ(answer.GetMoneyInfo(), money);
    EXPECT_EQ(answer.Size(), 46);
    EXPECT_EQ(answer.GetResult(), 0);
    std::u16string text;
    EXPECT_FALSE(answer.GetTextTable(403, text));

    // A car row is its key and its property table.
    player_car_table_info cars;
    EXPECT_TRUE(Decode(cars, "01 00 00 00 07 00 00 00 00 00"));
    EXPECT_EQ(cars.GetCarTable().Count(), 1u);
    EXPECT_EQ(Encode(cars), "01 00 00 00 07 00 00 00 00 00");
}

// After a merge the target holds the source's own nested records, so a later change through one is
// seen by both. Texts merge key by key: 403 is replaced, while 1, absent from the source, stays.
TEST(LobbyRecords, MergeSharesNestedRecordsAndMergesTexts) {
    gc_ls_player_info_ans source;
    source.SetResult(1);
    source.SetTextTable(403, u"new");
    gc_ls_player_info_ans target;
    target.SetTextTable(403, u"old");
    target.SetTextTable(1, u"kept");
    target.MergeFrom(source);
    EXPECT_EQ(target.GetResult(), 1);
    EXPECT_EQ(target.GetStageTableInfo(), source.GetStageTableInfo());
    EXPECT_EQ(target.GetTextTable(403), u"new");
    EXPECT_EQ(target.GetTextTable(1), u"kept");

    gc_ls_player_unregister_ans unregister;
    // This answer has no text table: two bytes of result and one empty count make 6.
    EXPECT_TRUE(Decode(unregister, "01 00 00 00 00 00"));
    EXPECT_EQ(unregister.Size(), 6);
}

} // namespace lobby_record_tests
} // namespace brask::protocol
