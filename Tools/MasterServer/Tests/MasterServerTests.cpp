// A host registers with the project's own master server on loopback and a query lists it; the
// server refuses what a host may not do to another's row.
#include "Tools/MasterServer/MasterServer.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/LightweightDatabaseClient.h"
#include "Platform/PeerNetwork/LocalAddress.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace Orvex {
namespace {

// The master server client's clock, handed over by SetClock. It starts each test at 100, so the
// first registration carries that time.
int64_t g_Now = 100;
int64_t TestClock() {
    return g_Now;
}

// The master servers, the client and the intruder advance only while Pump or a test drives them.
// That lets a test queue several requests, or move g_Now, before anything reacts. Requests reach
// m_Master either over loopback or as packets handed straight to Handle.
class MasterServerTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // Started before the client is set up, because the client is given the address this call
        // settles.
        ASSERT_TRUE(m_Master.Start("127.0.0.1", 0));
        m_Client = std::make_unique<MasterServerInterface>(kMemManager, kCreateObjectDefault);
        m_Client->SetClock(&TestClock);
        m_Client->SetMasterServerAddress(m_Master.GetAddress());
        // The slot gets a plain pointer while m_Client keeps ownership. TearDown therefore clears
        // the slot before it resets m_Client, or the context would be left pointing at a destroyed
        // object.
        SetManagerInContext(kMasterServerInterfaceSlot, m_Client.get());
        g_Now = 100;
    }
    void TearDown() override {
        SetManagerInContext(kMasterServerInterfaceSlot, nullptr);
        NetworkTest::TearDown();
        m_Client.reset();
        m_Master.Stop(0);
        m_Second.Stop(0);
        m_Intruder.Shutdown(0);
    }
    bool Pump(const std::function<bool()>& condition) {
        return PumpUntil([&] {
            m_Master.Poll();
            m_Second.Poll();
            m_Client->NetworkUpdate();
            if (Packet* packet = m_Intruder.Receive()) {
                // Only the first byte, the message identifier, is kept, and an empty packet is
                // noted as 0. Tests that need the rest of a reply cannot get it from here.
                m_IntruderHeard.push_back(packet->data.empty() ? 0 : packet->data[0]);
                m_Intruder.DeallocatePacket(packet);
            }
            if (condition())
                return true;
            Thread::Sleep(0.001);
            return false;
        });
    }
    // A running server whose host is registered under "race".
    NetworkManager& RegisteredHost() {
        NetworkManager& server = MakeManager();
        EXPECT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
        m_Client->RegisterHost("race", "Toy Cup", "fast");
        // The identifier stays -1 until the master server has answered, so when this wait succeeds
        // the row exists there and its number can be used.
        EXPECT_TRUE(Pump([&] { return m_Client->GetRowIdentifier() != -1; }));
        return server;
    }
    // A connection of its own to the master server.
    void ConnectIntruder() {
        ASSERT_TRUE(m_Intruder.Startup(2, 0, "127.0.0.1"));
        ASSERT_TRUE(m_Intruder.Connect("127.0.0.1", m_Master.GetAddress().port, "", 0));
        // Requests are sent right after this returns, so the wait ends only once the connection to
        // the master server stands.
        ASSERT_TRUE(Pump([&] { return m_Intruder.IsConnected(m_Master.GetAddress()); }));
    }
    // Reads the first row, which is the host's as long as it registered before anyone else. A
    // missing row and an empty comment both give an empty string.
    std::string CommentAtMaster() {
        const auto rows = m_Master.Rows("race");
        return rows.empty() ? "" : rows[0][7].text;
    }
    // The 8 host cells, empty but for the comment.
    static std::vector<DatabaseCellUpdate> HostCells(const std::string& comment) {
        // The order of the cells matters, since the tests read rows by index: 1 is the game name,
        // 2 the players, 4 the password flag, 6 the port and 7 the comment. Names and kinds are
        // parallel lists and must stay in step.
        std::vector<DatabaseCellUpdate> cells(8);
        const char* names[] = {"NAT", "Game name", "Connected players", "Player limit", "Password protected",
                               "IP address", "Port", "Comment"};
        const DatabaseCellKind kinds[] = {kDatabaseNumeric, kDatabaseText, kDatabaseNumeric, kDatabaseNumeric,
                                          kDatabaseNumeric, kDatabaseBlock, kDatabaseNumeric, kDatabaseText};
        for (size_t i = 0; i < 8; ++i) {
            cells[i].column = names[i];
            cells[i].cell.kind = kinds[i];
        }
        cells[7].cell.text = comment;
        return cells;
    }
    // A packet of a connection the master server numbered, claiming whatever identifier it likes.
    static Packet FromConnection(uint64_t connectionID, uint64_t claimedGuid, const BitStream& bytes) {
        // The connection number and the claimed identifier are set apart from each other, which a
        // real peer would not allow a test to do. The bytes are copied, so the stream may be a
        // temporary.
        Packet packet;
        packet.connectionID = connectionID;
        packet.guid = claimedGuid;
        packet.data.assign(bytes.GetData(), bytes.GetData() + bytes.GetNumberOfBytesUsed());
        return packet;
    }

    MasterServer m_Master;
    // Started only by the redirect test, though Pump polls it in every test.
    MasterServer m_Second;
    std::unique_ptr<MasterServerInterface> m_Client;
    Peer m_Intruder;
    // First bytes of the packets the intruder received, in order of arrival.
    std::vector<uint8_t> m_IntruderHeard;
};

