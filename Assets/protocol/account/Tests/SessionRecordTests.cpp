// Assets/protocol/account/Tests/SessionRecordTests.cpp
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace session_record_tests {

using Record = std::shared_ptr<Tovrel::Wave::IObjectBase>;

// Gives no leading or trailing space, so Zeros(3) is "00 00 00". Callers that join it to other
// bytes must supply the space between, or the text comparison fails.
std::string Zeros(int count) {
    std::string hex;
    for (int i = 0; i < count; ++i)
        hex += i == 0 ? "00" : " 00";
    return hex;
}

// The UTF-16LE bytes of an ASCII text.
std::string Wide(const std::string& text) {
    // Digits are upper case because the result is compared as text with the encoder's hex. The
    // high byte is written as a fixed 00, which holds only for ASCII: 'R' is 0x52 and becomes "52
    // 00". Taking each character as unsigned keeps the table index from going negative.
    static const char* const kDigits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text) {
        hex += hex.empty() ? "" : " ";
        hex += {kDigits[c >> 4], kDigits[c & 15], ' ', '0', '0'};
    }
    return hex;
}

// The filling function is copied into the returned one, and the record is made only when that is
// called, so a fixture can be listed first and built later in the loop.
template <typename R>
std::function<Record()> Built(std::function<void(R&)> fill) {
    return [fill] {
        auto record = R::New();
        fill(*record);
        return record;
    };
}

// For records that are encoded just as New() leaves them.
template <typename R>
std::function<Record()> Fresh() {
    return [] { return R::New(); };
}

constexpr const char* kCouponCode = "ABCD-EFGH-IJKL-MNOP";
constexpr const char16_t* kCouponCode16 = u"ABCD-EFGH-IJKL-MNOP";
constexpr const char16_t* kNickname = u"RACER";

// One integer and one text, which covers both tables of a mail. On the wire 575 is 3F 02 and 576
// is 40 02.
std::shared_ptr<player_message_box_info> HiMail() {
    auto mail = player_message_box_info::New();
    mail->SetPropTable(575, 5);
    mail->SetTextTable(576, u"Hi");
    return mail;
}

// Each call makes a new object with equal contents, which the removal test relies on to tell
// identity from equality.
std::shared_ptr<player_achieve_info> OneEntryAchievement() {
    auto achievement = player_achieve_info::New();
    achievement->SetPropTable(504, 12);
    return achievement;
}

struct Fixture {
    const char* what;
    std::function<Record()> build;
    std::string hex;
};

