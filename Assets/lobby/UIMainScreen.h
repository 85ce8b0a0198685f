// Assets/lobby/UIMainScreen.h
#pragma once
// The lobby main screen's prefab "UIMain"/"Main": the background, the player panel on top, the
// middle with the league summary's parents and the operator, the menu bar at the bottom with its
// buttons, their marks and locked forms; each topic's own paths are nested below.
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/lobby/UIMainLeagueScreen.h"
#include "Assets/lobby/UIMainTutorialScreen.h"
#include "Assets/lobby/UIMainTimelineHandleScreen.h"
#include "Assets/lobby/UIMainPollingScreen.h"
#include "Assets/lobby/UIMainDailyScreen.h"
#include "Assets/lobby/UIMainPacksScreen.h"
#include "Assets/lobby/UIMainDialogsScreen.h"

namespace Game {

namespace UIMainScreen {
using C = UIMain;
// Ties UIMain's members to objects by their path in the prefab. Bind names the member that belongs
// to a path; Part lists an object without one, with its component type where that matters. Parts
// are still used by name: ReadMainEventPolling looks up "shine" and "Sprite_badge" under
// m_goClanButton and OpenMainScreen looks up "PanelMid", so renaming a path here means changing
// those lookups too. A listed parent stands before its listed children, while steps such as
// PanelBot/League_lock appear only inside a longer path.
inline constexpr ScreenWidget kWidgets[] = {
    Part("PanelBG", kHidden),
    Part("PanelTop", kHidden),
    Bind<&C::labelPlayerLv>("PanelTop/Label_level"),
    Bind<&C::sliderPlayerExp>("PanelTop/Slider_exp"),
    Bind<&C::labelPlayerGem>("PanelTop/Label_gem"),
    Bind<&C::labelPlayerCoin>("PanelTop/Label_coin"),
    Bind<&C::labelPlayerName>("PanelTop/Label_name"),
    Bind<&C::m_spMessageBadge>("PanelTop/Button_message/Sprite_badge"),
    Bind<&C::m_lbMessageBadgeCnt>("PanelTop/Button_message/Sprite_badge/Label_count"),
    Bind<&C::labelMessage>("PanelTop/Button_message/Label"),
    Bind<&C::m_spAchieveBadge>("PanelTop/Button_achieve/Sprite_badge"),
    Bind<&C::labelOption>("PanelTop/Button_option/Label"),
    Bind<&C::m_goGoogleLoginButton>("PanelTop/Button_googleLogin", kHidden),
    Bind<&C::m_goAppleLoginButton>("PanelTop/Button_otherLogin", kHidden),
    Part("PanelMid"),
    Bind<&C::goCarList>("PanelMid/CarList"),
    Bind<&C::goRankIndicatorList>("PanelMid/RankIndicatorList"),
    Bind<&C::m_goLeagueCloseAni>("PanelMid/LeagueCloseAni", kHidden),
    Bind<&C::m_goOperator_gantrel>("PanelMid/Operator_gantrel"),
    Bind<&C::m_goOperator_mirven>("PanelMid/Operator_mirven", kHidden),
    Bind<&C::goOperatorToolTip>("PanelMid/ToolTip", kHidden),
    Bind<&C::labelToolTip>("PanelMid/ToolTip/Label_tooltip"),
    Part("PanelBot", kHidden),
    Bind<&C::m_goMissionButton>("PanelBot/Mission"),
    Part("PanelBot/Mission/shine", kHidden),
    Part<UISprite>("PanelBot/Mission/Sprite_badge", kHidden),
    Bind<&C::goLeagueButton>("PanelBot/League"),
    Part("PanelBot/League/shine", kHidden),
    Part<UISprite>("PanelBot/League/Sprite_badge", kHidden),
    Part<UISprite>("PanelBot/League/Sprite_badge_reward", kHidden),
    Bind<&C::m_goLeagueLockButton>("PanelBot/League_lock/Button", kHidden),
    Part<UILabel>("PanelBot/League_lock/Button/Label_openLv"),
    Bind<&C::goChallengeCup>("PanelBot/Cup"),
    Part("PanelBot/Cup/shine", kHidden),
    Part<UISprite>("PanelBot/Cup/Sprite_badge", kHidden),
    Bind<&C::m_goChallengeCupLockButton>("PanelBot/Cup_lock/Button", kHidden),
    Part<UILabel>("PanelBot/Cup_lock/Button/Label_openLv"),
    Bind<&C::m_goClanButton>("PanelBot/Clan"),
    Part("PanelBot/Clan/shine", kHidden),
    Part<UISprite>("PanelBot/Clan/Sprite_badge", kHidden),
    Bind<&C::m_goClanButtonLock>("PanelBot/Clan_lock/Button", kHidden),
    Part<UILabel>("PanelBot/Clan_lock/Button/Label_openLv"),
    Bind<&C::m_goBlueTooth>("PanelBot/BlueTooth"),
    Bind<&C::m_goBoardBtnBadge>("PanelBot/Board/Sprite_badge", kHidden),
    Bind<&C::m_goFriendButton>("PanelBot/Friend", kHidden),
    Part<UISprite>("PanelBot/Friend/Sprite_badge", kHidden),
    Bind<&C::labelFriends>("PanelBot/Friend/Label"),
    Bind<&C::m_goCollectionButton>("PanelBot/Collection"),
    Bind<&C::labelParts>("PanelBot/Parts/Label"),
    Bind<&C::labelGarage>("PanelBot/Garage/Label"),
    Bind<&C::m_goMoreButtonGroup>("PanelBot/MoreGroup", kHidden),
    Bind<&C::m_trMoreGroupBg>("PanelBot/MoreGroup/Bg"),
    Bind<&C::m_goSubCollectionButton>("PanelBot/MoreGroup/Collection"),
    Bind<&C::m_goPracticeButton>("PanelBot/MoreGroup/Practice"),
    Bind<&C::m_goEventButton>("PanelBot/MoreGroup/EventCode"),
};
// Adds the topics' descriptions to this screen. The entries are plain pointers to inline constexpr
// objects, which exist once in the program and live as long as it runs, so nothing here owns or
// frees them. A further topic needs both its include above and a line in this table; the include
// alone does not make it part of the screen.
inline constexpr ScreenNested kNested[] = {
    {"", &kUIMainMenuScreen},
    {"", &kUIMainLeagueScreen},
    {"", &kUIMainTutorialScreen},
    {"", &kUIMainTimelineHandleScreen},
    {"", &kUIMainPollingScreen},
    {"", &kUIMainDailyScreen},
    {"", &kUIMainPacksScreen},
    {"", &kUIMainDialogsScreen},
};
} // namespace UIMainScreen

// Joins the prefab's path, the widget table and the nested topics into one constant, and so has to
// follow both arrays. Nested topics such as kUIMainMenuScreen carry nullptr in place of a path,
// because they belong to this prefab and load none of their own.
inline constexpr ScreenDescription kUIMainScreen{"UIMain/Main", UIMainScreen::kWidgets, {}, UIMainScreen::kNested};

// Chosen by overload on the pointer's type alone. The parameter is unnamed and never read, so a
// null UIMain pointer is enough to ask for the description, even at compile time. The reference
// stays valid for the whole run, since it names a constant at namespace scope.
constexpr const ScreenDescription& ScreenDescriptionOf(const UIMain*) {
    return kUIMainScreen;
}

} // namespace Game
