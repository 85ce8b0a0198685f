// Assets/race_ui/hud/GameUIHandlerResults.cpp
// The display's race-finish request: the result frame and the mode's screens added, the finished
// race gathered from the race and the mode's managers, the mode's request sent, or the practice
// race scored on the device.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/ReloadSequence.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/net/Common/RaceTime.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/race_ui/requests/PracticeScore.h"
#include "Assets/race_ui/requests/RaceResultRequests.h"
#include "Assets/race_ui/results/LeagueResultHandler.h"
#include "Assets/race_ui/results/PracticeResultHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Resources.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// The car_lv of the player's record of the raced car, or the set-up's level, logged, without one.
int32_t RecordCarLevel(const DataStore* store, const RaceData& race) {
    // The record dictionary is keyed by 16-bit car numbers, hence the cast. No store, no entry and
    // an entry holding an empty pointer all count as having no record.
    const std::shared_ptr<player_car_info>* car =
        store != nullptr ? store->playerCarDictionary.Find(static_cast<int16_t>(race.carNo)) : nullptr;
    const int32_t level = car != nullptr && *car != nullptr ? (*car)->GetPropTable(prop::car_lv) : 0;
    // The null pointer, not the 0 above, says that there is no record, so a record that really
    // holds level 0 stays distinct from a missing one.
    return RaceResultRequests::CarLevel(car != nullptr && *car != nullptr ? &level : nullptr, race.carNo,
                                        race.carLv);
}

// Only the mode's own managers are read: a race leaves the others as they are.
void GatherModeState(RaceResultRequest kind, FinishedRace& finished) {
    switch (kind) {
    case RaceResultRequest::kLeague:
        // Without a league state the finished race keeps its default league values. With one, the
        // three numbers are filled by position: the player's own progress, the league's progress,
        // then the league number.
        if (const LeagueState* league = LeagueManager::GetState()) {
            const PlayerDataManager* player = PlayerDataManager::get_instance();
            finished.league = {
                player != nullptr ? player->game_league_progress : 0, league->m_leagueProgress,
                league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(prop::league_no) : 0};
        }
        return;
    case RaceResultRequest::kMission:
    case RaceResultRequest::kSpecialMission:
        if (StageManager* stages = StageManager::get_instance()) {
            const StageState& stage = stages->State();
            // The stage table may be absent, and currentStage then keeps its default, while the
            // two special mission numbers are copied either way.
            if (stage.m_player_stage_current_table != nullptr)
                finished.currentStage = stage.m_player_stage_current_table->GetPropTable(prop::current_stage);
            finished.specialMissionNo = stage.m_selectedSpecialMissionNo;
            finished.specialMissionDifficultyNo = stage.get_selectedSpecialMissionDifficultyNo();
        }
        return;
    case RaceResultRequest::kClanMission:
        finished.clanMissionNo = RaceControl().clanMissionNo();
        finished.clanMissionLoseCount = RaceControl().clanMissionLoseCount();
        return;
    case RaceResultRequest::kClanRecord:
    case RaceResultRequest::kClanAttack:
    case RaceResultRequest::kClanDefence:
        if (const ClanState* clan = ClanManager::GetState()) {
            finished.clanMatchSeason = clan->mClanMatchSeason;
            finished.clanTrackUniqueNo = clan->mSelectTrackUniqueNo;
            finished.clanUniqueNo = clan->mMatchUniqNo;
            finished.clanAttackIndex = clan->mAttackIndex;
            finished.clanDefenceIndex = clan->mDefenceIndex;
        }
        return;
    // The cups, practice and a race without a result take nothing from here; a cup's class and cup
    // numbers come from the race itself in Gather.
    default:
        return;
    }
}

