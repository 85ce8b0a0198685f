// Assets/clan/UIClanRaceScreen.h
#pragma once
// The clan match screen's prefab "UIClan/ClanRace": the top bar, the panel with the battle's
// clock, the tab marker and buttons, both clans' names and points, the detail button, the attack
// entries' parent, the defence block and the not-entered notice, the defence entries' clipped
// grid, the back bar; and the attack and defence entries' templates, hidden. The bars and panel
// stay hidden until the first answer.
#include "Assets/clan/UIClanRace.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UIClanRaceScreen {
using C = UIClanRace;
// Below trPanel.
inline constexpr const char* kSandGlass = "RemainTime/SandGlass";
// These paths start below "Panel", because trPanel is bound there. The same label stands in
// kWidgets as "Panel/RemainTime/Sprite/Hour", so a rename has to change both strings.
inline constexpr const char* kRemainHour = "RemainTime/Sprite/Hour";
inline constexpr const char* kRemainMinute = "RemainTime/Sprite/Min";
inline constexpr const char* kTabSprite = "Tab/Sprite";
// Both clan blocks use the same child names, Name and Point, so only the MyClan or EnemyClan step
// in the path tells the two sides apart.
inline constexpr const char* kMyClanName = "ClanInfo/MyClan/Name";
inline constexpr const char* kMyClanPoint = "ClanInfo/MyClan/Point";
inline constexpr const char* kEnemyClanName = "ClanInfo/EnemyClan/Name";
inline constexpr const char* kEnemyClanPoint = "ClanInfo/EnemyClan/Point";
// The remaining-attempt marks of an attack entry.
inline constexpr int32_t kCountMarks = 3;

// Paths start at the entry's own root. Result/Label, Result/Sprite and RemainCount/Count carry no
// kHidden because their parents do, so showing the parent brings them up. The three CountSprite
// marks are hidden one by one, so showing RemainCount alone reveals none of them; their number has
// to match kCountMarks.
inline constexpr ScreenWidget kAttackWidgets[] = {
    Part<UITexture>("Left/Flag", kHidden),
    Part<UILabel>("Left/Name", kHidden),
    Part("Left/Unknown", kHidden),
    Part<UITexture>("Car/CarIcon", kHidden),
    Part<UILabel>("Car/Lv", kHidden),
    Part<UISprite>("Car/Grade", kHidden),
    Part("Car/Unknown", kHidden),
    Part<UITexture>("Mid/Thumb", kHidden),
    Part<UISprite>("Mid/Road1", kHidden),
    Part<UISprite>("Mid/Road2", kHidden),
    Part("Mid/UnknownThumb", kHidden),
    Part("Mid/UnknownRoad1", kHidden),
    Part("Mid/UnknownRoad2", kHidden),
    Part<UISprite>("Result", kHidden),
    Part<UILabel>("Result/Label"),
    Part<UISprite>("Result/Sprite"),
    Part("Go", kHidden),
    Part("RemainCount", kHidden),
    Part<UILabel>("RemainCount/Count"),
    Part("RemainCount/CountSprite1", kHidden),
    Part("RemainCount/CountSprite2", kHidden),
    Part("RemainCount/CountSprite3", kHidden),
    Part<UILabel>("Point", kHidden),
};
// The name is null because this layout is no prefab of its own: kNested places it under a template
// inside the clan race screen.
inline constexpr ScreenDescription kAttackItem{nullptr, kAttackWidgets};

// Unlike in an attack entry, Result starts visible here. RevengeButton and RevengeResult are
// hidden separately, so a row can show either, or neither.
inline constexpr ScreenWidget kDefenceWidgets[] = {
    Part<UITexture>("Left/Flag", kHidden),
    Part<UILabel>("Left/Name", kHidden),
    Part<UITexture>("Car/CarIcon", kHidden),
    Part<UILabel>("Car/Lv", kHidden),
    Part<UISprite>("Car/Grade", kHidden),
    Part("Car/Unknown", kHidden),
    Part<UISprite>("Result"),
    Part<UISprite>("Result/Sprite"),
    Part<UILabel>("Result/Label"),
    Part("RevengeButton", kHidden),
    Part("RevengeResult", kHidden),
    Part<UILabel>("RevengeResult/RevengePoint"),
};
inline constexpr ScreenDescription kDefenceItem{nullptr, kDefenceWidgets};

