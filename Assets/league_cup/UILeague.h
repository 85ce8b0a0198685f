// Assets/league_cup/UILeague.h
#pragma once
// The league screen "UILeague"/"League": the player's league class and period in the top bar with
// the day marker and the sand clock, the four track tiles with the player's rank letter on each,
// the six standings rows with their rewards, the track rank panel that slides in from the right
// for a chosen track, the world rank button and the season rank box, and the pop-ups the league's
// end-of-day and end-of-league data call for (daily reward, final result, league class, class
// reward, season reward). "GO" hands the player to the car selection for a league race. One gate,
// `enableClick`, holds every button and the back key.
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Orvex {
struct ManagedString;
}

namespace brask::protocol {
class game_league_season_rank_reward_table_info;
}

namespace Game {

struct LeagueState;
struct PlayerDataManager;
struct PopupUIManager;

// What the screen keeps natively: the class cells' heights the arrow moves to, and the season
// rewards of the last answer.
struct UILeagueNative {
    std::map<int32_t, int32_t> arrowPos;
    std::shared_ptr<brask::protocol::game_league_season_rank_reward_table_info> seasonRewards;
};

struct UILeague : ScreenController<UILeague> {
    // Prefabs and lists.
    OrvexEngine::GameObject prefTrackInfo;
    OrvexEngine::GameObject prefLeagueRank;
    OrvexEngine::GameObject prefTrackRank;
    OrvexEngine::GameObject goLeagueRank;
    OrvexEngine::GameObject goTrackList;
    OrvexEngine::GameObject goLeagueRankList;
    OrvexEngine::GameObject goPanelLeagueRank;
    OrvexEngine::GameObject goPanelTop;
    OrvexEngine::GameObject goPanelLeft;
    OrvexEngine::GameObject goTrackRankList;
    OrvexEngine::GameObject goLockTrackRankList;
    OrvexEngine::GameObject goPanelTrackRank;
    OrvexEngine::GameObject m_goWorldRankButton;
    OrvexEngine::GameObject goSeasonRank;
    // Panels of the pop-ups.
    OrvexEngine::Transform trPanelBackground;
    OrvexEngine::Transform trGO;
    OrvexEngine::Transform trPanelGrade;
    OrvexEngine::Transform trPanelFinalReward;
    OrvexEngine::Transform trPanelDailyReward;
    OrvexEngine::Transform trPanelDailyRewardPopup;
    OrvexEngine::Transform trPanelClassReward;
    OrvexEngine::GameObject m_goSeasonRewardPopup;
    // State.
    UIAtlas* atlasLeague;
    float screenWidth;
    bool enableClick;
    PlayerDataManager* playerMgrInstance;
    PopupUIManager* popupUIManager;
    bool isShowLoadingScreen;
    bool isShowDailyReward;
    bool isShowFinalReward;
    bool isShowLeagueClass;
    bool isShowWroldRank;
    bool isClassRewardInitialized;
    PopupSubscription m_popupSubscription;
    NativeHandle<UILeagueNative> m_native;

    static constexpr Orvex::ColorLayout colorActiveYellow{225 / 255.0f, 174 / 255.0f, 46 / 255.0f, 1};
    static constexpr Orvex::ColorLayout colorDeactiveYellow{130 / 255.0f, 95 / 255.0f, 27 / 255.0f, 1};
    static constexpr Orvex::ColorLayout colorLightGray{193 / 255.0f, 193 / 255.0f, 193 / 255.0f, 1};
    static constexpr Orvex::ColorLayout colorLeagueDayActive{64 / 255.0f, 215 / 255.0f, 255 / 255.0f, 1};
    // Local positions of the track tiles (race 1 to 4), the standings rows and the track rank rows
    // (rank 1 to 6); none for other numbers.
    static bool racePos(int32_t raceNo, Orvex::Vector3Layout& at);
    static bool leagueRankPos(int32_t rank, Orvex::Vector3Layout& at);
    static bool trackRankPos(int32_t rank, Orvex::Vector3Layout& at);
    // "Track1" to "Track4" → 0 to 3; -1 for another name.
    static int32_t TrackIndexOf(const char* name);

    void Construct();
    void Awake();
    void Start();
    void OnDestroy();
    void Update() {}

    // Set-up, the summary and its errors.
    void Start2();
    Orvex::ManagedCoroutine RequestSummary();
    void OnSummary(int32_t result);
    void ShowErrorResult(int32_t resultCode, bool isBack);
    void OnReloadLeagueData(int32_t result);
    void OnOkBtn(int32_t popupType);
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    void RemovePopupDelegate();
    void OnBackKey() { BackEvent(); }
    void BackEvent();