// Collects the race in two passes. What every mode shares goes in first, then KindOf picks the
// request from it, and that kind decides which managers, car level and packed run are read.
// Nothing is sent or stored here, so a retry can gather again.
FinishedRace Gather(const RaceData& race, int32_t racePosition) {
    FinishedRace finished;
    finished.mode = race.raceMode;
    finished.isPlayMission = GameManager::isPlayMission;
    finished.isPlaySpecialMission = GameManager::isPlaySpecialMission;
    if (const GameSettings* settings = GameSettings::GetInstance())
        finished.viewMode = settings->viewMode;
    const DataStore* store = DataManager::GetStore();
    // The balances are filled by position, so this order has to match the member order. They are
    // read before any answer to this finish has updated the store.
    if (store != nullptr)
        finished.balances = {store->playerStar(),      store->playerCoin(),       store->playerGasolineTank(),
                             store->playerClanBadge(), store->playerGachaPoint(), store->playerClover()};
    finished.raceNo = race.raceNo;
    finished.raceModeNo = race.raceModeNo;
    finished.trackUniqNo = race.trackUniqNo;
    finished.carNo = race.carNo;
    finished.setUpCarLevel = race.carLv;
    finished.numOfLap = race.numOfLap;
    finished.racedLap = race.racedLap;
    // Only the first entry of the race's time and start position lists is used, and an empty list
    // gives 0.
    finished.raceSeconds = race.raceTime.empty() ? 0.0f : race.raceTime[0];
    finished.racePosition = racePosition;
    finished.startPosition = race.startPosition.empty() ? 0 : race.startPosition[0];
    finished.serverKey = RaceControl().raceServerKey();
    // The expert flag is read for cup races only, so a value left in the manager cannot mark a
    // race of another mode. It has to be set before KindOf, which is given nothing but this
    // structure.
    if (race.raceMode == RaceMode::Cup) {
        if (const ExpertCupManager* expert = ExpertCupManager::get_instance())
            finished.isExpertCup = expert->isExpertCup;
    }
    const RaceResultRequest kind = RaceResultRequests::KindOf(finished);
    GatherModeState(kind, finished);
    // A cup's finish names the class and cup its start raced, which the server closes the race by.
    if (kind == RaceResultRequest::kCup || kind == RaceResultRequest::kExpertCup) {
        finished.classNo = race.classNo;
        finished.cupNo = race.cupNo;
    }
    // Only the modes that send the car record's level need the record.
    if (kind == RaceResultRequest::kLeague || kind == RaceResultRequest::kCup ||
        kind == RaceResultRequest::kExpertCup || kind == RaceResultRequest::kClanRecord ||
        kind == RaceResultRequest::kClanAttack || kind == RaceResultRequest::kClanDefence)
        finished.recordCarLevel = RecordCarLevel(store, race);
    // Clan defence is in the list above but not in this one: it gets the record's level and no
    // packed run.
    if (kind == RaceResultRequest::kLeague || kind == RaceResultRequest::kCup ||
        kind == RaceResultRequest::kExpertCup || kind == RaceResultRequest::kClanRecord ||
        kind == RaceResultRequest::kClanAttack)
        finished.packedRun = RaceControl().convertByteArray();
    return finished;
}

// Callers name Req and Ans and let the type of the callback be deduced, so that parameter must
// stay last. The built object has to be a Req, because the cast below does not check it.
template <class Req, class Ans, class Answered>
void SendTo(const std::shared_ptr<Tovrel::Wave::IObjectBase>& built, Answered answered) {
    NetSender<Req, Ans> sender;
    sender.GetReq()->CopyFrom(static_cast<const Req&>(*built));
    sender.Send(std::move(answered));
}

// The answer to the display's handler of the mode.
template <class Req, class Ans, void (GameUIHandler::*Handler)(const Ans&)>
void Reply(const std::shared_ptr<Tovrel::Wave::IObjectBase>& built, GameUIHandler* display) {
    // The handler is a template argument, so the callback holds only a plain pointer to the
    // display. That pointer does not keep the display alive until the answer comes.
    SendTo<Req, Ans>(built, [display](const std::shared_ptr<Ans>& ans) { (display->*Handler)(*ans); });
}

