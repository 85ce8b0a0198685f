// Assets/league_cup/UILeague.cpp: the league screen's set-up, its summary answer and errors, the
// back key, the button dispatcher and the ways off the screen.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/league_cup/UILeague.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RankData.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstring>
#include <string>

namespace Game {
namespace {

using brask::prop;
using Common::PopupType;
using OrvexEngine::GameObject;

// This one result code gets its own way through OnSummaryFailure: the league data is loaded anew
// before the player is told. Other results than 1 go straight to the error pop-up.
constexpr int32_t kLeagueEnded = 23203;
// Gives the track rank panel a head start on its way out before ClickRoutine brings the season
// rank and the standings back.
constexpr float kLeagueRankBackSeconds = 0.3f;
constexpr float kTrackSlideGapSeconds = 0.1f;

Orvex::ManagedString* Text(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

// Searching backwards from position 0 can only match at the very start, so "LeagueRank3" passes
// for "LeagueRank" and a name that merely contains the prefix does not.
bool StartsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

} // namespace

// Race numbers count from 1 while the height table counts from 0: race 3 reads kY[2] and stands at
// -170. For a number outside 1 to 4 the answer is false and the caller's vector is left untouched.
bool UILeague::racePos(int32_t raceNo, Orvex::Vector3Layout& at) {
    static constexpr float kY[] = {70, -50, -170, -290};
    if (raceNo < 1 || raceNo > 4)
        return false;
    at = {-323, kY[raceNo - 1], -1};
    return true;
}

// Rows go down by 100 from 200: rank 1 stands at 200, rank 4 at -100, rank 6 at -300. A rank
// outside 1 to 6 gives false and leaves the vector as it was.
bool UILeague::leagueRankPos(int32_t rank, Orvex::Vector3Layout& at) {
    if (rank < 1 || rank > 6)
        return false;
    at = {270, 200.0f - 100.0f * static_cast<float>(rank - 1), -1};
    return true;
}

// The same scheme as leagueRankPos with a tighter step of 90: rank 1 stands at 220 and rank 6 at
// 220 - 450 = -230.
bool UILeague::trackRankPos(int32_t rank, Orvex::Vector3Layout& at) {
    if (rank < 1 || rank > 6)
        return false;
    at = {170, 220.0f - 90.0f * static_cast<float>(rank - 1), -1};
    return true;
}

// The whole name has to match, so "Track10" gives -1 although ClickRoutine's prefix test lets it
// through. The index counts from 0; callers add 1 for the track number.
int32_t UILeague::TrackIndexOf(const char* name) {
    static constexpr const char* kTracks[] = {"Track1", "Track2", "Track3", "Track4"};
    for (int32_t index = 0; index < 4; ++index)
        if (std::strcmp(name, kTracks[index]) == 0)
            return index;
    return -1;
}

// The loading flag starts set because the screen has nothing to show until the summary answers;
// both failure paths clear it.
void UILeague::Construct() {
    isShowLoadingScreen = true;
}

void UILeague::Awake() {
    const GameObject popup = GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    // The selected track is kept in the league state and not in this object, so a number left from
    // an earlier visit is cleared here. 0 means that the standings show and no track's ranks are
    // open.
    if (LeagueState* league = LeagueManager::GetState())
        league->m_selectTrackNo = 0;
}

void UILeague::Start() {
    // The back key is taken once the summary stands, not at the start.
    ReportScreenFaults(kUILeagueScreen, *this);
    UILeagueNative& native = m_native.Get();
    // The heights are read from the class cells as laid out and kept under class numbers 1 to 6.
    // The fraction is cut off, so 85.7 is kept as 85, and a class whose cell is not found gets no
    // entry in the map.
    for (int32_t classNo = 1; classNo <= 6; ++classNo) {
        const GameObject cell = LeagueParts::Child(trPanelGrade, "Class/" + std::to_string(classNo));
        if (cell)
            native.arrowPos[classNo] = static_cast<int32_t>(cell.transform().localPosition().y);
    }
    // The set-up is a chain in which each step starts the next: LoadAtlas waits for the texture,
    // Start2 wires the history button, RequestSummary asks for the data and OnSummary fills the
    // screen. Code that needs the summary belongs in or after OnSummary, not here.
    Game::StartCoroutine<&UILeague::LoadAtlas>(*this);
    CoverReturnFromRace();
}

// The flag is used up by the first call, so the cover goes up once for each return from a race and
// a later visit from the menu does not raise it. It is cleared even when there is no loader to
// show the cover.
void UILeague::CoverReturnFromRace() {
    if (!GameManager::isPlayLeague)
        return;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->ShowDarkLoadingProgress();
    GameManager::isPlayLeague = false;
}

// Both kinds are tested through the hierarchy, so a pop-up that is itself active under a hidden
// parent does not count as shown. Without a pop-up manager the answer is false.
bool UILeague::PopupShown() const {
    return popupUIManager != nullptr &&
           ((popupUIManager->singlePopup && popupUIManager->singlePopup.activeInHierarchy()) ||
            (popupUIManager->choosePopup && popupUIManager->choosePopup.activeInHierarchy()));
}

// First half of the way back from a track's ranks; ClickRoutine waits and then slides the
// standings in. False means that no track was open and nothing was changed, so the caller must not
// run the second half.
bool UILeague::BeginLeaveTrackRank(LeagueState& league) {
    if (league.m_selectTrackNo == 0)
        return false;
    enableClick = false;
    ActiveLeagueRankBG(true);
    ActivateTrackInfo(0);
    // The number of the open track is needed here, so it is set to 0 only afterwards. With track 3
    // open this call gets (3, 0); after the reset it would get (0, 0) and could not tell which
    // tile to turn back.
    ChangeTrackBG(league.m_selectTrackNo, 0);
    league.m_selectTrackNo = 0;
    TweenPanelTrackRank(false);
    return true;
}

// First half of the way into a track's ranks. The league state still holds the track shown before,
// and EndEnterTrackRank replaces it once the new rows are ready.
void UILeague::BeginEnterTrackRank(LeagueState& league, int32_t trackNo, bool slidesSeasonRank) {
    GameManager::mRaceMode = GameManager::RACE_LEAGUE;
    ActiveLeagueRankBG(false);
    ChangeTrackBG(league.m_selectTrackNo, trackNo);
    if (slidesSeasonRank)
        TweenSeasonRank(false);
    // From the standings (0) it is the standings panel that has to make room. From another track,
    // say 2 to 4, the track panel itself slides out and comes back with the new rows in
    // EndEnterTrackRank.
    if (league.m_selectTrackNo == 0)
        TweenPanelLeagueRank(true);
    else
        TweenPanelTrackRank(false);
}

// The league state is fetched again instead of being handed over, because the caller has waited
// since BeginEnterTrackRank and the state may be gone by now.
void UILeague::EndEnterTrackRank(int32_t trackNo) {
    TweenPanelTrackRank(true);
    if (LeagueState* league = LeagueManager::GetState())
        league->m_selectTrackNo = trackNo;
}

// The pop-up subscription points at this screen, so it is dropped first, before the native data
// and the base class are taken down.
void UILeague::OnDestroy() {
    m_popupSubscription.Unsubscribe();
    m_native.Release();
    ScreenController::OnDestroy();
}

Orvex::ManagedCoroutine UILeague::LoadAtlas() {
    // Start2 runs only after this wait, so the summary is not even asked for until the texture
    // load has finished.
    co_yield WaitForCoroutine(Script(), LoadAtalsTexture(atlasLeague, Text("UILeagueAtlas")));
    Start2();
    PartytrackPlugIn::SendEvent(Activity::FIRST_LEAGUE_MAIN_ENTER);
}

Orvex::ManagedCoroutine UILeague::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

void UILeague::Start2() {
    const GameObject history = LeagueParts::Child(goPanelTop, "Texture/History");
    // The component is added only when the button has none; a second one would send each tap to
    // OnClick twice.
    if (history && history.GetComponent<UIButtonMessage>() == nullptr) {
        UIButtonMessage* message = history.AddComponent<UIButtonMessage>();
        message->target = Script().gameObject();
        // The handler is found by its name at run time. Taking the name from the method itself
        // keeps the two together when OnClick is renamed.
        message->functionName = Text(ScriptMethodName<&UILeague::OnClick>());
    }
    if (playerMgrInstance == nullptr)
        playerMgrInstance = DataManager::get_instance()->GetPlayerManager();
    Game::StartCoroutine<&UILeague::RequestSummary>(*this);
}

// The routine does not wait for the answer, which comes through the callback to OnSummary. Without
// a league state no request goes out and OnSummary is not called.
Orvex::ManagedCoroutine UILeague::RequestSummary() {
    if (LeagueState* league = LeagueManager::GetState()) {
        // The answer can arrive after the player has left the screen. The held reference is tested
        // before use, so a late answer is dropped instead of reaching a destroyed object.
        const HeldBehaviour self(this);
        league->RequestPlayerLeagueRaceRankSummaryInLeague([self](int32_t result) {
            if (self)
                static_cast<UILeague*>(self.GetLayout())->OnSummary(result);
        });
    }
    // This yield is what makes the function a coroutine; there is nothing left to wait for.
    co_yield nullptr;
}

// True means that the answer has been dealt with and the caller has to stop. False promises a
// result of 1, a league state and a ready screen, which is why OnSummary uses both pointers
// without testing them again.
bool UILeague::OnSummaryFailure(int32_t result, bool ready) {
    LeagueState* league = LeagueManager::GetState();
    // Tested before the general failure below, which would also catch this code since it is not 1.
    // Without a league state there is nothing to reload, and the code falls through to the
    // ordinary error pop-up.
    if (result == kLeagueEnded && league != nullptr) {
        const OrvexEngine::ScriptBehaviour self(this);
        ReloadComplete* reloaded = MakeDelegate<ReloadComplete>([self](int32_t answer) {
            if (self)
                static_cast<UILeague*>(self.GetLayout())->OnReloadLeagueData(answer);
        });
        Script().StartCoroutine(LeagueManager::get_instance()->ReloadLeagueDataInLeague(reloaded).ToManagedObject());
        return true;
    }
    if (result != 1 || league == nullptr || !ready) {
        ShowErrorResult(result, true);
        DestroyBeforeMenu();
        isShowLoadingScreen = false;
        return true;
    }
    return false;
}

void UILeague::OnSummary(int32_t result) {
    LeagueState* league = LeagueManager::GetState();
    RankData* records = RankData::get_instance();
    if (OnSummaryFailure(result, records != nullptr))
        return;
    // Without league info the number is 0, and the presentation checks and the recent league
    // number below then work with that 0.
    const int32_t leagueNo = league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(prop::league_no) : 0;
    // In this order, each test only after the one before failed: the class check records the
    // league as shown whenever it answers false, so asking it early would spend the league's one
    // presentation on a pop-up the player never sees.
    const bool finalTables = league->m_final_reward_table != nullptr && league->m_league_final_rank_table != nullptr;
    // At most one presentation starts for each summary. The last branch asks for both final tables
    // to be missing: when only one of the two has come, neither the final reward nor the plain
    // class pop-up is shown.
    if (finalTables && !records->IsShowLeagueClass(leagueNo))
        Game::StartCoroutine<&UILeague::ShowFinalReward>(*this);
    else if (league->m_daily_reward_table != nullptr)
        ShowDailyReward();
    else if (league->m_lastClassNo == 0 && !records->IsShowLeagueClass(leagueNo))
        Game::StartCoroutine<&UILeague::ShowFirstLeagueClass>(*this);
    else if (league->m_final_reward_table == nullptr && league->m_league_final_rank_table == nullptr &&
             !records->IsShowLeagueClass(leagueNo))
        Game::StartCoroutine<&UILeague::ShowLeagueClass>(*this);
    records->SetRecentLeagueNo(leagueNo);
    const float hours = league->get_RemainHourFloat();
    // The stamp holds whole days left, rounded down: 50 hours give 2, 20 hours give 0, and a
    // league already over gives 0 instead of a negative number.
    records->SetEnterStamp(hours > 0 ? static_cast<int32_t>(hours / 24.0f) : 0);
    InitLeagueRewardInfo();
    // The width comes from the background's scale on a base of 800, so a scale of 1.5 gives 1200.
    // The track rank panel is then parked that far to the right, just off the screen, ready to
    // slide in.
    screenWidth = trPanelBackground ? trPanelBackground.localScale().x * 800.0f : 0.0f;
    if (goPanelTrackRank)
        goPanelTrackRank.transform().localPosition({screenWidth, 0, 0});
    Game::StartCoroutine<&UILeague::OnSetLeagueSummary>(*this);
    // Taps and the back key are given out only here, at the end of the success path. A failed
    // summary has returned above, so its pop-up is the only thing the player can answer.
    enableClick = true;
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UILeague::OnBackKey), ScreenDescriptionOf(this));
}

