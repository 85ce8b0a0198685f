/*
 * Replicates the state of one observed component between peers and sends remote calls tied to a
 * view ID. SendState splits the in-scope players into those that already had the initial state and
 * those that did not, packs one packet per group through PackState and sends it; UnpackState runs
 * the same SerializeObserved path in the reading direction. SerializeObserved picks a routine by
 * class ID, and each native routine visits the same values in the same order both ways, since
 * nothing in the stream names them. In delta mode the last sent and last received buffers are the
 * baselines for the next packet.
 */
#include "Runtime/Network/NetworkView.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/PacketTypes.h"
#include "Runtime/Core/Utilities/IAnimationStateNetworkProvider.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkScriptServices.h"
#include "Runtime/Network/NetworkStreamSerializer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cmath>

namespace Orvex {
namespace {

constexpr uint32_t kViewIDMetaFlags = 16;
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kScaleDelta = 0.00001f;

// A float that did not arrive finite counts as unchanged: the value held stays.
void KeepFinite(float& received, float held) {
    if (!std::isfinite(received))
        received = held;
}

void KeepFinite(Vector3f& received, const Vector3f& held) {
    KeepFinite(received.x, held.x);
    KeepFinite(received.y, held.y);
    KeepFinite(received.z, held.z);
}

void KeepFinite(Quaternionf& received, const Quaternionf& held) {
    KeepFinite(received.x, held.x);
    KeepFinite(received.y, held.y);
    KeepFinite(received.z, held.z);
    KeepFinite(received.w, held.w);
}

// Local values travel, so two peers show the same world pose only when the parents agree.
void SerializeTransform(Transform& transform, NetworkStreamSerializer& serializer, bool reading) {
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    serializer.SerializeVector3(position, kPositionDelta);
    serializer.SerializeQuaternion(rotation, kRotationDelta);
    serializer.SerializeVector3(scale, kScaleDelta);
    if (!reading)
        return;
    // Each component is checked alone: a received position of (NaN, 2, 3) over a held (1, 5, 6)
    // becomes (1, 2, 3).
    KeepFinite(position, transform.GetLocalPosition());
    KeepFinite(rotation, transform.GetLocalRotation());
    KeepFinite(scale, transform.GetLocalScale());
    transform.SetLocalTRS(position, rotation, scale);
}

// Rigid bodies, which the physics area above defines and moves.
constexpr int32_t kRigidbodyClassID = 54;
constexpr float kVelocityDelta = 0.00001f;

// Position, rotation, velocity and angular velocity, read from and applied to the body through the
// physics module; without it a body has no state to apply.
void SerializeRigidbody(Object& body, NetworkStreamSerializer& serializer, bool reading) {
    IPhysics* physics = GetIPhysics();
    // The body is a Rigidbody by its class ID; its class, a component of single inheritance, is
    // not visible here, so the object's address is taken as the body's.
    Rigidbody& rigidbody = reinterpret_cast<Rigidbody&>(body);
    // These defaults stand in when there is no physics module: a writer then sends a body at rest
    // at the origin, and a reader still consumes all four values, which keeps the stream position
    // right for whatever follows.
    IPhysics::RigidbodyState held{Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    if (physics != nullptr)
        physics->GetRigidbodyState(rigidbody, held);
    // The untouched copy in held is needed after reading, when components that are not finite fall
    // back to it.
    IPhysics::RigidbodyState state = held;
    serializer.SerializeVector3(state.position, kPositionDelta);
    serializer.SerializeQuaternion(state.rotation, kRotationDelta);
    serializer.SerializeVector3(state.velocity, kVelocityDelta);
    serializer.SerializeVector3(state.angularVelocity, kVelocityDelta);
    if (!reading || physics == nullptr)
        return;
    KeepFinite(state.position, held.position);
    KeepFinite(state.rotation, held.rotation);
    KeepFinite(state.velocity, held.velocity);
    KeepFinite(state.angularVelocity, held.angularVelocity);
    physics->SetRigidbodyState(rigidbody, state);
}

// The legacy animation component, which lives in an area this one does not use.
constexpr int32_t kAnimationClassID = 111;
// Script behaviours, which the script host above defines.
constexpr int32_t kScriptBehaviourClassID = 114;
constexpr float kAnimationDelta = 0.01f;

// Each state's enabled flag, weight and time, through the animation module's provider; without
// the module an animation has no states.
void SerializeAnimation(Object& animation, NetworkStreamSerializer& serializer, bool reading) {
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    // The count is not sent. Both peers take it from their own component, so the animations must
    // have the same number of states in the same order for the records to line up.
    const int32_t count = provider != nullptr ? provider->GetStateCount(animation) : 0;
    if (count <= 0)
        return;
    std::vector<AnimationStateNetworkRecord> records(static_cast<size_t>(count));
    // Only a writer fills the records from the component; a reader starts from zeroed records and
    // lets the stream fill them.
    if (!reading)
        provider->Serialize(animation, records.data(), count);
    for (AnimationStateNetworkRecord& record : records) {
        // The flag passes through a local bool so that it travels as one bit, and comes back as
        // exactly 0 or 1.
        bool enabled = record.enabled != 0;
        serializer.SerializeBool(enabled);
        record.enabled = enabled ? 1 : 0;
        serializer.SerializeFloat(record.weight, kAnimationDelta);
        serializer.SerializeFloat(record.time, kAnimationDelta);
    }
    if (reading)
        provider->Deserialize(animation, records.data(), count);
}

// newBits applies only to slots added by growing; slots already present keep their value, and a
// smaller count drops the tail.
void ResizeMask(std::vector<bool>& mask, size_t count, bool newBits) {
    mask.resize(count, newBits);
}

} // namespace

NetworkView::NetworkView(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {
    // A zero address means that no owner is known; SetViewID and ClearInitialStateAndOwner fall
    // back to the same value.
    m_OwnerAddress.binaryAddress = 0;
}

NetworkView::~NetworkView() {
    // The manager was handed this object when it loaded, so it has to let go of it before the
    // memory is released. There may be no manager left at shutdown, hence the check.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveView(*this);
}

// One field list serves writing, reading and the type tree, so the three cannot drift apart. The
// owner address, the masks and the state buffers are left out: they belong to a running session.
template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", kViewIDMetaFlags);
}

void NetworkView::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void NetworkView::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Only references to other objects need remapping; the mode and the view ID are plain numbers, so
// m_Observed is the one field visited here.
void NetworkView::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Observed, "m_Observed");
}