// Pairs each kind with its request type, answer type and handler. The built object must come from
// Build with the same kind, since SendTo casts it to the type chosen here.
void SendRequest(RaceResultRequest kind, const FinishedRace& finished,
                 const std::shared_ptr<Tovrel::Wave::IObjectBase>& built, GameUIHandler* display) {
    switch (kind) {
    case RaceResultRequest::kLeague:
        return Reply<gc_ls_player_league_race_finish_req, gc_ls_player_league_race_finish_ans,
                     &GameUIHandler::OnLeagueRaceResult>(built, display);
    case RaceResultRequest::kMission:
        // The mission handler needs the race number besides the answer. It is copied into the
        // callback because the finished race is a local of RequestRaceResult and is gone when the
        // answer arrives.
        return SendTo<gc_ls_player_stage_race_finish_req, gc_ls_player_stage_race_finish_ans>(
            built, [display, raceNo = finished.raceNo](
                       const std::shared_ptr<gc_ls_player_stage_race_finish_ans>& ans) {
                display->OnMissionRaceResult(*ans, raceNo);
            });
    case RaceResultRequest::kSpecialMission:
        return Reply<gc_ls_player_mission_race_finish_req, gc_ls_player_mission_race_finish_ans,
                     &GameUIHandler::OnSpecialMissionRaceResult>(built, display);
    case RaceResultRequest::kCup:
        return Reply<gc_ls_player_cup_race_finish_v2_req, gc_ls_player_cup_race_finish_v2_ans,
                     &GameUIHandler::OnCupRaceFinishAnswer>(built, display);
    case RaceResultRequest::kExpertCup:
        return Reply<gc_ls_player_expert_cup_race_finish_req, gc_ls_player_expert_cup_race_finish_ans,
                     &GameUIHandler::OnExpertCupRaceFinishAnswer>(built, display);
    case RaceResultRequest::kClanMission:
        // The raced time is converted as the request goes out and travels with the callback, so
        // the handler does not depend on the race record still being there.
        return SendTo<gc_ls_player_clan_mission_race_finish_req, gc_ls_player_clan_mission_race_finish_ans>(
            built, [display, racedTime = Common::RaceTime::ToMilliseconds(finished.raceSeconds)](
                       const std::shared_ptr<gc_ls_player_clan_mission_race_finish_ans>& ans) {
                display->OnClanMissionRaceResult(*ans, racedTime);
            });
    case RaceResultRequest::kClanRecord:
        return Reply<gc_ls_player_clan_match_record_race_finish_req,
                     gc_ls_player_clan_match_record_race_finish_ans,
                     &GameUIHandler::OnClanRecordFinishAnswer>(built, display);
    case RaceResultRequest::kClanAttack:
        return Reply<gc_ls_player_clan_match_attack_race_finish_req,
                     gc_ls_player_clan_match_attack_race_finish_ans,
                     &GameUIHandler::OnClanAttackFinishAnswer>(built, display);
    case RaceResultRequest::kClanDefence:
        return Reply<gc_ls_player_clan_match_defence_race_finish_req,
                     gc_ls_player_clan_match_defence_race_finish_ans,
                     &GameUIHandler::OnClanDefenceFinishAnswer>(built, display);
    // RequestRaceResult deals with a race without a result and with practice before it gets here,
    // so neither needs a request.
    default:
        return;
    }
}

// A failed answer's pop-up: its title and message keys, and whether OK returns to the main scene
// (the mode cannot go on) or resends the whole request.
struct RaceErrorPopup {
    const char* title;
    const char* message;
    bool toMain;
};

// Does more than choose texts: the clan codes also change the global play flags that outlive this
// display, so call it once for a failed answer and not just to look up a message.
RaceErrorPopup ErrorPopupOf(int32_t code) {
    switch (code) {
    // This code drops all four clan modes, the clan mission included. The two codes below leave
    // the clan mission flag alone and set goClanner as well.
    case 23510:
        GameManager::isPlayClanMatchAttack = GameManager::isPlayClanMatchDefence = false;
        GameManager::isPlayClanMatchRecord = GameManager::isPlayClanMission = false;
        return {"CLAN_CLANBATTLE_RACE", "CLAN_BAN_POPUP_DESC", true};
    case 23513:
    case 23521:
        GameManager::isPlayClanMatchAttack = GameManager::isPlayClanMatchDefence = false;
        GameManager::isPlayClanMatchRecord = false;
        GameManager::goClanner = true;
        return {"CLAN_CLANBATTLE_RACE",
                code == 23513 ? "CLAN_CLANBATTLE_PHASECHANGE2" : "CLAN_CLANBATTLE_PHASECHANGE1", true};
    case 23601:
    case 23602:
        // The mission is over: the clan screens offer no bonus for it.
        RaceControl().SetClanMissionBonusPopup(0);
        return {"COMISSION_TITLE", "COMISSION_POPUP_ENDMISSION", true};
    // The only result that does not lead to the main scene by itself. Its message takes the code
    // as an argument, which ShowRaceErrorResult fills in.
    default:
        return {"ERROR_POPUP_TITLE", "ERROR_CODE", false};
    }
}