// Both outcomes end in a pop-up of the kind that leads back to the main menu. A successful reload
// does not rebuild this screen; it only lets the player be told that the league has ended.
void UILeague::OnReloadLeagueData(int32_t result) {
    if (result == 1) {
        m_popupSubscription.Subscribe(popupUIManager, this, &UILeague::OnOkBtn, &UILeague::OnOkBtn);
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("TITLE_LEAGUE"),
                                            Localization::Localize("LUI_LEAGUE_END"),
                                            Localization::Localize("OK"), PopupType::POPUP_ERROR_BACK, this);
    } else {
        ShowErrorResult(result, true);
    }
    // OnSummaryFailure returned without this step when it started the reload, so the loading state
    // is ended here for either outcome.
    DestroyBeforeMenu();
    isShowLoadingScreen = false;
}

// isBack picks what OnOkBtn does afterwards: true leaves for the main menu, false keeps the screen
// and opens the buttons again.
void UILeague::ShowErrorResult(int32_t resultCode, bool isBack) {
    const std::string title = Localization::Localize("ERROR_POPUP_TITLE");
    const std::string text = LocalizeWithNumber("ERROR_CODE", resultCode);
    // Both the button and the close button answer, so that closing the pop-up gives taps back too.
    m_popupSubscription.Subscribe(popupUIManager, this, &UILeague::OnOkBtn, &UILeague::OnOkBtn);
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(title, text, Localization::Localize("OK"),
                                        isBack ? PopupType::POPUP_ERROR_BACK : PopupType::POPUP_ERROR, this);
}

