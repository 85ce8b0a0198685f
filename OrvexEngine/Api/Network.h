// OrvexEngine/Api/Network.h
#pragma once
// OrvexEngine.Network, NetworkPlayer and NetworkViewID for compiled game code: starting a server
// or connecting to one, the players, the network time, view IDs and network views of the legacy
// networking.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/PlainObject.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/NetworkMembers.h"

namespace OrvexEngine {

// Unscoped, so that code comparing them with their numbers keeps compiling.
enum NetworkPeerType : int32_t { Disconnected = 0, Server = 1, Client = 2, Connecting = 3 };
enum NetworkConnectionError : int32_t {
    NoError = 0,
    RSAPublicKeyMismatch = 21,
    InvalidPassword = 23,
    ConnectionFailed = 15,
    TooManyConnectedPlayers = 18,
    ConnectionBanned = 22,
    AlreadyConnectedToServer = 16,
    AlreadyConnectedToAnotherServer = -1,
    CreateSocketOrThreadFailure = -2,
    IncorrectParameters = -3,
    EmptyConnectTarget = -4,
    InternalDirectConnectFailed = -5,
    NATTargetNotConnected = 69,
    NATTargetConnectionLost = 71,
    NATPunchthroughFailed = 73,
};
// Scoped: its members share their names with the peer types'. Bit 2 buffers the call on the server.
enum class RPCMode : int32_t { Server = 0, Others = 1, OthersBuffered = 5, All = 2, AllBuffered = 6 };
template <>
inline constexpr const char* kManagedName<RPCMode> = "OrvexEngine.RPCMode";
template <>
inline constexpr const char* kManagedName<NetworkPeerType> = "OrvexEngine.NetworkPeerType";

// Marks a game class's method as callable by remote procedure call.
using RPC = MarkerAttribute<"RPC">;
template <>
inline constexpr const char* kManagedName<NetworkConnectionError> = "OrvexEngine.NetworkConnectionError";

class NetworkPlayer : public Orvex::NetworkPlayerLayout {
public:
    static constexpr const char* kClassName = "NetworkPlayer";
    using M = Orvex::NetworkPlayerMembers;

    NetworkPlayer() : Orvex::NetworkPlayerLayout{0} {}
    NetworkPlayer(const Orvex::NetworkPlayerLayout& layout) : Orvex::NetworkPlayerLayout(layout) {}

    // This peer's own address for its own record; the connection table's, or "", for the others.
    Orvex::ManagedString* ipAddress() const { return Members().GetIPAddress(); }
    // This peer's own identifier for its own record; the connection table's, or "0", for the others.
    Orvex::ManagedString* guid() const { return Members().GetGUID(); }
    Orvex::ManagedString* ToString() const { return Members().ToString(); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    // False for anything but a boxed player.
    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }

private:
    M& Members() const {
        return static_cast<M&>(
            const_cast<Orvex::NetworkPlayerLayout&>(static_cast<const Orvex::NetworkPlayerLayout&>(*this)));
    }
};
static_assert(sizeof(NetworkPlayer) == sizeof(Orvex::NetworkPlayerLayout));

class NetworkViewID : public Orvex::NetworkViewIDLayout {
public:
    static constexpr const char* kClassName = "NetworkViewID";
    using M = Orvex::NetworkViewIDMembers;

    NetworkViewID() : Orvex::NetworkViewIDLayout{0, 0, 0} {}
    NetworkViewID(const Orvex::NetworkViewIDLayout& layout) : Orvex::NetworkViewIDLayout(layout) {}

    static NetworkViewID unassigned() { return M::GetUnassigned(); }
    bool isMine() const { return Members().GetIsMine(); }
    // "SceneID: b Level Prefix: a" for a scene ID, "AllocatedID: b" otherwise.
    Orvex::ManagedString* ToString() const { return Members().ToString(); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    // False for anything but a boxed view ID.
    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    friend bool operator==(NetworkViewID lhs, NetworkViewID rhs) { return M::Equality(lhs, rhs); }
    friend bool operator!=(NetworkViewID lhs, NetworkViewID rhs) { return M::Inequality(lhs, rhs); }

private:
    M& Members() const {
        return static_cast<M&>(
            const_cast<Orvex::NetworkViewIDLayout&>(static_cast<const Orvex::NetworkViewIDLayout&>(*this)));
    }
};
static_assert(sizeof(NetworkViewID) == sizeof(Orvex::NetworkViewIDLayout));

class NetworkMessageInfo : public Orvex::NetworkMessageInfoLayout {
public:
    static constexpr const char* kClassName = "NetworkMessageInfo";
    NetworkMessageInfo() : Orvex::NetworkMessageInfoLayout{0.0, {0}, {0, 0, 0}} {}
    NetworkMessageInfo(const Orvex::NetworkMessageInfoLayout& layout) : Orvex::NetworkMessageInfoLayout(layout) {}