// The type handed to the pop-up on opening and compared by both button handlers, so the answer of
// a pop-up with another type is ignored.
constexpr int32_t kPopupError = 1;
// The answer code of a league that has ended.
constexpr int16_t kExpiredLeague = 23203;
// The path from the result frame's root to the parent of the screens. AddResultScreens and
// ResultScreen share it, so screens are looked up where they were added.
constexpr const char* kScreenPanel = "UI Root/Camera/Panel";

// Loading and instantiating return the general object type. This wraps the same managed object as
// a game object and makes no copy.
OrvexEngine::GameObject AsGameObject(const OrvexEngine::Object& object) {
    return OrvexEngine::GameObject::FromManagedReference(object.ToManagedObject());
}

// A copy of the resource at the place, unturned; none when the resource is missing.
OrvexEngine::GameObject Instantiated(const std::string& path, OrvexEngine::Vector3 at) {
    const OrvexEngine::Object prefab = OrvexEngine::Resources::Load(path);
    if (!prefab) {
        Tovrel::Logging::Log::Error(("[GameUIHandler] no resource " + path).c_str());
        return {};
    }
    return AsGameObject(OrvexEngine::Object::Instantiate(prefab, at, OrvexEngine::Quaternion{0, 0, 0, 1}));
}

// The result screens of each mode, in the order they are added.
std::vector<const char*> ScreensOf(RaceMode mode) {
    // Each name serves twice: "League" loads the resource "Race/League", and its copy is named
    // "League(Clone)". A name changed here must also change where ResultScreen is asked for it.
    switch (mode) {
    case RaceMode::Normal:
    case RaceMode::Elimination:
    case RaceMode::TimeExtend:
    case RaceMode::Boss:
    case RaceMode::Reverse:
        return {"Mission"};
    case RaceMode::League:
        return {"League", "LeagueRankChange", "LeagueRaceRankChange"};
    case RaceMode::Cup:
        return {"Cup", "CupRankChange"};
    case RaceMode::ClanMission:
        return {"ClanMission"};
    case RaceMode::ClanRecord:
        return {"ClanRecord"};
    case RaceMode::ClanAttack:
        return {"ClanAttack"};
    case RaceMode::ClanDefence:
        return {"ClanDefence"};
    case RaceMode::Practice:
        return {"PracticeResult"};
    // Any other mode adds no screen, though RequestRaceResult has made the frame by then.
    default:
        return {};
    }
}

void LeaveForMain() {
    if (TransitionManager* transitions = TransitionManager::GetInstance())
        transitions->TransitionRaceToMain();
}

} // namespace

// The entry for a finished race, and again for each retry from the error pop-up. A retry gathers
// the race and the managers' state anew instead of resending the old request, so it carries
// whatever has changed in between.
void GameUIHandler::RequestRaceResult() {
    const GameSettings* settings = GameSettings::GetInstance();
    // A test bed race goes back to the initial scene before any frame is made or anything is sent.
    if (settings != nullptr && settings->testBedLaunched) {
        if (TransitionManager* transitions = TransitionManager::GetInstance())
            transitions->TransitionRaceToInitial();
        return;
    }
    // Put up before the frame is built and the request sent. The exit without a result, the
    // practice result and the end of a league reload each take it down again.
    ShowDisableScreen(true);
    MakeResultFrame();
    const std::shared_ptr<RaceData> race = RaceRecord();
    if (race != nullptr)
        AddResultScreens(race->raceMode);
    const FinishedRace finished = race != nullptr ? Gather(*race, racePosition) : FinishedRace{};
    const RaceResultRequest kind = RaceResultRequests::KindOf(finished);
    if (kind == RaceResultRequest::kNone) {
        // A race without a result leaves at once, and the disable screen does not outlive it.
        ShowDisableScreen(false);
        LeaveForMain();
        return;
    }
    if (kind == RaceResultRequest::kPractice) {
        RequestPracticeResult(*race);
        return;
    }
    // Build and SendRequest must be given the same kind, as the second casts what the first has
    // made.
    SendRequest(kind, finished, RaceResultRequests::Build(kind, finished), this);
}

