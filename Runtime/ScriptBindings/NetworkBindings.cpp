// Runtime/ScriptBindings/NetworkBindings.cpp
#include "Runtime/ScriptBindings/NetworkBindings.h"

#include "OrvexEngine/Interop/NetworkCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkStreamSerializer.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ScriptNetworkServices.h"

#include <string>

namespace Orvex {
namespace {

// Carries the scripts' networking calls to the network manager, to a network view or to a stream's
// serializer, converting strings, view IDs and vectors on the way. Bodies that need the manager
// fetch it anew on every call and settle its absence themselves, while view and stream bodies
// start from the object behind self and raise into the script when there is none.
// InstallNetworkInternalCalls hands over one registration function per script class, and those
// functions tie the managed names to the bodies here.
ManagedString* NewString(const std::string& text) {
    return ManagedStringFromUTF8(text.data(), text.size());
}

// The three parts travel by position: prefix, ID, type. Prefix 2, ID 7 and type 1 become {2, 7,
// 1}. FromLayout reads them back as a, b and c, so the order has to change in both or in neither.
NetworkViewIDLayout ToLayout(const NetworkViewID& id) {
    return {static_cast<int32_t>(id.m_LevelPrefix), static_cast<int32_t>(id.m_ID), static_cast<int32_t>(id.m_Type)};
}

// Inverse of ToLayout. The casts keep the bits, so a 32-bit value with its top bit set, which
// crossed as a negative number, comes back whole: -1 becomes 4294967295.
NetworkViewID FromLayout(const NetworkViewIDLayout& id) {
    NetworkViewID view;
    view.m_LevelPrefix = static_cast<uint32_t>(id.a);
    view.m_ID = static_cast<uint32_t>(id.b);
    view.m_Type = static_cast<uint32_t>(id.c);
    return view;
}

// The manager's own result code goes back to the script. A missing manager reports as a failed
// socket or thread, so the script sees a failed start and no exception.
int32_t Network_InitializeServer(int32_t connections, int32_t listenPort, bool useNat) {
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager == nullptr ? kNetworkCreateSocketOrThreadFailure
                              : manager->InitializeServer(connections, listenPort, useNat);
}

int32_t Network_Internal_ConnectToSingleIP(ManagedString* ip, int32_t remotePort, int32_t localPort,
                                           ManagedString* password) {
    NetworkManager* manager = GetNetworkManagerPtr();
    // Tested before the strings are converted, so the conversions are done only when there is a
    // manager to take them.
    if (manager == nullptr)
        return kNetworkCreateSocketOrThreadFailure;
    return manager->ConnectToSingleIP(ManagedStringToUTF8(ip), remotePort, localPort, ManagedStringToUTF8(password));
}

void Network_Disconnect(int32_t timeout) {
    // The second argument is fixed at true; a script chooses only the timeout. With no manager
    // there is no connection to close and the call does nothing.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->Disconnect(timeout, true);
}

int32_t Network_Internal_GetPlayer() {
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager == nullptr ? -1 : manager->GetOwnPlayer();
}

int32_t Network_get_peerType() {
    NetworkManager* manager = GetNetworkManagerPtr();
    // The role number goes to the script as it stands, so the manager's numbering and the scripts'
    // peer types have to agree.
    return manager == nullptr ? kNetworkDisconnected : manager->GetRole();
}

void Network_Internal_GetTime(double* time) {
    NetworkManager* manager = GetNetworkManagerPtr();
    // The time is written through the pointer. A null pointer is skipped, and without a manager
    // 0.0 is still written, so the caller's variable is set either way.
    if (time != nullptr)
        *time = manager == nullptr ? 0.0 : manager->GetNetworkSeconds();
}

void Network_set_maxConnections(int32_t count) {
    // Without a manager the count is dropped; it is not kept for a manager that appears later.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetIncomingLimit(count);
}

void Network_Internal_AllocateViewID(NetworkViewIDLayout* id) {
    NetworkManager* manager = GetNetworkManagerPtr();
    // Both tests come before the allocation, so no ID is taken from the manager when there is
    // nowhere to write it. On this early return the caller's value stays as it was.
    if (id == nullptr || manager == nullptr)
        return;
    *id = ToLayout(manager->AllocateViewID());
}

void Network_INTERNAL_CALL_Internal_RemoveRPCs(NetworkPlayerLayout player, const NetworkViewIDLayout* id,
                                               uint32_t groupMask) {
    // Only the index of the player is used, and the view ID is rebuilt as a native value for the
    // manager. The group mask passes through unchanged.
    if (NetworkManager* manager = GetNetworkManagerPtr(); manager != nullptr && id != nullptr)
        manager->RemoveRPCs(player.index, FromLayout(*id), groupMask);
}

ManagedString* NetworkPlayer_Internal_GetGUID(int32_t index) {
    NetworkManager* manager = GetNetworkManagerPtr();
    // Both outcomes reach NewString as a std::string that lives until the call ends, so its data
    // pointer stays valid while the managed string is made.
    return NewString(manager == nullptr ? "0" : manager->PlayerIdentifierText(index));
}

ManagedString* NetworkPlayer_Internal_GetLocalGUID() {
    NetworkManager* manager = GetNetworkManagerPtr();
    // Asks for this peer's own identifier, with no index needed, and falls back to the same "0" as
    // the call by index.
    return NewString(manager == nullptr ? "0" : manager->OwnIdentifierText());
}

// Raises the null-reference error into the script when the wrapper has no view behind it.
void NetworkView_Internal_GetViewID(EngineObjectLayout* self, NetworkViewIDLayout* id) {
    // The raising check runs before id is looked at, so a view that is gone raises even when id is
    // null. The class ID given to the check is what makes the cast to NetworkView valid.
    auto& view =
        *static_cast<NetworkView*>(SelfCheck<NetworkView::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    if (id != nullptr)
        *id = ToLayout(view.GetViewID());
}

ManagedString* NetworkPlayer_Internal_GetIPAddress(int32_t index) {
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewString(manager == nullptr ? "" : manager->PlayerIPText(index));
}

ManagedString* NetworkPlayer_Internal_GetLocalIP() {
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewString(manager == nullptr ? "0.0.0.0" : manager->GetLocalIP());
}

NetworkViewIDLayout NetworkViewID_get_unassigned() {
    // A constant that is not asked of the manager, so it is the same with or without one.
    return {0, 0, 0};
}

bool NetworkViewID_INTERNAL_CALL_Internal_IsMine(const NetworkViewIDLayout* id) {
    NetworkManager* manager = GetNetworkManagerPtr();
    // The null tests stand first because FromLayout dereferences id. Without a manager no view
    // counts as the caller's own.
    return id != nullptr && manager != nullptr && manager->IsViewIDMine(FromLayout(*id));
}

ManagedString* NetworkViewID_INTERNAL_CALL_Internal_GetString(const NetworkViewIDLayout* id) {
    // The text form comes from the ID itself, so this works without a manager.
    return NewString(id == nullptr ? "" : FromLayout(*id).ToString());
}

bool NetworkViewID_INTERNAL_CALL_Internal_Compare(const NetworkViewIDLayout* lhs, const NetworkViewIDLayout* rhs) {
    // Equality is NetworkViewID's own operator, so scripts and engine code agree on it. A null on
    // either side gives false, even when both are null.
    return lhs != nullptr && rhs != nullptr && FromLayout(*lhs) == FromLayout(*rhs);
}

// Each entry joins a NetworkCalls member, the managed name and the native body. The three have to
// be changed together.
void RegisterNetworkInternalCalls() {
    using C = NetworkCalls;
    RegisterInternalCall<C::InitializeServer>("OrvexEngine.Network::InitializeServer", &Network_InitializeServer);
    RegisterInternalCall<C::Internal_ConnectToSingleIP>("OrvexEngine.Network::Internal_ConnectToSingleIP",
                                                        &Network_Internal_ConnectToSingleIP);
    RegisterInternalCall<C::Disconnect>("OrvexEngine.Network::Disconnect", &Network_Disconnect);
    RegisterInternalCall<C::Internal_GetPlayer>("OrvexEngine.Network::Internal_GetPlayer",
                                                &Network_Internal_GetPlayer);
    RegisterInternalCall<C::get_peerType>("OrvexEngine.Network::get_peerType", &Network_get_peerType);
    RegisterInternalCall<C::Internal_GetTime>("OrvexEngine.Network::Internal_GetTime", &Network_Internal_GetTime);
    RegisterInternalCall<C::set_maxConnections>("OrvexEngine.Network::set_maxConnections",
                                                &Network_set_maxConnections);
    RegisterInternalCall<C::Internal_AllocateViewID>("OrvexEngine.Network::Internal_AllocateViewID",
                                                     &Network_Internal_AllocateViewID);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_RemoveRPCs>("OrvexEngine.Network::INTERNAL_CALL_Internal_RemoveRPCs",
                                                               &Network_INTERNAL_CALL_Internal_RemoveRPCs);
}

void RegisterNetworkPlayerInternalCalls() {
    using C = NetworkPlayerCalls;
    RegisterInternalCall<C::Internal_GetIPAddress>("OrvexEngine.NetworkPlayer::Internal_GetIPAddress",
                                                   &NetworkPlayer_Internal_GetIPAddress);
    RegisterInternalCall<C::Internal_GetLocalIP>("OrvexEngine.NetworkPlayer::Internal_GetLocalIP",
                                                 &NetworkPlayer_Internal_GetLocalIP);
    // Shares Network's body, so a change to Network_Internal_GetPlayer reaches this call as well.
    // Without a manager both answer -1.
    RegisterInternalCall<C::Internal_GetPlayerIndex>("OrvexEngine.NetworkPlayer::Internal_GetPlayerIndex",
                                                     &Network_Internal_GetPlayer);
    RegisterInternalCall<C::Internal_GetGUID>("OrvexEngine.NetworkPlayer::Internal_GetGUID",
                                              &NetworkPlayer_Internal_GetGUID);
    RegisterInternalCall<C::Internal_GetLocalGUID>("OrvexEngine.NetworkPlayer::Internal_GetLocalGUID",
                                                   &NetworkPlayer_Internal_GetLocalGUID);
}

void NetworkView_Internal_RPC(EngineObjectLayout* self, ManagedString* name, int32_t mode, ManagedObject* arguments) {
    auto& view =
        *static_cast<NetworkView*>(SelfCheck<NetworkView::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    // The cast keeps the low eight bits of the mode, so 257 would arrive as 1. The converted name
    // lasts only until SendRPC returns, so its pointer must not be kept.
    view.SendRPC(ManagedStringToUTF8(name).c_str(), static_cast<uint8_t>(mode), arguments);
}

void RegisterNetworkViewInternalCalls() {
    RegisterInternalCall<NetworkViewCalls::Internal_RPC>("OrvexEngine.NetworkView::Internal_RPC", &NetworkView_Internal_RPC);
    RegisterInternalCall<NetworkViewCalls::Internal_GetViewID>("OrvexEngine.NetworkView::Internal_GetViewID",
                                                               &NetworkView_Internal_GetViewID);
}

// The INTERNAL_CALL_ prefix is part of the managed names and belongs in the strings. The calls
// that carry it take their IDs by pointer, while get_unassigned returns its ID by value.
void RegisterNetworkViewIDInternalCalls() {
    using C = NetworkViewIDCalls;
    RegisterInternalCall<C::get_unassigned>("OrvexEngine.NetworkViewID::get_unassigned",
                                            &NetworkViewID_get_unassigned);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_IsMine>("OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine",
                                                           &NetworkViewID_INTERNAL_CALL_Internal_IsMine);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_GetString>(
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString", &NetworkViewID_INTERNAL_CALL_Internal_GetString);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_Compare>(
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare", &NetworkViewID_INTERNAL_CALL_Internal_Compare);
}

// A stream kept past the callback it was handed to has lost its serializer.
NetworkStreamSerializer& SerializerOf(NativePointerLayout* self) {
    // A null stream object and one whose m_Ptr is null raise the same error. The dereference below
    // relies on the raise not returning.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "CHECK_PTR");
    return *static_cast<NetworkStreamSerializer*>(self->m_Ptr);
}

bool BitStream_get_isWriting(NativePointerLayout* self) {
    // The serializer runs in one of two directions, so writing is simply not reading.
    return !SerializerOf(self).IsReading();
}

void BitStream_Serializef(NativePointerLayout* self, float* value, float maximumDelta) {
    // Fetched before value is tested, so a stream that has lost its serializer raises even when
    // value is null. The float is then handed over in place, with no copy back.
    NetworkStreamSerializer& serializer = SerializerOf(self);
    if (value != nullptr)
        serializer.SerializeFloat(*value, maximumDelta);
}

// A vector or rotation goes through the serializer as the engine's own value, component by component.
template <typename Value, typename Layout, void (NetworkStreamSerializer::*Serialize)(Value&, float)>
void SerializeLayout(NativePointerLayout* self, Layout* value, float maximumDelta) {
    NetworkStreamSerializer& serializer = SerializerOf(self);
    if (value == nullptr)
        return;
    // The serializer takes the engine type by reference, so the script's value is copied in,
    // serialized and copied back. The copy back is what delivers a received value to the script;
    // it runs when writing too.
    Value engineValue = ScriptBindingConversions::FromLayout(*value);
    (serializer.*Serialize)(engineValue, maximumDelta);
    *value = ScriptBindingConversions::ToLayout(engineValue);
}

void RegisterBitStreamInternalCalls() {
    using C = BitStreamCalls;
    RegisterInternalCall<C::get_isWriting>("OrvexEngine.BitStream::get_isWriting", &BitStream_get_isWriting);
    RegisterInternalCall<C::Serializef>("OrvexEngine.BitStream::Serializef", &BitStream_Serializef);
    // The serializer method is a template argument, so each instantiation is an ordinary function
    // whose address can be registered like the handwritten bodies.
    RegisterInternalCall<C::INTERNAL_CALL_Serializeq>(
        "OrvexEngine.BitStream::INTERNAL_CALL_Serializeq",
        &SerializeLayout<Quaternionf, QuaternionLayout, &NetworkStreamSerializer::SerializeQuaternion>);
    RegisterInternalCall<C::INTERNAL_CALL_Serializev>(
        "OrvexEngine.BitStream::INTERNAL_CALL_Serializev",
        &SerializeLayout<Vector3f, Vector3Layout, &NetworkStreamSerializer::SerializeVector3>);
}

} // namespace

void InstallNetworkInternalCalls() {
    // Static, so the address installed on the next line stays valid after this function returns.
    static ScriptNetworkServices s_Services;
    InstallModuleInterface<NetworkScriptServices>(&s_Services);
    // The classes are keyed by their bare names, without the OrvexEngine prefix that the call
    // names carry. Only the functions are handed over here; a call is registered when its class's
    // function runs.
    SetInternalCallClassRegistration("Network", &RegisterNetworkInternalCalls);
    SetInternalCallClassRegistration("NetworkPlayer", &RegisterNetworkPlayerInternalCalls);
    SetInternalCallClassRegistration("NetworkViewID", &RegisterNetworkViewIDInternalCalls);
    SetInternalCallClassRegistration("NetworkView", &RegisterNetworkViewInternalCalls);
    SetInternalCallClassRegistration("BitStream", &RegisterBitStreamInternalCalls);
}

} // namespace Orvex
