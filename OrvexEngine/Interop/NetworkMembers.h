// OrvexEngine/Interop/NetworkMembers.h
#pragma once
// The bodies of OrvexEngine.Network's, NetworkPlayer's and NetworkViewID's methods: what the engine
// assembly registers for each, and what compiled game code calls directly. The value types'
// instance members run on the value's address.
#include "OrvexEngine/Interop/NetworkCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstring>
#include <string>

namespace Orvex {

// Equals(object) takes only a boxed value of the same type; false, the value untouched, otherwise.
template <typename Layout>
bool UnboxNetworkValue(ManagedObject* boxed, Layout& value) {
    if (boxed == nullptr || boxed->m_Class != ManagedValueClass<Layout>::s_Class)
        return false;
    std::memcpy(&value, ManagedObjectGetData(boxed), sizeof(Layout));
    return true;
}

struct NetworkPlayerMembers : NetworkPlayerLayout {
    static ManagedString* Internal_GetIPAddress(int32_t player) {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)");
        return binding.Get<NetworkPlayerCalls::Internal_GetIPAddress>()(player);
    }
    static ManagedString* Internal_GetLocalIP() {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkPlayer::Internal_GetLocalIP()");
        return binding.Get<NetworkPlayerCalls::Internal_GetLocalIP>()();
    }
    static int32_t Internal_GetPlayerIndex() {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkPlayer::Internal_GetPlayerIndex()");
        return binding.Get<NetworkPlayerCalls::Internal_GetPlayerIndex>()();
    }
    static ManagedString* Internal_GetGUID(int32_t player) {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkPlayer::Internal_GetGUID(System.Int32)");
        return binding.Get<NetworkPlayerCalls::Internal_GetGUID>()(player);
    }
    static ManagedString* Internal_GetLocalGUID() {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkPlayer::Internal_GetLocalGUID()");
        return binding.Get<NetworkPlayerCalls::Internal_GetLocalGUID>()();
    }
    ManagedString* GetGUID() {
        return index == Internal_GetPlayerIndex() ? Internal_GetLocalGUID() : Internal_GetGUID(index);
    }
    // This peer's own record answers the device's address, any other the connection table's.
    ManagedString* GetIPAddress() {
        return index == Internal_GetPlayerIndex() ? Internal_GetLocalIP() : Internal_GetIPAddress(index);
    }
    ManagedString* ToString() { return ManagedStringFromUTF8(std::to_string(index).c_str()); }
    int32_t GetHashCode() { return index; }
    bool Equals(ManagedObject* other) {
        NetworkPlayerLayout player;
        return UnboxNetworkValue(other, player) && player.index == index;
    }
};

struct NetworkViewIDMembers : NetworkViewIDLayout {
    static NetworkViewIDLayout GetUnassigned() {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkViewID::get_unassigned()");
        return binding.Get<NetworkViewIDCalls::get_unassigned>()();
    }
    static bool Internal_IsMine(NetworkViewIDLayout id) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine(OrvexEngine.NetworkViewID&)");
        return binding.Get<NetworkViewIDCalls::INTERNAL_CALL_Internal_IsMine>()(&id);
    }
    static ManagedString* Internal_GetString(NetworkViewIDLayout id) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString(OrvexEngine.NetworkViewID&)");
        return binding.Get<NetworkViewIDCalls::INTERNAL_CALL_Internal_GetString>()(&id);
    }
    static bool Internal_Compare(NetworkViewIDLayout lhs, NetworkViewIDLayout rhs) {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare("
                                                  "OrvexEngine.NetworkViewID&,OrvexEngine.NetworkViewID&)");
        return binding.Get<NetworkViewIDCalls::INTERNAL_CALL_Internal_Compare>()(&lhs, &rhs);
    }
    bool GetIsMine() { return Internal_IsMine(*this); }
    ManagedString* ToString() { return Internal_GetString(*this); }
    int32_t GetHashCode() { return a ^ b ^ c; }
    bool Equals(ManagedObject* other) {
        NetworkViewIDLayout id;
        return UnboxNetworkValue(other, id) && Internal_Compare(*this, id);
    }
    static bool Equality(NetworkViewIDLayout lhs, NetworkViewIDLayout rhs) { return Internal_Compare(lhs, rhs); }
    static bool Inequality(NetworkViewIDLayout lhs, NetworkViewIDLayout rhs) { return !Internal_Compare(lhs, rhs); }
};

