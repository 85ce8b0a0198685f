// Assets/net/Components/LobbySenderScripts.cpp
#include "Assets/net/Components/LobbySenderScripts.h"

#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/NetSenderCore.h"
#include "Assets/net/Components/NetSenderValues.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"

namespace Game {
namespace {

using namespace Orvex;

constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kFinalizer = kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature;

LobbySenderClasses g_Classes;

const ManagedType* Core(ManagedCoreClass core) {
    return GetCoreClass(core)->GetType();
}

ManagedClass* DefineEvent(ManagedImage& image, const char* name, const ManagedType* result,
                          std::initializer_list<const ManagedType*> parameters) {
    ManagedClass* event = image.DefineClass<ManagedDelegate>("", name, GetCoreClass(kCoreMulticastDelegate),
                                                             kManagedTypePublic | kManagedTypeSealed);
    event->AddMethod("Invoke", kMethod | kManagedMethodVirtual, result, nullptr, parameters);
    return event;
}

template <typename Layout>
ManagedClass* DefineNativeValue(ManagedImage& image, const char* nameSpace, const char* name) {
    ManagedClass* klass =
        image.DefineClass<Layout>(nameSpace, name, GetCoreClass(kCoreObject), kManagedTypeSealed);
    DefineManagedMethod<&Layout::Finalize>(*klass, "Finalize", kFinalizer, Core(kCoreVoid), {})
        ->SetOverridden(GetCoreObjectFinalize());
    return klass;
}

void DefineValues(ManagedImage& image) {
    g_Classes.recordHandle =
        DefineNativeValue<Tovrel::Wave::RecordHandle>(image, "Tovrel.Wave", "RecordHandle");
    g_Classes.dispatchFunction =
        DefineNativeValue<Tovrel::Wave::DispatchFunctionHandle>(image, "Tovrel.Wave", "DispatchFunction");
    ManagedClass* relay = DefineNativeValue<NetSenderRelay>(image, "", "NetSenderRelay");
    g_Classes.relayOnRequestCompleted = DefineManagedMethod<&NetSenderRelay::OnRequestCompleted>(
        *relay, "OnRequestCompleted", kMethod, Core(kCoreVoid), {Core(kCoreBoolean), Core(kCoreInt16)});
    g_Classes.netSenderRelay = relay;
}

void DefineEvents(ManagedImage& image) {
    const ManagedType* none = Core(kCoreVoid);
    g_Classes.showRetryPopup = DefineEvent(
        image, "ShowRetryPopup", none,
        {g_Classes.recordHandle->GetType(), Core(kCoreUInt32), g_Classes.dispatchFunction->GetType(),
         Tovrel::Components::GetNetClasses().onComplete->GetType(), Core(kCoreString)});
    g_Classes.setDisableScreen = DefineEvent(image, "SetDisableScreen", none, {Core(kCoreBoolean)});
    g_Classes.isDisabled = DefineEvent(image, "IsDisabled", Core(kCoreBoolean), {});
    g_Classes.showMissMatchPopup = DefineEvent(image, "ShowMissMatchPopup", none, {});
    g_Classes.showSystemErrorPopup =
        DefineEvent(image, "ShowSystemErrorPopup", none, {Core(kCoreString), Core(kCoreBoolean)});
}

void DefineEventAccessors(ManagedClass& klass) {
    constexpr uint32_t kAccessor = kMethod | kManagedMethodSpecialName;
    const ManagedType* none = Core(kCoreVoid);
    const auto define = [&]<auto Add, auto Remove>(const char* add, const char* remove,
                                                   const ManagedClass* type) {
        DefineManagedMethod<Add>(klass, add, kAccessor, none, {type->GetType()});
        DefineManagedMethod<Remove>(klass, remove, kAccessor, none, {type->GetType()});
    };
    define.template
    operator()<&LobbySender::add_showSystemErrorPopup, &LobbySender::remove_showSystemErrorPopup>(
        "add_showSystemErrorPopup", "remove_showSystemErrorPopup", g_Classes.showSystemErrorPopup);
    define.template operator()<&LobbySender::add_showMissMatchPopup, &LobbySender::remove_showMissMatchPopup>(
        "add_showMissMatchPopup", "remove_showMissMatchPopup", g_Classes.showMissMatchPopup);
    define.template operator()<&LobbySender::add_showRetryPopup, &LobbySender::remove_showRetryPopup>(
        "add_showRetryPopup", "remove_showRetryPopup", g_Classes.showRetryPopup);
    define.template operator()<&LobbySender::add_setDisableScreen, &LobbySender::remove_setDisableScreen>(
        "add_setDisableScreen", "remove_setDisableScreen", g_Classes.setDisableScreen);
    define.template operator()<&LobbySender::add_isDisabled, &LobbySender::remove_isDisabled>(
        "add_isDisabled", "remove_isDisabled", g_Classes.isDisabled);
}

void DefineSenderMethods(ManagedClass& klass) {
    const ManagedType* none = Core(kCoreVoid);
    const ManagedType* enumerator = Core(kCoreEnumerator);
    const std::initializer_list<const ManagedType*> request = {
        g_Classes.recordHandle->GetType(), Core(kCoreUInt32), g_Classes.dispatchFunction->GetType(),
        Tovrel::Components::GetNetClasses().onComplete->GetType()};
    DefineManagedMethod<&LobbySender::GetInstance>(klass, "get_instance",
                                                   kMethod | kManagedMethodSpecialName | kManagedMethodStatic,
                                                   klass.GetType(), {});
    DefineManagedMethod<&LobbySender::Send>(klass, "Send", kMethod, none, request);
    DefineManagedMethod<&LobbySender::ConnectionCheck>(klass, "ConnectionCheck", kMethod, enumerator,
                                                       request);
    DefineManagedMethod<&LobbySender::SendToLobbyServer>(klass, "SendToLobbyServer", kMethod, enumerator,
                                                         request);
    DefineManagedMethod<&LobbySender::WaitForComplete>(klass, "WaitForComplete", kMethod, enumerator,
                                                       {Core(kCoreSingle)});
    DefineManagedMethod<&LobbySender::OnReceived>(klass, "OnReceived", kMethod, none,
                                                  {Core(kCoreUInt32), Core(kCoreInt16)});
    DefineManagedMethod<&LobbySender::Awake>(klass, "Awake", kMethod, none, {});
    DefineManagedMethod<&LobbySender::OnDestroy>(klass, "OnDestroy", kMethod, none, {});
    DefineManagedMethod<&LobbySender::ReleaseSelf>(klass, "ReleaseSelf", kMethod, none, {});
    DefineEventAccessors(klass);
}

void DefineSender(ManagedImage& image, ManagedClass& base) {
    ManagedClass* klass = image.DefineClass<LobbySender>("", "LobbySender", &base, kManagedTypePublic);
    ManagedTypeArgument<LobbySender>::s_Class = klass;
    klass->AddField("isBusy", &LobbySender::isBusy, Core(kCoreBoolean), kManagedFieldPrivate);
    klass->AddField("TIMEOUT", &LobbySender::TIMEOUT, Core(kCoreSingle), kManagedFieldPrivate);
    klass->AddField("showSystemErrorPopup", &LobbySender::showSystemErrorPopup,
                    g_Classes.showSystemErrorPopup->GetType(), kManagedFieldPrivate);
    klass->AddField("showMissMatchPopup", &LobbySender::showMissMatchPopup,
                    g_Classes.showMissMatchPopup->GetType(), kManagedFieldPrivate);
    klass->AddField("showRetryPopup", &LobbySender::showRetryPopup, g_Classes.showRetryPopup->GetType(),
                    kManagedFieldPrivate);
    klass->AddField("setDisableScreen", &LobbySender::setDisableScreen, g_Classes.setDisableScreen->GetType(),
                    kManagedFieldPrivate);
    klass->AddField("isDisabled", &LobbySender::isDisabled, g_Classes.isDisabled->GetType(),
                    kManagedFieldPrivate);
    DefineSenderMethods(*klass);
}

} // namespace

const LobbySenderClasses& GetLobbySenderClasses() {
    return g_Classes;
}

void DefineLobbySenderScripts(ManagedImage& image, ManagedClass& base) {
    DefineValues(image);
    DefineEvents(image);
    DefineSender(image, base);
}

} // namespace Game
