// Classes/ShellPlatformServices.h
#pragma once
#include "Runtime/Platform/PlatformServices.h"

namespace Orvex {

// The engine's notices and requests to the application shell: frame-rate changes reach the display
// link, preferences are written to the user-defaults store.
class ShellPlatformServices : public PlatformServices {
public:
    void NotifyTargetFrameRate(int32_t rate) override;
    void SyncPlayerPrefs() override;
};

} // namespace Orvex
