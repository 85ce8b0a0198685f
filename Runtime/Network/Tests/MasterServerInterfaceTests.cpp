// What the master-server client makes of the master server's messages, fed to it directly.
#include "Runtime/Network/MasterServerInterface.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

using MasterServerInterfaceTest = NetworkTest;

// Copies the stream's used bytes, so the packet does not depend on the stream's lifetime.
Packet PacketOf(const BitStream& stream) {
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return packet;
}

// Fills every field whatever the kind, so a test names only the ones it cares about. A block
// starts as zeros, and from 16 bytes on it begins with the eight characters of an address; a
// 24-byte block therefore holds a readable address too, and only its size sets it apart from a
// 16-byte one.
DatabaseCell Cell(DatabaseCellKind kind, double number, const std::string& text = "", size_t blockBytes = 0) {
    DatabaseCell cell;
    cell.kind = kind;
    cell.number = number;
    cell.text = text;
    cell.block.assign(blockBytes, 0);
    if (blockBytes >= 16)
        std::memcpy(cell.block.data(), "10.0.0.7", 8);
    return cell;
}

// A reply of the master server's 13 columns: one row a case of the address block's size and the
// server identifier.
Packet HostListReply(const std::vector<std::pair<size_t, std::string>>& rows) {
    DatabaseTable table;
    // The kinds stand in the same order as the cells of each row below; a column added to one must
    // be added to the other at the same place. The column names are all alike here.
    const DatabaseCellKind kinds[] = {kDatabaseNumeric, kDatabaseText,    kDatabaseNumeric, kDatabaseNumeric,
                                      kDatabaseNumeric, kDatabaseText,    kDatabaseNumeric, kDatabaseNumeric,
                                      kDatabaseNumeric, kDatabaseBlock,   kDatabaseNumeric, kDatabaseText,
                                      kDatabaseText};
    for (DatabaseCellKind kind : kinds) {
        table.columnNames.push_back("column");
        table.columnKinds.push_back(kind);
    }
    for (const auto& [blockBytes, identifier] : rows) {
        // The reference is good only until the next row is appended, so each row is filled before
        // the loop goes on.
        DatabaseRow& row = table.rows.emplace_back();
        row.cells = {Cell(kDatabaseNumeric, 1), Cell(kDatabaseText, 0, "127.0.0.1"), Cell(kDatabaseNumeric, 9),
                     Cell(kDatabaseNumeric, 0), Cell(kDatabaseNumeric, 1), Cell(kDatabaseText, 0, "Toy Cup"),
                     Cell(kDatabaseNumeric, 2), Cell(kDatabaseNumeric, 8), Cell(kDatabaseNumeric, 0),
                     Cell(kDatabaseBlock, 0, "", blockBytes), Cell(kDatabaseNumeric, 25137),
                     Cell(kDatabaseText, 0, "fast"), Cell(kDatabaseText, 0, identifier)};
    }
    BitStream stream;
    // The identifier byte goes first, since the client is handed the whole packet and has to tell
    // a query reply from its other messages.
    stream.WriteUInt8(kIDDatabaseQueryReply);
    table.Serialize(stream);
    return PacketOf(stream);
}

TEST_F(MasterServerInterfaceTest, HostListRowsAreCheckedAndAMisSizedAddressBlockGivesNoAddresses) {
    MasterServerInterface client(kMemManager, kCreateObjectDefault);
    ConsoleCapture console;
    client.HandleMessage(HostListReply({{16, "11"}, {24, "12"}, {16, ""}}));
    // Three rows go in and two hosts come out: one row is dropped whole, while the row with the
    // 24-byte block stays in the list without addresses. The assertion must stop the test here,
    // because the lines below index the list.
    ASSERT_EQ(client.GetHostList().size(), 2u);
    const HostData& first = client.GetHostList()[0];
    EXPECT_EQ(first.useNat, 1);
    EXPECT_EQ(first.gameName, "Toy Cup");
    EXPECT_EQ(first.connectedPlayers, 2);
    EXPECT_EQ(first.playerLimit, 8);
    EXPECT_EQ(first.port, 25137);
    EXPECT_EQ(first.comment, "fast");
    EXPECT_EQ(first.guid, "11");
    EXPECT_EQ(first.IP, std::vector<std::string>{"10.0.0.7"});
    EXPECT_TRUE(client.GetHostList()[1].IP.empty());
    const std::string text = console.GetText();
    EXPECT_NE(text.find("Malformed data inside IP information packet. Size was 24.000000"), std::string::npos);
    EXPECT_NE(text.find("Received malformed data in the host list from the master server"), std::string::npos);
    // The list is announced with one event for the whole reply, even though some of its rows were
    // malformed.
    EXPECT_EQ(m_Broadcaster.heard, (std::vector<HeardMessage>{{"OnMasterServerEvent", 4}}));
}

