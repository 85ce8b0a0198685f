// Assets/lobby/GameOptionsUIScreen.h
#pragma once
// The options screen "GameOptions" of the main scene: "Panel-Options" with its three tabs, the
// common page (player, nickname button, nine languages, push, Facebook, Google, FAQ, leave), the
// controls page (view toggles and samples, the control-type row with its arrows, previews and
// sensitivity slider, flip and MPH) and the sound page (volume sliders and mutes); and the nickname
// pop-up beside the panel.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/lobby/GameOptionsUIManager.h"
#include "Assets/ui/UISprite.h"

namespace Game {

namespace GameOptionsUIScreen {
using C = GameOptionsUIManager;
// Bind ties a path to a field of the manager, while Part lists an object or component that no
// field holds. Each mute has both: its field is a Transform, so a second entry on the same path
// names the UIToggle there. The nine language toggles are Parts and match kLanguageCount, so the
// two must change together. Where objects stand in for one another, kHidden leaves one of them
// showing at first: Common among the pages, Texture_top of the two samples, Wheel of the three
// previews. An object that needs only a click, such as Button_question, is listed in kButtons
// alone.
inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel-Options", kHidden),
    Bind<&C::toggleCommon>("Panel-Options/Tab_common"),
    Bind<&C::toggleControl>("Panel-Options/Tab_controls"),
    Bind<&C::toggleSound>("Panel-Options/Tab_sound"),
    Part<UILabel>("Panel-Options/Button_close/Label_caption"),
    Bind<&C::trCommon>("Panel-Options/Common"),
    Bind<&C::labelPlayerID>("Panel-Options/Common/Label_playerID"),
    Bind<&C::labelNickname>("Panel-Options/Common/Label_nickname"),
    Bind<&C::btnNickName>("Panel-Options/Common/Button_nickname"),
    Part<UISprite>("Panel-Options/Common/Button_nickname/Background"),
    Part("Panel-Options/Common/Languages"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_1"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_2"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_3"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_4"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_5"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_6"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_7"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_8"),
    Part<UIToggle>("Panel-Options/Common/Languages/Toggle_9"),
    Bind<&C::trPush>("Panel-Options/Common/Push", kHidden),
    Bind<&C::facebookObj>("Panel-Options/Common/Facebook"),
    Bind<&C::labelFB>("Panel-Options/Common/Facebook/Label"),
    Bind<&C::googleObj>("Panel-Options/Common/Google", kHidden),
    Bind<&C::trControls>("Panel-Options/Controls", kHidden),
    Bind<&C::toggleTop>("Panel-Options/Controls/Toggle_top"),
    Bind<&C::toggleBehind>("Panel-Options/Controls/Toggle_behind"),
    Bind<&C::m_txViewTopSample>("Panel-Options/Controls/Texture_top"),
    Bind<&C::m_txViewBackSample>("Panel-Options/Controls/Texture_behind", kHidden),
    Bind<&C::trControlMode>("Panel-Options/Controls/ControlMode"),
    Bind<&C::trControlPre>("Panel-Options/Controls/ControlMode/Button_pre"),
    Part<UISprite>("Panel-Options/Controls/ControlMode/Button_pre/Arrow"),
    Bind<&C::trControlNext>("Panel-Options/Controls/ControlMode/Button_next"),
    Part<UISprite>("Panel-Options/Controls/ControlMode/Button_next/Arrow"),
    Bind<&C::trTopWheelControl>("Panel-Options/Controls/ControlMode/Wheel"),
    Bind<&C::trTopArrowControl>("Panel-Options/Controls/ControlMode/Arrow", kHidden),
    Bind<&C::trTopSliderControl>("Panel-Options/Controls/ControlMode/Slider", kHidden),
    Bind<&C::sensitivitySlider>("Panel-Options/Controls/ControlMode/Slider_sensitivity"),
    Bind<&C::toggleFlip>("Panel-Options/Controls/Toggle_flip"),
    Bind<&C::toggleMPH>("Panel-Options/Controls/Toggle_mph"),
    Bind<&C::trSound>("Panel-Options/Sound", kHidden),
    Bind<&C::bgmSlider>("Panel-Options/Sound/Slider_bgm"),
    Bind<&C::soundSlider>("Panel-Options/Sound/Slider_sound"),
    Bind<&C::trToggleBgmMute>("Panel-Options/Sound/Mute_bgm"),
    Part<UIToggle>("Panel-Options/Sound/Mute_bgm"),
    Bind<&C::trToggleSoundMute>("Panel-Options/Sound/Mute_sound"),
    Part<UIToggle>("Panel-Options/Sound/Mute_sound"),
    Bind<&C::panelNickName>("Panel-NickName", kModal),
    Bind<&C::inputNickName>("Panel-NickName/Input"),
    Bind<&C::labelInputNickName>("Panel-NickName/Input/Label"),
    Bind<&C::labelNickNameWarning>("Panel-NickName/Label_warning"),
    Bind<&C::labelNickNameCost>("Panel-NickName/Label_cost"),
};
// Each entry pairs an object's path with a manager method that takes no arguments. The paths are
// spelled out again here, so renaming an object that is also in kWidgets means changing both
// tables. The full path matters: both panels have a Button_close, and the one under Panel-Options
// runs OnClose while the one under Panel-NickName runs only CloseNicknamePopup. Tabs, toggles and
// sliders have no entry in this table.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClose>("Panel-Options/Button_close"),
    Click<&C::OnFacebookLogin>("Panel-Options/Common/Facebook"),
    Click<&C::OnConnectGoogle>("Panel-Options/Common/Google"),
    Click<&C::OnQuestion>("Panel-Options/Common/Button_question"),
    Click<&C::Unregister>("Panel-Options/Common/Button_leave"),
    Click<&C::OnControlPre>("Panel-Options/Controls/ControlMode/Button_pre"),
    Click<&C::OnControlNext>("Panel-Options/Controls/ControlMode/Button_next"),
    Click<&C::ChangeNickName>("Panel-NickName/Button_ok"),
    Click<&C::CloseNicknamePopup>("Panel-NickName/Button_close"),
};
} // namespace GameOptionsUIScreen

// Joins the screen's name to its two tables. Being inline, it is one object for the whole program
// however many sources include this header, so a reference to it means the same description
// everywhere.
inline constexpr ScreenDescription kGameOptionsUIScreen{"MainMenu/GameOptions", GameOptionsUIScreen::kWidgets,
                                                        GameOptionsUIScreen::kButtons};

// The pointer only selects the overload by its type and is never read, so a null pointer of that
// type will do. Generic code can find this function through the manager's namespace, which is why
// it stands in Game.
constexpr const ScreenDescription& ScreenDescriptionOf(const GameOptionsUIManager*) {
    return kGameOptionsUIScreen;
}

} // namespace Game