// The pop-up's type, not the button pressed, decides what follows. The subscription is dropped
// first because the pop-up is shared, and a later one opened by other code must not end up here.
void UILeague::OnOkBtn(int32_t popupType) {
    RemovePopupDelegate();
    if (popupType == PopupType::POPUP_DEFAULT)
        return;
    if (popupType == PopupType::POPUP_ERROR_BACK) {
        StartLoadPanel("UIMain", "Main");
        return;
    }
    // The plain error comes from a class-reward answer on a screen already built: running the
    // summary again would build its rows and take the back key a second time.
    if (popupType == PopupType::POPUP_ERROR) {
        enableClick = true;
        return;
    }
    // Any type not handled above is taken as a wish to try again, and the summary is asked for
    // once more.
    Game::StartCoroutine<&UILeague::RequestSummary>(*this);
}

void UILeague::OnLeftBtn(int32_t) {
    enableClick = true;
    RemovePopupDelegate();
}

void UILeague::OnRightBtn(int32_t) {
    enableClick = true;
    RemovePopupDelegate();
}

void UILeague::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

// Each press deals with one layer, tested in a fixed order, and the first that matches ends the
// call. Leaving the screen comes last, so an open pop-up is closed, or holds the press, before the
// player can fall back to the menu.
void UILeague::BackEvent() {
    if (isShowDailyReward) {
        Game::StartCoroutine<&UILeague::ChangeDailyRewardCloseButton>(*this);
        return;
    }
    // The common pop-up swallows the press: it has to be answered through its own buttons, whose
    // handlers restore the state.
    if (PopupShown())
        return;
    if (trPanelGrade && trPanelGrade.gameObject().activeInHierarchy()) {
        Game::StartCoroutine<&UILeague::ChangeClassCloseButton>(*this);
        return;
    }
    // These presentations cannot be cut short with the back key; the press is simply ignored.
    if (isShowFinalReward || isShowLeagueClass || isShowWroldRank)
        return;
    if (m_goSeasonRewardPopup && m_goSeasonRewardPopup.activeInHierarchy()) {
        OnCloseSeasonRewardPopup();
        return;
    }
    if (trPanelClassReward && trPanelClassReward.gameObject().activeInHierarchy()) {
        OnClassRewardClose();
        return;
    }
    const GameObject back = LeagueParts::Child(goPanelTop, "Texture/Back");
    // Only this last step looks at enableClick. The steps above close their pop-ups even while the
    // buttons are held.
    if (back && enableClick) {
        enableClick = false;
        Game::StartCoroutine<&UILeague::ChangeBackButton>(*this, back);
    }
}

