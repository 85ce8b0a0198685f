/*
 * Describes the connector components to the managed runtime, so that their native C++ members can
 * be reached by class and member name. RegisterNetScripts first puts the kit's assembly in place,
 * then hands DefineNetScripts to the domain as the function that fills this one. That function
 * passes a single image through one definer after another, ending with the lobby sender's, and the
 * order matters where a later class uses an earlier delegate. The definers keep no state of their
 * own: what they add lives in the image.
 */
#include "Assets/net/Components/NetScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySenderScripts.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/TCPConnector.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Tovrel::Components {

namespace {

using Game::DefineClass;
using Game::DefineDelegate;
using Game::kScriptMethod;
using Orvex::ScriptBehaviourLayout;
namespace Messages = Game::Messages;

// Both constants build on kScriptMethod, so an accessor keeps the ordinary script method flags and
// gains the special-name mark, and a static one also the static flag.
constexpr uint32_t kProperty = kScriptMethod | Orvex::kManagedMethodSpecialName;
constexpr uint32_t kStaticProperty = kProperty | Orvex::kManagedMethodStatic;

void DefineTCPConnector(Orvex::ManagedImage& image) {
    using Network::TCP::TCPConnector;
    constexpr const char* kNamespace = "Tovrel.Network.TCP";
    // Defined ahead of the component because Connect takes this callback as its last parameter and
    // reports the connection's code through it.
    DefineDelegate<Network::TCP::ErrorCodeCallback>(image, kNamespace, "ErrorCodeCallback");
    // Connect and WaitForConnect are coroutines, the first starting and yielding the second. Start
    // has an empty body in C++ but is registered all the same, so the class still has that
    // message.
    DefineClass<TCPConnector, ScriptBehaviourLayout>(image, kNamespace, "TCPConnector")
        .Field<&TCPConnector::m_State>("m_State")
        .Method<&TCPConnector::Connect>("Connect")
        .Method<&TCPConnector::WaitForConnect>("WaitForConnect")
        .Method<&TCPConnector::Close>("Close")
        .Method<&TCPConnector::GetConnected>("get_Connected")
        .Message<&TCPConnector::Start>(Messages::Start)
        .Message<&TCPConnector::OnDestroy>(Messages::OnDestroy);
}

void DefineConnector(Orvex::ManagedImage& image) {
    using Wave::Connector;
    constexpr const char* kNamespace = "Tovrel.Wave";
    // Unlike ErrorCodeCallback, which carries only a code, this delegate passes a bool ahead of
    // the code.
    DefineDelegate<Wave::ConnectResult>(image, kNamespace, "ConnectResult");
    // The field strings repeat the C++ spelling, underscores included; GetConnected is the one
    // member here whose registered name differs.
    DefineClass<Connector, ScriptBehaviourLayout>(image, kNamespace, "Connector")
        .Field<&Connector::connector_>("connector_")
        .Field<&Connector::m_Events>("m_Events")
        .Field<&Connector::_destroyed>("_destroyed")
        .Message<&Connector::Awake>(Messages::Awake)
        .Message<&Connector::OnDestroy>(Messages::OnDestroy)
        .Method<&Connector::Connect>("Connect")
        .Method<&Connector::WaitForConnect>("WaitForConnect")
        .Method<&Connector::GetConnected>("get_Connected")
        .Method<&Connector::Close>("Close");
}

// The game's own classes have no namespace.
void DefineAuthConnector(Orvex::ManagedImage& image) {
    using Game::AuthConnector;
    // Defined once for the whole assembly: the lobby sender's ShowRetryPopup also takes an
    // OnComplete, so this has to stay ahead of DefineLobbySenderScripts.
    DefineDelegate<Game::OnComplete>(image, "", "OnComplete");
    // The accessors decide what scripts can do with each property: AuthIP and CountryCode can be
    // read and written, AuthPort and CrashLog have only a setter, and instance has only a static
    // getter. SetRegisterNickName and SetRegisterPlayer are plain methods despite their prefix, so
    // they carry no accessor flags.
    DefineClass<AuthConnector, ScriptBehaviourLayout>(image, "", "AuthConnector")
        .Field<&AuthConnector::ip>("ip")
        .Field<&AuthConnector::port>("port")
        .Field<&AuthConnector::connector>("connector")
        .Field<&AuthConnector::registerNickName>("registerNickName")
        .Field<&AuthConnector::TIMEOUT>("TIMEOUT")
        .Field<&AuthConnector::m_Ticket>("m_Ticket")
        .Field<&AuthConnector::m_Exchange>("m_Exchange")
        .Method<&AuthConnector::GetInstance>("get_instance", kStaticProperty)
        .Method<&AuthConnector::GetAuthIP>("get_AuthIP", kProperty)
        .Method<&AuthConnector::SetAuthIP>("set_AuthIP", kProperty)
        .Method<&AuthConnector::SetAuthPort>("set_AuthPort", kProperty)
        .Method<&AuthConnector::GetCountryCode>("get_CountryCode", kProperty)
        .Method<&AuthConnector::SetCountryCode>("set_CountryCode", kProperty)
        .Method<&AuthConnector::SetCrashLog>("set_CrashLog", kProperty)
        .Method<&AuthConnector::Connect>("Connect")
        .Method<&AuthConnector::SetRegisterNickName>("SetRegisterNickName")
        .Method<&AuthConnector::SetRegisterPlayer>("SetRegisterPlayer")
        .Method<&AuthConnector::ConnectAuth>("ConnectAuth")
        .Method<&AuthConnector::Certify>("Certify")
        .Method<&AuthConnector::RegisterNickNameAuth>("RegisterNickNameAuth")
        .Method<&AuthConnector::RegisterPlayerAuth>("RegisterPlayerAuth")
        .Method<&AuthConnector::CertificationAuth>("CertificationAuth")
        .Method<&AuthConnector::WaitForComplete>("WaitForComplete")
        .Method<&AuthConnector::IsConnected>("IsConnected")
        .Method<&AuthConnector::Disconnect>("Disconnect")
        .Message<&AuthConnector::Awake>(Messages::Awake)
        .Message<&AuthConnector::Start>(Messages::Start)
        .Message<&AuthConnector::OnDestroy>(Messages::OnDestroy)
        .Method<&AuthConnector::ReleaseSelf>("ReleaseSelf");
}

void DefineLobbyConnector(Orvex::ManagedImage& image) {
    using Game::LobbyConnector;
    // No delegate is defined here. The ticket and exchange fields are registered under the same
    // names as in AuthConnector and LobbySender, so a change to that pair concerns all three
    // classes.
    DefineClass<LobbyConnector, ScriptBehaviourLayout>(image, "", "LobbyConnector")
        .Field<&LobbyConnector::connector>("connector")
        .Field<&LobbyConnector::TIMEOUT>("TIMEOUT")
        .Field<&LobbyConnector::m_Ticket>("m_Ticket")
        .Field<&LobbyConnector::m_Exchange>("m_Exchange")
        .Method<&LobbyConnector::GetInstance>("get_instance", kStaticProperty)
        .Method<&LobbyConnector::Connect>("Connect")
        .Method<&LobbyConnector::ConnectLobby>("ConnectLobby")
        .Method<&LobbyConnector::Certify>("Certify")
        .Method<&LobbyConnector::CertificationLobby>("CertificationLobby")
        .Method<&LobbyConnector::Unregister>("Unregister")
        .Method<&LobbyConnector::UnregisterLobby>("UnregisterLobby")
        .Method<&LobbyConnector::WaitForComplete>("WaitForComplete")
        .Method<&LobbyConnector::IsConnected>("IsConnected")
        .Method<&LobbyConnector::Disconnect>("Disconnect")
        .Message<&LobbyConnector::Awake>(Messages::Awake)
        .Message<&LobbyConnector::Start>(Messages::Start)
        .Message<&LobbyConnector::OnDestroy>(Messages::OnDestroy)
        .Method<&LobbyConnector::ReleaseSelf>("ReleaseSelf");
}

// Runs with the image being defined, as RegisterNetScripts arranges. A new component belongs after
// the definers of the delegates it uses.
void DefineNetScripts(Orvex::ManagedImage& image) {
    DefineTCPConnector(image);
    DefineConnector(image);
    DefineAuthConnector(image);
    DefineLobbyConnector(image);
    Game::DefineLobbySenderScripts(image);
}

} // namespace

void RegisterNetScripts() {
    // The components' delegates keep their closures, and their script values their native state,
    // in the kit's classes.
    Game::RegisterKitAssembly();
    // The domain must exist by now, as GetDomain's result is used at once. The assembly name is
    // given twice, here without its extension and in kNetAssemblyName with it, so the two have to
    // be changed together.
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-Net", kNetAssemblyName, &DefineNetScripts);
}

} // namespace Tovrel::Components
