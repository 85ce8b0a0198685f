// Assets/missions/UIMissionScreen.h
#pragma once
// The mission map's prefab "UIMission"/"Mission": the map picture and the four areas' button
// parents with the ring, the six arrows with the pressed looks of four of them, the back, main-menu,
// special-mission and cooperation buttons, the top bar with the battery and the track-download
// button, the download pop-up, the new-stage effect and the tutorial layer. The stage buttons are
// built when an area is drawn.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/UIMission.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace UIMissionScreen {
using C = UIMission;
// The path from the prefab's root to the download button. The button table uses it for the click,
// while the NewIcon row below spells out the same path with its child, so a rename has to reach
// both.
inline constexpr const char* kTrackDownload = "PanelEnlargeTop/TrackDownload";
// The ring's sprite, listed below without a field of the screen and starting hidden, although its
// parent Circle does not.
inline constexpr const char* kCircle = "Panel/StageList/Circle/Circle1";
// Bind ties an object at a path to a field of UIMission, and Part names one that no field holds.
// The four areas and the four pressed looks start hidden: TransitionEffect shows a pressed look
// for its moment and hides it again. The arrows from 3 to 4 and back have no pressed child, which
// agrees with the null entries of kMoves. The TransitionArea names under Panel are also searched
// for by HideMoveArrows, so they must stay direct children of Panel with these exact names.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panel>("Panel"),
    Bind<&C::texMap>("Panel/Map"),
    Bind<&C::goStageList>("Panel/StageList"),
    Bind<&C::goStageArea1>("Panel/StageList/Area1", kHidden),
    Bind<&C::goStageArea2>("Panel/StageList/Area2", kHidden),
    Bind<&C::goStageArea3>("Panel/StageList/Area3", kHidden),
    Bind<&C::goStageArea4>("Panel/StageList/Area4", kHidden),
    Bind<&C::goCircle>("Panel/StageList/Circle"),
    Part<UISprite>(kCircle, kHidden),
    Bind<&C::aniNewStageNormal>("Panel/StageList/NewStageOpen", kHidden),
    Bind<&C::m_goCompasPressed_1to2>("Panel/TransitionArea1To2/Pressed", kHidden),
    Bind<&C::m_goCompasPressed_2to1>("Panel/TransitionArea2To1/Pressed", kHidden),
    Bind<&C::m_goCompasPressed_2to3>("Panel/TransitionArea2To3/Pressed", kHidden),
    Bind<&C::m_goCompasPressed_3to2>("Panel/TransitionArea3To2/Pressed", kHidden),
    Bind<&C::goLeague>("Panel/League"),
    Bind<&C::goSpecialMission>("Panel/SpecialMission", kHidden),
    Bind<&C::m_spSpecialMissionButtonPressed>("Panel/SpecialMission/Button/Sprite_pressed", kHidden),
    Bind<&C::m_spBackButtonPressed>("Panel/Button_back/Sprite_pressed", kHidden),
    Bind<&C::panelEnlargeTop>("PanelEnlargeTop", kHidden),
    Bind<&C::goBattery>("PanelEnlargeTop/Battery"),
    Bind<&C::lbBatteryCnt>("PanelEnlargeTop/Battery/Label_count"),
    Bind<&C::goBatteryTimer>("PanelEnlargeTop/Battery/Timer"),
    Bind<&C::lbBatteryTime>("PanelEnlargeTop/Battery/Timer/Label_time"),
    Bind<&C::goBatteryFullIcon>("PanelEnlargeTop/Battery/FullIcon", kHidden),
    Part<UISprite>("PanelEnlargeTop/TrackDownload/NewIcon", kHidden),
    Bind<&C::trPopupDownload>("PopupDownload", kModal),
    Part<UILabel>("PopupDownload/DownloadableTrack/Sprite/Label"),
    Part<UILabel>("PopupDownload/DownloadedTrack/Sprite/Label"),
    Bind<&C::panelTutorial>("PanelTutorial", kHidden),
    Bind<&C::tutorialDimBG>("PanelTutorial/Dim"),
    Part<UITexture>("PanelTutorial/UI-Default/GuideIcon"),
    Part<UITexture>("PanelTutorial/UI-Default/GuideIcon2", kHidden),
    Bind<&C::labelTutorial>("PanelTutorial/Label_comment"),
    Part("PanelTutorial/Object0", kHidden),
    Part("PanelTutorial/Object1", kHidden),
    Part("PanelTutorial/Object2", kHidden),
    Part("PanelTutorial/Object3", kHidden),
    Part("PanelTutorial/Object4", kHidden),
};
// Each row sends a click on the object at that path to a method of UIMission. For the six arrows
// the arrow object itself takes the click, and its Pressed child is just a look. An arrow's row
// has to name the handler for its own direction, because TakeArrow refuses a handler whose
// starting area isn't the one shown.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>("Panel/Button_back"),
    Click<&C::OnLeague>("Panel/League/Button"),
    Click<&C::OnSpecialMissionClicked>("Panel/SpecialMission/Button"),
    Click<&C::OnCooperationMissionClicked>("Panel/CorpMission"),
    Click<&C::OnTransitionArea1To2>("Panel/TransitionArea1To2"),
    Click<&C::OnTransitionArea2To1>("Panel/TransitionArea2To1"),
    Click<&C::OnTransitionArea2To3>("Panel/TransitionArea2To3"),
    Click<&C::OnTransitionArea3To2>("Panel/TransitionArea3To2"),
    Click<&C::OnTransitionArea3To4>("Panel/TransitionArea3To4"),
    Click<&C::OnTransitionArea4To3>("Panel/TransitionArea4To3"),
    Click<&C::OnTrackDownload>(kTrackDownload),
    Click<&C::StartDownloadAllTrack>("PopupDownload/Button_start"),
    Click<&C::CloseDownloadPopup>("PopupDownload/Button_close"),
    Click<&C::SkipTutorialComment>("PanelTutorial/Touch"),
};
} // namespace UIMissionScreen

// The name joins the bundle and the asset, the same two words that UIMissionStage::LeaveToList
// passes separately to return to this map.
inline constexpr ScreenDescription kUIMissionScreen{"UIMission/Mission", UIMissionScreen::kWidgets,
                                                    UIMissionScreen::kButtons};

} // namespace Game
