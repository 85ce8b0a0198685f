// Assets/race_ui/hud/GameUIHandler.h
#pragma once
// The in-race display on the root of "Hud/HUD_UI": the place, laps, race time, speed, nitro,
// remaining time, messages and team-skill banner the race pushes into it, the pause, option and
// tutorial panels, the Escape key and the application's pause, and the finish sequence that tears
// the display down. It never reads the race by itself. Its widgets are declared in HudScreen.h.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/race_ui/hud/UIMiniMapHandler.h"
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace brask::protocol {
class gc_ls_player_clan_match_attack_race_finish_ans;
class gc_ls_player_clan_mission_race_finish_ans;
class gc_ls_player_clan_match_defence_race_finish_ans;
class gc_ls_player_clan_match_record_race_finish_ans;
class gc_ls_player_cup_race_finish_v2_ans;
class gc_ls_player_expert_cup_race_finish_ans;
class gc_ls_player_league_race_finish_ans;
class gc_ls_player_mission_race_finish_ans;
class gc_ls_player_stage_race_finish_ans;
class player_cup_class_rank_table_info;
class player_expert_cup_class_rank_table_info;
class player_league_race_rank_table_info;
class player_league_rank_table_info;
} // namespace brask::protocol

namespace Game {

class RaceData;
enum class RaceMode : int32_t;

struct GameUIHandler : Orvex::ScriptBehaviourLayout {
    float controlWheelAngle;
    OrvexEngine::Transform ui_Root;
    OrvexEngine::GameObject ui_display_Flags;
    OrvexEngine::GameObject ui_object_Inputs;
    OrvexEngine::GameObject goSliderPanel;
    OrvexEngine::GameObject ui_object_RaceCountdown;
    OrvexEngine::GameObject ui_object_MiniMap;
    UIRaceCountdownHandler* script_uiRaceCountdownHandler;
    UIUserInputs* script_uiInputHandler;
    bool isOptionOpen;
    UIMiniMapHandler* script_uiMiniMapHandler;
    OrvexEngine::GameObject ui_object_LapCounter;
    float zoomFactor;
    OrvexEngine::GameObject goPause;
    OrvexEngine::GameObject goOption;
    OrvexEngine::GameObject goMessageWindow;
    OrvexEngine::Transform trTeamSkill;
    OrvexEngine::Camera hudCamera;
    int32_t playersFinishedLastUpdate;
    int32_t racePosition;
    UILabel* labelRaceTime;
    UILabel* TotalPos;
    UILabel* CurrentPos;
    OrvexEngine::GameObject CurrentSpeed;
    UISlider* sliderNitro;
    UISprite* nitroForeground;
    UILabel* nitroPercent;
    UILabel* remainTimeText;
    UILabel* labelNitroVol;
    UILabel* labelSpeed3;
    OrvexEngine::GameObject Message;
    UISlider* sliderSensitivity;
    UILabel* messageText;
    int32_t totalLap;
    bool raceIsFinished;
    int32_t raceMode;
    // The mission rank panel and its six rows "1" to "6".
    OrvexEngine::GameObject goMissionRank;
    OrvexEngine::GameObject goMissionRankList;
    UIPanel* panelTutorial;
    ArrayOf<OrvexEngine::GameObject>* tutorialStep;
    UIToggle* toggleTop;
    UIToggle* toggleBehind;
    UIToggle* toggleFlip;
    UIToggle* toggleMPH;
    OrvexEngine::Transform trControlNext;
    OrvexEngine::Transform trControlPre;
    OrvexEngine::Transform trToggleBgmMute;
    OrvexEngine::Transform trToggleSoundMute;
    OrvexEngine::Transform trControls;
    OrvexEngine::Transform trSound;
    OrvexEngine::Transform trQuality;
    UIToggle* toggleControl;
    UIToggle* toggleSound;
    UIToggle* toggleQuality;
    UIToggle* toggleEngineSound;
    UIToggle* toggleParticle;
    UIToggle* toggleShadow;
    OrvexEngine::Transform trTopWheelControl;
    OrvexEngine::Transform trTopArrowControl;
    OrvexEngine::Transform trTopSliderControl;
    OrvexEngine::Transform trControlMode;
    UISlider* bgmSlider;
    UISlider* soundSlider;
    UITexture* m_txViewTopSample;
    UITexture* m_txViewBackSample;
    int32_t waitFrame;
    ArrayOf<int32_t>* currentCarToRank;
    Orvex::ColorLayout orange;
    bool needAddCallBack;
    // The total the player-count label was given, which the elimination warning compares with.
    int32_t shownPlayerTotal;
    // The result frame "Race/RaceResult" and its pop-up, made by the first result request.
    OrvexEngine::GameObject resultGO;
    PopupUIManager* popupUIManager;
    // OnReturnToMain or OnRetryRaceFinish on the error pop-up's button and close button.
    PopupSubscription m_popupSubscription;
    // The mission rank panel's back-key handler while its next button shows.
    OnBackKeyEvent* m_onMissionRankBackKey;

