// Assets/ui_common/Tests/PopupReading.h
#pragma once
// What a test reads of the common pop-up as a player sees it: the texts and parts at the paths its
// description names, which form shows, and how many handlers one of its events holds.
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui_common/PopupUIScreen.h"

#include <cstdint>
#include <string>

namespace Game::PopupReading {

// A probe only reads here; it takes the pop-up as it would for a press.
inline ScreenProbe Probe(const PopupUIManager& popup) {
    return ScreenProbe(kPopupUIScreen, const_cast<PopupUIManager&>(popup));
}
inline std::string Text(const PopupUIManager& popup, const char* path) { return Probe(popup).PartText(path); }
inline bool Shown(const PopupUIManager& popup, const char* path) { return Probe(popup).PartShown(path); }
inline std::string SpriteName(const PopupUIManager& popup, const char* path) {
    return Probe(popup).PartSpriteName(path);
}
inline bool SingleShown(const PopupUIManager& popup) { return Probe(popup).Shown<&PopupUIManager::singlePopup>(); }
inline bool ChooseShown(const PopupUIManager& popup) { return Probe(popup).Shown<&PopupUIManager::choosePopup>(); }
inline int32_t Handlers(const Orvex::ManagedDelegate* event) {
    return event != nullptr ? event->GetInvocationCount() : 0;
}

} // namespace Game::PopupReading
