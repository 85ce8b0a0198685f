// Assets/net/Components/NetScripts.h
#pragma once

namespace Orvex {
class ManagedClass;
} // namespace Orvex

namespace Tovrel::Components {

// What the components make at run time, set when the assembly is defined.
struct NetClasses {
    Orvex::ManagedClass* errorCodeCallback = nullptr;
    Orvex::ManagedClass* connectResult = nullptr;
    Orvex::ManagedClass* onComplete = nullptr;
};
const NetClasses& GetNetClasses();

// The assembly of the server link's components.
constexpr const char* kNetAssemblyName = "Assembly-Net.dll";

// Registers the assembly with the domain; its classes are defined when the domain opens it.
void RegisterNetScripts();

} // namespace Tovrel::Components
