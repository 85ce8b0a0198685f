// Assets/net/Components/LobbySenderScripts.h
#pragma once
// The lobby sender's classes in the server link's assembly: the component, the five event types,
// the request pair's script values and the relay that holds a request pair until it is finalized.

namespace Orvex {
class ManagedClass;
class ManagedImage;
class ManagedMethod;
} // namespace Orvex

namespace Game {

struct LobbySenderClasses {
    Orvex::ManagedClass* recordHandle = nullptr;
    Orvex::ManagedClass* dispatchFunction = nullptr;
    Orvex::ManagedClass* netSenderRelay = nullptr;
    const Orvex::ManagedMethod* relayOnRequestCompleted = nullptr;
    Orvex::ManagedClass* showRetryPopup = nullptr;
    Orvex::ManagedClass* setDisableScreen = nullptr;
    Orvex::ManagedClass* isDisabled = nullptr;
    Orvex::ManagedClass* showMissMatchPopup = nullptr;
    Orvex::ManagedClass* showSystemErrorPopup = nullptr;
};
const LobbySenderClasses& GetLobbySenderClasses();

// Into the assembly being defined, after the lobby connector's classes; `base` is ScriptBehaviour.
void DefineLobbySenderScripts(Orvex::ManagedImage& image, Orvex::ManagedClass& base);

} // namespace Game