void NetworkView::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "NetworkView", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void NetworkView::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    manager->AddLoadedView(*this);
    // A stored scene ID comes without its level prefix, so it takes the manager's current one
    // here. Allocated IDs, type 0, are left alone.
    if ((awakeMode & 1) != 0 && m_ViewID.m_Type == 1)
        m_ViewID.SetLevelPrefix(manager->GetScenePrefix());
}

void NetworkView::Reset() {
    Behaviour::Reset();
    // An observed reference that still resolves is kept. Otherwise the view falls back to the
    // transform of its game object, if it has one.
    if (PPtr<Component>::Resolve(m_Observed.GetInstanceID()) == nullptr && GetGameObject() != nullptr)
        SetObserved(GetGameObject()->GetTransformComponent());
}

void NetworkView::AddToManager() {
    if (NetworkManager* manager = GetNetworkManagerPtr()) {
        // OnLoaded registers the view as loaded too, so the manager can be handed a view it
        // already has.
        manager->AddLoadedView(*this);
        // Mode 0 means no state synchronization; such a view is still registered as active, with
        // the flag false.
        manager->AddActiveView(*this, m_StateSynchronization != 0);
    }
}

// Undoes only the active registration. The view stays known as loaded until the destructor removes
// it.
void NetworkView::RemoveFromManager() {
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveActiveView(*this);
}

void NetworkView::SetObserved(Component* observed) {
    m_Observed = PPtr<Component>(observed == nullptr ? 0 : observed->GetInstanceID());
}

