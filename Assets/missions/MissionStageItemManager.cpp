// Assets/missions/MissionStageItemManager.cpp
#include "Assets/missions/MissionStageItemManager.h"

#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/MissionStageRecords.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using MissionStageRecords::ObjectOf;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Fills one race entry of the mission stage screen and plays its changes of state. The two
// Set...RaceInfo methods copy the race's values into a RaceDetails, and LoadThumbnail waits for
// the track's picture; its arrival runs ApplyRaceDetails, which fills the widgets and ends by
// setting the look for the state. The two animated states only prepare a starting look, so the
// matching Start method must be called afterwards. Each step of those chains lasts 0.3 seconds and
// names the method its finish calls. Clicks are passed up to the UIMissionStage above the entry.
constexpr float kChainSeconds = 0.3f;
// Height 0 with width kept: the disabled button folds down to this and the go button unfolds from
// it.
constexpr Orvex::Vector3Layout kFlat{1, 0, 1};
constexpr Orvex::Vector3Layout kWhole{1, 1, 1};
// The rank badge starts at twelve times its size and shrinks to kWhole as it fades in.
constexpr Orvex::Vector3Layout kBadgeStart{12, 12, 12};

void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

// Sprite names count from 0 while ranks count from 1, so rank 1 gives "ms_rank_0" and rank 3 gives
// "ms_rank_2".
std::string RankSprite(int32_t rank) {
    return "ms_rank_" + std::to_string(rank - 1);
}

// A template because stage races and special-mission races have different record types that answer
// the same property keys. The values are copied out, so the record need not outlive the call while
// the picture loads. A null record leaves the race's own fields as RaceDetails initialises them;
// number, rank, state and the special flag are set regardless.
template <typename Record>
MissionStageItemManager::RaceDetails ReadDetails(int32_t raceNo, const Record* raceInfo, int32_t rank,
                                                 int32_t state, bool specialMission) {
    MissionStageItemManager::RaceDetails details;
    details.raceNo = raceNo;
    if (raceInfo != nullptr) {
        details.modeNo = raceInfo->GetPropTable(prop::mode_no);
        details.trackNo = raceInfo->GetPropTable(prop::track_no);
        details.weather = raceInfo->GetPropTable(prop::weather);
        details.road = raceInfo->GetPropTable(prop::road);
        details.direction = raceInfo->GetPropTable(prop::direction);
        details.lap = raceInfo->GetPropTable(prop::lap);
        details.recommendGrade = raceInfo->GetPropTable(prop::recommend_grade);
        details.recommendLevel = raceInfo->GetPropTable(prop::recommend_level);
        details.hurdle = raceInfo->GetPropTable(prop::hurdle);
    }
    details.rank = rank;
    details.state = state;
    details.specialMission = specialMission;
    return details;
}

// complete_count (358) of the player's record of the stage shown, 0 without one.
int32_t StageCompleteCount() {
    const StageState* stage = StageManager::GetState();
    if (stage == nullptr || stage->m_player_stage_table == nullptr)
        return 0;
    std::shared_ptr<brask::protocol::player_stage_info> record;
    // A lookup that succeeds but hands back a null record counts as no record too.
    if (!stage->m_player_stage_table->GetStageTable(static_cast<int16_t>(stage->m_stageNo), record) || !record)
        return 0;
    return record->GetPropTable(prop::complete_count);
}

// A tween of the class added anew to the object, from and to, its finish calling the method.
template <typename Tween, typename Value>
Tween* AddTween(const GameObject& object, Value from, Value to, Orvex::ScriptBehaviourLayout* owner,
                const char* finished) {
    // An empty object ends the chain here: no tween is made, so the step its finish would have
    // called does not run.
    if (!object)
        return nullptr;
    Tween* tween = object.AddComponent<Tween>();
    if (tween == nullptr)
        return nullptr;
    tween->from = from;
    tween->to = to;
    tween->duration = kChainSeconds;
    // The next step is called by name, so a method passed here must also stand in the ORVEX_METHOD
    // list at the end of the file. A null name makes this tween the last of its chain.
    if (finished != nullptr)
        EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(owner), finished, true);
    tween->PlayForward();
    return tween;
}

void ShowGoButton(const GameObject& button, bool on) {
    Show(button, on);
    // The collider follows the button's visibility, and is looked up only when there is a button
    // object to ask.
    if (const OrvexEngine::Collider collider = button ? button.collider() : OrvexEngine::Collider())
        collider.enabled(on);
}