// Runs as a coroutine because the rank buttons have to pause between two slides.
void UILeague::OnClick(GameObject goButton) {
    Game::StartCoroutine<&UILeague::ClickRoutine>(*this, goButton);
}

// The name of the tapped object picks the action. A branch that starts something lasting closes
// enableClick first, so taps made in the meantime end at the first test.
Orvex::ManagedCoroutine UILeague::ClickRoutine(GameObject goButton) {
    if (!goButton || !enableClick)
        co_return;
    const std::string name = Orvex::ManagedStringToUTF8(goButton.name());
    LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    if (name == "GO") {
        // Closed first: a second tap while the garage loads would load it twice.
        enableClick = false;
        Game::StartCoroutine<&UILeague::StartButtonEffect>(*this);
        co_return;
    }
    // Tested by prefix, so numbered variants of the button share one action. With no track open
    // the tap does nothing and the gate stays open.
    if (StartsWith(name, "LeagueRank")) {
        if (!BeginLeaveTrackRank(*league))
            co_return;
        co_yield WaitForSeconds(kLeagueRankBackSeconds);
        TweenSeasonRank(true);
        TweenPanelLeagueRank(false);
        co_return;
    }
    if (StartsWith(name, "Track")) {
        enableClick = false;
        const int32_t index = TrackIndexOf(name.c_str());
        // An unknown name beginning with "Track" counts as track 1: index -1 becomes 0 and then 1.
        // "Track3" gives index 2 and track 3.
        const int32_t trackNo = 1 + (index < 0 ? 0 : index);
        // The track is already open, so there is nothing to slide. The gate closed just above has
        // to be opened again here, or the screen would stay dead.
        if (trackNo == league->m_selectTrackNo) {
            enableClick = true;
            co_return;
        }
        BeginEnterTrackRank(*league, trackNo, true);
        // The new rows are made ready while the old panel is out of the way. The short pause that
        // follows keeps the two slides apart before EndEnterTrackRank brings the panel in.
        co_yield WaitForCoroutine(Script(), ShowTrackRank(trackNo));
        co_yield WaitForSeconds(kTrackSlideGapSeconds);
        EndEnterTrackRank(trackNo);
        co_return;
    }
    if (name == "Back") {
        enableClick = false;
        Game::StartCoroutine<&UILeague::ChangeBackButton>(*this, goButton);
        co_return;
    }
    if (name == "History") {
        enableClick = false;
        Game::StartCoroutine<&UILeague::ChangeHistoryButton>(*this, LeagueParts::Child(goButton, "Sprite"));
        co_return;
    }
    if (name == "ClsReward") {
        enableClick = false;
        RequestClassReward();
        co_return;
    }
    // A button this screen does not know would load a panel of no name: it is left alone.
    Tovrel::Logging::Log::Info("UILeague: no action for the button " + name);
}

