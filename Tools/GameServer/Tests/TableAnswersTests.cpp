// Tools/GameServer/Tests/TableAnswersTests.cpp
#include "Tools/GameServer/TableAnswers.h"

#include "Tools/GameServer/LobbyListener.h"

#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& text) {
    Bytes bytes;
    for (size_t at = 0; at + 1 < text.size(); at += 3)
        bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        char part[4];
        std::snprintf(part, sizeof(part), "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(part);
    }
    return text;
}

std::string Zeros(int count) {
    std::string hex;
    for (int i = 0; i < count; ++i)
        hex += " 00";
    return hex;
}

const std::string kCompressing = "01 00 00 00 05 00 01 00 00 00";
const std::string kNoMoney = "00 00 00 00";

TEST(TableAnswers, AnswerEveryRequestOfTheShare) {
    struct Case {
        const char* what;
        uint32_t id;
        std::string request;
        std::string answer;
    };
    const Case cases[] = {
        {"configuration", 0x00911AC1u, kCompressing,
         "01 00 00 00 00 00 02 00 00 00 21 03 01 00 00 00 22 03 01 00 00 00 00 00 00 00"},
        {"constant tables", 0x0A5BC591u, kCompressing, "01 00" + Zeros(48)},
        // The reward per invitation and the e-mail and SMS channels, then coins at 1 and trophies at 3.
        {"invitation rewards", 0x02C4C201u, kCompressing,
         "01 00 03 00 00 00 86 01 01 00 00 00 7E 03 01 00 00 00 7F 03 01 00 00 00 "
         "02 00 00 00 01 00 01 00 00 00 3B 01 64 00 00 00 03 00 01 00 00 00 3A 01 02 00 00 00"},
        // Player 7 is no one the peer holds as invited: none counted, none listed.
        {"invitation list", 0x0DFC78D1u, kCompressing + " " + kNoMoney + " 01 00 00 00 07 00 00 00 00 00 00 00",
         "01 00 01 00 00 00 54 03 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"buddy gift", 0x037808E1u, "00 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00", "01 00 00 00 00 00 00 00 00 00"},
        {"store codes", 0x0A8FB211u, "02 00 00 00 65 00 0B 00 00 00 05 00 01 00 00 00",
         "01 00 00 00 00 00 02 00 00 00 02 00 00 00 61 62 03 00 00 00 63 64 65"},
        {"rps", 0x063DAE31u, kCompressing, "01 00 00 00 00 00 00 00 00 00"},
    };
    TableAnswers tables;
    tables.SetStoreCodes({"ab", "cde"});
    for (const Case& c : cases) {
        const std::optional<Bytes> answer = tables.AnswerBody(c.id, FromHex(c.request));
        ASSERT_TRUE(answer.has_value()) << c.what;
        EXPECT_EQ(ToHex(*answer), c.answer) << c.what;
    }
    for (const TableAnswers::Request& request : tables.GetRequests())
        EXPECT_EQ(request.fault, "") << static_cast<int>(request.kind);
    EXPECT_EQ(tables.GetRequests()[3].playerNos, std::vector<int64_t>{7});
    EXPECT_FALSE(tables.AnswerBody(0x0DB90DE1u, FromHex(kCompressing)).has_value()) << "the lobby login is not ours";
}

// The configuration names the version and the signed byte sum of the constant tables it serves.
TEST(TableAnswers, ConfigurationCarriesTheServedTablesChecksum) {
    TableAnswers tables;
    Bytes constTable(50, 0);
    constTable[0] = 0xFF;
    constTable[1] = 0xFF;
    tables.SetConstTable(3, constTable);
    EXPECT_EQ(ToHex(*tables.AnswerBody(0x00911AC1u, FromHex(kCompressing))),
              "01 00 00 00 00 00 02 00 00 00 21 03 03 00 00 00 22 03 FE FF FF FF 00 00 00 00");
    EXPECT_EQ(*tables.AnswerBody(0x0A5BC591u, FromHex(kCompressing)), constTable);
    tables.SetConfig({{20073, 10}});
    EXPECT_EQ(ToHex(*tables.AnswerBody(0x00911AC1u, FromHex(kCompressing))),
              "01 00 00 00 00 00 03 00 00 00 21 03 03 00 00 00 22 03 FE FF FF FF 69 4E 0A 00 00 00 00 00 00 00")
        << "a value set follows the checksum";
}

TEST(TableAnswers, RequestsOutOfTheClientsOrderAreRefused) {
    TableAnswers tables;
    const Bytes swapped = FromHex("02 00 00 00 05 00 01 00 00 00 65 00 0B 00 00 00");
    EXPECT_EQ(ToHex(*tables.AnswerBody(0x0A8FB211u, swapped)).substr(0, 5), "21 4E");
    const Bytes cut = FromHex(kCompressing);
    EXPECT_EQ(ToHex(*tables.AnswerBody(0x0DFC78D1u, cut)).substr(0, 5), "21 4E");
    const auto requests = tables.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].fault, "header out of order");
    EXPECT_EQ(requests[1].fault, "undecodable body");
}

// Over the link: a served frame arrives inflated; one above the client's limit is not sent.
TEST(TableAnswers, FramesAboveTheClientsLimitAreNotSent) {
    const PeerFrame::Key key = {1, 2, 3, 4, 5, 6, 7, 8};
    TableAnswers tables;
    GameServer server;
    GameServer::Script script;
    script.onFrame = [&](const PeerFrame& frame) {
        return tables.Answer(key, frame).value_or(std::vector<GameServer::Write>{});
    };
    const uint16_t port = server.Listen(key, std::move(script));
    ASSERT_NE(port, 0);
    PeerClient client(port, key);
    EXPECT_EQ(client.Exchange(0x063DAE31u, FromHex(kCompressing)), FromHex("01 00 00 00 00 00 00 00 00 00"));
    EXPECT_TRUE(tables.GetLog().empty());

    std::mt19937 random(7);
    Bytes noise(TableAnswers::kMaxFrameBytes + 1);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    tables.SetConstTable(2, noise);
    // The link's frames are answered in order: the next answer is the later request's.
    client.Send(0x0A5BC591u, FromHex(kCompressing));
    EXPECT_EQ(client.Exchange(0x063DAE31u, FromHex(kCompressing)), FromHex("01 00 00 00 00 00 00 00 00 00"));
    ASSERT_EQ(tables.GetLog().size(), 1u);
    EXPECT_NE(tables.GetLog()[0].find("above 1048576"), std::string::npos) << tables.GetLog()[0];
    server.Stop();
}

// The lobby listener hands this share's requests to its table answers.
TEST(TableAnswers, AnswerOnTheLobbyPort) {
    const PeerFrame::Key key = {8, 7, 6, 5, 4, 3, 2, 1};
    GameServer server;
    LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
    lobby.Tables().SetConstTable(4, FromHex("01 00"));
    PeerClient client(lobby.GetPort(), key);
    EXPECT_EQ(ToHex(*client.Exchange(0x00911AC1u, FromHex(kCompressing))),
              "01 00 00 00 00 00 02 00 00 00 21 03 04 00 00 00 22 03 01 00 00 00 00 00 00 00");
    ASSERT_EQ(lobby.Tables().GetRequests().size(), 1u);
    EXPECT_EQ(lobby.Tables().GetRequests()[0].header, (std::vector<std::pair<int16_t, int32_t>>{{5, 1}}));
    server.Stop();
}

} // namespace
} // namespace Orvex
