// Tools/GameServer/Tests/NoticeAnswersTests.cpp
#include "Tools/GameServer/NoticeAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace notice_answers_tests {

using Bytes = std::vector<uint8_t>;

// Checks notice answers by comparing whole bodies: Request encodes a header and money record, and
// Answer encodes the expected reply field by field. Property order matters in the header, with
// 15200 before 5, and the refusal test depends on that. The peer also logs each request with its
// fault and result, which the second test reads back at the end.
const PeerProperties kBannerHeader = {{15200, 5}, {5, 1}};
const PeerProperties kMoney = {{314, 30}, {315, 1200}, {725, 5}, {321, 0}, {320, 2}, {730, 9}};

// The inner call runs first and hands back the writer, so the header precedes the money record.
Bytes Request(const PeerProperties& header) {
    BodyWriter writer;
    PutProperties(PutProperties(writer, header), kMoney);
    return writer.Take();
}

// An answer as the client's records lay it out: result, an empty answer header, then each notice's
// properties and its UTF-16 text.
Bytes Answer(int16_t result, const std::vector<std::pair<PeerProperties, std::u16string>>& notices) {
    BodyWriter writer;
    // The zero is the count of an empty header table. With no notices the body is 2 + 4 + 4 = 10
    // bytes, which is the form every refusal below takes.
    writer.Put(result).Put(uint32_t{0}).Put(static_cast<uint32_t>(notices.size()));
    for (const auto& [properties, text] : notices) {
        PutProperties(writer, properties);
        // The length counts UTF-16 units, not bytes: "gone" is written as 4 and then takes 8
        // bytes.
        writer.Put(static_cast<int32_t>(text.size()));
        for (char16_t unit : text)
            writer.Put(static_cast<uint16_t>(unit));
    }
    return writer.Take();
}

TEST(NoticeAnswers, AnswerEveryNoticeInNumberOrderExpiredOnesIncluded) {
    NoticeAnswers peer;
    // Notice 7 is set first but answered second. Its missing expiry travels as -1, while the
    // expiry of 1 on notice 3 does not remove it from the answer.
    peer.SetNotice(7, {2, NoticeAnswers::kNoExpiry, u"later"});
    peer.SetNotice(3, {1, 1, u"gone"});
    EXPECT_EQ(peer.AnswerBody(NoticeAnswers::RequestId(), Request(kBannerHeader)),
              Answer(1, {{{{15203, 3}, {15204, 1}, {15205, 1}}, u"gone"},
                         {{{15203, 7}, {15204, 2}, {15205, -1}}, u"later"}}));
    // A request id of another kind gets no answer at all, which differs from a refusal with a
    // result code.
    EXPECT_EQ(peer.AnswerBody(NoticeAnswers::RequestId() + 1, Request(kBannerHeader)), std::nullopt);
}

TEST(NoticeAnswers, RefuseRequestsNotInTheBannersLayoutAndAnswerAScriptedResultOnce) {
    NoticeAnswers peer;
    peer.SetDefaultNotices();
    const struct {
        PeerProperties header;
        const char* fault;
    } refused[] = {
        {{{5, 1}}, "header out of order"},
        {{{5, 1}, {15200, 5}}, "header out of order"},
        {{{15200, 50}, {5, 1}}, "header out of order"},
    };
    // The third header has its keys in the right order but 50 in place of 5 under 15200, and it is
    // refused with the same fault as the misordered ones.
    for (const auto& c : refused)
        EXPECT_EQ(peer.AnswerBody(NoticeAnswers::RequestId(), Request(c.header)), Answer(20002, {}));
    // Three bytes are too few even for a table's four-byte count, so decoding fails before the
    // header can be judged.
    EXPECT_EQ(peer.AnswerBody(NoticeAnswers::RequestId(), {1, 2, 3}), Answer(20002, {}));
    peer.ScriptResult(20001);
    EXPECT_EQ(peer.AnswerBody(NoticeAnswers::RequestId(), Request(kBannerHeader)), Answer(20001, {}));
    const std::optional<Bytes> next = peer.AnswerBody(NoticeAnswers::RequestId(), Request(kBannerHeader));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ((*next)[0], 1) << "the scripted result holds for one request";
    const std::vector<NoticeAnswers::Request> requests = peer.GetRequests();
    // Refused and scripted requests are logged too: indexes 0 to 2 are the bad headers, 3 the
    // short body, 4 the scripted result and 5 the normal answer.
    ASSERT_EQ(requests.size(), 6u);
    for (size_t at = 0; at < 3; ++at)
        EXPECT_EQ(requests[at].fault, refused[at].fault) << at;
    EXPECT_EQ(requests[3].fault, "undecodable body");
    EXPECT_EQ(requests[5].answered, 1);
}

} // namespace notice_answers_tests
} // namespace Orvex