// The stage screen's component sits exactly three parents above an entry, so moving the entry to
// another depth in the hierarchy breaks both buttons. Fewer than three parents, or no such
// component there, gives null and the click does nothing.
UIMissionStage* StageScreenAbove(const GameObject& entry) {
    OrvexEngine::Transform above = entry ? entry.transform() : OrvexEngine::Transform();
    for (int step = 0; step < 3 && above; ++step)
        above = above.parent();
    return above ? above.gameObject().GetComponent<UIMissionStage>() : nullptr;
}

} // namespace

void MissionStageItemManager::Construct() {
    // No race yet; either Set...RaceInfo method replaces it.
    m_raceNo = -1;
}

bool MissionStageItemManager::IsNewTrack(int32_t trackNo) {
    const RankData* records = RankData::get_instance();
    return records != nullptr && records->GetMissionIsNewTrackTable(trackNo);
}

// Not a coroutine itself: the race number, new mark and reset button are set during the call, and
// only the returned LoadThumbnail part runs over time. A null current_info means rank 0.
Orvex::ManagedCoroutine MissionStageItemManager::SetMissionRaceInfo(
    int32_t raceNo, const brask::protocol::game_stage_race_info* raceInfo,
    const brask::protocol::player_stage_current_info* current_info, ItemState state) {
    m_raceNo = raceNo;
    const int32_t rank = current_info != nullptr ? current_info->GetPropTable(prop::achieve_no) : 0;
    const RaceDetails details = ReadDetails(raceNo, raceInfo, rank, state, false);
    // The new mark needs both a stage the player has not yet completed and a track the records
    // call new. It is only switched on here, not off.
    if (StageCompleteCount() == 0 && IsNewTrack(details.trackNo))
        ShowWidget(m_spNew, true);
    const StageState* stage = StageManager::GetState();
    // The reset button belongs to the entry whose race number is the stage's last ranked one, and
    // is hidden when there is no stage state.
    Show(m_goReset, stage != nullptr && raceNo == stage->m_curLastRankedRaceNo);
    return LoadThumbnail(details);
}

// Works as SetMissionRaceInfo does, but without the new mark or reset button; the final true makes
// ApplyRaceDetails read the special mission's condition table.
Orvex::ManagedCoroutine MissionStageItemManager::SetSpMissionRaceInfo(
    int32_t raceNo, const brask::protocol::game_mission_race_info* raceInfo,
    const brask::protocol::player_mission_progress_race_info* current_info, ItemState state) {
    m_raceNo = raceNo;
    const int32_t rank = current_info != nullptr ? current_info->GetPropTable(prop::achieve_no) : 0;
    Show(m_goReset, false);
    return LoadThumbnail(ReadDetails(raceNo, raceInfo, rank, state, true));
}

// The details are taken by value because the callers' copies are gone by the time the coroutine
// resumes.
Orvex::ManagedCoroutine MissionStageItemManager::LoadThumbnail(RaceDetails details) {
    const OrvexEngine::ScriptBehaviour self(this);
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance()) {
        OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([self, details](OrvexEngine::Texture2D texture) {
            // The picture arrives later, so both the entry and the texture are tested first; if
            // either is missing, ApplyRaceDetails does not run.
            if (self && texture)
                static_cast<MissionStageItemManager*>(self.GetLayout())->ApplyRaceDetails(details, texture);
        });
        // Track 12 asks for "league_stage_12_s".
        const std::string name = "league_stage_" + std::to_string(details.trackNo) + "_s";
        co_yield WaitForCoroutine(self, bundles->LoadTexture(Orvex::ManagedStringFromUTF8("TrackThumbnail"),
                                                             Orvex::ManagedStringFromUTF8(name.c_str()), loaded));
    }
    // Raised after the wait, and also when there is no bundle manager or no picture came, so a
    // subscriber counting entries still gets its call. The field is cleared before the call: each
    // subscription is used once, and a handler added during the call is kept for the next load.
    if (onItemReady != nullptr) {
        OnItemReady* ready = onItemReady;
        onItemReady = nullptr;
        ready->Invoke();
    }
}