    void Construct();
    void Awake();
    void Start();
    void Update();
    void OnApplicationPause(bool pause);

    // Set-up and the race's place, laps and finish.
    void InitialiseUI();
    void ApplyGameMode();
    // The layer of that name on the root's object and every object below it, depth first.
    void ChangeLayersRecursively(OrvexEngine::Transform root, Orvex::ManagedString* layerName);
    // The 0-based place.
    void UpdateRacePosition(int32_t place);
    void SetRank(int32_t rank);
    void InitialiseLapCounter(int32_t totalLaps);
    void LapComplete(int32_t lap, int32_t totalLaps);
    void UpdateResultsList();
    // The race order by car number (each car's 0-based place); the finish sequence starts here.
    void RaceFinished(const std::vector<int32_t>& carToRank);
    void HUDRaceFinish();
    Orvex::ManagedCoroutine RaceFinishHandler();
    Orvex::ManagedCoroutine RaceFinishHandler2();
    void HUDKill();
    // The mode's race-finish request, or none: the race without a result goes back at once, the
    // practice race is scored on the device.
    void RequestRaceResult();
    // The practice race scored on the device, and its result shown with the best read first.
    void RequestPracticeResult(const RaceData& race);
    void ShowPracticeResult(float best);
    // The league finish's answer, as every mode's below lowering the disable screen first: a success
    // updates the store and fills the league page, any other code opens the error pop-up.
    void OnLeagueRaceResult(const brask::protocol::gc_ls_player_league_race_finish_ans& ans);
    // The mission finish's answer for its race, and the special mission's: a success updates the
    // player and the stage records and shows the mission page; an ended special mission its notice.
    void OnMissionRaceResult(const brask::protocol::gc_ls_player_stage_race_finish_ans& ans, int32_t raceNo);
    void OnSpecialMissionRaceResult(const brask::protocol::gc_ls_player_mission_race_finish_ans& ans);
    // "Mission(Clone)" made active with the old level's, the new level's and the next level's rows
    // of the level table (the old level's thrice without new experience).
    void ShowMissionRaceResult(bool success, int32_t oldLv, int32_t newLv, int32_t oldExp, int32_t newExp,
                               int32_t oldCoin, int32_t newCoin, int32_t lackOfSec, int32_t expCard);
    void OpenSpecialMissionEnd();
    // The cup and expert cup finishes' answers: an ended cup clears the choice and opens its notice;
    // a success updates the level, cars and money and shows the cup page with its level rows.
    void OnCupRaceFinishAnswer(const brask::protocol::gc_ls_player_cup_race_finish_v2_ans& ans);
    void OnExpertCupRaceFinishAnswer(const brask::protocol::gc_ls_player_expert_cup_race_finish_ans& ans);
    // The answer's class ranking, the one of its kind of cup.
    struct CupRankTables {
        const brask::protocol::player_cup_class_rank_table_info* normal;
        const brask::protocol::player_expert_cup_class_rank_table_info* expert;
    };
    void ShowCupRaceResult(bool expert, int32_t oldCoin, int32_t newCoin, float lastRaceTime, int32_t oldLv,
                           int32_t newLv, int32_t oldExp, int32_t newExp, int32_t changeRankCondition,
                           const CupRankTables& tables);
    void OpenCupEnd();
    // The clan match finishes' answers: the money updated and the mode's page shown.
    void OnClanDefenceFinishAnswer(const brask::protocol::gc_ls_player_clan_match_defence_race_finish_ans& ans);
    void OnClanAttackFinishAnswer(const brask::protocol::gc_ls_player_clan_match_attack_race_finish_ans& ans);
    void OnClanRecordFinishAnswer(const brask::protocol::gc_ls_player_clan_match_record_race_finish_ans& ans);
    // The clan mission finish's answer, with the time the request sent (milliseconds).
    void OnClanMissionRaceResult(const brask::protocol::gc_ls_player_clan_mission_race_finish_ans& ans,
                                 int32_t racedTime);
    // An end notice whose OK and close lead back to the main scene.
    void OpenEndPopup(const char* title, const char* message);
    // The league page "League(Clone)" made active and filled: the gains, the previous record in
    // seconds (0 for none) and the answer's tables.
    void ShowLeagueRaceResult(int32_t oldCoin, int32_t newCoin, int32_t oldCoupon, int32_t newCoupon, float lastRaceTime,
                              int32_t changeRankCondition,
                              const brask::protocol::player_league_race_rank_table_info* raceRankTable,
                              const brask::protocol::player_league_rank_table_info* rankTable);
    // The mission rank panel: a row for each finishing place, the player's highlighted; its next
    // button (and the back key once the button shows) sends the mission's race-finish request.
    void ShowMissionRankInfo();
    void ShowMissionRankNextButton();
    void OnMissionRankNextButtonClicked();
    void OnBackKey();
    // The pop-up of a failed race-finish answer: the clan and clan-mission codes clear their modes
    // and lead back to the main scene, any other resends the request.
    void ShowRaceErrorResult(int32_t result, bool toMain = false);
    // After an ended league: the league reloaded; a reload that succeeded opens the league's end
    // notice, one that failed the error pop-up whose OK leads back.
    void ReloadLeague();
    void OnReloadLeagueData(int32_t result);
    void OpenLeagueEnd();
    // The error pop-up's (type 1) button or close button.
    void OnReturnToMain(int32_t popupType);
    void OnRetryRaceFinish(int32_t popupType);
    // The disable screen lowered; a failed code's pop-up.
    bool AnswerSucceeded(int16_t result);
    template <typename Answer, typename Manager>
    void OnCupAnswer(const Answer& ans, Manager* manager, bool expert);
    // The disable screen lowered and a failure's pop-up; on success the coins before and after,
    // the money stored.
    template <typename Answer>
    bool ClanAnswerSucceeded(const Answer& ans, int32_t& oldCoin, int32_t& newCoin);
    // The clan page of that name made active; none without it.
    template <typename Page>
    Page* ClanPage(const char* name);
    // The clan pages filled: coin gains, the race time in milliseconds and the answer's values.
    void ShowClanAttackResult(int32_t oldCoin, int32_t newCoin, int32_t matchResult, int32_t remainChance);
    void ShowClanDefenceResult(int32_t oldCoin, int32_t newCoin, int32_t matchResult);
    // The previous record in milliseconds, 0 for none.
    void ShowClanRecordResult(int32_t oldCoin, int32_t newCoin, float lastRecord);
    // Both times in milliseconds.
    void ShowClanMissionRaceResult(bool complete, int32_t rewardCoin, int32_t targetTime, int32_t racedTime);
    // raceTime[0] in milliseconds, as a float.
    float RaceMilliseconds() const;
    // Takes the error pop-up's handlers off the pop-up's events.
    void RemovePopupDelegate();
    // The error pop-up opened with the handler on its button and close button.
    void OpenErrorPopup(const std::string& title, const std::string& message, void (GameUIHandler::*handler)(int32_t));
    // The mode's screen added under "UI Root/Camera/Panel" as "<name>(Clone)"; the first copy of
    // that path once a retry has added more.
    OrvexEngine::GameObject ResultScreen(const char* name) const;
    // "Race/RaceResult" at (-500, 0, 0) with "Popup/Panel-Popup" below its "UI Root/Camera" on the
    // layer "RaceResult", once a race.
    void MakeResultFrame();
    // The message line and the place's warning hidden: the race's messages end before the first
    // panel of its end, the mission's rank panel or the result frame, shows over them.
    void EndRaceMessages();
    // Each of the mode's screens, a copy of its prefab below the frame's panel.
    void AddResultScreens(RaceMode mode);

