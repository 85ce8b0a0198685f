// Assets/net/Components/NetScripts.h
#pragma once

namespace Orvex {
class ManagedClass;
class ManagedMethod;
} // namespace Orvex

namespace Tovrel::Components {

// What the components make at run time, set when the assembly is defined.
struct NetClasses {
    Orvex::ManagedClass* errorCodeCallback = nullptr;
    Orvex::ManagedClass* connectResultRelay = nullptr;
    const Orvex::ManagedMethod* relayOnErrorCode = nullptr;
    Orvex::ManagedClass* connectResult = nullptr;
    Orvex::ManagedClass* onComplete = nullptr;
    Orvex::ManagedClass* authLinkRelay = nullptr;
    const Orvex::ManagedMethod* relayOnAuthLinkOpened = nullptr;
    Orvex::ManagedClass* lobbyStepRelay = nullptr;
    // The lobby connector's step completions, in the order of its steps.
    const Orvex::ManagedMethod* relayLobbySteps[4] = {};
};
const NetClasses& GetNetClasses();

// The assembly of the server link's components.
constexpr const char* kNetAssemblyName = "Assembly-Net.dll";

// Registers the assembly with the domain; its classes are defined when the domain opens it.
void RegisterNetScripts();

} // namespace Tovrel::Components
