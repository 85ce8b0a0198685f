// Assets/clan/UIClanLastResultScreen.h
#pragma once
// The last result's prefab "UIClan"/"ClanLastResult": the top bar with the seasons-ago line and
// Back, and the board with both clans' blocks, the result's word, the score, the note on a clan
// that is gone and the detail button. Board and top bar are hidden until the screen fills them.
#include "Assets/clan/ClanResultTexts.h"
#include "Assets/clan/UIClanLastResult.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"

// A clan block's paths below the block's own name, "MyClan" or "EnemyClan".
#define CLAN_LAST_RESULT_SIDE(B)                                                                                      \
    {B, B "/" B "Grade/Value", B "/ClanName", B "/ClanPoint/Value", B "/ClanRanking/Value", B "/ClanRanking/RankNone", \
     B "/ClanRanking/Diff", B "/ClanRanking/Diff/Value", B "/ClanRanking/Diff/Sprite", B "/ClanRecord/Value",        \
     B "/WinStreak/Value"}
#define CLAN_LAST_RESULT_SIDE_WIDGETS(B)                                                                              \
    Part("Panel/" B), Part<UILabel>("Panel/" B "/" B "Grade/Value"), Part<UILabel>("Panel/" B "/ClanName"),           \
        Part<UILabel>("Panel/" B "/ClanPoint/Value"), Part("Panel/" B "/ClanRanking"),                                \
        Part<UILabel>("Panel/" B "/ClanRanking/Value"), Part("Panel/" B "/ClanRanking/RankNone", kHidden),            \
        Part("Panel/" B "/ClanRanking/Diff"), Part<UILabel>("Panel/" B "/ClanRanking/Diff/Value"),                    \
        Part<UISprite>("Panel/" B "/ClanRanking/Diff/Sprite"), Part("Panel/" B "/ClanRecord"),                        \
        Part<UILabel>("Panel/" B "/ClanRecord/Value"), Part("Panel/" B "/WinStreak"),                                 \
        Part<UILabel>("Panel/" B "/WinStreak/Value"), Part("Panel/" B "/" B "Grade")

namespace Game {

namespace UIClanLastResultScreen {
using C = UIClanLastResult;

inline constexpr ClanResultTexts::SidePaths kMine = CLAN_LAST_RESULT_SIDE("MyClan");
inline constexpr ClanResultTexts::SidePaths kEnemy = CLAN_LAST_RESULT_SIDE("EnemyClan");
inline constexpr const char* kResult = "Result";
inline constexpr const char* kMatchScore = "MatchScore";
inline constexpr const char* kMyScore = "MatchScore/MyScore";
inline constexpr const char* kEnemyScore = "MatchScore/EnemyScore";
inline constexpr const char* kUnknownClan = "UnknownClan";
// Below the top bar.
inline constexpr const char* kSeasonAgo = "SeasonAgo";
inline constexpr const char* kAgo = "SeasonAgo/Ago";

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanel>("Panel", kHidden),
    CLAN_LAST_RESULT_SIDE_WIDGETS("MyClan"),
    CLAN_LAST_RESULT_SIDE_WIDGETS("EnemyClan"),
    Part<UILabel>("Panel/Result"),
    Part("Panel/MatchScore"),
    Part<UILabel>("Panel/MatchScore/MyScore"),
    Part<UILabel>("Panel/MatchScore/EnemyScore"),
    Part<UILabel>("Panel/UnknownClan", kHidden),
    Bind<&C::trPanelTop>("Top", kHidden),
    Part("Top/SeasonAgo"),
    Part<UILabel>("Top/SeasonAgo/Ago"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>("Top/Back"),
    Click<&C::OnClanDetail>("Panel/Detail"),
};
} // namespace UIClanLastResultScreen

inline constexpr ScreenDescription kClanLastResultScreen{"UIClan/ClanLastResult", UIClanLastResultScreen::kWidgets,
                                                         UIClanLastResultScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanLastResult*) {
    return kClanLastResultScreen;
}

} // namespace Game