// Practice sends no request: the run is scored here against the track's key, and the result page
// opens at once instead of waiting for an answer.
void GameUIHandler::RequestPracticeResult(const RaceData& race) {
    const DataStore* store = DataManager::GetStore();
    const PracticeManager* practice = PracticeManager::get_instance();
    // Without a store or a crew set the run is scored with driver number 0.
    const int32_t driverNo = store != nullptr && store->playerCrewSetInfo != nullptr
                                 ? store->playerCrewSetInfo->GetPropTable(prop::driver_no)
                                 : 0;
    const std::string key = practice != nullptr ? practice->GetTrackKeyString() : "";
    // The run's time is in seconds here; the result page below gets it in milliseconds.
    const PracticeRun run = {race.raceTime.empty() ? 0.0f : race.raceTime[0], race.carNo, race.carLv,
                             driverNo};
    const int32_t best =
        PracticeScore::Score(*RankData::get_instance(), key, run, RaceControl().convertByteArray());
    ShowPracticeResult(static_cast<float>(best));
}

// The disable screen goes first, so it is taken down even when the result screen is missing and
// the method returns early.
void GameUIHandler::ShowPracticeResult(float best) {
    ShowDisableScreen(false);
    const OrvexEngine::GameObject screen = ResultScreen("PracticeResult");
    if (!screen)
        return;
    screen.SetActive(true);
    const std::shared_ptr<RaceData> race = RaceRecord();
    // The page takes the raced time in milliseconds, so 83.5 seconds is passed as 83500, while
    // best is passed on as the score came. A race without times shows 0.
    if (PracticeResultHandler* page = screen.GetComponent<PracticeResultHandler>();
        page != nullptr && race != nullptr)
        page->SetResult(race->raceTime.empty() ? 0.0f : race->raceTime[0] * 1000.0f, best);
}

// Opens the pop-up for a failed result. OK retries the finish only if neither the code nor the
// caller asks for the main scene. With an unlisted code and toMain set, the message still shows
// the code but OK leaves the race.
void GameUIHandler::ShowRaceErrorResult(int32_t result, bool toMain) {
    const RaceErrorPopup popup = ErrorPopupOf(result);
    std::string message = Localization::Localize(popup.message);
    if (!popup.toMain) {
        // The formatter takes managed objects, so the code is boxed first. With a text such as
        // "Error {0}", code 500 gives "Error 500". The other messages are fixed texts and skip
        // this step.
        Orvex::ManagedObject* const code[] = {
            Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &result)};
        message = Orvex::FormatComposite(message, code);
    }
    const auto handler = popup.toMain || toMain ? &GameUIHandler::OnReturnToMain : &GameUIHandler::OnRetryRaceFinish;
    OpenErrorPopup(Localization::Localize(popup.title), message, handler);
}

// Binds the button to one handler and then opens the pop-up, in that order, so the handler is in
// place before the player can press OK.
void GameUIHandler::OpenErrorPopup(const std::string& title, const std::string& message,
                                   void (GameUIHandler::*handler)(int32_t)) {
    // MakeResultFrame sets the manager once its camera and pop-up resource are found; without it
    // nothing is opened.
    if (popupUIManager == nullptr)
        return;
    // A retried finish's handler would stay on the events: this pop-up's button does only its own.
    m_popupSubscription.Subscribe(popupUIManager, this, handler, handler);
    // Over no screen: its answer is the race's only way on, a retried finish or the lobby.
    popupUIManager->OpenSinglePopup(title, message, Localization::Localize("OK"), kPopupError);
}

void GameUIHandler::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

// Takes localization keys, not finished texts, and its OK button leads to the main scene.
void GameUIHandler::OpenEndPopup(const char* title, const char* message) {
    OpenErrorPopup(Localization::Localize(title), Localization::Localize(message), &GameUIHandler::OnReturnToMain);
}

// Both ways end in OnReloadLeagueData. Without a manager it is called at once with 0, which counts
// as a failure there; otherwise the reload runs as a coroutine on this display and reports back
// through the delegate.
void GameUIHandler::ReloadLeague() {
    LeagueManager* league = LeagueManager::get_instance();
    if (league == nullptr) {
        OnReloadLeagueData(0);
        return;
    }
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        league->ReloadLeagueData(MakeDelegate<ReloadComplete>(this, &GameUIHandler::OnReloadLeagueData))
            .ToManagedObject());
}

