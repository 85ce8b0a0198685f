// Assets/clan/UIClanPracticeRaceScreen.h
#pragma once
// The clan practice screen's prefab "UIClan/PracticeRace": the top bar, the panel with the clock
// and the phase's hours and minutes, the battle track's block, the entry count, the player's own
// time and the start button; the clipped list of records with its grid, the scale source, the back
// bar, and the record row's template, hidden. Bars, panel and list stay hidden until built.
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UIClanPracticeRaceScreen {
using C = UIClanPracticeRace;
// Below trPanel.
inline constexpr const char* kSandGlass = "RemainTime/SandGlass";
inline constexpr const char* kOwnTime = "Racetime";
inline constexpr const char* kStart = "Start";

inline constexpr ScreenWidget kRecordWidgets[] = {
    Part<UITexture>("Left/Flag", kHidden),
    Part<UILabel>("Left/Name"),
    Part<UILabel>("Left/RaceTime"),
    Part<UILabel>("Left/Rank/Label"),
    Part<UISprite>("Left/Authority"),
    Part<UILabel>("Left/Authority/Label"),
    Part<UITexture>("Car/CarIcon", kHidden),
    Part<UILabel>("Car/Lv"),
    Part<UISprite>("Car/Grade"),
    Part<UITexture>("Right/TrackThumb", kHidden),
    Part("Dim", kHidden),
};
inline constexpr ScreenDescription kRecordItem{nullptr, kRecordWidgets};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::prefRecordItem>("Templates/RecordItem", kHidden),
    Bind<&C::trPanelTop>("Top", kHidden),
    Bind<&C::trPanel>("Panel", kHidden),
    Bind<&C::trRemainTime>("Panel/RemainTime"),
    Part<UILabel>("Panel/RemainTime/Hour"),
    Part<UILabel>("Panel/RemainTime/Min"),
    Part<SendClockManager>("Panel/RemainTime/SandGlass"),
    Part<UILabel>("Panel/Racetime"),
    Part("Panel/Start"),
    Bind<&C::trEntryCount>("Panel/EntryCount"),
    Part("Panel/EntryCount/Value"),
    Part<UILabel>("Panel/EntryCount/Value/Label"),
    Bind<&C::trRaceInfo>("Panel/RaceInfo"),
    Part<UILabel>("Panel/RaceInfo/TrackName"),
    Part<UILabel>("Panel/RaceInfo/LapCount"),
    Part<UISprite>("Panel/RaceInfo/Road1", kHidden),
    Part<UISprite>("Panel/RaceInfo/Road2", kHidden),
    Part<UITexture>("Panel/RaceInfo/Thumb", kHidden),
    Part("Panel/RaceInfo/Lap"),
    Bind<&C::goScroll>("Scroll", kHidden),
    Part("Scroll/UIGrid"),
    Bind<&C::trPanelDummy>("Dummy"),
    Bind<&C::trPanelBack>("Bottom", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>("Bottom/Back"),
};
inline constexpr ScreenNested kNested[] = {{"Templates/RecordItem", &kRecordItem}};
} // namespace UIClanPracticeRaceScreen

inline constexpr ScreenDescription kClanPracticeRaceScreen{"UIClan/PracticeRace", UIClanPracticeRaceScreen::kWidgets,
                                                           UIClanPracticeRaceScreen::kButtons,
                                                           UIClanPracticeRaceScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanPracticeRace*) {
    return kClanPracticeRaceScreen;
}

} // namespace Game
