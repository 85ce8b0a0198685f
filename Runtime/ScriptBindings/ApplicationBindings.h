// Runtime/ScriptBindings/ApplicationBindings.h
// The native bodies of the scripts' Application class: the running application as the platform
// layer reports it.
#pragma once
#include <cstdint>

namespace Orvex {

// The RuntimePlatform code of this player: 8, IPhonePlayer.
int32_t Application_get_platform();

// The class's calls, by their names without parameter lists.
void RegisterApplicationInternalCalls();
// Makes RegisterApplicationInternalCalls the registration of the class Application; before the
// runtime starts.
void InstallApplicationInternalCalls();

} // namespace Orvex