struct NetworkMembers {
    static int32_t InitializeServer(int32_t connections, int32_t listenPort, bool useNat) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Network::InitializeServer(System.Int32,System.Int32,System.Boolean)");
        return binding.Get<NetworkCalls::InitializeServer>()(connections, listenPort, useNat);
    }
    static int32_t Internal_ConnectToSingleIP(ManagedString* ip, int32_t remotePort, int32_t localPort,
                                              ManagedString* password) {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::Internal_ConnectToSingleIP(System.String,"
                                                  "System.Int32,System.Int32,System.String)");
        return binding.Get<NetworkCalls::Internal_ConnectToSingleIP>()(ip, remotePort, localPort, password);
    }
    static int32_t Connect(ManagedString* ip, int32_t remotePort) {
        return Internal_ConnectToSingleIP(ip, remotePort, 0, ManagedStringFromUTF8(""));
    }
    static int32_t ConnectWithPassword(ManagedString* ip, int32_t remotePort, ManagedString* password) {
        return Internal_ConnectToSingleIP(ip, remotePort, 0, password);
    }
    static void Disconnect(int32_t timeout) {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::Disconnect(System.Int32)");
        binding.Get<NetworkCalls::Disconnect>()(timeout);
    }
    static void DisconnectNow() { Disconnect(200); }
    static int32_t Internal_GetPlayer() {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::Internal_GetPlayer()");
        return binding.Get<NetworkCalls::Internal_GetPlayer>()();
    }
    static NetworkPlayerLayout GetPlayer() { return {Internal_GetPlayer()}; }
    static int32_t GetPeerType() {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::get_peerType()");
        return binding.Get<NetworkCalls::get_peerType>()();
    }
    static void Internal_GetTime(double& time) {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::Internal_GetTime(System.Double&)");
        binding.Get<NetworkCalls::Internal_GetTime>()(&time);
    }
    static double GetTime() {
        double time = 0.0;
        Internal_GetTime(time);
        return time;
    }
    static void SetMaxConnections(int32_t count) {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::set_maxConnections(System.Int32)");
        binding.Get<NetworkCalls::set_maxConnections>()(count);
    }
    static void Internal_AllocateViewID(NetworkViewIDLayout& id) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Network::Internal_AllocateViewID(OrvexEngine.NetworkViewID&)");
        binding.Get<NetworkCalls::Internal_AllocateViewID>()(&id);
    }
    // Every buffered call of the player, whatever its view and group.
    static void RemoveRPCs(NetworkPlayerLayout player) {
        static ManagedInternalCallBinding binding("OrvexEngine.Network::INTERNAL_CALL_Internal_RemoveRPCs("
                                                  "OrvexEngine.NetworkPlayer,OrvexEngine.NetworkViewID&,System.UInt32)");
        const NetworkViewIDLayout unassigned{0, 0, 0};
        binding.Get<NetworkCalls::INTERNAL_CALL_Internal_RemoveRPCs>()(player, &unassigned, 0xFFFFFFFFu);
    }
    static NetworkViewIDLayout AllocateViewID() {
        NetworkViewIDLayout id{0, 0, 0};
        Internal_AllocateViewID(id);
        return id;
    }
};

struct NetworkViewMembers : EngineObjectLayout {
    NetworkViewIDLayout GetViewID() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.NetworkView::Internal_GetViewID(OrvexEngine.NetworkViewID&)");
        NetworkViewIDLayout id{0, 0, 0};
        binding.Get<NetworkViewCalls::Internal_GetViewID>()(this, &id);
        return id;
    }
    bool GetIsMine() { return NetworkViewIDMembers::Internal_IsMine(GetViewID()); }
    // Calls the named method on this view of the peers the mode chooses; arguments is an object[].
    void RPC(ManagedString* name, int32_t mode, ManagedObject* arguments) {
        static ManagedInternalCallBinding binding("OrvexEngine.NetworkView::Internal_RPC(OrvexEngine.NetworkView,"
                                                  "System.String,OrvexEngine.RPCMode,System.Object[])");
        binding.Get<NetworkViewCalls::Internal_RPC>()(this, name, mode, arguments);
    }
};

// Reading fills each referenced value, writing sends it; a value within maxDelta of what the
// reader holds travels as unchanged.
struct BitStreamMembers : NativePointerLayout {
    static constexpr float kDefaultMaxDelta = 0.00001f;

    bool GetIsWriting() {
        static ManagedInternalCallBinding binding("OrvexEngine.BitStream::get_isWriting()");
        return binding.Get<BitStreamCalls::get_isWriting>()(this);
    }
    void Serializef(float& value, float maximumDelta) {
        static ManagedInternalCallBinding binding("OrvexEngine.BitStream::Serializef(System.Single&,System.Single)");
        binding.Get<BitStreamCalls::Serializef>()(this, &value, maximumDelta);
    }
    static void INTERNAL_CALL_Serializeq(BitStreamMembers* self, QuaternionLayout& value, float maximumDelta) {
        static ManagedInternalCallBinding binding("OrvexEngine.BitStream::INTERNAL_CALL_Serializeq("
                                                  "OrvexEngine.BitStream,OrvexEngine.Quaternion&,System.Single)");
        binding.Get<BitStreamCalls::INTERNAL_CALL_Serializeq>()(self, &value, maximumDelta);
    }
    static void INTERNAL_CALL_Serializev(BitStreamMembers* self, Vector3Layout& value, float maximumDelta) {
        static ManagedInternalCallBinding binding("OrvexEngine.BitStream::INTERNAL_CALL_Serializev("
                                                  "OrvexEngine.BitStream,OrvexEngine.Vector3&,System.Single)");
        binding.Get<BitStreamCalls::INTERNAL_CALL_Serializev>()(self, &value, maximumDelta);
    }
    void SerializeFloat(float& value) { Serializef(value, kDefaultMaxDelta); }
    void SerializeFloatWithin(float& value, float maxDelta) { Serializef(value, maxDelta); }
    void SerializeQuaternion(QuaternionLayout& value) { INTERNAL_CALL_Serializeq(this, value, kDefaultMaxDelta); }
    void SerializeQuaternionWithin(QuaternionLayout& value, float maxDelta) {
        INTERNAL_CALL_Serializeq(this, value, maxDelta);
    }
    void SerializeVector3(Vector3Layout& value) { INTERNAL_CALL_Serializev(this, value, kDefaultMaxDelta); }
    void SerializeVector3Within(Vector3Layout& value, float maxDelta) {
        INTERNAL_CALL_Serializev(this, value, maxDelta);
    }
};

struct NetworkMessageInfoMembers : NetworkMessageInfoLayout {
    double GetTimestamp() { return m_TimeStamp; }
};

} // namespace Orvex
