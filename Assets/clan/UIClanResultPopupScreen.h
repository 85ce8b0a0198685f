// Assets/clan/UIClanResultPopupScreen.h
#pragma once
// The result pop-up's prefab "UIClan"/"ClanResultPopup": its body, hidden until it starts, with both
// clans' blocks, the note on an enemy that is gone, the result's word, the score, the note on an
// unraced battle and the close button.
#include "Assets/clan/ClanResultTexts.h"
#include "Assets/clan/UIClanResultPopup.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"

// A clan block's paths below the block's own name, "MyClanInfo" or "EnemyClanInfo".
#define CLAN_RESULT_POPUP_SIDE(B)                                                                                     \
    {B, B "/Grade/Label", B "/Name", B "/Point/Value", B "/Rank/Value", B "/Rank/RankNone", nullptr, B "/Rank/Diff",   \
     B "/Rank/DiffSprite", B "/Record/Value", B "/Streak/Value"}
#define CLAN_RESULT_POPUP_SIDE_WIDGETS(B)                                                                             \
    Part("Panel/" B), Part("Panel/" B "/Grade"), Part<UILabel>("Panel/" B "/Grade/Label"),                            \
        Part<UILabel>("Panel/" B "/Name"), Part("Panel/" B "/Point"), Part<UILabel>("Panel/" B "/Point/Value"),       \
        Part("Panel/" B "/Rank"), Part<UILabel>("Panel/" B "/Rank/Value"), Part("Panel/" B "/Rank/RankNone", kHidden), \
        Part<UILabel>("Panel/" B "/Rank/Diff"), Part<UISprite>("Panel/" B "/Rank/DiffSprite"),                        \
        Part("Panel/" B "/Record"), Part<UILabel>("Panel/" B "/Record/Value"), Part("Panel/" B "/Streak"),            \
        Part<UILabel>("Panel/" B "/Streak/Value")

namespace Game {

namespace UIClanResultPopupScreen {
using C = UIClanResultPopup;
inline constexpr ClanResultTexts::SidePaths kMine = CLAN_RESULT_POPUP_SIDE("MyClanInfo");
inline constexpr ClanResultTexts::SidePaths kEnemy = CLAN_RESULT_POPUP_SIDE("EnemyClanInfo");
// Below trPanel.
inline constexpr const char* kUnknownEnemy = "UnknownEnemy";
inline constexpr const char* kResult = "Result";
inline constexpr const char* kClanPoint = "ClanPoint";
inline constexpr const char* kMyPoint = "ClanPoint/MyPoint";
inline constexpr const char* kEnemyPoint = "ClanPoint/EnemyPoint";
inline constexpr const char* kUnearned = "Unearned";

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanel>("Panel", kModal),
    CLAN_RESULT_POPUP_SIDE_WIDGETS("MyClanInfo"),
    CLAN_RESULT_POPUP_SIDE_WIDGETS("EnemyClanInfo"),
    Part("Panel/UnknownEnemy", kHidden),
    Part<UILabel>("Panel/Result"),
    Part("Panel/ClanPoint"),
    Part<UILabel>("Panel/ClanPoint/MyPoint"),
    Part<UILabel>("Panel/ClanPoint/EnemyPoint"),
    Part<UILabel>("Panel/Unearned", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClose>("Panel/Close"),
};
} // namespace UIClanResultPopupScreen

inline constexpr ScreenDescription kClanResultPopupScreen{"UIClan/ClanResultPopup", UIClanResultPopupScreen::kWidgets,
                                                          UIClanResultPopupScreen::kButtons};

} // namespace Game