// Only 1 counts as success. The league mode is then switched off and the player is told that the
// league has ended. Any other value, the 0 from ReloadLeague included, opens an error pop-up.
void GameUIHandler::OnReloadLeagueData(int32_t result) {
    ShowDisableScreen(false);
    if (result == 1) {
        GameManager::isPlayLeague = false;
        OpenLeagueEnd();
        return;
    }
    // A failed reload used to start the next one, for ever: its pop-up leads back instead.
    ShowRaceErrorResult(result, true);
}

void GameUIHandler::OpenLeagueEnd() {
    OpenEndPopup("TITLE_LEAGUE", "LUI_LEAGUE_END");
}

// The OK handler of pop-ups that end the race. It drops the subscription before the scene changes,
// so no later pop-up event reaches this handler.
void GameUIHandler::OnReturnToMain(int32_t popupType) {
    if (popupType != kPopupError)
        return;
    RemovePopupDelegate();
    LeaveForMain();
}

void GameUIHandler::EndRaceMessages() {
    SetActive(Message, false);
    SetActive(goMessageWindow, false);
}

// Makes the frame and its pop-up once. While resultGO exists a further call returns at once, so a
// retried finish keeps the same frame and pop-up manager.
void GameUIHandler::MakeResultFrame() {
    if (resultGO)
        return;
    EndRaceMessages();
    resultGO = Instantiated("Race/RaceResult", OrvexEngine::Vector3{-500, 0, 0});
    const OrvexEngine::Transform camera =
        resultGO ? resultGO.transform().Find("UI Root/Camera") : OrvexEngine::Transform{};
    const OrvexEngine::Object popupPrefab = OrvexEngine::Resources::Load("Popup/Panel-Popup");
    // The frame itself stays when the camera or the pop-up resource is missing; only the pop-up
    // manager is not set.
    if (!camera || !popupPrefab)
        return;
    const OrvexEngine::GameObject popup = UITools::AddChild(camera.gameObject(), AsGameObject(popupPrefab));
    popup.name("Panel-Popup");
    ChangeLayersRecursively(popup.transform(), Orvex::ManagedStringFromUTF8("RaceResult"));
    // Taken from the copy below the camera, not from the loaded resource, so pop-ups open on the
    // object that is in the scene.
    popupUIManager = popup.GetComponent<PopupUIManager>();
}

// Needs MakeResultFrame to have run, since the screens hang below its panel; without the frame or
// the panel nothing is added.
void GameUIHandler::AddResultScreens(RaceMode mode) {
    const OrvexEngine::Transform panel =
        resultGO ? resultGO.transform().Find(kScreenPanel) : OrvexEngine::Transform{};
    if (!panel)
        return;
    // The copy goes straight below the panel: no instance of it is left at the origin.
    for (const char* name : ScreensOf(mode)) {
        const std::string path = std::string("Race/") + name;
        const OrvexEngine::Object prefab = OrvexEngine::Resources::Load(path);
        // One missing resource is logged and skipped, and the mode's remaining screens are still
        // added.
        if (!prefab) {
            Tovrel::Logging::Log::Error(("[GameUIHandler] no resource " + path).c_str());
            continue;
        }
        // The suffix is written out by hand because ResultScreen searches for exactly this name.
        UITools::AddChild(panel.gameObject(), AsGameObject(prefab)).name(std::string(name) + "(Clone)");
    }
}

// Looks a screen up by path, so "League" becomes "UI Root/Camera/Panel/League(Clone)". A missing
// frame or screen gives an empty object, which callers must test before use.
OrvexEngine::GameObject GameUIHandler::ResultScreen(const char* name) const {
    if (!resultGO)
        return {};
    const OrvexEngine::Transform screen =
        resultGO.transform().Find(std::string(kScreenPanel) + "/" + name + "(Clone)");
    return screen ? screen.gameObject() : OrvexEngine::GameObject{};
}

void GameUIHandler::OnRetryRaceFinish(int32_t popupType) {
    if (popupType != kPopupError)
        return;
    // Off until the retry fails again, so a result screen's own error pop-up does not retry.
    RemovePopupDelegate();
    RequestRaceResult();
}

