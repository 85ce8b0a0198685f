#include "Assets/net/Components/NetScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySenderScripts.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/TCPConnector.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"

namespace Tovrel::Components {

namespace {

using namespace Orvex;

constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kDelegateClass = kManagedTypePublic | kManagedTypeSealed;

NetClasses g_Classes;

const ManagedType* Core(ManagedCoreClass core) {
    return GetCoreClass(core)->GetType();
}

ManagedClass* DefineTCPConnector(ManagedImage& image, ManagedClass& base) {
    using Network::TCP::ErrorCodeCallback;
    using Network::TCP::TCPConnector;
    constexpr const char* kNamespace = "Tovrel.Network.TCP";
    g_Classes.errorCodeCallback =
        Game::DefineDelegate<ErrorCodeCallback>(image, kNamespace, "ErrorCodeCallback");
    ManagedClass* klass =
        image.DefineClass<TCPConnector>(kNamespace, "TCPConnector", &base, kManagedTypePublic);
    ManagedTypeArgument<TCPConnector>::s_Class = klass;
    const ManagedType* none = Core(kCoreVoid);
    const ManagedType* enumerator = Core(kCoreEnumerator);
    DefineManagedMethod<&TCPConnector::Connect>(
        *klass, "Connect", kMethod, enumerator,
        {Core(kCoreString), Core(kCoreInt32), Core(kCoreInt32), g_Classes.errorCodeCallback->GetType()});
    DefineManagedMethod<&TCPConnector::WaitForConnect>(*klass, "WaitForConnect", kMethod, enumerator,
                                                       {Core(kCoreSingle)});
    DefineManagedMethod<&TCPConnector::Close>(*klass, "Close", kMethod, none, {});
    DefineManagedMethod<&TCPConnector::GetConnected>(*klass, "get_Connected", kMethod, Core(kCoreBoolean),
                                                     {});
    DefineManagedMethod<&TCPConnector::Start>(*klass, "Start", kMethod, none, {});
    DefineManagedMethod<&TCPConnector::OnDestroy>(*klass, "OnDestroy", kMethod, none, {});
    return klass;
}

ManagedClass* DefineConnector(ManagedImage& image, ManagedClass& base, const ManagedClass& tcpConnector) {
    using Wave::Connector;
    using Wave::ConnectResult;
    constexpr const char* kNamespace = "Tovrel.Wave";
    ManagedClass* result = Game::DefineDelegate<ConnectResult>(image, kNamespace, "ConnectResult");
    ManagedClass* klass = image.DefineClass<Connector>(kNamespace, "Connector", &base, kManagedTypePublic);
    ManagedTypeArgument<Connector>::s_Class = klass;
    g_Classes.connectResult = result;
    klass->AddField("connector_", &Connector::connector_, tcpConnector.GetType(), kManagedFieldPrivate);
    klass->AddField("_destroyed", &Connector::_destroyed, Core(kCoreBoolean), kManagedFieldPrivate);
    const ManagedType* none = Core(kCoreVoid);
    const ManagedType* enumerator = Core(kCoreEnumerator);
    DefineManagedMethod<&Connector::Awake>(*klass, "Awake", kMethod, none, {});
    DefineManagedMethod<&Connector::OnDestroy>(*klass, "OnDestroy", kMethod, none, {});
    DefineManagedMethod<&Connector::Connect>(
        *klass, "Connect", kMethod, enumerator,
        {Core(kCoreString), Core(kCoreInt32), Core(kCoreInt32), result->GetType()});
    DefineManagedMethod<&Connector::WaitForConnect>(*klass, "WaitForConnect", kMethod, enumerator,
                                                    {Core(kCoreSingle)});
    DefineManagedMethod<&Connector::GetConnected>(*klass, "get_Connected", kMethod, Core(kCoreBoolean), {});
    DefineManagedMethod<&Connector::Close>(*klass, "Close", kMethod, none, {});

    return klass;
}

void DefineAuthConnectorMethods(ManagedClass& klass, const ManagedType* onComplete) {
    using Game::AuthConnector;
    const ManagedType* none = Core(kCoreVoid);
    const ManagedType* enumerator = Core(kCoreEnumerator);
    const ManagedType* string = Core(kCoreString);
    constexpr uint32_t kProperty = kMethod | kManagedMethodSpecialName;
    DefineManagedMethod<&AuthConnector::GetInstance>(klass, "get_instance", kProperty | kManagedMethodStatic,
                                                     klass.GetType(), {});
    DefineManagedMethod<&AuthConnector::GetAuthIP>(klass, "get_AuthIP", kProperty, string, {});
    DefineManagedMethod<&AuthConnector::SetAuthIP>(klass, "set_AuthIP", kProperty, none, {string});
    DefineManagedMethod<&AuthConnector::SetAuthPort>(klass, "set_AuthPort", kProperty, none,
                                                     {Core(kCoreInt32)});
    DefineManagedMethod<&AuthConnector::GetCountryCode>(klass, "get_CountryCode", kProperty, string, {});
    DefineManagedMethod<&AuthConnector::SetCountryCode>(klass, "set_CountryCode", kProperty, none, {string});
    DefineManagedMethod<&AuthConnector::SetCrashLog>(klass, "set_CrashLog", kProperty, none, {string});
    DefineManagedMethod<&AuthConnector::Connect>(klass, "Connect", kMethod, enumerator, {onComplete});
    DefineManagedMethod<&AuthConnector::SetRegisterNickName>(klass, "SetRegisterNickName", kMethod, none,
                                                             {string, onComplete});
    DefineManagedMethod<&AuthConnector::SetRegisterPlayer>(klass, "SetRegisterPlayer", kMethod, none,
                                                           {onComplete});
    DefineManagedMethod<&AuthConnector::ConnectAuth>(klass, "ConnectAuth", kMethod, enumerator,
                                                     {string, Core(kCoreInt32), onComplete});
    DefineManagedMethod<&AuthConnector::Certify>(klass, "Certify", kMethod, none, {onComplete});
    DefineManagedMethod<&AuthConnector::RegisterNickNameAuth>(klass, "RegisterNickNameAuth", kMethod,
                                                              enumerator, {onComplete});
    DefineManagedMethod<&AuthConnector::RegisterPlayerAuth>(klass, "RegisterPlayerAuth", kMethod, enumerator,
                                                            {onComplete});
    DefineManagedMethod<&AuthConnector::CertificationAuth>(klass, "CertificationAuth", kMethod, enumerator,
                                                           {onComplete});
    DefineManagedMethod<&AuthConnector::WaitForComplete>(klass, "WaitForComplete", kMethod, enumerator,
                                                         {Core(kCoreSingle)});
    DefineManagedMethod<&AuthConnector::IsConnected>(klass, "IsConnected", kMethod, Core(kCoreBoolean), {});
    DefineManagedMethod<&AuthConnector::Disconnect>(klass, "Disconnect", kMethod, none, {});
    DefineManagedMethod<&AuthConnector::Awake>(klass, "Awake", kMethod, none, {});
    DefineManagedMethod<&AuthConnector::Start>(klass, "Start", kMethod, none, {});
    DefineManagedMethod<&AuthConnector::OnDestroy>(klass, "OnDestroy", kMethod, none, {});
    DefineManagedMethod<&AuthConnector::ReleaseSelf>(klass, "ReleaseSelf", kMethod, none, {});
}

// The game's own classes have no namespace.
void DefineAuthConnector(ManagedImage& image, ManagedClass& base, const ManagedClass& connector) {
    using Game::AuthConnector;
    ManagedClass* onComplete = Game::DefineDelegate<Game::OnComplete>(image, "", "OnComplete");
    g_Classes.onComplete = onComplete;
    ManagedClass* klass = image.DefineClass<AuthConnector>("", "AuthConnector", &base, kManagedTypePublic);
    ManagedTypeArgument<AuthConnector>::s_Class = klass;
    klass->AddField("ip", &AuthConnector::ip, Core(kCoreString), kManagedFieldPrivate);
    klass->AddField("port", &AuthConnector::port, Core(kCoreInt32), kManagedFieldPrivate);
    klass->AddField("connector", &AuthConnector::connector, connector.GetType(), kManagedFieldPrivate);
    klass->AddField("registerNickName", &AuthConnector::registerNickName, Core(kCoreString),
                    kManagedFieldPrivate);
    klass->AddField("TIMEOUT", &AuthConnector::TIMEOUT, Core(kCoreSingle), kManagedFieldPrivate);
    DefineAuthConnectorMethods(*klass, onComplete->GetType());
}

void DefineLobbyConnectorMethods(ManagedClass& klass, const ManagedType* onComplete) {
    using Game::LobbyConnector;
    const ManagedType* none = Core(kCoreVoid);
    const ManagedType* enumerator = Core(kCoreEnumerator);
    constexpr uint32_t kProperty = kMethod | kManagedMethodSpecialName;
    DefineManagedMethod<&LobbyConnector::GetInstance>(klass, "get_instance", kProperty | kManagedMethodStatic,
                                                      klass.GetType(), {});
    DefineManagedMethod<&LobbyConnector::Connect>(klass, "Connect", kMethod, enumerator, {onComplete});
    DefineManagedMethod<&LobbyConnector::ConnectLobby>(klass, "ConnectLobby", kMethod, enumerator,
                                                       {Core(kCoreString), Core(kCoreInt32), onComplete});
    DefineManagedMethod<&LobbyConnector::Certify>(klass, "Certify", kMethod, none, {onComplete});
    DefineManagedMethod<&LobbyConnector::CertificationLobby>(klass, "CertificationLobby", kMethod, enumerator,
                                                             {onComplete});
    DefineManagedMethod<&LobbyConnector::Unregister>(klass, "Unregister", kMethod, enumerator, {onComplete});
    DefineManagedMethod<&LobbyConnector::UnregisterLobby>(klass, "UnregisterLobby", kMethod, enumerator,
                                                          {onComplete});
    DefineManagedMethod<&LobbyConnector::WaitForComplete>(klass, "WaitForComplete", kMethod, enumerator,
                                                          {Core(kCoreSingle)});
    DefineManagedMethod<&LobbyConnector::IsConnected>(klass, "IsConnected", kMethod, Core(kCoreBoolean), {});
    DefineManagedMethod<&LobbyConnector::Disconnect>(klass, "Disconnect", kMethod, none, {});
    DefineManagedMethod<&LobbyConnector::Awake>(klass, "Awake", kMethod, none, {});
    DefineManagedMethod<&LobbyConnector::Start>(klass, "Start", kMethod, none, {});
    DefineManagedMethod<&LobbyConnector::OnDestroy>(klass, "OnDestroy", kMethod, none, {});
    DefineManagedMethod<&LobbyConnector::ReleaseSelf>(klass, "ReleaseSelf", kMethod, none, {});
}

void DefineLobbyConnector(ManagedImage& image, ManagedClass& base, const ManagedClass& connector) {
    using Game::LobbyConnector;
    ManagedClass* klass = image.DefineClass<LobbyConnector>("", "LobbyConnector", &base, kManagedTypePublic);
    ManagedTypeArgument<LobbyConnector>::s_Class = klass;
    klass->AddField("connector", &LobbyConnector::connector, connector.GetType(), kManagedFieldPrivate);
    klass->AddField("TIMEOUT", &LobbyConnector::TIMEOUT, Core(kCoreSingle), kManagedFieldPrivate);
    DefineLobbyConnectorMethods(*klass, g_Classes.onComplete->GetType());
}

void DefineNetScripts(ManagedImage& image) {
    ManagedClass* base = Game::RecordedClassOf<ScriptBehaviourLayout>();
    const ManagedClass* connector = DefineConnector(image, *base, *DefineTCPConnector(image, *base));
    DefineAuthConnector(image, *base, *connector);
    DefineLobbyConnector(image, *base, *connector);
    Game::DefineLobbySenderScripts(image, *base);
}

} // namespace

const NetClasses& GetNetClasses() {
    return g_Classes;
}

void RegisterNetScripts() {
    // The components' delegates keep their closures in the kit's classes.
    Game::RegisterKitAssembly();
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Net", kNetAssemblyName, &DefineNetScripts);
}

} // namespace Tovrel::Components
