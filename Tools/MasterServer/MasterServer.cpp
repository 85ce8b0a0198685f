// Tools/MasterServer/MasterServer.cpp
#include "Tools/MasterServer/MasterServer.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Tools/MasterServer/ServicePeer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Orvex {
namespace {

// Serves tables of host rows over one peer: Poll feeds each packet to Handle, which picks a
// handler by the first byte. The update, removal and query handlers parse their request before
// they touch the tables, and log and drop one that is malformed or concerns a row its sender does
// not hold. Rows carry the peer's number of their connection, so a close can find them. Removals
// and closes both delete through RemoveRows, which keeps empty tables out of the map.
constexpr uint8_t kRowIdentifier = 200;
constexpr uint8_t kRedirection = 201;
constexpr uint8_t kTextMessage = 202;
constexpr uint8_t kProtocolVersion[3] = {2, 0, 0};

struct HostColumn {
    const char* name;
    DatabaseCellKind kind;
};
// The order here is the order on the wire: ReadHostCells compares column i with entry i, and
// TableOf lists the same columns above the stored cells. Moving an entry changes both.
constexpr HostColumn kHostColumns[MasterServer::kHostCells] = {
    {"NAT", kDatabaseNumeric},          {"Game name", kDatabaseText},  {"Connected players", kDatabaseNumeric},
    {"Player limit", kDatabaseNumeric}, {"Password protected", kDatabaseNumeric}, {"IP address", kDatabaseBlock},
    {"Port", kDatabaseNumeric},         {"Comment", kDatabaseText},
};

bool Refuse(const Packet& packet, const char* reason) {
    std::printf("MasterServer: refused a request of %s: %s\n", packet.systemAddress.ToString().c_str(), reason);
    return false;
}

// The identifier, the protocol version when the request has one, the table and the password.
bool ReadHeader(BitStream& request, bool versioned, std::string& table) {
    request.IgnoreBits(8);
    if (versioned) {
        // A request whose version is not exactly 2, 0, 0 fails here like one cut short, so the
        // caller logs the same reason for both.
        for (uint8_t expected : kProtocolVersion) {
            uint8_t byte = 0;
            if (!request.ReadUInt8(byte) || byte != expected)
                return false;
        }
    }
    std::string password;
    return DatabaseTable::ReadText(request, table, MasterServer::kMaxTextBytes) &&
           DatabaseTable::ReadText(request, password, MasterServer::kMaxTextBytes);
}

DatabaseCell Number(double value) {
    DatabaseCell cell;
    cell.number = value;
    return cell;
}

DatabaseCell Text(const std::string& value) {
    DatabaseCell cell;
    cell.kind = kDatabaseText;
    cell.text = value;
    return cell;
}

} // namespace

bool MasterServer::Start(const char* bindAddress, uint16_t port, uint16_t maxConnections) {
    // The tables are emptied but the row counter runs on, so a row ID handed out before a restart
    // does not come to name a new host's row.
    m_Connections.clear();
    m_Tables.clear();
    return StartServicePeer(m_Peer, bindAddress, port, maxConnections);
}

void MasterServer::Stop(uint32_t timeoutMs) {
    m_Peer.Shutdown(timeoutMs);
    m_Connections.clear();
    m_Tables.clear();
}

void MasterServer::Poll() {
    while (Packet* packet = m_Peer.Receive()) {
        Handle(*packet);
        m_Peer.DeallocatePacket(packet);
    }
}

void MasterServer::Handle(const Packet& packet) {
    // An empty packet is treated as identifier 0, so its missing first byte is not read.
    switch (packet.data.empty() ? 0 : packet.data[0]) {
    case kIDNewIncomingConnection:
        m_Connections[packet.connectionID] = packet.systemAddress;
        break;
    case kIDDisconnectionNotification:
    case kIDConnectionLost:
        OnClosed(packet.connectionID);
        break;
    case kIDDatabaseUpdateRow:
        OnUpdateRow(packet);
        break;
    case kIDDatabaseRemoveRow:
        OnRemoveRow(packet);
        break;
    case kIDDatabaseQueryRequest:
        OnQuery(packet);
        break;
    default:
        break;
    }
}