Orvex::ManagedCoroutine UILeague::StartButtonEffect() {
    // Touch is off until LoadPanel turns it on again at its start. From then on the closed
    // enableClick keeps this screen's buttons quiet.
    MainMenuManager::EnableTouch(false);
    GameManager::mRaceMode = GameManager::RACE_LEAGUE;
    GameManager::isGarageMode = false;
    co_yield WaitForCoroutine(Script(), LoadPanel(Text("UIDualGarage"), Text("DualGarage")));
}

Orvex::ManagedCoroutine UILeague::ChangeBackButton(GameObject) {
    MainMenuManager::EnableTouch(false);
    co_yield WaitForCoroutine(Script(), LoadPanel(Text("UIMain"), Text("Main")));
}

Orvex::ManagedCoroutine UILeague::ChangeHistoryButton(GameObject) {
    MainMenuManager::EnableTouch(false);
    co_yield WaitForCoroutine(Script(), LoadPanel(Text("UILeague"), Text("LeagueHistory")));
}

// For callers that are not coroutines, such as OnOkBtn: it starts LoadPanel and returns at once.
void UILeague::StartLoadPanel(const char* bundleName, const char* assetName) {
    Script().StartCoroutine(LoadPanel(Text(bundleName), Text(assetName)).ToManagedObject());
}

