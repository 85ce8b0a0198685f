// Tools/GameServer/Tests/GameServerTests.cpp
#include "Tools/GameServer/GameServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;
// The key is eight bytes long and repeats over the body: in the ten-byte request body, byte 8
// meets key byte 0 again, so its 0x00 goes out as 0xFE.
const PeerFrame::Key kKey = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
const Bytes kRequestBody = {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00};
constexpr uint32_t kRequestId = 0x0F9A53DF;

TEST(PeerFrame, BuildsTheKeyedFrameByteForByte) {
    // The frame is an 18-byte little-endian header and the masked body. Bytes 2 to 5 sum the plain
    // body (1 + 5 + 1 = 7), then come the request id and the whole length (0x1C = 18 + 10), and
    // bytes 14 to 17 sum the masked body (0x0611 = 1553). Each body byte is XORed with the key:
    // 0x01 ^ 0xFE = 0xFF, 0x05 ^ 0x76 = 0x73.
    const Bytes expected = {0x01, 0x00, 0x07, 0x00, 0x00, 0x00, 0xDF, 0x53, 0x9A, 0x0F, 0x1C, 0x00, 0x00, 0x00,
                            0x11, 0x06, 0x00, 0x00, 0xFF, 0xDC, 0xBA, 0x98, 0x73, 0x54, 0x33, 0x10, 0xFE, 0xDC};
    EXPECT_EQ(PeerFrame::Build(kKey, kRequestId, kRequestBody), expected);

    const Bytes plain = PeerFrame::Build(std::nullopt, kRequestId, {'a', 'b', 'c'});
    EXPECT_EQ(Bytes(plain.begin() + 2, plain.begin() + 6), Bytes(4, 0)) << "no key, no sums";
    // Without a key the body stands unmasked, still at offset 18, so both kinds of frame share one
    // header layout.
    EXPECT_EQ(Bytes(plain.begin() + 18, plain.end()), Bytes({'a', 'b', 'c'}));
}

TEST(PeerFrame, CutsWholeFramesAndChecksTheirSums) {
    Bytes stream = PeerFrame::Build(kKey, 7, {1, 2, 3});
    // With no length given the frame states its real one, so the wrong sums are its sole defect.
    const Bytes broken = PeerFrame::Build(kKey, 8, {4}, {.version = 1, .badSums = true, .length = std::nullopt});
    stream.insert(stream.end(), broken.begin(), broken.end());

    PeerFrame frame;
    // The first frame takes 18 + 3 = 21 bytes. Given 20 of them, Cut returns 0: nothing consumed,
    // more bytes needed.
    EXPECT_EQ(PeerFrame::Cut(Bytes(stream.begin(), stream.begin() + 20), kKey, frame), 0);
    ASSERT_EQ(PeerFrame::Cut(stream, kKey, frame), 21);
    EXPECT_EQ(frame.body, Bytes({1, 2, 3}));
    EXPECT_TRUE(frame.sumsMatch);
    // Wrong sums do not stop the cut. The 18 + 1 = 19 bytes are still consumed, and the mismatch
    // is reported through sumsMatch.
    ASSERT_EQ(PeerFrame::Cut(Bytes(stream.begin() + 21, stream.end()), kKey, frame), 19);
    EXPECT_FALSE(frame.sumsMatch);
    // A stated length of 17 is shorter than the header, so no further bytes could complete the
    // frame. Cut answers -1 here, not the 0 that asks for more.
    EXPECT_EQ(PeerFrame::Cut(PeerFrame::Build(kKey, 9, {}, {.version = 1, .badSums = false, .length = 17}), kKey, frame), -1);
}

class Client {
public:
    explicit Client(uint16_t port) {
        m_Handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        // A constructor cannot use ASSERT_EQ, which returns from the function it stands in, so a
        // failed connect is recorded and the test goes on.
        EXPECT_EQ(::connect(m_Handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~Client() { ::close(m_Handle); }
    void Send(const Bytes& bytes) { ASSERT_EQ(::send(m_Handle, bytes.data(), bytes.size(), 0), ssize_t(bytes.size())); }
    // Everything until the server closes.
    Bytes ReadToEnd() {
        Bytes all;
        uint8_t chunk[256];
        ssize_t count = 0;
        // The loop ends when recv gives 0 for a closed connection or a negative value for an
        // error, so the script under test has to close the connection.
        while ((count = ::recv(m_Handle, chunk, sizeof chunk, 0)) > 0)
            all.insert(all.end(), chunk, chunk + count);
        return all;
    }

private:
    int m_Handle = -1;
};

TEST(GameServer, RecordsFramesAndAnswersAsScripted) {
    GameServer server;
    const Bytes answer = PeerFrame::Build(kKey, 42, {9, 9});
    GameServer::Script script;
    // This byte is written on accept, before a request has come, so it leads the expected stream.
    script.onAccept = {{{0xAA}, 0, false}};
    script.onFrame = [&](const PeerFrame& frame) {
        return std::vector<GameServer::Write>{{answer, 0, false}, {{frame.body.begin(), frame.body.end()}, 20, true}};
    };
    const uint16_t port = server.Listen(kKey, script);
    ASSERT_NE(port, 0);

    Client client(port);
    const Bytes request = PeerFrame::Build(kKey, kRequestId, kRequestBody);
    // The first piece ends inside the 18-byte header, so the server has to keep a partial frame
    // until the rest arrives.
    client.Send(Bytes(request.begin(), request.begin() + 5));
    client.Send(Bytes(request.begin() + 5, request.end()));
    Bytes expected = {0xAA};
    expected.insert(expected.end(), answer.begin(), answer.end());
    expected.insert(expected.end(), kRequestBody.begin(), kRequestBody.end());
    EXPECT_EQ(client.ReadToEnd(), expected);

    ASSERT_TRUE(server.WaitForReceived(port, 1, 1000));
    const PeerFrame received = server.GetReceived(port).at(0);
    EXPECT_EQ(received.id, kRequestId);
    EXPECT_EQ(received.body, kRequestBody);
    EXPECT_TRUE(received.sumsMatch);
    EXPECT_EQ(server.GetAcceptCount(port), 1);
}

TEST(GameServer, ListenersKeepTheirOwnKeysAndPorts) {
    GameServer server;
    const uint16_t keyed = server.Listen(kKey, {});
    const uint16_t plain = server.Listen(std::nullopt, {});
    ASSERT_NE(keyed, plain);
    {
        // The inner scope closes both clients before the server is stopped.
        Client toKeyed(keyed);
        Client toPlain(plain);
        toKeyed.Send(PeerFrame::Build(kKey, 1, {5}));
        toPlain.Send(PeerFrame::Build(std::nullopt, 2, {6}));
        ASSERT_TRUE(server.WaitForReceived(keyed, 1, 1000));
        ASSERT_TRUE(server.WaitForReceived(plain, 1, 1000));
    }
    EXPECT_EQ(server.GetReceived(keyed).at(0).body, Bytes({5}));
    EXPECT_EQ(server.GetReceived(plain).at(0).body, Bytes({6}));
    server.Stop();
    // Stop also discards the recorded frames, so they have to be read before it.
    EXPECT_TRUE(server.GetReceived(keyed).empty());
}

} // namespace
} // namespace Orvex
