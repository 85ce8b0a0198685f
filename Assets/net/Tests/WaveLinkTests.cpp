// Assets/net/Tests/WaveLinkTests.cpp
// The game link over a scripted socket: framing of sends, the parser's cuts and the receive pass.
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Network/TCP/AsyncResultConnect.h"
#include "Assets/net/Network/TCP/IOEngine.h"
#include "Assets/net/Tests/FixedRecord.h"
#include "Assets/net/Tests/LinkOwner.h"
#include "Assets/net/Tests/LinkTestData.h"
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Tests/ScriptedSocket.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/net/Wave/ProtocolParser.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Tools/GameServer/PeerFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace Tovrel::Tests {
namespace WaveLinkTesting {

using Bytes = std::vector<uint8_t>;
using Network::TCP::IOEngine;
using Orvex::PeerFrame;
using Wave::ProtocolParser;

const Wave::Link::Key kKey = kLinkKey;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class WaveLinkTest : public testing::Test {
protected:
    // Each case opens a new link; a link with a receive posted lives until its socket closes.
    void Open(std::optional<Wave::Link::Key> key) {
        CloseOpenLink();
        owner = std::make_shared<LinkOwner>(key);
        engine->SetHandler(owner);
        IOEngine::PostStatus(0, std::make_shared<Network::TCP::AsyncResultConnect>(socket, engine));
        for (uint32_t id : {1u, 2u, 3u})
            owner->Expect(id);
    }
    void SetUp() override {
        Logging::Log::AddError([this](std::string_view message, auto) { errors.emplace_back(message); });
        Logging::Log::AddInfo([this](std::string_view message, auto) { infos.emplace_back(message); });
    }
    void TearDown() override {
        CloseOpenLink();
        engine->SetHandler(nullptr);
        Logging::Log::RemoveAll();
    }
    void CloseOpenLink() {
        if (owner && owner->GetLink())
            owner->GetLink()->Close();
    }
    // Each call is one receive completion.
    void Receive(const Bytes& bytes) { socket->CompleteReceive(socket->GetReceiveCount() - 1, bytes); }
    // Delivers any amount in receive-sized pieces.
    void ReceiveInPieces(const Bytes& bytes) {
        for (size_t at = 0; at < bytes.size(); at += 2048)
            Receive(Bytes(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + 2048)));
    }
    Bytes BodiesOf(uint32_t id) {
        Bytes bodies;
        for (const LinkOwner::Dispatched& d : owner->GetDispatched())
            if (d.id == id)
                bodies.insert(bodies.end(), d.body.begin(), d.body.end());
        return bodies;
    }

    std::shared_ptr<ScriptedSocket> socket = std::make_shared<ScriptedSocket>();
    std::shared_ptr<IOEngine> engine = std::make_shared<IOEngine>();
    std::shared_ptr<LinkOwner> owner;
    std::vector<std::string> errors, infos;
};

TEST_F(WaveLinkTest, FramesARecordByteForByte) {
    struct Case { std::optional<Wave::Link::Key> key; Bytes encoding; const char* frame; };
    const Case cases[] = {
        {kKey, kRequestEncoding,
         "01 00 07 00 00 00 DF 53 9A 0F 1C 00 00 00 11 06 00 00 FF DC BA 98 73 54 33 10 FE DC"},
        {std::nullopt, {'a', 'b', 'c'}, "01 00 00 00 00 00 DF 53 9A 0F 15 00 00 00 00 00 00 00 61 62 63"},
        {kKey, {}, "01 00 00 00 00 00 DF 53 9A 0F 12 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        socket = std::make_shared<ScriptedSocket>();
        Open(c.key);
        const FixedRecord record(kRequestId, c.encoding);
        EXPECT_TRUE(owner->GetLink()->Send(&record));
        ASSERT_EQ(socket->GetSends().size(), 1u);
        EXPECT_EQ(Testing::ToHex(socket->GetSends()[0]), c.frame);
    }
}

TEST_F(WaveLinkTest, KeyIsTheFirstEightBytesOrNone) {
    Wave::Link link;
    const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    link.SetCryptoKey(ten);
    EXPECT_EQ(link.GetCryptoKey(), (Wave::Link::Key{1, 2, 3, 4, 5, 6, 7, 8}));
    link.SetCryptoKey(std::span<const uint8_t>(ten.data(), 7));
    EXPECT_FALSE(link.GetCryptoKey());
    EXPECT_EQ(Wave::Link::Checksum(Bytes{'a', 'b', 'c'}), 294u);
    EXPECT_EQ(Wave::Link::Checksum(Bytes(3, 0xFF)), 765u);
}

TEST_F(WaveLinkTest, RefusedSendsSendNothing) {
    Open(kKey);
    FixedRecord failing(1, {1});
    failing.failSerialize = true;
    EXPECT_FALSE(owner->GetLink()->Send(&failing));
    EXPECT_FALSE(owner->GetLink()->Send(nullptr));
    EXPECT_TRUE(socket->GetSends().empty());

    Wave::Link unbound;
    const FixedRecord record(1, {1});
    EXPECT_FALSE(unbound.Send(&record));
    EXPECT_EQ(errors, std::vector<std::string>({"link_ NULL !! :: "}));
}

TEST_F(WaveLinkTest, SendTraceNamesTheRecordButNotItsFields) {
    Open(kKey);
    const FixedRecord record(kRequestId, {'s', 'e', 'c', 'r', 'e', 't'});
    ASSERT_TRUE(owner->GetLink()->Send(&record));
    bool traced = false;
    for (const std::string& line : infos) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        traced = traced || line == "[Wave.Link] Send -1 msg : test.fixed_record id 261772255 size 6";
    }
    EXPECT_TRUE(traced);
}

TEST_F(WaveLinkTest, ParserCutsOnlyWholeFramesOfItsVersion) {
    using Ret = ProtocolParser::ParseRet;
    const Bytes frame = PeerFrame::Build(std::nullopt, 7, {1, 2, 3});
    struct Case { Bytes stream; Ret result; int64_t positionAfter; Bytes body; };
    const Case cases[] = {
        {Bytes(frame.begin(), frame.begin() + 17), Ret::NEED_MORE_PACKET, 0, {}},
        {Bytes(frame.begin(), frame.end() - 1), Ret::NEED_MORE_PACKET, 0, {}},
        {frame, Ret::SUCCESS, 21, {1, 2, 3}},
        {PeerFrame::Build(std::nullopt, 7, {}), Ret::SUCCESS, 18, {}},
        {PeerFrame::Build(std::nullopt, 7, {1}, {.version = 2, .badSums = false, .length = std::nullopt}),
         Ret::MISMATCH_PROTOCOL_VERSION, 18, {}},
        {PeerFrame::Build(std::nullopt, 7, {1}, {.version = 1, .badSums = false, .length = 17}), Ret::MALFORMED_LENGTH,
         18, {}},
        {Bytes(ProtocolParser::MAX_PACKET_SIZE + 1, 1), Ret::TOO_LARGE_PACKET, 0, {}},
    };
    for (const Case& c : cases) {
        Network::MemStream stream;
        stream.Write(c.stream.data(), static_cast<int32_t>(c.stream.size()), 0, static_cast<int32_t>(c.stream.size()));
        stream.SetPosition(0);
        uint8_t flag = 9;
        uint32_t crc1 = 9, crc2 = 9, id = 9;
        Bytes body = {9};
        EXPECT_EQ(ProtocolParser::ExtractMessage(stream, flag, crc1, crc2, id, body), c.result) << c.stream.size();
        EXPECT_EQ(stream.GetPosition(), c.positionAfter) << c.stream.size();
        EXPECT_EQ(body, c.body) << c.stream.size();
    }
}

TEST_F(WaveLinkTest, DispatchesSplitAndCoalescedFramesInOrder) {
    Open(kKey);
    const Bytes first = PeerFrame::Build(kKey, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Receive(Bytes(first.begin(), first.begin() + 11));
    EXPECT_TRUE(owner->GetDispatched().empty());
    Receive(Bytes(first.begin() + 11, first.end()));
    Receive(Concat({PeerFrame::Build(kKey, 2, {11}), PeerFrame::Build(kKey, 1, {12}), PeerFrame::Build(kKey, 3, {})}));

    const std::vector<LinkOwner::Dispatched> dispatched = owner->GetDispatched();
    ASSERT_EQ(dispatched.size(), 4u);
    EXPECT_EQ(dispatched[0].body, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(dispatched[1].id, 2u);
    EXPECT_EQ(dispatched[2].body, Bytes({12}));
    EXPECT_TRUE(dispatched[3].body.empty());
    EXPECT_EQ(owner->GetClosedCount(), 0);
}

TEST_F(WaveLinkTest, DropsAFrameWithWrongSumsAndTakesTheNext) {
    Open(kKey);
    const PeerFrame::Faults badSums{.version = 1, .badSums = true, .length = std::nullopt};
    Receive(Concat({PeerFrame::Build(kKey, 1, {1}, badSums), PeerFrame::Build(kKey, 2, {2})}));
    EXPECT_EQ(BodiesOf(1), Bytes());
    EXPECT_EQ(BodiesOf(2), Bytes({2}));
    EXPECT_EQ(errors, std::vector<std::string>({"[Wave.PacketHandler] checksum error message id: 1 header crc2 100 "
                                                "computed crc2 FF"}));
    EXPECT_EQ(owner->GetClosedCount(), 0);
}

TEST_F(WaveLinkTest, UnkeyedLinkNeitherChecksNorDeciphers) {
    Open(std::nullopt);
    Receive(PeerFrame::Build(kKey, 1, {1, 2}));
    EXPECT_EQ(BodiesOf(1), Bytes({1 ^ 0xFE, 2 ^ 0xDC}));
}

TEST_F(WaveLinkTest, UnknownIdIsDroppedWithBothErrorLines) {
    Open(std::nullopt);
    Receive(Concat({PeerFrame::Build(std::nullopt, 0xAB, {1}), PeerFrame::Build(std::nullopt, 2, {2})}));
    EXPECT_EQ(BodiesOf(2), Bytes({2}));
    EXPECT_EQ(errors, std::vector<std::string>({"[Dispatcher.Dispatch] Message dispatch failed id {0}",
                                                "[Wave.PacketHandler] Unknown message id: {0:X}"}));
}

TEST_F(WaveLinkTest, SecondRegistrationReplacesTheFirst) {
    Open(std::nullopt);
    Wave::PacketHandler& packets = owner->GetPacketHandler();
    int first = 0, second = 0;
    packets.AddDispatcher(7, [&](const std::shared_ptr<Wave::Link>&, Network::MemStream&) { ++first; });
    packets.AddDispatcher(7, [&](const std::shared_ptr<Wave::Link>&, Network::MemStream&) { ++second; });
    Receive(PeerFrame::Build(std::nullopt, 7, {}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(errors, std::vector<std::string>({"[Dispatcher.Add] duplicated id {0}"}));
}

TEST_F(WaveLinkTest, HandlerMayChangeTheHandlersWhileItRuns) {
    Open(std::nullopt);
    Wave::PacketHandler& packets = owner->GetPacketHandler();
    int calls = 0;
    packets.AddDispatcher(7, [&](const std::shared_ptr<Wave::Link>&, Network::MemStream&) {
        ++calls;
        packets.RemoveDispatcher(7);
    });
    Receive(Concat({PeerFrame::Build(std::nullopt, 7, {}), PeerFrame::Build(std::nullopt, 7, {})}));
    EXPECT_EQ(calls, 1);
}

TEST_F(WaveLinkTest, StreamsThatCannotBeCutCloseTheLinkWithTheirCause) {
    const Bytes justFits = PeerFrame::Build(std::nullopt, 1, Bytes(ProtocolParser::MAX_PACKET_SIZE - 18, 7));
    struct Case { const char* what; Bytes stream; std::vector<std::string> errors; };
    const Case cases[] = {
        {"version 2", PeerFrame::Build(std::nullopt, 1, {1}, {.version = 2, .badSums = false, .length = std::nullopt}),
         {"[Wave.PacketHandler] frame of another protocol version; the link is closed"}},
        {"length 17", PeerFrame::Build(std::nullopt, 1, {1}, {.version = 1, .badSums = false, .length = 17}),
         {"[Wave.PacketHandler] frame length below the 18-byte header; the link is closed"}},
        {"1048576 unread", justFits, {}},
        {"1048577 unread", PeerFrame::Build(std::nullopt, 1, Bytes(ProtocolParser::MAX_PACKET_SIZE - 17, 7)),
         {"[Wave.PacketHandler] more than 1048576 unread bytes; the link is closed"}},
    };
    for (const Case& c : cases) {
        socket = std::make_shared<ScriptedSocket>();
        Open(std::nullopt);
        errors.clear();
        ReceiveInPieces(c.stream);
        const bool closes = !c.errors.empty();
        EXPECT_EQ(owner->GetClosedCount(), closes ? 1 : 0) << c.what;
        EXPECT_EQ(owner->GetDispatched().size(), closes ? 0u : 1u) << c.what;
        EXPECT_EQ(errors, c.errors) << c.what;
    }
}

double g_ClockSeconds = 0;

// A peer sending nothing but unknown ids gets its first frame reported in full, then one counting
// line for each second of frames after it.
TEST_F(WaveLinkTest, FloodOfUnknownIdsWritesOneCountingLineASecond) {
    Orvex::SetMonotonicClockSource([] { return g_ClockSeconds; });
    g_ClockSeconds = 100;
    Open(std::nullopt);
    const Bytes unknown = PeerFrame::Build(std::nullopt, 0xAB, {1});
    Receive(Concat({unknown, unknown, unknown}));
    g_ClockSeconds = 100.999;
    Receive(Concat({unknown, unknown}));
    const std::vector<std::string> firstSecond = {"[Dispatcher.Dispatch] Message dispatch failed id {0}",
                                                  "[Wave.PacketHandler] Unknown message id: {0:X}"};
    EXPECT_EQ(errors, firstSecond);
    g_ClockSeconds = 101;
    Receive(Concat({unknown, unknown}));
    std::vector<std::string> expected = firstSecond;
    expected.push_back("[Wave.PacketHandler] Unknown message ids: 5 frames dropped since the last line");
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(owner->GetClosedCount(), 0);
    Orvex::SetMonotonicClockSource(nullptr);
}

} // namespace WaveLinkTesting
} // namespace Tovrel::Tests