// The owner is worked out from the new ID, in three cases: an ID of this peer gives its own
// address, a server looks up the player that owns the ID, and a client holding someone else's ID
// stores zero. SendStateToAllButOwner later leaves out whatever address is stored here.
void NetworkView::SetViewID(const NetworkViewID& id) {
    NetLogVerbose("Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
                  id.ToString().c_str());
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr && manager->IsViewIDMine(id)) {
        m_OwnerAddress = manager->OwnPublicAddress();
    } else if (manager != nullptr && manager->RunsAsServer()) {
        m_OwnerAddress = manager->AddressOfPlayer(manager->GetViewIDOwner(id));
    } else {
        m_OwnerAddress.binaryAddress = 0;
    }
    // Slots added here start in scope, while choices already made through SetScope survive.
    // Without a manager the mask is emptied.
    ResizeMask(m_Scope, manager == nullptr ? 0 : manager->GetSlotCount(), true);
    m_ViewID = id;
}

// With the mask empty, every slot counts as not yet served, so the next SendState gives its
// recipients the initial state again.
void NetworkView::ClearInitialStateAndOwner() {
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}

void NetworkView::SetScope(int32_t playerSlot, bool inScope) {
    const size_t slot = static_cast<size_t>(playerSlot);
    const bool known = slot < m_Scope.size();
    // Growing fills the gap with out-of-scope slots: with a mask of 2 slots, putting slot 5 in
    // scope leaves 2, 3 and 4 out. known is taken before the growth because the log text depends
    // on it.
    if (!known)
        ResizeMask(m_Scope, slot + 1, false);
    m_Scope[slot] = inScope;
    NetLogInfo(known ? "Scope index %d is now %s scope for %s" : "New scope index %d is now %s scope for %s",
               playerSlot, inScope ? "in" : "out of", m_ViewID.ToString().c_str());
}

bool NetworkView::GetScope(int32_t playerSlot) {
    const size_t slot = static_cast<size_t>(playerSlot);
    if (slot < m_Scope.size())
        return m_Scope[slot];
    // Asking about an unknown slot is not a pure read: it grows the mask and records the answer
    // for later calls.
    SetScope(playerSlot, true);
    return true;
}

void NetworkView::SetInitialStateSent(int32_t playerSlot, bool sent) {
    const size_t slot = static_cast<size_t>(playerSlot);
    if (slot < m_InitialStateSent.size()) {
        m_InitialStateSent[slot] = sent;
        NetLogInfo("Initial state being sent to index %d", playerSlot);
    } else if (sent) {
        ResizeMask(m_InitialStateSent, slot + 1, false);
        m_InitialStateSent[slot] = true;
    }
}

void NetworkView::SendRPC(const char* name, uint8_t mode, const void* arguments) {
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || manager->GetRole() == kNetworkDisconnected) {
        NetReportError("Can't send RPC function since no connection was started.");
        return;
    }
    // A disabled group is an expected state, so the call is dropped with an info log and not an
    // error.
    if (!manager->IsGroupEnabled(m_Group)) {
        NetLogInfo("RPC %s is ignored since the group of its network view is disabled.", name);
        return;
    }
    // The body holds the view ID, then three mode bits, then the parameters. A view ID without a
    // compact form stops the call before anything is sent or invoked.
    BitStream body;
    if (!m_ViewID.Write(body)) {
        NetReportError("RPC '%s' not sent: view ID %s has no compact form", name, m_ViewID.ToString().c_str());
        return;
    }
    const uint8_t modeBits = mode & 7u;
    body.WriteBits(&modeBits, 3);
    // Marks where the parameters begin, for the local call below: a 16-bit view ID and the 3 mode
    // bits put it at bit 19.
    const uint32_t parameters = body.GetNumberOfBitsUsed();
    NetworkScriptServices& scripts = GetModuleInterface<NetworkScriptServices>();
    // When the script host cannot pack the arguments, the call neither runs here nor goes out.
    if (!scripts.PackRPCParameters(*GetGameObject(), name, body, arguments, *this))
        return;
    // The low two mode bits choose the targets; for kRPCAll the sender is one of them. The local
    // call reads its arguments back from the packed body, just as a remote peer would.
    if ((mode & 3) == kRPCAll) {
        body.SetReadOffset(parameters);
        scripts.InvokeRPC(*GetGameObject(), name, body, manager->OwnPublicAddress(), m_ViewID,
                          manager->GetNetworkTimeMs(), *this);
        // The local call moved the read position, so it is put back to the start before the body
        // goes to the manager.
        body.ResetReadPointer();
    }
    manager->SendRPC(name, mode, body, m_ViewID, m_Group);
}

