// Assets/protocol/account/Tests/AccountRecordTests.cpp
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/AccountClasses.h"

#include <gtest/gtest.h>

#include <set>

namespace brask::protocol {
namespace {

using Tovrel::Testing::FromHex;
using Tovrel::Testing::ToHex;

// Checks account records against exact wire bytes written as hex. Encode serializes a record and
// also checks that Size() equals the length written; Decode runs Deserialize over bytes parsed
// from hex and hands back its answer. Comparing whole encodings makes a change of field order,
// width or text encoding show up as a differing string. Numbers in the hex are little-endian: 79
// 00 is key 121.
std::string Encode(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream;
    EXPECT_TRUE(record.Serialize(stream));
    EXPECT_EQ(stream.Length(), record.Size());
    return ToHex(stream.ToArray());
}

bool Decode(Tovrel::Wave::IObjectBase& record, const std::string& hex) {
    std::vector<uint8_t> bytes = FromHex(hex);
    const auto length = static_cast<int32_t>(bytes.size());
    // This byte lies past the length given to the stream, so it is no part of the body; it also
    // gives an empty body a non-null array.
    bytes.push_back(0xEE);
    Tovrel::Network::MemStream stream(bytes.data(), length + 1, 0, length, false);
    return record.Deserialize(stream);
}

TEST(AccountRecords, EveryProtocolIdIsDistinct) {
    std::set<uint32_t> ids;
    for (const account::ClassEntry& entry : account::kClasses) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.name;
        EXPECT_EQ(entry.make()->RuntimeTypeInfo().get_Id(), entry.id) << entry.name;
        EXPECT_EQ(entry.make()->RuntimeTypeInfo().get_Name(), entry.name);
    }
    EXPECT_EQ(gc_compressed_ans::StaticTypeInfo().get_Id(), 0x0F589693u);
}

TEST(AccountRecords, HeaderRecordsEncodeTheirTableInFirstInsertionOrder) {
    player_request_info request;
    EXPECT_EQ(Encode(request), "00 00 00 00");
    request.SetPropTable(5, 1);
    // One entry in ten bytes: count 1 in four, key 5 in two, value 1 in four.
    EXPECT_EQ(Encode(request), "01 00 00 00 05 00 01 00 00 00");

    // The four headers share one layout: each encodes 121 -> 2 then 5 -> 1, 121 keeping its place.
    for (const account::ClassEntry& entry : account::kClasses) {
        static const std::set<std::string> headers = {
            "brask.protocol.player_request_info", "brask.protocol.player_answer_info",
            "brask.protocol.player_money_info", "brask.protocol.player_level_info"};
        if (headers.count(entry.name) == 0)
            continue;
        auto record = entry.make();
        EXPECT_TRUE(Decode(*record, "02 00 00 00 79 00 02 00 00 00 05 00 01 00 00 00")) << entry.name;
        // Decoding into a filled record merges: 121 goes from 2 to 3 in its place and 5 stays, so
        // Size() is 4 + 2 * 6 = 16.
        EXPECT_TRUE(Decode(*record, "01 00 00 00 79 00 03 00 00 00")) << entry.name;
        EXPECT_EQ(Encode(*record), "02 00 00 00 79 00 03 00 00 00 05 00 01 00 00 00") << entry.name;
        EXPECT_EQ(record->Size(), 16);
    }
}

TEST(AccountRecords, HeaderLookupsAndWideKeys) {
    player_answer_info answer;
    // Keys are signed 16-bit, so FF FF is -1.
    EXPECT_TRUE(Decode(answer, "01 00 00 00 FF FF 07 00 00 00"));
    EXPECT_EQ(answer.GetPropTable(-1), 7);
    EXPECT_EQ(answer.GetPropTable(2), 0);
    // Starts at 9 to show that a failed lookup sets the value to 0 rather than leaving it alone.
    int32_t value = 9;
    EXPECT_FALSE(answer.GetPropTable(2, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(answer.GetPropTable(-1, value));
    EXPECT_EQ(value, 7);
}

// A count of 2 over one 6-byte entry is refused at the count, before any entry is read.
TEST(AccountRecords, CountPastTheBytesLeftLeavesTheTableAsItWas) {
    player_money_info money;
    money.SetPropTable(315, 100);
    EXPECT_FALSE(Decode(money, "02 00 00 00 3A 01 05 00 00 00"));
    EXPECT_EQ(Encode(money), "01 00 00 00 3B 01 64 00 00 00");
    EXPECT_FALSE(Decode(money, "FF FF FF FF 3A 01"));
}

TEST(AccountRecords, CompressedAnswerMergesAndCopiesItsBytes) {
    gc_compressed_ans first;
    first.AddData(1);
    first.AddData(2);
    gc_compressed_ans second;
    second.SetData({3});
    first.MergeFrom(second);
    EXPECT_EQ(Encode(first), "03 00 00 00 01 02 03");
    EXPECT_EQ(first.Size(), 7);
    first.CopyFrom(second);
    EXPECT_EQ(Encode(first), "01 00 00 00 03");

    gc_compressed_ans decoded;
    EXPECT_TRUE(Decode(decoded, "02 00 00 00 AA BB"));
    EXPECT_EQ(decoded.GetData(1), 0xBB);
    EXPECT_FALSE(Decode(decoded, "03 00 00 00 AA BB")) << "bytes cut short fail the decode";
    // Unlike a table refused at its count, the byte list loses the AA BB it held before the failed
    // decode.
    EXPECT_TRUE(decoded.GetData().empty());
}

TEST(AccountRecords, AuthenticationTextsTravelInTheirClassEncoding) {
    gc_as_player_verify_nickname_req nickname;
    nickname.GetRequestInfo()->SetPropTable(5, 1);
    nickname.SetTextTable(403, u"abc");
    // 8 zero bytes, 10 of header table, then a text table of 4 + 2 + 4 + 6, as UTF-16 takes two
    // bytes a letter here: 34 in all.
    EXPECT_EQ(Encode(nickname), "00 00 00 00 00 00 00 00 01 00 00 00 05 00 01 00 00 00 "
                                "01 00 00 00 93 01 03 00 00 00 61 00 62 00 63 00");
    EXPECT_EQ(nickname.Size(), 34);

    gc_as_player_login_req login;
    login.SetTextTable(113, u"abc");
    // In this class the same text travels as one byte a letter.
    EXPECT_EQ(Encode(login), "00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 71 00 03 00 00 00 61 62 63");

    gc_as_player_login_ans answer;
    EXPECT_EQ(answer.Size(), 14);
    EXPECT_EQ(gc_as_player_verify_nickname_ans().Size(), 10);
    // The address is read as 9 single bytes and the table texts as UTF-16; two entries of key 403
    // leave one row.
    EXPECT_TRUE(Decode(answer, "01 00 00 00 00 00 09 00 00 00 31 32 37 2E 30 2E 30 2E 31 "
                               "02 00 00 00 93 01 01 00 00 00 61 00 93 01 01 00 00 00 62 00"));
    EXPECT_EQ(answer.GetLobbyIp(), u"127.0.0.1");
    EXPECT_EQ(answer.GetTextTable().Count(), 1u);
    EXPECT_EQ(answer.GetTextTable(403), u"b") << "the later text of a repeated key";
    answer.Clear();
    EXPECT_EQ(answer.GetLobbyIp(), u"");
    std::u16string text = u"x";
    EXPECT_FALSE(answer.GetTextTable(403, text));
}

} // namespace
} // namespace brask::protocol