// The common way off the screen for the garage, the main menu and the history. The caller picks
// only the bundle and the asset; this screen's object and atlas go along to the loader.
Orvex::ManagedCoroutine UILeague::LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // Given up before the load begins, so that a press during the swap cannot start a second one.
    RemoveBackKey();
    MainMenuManager::EnableTouch(true);
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // On the loader, so that the swap goes on once this screen is gone.
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(bundleName, assetName, Script().gameObject(), atlasLeague, nullptr, true, nullptr));
}

// An empty object, or one without the trigger component, is ignored.
void UILeague::OnCarIconClick(GameObject go) {
    if (CarDetailInfoScrollItemTrigger* trigger = go ? go.GetComponent<CarDetailInfoScrollItemTrigger>() : nullptr)
        trigger->OnCarIconClicked();
}

Orvex::ManagedString* UILeague::AtlasName() const {
    return atlasLeague != nullptr ? OrvexEngine::ScriptBehaviour(atlasLeague).gameObject().name() : Text("");
}

// Called on the failure paths, which end before OnSetLeagueSummary would run.
void UILeague::DestroyBeforeMenu() {
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(AtlasName());
}

// The fields stand in the order of the struct's declaration: the scene references first as
// serialized fields, then the state from screenWidth on as plain ones. A new field belongs at the
// same place in both lists. Plain C++ helpers such as BeginLeaveTrackRank or StartLoadPanel are
// not registered; handlers and coroutines are.
ORVEX_SCRIPT_CLASS(UILeague) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UILeague")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(prefTrackInfo)
        ORVEX_SERIALIZED_FIELD(prefLeagueRank)
        ORVEX_SERIALIZED_FIELD(prefTrackRank)
        ORVEX_SERIALIZED_FIELD(goLeagueRank)
        ORVEX_SERIALIZED_FIELD(goTrackList)
        ORVEX_SERIALIZED_FIELD(goLeagueRankList)
        ORVEX_SERIALIZED_FIELD(goPanelLeagueRank)
        ORVEX_SERIALIZED_FIELD(goPanelTop)
        ORVEX_SERIALIZED_FIELD(goPanelLeft)
        ORVEX_SERIALIZED_FIELD(goTrackRankList)
        ORVEX_SERIALIZED_FIELD(goLockTrackRankList)
        ORVEX_SERIALIZED_FIELD(goPanelTrackRank)
        ORVEX_SERIALIZED_FIELD(m_goWorldRankButton)
        ORVEX_SERIALIZED_FIELD(goSeasonRank)
        ORVEX_SERIALIZED_FIELD(trPanelBackground)
        ORVEX_SERIALIZED_FIELD(trGO)
        ORVEX_SERIALIZED_FIELD(trPanelGrade)
        ORVEX_SERIALIZED_FIELD(trPanelFinalReward)
        ORVEX_SERIALIZED_FIELD(trPanelDailyReward)
        ORVEX_SERIALIZED_FIELD(trPanelDailyRewardPopup)
        ORVEX_SERIALIZED_FIELD(trPanelClassReward)
        ORVEX_SERIALIZED_FIELD(m_goSeasonRewardPopup)
        ORVEX_SERIALIZED_FIELD(atlasLeague)
        ORVEX_FIELD(screenWidth)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(playerMgrInstance)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(isShowLoadingScreen)
        ORVEX_FIELD(isShowDailyReward)
        ORVEX_FIELD(isShowFinalReward)
        ORVEX_FIELD(isShowLeagueClass)
        ORVEX_FIELD(isShowWroldRank)
        ORVEX_FIELD(isClassRewardInitialized)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_native)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(RequestSummary)
        ORVEX_METHOD(OnSummary)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(OnReloadLeagueData)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(ClickRoutine)
        ORVEX_METHOD(StartButtonEffect)
        ORVEX_METHOD(ChangeBackButton)
        ORVEX_METHOD(ChangeHistoryButton)
        ORVEX_METHOD(LoadPanel)
        ORVEX_METHOD(OnCarIconClick)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(OnSetLeagueSummary)
        ORVEX_METHOD(InitTrack)
        ORVEX_METHOD(ShowTrackRank)
        ORVEX_METHOD(ActivateTrackInfo)
        ORVEX_METHOD(ActiveLeagueRankBG)
        ORVEX_METHOD(ChangeTrackBG)
        ORVEX_METHOD(TweenPanelTrackRank)
        ORVEX_METHOD(TweenPanelLeagueRank)
        ORVEX_METHOD(TweenSeasonRank)
        ORVEX_METHOD(OnTweenPanelTrackRankFinish)
        ORVEX_METHOD(OnTweenPalenLeagueRankFinish)
        ORVEX_METHOD(ShowLeagueRaceRank)
        ORVEX_METHOD(ShowWorldRank)
        ORVEX_METHOD(ShowSeasonRank)
        ORVEX_METHOD(OnClickWorldRankDetailButton)
        ORVEX_METHOD(OnClickSeasonRankDetailButton)
        ORVEX_METHOD(OnWorldRankClose)
        ORVEX_METHOD(ShowWorldRankDetailButtonEffect)
        ORVEX_METHOD(ShowSeasonRankDetailButtonEffect)
        ORVEX_METHOD(LoadWorldRank)
        ORVEX_METHOD(LoadSeasonRank)
        ORVEX_METHOD(InitLeagueRewardInfo)
        ORVEX_METHOD(ShowDailyReward)
        ORVEX_METHOD(OnDailyRewardOk)
        ORVEX_METHOD(OnDailyRewardClose)
        ORVEX_METHOD(OnShowDailyReward)
        ORVEX_METHOD(OnCloseDailyReward)
        ORVEX_METHOD(RequestClassReward)
        ORVEX_METHOD(OnShowClassReward)
        ORVEX_METHOD(SetRewardData)
        ORVEX_METHOD(OnClassRewardClose)
        ORVEX_METHOD(OnClassToggle)
        ORVEX_METHOD(OnClickSeasonRewardButton)
        ORVEX_METHOD(OnCloseSeasonRewardPopup)
        ORVEX_METHOD(ShowFinalReward)
        ORVEX_METHOD(OnFinalRewardClose)
        ORVEX_METHOD(ChangeFinalRewardOkButton)
        ORVEX_METHOD(ChangeDailyRewardOkButton)
        ORVEX_METHOD(ChangeDailyRewardCloseButton)
        ORVEX_METHOD(ShowFirstLeagueClass)
        ORVEX_METHOD(ShowLeagueClass)
        ORVEX_METHOD(TweenClass)
        ORVEX_METHOD(ChangeClassCloseButton)
        ORVEX_METHOD(OnLeagueFirstShowFinish)
        ORVEX_METHOD(OnAniFinish)
        ORVEX_METHOD(OnClassTweenFinish)
        ORVEX_METHOD(OnCloseClass);
}

} // namespace Game