// Rigid bodies, transforms and script behaviours match by derivation, the animation class only by
// its exact ID. True means that the kind is supported, not that a value changed: an animation
// without states also answers true. When it answers false, the stream has not been touched.
bool NetworkView::SerializeObserved(NetworkStreamSerializer& serializer, const NetworkMessageInfo& info) {
    const bool reading = serializer.IsReading();
    Component* observed = PPtr<Component>::Resolve(m_Observed.GetInstanceID());
    if (observed == nullptr) {
        if (reading)
            NetLogInfo("Receiving state for an object whose network view exists but the observed object no "
                       "longer exists");
        return false;
    }
    if (Object::IsDerivedFrom(observed->GetClassID(), kRigidbodyClassID)) {
        SerializeRigidbody(*observed, serializer, reading);
        return true;
    }
    if (Object::IsDerivedFrom(observed->GetClassID(), Transform::kClassID)) {
        SerializeTransform(*static_cast<Transform*>(observed), serializer, reading);
        return true;
    }
    if (observed->GetClassID() == kAnimationClassID) {
        SerializeAnimation(*observed, serializer, reading);
        return true;
    }
    if (Object::IsDerivedFrom(observed->GetClassID(), kScriptBehaviourClassID)) {
        GetModuleInterface<NetworkScriptServices>().SerializeScriptState(*observed, serializer, info);
        return true;
    }
    if (reading)
        NetReportError("Network View synchronization error. Received packet but the observed class is not "
                       "supported as a synchronization type");
    else
        NetReportError("Network View synchronization of  %s is not supported. Pack the state manually from a "
                       "script.",
                       observed->GetClassName());
    return false;
}

bool NetworkView::PackState(BitStream& stream, std::vector<uint8_t>* newState, const std::vector<uint8_t>& base,
                            uint8_t messageID, bool* packed) {
    if (packed != nullptr)
        *packed = false;
    NetworkManager* manager = GetNetworkManagerPtr();
    // The packet starts with the timestamp marker, the 64-bit send time, the message ID and the
    // view ID, in that order, with the state last. The reset lets a caller reuse one stream for
    // several packets.
    stream.Reset();
    stream.WriteUInt8(kIDTimestamp);
    stream.WriteUInt64(manager == nullptr ? 0 : manager->GetNetworkTimeMs());
    stream.WriteUInt8(messageID);
    // An ID the compact form cannot carry would leave the state misread: nothing goes out.
    if (!m_ViewID.Write(stream))
        return false;
    NetworkStreamSerializer serializer(&stream, newState, base.data(), static_cast<uint32_t>(base.size()), false);
    // Without a new state buffer there is nothing to compare with: a plain serializer replaces the
    // delta one, and base is ignored.
    if (newState == nullptr)
        serializer = NetworkStreamSerializer(&stream, false);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    if (!SerializeObserved(serializer, info))
        return false;
    // packed and the result differ when a delta packet is complete but nothing in it changed. A
    // script integer of 0 packed against an empty base, which reads as zero, gives packed true and
    // a result of false.
    if (packed != nullptr)
        *packed = true;
    return serializer.HasChanges();
}

// One failed send is logged and the remaining players are still served. The manager is not checked
// here, so callers must have done so.
void NetworkView::SendToPlayers(const BitStream& packet, const std::vector<SystemAddress>& players,
                                int32_t reliability, const char* failure) {
    NetworkManager* manager = GetNetworkManagerPtr();
    for (const SystemAddress& player : players)
        if (!manager->SendToPlayer(packet, static_cast<PacketReliability>(reliability), player))
            NetLogError("%s", failure);
}