    // The call's time stamp in seconds of the network time.
    double timestamp() const { return m_TimeStamp; }
    NetworkPlayer sender() const { return m_Sender; }
    NetworkViewID networkView() const { return m_ViewID; }
};

class Network {
public:
    static constexpr const char* kClassName = "Network";
    using M = Orvex::NetworkMembers;

    static NetworkConnectionError InitializeServer(int32_t connections, int32_t listenPort, bool useNat) {
        return static_cast<NetworkConnectionError>(M::InitializeServer(connections, listenPort, useNat));
    }
    static NetworkConnectionError Connect(String ip, int32_t remotePort) {
        return static_cast<NetworkConnectionError>(M::Connect(ip, remotePort));
    }
    static NetworkConnectionError Connect(String ip, int32_t remotePort, String password) {
        return static_cast<NetworkConnectionError>(M::ConnectWithPassword(ip, remotePort, password));
    }
    static void Disconnect(int32_t timeout) { M::Disconnect(timeout); }
    static void Disconnect() { M::DisconnectNow(); }
    static NetworkPlayer player() { return M::GetPlayer(); }
    static NetworkPeerType peerType() { return static_cast<NetworkPeerType>(M::GetPeerType()); }
    static double time() { return M::GetTime(); }
    static void maxConnections(int32_t count) { M::SetMaxConnections(count); }
    static NetworkViewID AllocateViewID() { return M::AllocateViewID(); }
    // Every buffered call of the player; a client asks the server.
    static void RemoveRPCs(NetworkPlayer player) { M::RemoveRPCs(player); }
};

class NetworkView : public Behaviour {
public:
    using Layout = Orvex::NetworkViewMembers;
    static constexpr const char* kClassName = "NetworkView";
    // The handle an invoker passes for a reference argument of this class.
    static NetworkView FromManagedReference(Orvex::ManagedObject* object) {
        return NetworkView(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;
    explicit NetworkView(Orvex::EngineObjectLayout* layout)
        : Behaviour(static_cast<Orvex::ComponentLayout*>(layout)) {}

    NetworkViewID viewID() const { return MembersAs<Orvex::NetworkViewMembers>().GetViewID(); }
    // The named method on this view of the peers the mode chooses, with the arguments (an object[]).
    void RPC(String name, RPCMode mode, Orvex::ManagedArray* arguments) const {
        MembersAs<Orvex::NetworkViewMembers>().RPC(name, static_cast<int32_t>(mode), arguments);
    }
    bool isMine() const { return MembersAs<Orvex::NetworkViewMembers>().GetIsMine(); }
};

// The state stream a game class's OnSerializeNetworkView gets: writing sends each value, reading
// fills it; a value within maxDelta (by default 0.00001) of what the reader holds goes as unchanged.
// Kept past the callback, it raises a null-reference error.
class BitStream {
public:
    using Layout = Orvex::BitStreamMembers;
    static constexpr const char* kClassName = "BitStream";
    // The handle an invoker passes for a reference argument of this class.
    static BitStream FromManagedReference(Orvex::ManagedObject* object) {
        return BitStream(static_cast<Layout*>(object));
    }

    BitStream() = default;
    explicit BitStream(Layout* layout) : m_Layout(layout) {}

    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    bool isWriting() const { return Members().GetIsWriting(); }
    void Serialize(float& value) const { Members().SerializeFloat(value); }
    void Serialize(float& value, float maxDelta) const { Members().SerializeFloatWithin(value, maxDelta); }
    void Serialize(Quaternion& value) const { Members().SerializeQuaternion(value); }
    void Serialize(Quaternion& value, float maxDelta) const { Members().SerializeQuaternionWithin(value, maxDelta); }
    void Serialize(Vector3& value) const { Members().SerializeVector3(value); }
    void Serialize(Vector3& value, float maxDelta) const { Members().SerializeVector3Within(value, maxDelta); }

private:
    Layout& Members() const {
        Object::RequireReference(m_Layout);
        return *m_Layout;
    }

    Layout* m_Layout = nullptr;
};

} // namespace OrvexEngine

// NetworkPlayer and NetworkViewID box, and are declared in game classes, as the engine's value types.
template <>
struct Orvex::ManagedValueClass<OrvexEngine::NetworkPlayer> : Orvex::ManagedValueClass<Orvex::NetworkPlayerLayout> {
};
template <>
struct Orvex::ManagedValueClass<OrvexEngine::NetworkViewID> : Orvex::ManagedValueClass<Orvex::NetworkViewIDLayout> {
};
template <>
struct Orvex::ManagedValueClass<OrvexEngine::NetworkMessageInfo>
    : Orvex::ManagedValueClass<Orvex::NetworkMessageInfoLayout> {};

ORVEX_API_MEMBERS(NetworkPlayer, Getter<"get_ipAddress">(&NetworkPlayer::ipAddress),
                  Getter<"get_guid">(&NetworkPlayer::guid),
                  Method<"ToString">(&NetworkPlayer::ToString), Method<"GetHashCode">(&NetworkPlayer::GetHashCode),
                  Method<"Equals">(&NetworkPlayer::Equals))
ORVEX_API_MEMBERS(NetworkViewID, Getter<"get_unassigned">(&NetworkViewID::unassigned),
                  Getter<"get_isMine">(&NetworkViewID::isMine), Method<"ToString">(&NetworkViewID::ToString),
                  Method<"GetHashCode">(&NetworkViewID::GetHashCode), Method<"Equals">(&NetworkViewID::Equals),
                  Declared<"op_Equality", bool(NetworkViewID, NetworkViewID)>(),
                  Declared<"op_Inequality", bool(NetworkViewID, NetworkViewID)>())
ORVEX_API_MEMBERS(Network, Method<"InitializeServer">(&Network::InitializeServer),
                  Method<"Connect">(Pick<NetworkConnectionError(String, int32_t)>(&Network::Connect)),
                  Method<"Connect">(Pick<NetworkConnectionError(String, int32_t, String)>(&Network::Connect)),
                  Method<"Disconnect">(Pick<void(int32_t)>(&Network::Disconnect)),
                  Method<"Disconnect">(Pick<void()>(&Network::Disconnect)), Getter<"get_player">(&Network::player),
                  Getter<"get_peerType">(&Network::peerType), Getter<"get_time">(&Network::time),
                  Setter<"set_maxConnections">(&Network::maxConnections),
                  Method<"AllocateViewID">(&Network::AllocateViewID), Method<"RemoveRPCs">(&Network::RemoveRPCs))
ORVEX_API_MEMBERS(NetworkView, Getter<"get_viewID">(&NetworkView::viewID), Getter<"get_isMine">(&NetworkView::isMine),
                  Method<"RPC">(&NetworkView::RPC))
ORVEX_API_MEMBERS(NetworkMessageInfo, Getter<"get_timestamp">(&NetworkMessageInfo::timestamp))
ORVEX_API_MEMBERS(BitStream, Getter<"get_isWriting">(&BitStream::isWriting),
                  Method<"Serialize">(Pick<void(float&) const>(&BitStream::Serialize)),
                  Method<"Serialize">(Pick<void(float&, float) const>(&BitStream::Serialize)),
                  Method<"Serialize">(Pick<void(Quaternion&) const>(&BitStream::Serialize)),
                  Method<"Serialize">(Pick<void(Quaternion&, float) const>(&BitStream::Serialize)),
                  Method<"Serialize">(Pick<void(Vector3&) const>(&BitStream::Serialize)),
                  Method<"Serialize">(Pick<void(Vector3&, float) const>(&BitStream::Serialize)))
ORVEX_API_MEMBERS(RPC, DeclaredInstance<".ctor", void() const, RPC>())