    // The buttons and the way out.
    void OnClick(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ClickRoutine(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine StartButtonEffect();
    Orvex::ManagedCoroutine ChangeBackButton(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ChangeHistoryButton(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void OnCarIconClick(OrvexEngine::GameObject go);

    // Loading and the season summary.
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine OnSetLeagueSummary();

    // Tracks and rank panels.
    Orvex::ManagedCoroutine InitTrack();
    Orvex::ManagedCoroutine ShowTrackRank(int32_t raceNo);
    void ActivateTrackInfo(int32_t trackNo);
    void ActiveLeagueRankBG(bool active);
    void ChangeTrackBG(int32_t currentActiveNo, int32_t newActiveNo);
    void TweenPanelTrackRank(bool forward);
    void TweenPanelLeagueRank(bool forward);
    void TweenSeasonRank(bool forward);
    void OnTweenPanelTrackRankFinish();
    void OnTweenPalenLeagueRankFinish();
    // The track clicks both league screens share, around their waits: the way back from a track's
    // ranks (false when none is shown) and the way into one, with or without the season rank's slide.
    bool BeginLeaveTrackRank(LeagueState& league);
    void BeginEnterTrackRank(LeagueState& league, int32_t trackNo, bool slidesSeasonRank);
    void EndEnterTrackRank(int32_t trackNo);
    // Back from a league race: the dark loading cover stays until the screen stands.
    static void CoverReturnFromRace();
    // Whether the common pop-up shows either of its kinds.
    bool PopupShown() const;
    void ShowLeagueRaceRank();
    void ShowWorldRank(int32_t trackUniqNo);
    void ShowSeasonRank();
    void OnClickWorldRankDetailButton();
    void OnClickSeasonRankDetailButton();
    void OnWorldRankClose();
    Orvex::ManagedCoroutine ShowWorldRankDetailButtonEffect();
    Orvex::ManagedCoroutine ShowSeasonRankDetailButtonEffect();
    Orvex::ManagedCoroutine LoadWorldRank(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    Orvex::ManagedCoroutine LoadSeasonRank(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // Rewards.
    void InitLeagueRewardInfo();
    void ShowDailyReward();
    void OnDailyRewardOk();
    void OnDailyRewardClose();
    void OnShowDailyReward();
    void OnCloseDailyReward();
    void RequestClassReward();
    void OnShowClassReward(int32_t result);
    Orvex::ManagedCoroutine SetRewardData();
    void OnClassRewardClose();
    void OnClassToggle(OrvexEngine::GameObject toggle);
    void OnClickSeasonRewardButton();
    void OnCloseSeasonRewardPopup();
    Orvex::ManagedCoroutine ShowFinalReward();
    void OnFinalRewardClose();
    Orvex::ManagedCoroutine ChangeFinalRewardOkButton();
    Orvex::ManagedCoroutine ChangeDailyRewardOkButton();
    Orvex::ManagedCoroutine ChangeDailyRewardCloseButton();

    // The league class pop-up.
    Orvex::ManagedCoroutine ShowFirstLeagueClass();
    Orvex::ManagedCoroutine ShowLeagueClass();
    Orvex::ManagedCoroutine TweenClass();
    Orvex::ManagedCoroutine ChangeClassCloseButton();
    void OnLeagueFirstShowFinish();
    void OnAniFinish();
    void OnClassTweenFinish();
    void OnCloseClass();

protected:
    // Also the amateur league screen's, which shares the league's steps.
    // The summary's end of the league (its data reloaded) and its failures (the error pop-up); true
    // when the answer was one of them, or the screen is not ready for a success.
    bool OnSummaryFailure(int32_t result, bool ready);
    OrvexEngine::ScriptBehaviour Script() { return OrvexEngine::ScriptBehaviour(this); }
    void StartLoadPanel(const char* bundleName, const char* assetName);
    Orvex::ManagedString* AtlasName() const;
    void DestroyBeforeMenu();
    void SlidePanel(const OrvexEngine::GameObject& panel, Orvex::Vector3Layout from, Orvex::Vector3Layout to,
                    bool forward, const char* onFinished);
    void FillClassTable(int32_t highlighted);
    void SetOkCollider(bool enabled);
    void OnSeasonReward(int32_t result);
};

} // namespace Game
