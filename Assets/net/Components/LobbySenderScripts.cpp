// Assets/net/Components/LobbySenderScripts.cpp
#include "Assets/net/Components/LobbySenderScripts.h"

#include "Assets/kit/NativeBox.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetSenderValues.h"

namespace Game {
namespace {

// The special-name flag marks property and event accessors in managed metadata; get_instance adds
// the static flag on top of it.
constexpr uint32_t kAccessor = kScriptMethod | Orvex::kManagedMethodSpecialName;

void DefineValues(Orvex::ManagedImage& image) {
    using Tovrel::Wave::DispatchFunctionHandle;
    using Tovrel::Wave::RecordHandle;
    DefineClass<RecordHandle, NativeBox>(image, "Tovrel.Wave", "RecordHandle", Orvex::kManagedTypeSealed);
    // The registered name drops the C++ suffix, so scripts know this box as DispatchFunction while
    // native code says DispatchFunctionHandle.
    DefineClass<DispatchFunctionHandle, NativeBox>(image, "Tovrel.Wave", "DispatchFunction",
                                                   Orvex::kManagedTypeSealed);
}

// Each delegate takes its signature from its Delegate base in NetDelegates.h: IsDisabled returns a
// bool and takes nothing, while ShowRetryPopup passes on the record, the dispatch function and the
// completion needed to send again. Its OnComplete parameter is not defined here but by
// DefineAuthConnector, which has to run earlier.
void DefineEvents(Orvex::ManagedImage& image) {
    DefineDelegate<ShowRetryPopup>(image, "", "ShowRetryPopup");
    DefineDelegate<SetDisableScreen>(image, "", "SetDisableScreen");
    DefineDelegate<IsDisabled>(image, "", "IsDisabled");
    DefineDelegate<ShowMissMatchPopup>(image, "", "ShowMissMatchPopup");
    DefineDelegate<ShowSystemErrorPopup>(image, "", "ShowSystemErrorPopup");
}

void DefineSender(Orvex::ManagedImage& image) {
    // The compiler checks the member pointers but not the strings beside them, so a misspelt name
    // shows up only when something looks it up. An event takes four entries: its delegate in
    // DefineEvents, its field here, and an add_ and a remove_ accessor. Awake and OnDestroy go
    // through Message with a shared constant instead of a string.
    DefineClass<LobbySender, Orvex::ScriptBehaviourLayout>(image, "", "LobbySender")
        .Field<&LobbySender::isBusy>("isBusy")
        .Field<&LobbySender::TIMEOUT>("TIMEOUT")
        .Field<&LobbySender::showSystemErrorPopup>("showSystemErrorPopup")
        .Field<&LobbySender::showMissMatchPopup>("showMissMatchPopup")
        .Field<&LobbySender::showRetryPopup>("showRetryPopup")
        .Field<&LobbySender::setDisableScreen>("setDisableScreen")
        .Field<&LobbySender::isDisabled>("isDisabled")
        .Field<&LobbySender::m_Ticket>("m_Ticket")
        .Field<&LobbySender::m_Exchange>("m_Exchange")
        .Method<&LobbySender::GetInstance>("get_instance", kAccessor | Orvex::kManagedMethodStatic)
        .Method<&LobbySender::Send>("Send")
        .Method<&LobbySender::ConnectionCheck>("ConnectionCheck")
        .Method<&LobbySender::SendToLobbyServer>("SendToLobbyServer")
        .Method<&LobbySender::WaitForComplete>("WaitForComplete")
        .Method<&LobbySender::OnReceived>("OnReceived")
        .Message<&LobbySender::Awake>(Messages::Awake)
        .Message<&LobbySender::OnDestroy>(Messages::OnDestroy)
        .Method<&LobbySender::ReleaseSelf>("ReleaseSelf")
        .Method<&LobbySender::add_showSystemErrorPopup>("add_showSystemErrorPopup", kAccessor)
        .Method<&LobbySender::remove_showSystemErrorPopup>("remove_showSystemErrorPopup", kAccessor)
        .Method<&LobbySender::add_showMissMatchPopup>("add_showMissMatchPopup", kAccessor)
        .Method<&LobbySender::remove_showMissMatchPopup>("remove_showMissMatchPopup", kAccessor)
        .Method<&LobbySender::add_showRetryPopup>("add_showRetryPopup", kAccessor)
        .Method<&LobbySender::remove_showRetryPopup>("remove_showRetryPopup", kAccessor)
        .Method<&LobbySender::add_setDisableScreen>("add_setDisableScreen", kAccessor)
        .Method<&LobbySender::remove_setDisableScreen>("remove_setDisableScreen", kAccessor)
        .Method<&LobbySender::add_isDisabled>("add_isDisabled", kAccessor)
        .Method<&LobbySender::remove_isDisabled>("remove_isDisabled", kAccessor);
}

} // namespace

// The sender comes last because it uses what the other two define: its Send takes a RecordHandle
// and a DispatchFunctionHandle, and its event fields go with the five delegates.
void DefineLobbySenderScripts(Orvex::ManagedImage& image) {
    DefineValues(image);
    DefineEvents(image);
    DefineSender(image);
}

} // namespace Game