    // The countdown, the mini-map and the controls, forwarded.
    void StartRaceCountdown();
    void InitialiseMiniMap(int32_t map);
    void LinkCarToMiniMap(int32_t car, OrvexEngine::Transform tf, bool local);
    void SetControlScheme();
    void SetFlip(bool flip);
    void UpdateControlsUI(float wheel, bool nitroDown, bool brakeDown);
    void SetMaxNitros(int32_t maxNitros);
    void SetAvailableNitros(int32_t nitros);
    void FireNitro();
    void AddNitro();

    // The displays the race feeds.
    void SetSpeed(float s);
    void SetSpeed3(float speed3);
    void SetPlayerCount(int32_t current, int32_t total);
    void InitNitro(float nitroVol);
    void SetNitro(float nitroVol);
    void AnimateNitro(bool active);
    void SetRemainTime(float time);
    void HideRemainTime();
    void ShowMessage(const std::string& message, float time, bool skippable = false,
                     std::optional<OrvexEngine::Color> color = std::nullopt);
    Orvex::ManagedCoroutine HideMessage(float time);
    Orvex::ManagedCoroutine WaitForMessage(Orvex::ManagedString* message, float time);
    void ActiveTeamSkill(bool active);
    void OnTeamSkillTweenFinish();
    Orvex::ManagedCoroutine ChangeTeamSkillSprite();
    Orvex::ManagedCoroutine SpriteChange();
    Orvex::ManagedCoroutine PrepareManager();
    void OnCrewSkip();

