/*
 * Passes each notice straight on to the frame-rate callback, the on-screen keyboard or the
 * PlayerPrefs module, which is looked up anew on each call; no state is kept here.
 */
#include "Classes/ShellPlatformServices.h"

#include "Classes/OrvexAppController.h"
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"

namespace Orvex {

void ShellPlatformServices::NotifyTargetFrameRate(int32_t rate) {
    CallbackFramerateChangeShim(rate);
}

void ShellPlatformServices::NotifyLevelIntegration() {
    KeyboardOnScreen::Hide();
}

void ShellPlatformServices::SyncPlayerPrefs() {
    GetModuleInterface<PlayerPrefs>().Sync();
}

} // namespace Orvex
