// Tools/MasterServer/MasterServer.h
#pragma once
// The master server of tests and local runs: a lightweight-database server whose tables, one a
// game type, hold one row a registered host. It enforces what hosts only assume: a row belongs to
// the connection that wrote it, as this server numbers its connections (the identifier a peer
// claims is anyone's to copy), which alone may update or remove it, holds at most one row a game
// type and kMaxRowsPerConnection in all, and loses its rows when it closes; the row's server
// identifier and external address are the connection's; an update must carry exactly the 8 host
// cells within their bounds. A table goes with its last row.
#include "Platform/PeerNetwork/DatabaseTable.h"
#include "Platform/PeerNetwork/Peer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

class MasterServer {
public:
    static constexpr size_t kHostCells = 8;
    static constexpr size_t kMaxTextBytes = 256;
    static constexpr size_t kMaxAddressBlockBytes = 10 * 16;
    // A host registers under its game's type or two; far more is one connection filling the server.
    static constexpr size_t kMaxRowsPerConnection = 16;

    // Port 0 takes any free port.
    bool Start(const char* bindAddress, uint16_t port, uint16_t maxConnections = 64);
    void Stop(uint32_t timeoutMs);
    SystemAddress GetAddress() const { return m_Peer.GetExternalID(); }
    // Handles every packet waiting.
    void Poll();
    // One packet as if it had arrived; answers to a connection the peer does not hold go nowhere.
    void Handle(const Packet& packet);
    // Tells every connection to use another master server and facilitator (201).
    void Redirect(const SystemAddress& master, const SystemAddress& facilitator);
    // A text for the connection's log (202).
    void SendText(const SystemAddress& to, const std::string& text);
    size_t RowCount(const std::string& gameType) const;
    // Row updates taken so far, refused ones not counted.
    size_t GetUpdateCount() const { return m_UpdateCount; }
    // The host cells of a table's rows, in row order; empty for an unknown table.
    std::vector<std::vector<DatabaseCell>> Rows(const std::string& gameType) const;

private:
    struct HostRow {
        uint32_t rowID = 0;
        uint64_t ownerConnection = 0;
        uint64_t ownerGuid = 0;
        SystemAddress owner;
        std::vector<DatabaseCell> cells;
    };

    void OnUpdateRow(const Packet& packet);
    void OnRemoveRow(const Packet& packet);
    void OnQuery(const Packet& packet);
    void OnClosed(uint64_t connectionID);
    // False, with the reason logged, for cells other than the 8 host cells within their bounds.
    static bool ReadHostCells(BitStream& request, std::vector<DatabaseCell>& cells);
    HostRow* FindRowWhere(const std::string& gameType, const std::function<bool(const HostRow&)>& match);
    HostRow* FindRow(const std::string& gameType, uint32_t rowID);
    HostRow* FindRowOf(const std::string& gameType, uint64_t ownerConnection);
    size_t RowsOf(uint64_t ownerConnection) const;
    void RemoveRows(const std::function<bool(const std::string& gameType, const HostRow&)>& match);
    DatabaseTable TableOf(const std::vector<HostRow>& rows) const;
    void Reply(uint8_t identifier, const SystemAddress& to);

    Peer m_Peer;
    // By this server's number of the connection.
    std::map<uint64_t, SystemAddress> m_Connections;
    std::map<std::string, std::vector<HostRow>> m_Tables;
    uint32_t m_NextRowID = 1;
    size_t m_UpdateCount = 0;
};

} // namespace Orvex
