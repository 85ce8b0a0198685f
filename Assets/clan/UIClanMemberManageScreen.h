// Assets/clan/UIClanMemberManageScreen.h
#pragma once
// The member management pop-up's prefab "UIClan/ClanMemberManagePopup": below its body "Panel" the
// member's nickname, the four role toggles (one exclusive group), the kick button, hidden, and the
// close and cancel buttons.
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace UIClanMemberManageScreen {
using P = UIClanMemberManage;
inline constexpr const char* kToggles[] = {"Panel/MasterToggle", "Panel/SubMasterToggle", "Panel/HighClannerToggle",
                                           "Panel/NormalClannerToggle"};
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&P::trPanel>("Panel", kModal),
    Part("Panel/Nickname"),
    Bind<&P::labelNickname>("Panel/Nickname/Label"),
    Bind<&P::toggleMaster>(kToggles[0]),
    Bind<&P::toggleSubMaster>(kToggles[1]),
    Bind<&P::toggleHighClanner>(kToggles[2]),
    Bind<&P::toggleNormalClanner>(kToggles[3]),
    Bind<&P::trKick>("Panel/Kick", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&P::OnKick>("Panel/Kick"),
    Click<&P::OnClose>("Panel/Close"),
    Click<&P::OnCancle>("Panel/Cancel"),
};
} // namespace UIClanMemberManageScreen

inline constexpr ScreenDescription kClanMemberManageScreen{"UIClan/ClanMemberManagePopup",
                                                           UIClanMemberManageScreen::kWidgets,
                                                           UIClanMemberManageScreen::kButtons};

} // namespace Game
