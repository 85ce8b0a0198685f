// Classes/ShellPlatformServices.h
#pragma once
#include "Runtime/Platform/Device/PlatformServices.h"

namespace Orvex {

// The engine's notices and requests to the application shell: frame-rate changes reach the display
// link, a level about to be integrated hides the on-screen keyboard, preferences are written to the
// user-defaults store.
class ShellPlatformServices : public PlatformServices {
public:
    void NotifyTargetFrameRate(int32_t rate) override;
    void NotifyLevelIntegration() override;
    void SyncPlayerPrefs() override;
};

} // namespace Orvex
