// Platform/PeerNetwork/LightweightDatabaseClient.h
#pragma once
// The client of the lightweight-database plug-in, attached to a peer: table queries, row updates
// and row removals sent to a database server. A request starts with its identifier, then the
// caller's three protocol-version bytes (queries and updates), the table name and an empty
// password.
#include "Platform/PeerNetwork/DatabaseTable.h"
#include "Platform/PeerNetwork/SystemAddress.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

class BitStream;
class Peer;

class LightweightDatabaseClient {
public:
    using Version = std::array<uint8_t, 3>;

    // Null detaches.
    void Attach(Peer* peer) { m_Peer = peer; }
    Peer* GetPeer() const { return m_Peer; }

    // Every row and column; false when detached or the send fails.
    bool QueryTable(const Version& version, const std::string& table, const SystemAddress& server);
    // Mode 1 adds the row when it has no identifier yet.
    bool UpdateRow(const Version& version, const std::string& table, uint8_t mode, std::optional<uint32_t> rowID,
                   const std::vector<DatabaseCellUpdate>& cells, const SystemAddress& server);
    bool RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& server);

    // The requests as they travel, for a sender of its own.
    static BitStream UpdateRowRequest(const Version& version, const std::string& table, uint8_t mode,
                                      std::optional<uint32_t> rowID, const std::vector<DatabaseCellUpdate>& cells);
    static BitStream RemoveRowRequest(const std::string& table, uint32_t rowID);

private:
    bool Send(const BitStream& request, const SystemAddress& server);

    Peer* m_Peer = nullptr;
};

} // namespace Orvex
