// Assets/missions/Tests/MissionStageRoad.cpp
#include "Assets/missions/Tests/MissionStageRoad.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/MissionStagePrefab.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <memory>

namespace Game {
namespace {

using brask::protocol::gc_ls_player_stage_race_finish_ans;
using brask::protocol::gc_ls_player_stage_race_finish_req;
using brask::protocol::gc_ls_player_stage_race_start_ans;
using brask::protocol::gc_ls_player_stage_race_start_req;

// Taken from the class's public constant, so the stage clicked on the map, the stage checked by
// the tests and the stage sent in the race requests stay one number.
constexpr int16_t kStage = MissionStageRoad::kStage;
// Car, level and fuel go to the peer in HoldCar and again into the start requests. Change them
// here, so that what the peer holds and what the requests say still agree.
constexpr int16_t kCar = 1101;
constexpr int32_t kCarLevel = 1;
constexpr int32_t kCarFuel = 10;
constexpr int32_t kClientVersion = 80;
constexpr int32_t kRaceMilliseconds = 65000;

// The pairs are written in the order listed. Keys stay bare numbers, and the same number has to be
// used when an answer is read back, as with 732 in the race start and finish.
std::shared_ptr<brask::protocol::player_request_info> Header(std::initializer_list<std::pair<int16_t, int32_t>> keys) {
    auto header = brask::protocol::player_request_info::New();
    for (const auto& [key, value] : keys)
        header->SetPropTable(key, value);
    return header;
}

// Copies the answer's property table into a ValueMap and gives it to the data store. MoneySnapshot
// for the next request is taken after this, so a finish whose money is not kept would leave the
// next request with the old amounts.
void KeepMoney(const brask::protocol::player_money_info& info) {
    ValueMap money;
    for (const auto& [key, value] : info.GetPropTable())
        money.Set(key, value);
    DataManager::GetStore()->UpdatePlayerMoneyInfo(money);
}

// What the race's result keeps of a finish: the rank, the coupons paid, the money and the stage records.
void KeepFinish(const gc_ls_player_stage_race_finish_ans& ans) {
    // The answer has to carry its answer info, its money and both stage tables, since each is
    // dereferenced here. RunRace calls this after a success result.
    StageState& stage = *StageManager::GetState();
    PlayerDataManager* player = PlayerDataManager::get_instance();
    // Read before KeepMoney, because the reward is worked out as a difference: 3 points before and
    // 5 after give 2. Read after the update, the difference would be 0.
    const int32_t coupons = player->GetPlayerGachaPoint();
    stage.curStageRank = ans.GetAnswerInfo()->GetPropTable(504);
    KeepMoney(*ans.GetMoneyInfo());
    stage.m_stageClearRewardCouponDiff = player->GetPlayerGachaPoint() - coupons;
    stage.UpdatePlayerStageCurrentTable(*ans.GetStageCurTableInfo());
    stage.UpdatePlayerStageTable(*ans.GetStageTableInfo());
}

} // namespace

// Gives the stage's Go something to build in place of the garage: a root with an enabled, shown
// panel and nothing else. The root's name matters, since DestroyScreens looks for its clone as
// "DualGarage(Clone)". Returns null when the panel script can't be added.
Orvex::GameObject* MissionStageRoad::AddGaragePlaceholder(Orvex::DemoContent& prefab) {
    Orvex::GameObject* root = prefab.AddGameObject("DualGarage");
    Orvex::ScriptBehaviour* panel = prefab.AddScript(*root, kUIAssemblyName, "", "UIPanel");
    if (panel == nullptr)
        return nullptr;
    Orvex::DemoData::SetPanelShown(*panel);
    root->SetActive(true);
    panel->SetEnabled(true);
    return root;
}

// The progress and the car are set before the map opens, and the screen prefabs are registered
// before the click that asks for them. False means that the map did not open, the click was not
// taken or the screen did not come to stand.
bool MissionStageRoad::EnterStage(std::vector<int16_t> finished) {
    m_Scene.Progress().currentStage = kStage;
    // Stages 1 to 9 each get a record, so stage 10 follows an unbroken run of recorded stages.
    for (int16_t stage = 1; stage < kStage; ++stage)
        m_Scene.Progress().records[stage] = {1, 3};
    m_Scene.Progress().finishedRaces = std::move(finished);
    HoldCar();
    if (!m_Scene.Open())
        return false;
    m_Scene.Lobby().AddScreenPrefab("prefabs/uimission/missionstage", &Orvex::AddMissionStageScreenPrefab);
    m_Scene.Lobby().AddScreenPrefab("prefabs/uidualgarage/dualgarage", &AddGaragePlaceholder);
    return m_Scene.ClickStage(kStage) && Stands();
}

bool MissionStageRoad::Stands() {
    // The screen is looked up again at each check, as it may appear between two of them. The null
    // test has to come first, because enableClick is read through the same pointer.
    return m_Scene.Lobby().RunUntil([this] { return Stage() != nullptr && Stage()->enableClick; });
}

// The race is run first, while the old screen still stands, and a refused race leaves the flags
// and the screen untouched.
bool MissionStageRoad::BackFromRace(int16_t raceNo, int32_t position) {
    if (!RunRace(raceNo, position))
        return false;
    StageManager::GetState()->m_raceNo = raceNo;
    // Both flags have to be set before the reload, whose route back to the stage screen depends on
    // them.
    GameManager::isPlayMission = true;
    GameManager::needMissionAnimation = true;
    // The race's scene took the screen with the main scene's objects.
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(Stage()).gameObject());
    m_Scene.Lobby().ReloadMainScene();
    // The old screen was destroyed above, so a screen found now is the new one. This waits for the
    // middle panel and not for enableClick: a test that wants to press something next calls Stands
    // first.
    return m_Scene.Lobby().RunUntil([this] { return Stage() != nullptr && Stage()->m_goPanelMid.activeSelf(); });
}

