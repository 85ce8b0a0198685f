// Runtime/Network/NetworkView.h
#pragma once
// The component that makes a game object addressable over the network: its view ID, the observed
// component whose state it replicates from the owner to the other peers, and, per player slot,
// whether that player is in scope and has had the initial state.
#include "Platform/PeerNetwork/SystemAddress.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BitStream;
class NetworkStreamSerializer;
struct NetworkMessageInfo;

class NetworkView : public Behaviour {
public:
    static constexpr int32_t kClassID = 148;

    NetworkView(MemLabelId label, ObjectCreationMode mode);
    ~NetworkView() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& id);
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    int32_t GetGroup() const { return m_Group; }
    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int32_t mode) { m_StateSynchronization = mode; }
    void SetObserved(Component* observed);

    void ClearInitialStateAndOwner();
    void SetScope(int32_t playerSlot, bool inScope);
    // A slot beyond the mask is put in scope.
    bool GetScope(int32_t playerSlot);
    void SetInitialStateSent(int32_t playerSlot, bool sent);

    // Sends a call of the named method to the peers the mode chooses (RPCMode); arguments is the
    // script's object array, handed to the script host to write by the method's declaration.
    void SendRPC(const char* name, uint8_t mode, const void* arguments);

    // Writes the state packet for the observed component and answers whether a value was written
    // (in delta mode: changed); packed tells whether a whole packet could be made at all.
    bool PackState(BitStream& stream, std::vector<uint8_t>* newState, const std::vector<uint8_t>& base,
                   uint8_t messageID, bool* packed = nullptr);
    void SendState(const SystemAddress& address, bool broadcast);
    void SendStateToAllButOwner() { SendState(m_OwnerAddress, true); }
    // The rest of a state packet whose header the manager read.
    void UnpackState(BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID);

private:
    // False when the observed component is of no kind this view replicates.
    bool SerializeObserved(NetworkStreamSerializer& serializer, const NetworkMessageInfo& info);
    void SendToPlayers(const BitStream& packet, const std::vector<SystemAddress>& players, int32_t reliability,
                       const char* failure);

    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    SystemAddress m_OwnerAddress;
    int32_t m_Group = 0;
    int32_t m_StateSynchronization = 1;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_InitialStateReceived = false;
};

ORVEX_DECLARE_CLASS(NetworkView)

} // namespace Orvex