bool MasterServer::ReadHostCells(BitStream& request, std::vector<DatabaseCell>& cells) {
    uint32_t count = 0;
    // The count is checked before the resize, so 8 cells are allocated whatever number the packet
    // claims.
    if (!request.ReadUInt32(count) || count != kHostCells)
        return false;
    cells.resize(kHostCells);
    for (size_t i = 0; i < kHostCells; ++i) {
        std::string column;
        uint8_t kind = 0;
        // Name and kind are compared before the value is read, since ReadCell takes the value by
        // its kind. A cell marked absent fails the whole row.
        if (!DatabaseTable::ReadText(request, column, kMaxTextBytes) || !request.ReadUInt8(kind) ||
            column != kHostColumns[i].name || kind != kHostColumns[i].kind ||
            !DatabaseTable::ReadCell(kHostColumns[i].kind, request, cells[i]) || !cells[i].present)
            return false;
        if (cells[i].text.size() > kMaxTextBytes || cells[i].block.size() > kMaxAddressBlockBytes)
            return false;
    }
    return true;
}

void MasterServer::OnUpdateRow(const Packet& packet) {
    BitStream request(packet.data.data(), packet.data.size());
    std::string table;
    uint8_t mode = 0;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<DatabaseCell> cells;
    if (!ReadHeader(request, true, table) || table.empty() || !request.ReadUInt8(mode) ||
        !request.ReadBit(hasRowID) || (hasRowID && !request.ReadUInt32(rowID))) {
        Refuse(packet, "a row update cut short");
        return;
    }
    // The cells are read into a local vector first, so a refused update leaves the stored row as
    // it was.
    if (!ReadHostCells(request, cells)) {
        Refuse(packet, "a row update without exactly the 8 host cells within their bounds");
        return;
    }
    // Without a row ID the connection's present row in the table is reused, so registering twice
    // under one type replaces the cells and adds no row. With an ID, the row must exist and be
    // held by this connection.
    HostRow* row = hasRowID ? FindRow(table, rowID) : FindRowOf(table, packet.connectionID);
    if (hasRowID && (row == nullptr || row->ownerConnection != packet.connectionID)) {
        Refuse(packet, "an update of a row this connection does not hold");
        return;
    }
    if (row == nullptr) {
        // Reached only for a new row, so a connection at its limit of 16 may still update what it
        // holds.
        if (RowsOf(packet.connectionID) >= kMaxRowsPerConnection) {
            Refuse(packet, "a new row of a connection that holds the most rows one may");
            return;
        }
        // The table comes into being here, with its first row. The pointer is taken after
        // push_back, because growing the vector may move its rows.
        m_Tables[table].push_back({m_NextRowID++, packet.connectionID, packet.guid, packet.systemAddress, {}});
        row = &m_Tables[table].back();
    }
    row->cells = std::move(cells);
    // The address follows the latest update, while the connection and identifier stay as they were
    // when the row was made.
    row->owner = packet.systemAddress;
    ++m_UpdateCount;
    // A host that gave no row ID is told it here, whether the row is new or reused; a removal has
    // to name it.
    if (!hasRowID) {
        BitStream identifier;
        identifier.WriteUInt8(kRowIdentifier);
        identifier.WriteUInt32(row->rowID);
        m_Peer.Send(identifier, kHighPriority, kReliableOrdered, 0, packet.systemAddress);
    }
}

void MasterServer::OnRemoveRow(const Packet& packet) {
    BitStream request(packet.data.data(), packet.data.size());
    std::string table;
    uint32_t rowID = 0;
    if (!ReadHeader(request, false, table) || !request.ReadUInt32(rowID)) {
        Refuse(packet, "a row removal cut short");
        return;
    }
    const HostRow* row = FindRow(table, rowID);
    if (row == nullptr || row->ownerConnection != packet.connectionID) {
        Refuse(packet, "a removal of a row this connection does not hold");
        return;
    }
    // Row IDs come from one counter across the tables, so matching on the ID alone removes just
    // this row. The pointer found above must not be used once this has run.
    RemoveRows([&](const std::string&, const HostRow& held) { return held.rowID == rowID; });
}

void MasterServer::OnQuery(const Packet& packet) {
    BitStream request(packet.data.data(), packet.data.size());
    std::string table;
    if (!ReadHeader(request, true, table)) {
        Refuse(packet, "a query cut short");
        return;
    }
    const auto found = m_Tables.find(table);
    // An unknown type gets a one-byte answer. As a table goes with its last row, this also covers
    // a type whose hosts have all left.
    if (found == m_Tables.end()) {
        Reply(kIDDatabaseUnknownTable, packet.systemAddress);
        return;
    }
    BitStream reply;
    reply.WriteUInt8(kIDDatabaseQueryReply);
    TableOf(found->second).Serialize(reply);
    m_Peer.Send(reply, kHighPriority, kReliableOrdered, 0, packet.systemAddress);
}

void MasterServer::OnClosed(uint64_t connectionID) {
    m_Connections.erase(connectionID);
    RemoveRows([&](const std::string&, const HostRow& row) { return row.ownerConnection == connectionID; });
}