void MissionStageItemManager::ApplyRaceDetails(const RaceDetails& details, OrvexEngine::Texture2D texture) {
    if (m_txTrackThumb != nullptr) {
        ShowWidget(m_txTrackThumb, true);
        // Each entry gets a material of its own, so setting its texture does not change the
        // picture of another entry.
        m_txTrackThumb->material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        if (m_txTrackThumb->material)
            m_txTrackThumb->material.mainTexture(texture);
    }
    // Grades count from 1 and sprites from 0: grade 1 shows "popup_c0".
    SetSprite(m_spCarRecomGrade, "popup_c" + std::to_string(details.recommendGrade - 1));
    SetLabel(m_lbCarRecomLvCnt, std::to_string(details.recommendLevel));
    const StageState* stage = StageManager::GetState();
    // A race number is looked up in the table of its own kind, since stage and special-mission
    // conditions are held apart.
    const std::shared_ptr<brask::protocol::game_each_race_condition_table_info> conditions =
        stage == nullptr ? nullptr
                         : (details.specialMission ? stage->get_specialMissionRaceConTable() : stage->m_raceConTable);
    std::shared_ptr<brask::protocol::game_race_condition_table_info> condition;
    // Without a condition the work ends here, with only the picture and the recommended car filled
    // in; the track and mission labels, the icons and the state's look keep what they had.
    if (conditions == nullptr || !conditions->GetRaceConditionTable(static_cast<int16_t>(details.raceNo), condition) ||
        !condition)
        return;
    int32_t goal = 0;
    // Only modes 1 and 4 read a goal, from condition 1; the others pass 0 to the subject text.
    if (details.modeNo == 1 || details.modeNo == 4)
        condition->GetConditionTable(1, goal);
    SetLabel(m_lbTrackName,
             GarageDataManager::GetTrackName(details.trackNo, details.direction, details.weather, details.hurdle));
    SetLabel(m_lbTrackLapCnt, std::to_string(details.lap));
    SetLabel(m_lbMissionMode, Localization::Localize("MISSION_CODE_" + std::to_string(details.modeNo)));
    SetLabel(m_lbMissionDetail, StageManager::GetMissionModeSubject(details.modeNo, goal, details.lap));
    ShowWidget(m_spHurdle, details.hurdle == 1);
    ShowRoadAndWeather(details.road, details.weather);
    SetMissionStageAnimation(static_cast<ItemState>(details.state), details.rank);
}

void MissionStageItemManager::ShowRoadAndWeather(int32_t road, int32_t weather) {
    // Road is used as an index below, so a value outside 1 to 3 leaves the icons as they are.
    if (road < 1 || road > 3)
        return;
    struct Icons {
        const char* left;
        const char* right;
    };
    // By road, then dry, rain and any other weather.
    static constexpr Icons kIcons[3][3] = {
        {{"comm_trac_m_info3", "comm_trac_m_info6"}, {"comm_trac_m_info1", "comm_trac_m_info6"},
         {"comm_trac_m_info6", "comm_trac_m_info6"}},
        {{"comm_trac_m_info2", "comm_trac_m_info6"}, {"comm_trac_m_info0", "comm_trac_m_info6"},
         {"comm_trac_m_info6", "comm_trac_m_info6"}},
        {{"comm_trac_m_info3", "comm_trac_m_info2"}, {"comm_trac_m_info1", "comm_trac_m_info0"}, {"", ""}},
    };
    // Weather 1 takes the dry column and 2 the rain column. Road 3 in weather 2 reads
    // kIcons[2][1]: "comm_trac_m_info1" on the left, "comm_trac_m_info0" on the right.
    const int32_t column = weather == 1 ? 0 : weather == 2 ? 1 : 2;
    const Icons& icons = kIcons[road - 1][column];
    SetSprite(m_spMapAttribLeft, icons.left);
    SetSprite(m_spMapAttribRight, icons.right);
    ShowWidget(m_spMapAttribLeft, true);
    ShowWidget(m_spMapAttribRight, true);
    // Weather other than dry or rain leaves the rain sprite unchanged.
    if (column < 2)
        ShowWidget(m_spRain, column == 1);
}

// The badge has no field of its own: it is the widget on the parent of m_spResultRankBg, so that
// sprite must stay its direct child. Gives null when the sprite, parent or widget is missing.
UIWidget* MissionStageItemManager::RankBadge() const {
    const GameObject background = ObjectOf(m_spResultRankBg);
    const OrvexEngine::Transform parent = background ? background.transform().parent() : OrvexEngine::Transform();
    return parent ? parent.gameObject().GetComponent<UIWidget>() : nullptr;
}

