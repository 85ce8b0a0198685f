// Assets/missions/UIMission.h
#pragma once
// The mission map "UIMission"/"Mission": four areas of ten stages and the two tutorial stages, each
// drawn locked, open or cleared from the player's stage records; the map zooms to the area of the
// stage the player is on, rings that stage, plays the unlocking of a stage the last race opened and,
// after the stage's open and race-table requests, hands it to the stage screen. Around it: the
// battery, the download of all tracks, the first tutorial steps' comments, the special missions
// and the arrows between areas. One gate, `clickEnable`, holds every button.
#include "Assets/data/StageManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/missions/NewStageOpenAnimationHandler.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct PlayerDataManager;
struct PopupUIManager;
struct ShopUIManager;

struct UIMission : Orvex::ScriptBehaviourLayout {
    enum StageButtonState : int32_t { Locked = 0, Open = 1, Cleared = 2 };

    // Looked up once from "Panel-Shop" and kept for later entries.
    static inline ShopUIManager* shopUIManager = nullptr;
    // Where each stage's button stands inside its area's parent.
    static const std::map<int32_t, std::pair<float, float>>& stageAreaPos();

    UITexture* texMap;
    UISprite* m_spBackButtonPressed;
    OrvexEngine::GameObject panelEnlargeTop;
    OrvexEngine::GameObject goBattery;
    OrvexEngine::GameObject goBatteryTimer;
    OrvexEngine::GameObject goBatteryFullIcon;
    UILabel* lbBatteryTime;
    UILabel* lbBatteryCnt;
    OrvexEngine::GameObject panel;
    OrvexEngine::GameObject goStageList;
    OrvexEngine::GameObject goLeague;
    OrvexEngine::GameObject goSpecialMission;
    UISprite* m_spSpecialMissionButtonPressed;
    OrvexEngine::GameObject goStageArea1;
    OrvexEngine::GameObject goStageArea2;
    OrvexEngine::GameObject goStageArea3;
    OrvexEngine::GameObject goStageArea4;
    OrvexEngine::GameObject goCircle;
    OrvexEngine::GameObject panelPopup;
    UIAtlas* atlasMission;
    UIAtlas* atlasCommon;
    OrvexEngine::GameObject m_goCompasPressed_1to2;
    OrvexEngine::GameObject m_goCompasPressed_2to1;
    OrvexEngine::GameObject m_goCompasPressed_2to3;
    OrvexEngine::GameObject m_goCompasPressed_3to2;
    OrvexEngine::GameObject m_goSrankParticle;
    OrvexEngine::GameObject m_preStageReward;
    OrvexEngine::Transform trPopupDownload;
    TweenPosition* twPos;
    int32_t playerMaxStageCompleteCount;
    int32_t enablePlayerMaxStageNo;
    int16_t playerMaxStageNo;
    PlayerDataManager* playerMgrInstance;
    bool clickEnable;
    int32_t targetStageNo;
    NewStageOpenAnimationHandler* aniNewStageNormal;
    PopupUIManager* popUiMgr;
    int32_t availableStageNo;
    UIPanel* panelTutorial;
    ArrayOf<OrvexEngine::GameObject>* tutorialObject;
    UILabel* labelTutorial;
    Orvex::ManagedString* fullComment;
    bool mIsTutorialSkip;
    bool mIsTutorialComplete;
    bool mIsTutorialEnableKey;
    UISprite* tutorialDimBG;
    float tweenDuration;
    // What the screen holds while it lives: the pop-up's and the back key's handlers, the
    // unlocking's handlers, and the area whose arrows are live (0 while a move runs).
    PopupSubscription m_popupSubscription;
    OnBackKeyEvent* m_onBackKey;
    OnStopAnimation* m_onNewStageStop;
    Game::StageOpenSpriteChange* m_onNewStageSprite;
    int32_t m_shownArea;
    int32_t m_downloadRun;

    void Construct();
    void Start();
    void OnDestroy();
    void Update() { CheckBatteryState(); }
    void OnRecieveSpecialMission(int32_t result);

    // Buttons.
    void OnBack();
    void OnLeague();
    void OnCooperationMissionClicked();
    void OnSpecialMissionClicked();
    void OnTransitionArea1To2();
    void OnTransitionArea2To1();
    void OnTransitionArea2To3();
    void OnTransitionArea3To2();
    void OnTransitionArea3To4();
    void OnTransitionArea4To3();
    void OnStageClick(OrvexEngine::GameObject goStage);
    void OpenSpecialRewardBeforePopup(OrvexEngine::GameObject target);
    void OnClick(OrvexEngine::GameObject goButton);
    void OnOkBtn(int32_t) {}
    void OpenRewardPopUp() {}