// Each record at its wire size (the encoder checks Size() against the bytes written), against
// bytes built by hand; each decodes back to the same bytes.
TEST(SessionRecords, EncodeToHandBuiltBytes) {
    // Two entries: 22400 is 0x5780, written 80 57, with value 100 (64), then key 5 with value 1.
    const std::string header57 = "02 00 00 00 80 57 64 00 00 00 05 00 01 00 00 00";
    // One text under key 403 (93 01). The length 5 counts characters, and ten bytes follow.
    const std::string nicknameTable = "01 00 00 00 93 01 05 00 00 00 " + Wide("RACER");
    const Fixture fixtures[] = {
        {"empty list answer", Built<gc_ls_player_message_box_ans>([](auto& r) { r.SetResult(1); }),
         "01 00 00 00 00 00 00 00 00 00"},
        {"list answer with one mail", Built<gc_ls_player_message_box_ans>([](auto& r) {
             r.SetResult(1);
             // The mail follows its key 07 00 directly, with no length of its own. Its integer
             // table comes first, then its text table with the characters of "Hi" as 48 00 69 00.
             r.GetMessageBoxTable()->SetMsgTable(7, HiMail());
         }),
         "01 00 00 00 00 00 01 00 00 00 07 00 00 00 01 00 00 00 3F 02 05 00 00 00 01 00 00 00 40 02 "
         "02 00 00 00 48 00 69 00"},
        {"read request for mail 7", Built<gc_ls_player_message_box_read_req>([](auto& r) {
             // 571 is 0x023B, written 3B 02. The four zero bytes that end the fixture are the
             // count of a further, empty table.
             r.GetRequestInfo()->SetPropTable(571, 7);
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         "02 00 00 00 3B 02 07 00 00 00 05 00 01 00 00 00 00 00 00 00"},
        {"list request", Fresh<gc_ls_player_message_box_req>(), Zeros(8)},
        {"read-all request", Fresh<gc_ls_player_message_box_all_read_req>(), Zeros(8)},
        {"read-all answer with one of each reward", Built<gc_ls_player_message_box_all_read_ans>([](auto& r) {
             r.SetResult(1);
             // The four rewards use different keys so that swapped tables would show. A car or
             // card entry is a key and a nested record, here an empty one of four zero bytes,
             // while an item entry is a key and a plain integer: 5998 with 2 gives 6E 17 02 00 00
             // 00.
             r.GetMoneyInfo()->SetPropTable(315, 9);
             r.GetCarTableInfo()->SetCarTable(3, player_car_info::New());
             r.GetCardTableInfo()->SetCardTable(4, player_card_info::New());
             r.GetItemTableInfo()->SetItemTable(5998, 2);
         }),
         "01 00 00 00 00 00 01 00 00 00 3B 01 09 00 00 00 01 00 00 00 03 00 00 00 00 00 01 00 00 00 04 00 "
         "00 00 00 00 01 00 00 00 6E 17 02 00 00 00"},
        {"language request", Built<gc_ls_player_language_set_req>([](auto& r) {
             // 15303 is 0x3BC7, so the value is written C7 3B 00 00.
             r.GetRequestInfo()->SetPropTable(121, 15303);
             r.GetRequestInfo()->SetPropTable(5, 1);
         }),
         "02 00 00 00 79 00 C7 3B 00 00 05 00 01 00 00 00 00 00 00 00"},
        {"ping request", Fresh<gc_ls_player_ping_test_req>(), Zeros(8)},
        {"review request", Fresh<gc_ls_player_review_event_req>(), Zeros(8)},
        {"push request", Fresh<gc_ls_player_push_config_req>(), Zeros(8)},
        {"language answer", Fresh<gc_ls_player_language_set_ans>(), Zeros(6)},
        {"ping answer", Fresh<gc_ls_player_ping_test_ans>(), Zeros(6)},
        {"coupon answer", Fresh<gc_ls_player_coupon_code_ans>(), Zeros(6)},
        {"push answer", Fresh<gc_ls_player_push_config_ans>(), Zeros(6)},
        {"review answer", Fresh<gc_ls_player_review_event_ans>(), Zeros(10)},
        {"empty coupon request", Fresh<gc_ls_player_coupon_code_req>(), Zeros(12)},
        {"coupon request with a 19-character code",
         Built<gc_ls_player_coupon_code_req>([](auto& r) { r.SetTextTable(847, kCouponCode16); }),
         Zeros(8) + " 01 00 00 00 4F 03 13 00 00 00 " + Wide(kCouponCode)},
        {"extended tutorial request", Fresh<gc_ls_player_ext_tutorial_set_req>(), Zeros(8)},
        {"tutorial skip request", Fresh<gc_ls_player_tutorial_skip_req>(), Zeros(8)},
        {"extended tutorial answer", Fresh<gc_ls_player_ext_tutorial_set_ans>(), Zeros(10)},
        {"tutorial skip answer with one car", Built<gc_ls_player_tutorial_skip_ans>([](auto& r) {
             r.SetResult(1);
             // Keys are signed 16-bit numbers: -2 is written FE FF, and the round trip must give
             // the same two bytes again.
             r.GetCarTableInfo()->SetCarTable(-2, player_car_info::New());
         }),
         "01 00 00 00 00 00 01 00 00 00 FE FF 00 00 00 00"},
        {"empty nickname request", Fresh<gc_ls_player_set_nickname_req>(), Zeros(12)},
        {"empty nickname answer", Fresh<gc_ls_player_set_nickname_ans>(), Zeros(14)},
        {"nickname request, table before money", Built<gc_ls_player_set_nickname_req>([](auto& r) {
             // In the request the nickname table stands between the header and the money record,
             // whose empty count ends the bytes. The answer below puts the nickname table last
             // instead, so the two layouts can't share one order.
             r.GetRequestInfo()->SetPropTable(22400, 100);
             r.GetRequestInfo()->SetPropTable(5, 1);
             r.SetTextTable(403, kNickname);
         }),
         header57 + " " + nicknameTable + " 00 00 00 00"},
        {"nickname answer, table last", Built<gc_ls_player_set_nickname_ans>([](auto& r) {
             r.SetResult(1);
             r.SetTextTable(403, kNickname);
         }),
         "01 00 00 00 00 00 00 00 00 00 " + nicknameTable},
        {"empty achievement table", Fresh<player_achieve_table_info>(), Zeros(20)},
        {"achievement table, one record in the shop list",
         Built<player_achieve_table_info>([](auto& r) { r.AddShopTable(OneEntryAchievement()); }),
         Zeros(12) + " 01 00 00 00 01 00 00 00 F8 01 0C 00 00 00 00 00 00 00"},
        {"one-entry invitation table", Built<player_invite_table_info>([](auto& r) {
             // The key is followed by an empty invitation of 16 bytes: an eight-byte player number
             // and two empty tables.
             r.SetInviteTable(1, player_invite_info::New());
         }),
         "01 00 00 00 01 00 " + Zeros(16)},
        {"empty profile", Fresh<player_profile>(), Zeros(12)},
        {"profile with a nickname and a crew", Built<player_profile>([](auto& r) {
             // The three parts are encoded as integers, crews, texts: 313 (39 01) with 20, then
             // crew 6 with an empty record, then the nickname.
             r.SetPropTable(313, 20);
             r.GetCrewTableInfo()->SetCrewTable(6, player_crew_info::New());
             r.SetTextTable(403, u"Ann");
         }),
         "01 00 00 00 39 01 14 00 00 00 01 00 00 00 06 00 00 00 00 00 01 00 00 00 93 01 03 00 00 00 " + Wide("Ann")},
        {"profile request for player 9", Built<gc_ls_player_profile_req>([](auto& r) {
             r.GetRequestInfo()->SetPropTable(5, 1);
             // The player number is a plain eight-byte field between the header and the last
             // table, with no key or count before it.
             r.SetPlayerNo(9);
         }),
         "01 00 00 00 05 00 01 00 00 00 09 00 00 00 00 00 00 00 00 00 00 00"},
        {"profile answer", Built<gc_ls_player_profile_ans>([](auto& r) {
             r.SetResult(1);
             // A player number of -1 fills eight bytes with FF, which shows the full width and the
             // sign. The twelve zeros after it are the empty profile.
             r.SetPlayerNo(-1);
         }),
         "01 00 00 00 00 00 FF FF FF FF FF FF FF FF " + Zeros(12)},
    };
    // Records are compared through their bytes. Decoding into a new instance and encoding that
    // again shows a field that is written but not read back, which the first comparison alone
    // would miss.
    for (const Fixture& fixture : fixtures) {
        const Record record = fixture.build();
        EXPECT_EQ(RecordBytes::Encode(*record), fixture.hex) << fixture.what;
        const Record decoded = record->NewInstance();
        EXPECT_TRUE(RecordBytes::Decode(*decoded, fixture.hex)) << fixture.what;
        EXPECT_EQ(RecordBytes::Encode(*decoded), fixture.hex)
            << fixture.what << ", decoded and encoded again";
    }
    // The identifier is pinned as a literal, so a change in how it is derived or in the class it
    // belongs to fails here.
    EXPECT_EQ(gc_ls_player_message_box_ans::StaticTypeInfo().get_Id(), 0x03A298B3u);
}

// Records inside are shared by clones and merges; tables of integers and texts are copied.
TEST(SessionRecords, ClonesShareRecordsButNotTexts) {
    gc_ls_player_message_box_ans list;
    // Clone returns the base type, hence the cast. The clone holds the same nested records as the
    // original, so a change made through one is visible in the other.
    const auto listClone = std::static_pointer_cast<gc_ls_player_message_box_ans>(list.Clone());
    EXPECT_EQ(listClone->GetAnswerInfo(), list.GetAnswerInfo());
    EXPECT_EQ(listClone->GetMessageBoxTable(), list.GetMessageBoxTable());

    gc_ls_player_coupon_code_req coupon;
    coupon.SetTextTable(847, u"A");
    const auto couponClone = std::static_pointer_cast<gc_ls_player_coupon_code_req>(coupon.Clone());
    // One existing key is changed and one new key added, so both kinds of write are shown to leave
    // the original's text table alone. The request header is still shared.
    couponClone->SetTextTable(847, u"B");
    couponClone->SetTextTable(1, u"C");
    EXPECT_EQ(coupon.GetTextTable(847), u"A");
    EXPECT_EQ(coupon.GetTextTable().Count(), 1u);
    EXPECT_EQ(couponClone->GetRequestInfo(), coupon.GetRequestInfo());

    gc_ls_player_tutorial_skip_ans a;
    const gc_ls_player_tutorial_skip_ans b;
    // The merge takes the nested record itself and not its contents at that moment, so a car added
    // to b afterwards is counted in a. The const on b covers the outer record only; its nested
    // table can still be changed.
    a.MergeFrom(b);
    b.GetCarTableInfo()->SetCarTable(1, player_car_info::New());
    EXPECT_EQ(a.GetCarTableInfo()->GetCarTable().Count(), 1u);
}

// The lists hold the records themselves: removal goes by identity, not by contents.
TEST(SessionRecords, AchievementRemovalMatchesTheVeryRecord) {
    player_achieve_table_info table;
    const auto kept = OneEntryAchievement();
    table.AddShopTable(kept);
    // This record has the same contents as the kept one but is another object, so the list must
    // stay at one entry.
    table.RemoveShopTable(OneEntryAchievement());
    ASSERT_EQ(table.GetShopTable().size(), 1u);
    table.RemoveShopTable(kept);
    EXPECT_TRUE(table.GetShopTable().empty());
}

// A count that passes the check against the bytes left but overstates the entries: what came
// before the failure stays, and nothing after it is read.
TEST(SessionRecords, CutShortReadsKeepWhatCameBefore) {
    // The count says 2, but only one entry of 2 + 4 + 38 = 44 bytes follows. The first is stored
    // before the second is found missing.
    gc_ls_player_coupon_code_req coupon;
    EXPECT_FALSE(
        RecordBytes::Decode(coupon, Zeros(8) + " 02 00 00 00 4F 03 13 00 00 00 " + Wide(kCouponCode)));
    EXPECT_EQ(coupon.GetTextTable().Count(), 1u);
    EXPECT_EQ(coupon.GetTextTable(847), kCouponCode16);

    gc_ls_player_set_nickname_req nickname;
    // The 9 is a marker. With a count of 2, the table takes the money bytes for its second entry:
    // key 01 00, then the length 00 00 3B 01, or 20643840 characters with four bytes left. The
    // decode stops there, so the money record keeps its 9 and never gets the 1.
    nickname.GetMoneyInfo()->SetPropTable(315, 9);
    EXPECT_FALSE(RecordBytes::Decode(nickname, Zeros(4) + " 02 00 00 00 93 01 05 00 00 00 " + Wide("RACER") +
                                                   " 01 00 00 00 3B 01 01 00 00 00"));
    EXPECT_EQ(nickname.GetTextTable(403), kNickname);
    EXPECT_EQ(RecordBytes::Encode(*nickname.GetMoneyInfo()), "01 00 00 00 3B 01 09 00 00 00")
        << "the money record after the table is never read";

    // The header, money and car tables are complete; the table after them claims two entries and
    // holds one. The checks follow the reading order and show that the parts before the broken
    // table were filled.
    gc_ls_player_message_box_read_ans read;
    EXPECT_FALSE(RecordBytes::Decode(read,
                                     "01 00 01 00 00 00 05 00 01 00 00 00 01 00 00 00 3B 01 09 00 00 00 "
                                     "01 00 00 00 03 00 00 00 00 00 02 00 00 00 04 00 00 00 00 00"));
    EXPECT_EQ(read.GetResult(), 1);
    EXPECT_EQ(read.GetAnswerInfo()->GetPropTable(5), 1);
    EXPECT_EQ(read.GetMoneyInfo()->GetPropTable(315), 9);
    EXPECT_EQ(read.GetCarTableInfo()->GetCarTable().Count(), 1u);

    // The count is 2 with bytes for one record. The list must grow only as records are read, since
    // a place made ahead for the second would leave a caller an entry with no record behind it.
    // The fatal size check guards the indexed read after it.
    player_achieve_table_info achievements;
    EXPECT_FALSE(RecordBytes::Decode(achievements, "02 00 00 00 01 00 00 00 F8 01 0C 00 00 00"));
    ASSERT_EQ(achievements.GetCommonTable().size(), 1u) << "no empty place for the record never read";
    EXPECT_EQ(achievements.GetCommonTable(0)->GetPropTable(504), 12);

    // The first mail is complete with both its tables, and the second is missing altogether, so
    // the nested table keeps exactly one.
    gc_ls_player_message_box_ans list;
    EXPECT_FALSE(
        RecordBytes::Decode(list, "01 00 00 00 00 00 02 00 00 00 07 00 00 00 01 00 00 00 3F 02 05 00 00 00 "
                                  "01 00 00 00 40 02 02 00 00 00 48 00 69 00"));
    EXPECT_EQ(list.GetMessageBoxTable()->GetMsgTable().Count(), 1u);
}

} // namespace session_record_tests
} // namespace brask::protocol