// Bind ties a path to a field of the screen class, while Part only names a widget that is looked
// up by path. Top, Panel and Bottom are three separate roots, so each has to be shown on its own.
// Inside Panel, the two race blocks, the scroll and UnavailablePlayer are hidden again, so showing
// Panel does not yet choose what a tab displays.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::prefAttackItem>("Templates/AttackItem", kHidden),
    Bind<&C::prefDefenceItem>("Templates/DefenceItem", kHidden),
    Bind<&C::trPanelTop>("Top", kHidden),
    Bind<&C::trPanel>("Panel", kHidden),
    Part("Panel/RemainTime"),
    Part<SendClockManager>("Panel/RemainTime/SandGlass"),
    Part("Panel/RemainTime/Sprite"),
    Part<UILabel>("Panel/RemainTime/Sprite/Hour"),
    Part<UILabel>("Panel/RemainTime/Sprite/Min"),
    Part("Panel/Tab"),
    Part<UISprite>("Panel/Tab/Sprite"),
    Part("Panel/ClanInfo"),
    Part<UILabel>("Panel/ClanInfo/MyClan/Name"),
    Part<UILabel>("Panel/ClanInfo/MyClan/Point"),
    Part<UILabel>("Panel/ClanInfo/EnemyClan/Name"),
    Part<UILabel>("Panel/ClanInfo/EnemyClan/Point"),
    Part("Panel/UnavailablePlayer", kHidden),
    Bind<&C::trAttackRaceInfo>("Panel/AttackRaceInfo", kHidden),
    Bind<&C::trDefenceRaceInfo>("Panel/DefenceRaceInfo", kHidden),
    Part<UITexture>("Panel/DefenceRaceInfo/Car/CarIcon", kHidden),
    Part<UILabel>("Panel/DefenceRaceInfo/Car/Name"),
    Part<UILabel>("Panel/DefenceRaceInfo/Car/Lv"),
    Part<UISprite>("Panel/DefenceRaceInfo/Car/Grade"),
    Part<UILabel>("Panel/DefenceRaceInfo/RaceTime"),
    Part<UITexture>("Panel/DefenceRaceInfo/Track/Thumb", kHidden),
    Part<UILabel>("Panel/DefenceRaceInfo/Track/LapCount"),
    Part<UILabel>("Panel/DefenceRaceInfo/Track/TrackName"),
    Part<UISprite>("Panel/DefenceRaceInfo/Track/Road1", kHidden),
    Part<UISprite>("Panel/DefenceRaceInfo/Track/Road2", kHidden),
    Bind<&C::goScroll>("Panel/Scroll", kHidden),
    Part("Panel/Scroll/UIGrid"),
    Bind<&C::trPanelBack>("Bottom", kHidden),
};
// Only the fixed buttons are listed. Go and RevengeButton belong to the entry templates and exist
// once per entry; their handlers take the GameObject, while these four take no argument.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnAttack>("Panel/Tab/Attack"),
    Click<&C::OnDefence>("Panel/Tab/Defence"),
    Click<&C::OnClanDetail>("Panel/ClanInfo/Detail"),
    Click<&C::OnBack>("Bottom/Back"),
};
// Each path has to equal the one bound to prefAttackItem or prefDefenceItem in kWidgets. With it,
// "Left/Flag" in the attack table means "Templates/AttackItem/Left/Flag".
inline constexpr ScreenNested kNested[] = {{"Templates/AttackItem", &kAttackItem},
                                           {"Templates/DefenceItem", &kDefenceItem}};
} // namespace UIClanRaceScreen

inline constexpr ScreenDescription kClanRaceScreen{"UIClan/ClanRace", UIClanRaceScreen::kWidgets,
                                                   UIClanRaceScreen::kButtons, UIClanRaceScreen::kNested};

// The pointer only selects the overload by its type and is never read, so a null one will do. The
// returned reference is to a constant that lives as long as the program.
constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanRace*) {
    return kClanRaceScreen;
}

} // namespace Game