    // Pause, options and tutorial.
    void PauseUI();
    void UnpauseUI();
    void OnPause();
    void OnPauseClose();
    void OnRaceEnd();
    void OnRaceRetry(OrvexEngine::GameObject goButton);
    void OnOptionOpen(OrvexEngine::GameObject goButton);
    // The pause panel's retry and options buttons, which pass no button.
    void OnRetryButtonClicked();
    void OnOptionButtonClicked();
    void OnOptionClose();
    void OnControlTab();
    void OnCamearaTop();
    void OnCamearaBehind();
    void OnControlNext();
    void OnControlPre();
    void OnSensitivityChange();
    void OnSoundTab();
    void OnQualityTab();
    void OnQualityItem();
    void OnOptionSwitch();
    void OnBGMMute();
    void OnSoundMute();
    void OnBGMVolumeChange();
    void OnSoundVolumeChange();
    void ActiveMessaeWindow(bool active);
    void OpenTutorial1();
    void TutorialNext1();
    void TutorialNext2();
    void TutorialComplete();

private:
    void ShowTutorialPage(int32_t page);
    // The scheme's picture, sensitivity and selector arrows for the view.
    void ShowScheme(bool top);
    void ShowPage(const OrvexEngine::Transform& page);
    static bool IsMuted(const OrvexEngine::Transform& toggleHolder);
    static void SetMuted(const OrvexEngine::Transform& toggleHolder, bool muted);
};

} // namespace Game
