// Assets/race_ui/hud/HudScreen.h
#pragma once
// The race display's prefab "Hud/HUD_UI" as the race's calls reach it: the place and the count of
// players, the race time, the laps, the speed, the nitro gauge, the message line and the window of
// the remaining time, the team-skill banner, the finish's flag, the countdown, the mini-map and the
// controls, and the pause, option and mission rank panels, hidden until asked for.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/race_ui/hud/GameUIHandler.h"

namespace Game {

namespace HudScreen {
using H = GameUIHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&H::CurrentPos>("Camera/Anchor/Panel/Rank/CurrentPos"),
    Bind<&H::TotalPos>("Camera/Anchor/Panel/Rank/TotalPos"),
    Bind<&H::labelRaceTime>("Camera/Anchor/Panel/RaceTime"),
    Bind<&H::ui_object_LapCounter>("Camera/Anchor/Panel/LapCounter"),
    Bind<&H::CurrentSpeed>("Camera/Anchor/Panel/Speed"),
    Bind<&H::sliderNitro>("Camera/Anchor/Panel/Nitro"),
    Bind<&H::nitroForeground>("Camera/Anchor/Panel/Nitro/Foreground"),
    Bind<&H::nitroPercent>("Camera/Anchor/Panel/Nitro/Percent"),
    Bind<&H::labelSpeed3>("Camera/Anchor/Panel/Speed3"),
    Bind<&H::goMessageWindow>("Camera/Anchor/Panel/MessageWindow"),
    Bind<&H::remainTimeText>("Camera/Anchor/Panel/MessageWindow/RemainTimeText"),
    Bind<&H::Message>("Camera/Anchor/Panel/Message"),
    Bind<&H::trTeamSkill>("Camera/Anchor/Panel/TeamSkill"),
    Bind<&H::ui_display_Flags>("Camera/Anchor/Panel/Flags", kHidden),
    Bind<&H::ui_object_RaceCountdown>("Camera/Anchor/Countdown"),
    Bind<&H::ui_object_MiniMap>("Camera/Anchor/MiniMap"),
    Bind<&H::ui_object_Inputs>("Camera/Inputs"),
    Bind<&H::goPause>("Camera/Anchor/Pause", kHidden),
    Bind<&H::goOption>("Camera/Anchor/Option", kHidden),
    // The options' tabs and pages: the view, the scheme's selector and pictures and its
    // sensitivity, the flip and the speed unit; the volumes and mutes; the quality's read-outs and
    // switches.
    Bind<&H::toggleControl>("Camera/Anchor/Option/Tabs/Control"),
    Bind<&H::toggleSound>("Camera/Anchor/Option/Tabs/Sound"),
    Bind<&H::toggleQuality>("Camera/Anchor/Option/Tabs/Quality"),
    Bind<&H::trControls>("Camera/Anchor/Option/Controls"),
    Bind<&H::toggleTop>("Camera/Anchor/Option/Controls/Top"),
    Bind<&H::toggleBehind>("Camera/Anchor/Option/Controls/Behind"),
    Bind<&H::trControlMode>("Camera/Anchor/Option/Controls/ControlMode"),
    Bind<&H::trTopWheelControl>("Camera/Anchor/Option/Controls/ControlMode/Wheel", kHidden),
    Bind<&H::trTopArrowControl>("Camera/Anchor/Option/Controls/ControlMode/Arrow", kHidden),
    Bind<&H::trTopSliderControl>("Camera/Anchor/Option/Controls/ControlMode/Slider", kHidden),
    Bind<&H::sliderSensitivity>("Camera/Anchor/Option/Controls/Sensitivity"),
    Bind<&H::toggleFlip>("Camera/Anchor/Option/Controls/Flip"),
    Bind<&H::toggleMPH>("Camera/Anchor/Option/Controls/MPH"),
    Bind<&H::trSound>("Camera/Anchor/Option/Sound", kHidden),
    Bind<&H::bgmSlider>("Camera/Anchor/Option/Sound/Bgm"),
    Bind<&H::trToggleBgmMute>("Camera/Anchor/Option/Sound/BgmMute"),
    Bind<&H::soundSlider>("Camera/Anchor/Option/Sound/Effects"),
    Bind<&H::trToggleSoundMute>("Camera/Anchor/Option/Sound/SoundMute"),
    Bind<&H::trQuality>("Camera/Anchor/Option/Quality", kHidden),
    Part<UILabel>("Camera/Anchor/Option/Quality/Input/Value"),
    Part<UILabel>("Camera/Anchor/Option/Quality/QualityLevel/Current"),
    Bind<&H::toggleEngineSound>("Camera/Anchor/Option/Quality/EngineSound"),
    Bind<&H::toggleParticle>("Camera/Anchor/Option/Quality/Particle"),
    Bind<&H::toggleShadow>("Camera/Anchor/Option/Quality/Shadow"),
    Bind<&H::goMissionRank>("Camera/Anchor/MissionRank", kHidden),
    Bind<&H::panelTutorial>("Camera/Anchor/Tutorial", kHidden),
};
// The mission rank panel's next button, shown once the panel has grown in; the pause button; the
// pause panel's way back to the race, its retry, its way into the options and its end of the race;
// and the options' way back to the pause panel and their scheme selector's arrows.
inline constexpr ScreenButton kButtons[] = {
    Click<&H::OnMissionRankNextButtonClicked>("Camera/Anchor/MissionRank/NextButton"),
    Click<&H::OnPause>("Camera/Anchor/PauseButton"),
    Click<&H::OnPauseClose>("Camera/Anchor/Pause/Back/Sprite"),
    Click<&H::OnRetryButtonClicked>("Camera/Anchor/Pause/Retry/Sprite"),
    Click<&H::OnOptionButtonClicked>("Camera/Anchor/Pause/Option/Sprite"),
    Click<&H::OnRaceEnd>("Camera/Anchor/Pause/RaceEnd/Sprite"),
    Click<&H::OnOptionClose>("Camera/Anchor/Option/Close/Sprite"),
    Click<&H::OnControlPre>("Camera/Anchor/Option/Controls/ControlMode/Pre"),
    Click<&H::OnControlNext>("Camera/Anchor/Option/Controls/ControlMode/Next"),
};
} // namespace HudScreen

inline constexpr ScreenDescription kHudScreen{"Hud/HUD_UI", HudScreen::kWidgets, HudScreen::kButtons};

} // namespace Game
