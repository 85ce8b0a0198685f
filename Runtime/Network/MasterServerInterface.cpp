// Runtime/Network/MasterServerInterface.cpp
#include "Runtime/Network/MasterServerInterface.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/LocalAddress.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include <cstring>

namespace Orvex {
namespace {

// Works by starting an operation, returning, and finishing it when the master server answers.
// RegisterHost and QueryHostList store their arguments; if the link is not up they start
// connecting and set a pending flag, and HandleMessage calls them again with the stored values
// once the connection is accepted. Registration runs over the network manager's peer and queries
// over m_QueryPeer, but both share m_MasterServerAddr and m_GameType. NetworkUpdate drains the
// query peer and sends changed host cells after the update period. Replies, redirections and lost
// connections all come through HandleMessage, which passes progress on as script messages.
constexpr LightweightDatabaseClient::Version kTableProtocolVersion = {2, 0, 0};
// Compared with "less than" on whole seconds: differences of 0 and 1 are refused, 2 is accepted.
constexpr int64_t kMinRegistrationInterval = 2;
constexpr int64_t kQueryPeerIdleSeconds = 20;
constexpr uint8_t kRowIdentifierMessage = 200;
constexpr uint8_t kRedirectionMessage = 201;
constexpr uint8_t kTextMessage = 202;
// The stride of the address block, both when RebuildHostCells writes it and when ReadHostList cuts
// it up, so the two sides must agree on it.
constexpr size_t kAddressSlot = kInterfaceAddressSlot;

// Events of OnMasterServerEvent.
enum MasterServerEvent : int32_t {
    // These numbers travel as the message's integer argument, so renumbering them changes what the
    // receiving scripts see.
    kRegistrationFailedGameType = 0,
    kRegistrationFailedGameName = 1,
    kRegistrationFailedNoServer = 2,
    kRegistrationSucceeded = 3,
    kHostListReceived = 4,
};

// Reply columns the client reads; the master server's own come before and between them.
enum HostListColumn : size_t {
    // Zero-based indexes into a reply row. The eight cells a host sends keep their order here,
    // shifted by four: m_HostCells[0] (NAT) comes back as column 4 and m_HostCells[7] (comment) as
    // column 11. A change to one order must be made in the other too.
    kColumnUseNat = 4,
    kColumnGameName = 5,
    kColumnConnectedPlayers = 6,
    kColumnPlayerLimit = 7,
    kColumnPasswordProtected = 8,
    kColumnIPAddresses = 9,
    kColumnPort = 10,
    kColumnComment = 11,
    kColumnServerIdentifier = 12,
    // One more than the last index read, so it is the smallest number of cells a usable row can
    // have.
    kColumnsRead = 13,
};

// The fraction is cut off, so a measured gap can be nearly a second off the real one: calls at
// 10.9 and 12.0 count as 2 seconds apart.
int64_t WholeSeconds() {
    return static_cast<int64_t>(GetMonotonicTimeSeconds());
}

// Sets just the name and kind; RebuildHostCells fills in the value before a row is sent.
DatabaseCellUpdate Column(const char* name, DatabaseCellKind kind) {
    DatabaseCellUpdate update;
    update.column = name;
    update.cell.kind = kind;
    return update;
}

// Gives null both for a row too short to have the column and for a cell marked as not present, so
// callers need one test. The size is checked first, which keeps the index inside the row.
const DatabaseCell* CellOf(const DatabaseRow& row, size_t column) {
    return column < row.cells.size() && row.cells[column].present ? &row.cells[column] : nullptr;
}

} // namespace

MasterServerInterface::MasterServerInterface(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Clock(&WholeSeconds) {
    // The rest of the code reaches these cells by fixed index: 0, 2, 3, 4 and 6 hold numbers, 1
    // and 7 text, 5 the address block. Inserting or moving one means changing RebuildHostCells,
    // the log line in RegisterHost and the reply columns.
    m_HostCells = {Column("NAT", kDatabaseNumeric),          Column("Game name", kDatabaseText),
                   Column("Connected players", kDatabaseNumeric), Column("Player limit", kDatabaseNumeric),
                   Column("Password protected", kDatabaseNumeric), Column("IP address", kDatabaseBlock),
                   Column("Port", kDatabaseNumeric),         Column("Comment", kDatabaseText)};
    m_QueryClient.Attach(&m_QueryPeer);
    m_LastQueryTime = Now();
}

MasterServerInterface::~MasterServerInterface() {
    m_QueryPeer.Shutdown(0);
}

// The argument's meaning depends on the message: a MasterServerEvent for kOnMasterServerEvent, and
// a network error or the packet's own identifier for the connection messages.
void MasterServerInterface::SendEvent(const MessageRecord& message, int32_t argument) const {
    GetSceneBroadcaster().SendMessageToEveryActiveGameObject(message, MessagePayload::Int(argument));
}

bool MasterServerInterface::ResolveMasterServer() {
    // A binary address of 0 stands for "not resolved yet". An address that was set, resolved
    // earlier or received by redirection is therefore kept, and the host name is not looked up
    // again.
    if (m_MasterServerAddr.binaryAddress != 0)
        return true;
    uint32_t binary = 0;
    if (!Peer::ResolveHost(m_MasterServerHost.c_str(), binary)) {
        NetReportError("Cannot resolve master server address, you must be connected to the internet before using it "
                       "or set the address to something accessible to you.");
        return false;
    }
    // Replaces the address part alone; the port stays as it was.
    m_MasterServerAddr.binaryAddress = binary;
    return true;
}

// True means a row can be sent right now. False covers failure but also the normal case of a
// connection just started, where m_PendingRegistration is set and HandleMessage goes on with
// RegisterHost after the accept. Callers therefore just return on false.
bool MasterServerInterface::EnsureRegistrationConnection() {
    NetworkManager* network = GetNetworkManagerPtr();
    if (network == nullptr)
        return false;
    Peer& peer = network->GetPeer();
    if (peer.IsConnected(m_MasterServerAddr))
        return true;
    ResolveMasterServer();
    if (!peer.Connect(m_MasterServerAddr.ToString(false).c_str(), m_MasterServerAddr.port, "", 0)) {
        NetReportError("Internal error while attempting to connect to master server\n");
        SendEvent(kOnFailedToConnectToMasterServer, kNetworkInternalDirectConnectFailed);
        return false;
    }
    NetLogInfo("Attempting to connect to master server at %s:%d", m_MasterServerAddr.ToString(false).c_str(),
               m_MasterServerAddr.port);
    // While this is set, RegisterHost returns at once and NetworkUpdate sends no periodic update,
    // so a second attempt is not started on top of this one.
    m_PendingRegistration = true;
    return false;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment) {
    // Returns without an event. m_LastUpdateTime moves when a row is sent, not when a connection
    // is started, so waiting for the connection does not use up the interval.
    if (m_PendingRegistration || Now() - m_LastUpdateTime < kMinRegistrationInterval)
        return;
    NetworkManager* network = GetNetworkManagerPtr();
    if (gameType.empty()) {
        NetReportError("Empty game type given during host registration, aborting");
        return SendEvent(kOnMasterServerEvent, kRegistrationFailedGameType);
    }
    if (gameName.empty()) {
        NetReportError("Empty game name given during host registration, aborting");
        return SendEvent(kOnMasterServerEvent, kRegistrationFailedGameName);
    }
    // Port 0 counts as not running, since other players could not be given an address to join.
    if (network == nullptr || !network->GetPeer().IsActive() || network->OwnPublicAddress().port == 0) {
        NetReportError("It's not possible to register a host until it is running.");
        return SendEvent(kOnMasterServerEvent, kRegistrationFailedNoServer);
    }
    // Stored before the connection is tried, because the repeat call after the accept takes its
    // arguments from these members.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    m_RegistrationClient.Attach(&network->GetPeer());
    if (!EnsureRegistrationConnection())
        return;
    // The answer is ignored on purpose of a registration: the row goes out even if no cell changed
    // since the last one, unlike in SendHostUpdate.
    RebuildHostCells();
    m_LastUpdateTime = Now();
    // Leaves out any known row identifier, so this asks for a row without naming an existing one.
    SendRowUpdate(false);
    NetLogVerbose("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, "
                  "%s, \"%s\"",
                  m_HostCells[0].cell.number != 0.0 ? "" : "non-", m_GameName.c_str(),
                  static_cast<int32_t>(m_HostCells[2].cell.number), static_cast<int32_t>(m_HostCells[3].cell.number),
                  m_HostCells[4].cell.number != 0.0 ? "password protected" : "not password protected",
                  m_Comment.c_str());
    m_Registered = true;
}

// Gathers the host's current values, compares them with the cells last built and replaces those if
// anything differs. Calling it uses up the change: a second call with the same values answers
// false, so a caller that gets true has to send the row.
bool MasterServerInterface::RebuildHostCells() {
    NetworkManager* network = GetNetworkManagerPtr();
    char slots[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    const int count = GetInterfaceAddresses(slots);
    if (count == 0)
        NetReportError("Could not retrieve internal IP address. Host registration failed.");
    const auto* addresses = reinterpret_cast<const uint8_t*>(slots);
    // Copies the filled slots alone: with two interface addresses the block is two slots long,
    // whatever kMaxInterfaceAddresses is.
    std::vector<uint8_t> block(addresses, addresses + static_cast<size_t>(count) * kAddressSlot);
    Peer* peer = network != nullptr ? &network->GetPeer() : nullptr;
    // Lined up with m_HostCells by index; the 0.0 entries at 1, 5 and 7 are placeholders for the
    // text and block cells and are never read. The host adds itself to both counts, so 3 listed
    // players and 7 allowed connections give 4 and 8.
    const double values[] = {
        network != nullptr && network->IsNATEnabled() ? 1.0 : 0.0,
        0.0,
        network != nullptr ? static_cast<double>(network->GetPlayers().size() + 1) : 1.0,
        peer != nullptr ? static_cast<double>(peer->GetMaximumConnections() + 1) : 1.0,
        peer != nullptr && peer->HasIncomingPassword() ? 1.0 : 0.0,
        0.0,
        peer != nullptr && peer->IsActive() ? static_cast<double>(network->OwnPublicAddress().port) : 0.0,
        0.0,
    };
    // An empty address block never matches, so a host without addresses keeps trying.
    bool same = !block.empty() && m_HostCells[5].cell.block == block && m_HostCells[1].cell.text == m_GameName &&
                m_HostCells[7].cell.text == m_Comment;
    for (size_t i : {0u, 2u, 3u, 4u, 6u})
        same = same && m_HostCells[i].cell.number == values[i];
    if (same)
        return false;
    for (size_t i : {0u, 2u, 3u, 4u, 6u})
        m_HostCells[i].cell.number = values[i];
    m_HostCells[1].cell.text = m_GameName;
    m_HostCells[5].cell.block = std::move(block);
    m_HostCells[7].cell.text = m_Comment;
    return true;
}

// An empty row means no existing row is named. That happens when the caller asks for it, and also
// when no identifier has arrived yet, which -1 marks.
void MasterServerInterface::SendRowUpdate(bool withIdentifier) {
    std::optional<uint32_t> row;
    if (withIdentifier && m_RowIdentifier != -1)
        row = static_cast<uint32_t>(m_RowIdentifier);
    m_RegistrationClient.UpdateRow(kTableProtocolVersion, m_GameType, 1, row, m_HostCells, m_MasterServerAddr);
}

void MasterServerInterface::SendHostUpdate() {
    // The connection test has to come first. If the cells were rebuilt while the link was down,
    // the change would be stored without being sent, and the next comparison would find nothing
    // new.
    if (!EnsureRegistrationConnection() || !RebuildHostCells())
        return;
    m_LastUpdateTime = Now();
    SendRowUpdate(true);
    if (m_RowIdentifier != -1)
        NetLogVerbose("Sent host update to master server with identifier %d", m_RowIdentifier);
    else
        NetLogVerbose("Sent new host update to master server");
    m_Registered = true;
}

// Removes the row if it can be named and reached, then forgets the registration in any case. The
// removal needs the game type and the identifier, so it has to come before they are cleared.
void MasterServerInterface::UnregisterHost() {
    NetworkManager* network = GetNetworkManagerPtr();
    if (network != nullptr && network->GetPeer().IsConnected(m_MasterServerAddr) && m_RowIdentifier != -1)
        m_RegistrationClient.RemoveRow(m_GameType, static_cast<uint32_t>(m_RowIdentifier), m_MasterServerAddr);
    if (network != nullptr && network->RunsAsServer())
        m_RegistrationClient.Attach(nullptr);
    m_RowIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

// Detaches the client as well; QueryHostList attaches it again when it next has to connect.
void MasterServerInterface::CloseQueryConnection() {
    m_QueryPeer.Shutdown(200);
    m_QueryClient.Attach(nullptr);
}

void MasterServerInterface::QueryHostList(const std::string& gameType) {
    // Set before any check, so even a call that returns early puts off the idle shutdown in
    // NetworkUpdate.
    m_LastQueryTime = Now();
    if (m_PendingQuery)
        return;
    if (gameType.empty()) {
        NetReportError("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveMasterServer();
    // The path taken on a live link, and also by the repeat call from HandleMessage once the
    // connection is accepted. The reply arrives later as a packet and ends in ReadHostList.
    if (m_QueryPeer.IsActive() && m_QueryPeer.IsConnected(m_MasterServerAddr)) {
        m_QueryClient.QueryTable(kTableProtocolVersion, m_GameType, m_MasterServerAddr);
        return;
    }
    NetworkManager* network = GetNetworkManagerPtr();
    const std::string bind = network != nullptr ? network->GetSettings().bindAddress : "127.0.0.1";
    // A peer that is running but not connected is reused; it goes straight on to Connect.
    if (!m_QueryPeer.IsActive() && !m_QueryPeer.Startup(1, 0, bind.c_str())) {
        SendEvent(kOnFailedToConnectToMasterServer, kNetworkCreateSocketOrThreadFailure);
        return;
    }
    m_QueryClient.Attach(&m_QueryPeer);
    if (!m_QueryPeer.Connect(m_MasterServerAddr.ToString(false).c_str(), m_MasterServerAddr.port, "", 0)) {
        NetReportError("Internal error while attempting to connect to master server.");
        SendEvent(kOnFailedToConnectToMasterServer, kNetworkIncorrectParameters);
        return;
    }
    m_PendingQuery = true;
}

void MasterServerInterface::NetworkUpdate() {
    const int64_t now = Now();
    // With a period of 10 and a row sent at second 100, the first check is at 111. If no cell
    // changed, m_LastUpdateTime stays at 100, so the cells are then compared on every call until
    // one differs. A period of 0 or less turns this off.
    if (m_UpdatePeriod > 0 && m_Registered && now - m_LastUpdateTime > m_UpdatePeriod && m_GameName.size() >= 2 &&
        !m_PendingRegistration)
        SendHostUpdate();
    if (!m_QueryPeer.IsActive())
        return;
    // A query at second 100 lets the peer close from 121 on. A registered or registering host
    // keeps its query peer open.
    if (!m_Registered && !m_PendingRegistration && now - m_LastQueryTime > kQueryPeerIdleSeconds) {
        m_QueryPeer.Shutdown(50);
        return;
    }
    while (Packet* packet = m_QueryPeer.Receive()) {
        HandleMessage(*packet);
        // Each received packet has to be handed back to the peer it came from, after HandleMessage
        // is done with its bytes.
        m_QueryPeer.DeallocatePacket(packet);
    }
}

void MasterServerInterface::NetworkOnApplicationQuit() {
    m_QueryPeer.Shutdown(100);
    m_HostList.clear();
    // Address 0 makes the next connection resolve the host name again, so an address that was set
    // or came by redirection is dropped here.
    m_MasterServerAddr = {0, kDefaultPort};
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegistration = m_PendingQuery = m_Registered = false;
    m_RowIdentifier = -1;
    m_UpdatePeriod = 10;
    // Half the minimum rather than the minimum itself, so that subtracting it from the clock does
    // not overflow.
    m_LastUpdateTime = INT64_MIN / 2;
}

// Replaces the whole list. It is emptied before the table is read, so an unreadable reply leaves
// no hosts, and the event at the end is sent in that case too.
void MasterServerInterface::ReadHostList(BitStream& stream) {
    NetLogInfo("Incoming host list query response from master server.");
    m_HostList.clear();
    DatabaseTable table;
    if (table.Deserialize(stream)) {
        for (const DatabaseRow& row : table.rows) {
            const DatabaseCell* name = CellOf(row, kColumnGameName);
            const DatabaseCell* addresses = CellOf(row, kColumnIPAddresses);
            const DatabaseCell* port = CellOf(row, kColumnPort);
            const DatabaseCell* identifier = CellOf(row, kColumnServerIdentifier);
            // Name, address block, port and identifier are required, and a row lacking one is
            // skipped while the others are still taken. The remaining columns may be absent and
            // then keep 0, false or empty text.
            if (row.cells.size() < kColumnsRead || name == nullptr || name->text.empty() || addresses == nullptr ||
                addresses->block.empty() || port == nullptr || port->number == 0.0 || identifier == nullptr ||
                identifier->text.empty()) {
                NetReportError("Received malformed data in the host list from the master server\n");
                continue;
            }
            HostData host;
            // Taken from the last requested game type, not from the reply.
            host.gameType = m_GameType;
            host.gameName = name->text;
            host.useNat = CellOf(row, kColumnUseNat) ? static_cast<int32_t>(row.cells[kColumnUseNat].number) : 0;
            host.connectedPlayers = CellOf(row, kColumnConnectedPlayers)
                                        ? static_cast<int32_t>(row.cells[kColumnConnectedPlayers].number)
                                        : 0;
            host.playerLimit =
                CellOf(row, kColumnPlayerLimit) ? static_cast<int32_t>(row.cells[kColumnPlayerLimit].number) : 0;
            host.passwordProtected =
                CellOf(row, kColumnPasswordProtected) && row.cells[kColumnPasswordProtected].number != 0.0;
            host.port = static_cast<int32_t>(port->number);
            host.guid = identifier->text;
            if (const DatabaseCell* comment = CellOf(row, kColumnComment))
                host.comment = comment->text;
            const std::vector<uint8_t>& block = addresses->block;
            // A block that is not a whole number of slots is not cut up, but the host is still
            // listed, with no addresses.
            if (block.size() % kAddressSlot != 0) {
                NetReportError("Malformed data inside IP information packet. Size was %f",
                               static_cast<double>(block.size()));
            } else {
                // Stops at the first slot that begins with a zero byte: of three slots with the
                // third one blank, two addresses are taken. strnlen keeps an address that fills
                // its slot without a terminator from running into the next.
                for (size_t at = 0; at < block.size() && block[at] != 0; at += kAddressSlot)
                    host.IP.emplace_back(reinterpret_cast<const char*>(&block[at]),
                                         strnlen(reinterpret_cast<const char*>(&block[at]), kAddressSlot));
            }
            m_HostList.push_back(std::move(host));
        }
    }
    SendEvent(kOnMasterServerEvent, kHostListReceived);
}

void MasterServerInterface::OnRedirect(BitStream& stream) {
    SystemAddress master, facilitator;
    // Both addresses are read before anything changes, so a message cut short leaves the current
    // master server in place.
    if (!stream.ReadAddress(master) || !stream.ReadAddress(facilitator))
        return;
    // Kept because the member is overwritten below, while the old connection still has to be
    // closed by its address.
    const SystemAddress previous = m_MasterServerAddr;
    NetworkManager* network = GetNetworkManagerPtr();
    if (network != nullptr) {
        network->ChangeFacilitator(facilitator);
        network->RememberPreviousMasterServer(previous);
    }
    m_MasterServerAddr = master;
    m_PendingRegistration = false;
    m_Registered = false;
    if (network != nullptr && network->RunsAsServer()) {
        network->GetPeer().CloseConnection(previous, true);
        NetLogInfo("Redirecting master server host updates to %s", master.ToString().c_str());
        NetLogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
        // If the new address is not connected yet, this starts the connection and the row follows
        // from RegisterHost after the accept.
        SendHostUpdate();
        return;
    }
    NetLogInfo("Redirecting master server host list queries to %s", master.ToString().c_str());
    NetLogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
    // The query peer is still tied to the old master server, so it is shut down before the same
    // game type is asked for at the new one.
    m_QueryPeer.Shutdown(200);
    m_QueryClient.Attach(nullptr);
    QueryHostList(m_GameType);
}

void MasterServerInterface::HandleMessage(const Packet& packet) {
    // The first byte selects the case below, so an empty packet has to be dropped here.
    if (packet.data.empty())
        return;
    BitStream stream(packet.data.data(), packet.data.size());
    // Steps over the identifier byte, so the readers below start at the message body.
    stream.IgnoreBits(8);
    const std::string sender = packet.systemAddress.ToString();
    NetworkManager* network = GetNetworkManagerPtr();
    switch (packet.data[0]) {
    case kIDConnectionRequestAccepted:
        NetLogInfo("Connected to master server at %s", sender.c_str());
        if (m_PendingRegistration) {
            // Cleared before the call, since RegisterHost returns at once while it is set; the
            // same holds for m_PendingQuery and QueryHostList below.
            m_PendingRegistration = false;
            RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_PendingQuery) {
            m_PendingQuery = false;
            QueryHostList(std::string(m_GameType));
        }
        return;
    case kIDConnectionAttemptFailed:
        NetReportError("Failed to connect to master server at %s", sender.c_str());
        SendEvent(kOnFailedToConnectToMasterServer, kIDConnectionAttemptFailed);
        m_PendingRegistration = m_Registered = false;
        return;
    case kIDAlreadyConnected:
        NetReportError("Already connected to the master server, the server probably hasn't cleaned up because of an "
                       "abrupt disconnection.");
        SendEvent(kOnFailedToConnectToMasterServer, kIDAlreadyConnected);
        m_PendingQuery = false;
        return;
    case kIDDisconnectionNotification:
        NetLogInfo("Disconnected from master server");
        SendEvent(kOnDisconnectedFromMasterServer, kIDDisconnectionNotification);
        m_PendingQuery = false;
        return;
    case kIDConnectionLost:
        if (network != nullptr && network->RunsAsServer()) {
            NetLogInfo("Lost connection to master server, reconnecting and resending host info");
            // A server reconnects by itself: SendHostUpdate finds the link down, starts a new
            // connection and sets the pending flag again. Other peers just get the event.
            m_PendingRegistration = m_Registered = false;
            SendHostUpdate();
        } else {
            NetReportError("Connection with master server lost");
            SendEvent(kOnDisconnectedFromMasterServer, kIDConnectionLost);
            m_PendingQuery = false;
        }
        return;
    case kIDConnectionBanned:
        NetReportError("Temporarily banned from the master server");
        SendEvent(kOnFailedToConnectToMasterServer, kIDConnectionBanned);
        return;
    case kIDDatabaseQueryReply:
        return ReadHostList(stream);
    case kIDDatabaseUnknownTable:
        NetReportError("Unkown game type");
        return;
    case kIDDatabaseIncorrectPassword:
        NetReportError("Incorrect master server password");
        return;
    case kRowIdentifierMessage: {
        uint32_t identifier = 0;
        if (!stream.ReadUInt32(identifier))
            return;
        NetLogInfo("Received identifier %u from master server", identifier);
        // Success is reported when the identifier arrives, not when the row is sent.
        SendEvent(kOnMasterServerEvent, kRegistrationSucceeded);
        // From here on SendHostUpdate names this row, and UnregisterHost is able to remove it.
        m_RowIdentifier = static_cast<int32_t>(identifier);
        return;
    }
    case kRedirectionMessage:
        return OnRedirect(stream);
    case kTextMessage: {
        uint32_t length = 0;
        // The length is the sender's word: only the bytes that are there are read.
        if (!stream.ReadUInt32(length) || length == 0 || length > stream.GetNumberOfUnreadBits() / 8)
            return;
        // The check above bounds the allocation by what the packet holds and keeps length * 8
        // within the unread bits. With 39 bits left a length of 5 is refused, because 39 / 8 is 4;
        // with 40 it passes.
        std::string text(length, '\0');
        stream.ReadBits(text.data(), length * 8);
        // The text goes in as an argument, not as the format, so percent signs in it print as they
        // are.
        NetReportLine("Message from master server: %s", text.c_str());
        return;
    }
    default:
        NetReportError("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0]);
        return;
    }
}

MasterServerInterface* GetMasterServerInterfacePtr() {
    // The cast does not check the type, so this slot must hold nothing but a
    // MasterServerInterface.
    return static_cast<MasterServerInterface*>(GetManagerPtrFromContext(kMasterServerInterfaceSlot));
}

ORVEX_IMPLEMENT_CLASS(MasterServerInterface, MasterServerInterface::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
