// Runtime/ScriptBindings/NetworkBindings.h
#pragma once
// The native bodies of the scripts' legacy networking: Network, NetworkPlayer, NetworkViewID,
// NetworkView and BitStream on the one network manager. Without a manager nothing starts and every
// query answers its neutral value (no player, disconnected, the unassigned ID).

namespace Orvex {

// Makes the registrations of the classes Network, NetworkPlayer, NetworkViewID, NetworkView and
// BitStream; before the runtime starts.
void InstallNetworkInternalCalls();

} // namespace Orvex
