// Assets/race_ui/results/ClanAttackResultScreen.h
#pragma once
// The clan attack result page's prefab "Race/ClanAttack": the race time and the chances left, with
// the clan pages' coins, headers, OK and Retry.
#include "Assets/race_ui/results/ClanAttackResultHandler.h"

namespace Game {

namespace ClanAttackResultScreen {
using C = ClanAttackResultHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_lbRaceTime>("Record/Label_time"),
    Bind<&C::m_lbChanceCount>("Label_chance"),
};
inline constexpr ScreenNested kNested[] = {{"", &kClanFrameParts<C>}};
} // namespace ClanAttackResultScreen

inline constexpr ScreenDescription kClanAttackResultScreen{
    "Race/ClanAttack", ClanAttackResultScreen::kWidgets, {}, ClanAttackResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const ClanAttackResultHandler*) {
    return kClanAttackResultScreen;
}

} // namespace Game
