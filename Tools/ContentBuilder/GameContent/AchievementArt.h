// Tools/ContentBuilder/GameContent/AchievementArt.h
#pragma once
// The goals screen's atlas "AchievementAtlas": the title atlas's sprites first, so that the layouts'
// plain sprites keep their places, then the balances' and the rewards' icons (coins, stars and
// trophies), a goal's state plates, running and cleared, and the categories' round count badge. The
// prefab's atlas and the texture the screen loads from "UIAtlasTexture" are made from the same cells.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <iterator>

namespace Orvex::AchievementArt {

inline constexpr const char* kAtlasName = "AchievementAtlas";
inline constexpr const char* kCoin = "comm_class_coin";
inline constexpr const char* kStar = "comm_class_star";
inline constexpr const char* kTrophy = "comm_class_cup";
// A reward of nothing.
inline constexpr const char* kNone = "comm_popup_non";
inline constexpr const char* kSprites[] = {DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog,
                                           "comm_popup_notice", kNone, kCoin, kStar, kTrophy,
                                           "ac_btn_active", "ac_btn_clear", "comm_badge_new"};
// The icons' and plates' flat colours are never shown: each is drawn.
inline constexpr UIArtColor kCells[] = {{255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255},
                                        {240, 200, 40, 255},  {150, 150, 160, 255}, {235, 188, 0, 255},
                                        {246, 196, 48, 255},  {246, 196, 48, 255},  {226, 230, 238, 255},
                                        {246, 196, 48, 255},  {220, 50, 50, 255}};
static_assert(std::size(kSprites) == std::size(kCells), "one cell a sprite");

template <typename Content>
bool AddAchievementArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    return DemoData::AddCellArt(content, parent, art, kAtlasName, kSprites, kCells);
}

} // namespace Orvex::AchievementArt