void NetworkView::SendState(const SystemAddress& address, bool broadcast) {
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Mode 1 sends deltas against the last state; the other modes send full values each time.
    const bool delta = m_StateSynchronization == 1;
    std::vector<SystemAddress> updates, initials;
    const std::vector<NetworkPlayerRecord> players = manager->GetPlayers();
    for (const NetworkPlayerRecord& player : players) {
        // With broadcast on, address is the one player left out; with it off, it is the only one
        // chosen. For players A, B and C and address A, that is B and C, or just A.
        const bool selected = broadcast ? !(player.address == address) : player.address == address;
        // A client skips both the selection and the group check and considers each player in its
        // list; for any other role both must pass.
        if (!manager->RunsAsClient() && !(selected && manager->IsSendingEnabledForPlayer(player.address, m_Group)))
            continue;
        if (!GetScope(player.slotIndex))
            continue;
        const size_t slot = static_cast<size_t>(player.slotIndex);
        if (slot < m_InitialStateSent.size() && m_InitialStateSent[slot]) {
            updates.push_back(player.address);
        } else {
            initials.push_back(player.address);
            SetInitialStateSent(player.slotIndex, true);
        }
    }
    BitStream packet;
    // Updates are packed before initial states because both replace m_LastSentState: the update
    // has to be measured against the baseline its receivers already hold.
    if (!updates.empty()) {
        std::vector<uint8_t> newState;
        if (PackState(packet, delta ? &newState : nullptr, m_LastSentState, kNetMsgViewState)) {
            // A delta builds on the one before it, so each must arrive and in order. Full states
            // may be lost, since the next one replaces them.
            SendToPlayers(packet, updates, delta ? kReliableOrdered : kUnreliableSequenced,
                          "Failed to send state update");
            NetLogVerbose("Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                          m_ViewID.ToString().c_str());
            // The baseline moves only when a packet goes out, so slow drift adds up: a position
            // creeping 0.000004 per call is sent on the third, when the 0.000012 gathered passes
            // the 0.00001 threshold.
            if (delta)
                m_LastSentState = std::move(newState);
        }
    }
    if (!initials.empty()) {
        std::vector<uint8_t> newState;
        bool packed = false;
        // The empty base matches the baseline a receiver clears on this message. The result is
        // ignored in favour of packed, because an initial state must go out even when all its
        // values equal zero.
        PackState(packet, delta ? &newState : nullptr, {}, kNetMsgViewStateInitial, &packed);
        if (packed) {
            SendToPlayers(packet, initials, kReliableOrdered, "Failed to send initial update");
            NetLogVerbose("Sending generic initial state update, broadcast %s, view ID '%s'\n",
                          broadcast ? "on" : "off", m_ViewID.ToString().c_str());
            if (delta)
                m_LastSentState = std::move(newState);
        }
    }
}

void NetworkView::UnpackState(BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID) {
    const bool delta = m_StateSynchronization == 1;
    // Clearing the baseline lets the first packet decode against zeros, as it was written, and
    // lets a sender start over at any time.
    if (messageID == kNetMsgViewStateInitial) {
        m_InitialStateReceived = true;
        m_LastReceivedState.clear();
    } else if (delta && !m_InitialStateReceived) {
        NetReportError("Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                       "message.\n",
                       m_ViewID.ToString().c_str());
        return;
    }
    std::vector<uint8_t> newState;
    // The packet does not say whether it is a delta; the local mode decides, so both peers must
    // use the same synchronization mode for this view.
    NetworkStreamSerializer serializer = delta ? NetworkStreamSerializer(&stream, &newState, m_LastReceivedState.data(),
                                                                         static_cast<uint32_t>(m_LastReceivedState.size()), true)
                                               : NetworkStreamSerializer(&stream, true);
    SerializeObserved(serializer, info);
    NetLogVerbose("Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // What was just read is the baseline the sender's next delta builds on.
    if (delta)
        m_LastReceivedState = std::move(newState);
}

ORVEX_IMPLEMENT_CLASS(NetworkView, NetworkView::kClassID, Behaviour::kClassID)

} // namespace Orvex
