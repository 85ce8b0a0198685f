// Assets/lobby/UIMainMenuScreen.h
#pragma once
// The lobby's paths for the menu buttons and the screens they open, nested in "UIMain"/"Main":
// the bar's buttons, the more group's, the top bar's mailbox, achievement and option buttons, and
// the crew and clan mission buttons beside the track. The locked forms send LockedButtonClicked
// with themselves, which the layout wires.
#include "Assets/lobby/UIMain.h"

namespace Game {

namespace UIMainMenuScreen {
using C = UIMain;
inline constexpr ScreenButton kButtons[] = {
    Click<&C::onMissionButtonClicked>("PanelBot/Mission"),
    Click<&C::onLeagueGoButtonClicked>("PanelBot/League"),
    Click<&C::onCupButtonClicked>("PanelBot/Cup"),
    Click<&C::OnClanClick>("PanelBot/Clan"),
    Click<&C::onBlueToothButtonClicked>("PanelBot/BlueTooth"),
    Click<&C::ShowArticlePage>("PanelBot/Board"),
    Click<&C::OnFriendButtonClicked>("PanelBot/Friend"),
    Click<&C::ShowCollection>("PanelBot/Collection"),
    Click<&C::onPartsButtonClicked>("PanelBot/Parts"),
    Click<&C::onGarageButtonClicked>("PanelBot/Garage"),
    Click<&C::OnMoreButtonClicked>("PanelBot/More"),
    Click<&C::ShowCollection>("PanelBot/MoreGroup/Collection"),
    Click<&C::onPracticeButtonClicked>("PanelBot/MoreGroup/Practice"),
    Click<&C::onMessageButtonClicked>("PanelTop/Button_message"),
    Click<&C::onAchievementButtonClicked>("PanelTop/Button_achieve"),
    Click<&C::onOptionButtonClicked>("PanelTop/Button_option"),
    Click<&C::onCrewButtonClicked>("PanelMid/Crew"),
    Click<&C::onCooperationButtonClicked>("PanelMid/Co-Mission"),
};
} // namespace UIMainMenuScreen

inline constexpr ScreenDescription kUIMainMenuScreen{nullptr, {}, UIMainMenuScreen::kButtons};

} // namespace Game
