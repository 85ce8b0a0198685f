/*
 * Handles the two incoming calls that create and destroy game objects across the network. Each
 * handler decodes its body from the call's bits, checks the sender with MayCreateOrDestroy and
 * acts on the local scene. It then rewinds the same stream, so that a server passes the body on
 * unchanged. An instantiation is decoded whole before anything is cloned, so a body that is too
 * short leaves the scene untouched. The view IDs travel as a plain list in hierarchy order, so
 * sender and receiver need prefabs of the same structure.
 */
#include "Runtime/Network/NetworkInstantiate.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkScriptServices.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <tuple>
#include <vector>

namespace Orvex {
namespace {

// Selects the game object itself, which leaves 0 to 254 for component indexes.
constexpr uint8_t kWholePrefab = 255;
constexpr uint32_t kShortestViewIDBits = 16;
constexpr const char* kInstantiateName = "__RPCNetworkInstantiate";
constexpr const char* kDestroyName = "__RPCNetworkDestroy";

// The members follow the order on the wire. The count sent before the IDs survives only as the
// vector's size.
struct InstantiateCall {
    int32_t group = 0;
    NetworkAssetGUID guid;
    uint8_t componentIndex = kWholePrefab;
    Vector3f position;
    Quaternionf rotation;
    std::vector<NetworkViewID> viewIDs;
};

bool ReadFloats(BitStream& stream, float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!stream.ReadFloat(values[i]))
            return false;
    return true;
}

// On false the call may be half filled, so the caller must drop it.
bool ReadInstantiateCall(BitStream& stream, InstantiateCall& call) {
    uint32_t group = 0, count = 0;
    if (!stream.ReadUInt32(group))
        return false;
    call.group = static_cast<int32_t>(group);
    for (uint32_t& word : call.guid.data)
        if (!stream.ReadUInt32(word))
            return false;
    float pose[7];
    if (!stream.ReadUInt8(call.componentIndex) || !ReadFloats(stream, pose, 7) || !stream.ReadUInt32(count))
        return false;
    call.position = Vector3f(pose[0], pose[1], pose[2]);
    call.rotation = Quaternionf(pose[3], pose[4], pose[5], pose[6]);
    // Every ID takes at least 16 bits, so the sender's count allocates nothing the body cannot fill.
    if (count > stream.GetNumberOfUnreadBits() / kShortestViewIDBits)
        return false;
    call.viewIDs.resize(count);
    for (NetworkViewID& id : call.viewIDs)
        if (!id.Read(stream))
            return false;
    return true;
}

// A client takes objects only from its server; the server only views the sender owns.
bool MayCreateOrDestroy(const NetworkManager& manager, const SystemAddress& sender,
                        const std::vector<NetworkViewID>& ids) {
    if (manager.RunsAsClient())
        return sender == manager.GetServerAddress();
    const int32_t player = manager.GetPlayerIDByAddress(sender);
    for (const NetworkViewID& id : ids)
        if (manager.GetViewIDOwner(id) != player)
            return false;
    // An empty ID list passes the loop, so this role test is what turns down such a call on a peer
    // that is neither client nor server.
    return manager.RunsAsServer();
}

void ReceiveInstantiate(NetworkManager& manager, const InstantiateCall& call, const SystemAddress& sender,
                        uint64_t timestamp) {
    GameObject* prefab = manager.FindPrefab(call.guid);
    if (prefab == nullptr) {
        NetLogError("Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                    "project");
        return;
    }
    Object* source = prefab;
    if (call.componentIndex != kWholePrefab) {
        if (call.componentIndex >= prefab->GetComponentCount()) {
            NetLogError("Network.Instantiate component index is out of bounds.");
            return;
        }
        source = prefab->GetComponentAt(call.componentIndex);
    }
    Object* clone = CloneObjectAt(*source, call.position, call.rotation);
    GameObject* root = clone == nullptr ? nullptr : IsGameObject(clone);
    // A clone that is not a game object is taken for a component, which holds because source is
    // either the prefab or one of its components.
    if (root == nullptr && clone != nullptr)
        root = static_cast<Component*>(clone)->GetGameObject();
    if (root == nullptr || root->GetTransformComponent() == nullptr)
        return;
    const NetworkViewID* cursor = call.viewIDs.data();
    int32_t count = static_cast<int32_t>(call.viewIDs.size());
    AssignInstantiatedViewIDs(*root->GetTransformComponent(), cursor, count);
    // The call above leaves the remainder in count: 3 IDs for 2 views leave 1, and 2 IDs for 3
    // views leave -1. Both are logged, and the clone stays.
    if (count != 0)
        NetLogError("Network.Instantiate received non-matching number of view id's as contained in prefab");
    // Scripts are told after the IDs are assigned, so they can already use the views.
    GetModuleInterface<NetworkScriptServices>().SendOnNetworkInstantiate(*root, sender, timestamp);
}

} // namespace

// Compares word by word with data[0] first, so {1, 9, 0, 0} sorts before {2, 0, 0, 0}. The prefab
// map needs this strict order for its keys.
bool NetworkAssetGUID::operator<(const NetworkAssetGUID& other) const {
    return std::tie(data[0], data[1], data[2], data[3]) <
           std::tie(other.data[0], other.data[1], other.data[2], other.data[3]);
}

void AssignInstantiatedViewIDs(Transform& transform, const NetworkViewID*& cursor, int32_t& count) {
    GameObject* gameObject = transform.GetGameObject();
    for (size_t i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i) {
        Component* component = gameObject->GetComponentAt(i);
        if (component == nullptr || !Object::IsDerivedFrom(component->GetClassID(), NetworkView::kClassID))
            continue;
        // A view without an ID left turns count negative, which makes the enclosing calls return
        // too. Zero could not signal this, since it also means an exact match.
        if (count <= 0) {
            count = -1;
            return;
        }
        static_cast<NetworkView*>(component)->SetViewID(*cursor++);
        --count;
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i) {
        if (Transform* child = transform.GetChild(i))
            AssignInstantiatedViewIDs(*child, cursor, count);
        if (count < 0)
            return;
    }
}

void HandleRPCNetworkInstantiate(const RPCParameters& call) {
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    BitStream stream = BitStream::FromBits(call.input, call.numberOfBitsOfData);
    InstantiateCall instantiate;
    if (!ReadInstantiateCall(stream, instantiate)) {
        NetReportError("Network.Instantiate from %s was refused: its body does not hold what it announces",
                       call.sender.ToString().c_str());
        return;
    }
    // This also turns away senders without a player record and groups outside 0 to 31, as both
    // count as disabled.
    if (!manager->IsReceivingEnabledForPlayer(call.sender, instantiate.group)) {
        NetLogInfo("Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    if (!MayCreateOrDestroy(*manager, call.sender, instantiate.viewIDs)) {
        NetReportError("Network.Instantiate from %s was refused: it names views the sender does not own",
                       call.sender.ToString().c_str());
        return;
    }
    ReceiveInstantiate(*manager, instantiate, call.sender, call.remoteTimestamp);
    // Decoding consumed the stream, so it is rewound before the relay. RelayRPC leaves out the
    // sender and does nothing unless this peer is the server.
    stream.ResetReadPointer();
    manager->RelayRPC(kInstantiateName, kRPCAll | kRPCBuffered, NetworkViewID(), instantiate.group,
                      call.remoteTimestamp, call.sender, stream);
}

void HandleRPCNetworkDestroy(const RPCParameters& call) {
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    BitStream stream = BitStream::FromBits(call.input, call.numberOfBitsOfData);
    NetworkViewID id;
    if (!id.Read(stream))
        return;
    NetLogInfo("Network destroying view ID '%s'", id.ToString().c_str());
    if (!MayCreateOrDestroy(*manager, call.sender, {id})) {
        NetReportError("Network.Destroy from %s was refused: the sender does not own view '%s'",
                       call.sender.ToString().c_str(), id.ToString().c_str());
        return;
    }
    // Stays 0 if the view is not found here; a server then passes the call on under group 0.
    int32_t group = 0;
    if (NetworkView* view = manager->FindNetworkView(id)) {
        // Read before the destruction, because the view goes with its game object.
        group = view->GetGroup();
        DestroyObjectHighLevel(view->GetGameObject(), false);
    } else {
        NetLogError("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                    id.ToString().c_str());
    }
    if (manager->RunsAsServer()) {
        stream.ResetReadPointer();
        manager->SendRPCToPlayers(kDestroyName, stream, call.sender, 0, group);
    }
}

} // namespace Orvex
