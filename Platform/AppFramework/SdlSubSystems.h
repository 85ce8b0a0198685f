// Platform/AppFramework/SdlSubSystems.h
#pragma once
#include <cstdint>

namespace Orvex {

// The one door through which the stand-ins start parts of the window library, so that none of
// them lets the library take SIGINT and SIGTERM: those are the program's (TerminationSignals).
// True when the parts asked for are running.
bool StartSdlSubSystems(uint32_t flags);

} // namespace Orvex