// Two exchanges in order: the start's answer gives a key, and the finish sends it back.
bool MissionStageRoad::RunRace(int16_t raceNo, int32_t position) {
    // The callbacks write to these locals by reference while RunUntil runs, so they must outlive
    // both waits.
    int32_t serverKey = 0;
    bool started = false;
    NetSender<gc_ls_player_stage_race_start_req, gc_ls_player_stage_race_start_ans> start;
    start.GetReq()->SetRequestInfo(Header(
        {{724, kCarFuel}, {601, kStage}, {307, raceNo}, {211, 1}, {303, kCar}, {324, kCarLevel}, {628, 0}, {5, 1}}));
    start.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    start.Send([&](const std::shared_ptr<gc_ls_player_stage_race_start_ans>& ans) {
        started = ans->GetResult() == kResultSuccess;
        // An answer without info leaves the key at 0 instead of dereferencing null.
        serverKey = ans->GetAnswerInfo() != nullptr ? ans->GetAnswerInfo()->GetPropTable(732) : 0;
    });
    // A refused start leaves the flag false, so the refusal shows as this wait giving up, not as
    // an immediate return.
    if (!m_Scene.Lobby().RunUntil([&] { return started; }))
        return false;
    std::shared_ptr<gc_ls_player_stage_race_finish_ans> finished;
    NetSender<gc_ls_player_stage_race_finish_req, gc_ls_player_stage_race_finish_ans> finish;
    finish.GetReq()->SetRequestInfo(Header(
        {{3, 0}, {601, kStage}, {307, raceNo}, {211, 1}, {303, kCar}, {324, kCarLevel}, {360, 1},
         {361, kRaceMilliseconds}, {363, position}, {732, serverKey}, {102, kClientVersion}, {5, 1}}));
    finish.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    finish.Send([&](const std::shared_ptr<gc_ls_player_stage_race_finish_ans>& ans) { finished = ans; });
    // Any answer ends this wait and its result is judged afterwards, so a refused finish returns
    // at once. The left side also keeps a null answer from being dereferenced.
    if (!m_Scene.Lobby().RunUntil([&] { return finished != nullptr; }) || finished->GetResult() != kResultSuccess)
        return false;
    KeepFinish(*finished);
    return true;
}

void MissionStageRoad::HoldCar() {
    m_Scene.Lobby().Peer().Stage().SetCar(kCar, kCarLevel, kCarFuel);
}

// Same two steps as RunRace, but keyed by a mission number under 305 instead of the stage under
// 601, and with 363 fixed at 1 where RunRace sends the position. It keeps the money but updates no
// stage records; the answer is returned for the test to read.
std::shared_ptr<brask::protocol::gc_ls_player_mission_race_finish_ans>
MissionStageRoad::RunSpecialMissionRace(int16_t missionNo, int16_t raceNo) {
    using brask::protocol::gc_ls_player_mission_race_finish_ans;
    using brask::protocol::gc_ls_player_mission_race_finish_req;
    using brask::protocol::gc_ls_player_mission_race_start_ans;
    using brask::protocol::gc_ls_player_mission_race_start_req;
    int32_t serverKey = 0;
    bool started = false;
    NetSender<gc_ls_player_mission_race_start_req, gc_ls_player_mission_race_start_ans> start;
    start.GetReq()->SetRequestInfo(Header(
        {{724, kCarFuel}, {305, missionNo}, {307, raceNo}, {211, 1}, {201, 1}, {303, kCar}, {324, kCarLevel}, {5, 1}}));
    start.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    start.Send([&](const std::shared_ptr<gc_ls_player_mission_race_start_ans>& ans) {
        started = ans->GetResult() == kResultSuccess;
        serverKey = ans->GetAnswerInfo() != nullptr ? ans->GetAnswerInfo()->GetPropTable(732) : 0;
    });
    if (!m_Scene.Lobby().RunUntil([&] { return started; }))
        return nullptr;
    std::shared_ptr<gc_ls_player_mission_race_finish_ans> finished;
    NetSender<gc_ls_player_mission_race_finish_req, gc_ls_player_mission_race_finish_ans> finish;
    finish.GetReq()->SetRequestInfo(Header({{3, 0}, {305, missionNo}, {307, raceNo}, {201, 1}, {303, kCar},
                                            {324, kCarLevel}, {360, 1}, {361, kRaceMilliseconds}, {363, 1},
                                            {732, serverKey}, {5, 1}}));
    finish.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    finish.Send([&](const std::shared_ptr<gc_ls_player_mission_race_finish_ans>& ans) { finished = ans; });
    if (!m_Scene.Lobby().RunUntil([&] { return finished != nullptr; }) || finished->GetResult() != kResultSuccess)
        return nullptr;
    // The money the finish paid, as the race's result keeps it, so that the next request agrees.
    KeepMoney(*finished->GetMoneyInfo());
    return finished;
}

// Looked up by name at each call and never cached. A pointer kept across BackFromRace would refer
// to the destroyed screen, so ask again after it.
UIMissionStage* MissionStageRoad::Stage() const {
    const OrvexEngine::GameObject stage = m_Scene.Lobby().Find("MissionStage(Clone)");
    return stage ? stage.GetComponent<UIMissionStage>() : nullptr;
}

// A screen that was never made, or is already gone, is skipped, so this can be called however far
// the test got.
void MissionStageRoad::DestroyScreens() {
    for (const char* name : {"MissionStage(Clone)", "DualGarage(Clone)"})
        if (const OrvexEngine::GameObject screen = m_Scene.Lobby().Find(name))
            OrvexEngine::Object::DestroyImmediate(screen);
}

} // namespace Game
