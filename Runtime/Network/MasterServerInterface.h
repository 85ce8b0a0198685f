// Runtime/Network/MasterServerInterface.h
#pragma once
// The master-server client (manager-context slot 14): a host registers its row, of 8 cells, in the
// table of its game type over the network manager's own peer, so that the master server sees its
// game address, and updates it while it changes; any peer asks for a game type's hosts over a
// query peer of this manager's own. The master server's own messages (row identifier, redirection,
// texts) are followed, and scripts hear of progress.
#include "Platform/PeerNetwork/DatabaseTable.h"
#include "Platform/PeerNetwork/LightweightDatabaseClient.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class MessageRecord;

// One host of a received list.
struct HostData {
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> IP;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

class MasterServerInterface : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 155;
    static constexpr uint16_t kDefaultPort = 23466;

    MasterServerInterface(MemLabelId label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    int32_t GetClassID() const override { return kClassID; }
    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void CloseQueryConnection();
    // A packet of either peer from the master server.
    void HandleMessage(const Packet& packet);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    const SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddr; }
    // The default master server's host, resolved before the first connection; a set address stays.
    void SetMasterServerHost(const std::string& host) { m_MasterServerHost = host; }
    void SetMasterServerAddress(const SystemAddress& address) { m_MasterServerAddr = address; }
    void SetUpdatePeriod(int32_t seconds) { m_UpdatePeriod = seconds; }
    int32_t GetRowIdentifier() const { return m_RowIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    bool IsQueryPeerRunning() const { return m_QueryPeer.IsActive(); }
    // The clock of the 2-second, update-period and 20-second rules, in whole seconds; for tests.
    void SetClock(int64_t (*clock)()) { m_Clock = clock; }

private:
    bool ResolveMasterServer();
    // Starts the connection over the network manager's peer; false while it is not up.
    bool EnsureRegistrationConnection();
    // Answers whether any cell changed.
    bool RebuildHostCells();
    void SendRowUpdate(bool withIdentifier);
    void ReadHostList(BitStream& stream);
    void OnRedirect(BitStream& stream);
    void SendEvent(const MessageRecord& message, int32_t argument) const;
    int64_t Now() const { return m_Clock(); }

    Peer m_QueryPeer;
    LightweightDatabaseClient m_QueryClient;
    LightweightDatabaseClient m_RegistrationClient;
    bool m_PendingRegistration = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowIdentifier = -1;
    bool m_Registered = false;
    // Far enough back that a first registration is never within 2 seconds of it, whatever the
    // clock's origin.
    int64_t m_LastUpdateTime = INT64_MIN / 2;
    std::string m_MasterServerHost = "127.0.0.1";
    SystemAddress m_MasterServerAddr{0, kDefaultPort};
    int32_t m_UpdatePeriod = 10;
    std::vector<DatabaseCellUpdate> m_HostCells;
    int64_t m_LastQueryTime = 0;
    int64_t (*m_Clock)() = nullptr;
};

// Null while no master-server client exists.
MasterServerInterface* GetMasterServerInterfacePtr();

ORVEX_DECLARE_CLASS(MasterServerInterface)

} // namespace Orvex