void MissionStageItemManager::SetMissionStageAnimation(ItemState state, int32_t rank) {
    // This range test relies on NEED_ANIMATION_CLEARED being the first and DISABLE the last of the
    // states handled here; a state added outside them would be ignored.
    if (state < NEED_ANIMATION_CLEARED || state > DISABLE)
        return;
    const bool needCleared = state == NEED_ANIMATION_CLEARED;
    const bool needTurnOn = state == NEED_ANIMATION_TURN_ON;
    const bool cleared = state == CLEARED;
    ShowWidget(m_spStageBgOn, needCleared || needTurnOn || state == TURN_ON);
    // Shown but fully transparent, ready for StartTurnOnRaceAnimation to fade it in from 0.
    if (needTurnOn && m_spStageBgOn != nullptr)
        m_spStageBgOn->set_alpha(0.0f);
    // Stays under both animated states: after clearing it is what remains once the lit background
    // fades, and before turning on it stands in until StartDisableButtonEffect hides it.
    ShowWidget(m_spStageBgClear, needCleared || needTurnOn || cleared);
    if (needTurnOn)
        Show(ObjectOf(m_spStageBgClear).transform().Find("Sprite_check").gameObject(), false);
    ShowWidget(m_spStageBgDisable, state == DISABLE);
    ShowGoButton(m_goButtonGo, needTurnOn || state == TURN_ON);
    // The go button is already active but folded flat, so it stays out of sight until
    // StartGoButtonEffect unfolds it.
    if (needTurnOn && m_goButtonGo)
        m_goButtonGo.transform().localScale(kFlat);
    ShowWidget(m_spButtonDisable, needCleared || needTurnOn || state == DISABLE);
    if (needCleared || needTurnOn)
        ShowWidget(m_spButtonGoBg, needTurnOn);
    // A race just cleared keeps its badge hidden, as StartCompleteRankEffect brings it in; the
    // rank sprite inside is switched on now so that it appears with the badge.
    ShowWidget(RankBadge(), cleared);
    if (needCleared)
        ShowWidget(m_spResultRank, true);
    if (needCleared || needTurnOn || cleared)
        SetSprite(m_spResultRank, RankSprite(rank));
    // First place changes the background sprite; other ranks keep the one already set.
    if ((needCleared || cleared) && rank == 1)
        SetSprite(m_spResultRankBg, "add_ms_btn_rank");
}

// Expects the look of NEED_ANIMATION_CLEARED. The lit background fades out, then the badge drops
// in, so the sound comes about 0.6 seconds after the start.
void MissionStageItemManager::StartRaceCompleteAnimation() {
    AddTween<TweenAlpha>(ObjectOf(m_spStageBgOn), 1.0f, 0.0f, this,
                         ScriptMethodName<&MissionStageItemManager::StartCompleteRankEffect>());
}

void MissionStageItemManager::StartCompleteRankEffect() {
    UIWidget* badge = RankBadge();
    if (badge == nullptr)
        return;
    // Made transparent before it is shown, so the badge does not flash at full strength before its
    // tweens begin.
    badge->set_alpha(0.0f);
    const GameObject object = ObjectOf(badge);
    Show(object, true);
    // Tweens already on the badge are reused, unlike AddTween, which adds a new one at each call.
    TweenScale* scale = UITools::AddMissingComponent<TweenScale>(object);
    TweenAlpha* alpha = UITools::AddMissingComponent<TweenAlpha>(object);
    if (scale == nullptr || alpha == nullptr)
        return;
    scale->from = kBadgeStart;
    scale->to = kWhole;
    alpha->from = 0.0f;
    alpha->to = 1.0f;
    scale->duration = alpha->duration = kChainSeconds;
    // Only the fade carries the finish call; both tweens last equally long, so the sound plays
    // once, as the badge lands.
    EventDelegate::Add(alpha->onFinished, OrvexEngine::ScriptBehaviour(this),
                       ScriptMethodName<&MissionStageItemManager::PlayCompleteRankSound>(), true);
    scale->PlayForward();
    alpha->PlayForward();
}

void MissionStageItemManager::PlayCompleteRankSound() {
    UISoundEffectPlayer::PlayClip(EffectName::RANK_PANEL);
}

// Expects the look of NEED_ANIMATION_TURN_ON. Three steps of 0.3 seconds follow one another: the
// background fades in, the disabled button folds, the go button unfolds.
void MissionStageItemManager::StartTurnOnRaceAnimation() {
    AddTween<TweenAlpha>(ObjectOf(m_spStageBgOn), 0.0f, 1.0f, this,
                         ScriptMethodName<&MissionStageItemManager::StartDisableButtonEffect>());
}