void MasterServer::RemoveRows(const std::function<bool(const std::string& gameType, const HostRow&)>& match) {
    for (auto table = m_Tables.begin(); table != m_Tables.end();) {
        std::vector<HostRow>& rows = table->second;
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const HostRow& row) { return match(table->first, row); }),
                   rows.end());
        // erase returns the entry after the removed one, so the loop steps on without touching an
        // iterator that is no longer valid.
        table = rows.empty() ? m_Tables.erase(table) : std::next(table);
    }
}

// The server's own columns first (row, external address and port, which come from the
// connection), then the host's 8 cells, then the connection's identifier.
DatabaseTable MasterServer::TableOf(const std::vector<HostRow>& rows) const {
    // Each row must yield its cells in the order of these headings: 4 of the server's, 8 of the
    // host's and 1 identifier, 13 in all.
    DatabaseTable table;
    table.columnNames = {"Row ID", "External IP", "External port", "Reserved"};
    table.columnKinds = {kDatabaseNumeric, kDatabaseText, kDatabaseNumeric, kDatabaseNumeric};
    for (const HostColumn& column : kHostColumns) {
        table.columnNames.push_back(column.name);
        table.columnKinds.push_back(column.kind);
    }
    table.columnNames.push_back("Server identifier");
    table.columnKinds.push_back(kDatabaseText);
    for (const HostRow& row : rows) {
        DatabaseRow& out = table.rows.emplace_back();
        out.rowID = row.rowID;
        out.cells = {Number(row.rowID), Text(row.owner.ToString(false)), Number(row.owner.port), Number(0)};
        out.cells.insert(out.cells.end(), row.cells.begin(), row.cells.end());
        out.cells.push_back(Text(Peer::GuidToString(row.ownerGuid)));
    }
    return table;
}

// The pointer leads into the table's vector and holds only until a row is added to or removed from
// that table.
MasterServer::HostRow* MasterServer::FindRowWhere(const std::string& gameType,
                                                  const std::function<bool(const HostRow&)>& match) {
    auto found = m_Tables.find(gameType);
    if (found == m_Tables.end())
        return nullptr;
    for (HostRow& row : found->second)
        if (match(row))
            return &row;
    return nullptr;
}

MasterServer::HostRow* MasterServer::FindRow(const std::string& gameType, uint32_t rowID) {
    return FindRowWhere(gameType, [&](const HostRow& row) { return row.rowID == rowID; });
}

MasterServer::HostRow* MasterServer::FindRowOf(const std::string& gameType, uint64_t ownerConnection) {
    return FindRowWhere(gameType, [&](const HostRow& row) { return row.ownerConnection == ownerConnection; });
}

// Counts over all tables, since the limit is per connection and not per game type.
size_t MasterServer::RowsOf(uint64_t ownerConnection) const {
    size_t count = 0;
    for (const auto& [table, rows] : m_Tables)
        count += static_cast<size_t>(std::count_if(
            rows.begin(), rows.end(), [&](const HostRow& row) { return row.ownerConnection == ownerConnection; }));
    return count;
}

void MasterServer::Reply(uint8_t identifier, const SystemAddress& to) {
    m_Peer.Send(&identifier, 1, kHighPriority, kReliableOrdered, 0, to);
}

void MasterServer::Redirect(const SystemAddress& master, const SystemAddress& facilitator) {
    BitStream message;
    message.WriteUInt8(kRedirection);
    message.WriteAddress(master);
    message.WriteAddress(facilitator);
    for (const auto& [guid, address] : m_Connections)
        m_Peer.Send(message, kHighPriority, kReliableOrdered, 0, address);
}

void MasterServer::SendText(const SystemAddress& to, const std::string& text) {
    BitStream message;
    message.WriteUInt8(kTextMessage);
    // The length counts bytes while the text is written as bits: a text of 2 bytes goes as the
    // number 2, then 16 bits.
    message.WriteUInt32(static_cast<uint32_t>(text.size()));
    if (!text.empty())
        message.WriteBits(text.data(), static_cast<uint32_t>(text.size() * 8));
    m_Peer.Send(message, kHighPriority, kReliableOrdered, 0, to);
}

size_t MasterServer::RowCount(const std::string& gameType) const {
    const auto found = m_Tables.find(gameType);
    return found == m_Tables.end() ? 0 : found->second.size();
}

std::vector<std::vector<DatabaseCell>> MasterServer::Rows(const std::string& gameType) const {
    std::vector<std::vector<DatabaseCell>> cells;
    if (const auto found = m_Tables.find(gameType); found != m_Tables.end())
        for (const HostRow& row : found->second)
            cells.push_back(row.cells);
    return cells;
}

} // namespace Orvex