// Handles an ended league first, then other failures, and only then changes the store. The order
// matters further down too: old balances are read before the update, and the store and rank table
// are updated before the result is shown.
void GameUIHandler::OnLeagueRaceResult(const gc_ls_player_league_race_finish_ans& ans) {
    const std::shared_ptr<player_answer_info>& header = ans.GetAnswerInfo();
    // A property reads as 0 when the answer has no header, and the steps below rely on that
    // default.
    const auto read = [&header](int16_t key) { return header != nullptr ? header->GetPropTable(key) : 0; };
    if (ans.GetResult() == kExpiredLeague) {
        // The league's new progress is stored before the reload begins, so the state already holds
        // it while the reload runs.
        if (LeagueState* league = LeagueManager::GetState())
            league->UpdateLeagueProgress(read(prop::league_progress));
        ReloadLeague();
        return;
    }
    if (!AnswerSucceeded(ans.GetResult()))
        return;
    // 0 means there is no achievement to report.
    if (const int32_t achievement = read(prop::google_achieve_no); achievement > 0)
        GoogleAchieveManager::SendAchievement(achievement);
    DataStore* store = DataManager::GetStore();
    const std::shared_ptr<player_money_info>& money = ans.GetMoneyInfo();
    // These must be read before UpdatePlayerMoneyInfo, or the gain would come out as 0. With 1200
    // coins stored and 1350 in the answer, the screen gets 150. Without money info the new value
    // equals the old one and the gain is 0.
    const int32_t oldCoin = store != nullptr ? store->playerCoin() : 0;
    const int32_t oldCoupon = store != nullptr ? store->playerCoupon() : 0;
    const int32_t newCoin = money != nullptr ? money->GetPropTable(prop::coin) : oldCoin;
    const int32_t newCoupon = money != nullptr ? money->GetPropTable(prop::gacha_point) : oldCoupon;
    const int32_t lastRaceTime = read(prop::last_race_time);
    if (store != nullptr) {
        // Each part of the answer is optional, and a missing one leaves that part of the store as
        // it was.
        if (ans.GetLevelInfo() != nullptr)
            store->UpdatePlayerLevelInfo(ans.GetLevelInfo()->GetPropTable());
        if (money != nullptr)
            store->UpdatePlayerMoneyInfo(money->GetPropTable());
        if (ans.GetCarTableInfo() != nullptr)
            store->UpdatePlayerCarInfoDic(ans.GetCarTableInfo()->GetCarTable());
    }
    if (LeagueState* league = LeagueManager::GetState();
        league != nullptr && ans.GetRankTableInfo() != nullptr)
        league->UpdateLeageuRankTable(*ans.GetRankTableInfo());
    // An empty time becomes 0; otherwise milliseconds turn into seconds, so 83450 gives 83.45.
    const float lastSeconds =
        Common::Util::IsEmptyRaceTime(lastRaceTime) ? 0.0f : static_cast<float>(lastRaceTime) / 1000.0f;
    // The two tables are passed as plain pointers that may be null. The answer owns them, so they
    // are good only while this call lasts.
    ShowLeagueRaceResult(oldCoin, newCoin, oldCoupon, newCoupon, lastSeconds,
                         read(prop::change_rank_condition), ans.GetRaceRankTableInfo().get(),
                         ans.GetRankTableInfo().get());
}

// Passes gains instead of balances to the page, as new minus old. Unlike the practice page, it
// gets both times in seconds.
void GameUIHandler::ShowLeagueRaceResult(int32_t oldCoin, int32_t newCoin, int32_t oldCoupon,
                                         int32_t newCoupon, float lastRaceTime, int32_t changeRankCondition,
                                         const player_league_race_rank_table_info* raceRankTable,
                                         const player_league_rank_table_info* rankTable) {
    const OrvexEngine::GameObject screen = ResultScreen("League");
    if (!screen)
        return;
    screen.SetActive(true);
    LeagueResultHandler* page = screen.GetComponent<LeagueResultHandler>();
    const std::shared_ptr<RaceData> race = RaceRecord();
    // The screen is already active by now, so without its handler or the race record it stays
    // visible with no result set.
    if (page == nullptr || race == nullptr)
        return;
    // The limited offer comes with the mission answers only.
    page->SetResult(0, race->raceTime.empty() ? 0.0f : race->raceTime[0], lastRaceTime, newCoin - oldCoin,
                    newCoupon - oldCoupon, raceRankTable, rankTable, changeRankCondition, nullptr, nullptr);
}

} // namespace Game