TEST_F(MasterServerTest, AHostRegistersItsEightCellsAndAQueryListsIt) {
    NetworkManager& server = RegisteredHost();
    ASSERT_EQ(m_Master.RowCount("race"), 1u);
    // Registering raised one event, so the host list asked for below brings the count to 2.
    EXPECT_EQ(m_Broadcaster.Count("OnMasterServerEvent"), 1);
    EXPECT_TRUE(m_Client->IsRegistered());
    const auto row = m_Master.Rows("race")[0];
    EXPECT_EQ(row[1].text, "Toy Cup");
    EXPECT_EQ(row[2].number, 1.0);
    EXPECT_EQ(row[6].number, server.OwnPublicAddress().port);

    char slots[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    // The row checks above have already run by now; only the query half is skipped.
    if (GetInterfaceAddresses(slots) == 0)
        GTEST_SKIP() << "no interface but the loopback: a host without addresses is not listed";
    m_Client->QueryHostList("race");
    ASSERT_TRUE(Pump([&] { return m_Broadcaster.Count("OnMasterServerEvent") == 2; }));
    ASSERT_EQ(m_Client->GetHostList().size(), 1u);
    const HostData& host = m_Client->GetHostList()[0];
    EXPECT_EQ(host.gameType, "race");
    EXPECT_EQ(host.gameName, "Toy Cup");
    EXPECT_EQ(host.comment, "fast");
    EXPECT_EQ(host.port, server.OwnPublicAddress().port);
    EXPECT_EQ(host.connectedPlayers, 1);
    EXPECT_EQ(host.playerLimit, 7);
    EXPECT_FALSE(host.passwordProtected);
    EXPECT_EQ(host.guid, Peer::GuidToString(server.GetPeer().GetGuid()));
    ASSERT_FALSE(host.IP.empty());
    // The list of addresses leads with the first interface address, the same one
    // GetInterfaceAddresses puts in slot 0.
    EXPECT_EQ(host.IP[0], slots[0]);
}

TEST_F(MasterServerTest, ASecondRegistrationWithinTwoSecondsSendsNothing) {
    RegisteredHost();
    // The host registered at 100. The call at 101 is within two seconds and is dropped; the one at
    // 103 is three seconds after the registration and goes out.
    g_Now += 1;
    m_Client->RegisterHost("race", "Toy Cup", "slow");
    g_Now += 2;
    m_Client->RegisterHost("race", "Toy Cup", "steady");
    EXPECT_TRUE(Pump([&] { return CommentAtMaster() == "steady"; }));
    // The one at one second never went out: the row holds only the later comment.
    EXPECT_EQ(m_Master.RowCount("race"), 1u);
}

TEST_F(MasterServerTest, PeriodicUpdatesGoOnlyWhenAHostCellChanged) {
    NetworkManager& server = RegisteredHost();
    // The registration itself counts as the first update.
    ASSERT_TRUE(Pump([&] { return m_Master.GetUpdateCount() == 1; }));
    // At 111 a periodic update is due, but no cell has changed, so these frames must send nothing.
    g_Now += 11;
    for (int frame = 0; frame < 10; ++frame)
        m_Client->NetworkUpdate();
    // Setting a password turns cell 4 to 1, which makes the check at 122 send an update.
    server.GetPeer().SetIncomingPassword("secret", 6);
    g_Now += 11;
    ASSERT_TRUE(Pump([&] { return m_Master.GetUpdateCount() == 2; }));
    // Ties the second update to the password: had the unchanged frames sent one, that would have
    // been the second, with the flag still unset.
    EXPECT_EQ(m_Master.Rows("race")[0][4].number, 1.0);
    EXPECT_EQ(m_Master.RowCount("race"), 1u);
}

TEST_F(MasterServerTest, AQueryPeerOfAnUnregisteredClientClosesTwentySecondsAfterItsLastQuery) {
    ConsoleCapture console;
    m_Client->QueryHostList("race");
    // No host registered yet: the master server knows no such table.
    ASSERT_TRUE(Pump([&] { return console.GetText().find("Unkown game type") != std::string::npos; }));
    // The query was made at 100. At 120, exactly twenty seconds later, the peer still runs; at 121
    // it is closed.
    g_Now += 20;
    m_Client->NetworkUpdate();
    EXPECT_TRUE(m_Client->IsQueryPeerRunning());
    g_Now += 1;
    m_Client->NetworkUpdate();
    EXPECT_FALSE(m_Client->IsQueryPeerRunning());
}

TEST_F(MasterServerTest, AnotherConnectionMayNotTouchTheRowAndTheRowGoesWithItsHost) {
    NetworkManager& server = RegisteredHost();
    ConnectIntruder();
    // RegisteredHost waited until the identifier was no longer -1, so the cast to unsigned does
    // not wrap.
    const uint32_t row = static_cast<uint32_t>(m_Client->GetRowIdentifier());
    LightweightDatabaseClient intruder;
    intruder.Attach(&m_Intruder);
    const std::vector<DatabaseCellUpdate> cells = HostCells("taken over");
    // Passing the row number asks to rewrite that row, here the host's. Passing nullopt, as
    // further down, asks for a new one.
    ASSERT_TRUE(intruder.UpdateRow({2, 0, 0}, "race", 1, row, cells, m_Master.GetAddress()));
    ASSERT_TRUE(intruder.RemoveRow("race", row, m_Master.GetAddress()));
    // A ninth cell makes the row malformed, and so does the text of 257 characters below. Either
    // row, if it were taken, would add to the count.
    std::vector<DatabaseCellUpdate> nine = cells;
    nine.push_back(cells[0]);
    ASSERT_TRUE(intruder.UpdateRow({2, 0, 0}, "race", 1, std::nullopt, nine, m_Master.GetAddress()));
    std::vector<DatabaseCellUpdate> longText = cells;
    longText[1].cell.text.assign(257, 'x');
    ASSERT_TRUE(intruder.UpdateRow({2, 0, 0}, "race", 1, std::nullopt, longText, m_Master.GetAddress()));
    // A well-formed row of its own is taken, so the requests above have surely arrived.
    ASSERT_TRUE(intruder.UpdateRow({2, 0, 0}, "race", 1, std::nullopt, cells, m_Master.GetAddress()));
    // The host's row and the intruder's one well-formed row make 2.
    ASSERT_TRUE(Pump([&] { return m_Master.RowCount("race") == 2; }));
    EXPECT_EQ(CommentAtMaster(), "fast");

    // Only the host's connection closes, so the comment of the row that is left tells whose row
    // went.
    server.GetPeer().CloseConnection(m_Master.GetAddress(), true);
    ASSERT_TRUE(Pump([&] { return m_Master.RowCount("race") == 1; }));
    EXPECT_EQ(m_Master.Rows("race")[0][7].text, "taken over");
}

// The identifier a peer claims is in every host list for anyone to copy: a connection that claims
// the host's may neither rewrite nor remove the host's row, nor take it along when it closes.
TEST_F(MasterServerTest, AConnectionClaimingTheHostsIdentifierCannotTouchItsRow) {
    NetworkManager& server = RegisteredHost();
    // The same number the real host's peer carries, so rows kept by claimed identifier would look
    // like the intruder's own.
    const uint64_t copied = server.GetPeer().GetGuid();
    const uint32_t row = static_cast<uint32_t>(m_Client->GetRowIdentifier());
    // A number the server gives no connection of this test.
    constexpr uint64_t kIntruder = uint64_t(1) << 40;
    const LightweightDatabaseClient::Version version = {2, 0, 0};
    BitStream connected;
    connected.WriteUInt8(kIDNewIncomingConnection);
    // Handle works on the packet at once, so the checks below need no Pump. The connection is
    // announced first, as a real one would be, before it makes requests.
    m_Master.Handle(FromConnection(kIntruder, copied, connected));
    m_Master.Handle(FromConnection(
        kIntruder, copied, LightweightDatabaseClient::UpdateRowRequest(version, "race", 1, row, HostCells("taken over"))));
    // Gives the claimant a row of its own, so the closing step below has something to remove and
    // shows that it removes just that.
    m_Master.Handle(FromConnection(
        kIntruder, copied, LightweightDatabaseClient::UpdateRowRequest(version, "race", 1, std::nullopt, HostCells("mine"))));
    m_Master.Handle(FromConnection(kIntruder, copied, LightweightDatabaseClient::RemoveRowRequest("race", row)));
    ASSERT_EQ(m_Master.RowCount("race"), 2u);
    EXPECT_EQ(CommentAtMaster(), "fast");
    EXPECT_EQ(m_Master.Rows("race")[1][7].text, "mine");

    BitStream closed;
    closed.WriteUInt8(kIDDisconnectionNotification);
    // Closing takes the row that belongs to connection kIntruder. The count falls from 2 to 1 and
    // the host's row stays, although both connections carry the same identifier.
    m_Master.Handle(FromConnection(kIntruder, copied, closed));
    ASSERT_EQ(m_Master.RowCount("race"), 1u);
    EXPECT_EQ(CommentAtMaster(), "fast");
}

// One connection registered a row in each of 20,000 tables; now it holds a few at most, and a
// table goes with its last row.
TEST_F(MasterServerTest, AConnectionHoldsABoundedNumberOfRows) {
    ConnectIntruder();
    LightweightDatabaseClient intruder;
    intruder.Attach(&m_Intruder);
    const size_t cap = MasterServer::kMaxRowsPerConnection;
    // The bound is inclusive, so this sends one request more than the cap. With a cap of 4 it
    // would ask for types 0 to 4, and type 4 would be the one refused. Each row goes to a table of
    // its own.
    for (size_t i = 0; i <= cap; ++i)
        ASSERT_TRUE(intruder.UpdateRow({2, 0, 0}, "type " + std::to_string(i), 1, std::nullopt, HostCells(""),
                                       m_Master.GetAddress()));
    // Handled in order: the answer to the query comes after the last update was.
    ASSERT_TRUE(intruder.QueryTable({2, 0, 0}, "type " + std::to_string(cap), m_Master.GetAddress()));
    ASSERT_TRUE(Pump([&] {
        // Accepts either answer, so if the extra row had been taken the test would fail at the
        // next check instead of running out of polls.
        return std::count(m_IntruderHeard.begin(), m_IntruderHeard.end(), kIDDatabaseUnknownTable) +
                   std::count(m_IntruderHeard.begin(), m_IntruderHeard.end(), kIDDatabaseQueryReply) ==
               1;
    }));
    EXPECT_EQ(std::count(m_IntruderHeard.begin(), m_IntruderHeard.end(), kIDDatabaseUnknownTable), 1);
    // The last row within the cap was taken, which shows the refusal does not start one too early.
    EXPECT_EQ(m_Master.RowCount("type " + std::to_string(cap - 1)), 1u);

    m_Intruder.CloseConnection(m_Master.GetAddress(), true);
    ASSERT_TRUE(Pump([&] { return m_Master.RowCount("type 0") == 0; }));
    // Old bytes include the unknown-table reply from above, which the wait below would otherwise
    // mistake for the new answer.
    m_IntruderHeard.clear();
    ConnectIntruder();
    ASSERT_TRUE(intruder.QueryTable({2, 0, 0}, "type 0", m_Master.GetAddress()));
    // The new connection is announced with a packet of its own, so that one is passed over until
    // the query is answered. An unknown-table reply means the table went, not just its row.
    ASSERT_TRUE(Pump([&] { return !m_IntruderHeard.empty() && m_IntruderHeard.back() != kIDConnectionRequestAccepted; }));
    EXPECT_EQ(m_IntruderHeard.back(), kIDDatabaseUnknownTable);
}

TEST_F(MasterServerTest, ARedirectMovesTheMasterServerAndTheFacilitator) {
    NetworkManager& server = RegisteredHost();
    ASSERT_TRUE(m_Second.Start("127.0.0.1", 0));
    SystemAddress facilitator;
    // This address is only passed along and compared; the test starts nothing on that port.
    ASSERT_TRUE(SystemAddress::FromText("127.0.0.1", 50999, facilitator));
    // Past the 2 seconds within which a registration is not repeated.
    g_Now += 3;
    m_Master.Redirect(m_Second.GetAddress(), facilitator);
    // The row appears on the second server without a call to RegisterHost here: the client follows
    // the redirect and registers again by itself.
    ASSERT_TRUE(Pump([&] { return m_Second.RowCount("race") == 1; }));
    EXPECT_EQ(m_Client->GetMasterServerAddress(), m_Second.GetAddress());
    EXPECT_EQ(server.GetFacilitatorAddress(), facilitator);
}

} // namespace
} // namespace Orvex
