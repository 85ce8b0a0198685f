// Platform/PeerNetwork/LightweightDatabaseClient.cpp
#include "Platform/PeerNetwork/LightweightDatabaseClient.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Peer.h"

namespace Orvex {
namespace {

// Writes the part the requests share. A null version leaves its three bytes out, so the table name
// then follows the identifier directly.
void WriteHeader(BitStream& request, uint8_t identifier, const LightweightDatabaseClient::Version* version,
                 const std::string& table) {
    request.WriteUInt8(identifier);
    if (version != nullptr)
        for (uint8_t byte : *version)
            request.WriteUInt8(byte);
    // Both strings carry their own length, which lets a reader find the fields that come after
    // them.
    DatabaseTable::WriteText(table, request);
    DatabaseTable::WriteText("", request);
}

} // namespace

bool LightweightDatabaseClient::Send(const BitStream& request, const SystemAddress& server) {
    // Detached, this answers false without touching the peer. Sharing channel 0 and ordered
    // delivery keeps requests to one server in the order they were sent.
    return m_Peer != nullptr && m_Peer->Send(request, kHighPriority, kReliableOrdered, 0, server);
}

bool LightweightDatabaseClient::QueryTable(const Version& version, const std::string& table,
                                           const SystemAddress& server) {
    BitStream request;
    WriteHeader(request, kIDDatabaseQueryRequest, &version, table);
    // No column subset, no filters, no row identifiers.
    request.WriteUInt32(0);
    request.WriteUInt32(0);
    request.WriteUInt32(0);
    return Send(request, server);
}

bool LightweightDatabaseClient::UpdateRow(const Version& version, const std::string& table, uint8_t mode,
                                          std::optional<uint32_t> rowID, const std::vector<DatabaseCellUpdate>& cells,
                                          const SystemAddress& server) {
    // The temporary request lives until Send returns, which is long enough because the peer copies
    // the bytes into its own packet.
    return Send(UpdateRowRequest(version, table, mode, rowID, cells), server);
}

bool LightweightDatabaseClient::RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& server) {
    return Send(RemoveRowRequest(table, rowID), server);
}

// Builds the update without needing a peer: header, mode, optional row identifier, cell count,
// then each column name with its kind and value.
BitStream LightweightDatabaseClient::UpdateRowRequest(const Version& version, const std::string& table, uint8_t mode,
                                                      std::optional<uint32_t> rowID,
                                                      const std::vector<DatabaseCellUpdate>& cells) {
    BitStream request;
    WriteHeader(request, kIDDatabaseUpdateRow, &version, table);
    request.WriteUInt8(mode);
    // The flag tells a missing identifier from any real one, 0 included. As a single bit it leaves
    // everything after it off the byte boundaries, so a reader must go bit by bit.
    request.WriteBit(rowID.has_value());
    if (rowID)
        request.WriteUInt32(*rowID);
    request.WriteUInt32(static_cast<uint32_t>(cells.size()));
    for (const DatabaseCellUpdate& update : cells) {
        DatabaseTable::WriteText(update.column, request);
        // The kind goes ahead of the cell because an update carries no column list, and ReadCell
        // must be given the kind to know how to read the value.
        request.WriteUInt8(update.cell.kind);
        DatabaseTable::WriteCell(update.cell, request);
    }
    return request;
}

BitStream LightweightDatabaseClient::RemoveRowRequest(const std::string& table, uint32_t rowID) {
    BitStream request;
    // Removal passes no version, unlike the query and the update, so a reader must not expect
    // those three bytes here.
    WriteHeader(request, kIDDatabaseRemoveRow, nullptr, table);
    request.WriteUInt32(rowID);
    return request;
}

} // namespace Orvex
