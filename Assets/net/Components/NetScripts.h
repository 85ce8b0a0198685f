// Assets/net/Components/NetScripts.h
#pragma once

namespace Tovrel::Components {

// The assembly of the server link's components.
constexpr const char* kNetAssemblyName = "Assembly-Net.dll";

// Registers the assembly with the domain, after the kit's; its classes are defined as it registers.
void RegisterNetScripts();

} // namespace Tovrel::Components
