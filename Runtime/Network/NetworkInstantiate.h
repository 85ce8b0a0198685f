// Runtime/Network/NetworkInstantiate.h
#pragma once
// Objects created and destroyed across the network game as they arrive: a prefab cloned at a pose
// with its views numbered from the sender's IDs, or a view's game object destroyed. The server
// relays both to the other players and keeps instantiations in its buffer for late joiners.
#include <cstdint>

namespace Orvex {

struct RPCParameters;
class Transform;
struct NetworkViewID;

// The asset an instantiation names: the key of the network manager's prefab table.
struct NetworkAssetGUID {
    static const char* GetTypeString() { return "GUID"; }

    uint32_t data[4] = {0, 0, 0, 0};
    bool operator<(const NetworkAssetGUID& other) const;
    bool operator==(const NetworkAssetGUID& other) const = default;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};

void HandleRPCNetworkInstantiate(const RPCParameters& call);
void HandleRPCNetworkDestroy(const RPCParameters& call);
// Gives the views of the hierarchy, depth first in component order, the IDs from the cursor on;
// count ends at 0 when they matched, -1 when IDs ran short, above 0 when some were left over.
void AssignInstantiatedViewIDs(Transform& transform, const NetworkViewID*& cursor, int32_t& count);

} // namespace Orvex