    // The pop-up's and the back key's handlers.
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void OnPopUpLeft(int32_t type);
    void OnPopOk(int32_t type);
    void OnPopUpRight(int32_t type);
    void OnBackKey();

    // Requests and answers.
    void RequestPlayerStageOpen();
    void OnStageOpen(int32_t result);
    void OnStageInfo(int32_t result);
    void ShowErrorResult(int32_t resultCode, bool isBack);

    // Areas.
    void EnableAllArea(bool enable);
    void UnShowAllTransitionArea();
    void OnEnlargeArea1End();
    void OnEnlargeArea2End();
    void OnEnlargeArea3End();
    void OnEnlargeArea4End();
    void EnableSpecialMission();
    void OpenNewAreaPopUp();
    void StageOpenSpriteChange();
    void OnNewNormalStageTweenEnd();
    void CheckBatteryState();
    void disableAllParticle();

    // Drawing.
    void DrawStageArea1();
    void DrawStageArea2();
    void DrawStageArea3();
    void DrawStageArea4();
    void DrawStageInfo(OrvexEngine::GameObject goStageArea, int16_t key, int32_t stage_type, int32_t stage_no);
    void SetRankState(OrvexEngine::GameObject goStage, int32_t achieveCount, int32_t stageIndex);
    void DrawCircle();
    void DestroyCircle();

    // Track download and tutorial comments.
    void OnTrackDownload();
    void CloseDownloadPopup();
    void StartDownloadAllTrack();
    void StopDownloadAllTrack();
    void ShowTutorialComment();
    void LoadString();
    void SkipTutorialComment();
    void TutorialCommentComplete();

    // Loading, leaving, moves and effects.
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    Orvex::ManagedCoroutine BackButtonEffect();
    Orvex::ManagedCoroutine SpecialMissionButtonEffect();
    Orvex::ManagedCoroutine WaitForDownloading(int32_t count);
    Orvex::ManagedCoroutine TransitionEffect1To2();
    Orvex::ManagedCoroutine TransitionEffect2To1();
    Orvex::ManagedCoroutine TransitionEffect2To3();
    Orvex::ManagedCoroutine TransitionEffect3To2();
    Orvex::ManagedCoroutine TransitionEffect3To4();
    Orvex::ManagedCoroutine TransitionEffect4To3();
    Orvex::ManagedCoroutine DrawNewStageOpen();
    Orvex::ManagedCoroutine newNormalStageTween();
    void TransitionArea1(float twDuration);
    void TransitionArea2(float twDuration);
    void TransitionArea3(float twDuration);
    void TransitionArea4(float twDuration);

    static bool IsInArea1(int32_t stageNo) { return (stageNo >= 1 && stageNo <= 10) || stageNo == 101 || stageNo == 102; }
    static bool IsInArea2(int32_t stageNo) { return stageNo >= 11 && stageNo <= 20; }
    static bool IsInArea3(int32_t stageNo) { return stageNo >= 21 && stageNo <= 30; }
    static bool IsInArea4(int32_t stageNo) { return stageNo >= 31 && stageNo <= 40; }
    // The area of the stage, None for a number in no area.
    static MissionEnlargeState AreaOf(int32_t stageNo);

private:
    void SetUpTrackDownload();
    void SetUpTutorial();
    void DeriveProgress();
    int32_t NextStageOf(int32_t stageNo);
    void StartLoadUI(const char* bundleName, const char* assetName);
    bool TakeArrow(int32_t fromArea);
    Orvex::ManagedCoroutine TransitionEffect(int32_t fromArea, int32_t toArea);
    void TransitionArea(int32_t area, float twDuration);
    void OnEnlargeAreaEnd(int32_t area);
    void DrawStageArea(int32_t area);
    OrvexEngine::GameObject AreaParent(int32_t area) const;
    void DrawStageReward(OrvexEngine::GameObject button, int32_t stage_no);
    void AddSparkle(UISprite& icon);
    void MakeClickable(OrvexEngine::GameObject button, UISprite* icon);
    void SetTutorialObjectShown(int32_t index, bool shown);
};

} // namespace Game