TEST_F(MasterServerInterfaceTest, ATextMessageIsLoggedOnlyWhenItsBytesAreThere) {
    MasterServerInterface client(kMemManager, kCreateObjectDefault);
    struct Case {
        uint32_t length;
        const char* bytes;
        bool logged;
    };
    // The announced length and the bytes really sent vary apart: 5 with five bytes is logged, 0 is
    // not, and 1000 with only five bytes behind it is not.
    const Case cases[] = {{5, "hello", true}, {0, "", false}, {1000, "short", false}};
    for (const Case& c : cases) {
        BitStream stream;
        stream.WriteUInt8(202);
        stream.WriteUInt32(c.length);
        stream.WriteBits(c.bytes, static_cast<uint32_t>(std::strlen(c.bytes) * 8));
        // A capture for each case keeps a line logged by an earlier one from counting here.
        ConsoleCapture console;
        client.HandleMessage(PacketOf(stream));
        EXPECT_EQ(console.GetText().find("Message from master server:") != std::string::npos, c.logged) << c.length;
        if (c.logged) {
            EXPECT_NE(console.GetText().find("Message from master server: hello"), std::string::npos);
        }
    }
    ConsoleCapture console;
    // An identifier the client does not know is reported in the log, even when the packet is that
    // single byte.
    const uint8_t stray[] = {203};
    Packet packet;
    packet.data.assign(stray, stray + 1);
    client.HandleMessage(packet);
    EXPECT_NE(console.GetText().find("Unknown message from master server"), std::string::npos);
}

TEST(DatabaseTable, ATableComesBackAsItWentAndCountsPastTheBytesLeftAreRefused) {
    DatabaseTable table;
    table.columnNames = {"n", "t", "b"};
    table.columnKinds = {kDatabaseNumeric, kDatabaseText, kDatabaseBlock};
    // The row carries an ID of 7 and one cell of each kind, so the round trip covers the number,
    // the text and the block as well as the row ID.
    table.rows.push_back({7, {Cell(kDatabaseNumeric, 2.5), Cell(kDatabaseText, 0, "x"), Cell(kDatabaseBlock, 0, "", 16)}});
    BitStream stream;
    table.Serialize(stream);
    DatabaseTable back;
    ASSERT_TRUE(back.Deserialize(stream));
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].rowID, 7u);
    EXPECT_EQ(back.rows[0].cells, table.rows[0].cells);

    // A row count far beyond what the bytes could hold is refused before anything is sized by it.
    BitStream forged;
    // The forged table is well formed up to its row count: one column, its name and its kind. Then
    // it announces 60000 rows with no byte behind them.
    forged.WriteUInt32(1);
    DatabaseTable::WriteText("n", forged);
    forged.WriteUInt8(kDatabaseNumeric);
    forged.WriteUInt32(60000);
    EXPECT_FALSE(back.Deserialize(forged));
    BitStream longText;
    // The same check one level deeper: one column is announced, and its name claims a length of
    // 1073741824 with nothing following.
    longText.WriteUInt32(1);
    longText.WriteUInt32(1u << 30);
    EXPECT_FALSE(back.Deserialize(longText));
}

} // namespace
} // namespace Orvex
