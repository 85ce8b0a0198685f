#include "Assets/net/Components/NetScripts.h"

#include "Assets/net/Components/Connector.h"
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

ManagedClass* DefineCallback(ManagedImage& image, const char* nameSpace, const char* name,
                             std::initializer_list<const ManagedType*> parameters) {
    ManagedClass* callback =
        image.DefineClass<ManagedDelegate>(nameSpace, name, GetCoreClass(kCoreMulticastDelegate), kDelegateClass);
    callback->AddMethod("Invoke", kMethod | kManagedMethodVirtual, Core(kCoreVoid), nullptr, parameters);
    return callback;
}

ManagedClass* DefineTCPConnector(ManagedImage& image, ManagedClass& base) {
    using Network::TCP::TCPConnector;
    constexpr const char* kNamespace = "Tovrel.Network.TCP";
    g_Classes.errorCodeCallback = DefineCallback(image, kNamespace, "ErrorCodeCallback", {Core(kCoreInt16)});
    ManagedClass* klass = image.DefineClass<TCPConnector>(kNamespace, "TCPConnector", &base, kManagedTypePublic);
    ManagedTypeArgument<TCPConnector>::s_Class = klass;
    const ManagedType* none = Core(kCoreVoid);
    const ManagedType* enumerator = Core(kCoreEnumerator);
    DefineManagedMethod<&TCPConnector::Connect>(
        *klass, "Connect", kMethod, enumerator,
        {Core(kCoreString), Core(kCoreInt32), Core(kCoreInt32), g_Classes.errorCodeCallback->GetType()});
    DefineManagedMethod<&TCPConnector::WaitForConnect>(*klass, "WaitForConnect", kMethod, enumerator,
                                                       {Core(kCoreSingle)});
    DefineManagedMethod<&TCPConnector::Close>(*klass, "Close", kMethod, none, {});
    DefineManagedMethod<&TCPConnector::GetConnected>(*klass, "get_Connected", kMethod, Core(kCoreBoolean), {});
    DefineManagedMethod<&TCPConnector::Start>(*klass, "Start", kMethod, none, {});
    DefineManagedMethod<&TCPConnector::OnDestroy>(*klass, "OnDestroy", kMethod, none, {});
    return klass;
}

void DefineConnector(ManagedImage& image, ManagedClass& base, const ManagedClass& tcpConnector) {
    using Wave::Connector;
    using Wave::ConnectResultRelay;
    constexpr const char* kNamespace = "Tovrel.Wave";
    ManagedClass* result =
        DefineCallback(image, kNamespace, "ConnectResult", {Core(kCoreBoolean), Core(kCoreInt16)});
    ManagedClass* klass = image.DefineClass<Connector>(kNamespace, "Connector", &base, kManagedTypePublic);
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

    ManagedClass* relay = image.DefineClass<ConnectResultRelay>(kNamespace, "ConnectResultRelay",
                                                                GetCoreClass(kCoreObject), kManagedTypeSealed);
    relay->AddField("owner", &ConnectResultRelay::owner, klass->GetType(), kManagedFieldPrivate);
    relay->AddField("result", &ConnectResultRelay::result, result->GetType(), kManagedFieldPrivate);
    g_Classes.relayOnErrorCode = DefineManagedMethod<&ConnectResultRelay::OnErrorCode>(
        *relay, "OnErrorCode", kMethod, none, {Core(kCoreInt16)});
    g_Classes.connectResultRelay = relay;
}

void DefineNetScripts(ManagedImage& image) {
    ManagedClass* base = FindEngineClass("ScriptBehaviour", &image);
    DefineConnector(image, *base, *DefineTCPConnector(image, *base));
}

} // namespace

const NetClasses& GetNetClasses() {
    return g_Classes;
}

void RegisterNetScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Net", kNetAssemblyName, &DefineNetScripts);
}

} // namespace Tovrel::Components
