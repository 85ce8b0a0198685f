/*
 * Describes the local match's classes to the managed runtime, binding names to C++ members, and
 * registers them as one assembly image. RegisterLocalMatchScripts gives the domain a function that
 * fills the image, discovery first and then the session. The compiler checks the member pointers
 * but not the strings beside them, so renaming a member leaves its runtime name as it was, and a
 * mistyped string still builds.
 */
#include "Assets/race/localmatch/LocalMatchScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race/localmatch/LANBroadcastService.h"
#include "Assets/race/localmatch/NetCarSync.h"
#include "Assets/race/localmatch/NetConnectionOrvexNetwork.h"
#include "Assets/race/localmatch/NetService.h"
#include "OrvexEngine/Api/Network.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineDiscovery(Orvex::ManagedImage& image) {
    // The two delegate types come first because the class below holds them in fields and takes
    // them as arguments to StartSearchBroadCasting.
    DefineDelegate<delJoinServer>(image, "", "delJoinServer");
    DefineDelegate<delStartServer>(image, "", "delStartServer");
    using L = LANBroadcastService;
    // Only the two broadcast texts, the interval and the search time are serialized; the rest is
    // state of the running discovery. Devices have to agree on the texts, since a ready server is
    // recognised by an exact match with strServerReady. Steps such as StartSearching and
    // HoldElection are not bound, so through this table callers get whole sessions: search,
    // announce or stop.
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LANBroadcastService")
        .Constructor<&L::Construct>()
        .Field<&L::strMessage>("strMessage")
        .Field<&L::currentState>("currentState")
        .Field<&L::objUDPClient>("objUDPClient")
        .Field<&L::lstReceivedMessages>("lstReceivedMessages")
        .Field<&L::delWhenServerFound>("delWhenServerFound")
        .Field<&L::delWhenServerMustStarted>("delWhenServerMustStarted")
        .SerializedField<&L::strServerNotReady>("strServerNotReady")
        .SerializedField<&L::strServerReady>("strServerReady")
        .Field<&L::fTimeLastMessageSent>("fTimeLastMessageSent")
        .SerializedField<&L::fIntervalMessageSending>("fIntervalMessageSending")
        .SerializedField<&L::fTimeToSearch>("fTimeToSearch")
        .Field<&L::fTimeSearchStarted>("fTimeSearchStarted")
        .Field<&L::strLocalIP>("strLocalIP")
        .Message<&L::Start>(Messages::Start)
        .Message<&L::Update>(Messages::Update)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::Message>("get_Message")
        .Method<&L::StartSearchBroadCasting>("StartSearchBroadCasting")
        .Method<&L::StartAnnounceBroadCasting>("StartAnnounceBroadCasting")
        .Method<&L::StopBroadCasting>("StopBroadCasting")
        .Method<&L::setLocalIP>("setLocalIP");
}