void MissionStageItemManager::StartDisableButtonEffect() {
    ShowWidget(m_spStageBgClear, false);
    AddTween<TweenScale>(ObjectOf(m_spButtonDisable), kWhole, kFlat, this,
                         ScriptMethodName<&MissionStageItemManager::StartGoButtonEffect>());
}

// Runs once the disabled button is flat, so the two buttons are not seen overlapping; with no
// finish method, the chain ends here.
void MissionStageItemManager::StartGoButtonEffect() {
    UISoundEffectPlayer::PlayClip(EffectName::RACE_GO);
    AddTween<TweenScale>(m_goButtonGo, kFlat, kWhole, this, nullptr);
}

void MissionStageItemManager::OnStartButtonClicked() {
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    // The entry's own object goes along so that the screen can tell which race was chosen.
    if (UIMissionStage* screen = StageScreenAbove(self))
        screen->OnStartButtonClicked(self);
}

void MissionStageItemManager::OnResetButtonClicked() {
    if (UIMissionStage* screen = StageScreenAbove(OrvexEngine::ScriptBehaviour(this).gameObject()))
        screen->OnRaceResetClicked();
}

// The delegate type is defined before the class, whose onItemReady field and its add and remove
// methods use it. The race number and the event are plain fields, set while running, whereas the
// widgets are serialized ones. The methods listed last are those reached by name, from tween
// finishes and button clicks, so renaming one means changing its entry here as well.
ORVEX_SCRIPT_CLASS(MissionStageItemManager) {
    DefineDelegate<OnItemReady>(image, nameSpace, "OnItemReady");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MissionStageItemManager")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(m_spStageBgClear)
        ORVEX_SERIALIZED_FIELD(m_spStageBgOn)
        ORVEX_SERIALIZED_FIELD(m_spStageBgDisable)
        ORVEX_SERIALIZED_FIELD(m_spMapAttribLeft)
        ORVEX_SERIALIZED_FIELD(m_spMapAttribRight)
        ORVEX_SERIALIZED_FIELD(m_lbTrackName)
        ORVEX_SERIALIZED_FIELD(m_lbTrackLapCnt)
        ORVEX_SERIALIZED_FIELD(m_lbTrackLap)
        ORVEX_SERIALIZED_FIELD(m_txTrackThumb)
        ORVEX_SERIALIZED_FIELD(m_spHurdle)
        ORVEX_SERIALIZED_FIELD(m_spRain)
        ORVEX_SERIALIZED_FIELD(m_spNew)
        ORVEX_SERIALIZED_FIELD(m_lbMissionMode)
        ORVEX_SERIALIZED_FIELD(m_lbMissionDetail)
        ORVEX_SERIALIZED_FIELD(m_spCarRecomGrade)
        ORVEX_SERIALIZED_FIELD(m_lbCarRecomLvCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCarRecomLv)
        ORVEX_SERIALIZED_FIELD(m_lbCarRecom)
        ORVEX_SERIALIZED_FIELD(m_spButtonDisable)
        ORVEX_SERIALIZED_FIELD(m_goButtonGo)
        ORVEX_SERIALIZED_FIELD(m_spButtonGoBg)
        ORVEX_SERIALIZED_FIELD(m_spResultRankBg)
        ORVEX_SERIALIZED_FIELD(m_spResultRank)
        ORVEX_SERIALIZED_FIELD(m_goReset)
        ORVEX_FIELD(m_raceNo)
        ORVEX_FIELD(onItemReady)
        .Method<&Self::get_raceNo>("get_raceNo", kScriptProperty)
        .Method<&Self::add_onItemReady>("add_onItemReady", kScriptProperty)
        .Method<&Self::remove_onItemReady>("remove_onItemReady", kScriptProperty)
        ORVEX_METHOD(StartRaceCompleteAnimation)
        ORVEX_METHOD(StartTurnOnRaceAnimation)
        ORVEX_METHOD(StartCompleteRankEffect)
        ORVEX_METHOD(PlayCompleteRankSound)
        ORVEX_METHOD(StartDisableButtonEffect)
        ORVEX_METHOD(StartGoButtonEffect)
        ORVEX_METHOD(OnStartButtonClicked)
        ORVEX_METHOD(OnResetButtonClicked);
}

} // namespace Game