void DefineSession(Orvex::ManagedImage& image) {
    DefineDelegate<NetEventHandlerNoArgs>(image, "", "NetEventHandlerNoArgs");
    DefineDelegate<NetEventHandlerWithID>(image, "", "NetEventHandlerWithID");
    using S = NetService;
    // Binds no fields, only three engine messages and one method marked as an RPC.
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "NetService")
        .Message<&S::Awake>(Messages::Awake)
        .Message<&S::FixedUpdate>(Messages::FixedUpdate)
        .Message<&S::OnDestroy>(Messages::OnDestroy)
        .MarkedMethod<&S::OnNetServiceUpdate, OrvexEngine::RPC>("OnNetServiceUpdate");
    using N = NetConnection;
    // Binds the two fields that concern any kind of connection and no messages; those belong to
    // the derived class that follows.
    DefineClass<N, Orvex::ScriptBehaviourLayout>(image, "", "NetConnection")
        .Field<&N::_sessionMode>("_sessionMode")
        .Field<&N::_isConnected>("_isConnected");
    using C = NetConnectionOrvexNetwork;
    // The second template argument names the base, so _sessionMode and _isConnected are not listed
    // again. The messages report the connection's events on this device, while the four marked
    // methods are the ones other devices call. A handler added to the C++ class needs its line
    // here as well before the runtime knows of it.
    DefineClass<C, NetConnection>(image, "", "NetConnectionOrvexNetwork")
        .Field<&C::_refLANBroadcastService>("_refLANBroadcastService")
        .Field<&C::_localIP>("_localIP")
        .Field<&C::_serverIP>("_serverIP")
        .Field<&C::_localNVID>("_localNVID")
        .Field<&C::_connectedPlayers>("_connectedPlayers")
        .Message<&C::Awake>(Messages::Awake)
        .Message<&C::OnDestroy>(Messages::OnDestroy)
        .Message<&C::OnServerInitialized>(Messages::OnServerInitialized)
        .Message<&C::OnPlayerConnected>(Messages::OnPlayerConnected)
        .Message<&C::OnConnectedToServer>(Messages::OnConnectedToServer)
        .Message<&C::OnPlayerDisconnected>(Messages::OnPlayerDisconnected)
        .Message<&C::OnDisconnectedFromServer>(Messages::OnDisconnectedFromServer)
        .MarkedMethod<&C::OnClientRecieveServerInfo, OrvexEngine::RPC>("OnClientRecieveServerInfo")
        .MarkedMethod<&C::OnServerAckClientRecieveServerInfo, OrvexEngine::RPC>("OnServerAckClientRecieveServerInfo")
        .MarkedMethod<&C::AddConnectedNetworkViewIDIfUnique, OrvexEngine::RPC>("AddConnectedNetworkViewIDIfUnique")
        .MarkedMethod<&C::RemoveConnectedNetworkViewIDIfUnique, OrvexEngine::RPC>(
            "RemoveConnectedNetworkViewIDIfUnique");
    using B = NetScriptBehaviour;
    // netIDHash is serialized and so belongs to the object's saved data, whereas the last update
    // tick has meaning only while a match runs.
    DefineClass<B, Orvex::ScriptBehaviourLayout>(image, "", "NetScriptBehaviour")
        .SerializedField<&B::netIDHash>("netIDHash")
        .Field<&B::_lastNetworkUpdateTick>("_lastNetworkUpdateTick");
    using T = NetCarSync;
    // Lists only what the car adds to NetScriptBehaviour. None of its five fields is serialized,
    // so they have to be filled at run time.
    DefineClass<T, NetScriptBehaviour>(image, "", "NetCarSync")
        .Field<&T::_dataPipe>("_dataPipe")
        .Field<&T::_isLocalPlayer>("_isLocalPlayer")
        .Field<&T::_transformMPPlayerName>("_transformMPPlayerName")
        .Field<&T::_refMainCamera>("_refMainCamera")
        .Field<&T::_lastRemoteTick>("_lastRemoteTick")
        .Message<&T::Awake>(Messages::Awake)
        .Message<&T::OnEnable>(Messages::OnEnable)
        .Message<&T::OnDisable>(Messages::OnDisable)
        .Message<&T::OnDestroy>(Messages::OnDestroy)
        .Message<&T::FixedUpdate>(Messages::FixedUpdate)
        .Message<&T::Update>(Messages::Update);
}

// The single entry point handed to the domain. A class added to the local match has to be defined
// from one of these two calls, after its base.
void DefineLocalMatchScripts(Orvex::ManagedImage& image) {
    DefineDiscovery(image);
    DefineSession(image);
}

} // namespace

void RegisterLocalMatchScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // A repeated call finds the assembly already there and stops, so the image is not registered
    // twice.
    if (domain->OpenAssembly(kLocalMatchAssemblyName) != nullptr)
        return;
    // The delegates and native handles used by these classes come from the kit, so its assembly is
    // registered ahead of this one.
    RegisterKitAssembly();
    // Passes the filling function as a pointer and does not call it here, which leaves the domain
    // to supply the image it fills.
    domain->RegisterImage("Assembly-LocalMatch", kLocalMatchAssemblyName, &DefineLocalMatchScripts);
}

} // namespace Game
