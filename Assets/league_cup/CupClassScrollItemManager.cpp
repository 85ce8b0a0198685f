// Assets/league_cup/CupClassScrollItemManager.cpp
#include "Assets/league_cup/CupClassScrollItemManager.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
using Common::Util;
using CupWidgets::SetSprite;
using CupWidgets::SetText;
using CupWidgets::Show;

// Fills and drives one item of a list of cup classes: its sprites, labels, timer, rank and click
// message. A fill coroutine for a basic cup, an expert cup or a history record reads the record,
// sets the widgets, waits for the track thumbnail, binds the click and raises onItemReady. The two
// cup fills also choose a locked, not-joined or joined look and leave the cup's terms in m_triger,
// where SetCarAttrib and SetSelectedState read them. m_closeTime feeds the clock, which a cup fill
// starts and OnEnable restarts.
constexpr const char* kUpArrow = "comm_rank_up";
constexpr const char* kDownArrow = "comm_rank_down";

// The item-type pictures of costs and rewards; null for another type.
const char* ItemPicture(int32_t itemType) {
    switch (itemType) {
    case 314:
        return "comm_class_cup";
    case 315:
        return "comm_class_coin";
    case 320:
        return "comm_class_coupon";
    default:
        return nullptr;
    }
}

// A type without a picture leaves the sprite as it was instead of clearing it.
void SetItemPicture(UISprite* sprite, int32_t itemType) {
    if (const char* picture = ItemPicture(itemType))
        SetSprite(sprite, picture);
}

PlayerDataManager* Player() {
    DataManager* data = DataManager::get_instance();
    return data != nullptr ? data->GetPlayerManager() : nullptr;
}

// Without player data the level is 0, so any cup with a level limit above 0 fills as locked.
int32_t PlayerLevel() {
    PlayerDataManager* player = Player();
    return player != nullptr ? player->GetPlayerLevel() : 0;
}


} // namespace

// Hides what only a fill or a selection can give a meaning to, such as the timer, the date and the
// selection line.
void CupClassScrollItemManager::Awake() {
    Show(m_spSelectedLine, false);
    Show(m_spTimerBgHistory, false);
    Show(m_spTimerBgNormal, false);
    Show(m_spSendClock, false);
    Show(m_lbDate, false);
    if (m_trLockerPivot != nullptr)
        OrvexEngine::ScriptBehaviour(m_trLockerPivot).enabled(false);
    // Null when the object carries no such component, hence the checks wherever m_triger is used.
    m_triger = OrvexEngine::ScriptBehaviour(this).GetComponent<CupClassScrollItemTriger>();
    m_closeTime = 0;
    Show(m_spPrizeIcon, false);
}

// Restarts the clock of an item that was filled before it was enabled again. A close time of 0,
// set in Awake, means that no fill has supplied one yet.
void CupClassScrollItemManager::OnEnable() {
    if (m_closeTime == 0)
        return;
    StartClock();
}

// Needs m_closeTime to be set first: the hour and minute texts and the send clock's animation both
// work from it. An item without a SendClockManager gets the texts alone.
void CupClassScrollItemManager::StartClock() {
    const OrvexEngine::ScriptBehaviour self(this);
    self.StartCoroutine(RefreshCloseTime().ToManagedObject());
    SendClockManager* clock = m_spSendClock != nullptr
                                  ? OrvexEngine::ScriptBehaviour(m_spSendClock).GetComponent<SendClockManager>()
                                  : nullptr;
    if (clock != nullptr)
        self.StartCoroutine(clock->StartSendClockAnimation(m_closeTime).ToManagedObject());
}

// Runs to its end without yielding, so the texts are written once per StartClock and do not count
// down by themselves. A gap of 2 hours and 5 minutes reads "2h" and "5m".
Orvex::ManagedCoroutine CupClassScrollItemManager::RefreshCloseTime() {
    int32_t hour = 0;
    int32_t min = 0;
    Util::GetCurTimeGapHourAndMin(m_closeTime, hour, min);
    SetText(m_lbHoure, std::to_string(hour) + "h");
    SetText(m_lbMinuite, std::to_string(min) + "m");
    Show(m_lbHoure, true);
    Show(m_lbMinuite, true);
    Show(m_spTimerBgNormal, true);
    co_return;
}

// Picks the two track pictures and the rain mark from the road and the weather, then lights a
// suite mark for each side that one of the player's cars suits. A road outside 1 to 3 only turns
// the suite marks off.
void CupClassScrollItemManager::SetCarAttrib(int32_t road, int32_t weather) {
    // The loop at the end only ever turns these marks on, so they must go off before any early
    // return, or a refilled item would keep the last cup's marks.
    Show(m_spSuite_Left, false);
    Show(m_spSuite_Right, false);
    if (road < 1 || road > 3)
        return;
    // One outcome of the choice below. A mark of 0 means that side has no car property to look
    // for, so its suite mark stays hidden.
    struct Row {
        const char* left;
        const char* right;
        int rain; // 1 shown, 0 hidden, -1 unchanged
        int16_t leftMark;
        int16_t rightMark;
    };
    // Stays in force for road 1 or 2 when the weather is neither 1 nor 2; the rain mark is then
    // left as it was.
    Row row{"comm_trac_m_info6", "comm_trac_m_info6", -1, 0, 0};
    const bool rain = weather == 2;
    const bool dry = weather == 1;
    // Road 3 fills both sides, while 2 and 1 fill the left one only. Road 2 with weather 2, for
    // example, gives info0 on the left, info6 on the right, the rain mark shown, and
    // offroadrain_spec as the only property to look for.
    if (road == 3) {
        if (rain)
            row = {"comm_trac_m_info1", "comm_trac_m_info0", 1, prop::onroadrain_spec, prop::offroadrain_spec};
        else if (dry)
            row = {"comm_trac_m_info3", "comm_trac_m_info2", 0, prop::onroad_spec, prop::offroad_spec};
        else
            row = {"", "", -1, 0, 0};
    } else if (road == 2) {
        if (rain)
            row = {"comm_trac_m_info0", "comm_trac_m_info6", 1, prop::offroadrain_spec, 0};
        else if (dry)
            row = {"comm_trac_m_info2", "comm_trac_m_info6", 0, prop::offroad_spec, 0};
    } else {
        if (rain)
            row = {"comm_trac_m_info1", "comm_trac_m_info6", 1, prop::onroadrain_spec, 0};
        else if (dry)
            row = {"comm_trac_m_info3", "comm_trac_m_info6", 0, prop::onroad_spec, 0};
    }
    SetSprite(m_spTrackAttrib_Left, row.left);
    SetSprite(m_spTrackAttrib_Right, row.right);
    Show(m_spTrackAttrib_Left, true);
    Show(m_spTrackAttrib_Right, true);
    if (row.rain >= 0)
        Show(m_spRain, row.rain == 1);
    // The fill must have stored the cup's car grade in m_triger before this call; FillCupCommon
    // keeps that order.
    const int32_t grade = m_triger != nullptr ? m_triger->m_limitCarGrade : 0;
    if (!CupManagerState::IsCarGradeLimitPassed(grade))
        return;
    const DataStore* store = DataManager::GetStore();
    GarageDataManager* garage = GarageDataManager::get_instance();
    if (store == nullptr || garage == nullptr)
        return;
    for (const auto& [carNo, car] : store->playerCarDictionary) {
        // A car's grade is its number divided by 1000, so car 3012 has grade 3. Cars of other
        // grades, or without garage info, do not count.
        const std::shared_ptr<brask::protocol::game_car_info> info = garage->GetGameCarInfo(carNo);
        if (info == nullptr || grade != carNo / 1000)
            continue;
        // One car with the property at 1 is enough for a side. The loop goes on because another
        // car may light the other side.
        if (row.leftMark != 0 && info->GetPropTable(row.leftMark) == 1)
            Show(m_spSuite_Left, true);
        if (row.rightMark != 0 && info->GetPropTable(row.rightMark) == 1)
            Show(m_spSuite_Right, true);
    }
}

// Sets the number, the row of pips and the copy in m_triger that SetSelectedState later reads to
// decide on the retry button.
void CupClassScrollItemManager::SetRemainChance(int32_t remainChance) {
    // Only hides the button. With no chances left it stays as it was, since showing it also
    // depends on the cup's cost and reward types.
    if (remainChance >= 1)
        Show(m_goRetryButton, false);
    if (m_triger != nullptr)
        m_triger->m_remainChance = remainChance;
    SetText(m_lbRemainCnt, std::to_string(remainChance));
    if (m_splRemainParts == nullptr)
        return;
    // Pips light from the first one on: with 2 chances and 3 pips, indexes 0 and 1 pass the test
    // and index 2 is hidden.
    int32_t at = 0;
    for (UISprite* pip : *m_splRemainParts)
        Show(pip, at++ < remainChance);
}

namespace {

// The player's own row of a rank table: its remaining chances, rank and race time; zeros without one.
template <typename Table>
void OwnRow(const Table* table, int32_t& remainChance, int32_t& rank, int32_t& raceTime) {
    // Zeroed first, so that a null table and a table without the player's row give the same
    // answer.
    remainChance = rank = raceTime = 0;
    if (table == nullptr)
        return;
    for (const auto& [key, row] : table->GetRankTable()) {
        // Null rows are skipped, and the search ends at the first row that carries the player's
        // number.
        if (row == nullptr || brask::protocol::PlayerNumber::OfRow(*row) != AuthConnector::playerID)
            continue;
        remainChance = row->GetPropTable(prop::remain_chance);
        rank = row->GetPropTable(prop::race_rank);
        raceTime = row->GetPropTable(prop::race_time);
        return;
    }
}

// The joined display shared by basic and expert cups, which differ in the table type and in the
// RankData method passed as remember. That method is given the present rank and time and hands
// back the last ones, from which RankChange works out the movement.
template <typename Table, typename Remember>
void ShowJoined(CupClassScrollItemManager& item, int32_t classNo, int32_t cupNo, const Table* table, Remember remember) {
    int32_t remainChance = 0, rank = 0, raceTime = 0;
    OwnRow(table, remainChance, rank, raceTime);
    int32_t lastRank = 0, lastRaceTime = 0;
    (RankData::get_instance()->*remember)(cupNo, classNo, AuthConnector::playerID, rank, raceTime, lastRank, lastRaceTime);
    // Without a table there is nothing to compare, and 0 hides the arrow below.
    const int32_t diff = table != nullptr ? CupWidgets::RankChange(*table, rank, lastRank, lastRaceTime) : 0;
    item.SetRemainChance(remainChance);
    Show(item.m_lbRankNum, true);
    // A player who has joined but has no race time yet gets a dash and no arrow, whatever rank the
    // row holds.
    if (Util::IsEmptyRaceTime(raceTime)) {
        SetText(item.m_lbRankNum, "-");
        Show(item.m_spRankArrow, false);
        return;
    }
    SetText(item.m_lbRankNum, std::to_string(rank));
    if (diff == 0) {
        Show(item.m_spRankArrow, false);
        return;
    }
    // The sign goes into the arrow and the size into the text: a change of -3 shows the down arrow
    // with "3".
    SetSprite(item.m_spRankArrow, diff >= 1 ? kUpArrow : kDownArrow);
    Show(item.m_spRankArrow, true);
    SetText(item.m_lbRankDiff, std::to_string(std::abs(diff)));
}

} // namespace

void CupClassScrollItemManager::SetJoinedInfo(
    int32_t classNo, int32_t cupNo, const std::shared_ptr<brask::protocol::player_cup_rank_table_info>& table) {
    ShowJoined(*this, classNo, cupNo, table.get(), &RankData::CupClassRankData);
}

void CupClassScrollItemManager::SetExpertJoinedInfo(
    int32_t classNo, int32_t cupNo, const std::shared_ptr<brask::protocol::player_expert_cup_rank_table_info>& table) {
    ShowJoined(*this, classNo, cupNo, table.get(), &RankData::ExpertCupClassRankData);
}

// Finds the object that receives the item's clicks, exactly three levels up. With fewer ancestors
// the walk ends on a null transform and the answer is an empty object, so moving the item within
// the hierarchy changes or loses the receiver.
GameObject CupClassScrollItemManager::Screen() const {
    OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(const_cast<CupClassScrollItemManager*>(this)).transform();
    for (int up = 0; up < 3 && at; ++up)
        at = at.parent();
    return at ? at.gameObject() : GameObject();
}

// Turns a filled item into the selected one: rank and chances replace the prize, and the timer and
// clock are shown. The close time is only stored here; the clock itself is started by StartClock.
void CupClassScrollItemManager::SetSelectedState(int32_t closeTime) {
    const ExpertCupManager* expert = ExpertCupManager::get_instance();
    Show(m_spJoined, true);
    // Expert cups show no class shield, just as their fill hides it.
    Show(m_spClassShield, !(expert != nullptr && expert->isExpertCup));
    Show(m_lbTrackName, true);
    Show(m_lbLapCnt, true);
    Show(m_lbLap, true);
    Show(m_goLocked, false);
    Show(m_goPrizeInfo, false);
    Show(m_goRankInfo, true);
    Show(m_goChanceCounter, true);
    Show(m_spSelectedLine, true);
    Show(m_spTimerBgHistory, false);
    Show(m_spSendClock, true);
    Show(m_spTimerBgNormal, true);
    m_closeTime = closeTime;
    const OrvexEngine::ScriptBehaviour self(this);
    // With its collider off, the selected item is no longer hit by clicks.
    if (const OrvexEngine::BoxCollider box = self.GetComponent<OrvexEngine::BoxCollider>())
        box.enabled(false);
    if (m_triger == nullptr)
        return;
    // Relies on the fill and SetRemainChance having written m_triger. The button appears only with
    // no chances left and with both cost and reward of type 314. The basic fill writes 320 as the
    // reward type, so after it this branch is not taken.
    if (m_triger->m_remainChance != 0) {
        Show(m_goRetryButton, false);
    } else if (m_triger->m_classRewardType == 314 && m_triger->m_classCostType == 314) {
        Show(m_goRetryButton, true);
        // A click on the retry button goes to the same receiver as a click on the item.
        if (UIButtonMessage* message = m_goRetryButton ? m_goRetryButton.GetComponent<UIButtonMessage>() : nullptr) {
            message->target = Screen();
            message->functionName = Orvex::ManagedStringFromUTF8("OnRetryButtonClicked");
        }
    }
}

// The selected look of a past cup: the date stands where a running cup has its timer and clock,
// and there are no chances or retry.
void CupClassScrollItemManager::SetSelectedHistoryState() {
    Show(m_spJoined, false);
    Show(m_spClassShield, true);
    Show(m_lbTrackName, true);
    Show(m_lbLapCnt, true);
    Show(m_lbLap, true);
    Show(m_goLocked, false);
    Show(m_goPrizeInfo, false);
    Show(m_goRankInfo, true);
    Show(m_goChanceCounter, false);
    Show(m_spSelectedLine, true);
    Show(m_lbDate, true);
    Show(m_goRetryButton, false);
    Show(m_spTimerBgHistory, true);
    Show(m_spSendClock, false);
    Show(m_spTimerBgNormal, false);
    if (const OrvexEngine::BoxCollider box = OrvexEngine::ScriptBehaviour(this).GetComponent<OrvexEngine::BoxCollider>())
        box.enabled(false);
}

// Shows the item as joined before there is any result: a dash for the rank and no arrow.
void CupClassScrollItemManager::SetJoinedState() {
    Show(m_spJoined, true);
    Show(m_goRankInfo, true);
    Show(m_spRankArrow, false);
    SetText(m_lbRankNum, "-");
    Show(m_goPrizeInfo, false);
    Show(m_goChanceCounter, true);
    Show(m_spCostInfo, false);
    Show(m_goRetryButton, false);
    const OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(this).transform();
    OrvexEngine::Vector3 position = at.localPosition();
    // Added to the present position, so it builds up: two calls raise the item by 20.
    position.y += 10;
    at.localPosition(position);
}

// The list is cleared before it is invoked, so a listener hears of one fill only, and one that
// subscribes during the call is kept for the next fill.
void CupClassScrollItemManager::RaiseItemReady() {
    CupItemReady* listeners = onItemReady;
    onItemReady = nullptr;
    InvokeIfSet(listeners);
}

// The delegate brings only the texture, so the track's name is made from the m_thumb fields that
// StartThumbnailLoad left. If another load has started meanwhile, they describe the later track.
void CupClassScrollItemManager::OnThumbnailLoaded(OrvexEngine::Texture2D texture) {
    if (m_txTrackThumb != nullptr) {
        CupWidgets::DeliverTextureTo(m_txTrackThumb, false)->Invoke(texture);
    }
    // Written even when the item has no thumbnail widget.
    SetText(m_lbTrackName, GarageDataManager::GetTrackName(m_thumbTrackNo, m_thumbDirection, m_thumbWeather, m_thumbHurdle));
}

// Starts the load and hands back through wait what the calling coroutine must yield to see it
// finished.
void CupClassScrollItemManager::StartThumbnailLoad(int32_t trackNo, int32_t direction, int32_t weather, int32_t hurdle,
                                                   Orvex::ManagedObject*& wait) {
    // Stored before the load begins, because OnThumbnailLoaded reads them whenever it is called.
    m_thumbTrackNo = trackNo;
    m_thumbDirection = direction;
    m_thumbWeather = weather;
    m_thumbHurdle = hurdle;
    // The texture is named after the track number: track 12 loads "league_stage_12".
    wait = CupWidgets::LoadTexture(*this, "TrackThumbnail", "league_stage_" + std::to_string(trackNo),
                                   MakeDelegate<OnTextureLoaded>(this, &CupClassScrollItemManager::OnThumbnailLoaded));
}

// Activates the item and directs its click to the named method on the object from Screen. The
// method is found by name, so renaming it there means changing the string here too.
void CupClassScrollItemManager::BindMessage(const char* method, bool setCollider) {
    const OrvexEngine::ScriptBehaviour self(this);
    self.gameObject().SetActive(true);
    // Cup fills set the clickable area to a fixed size; the history fill passes false and keeps
    // the collider as it is.
    if (setCollider) {
        if (const OrvexEngine::BoxCollider box = self.GetComponent<OrvexEngine::BoxCollider>()) {
            box.center(OrvexEngine::Vector3(0, 0, 0));
            box.size(OrvexEngine::Vector3(366, 530, 0));
        }
    }
    if (UIButtonMessage* message = self.GetComponent<UIButtonMessage>()) {
        message->target = Screen();
        message->functionName = Orvex::ManagedStringFromUTF8(method);
    }
}

// The fills' own steps, named so that their coroutines' frames may hold their values.
namespace CupItemFill {

// The looks of a class's state, on for shown, off for hidden.
struct StateLook {
    // trackTexts covers the track name, the lap count and the lap label together. The constants
    // below are filled by position, so a field added or moved here shifts their meaning.
    bool joined, trackTexts, locked, prize, rank, chances, dim;
};
constexpr StateLook kLockedLook{false, false, true, false, false, false, true};
constexpr StateLook kNotJoinedLook{false, true, false, true, false, false, false};
constexpr StateLook kJoinedLook{true, true, false, false, true, true, false};

// What the fills read of a cup record, in the order they read it.
struct CupValues {
    // Plain numbers only, so a fill can keep them in its coroutine frame across its yields.
    int32_t closeTime, trackNo, weather, direction, hurdle, road, lap, cost, costType, maxReward, chance, carGradeLimit,
        joinLimitLevel;
};

// Works for basic and expert records alike, since both answer the same properties. Besides
// reading, it may move the client's time gap, so it has to run before the clock is started from
// the close time.
template <typename Cup>
CupValues ReadCup(const Cup& cup) {
    CupValues values{};
    values.closeTime = cup.GetPropTable(prop::close_time);
    // Only a record that carries the server's clock moves the client's gap to it.
    const int32_t serverTime = cup.GetPropTable(prop::server_side_time);
    if (serverTime > 0)
        Util::SetTimeGap(serverTime);
    values.trackNo = cup.GetPropTable(prop::track_no);
    values.weather = cup.GetPropTable(prop::weather);
    values.direction = cup.GetPropTable(prop::direction);
    values.hurdle = cup.GetPropTable(prop::hurdle);
    values.road = cup.GetPropTable(prop::road);
    values.lap = cup.GetPropTable(prop::lap);
    values.cost = cup.GetPropTable(prop::cup_cost);
    values.costType = cup.GetPropTable(prop::cost_no);
    values.maxReward = cup.GetPropTable(prop::max_reward_count);
    values.chance = cup.GetPropTable(prop::chance);
    values.carGradeLimit = cup.GetPropTable(prop::car_grade_limit);
    values.joinLimitLevel = cup.GetPropTable(prop::level_limit);
    return values;
}

// Sets these widgets on or off outright, so an item can be refilled from any earlier look. Rain,
// hurdle and cost are not part of a look, and the fills handle them separately.
void ShowStateLook(CupClassScrollItemManager& item, const StateLook& look) {
    Show(item.m_spJoined, look.joined);
    Show(item.m_lbTrackName, look.trackTexts);
    Show(item.m_lbLapCnt, look.trackTexts);
    Show(item.m_lbLap, look.trackTexts);
    Show(item.m_goLocked, look.locked);
    Show(item.m_goPrizeInfo, look.prize);
    Show(item.m_goRankInfo, look.rank);
    Show(item.m_goChanceCounter, look.chances);
    Show(item.m_spDim, look.dim);
}

// The common part of a basic or expert cup's fill before its state.
void FillCupCommon(CupClassScrollItemManager& item, int32_t classNo, int32_t cupNo, const CupValues& cup) {
    CupClassScrollItemTriger* triger = item.m_triger;
    // Written before SetCarAttrib is called further down, because that method takes the car grade
    // limit from here.
    if (triger != nullptr) {
        triger->m_classNum = classNo;
        triger->m_cupNum = cupNo;
        triger->m_classCloseTime = cup.closeTime;
        triger->m_classChance = cup.chance;
        triger->m_classCost = cup.cost;
        triger->m_classCostType = cup.costType;
        triger->m_limitCarGrade = cup.carGradeLimit;
        triger->m_joinLimitLevel = cup.joinLimitLevel;
    }
    Show(item.m_spHurdle, cup.hurdle == 1);
    SetSprite(item.m_spClassShield, CupManagerState::GetClassShieldName(classNo));
    if (item.m_spClass != nullptr)
        item.m_spClass->color = CupManagerState::GetClassBgColor(classNo);
    SetText(item.m_lbLapCnt, std::to_string(cup.lap));
    item.SetCarAttrib(cup.road, cup.weather);
    // Must be set before StartClock, whose coroutines read it; OnEnable also uses it to restart
    // the clock later.
    item.m_closeTime = cup.closeTime;
    item.StartClock();
}

// Runs after FillCupCommon and undoes part of it: the rain and hurdle marks that may just have
// been shown are hidden again on a locked item.
void FillLocked(CupClassScrollItemManager& item, int32_t joinLimitLevel) {
    ShowStateLook(item, kLockedLook);
    Show(item.m_spRain, false);
    Show(item.m_spHurdle, false);
    SetText(item.m_lbLimitLv, std::to_string(joinLimitLevel));
    if (item.m_triger != nullptr)
        item.m_triger->m_state = CupClassScrollItemTriger::LOCKED;
    // A locked item answers with the lock sound instead of its usual clip.
    if (item.m_sePlayer != nullptr)
        item.m_sePlayer->ChangeClip(VuxSoundEffect::EffectName::LOCK);
    SetSprite(item.m_spPrizeIcon, "");
}

} // namespace CupItemFill

// Fills the item from a class's cups in turn, waiting for a thumbnail after each; with several
// cups the later ones overwrite the earlier, and the last remains on view. classInfo is taken by
// value, so the record stays alive across the yields.
Orvex::ManagedCoroutine CupClassScrollItemManager::SetCupInfo(
    int32_t classNo, std::shared_ptr<brask::protocol::game_cup_class_info> classInfo) {
    std::shared_ptr<brask::protocol::player_cup_rank_table_info> rankTable;
    bool classOpen = false;
    if (CupManager* cups = CupManager::get_instance(); cups != nullptr && cups->State().mCupRankSummaryTable != nullptr)
        classOpen = cups->State().mCupRankSummaryTable->GetRankSummaryTable(static_cast<int16_t>(classNo), rankTable);
    Show(m_spExpertBotBg, false);
    Show(m_spExpertMidBg, false);
    if (classInfo != nullptr) {
        for (const auto& [cupNo, cupRecord] : classInfo->GetCupTable()) {
            if (cupRecord == nullptr)
                continue;
            const CupItemFill::CupValues cup = CupItemFill::ReadCup(*cupRecord);
            CupItemFill::FillCupCommon(*this, classNo, cupNo, cup);
            if (m_triger != nullptr)
                m_triger->m_classRewardType = 320;
            // Class 1 alone shows how many coupons can still be gained: a limit of 50 with 20
            // acquired shows 30. A missing config counts as a limit of 0.
            if (classNo == 1) {
                const DataStore* store = DataManager::GetStore();
                const int32_t limit = store != nullptr && store->gameConfigInfo != nullptr
                                          ? store->gameConfigInfo->GetPropTable(prop::point_acquire_limit)
                                          : 0;
                CupManager* cups = CupManager::get_instance();
                SetText(m_lbT1CouponRemainCnt,
                        std::to_string(limit - (cups != nullptr ? cups->State().t1CouponAcquireCnt : 0)));
                Show(m_goT1CouponLimit, true);
            } else {
                Show(m_goT1CouponLimit, false);
            }
            SetText(m_lbClassNo, std::to_string(classNo));
            const int32_t playerLv = PlayerLevel();
            // A level equal to the limit is enough: with a limit of 10, level 9 is locked and
            // level 10 is not. The lock is tested first, so it outranks having joined.
            const bool locked = playerLv < cup.joinLimitLevel;
            if (locked) {
                CupItemFill::FillLocked(*this, cup.joinLimitLevel);
                Show(m_spCostInfo, false);
            } else if (!classOpen) {
                SetSprite(m_spContent, "comm_class_coupon");
                SetSprite(m_spPrizeIcon, "");
                SetText(m_lbPrizeCnt, "x" + std::to_string(cup.maxReward));
                // A class not joined yet has its full number of chances, taken from the cup and
                // not from a rank row.
                SetRemainChance(cup.chance);
                CupItemFill::ShowStateLook(*this, CupItemFill::kNotJoinedLook);
                Show(m_spCostInfo, false);
                if (m_triger != nullptr)
                    m_triger->m_state = CupClassScrollItemTriger::NOT_JOINED;
            } else {
                if (cup.costType == 314 || cup.costType == 315)
                    SetSprite(m_spPrizeIcon, "");
                if (m_triger != nullptr)
                    m_triger->m_state = CupClassScrollItemTriger::JOINED;
                // Takes chances and rank from the player's row; the joined look then shows the
                // rank and chance groups that hold them.
                SetJoinedInfo(classNo, cupNo, rankTable);
                CupItemFill::ShowStateLook(*this, CupItemFill::kJoinedLook);
                Show(m_spCostInfo, false);
            }
            Orvex::ManagedObject* thumbnail = nullptr;
            StartThumbnailLoad(cup.trackNo, cup.direction, cup.weather, cup.hurdle, thumbnail);
            // The click is bound only after the texture has arrived and the frame has ended, so
            // the method name is set on an item that is already filled.
            co_yield thumbnail;
            co_yield WaitForEndOfFrame();
            // A locked item sends a different message, so the receiver can tell the two clicks
            // apart without looking at the item's state.
            BindMessage(locked ? "OnLockedClassClicked" : "OnClassSelected", true);
        }
    }
    // Also reached when classInfo is null, so listeners are told even if nothing was filled.
    RaiseItemReady();
}

// Follows the same steps as SetCupInfo with the expert manager and its tables. It differs in
// taking the reward type and retry terms from the record, in labelling the class "ALL", and in
// showing the cost until the player has joined.
Orvex::ManagedCoroutine CupClassScrollItemManager::SetExpertCupInfo(
    int32_t classNo, std::shared_ptr<brask::protocol::game_expert_cup_class_info> classInfo) {
    std::shared_ptr<brask::protocol::player_expert_cup_rank_table_info> rankTable;
    bool classOpen = false;
    if (ExpertCupManager* cups = ExpertCupManager::get_instance();
        cups != nullptr && cups->State().mCupRankSummaryTable != nullptr)
        classOpen = cups->State().mCupRankSummaryTable->GetRankSummaryTable(static_cast<int16_t>(classNo), rankTable);
    // The basic fill hides these two backgrounds, so an item can pass from one kind of cup to the
    // other.
    Show(m_spExpertBotBg, true);
    Show(m_spExpertMidBg, true);
    if (classInfo != nullptr) {
        for (const auto& [cupNo, cupRecord] : classInfo->GetExpertCupTable()) {
            if (cupRecord == nullptr)
                continue;
            const CupItemFill::CupValues cup = CupItemFill::ReadCup(*cupRecord);
            const int32_t rewardType = cupRecord->GetPropTable(prop::reward_type_no);
            CupItemFill::FillCupCommon(*this, classNo, cupNo, cup);
            if (m_triger != nullptr) {
                // Replaces the fixed 320 of the basic fill. Together with the cost type it lets
                // SetSelectedState offer the retry button.
                m_triger->m_classRewardType = rewardType;
                m_triger->m_retryItemType = cupRecord->GetPropTable(prop::retry_item_no);
                m_triger->m_retryItemCnt = cupRecord->GetPropTable(prop::retry_item_count);
                m_triger->m_retryCnt = cupRecord->GetPropTable(prop::retry_count);
            }
            Show(m_goT1CouponLimit, false);
            SetText(m_lbClassNo, "ALL");
            if (m_lbClassNo != nullptr)
                m_lbClassNo->fontSize = 40;
            const int32_t playerLv = PlayerLevel();
            const bool locked = playerLv < cup.joinLimitLevel;
            if (locked) {
                CupItemFill::FillLocked(*this, cup.joinLimitLevel);
                SetItemPicture(m_spCostInfo, cup.costType);
                SetText(m_lbCostCnt, std::to_string(cup.cost));
                // Unlike in the basic fill, the cost stays visible on a locked item.
                Show(m_spCostInfo, true);
            } else if (!classOpen) {
                SetItemPicture(m_spContent, rewardType);
                SetSprite(m_spPrizeIcon, "");
                SetText(m_lbPrizeCnt, "x" + std::to_string(cup.maxReward));
                SetRemainChance(cup.chance);
                CupItemFill::ShowStateLook(*this, CupItemFill::kNotJoinedLook);
                if (m_triger != nullptr)
                    m_triger->m_state = CupClassScrollItemTriger::NOT_JOINED;
                SetItemPicture(m_spCostInfo, cup.costType);
                SetText(m_lbCostCnt, std::to_string(cup.cost));
                Show(m_spCostInfo, true);
            } else {
                if (cup.costType == 314 || cup.costType == 315)
                    SetSprite(m_spPrizeIcon, "");
                if (m_triger != nullptr)
                    m_triger->m_state = CupClassScrollItemTriger::JOINED;
                SetExpertJoinedInfo(classNo, cupNo, rankTable);
                CupItemFill::ShowStateLook(*this, CupItemFill::kJoinedLook);
                Show(m_spCostInfo, false);
            }
            // FillCupCommon has given the shield a sprite, but expert cups do not show it.
            Show(m_spClassShield, false);
            Orvex::ManagedObject* thumbnail = nullptr;
            StartThumbnailLoad(cup.trackNo, cup.direction, cup.weather, cup.hurdle, thumbnail);
            co_yield thumbnail;
            co_yield WaitForEndOfFrame();
            BindMessage(locked ? "OnLockedClassClicked" : "OnClassSelected", true);
        }
    }
    RaiseItemReady();
}

// Fills the item from a past cup. It starts no clock and leaves m_triger and m_closeTime
// untouched, and the parts that differ from a running cup are switched only after the thumbnail
// has arrived.
Orvex::ManagedCoroutine CupClassScrollItemManager::SetHistoryInfo(
    std::shared_ptr<brask::protocol::player_cup_history_rank_summary_info> history) {
    if (history != nullptr) {
        // The reference stays valid across the yield because the coroutine's frame holds the
        // history parameter.
        const auto& record = *history;
        const int32_t classNo = record.GetPropTable(prop::class_no);
        const int32_t rank = record.GetPropTable(prop::race_rank);
        const int32_t raceTime = record.GetPropTable(prop::race_time);
        const int32_t closeTime = record.GetPropTable(prop::close_time);
        // Has to come before the date is written, which subtracts the gap from the close time.
        if (const int32_t serverTime = record.GetPropTable(prop::server_side_time); serverTime > 0)
            Util::SetTimeGap(serverTime);
        const int32_t trackNo = record.GetPropTable(prop::track_no);
        const int32_t weather = record.GetPropTable(prop::weather);
        const int32_t direction = record.GetPropTable(prop::direction);
        const int32_t hurdle = record.GetPropTable(prop::hurdle);
        const int32_t lap = record.GetPropTable(prop::lap);
        const int32_t road = record.GetPropTable(prop::road);
        const int32_t costType = record.GetPropTable(prop::cost_no);
        SetSprite(m_spClassShield, CupManagerState::GetClassShieldName(classNo));
        Show(m_spHurdle, hurdle == 1);
        Show(m_goT1CouponLimit, false);
        if (costType == 315 || costType == 314)
            SetSprite(m_spPrizeIcon, "");
        // Moves the close time by the gap before formatting it: 1000 with a gap of 30 is formatted
        // as 970.
        SetText(m_lbDate, Util::TimeFormatStringDotVer(closeTime - Util::timeGap));
        Show(m_lbDate, true);
        Show(m_spTimerBgHistory, true);
        SetText(m_lbRankNum, Util::IsEmptyRaceTime(raceTime) ? "-" : std::to_string(rank));
        SetText(m_lbClassNo, std::to_string(classNo));
        if (m_spClass != nullptr)
            m_spClass->color = CupManagerState::GetClassBgColor(classNo);
        SetText(m_lbLapCnt, std::to_string(lap));
        SetCarAttrib(road, weather);
        Orvex::ManagedObject* thumbnail = nullptr;
        StartThumbnailLoad(trackNo, direction, weather, hurdle, thumbnail);
        co_yield thumbnail;
        Show(m_goPrizeInfo, false);
        Show(m_goRankInfo, true);
        Show(m_goLocked, false);
        Show(m_spJoined, false);
        Show(m_goChanceCounter, false);
        Show(m_spRankArrow, false);
        Show(m_lbTrackName, true);
        Show(m_lbLapCnt, true);
        Show(m_lbLap, true);
        // Passes false, so the item is activated and its click bound while its collider keeps its
        // size.
        BindMessage("OnClassSelected", false);
    }
    RaiseItemReady();
}

// Registers the class with the script runtime. Fields listed as serialized are the widgets set up
// with the item, and those listed plainly are state made while it runs. A new member that holds a
// managed reference must be listed too, since the collector finds references through the declared
// fields.
ORVEX_SCRIPT_CLASS(CupClassScrollItemManager) {
    // Defined before the class, whose onItemReady field is of this delegate type.
    DefineDelegate<CupItemReady>(image, nameSpace, "OnItemReady");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CupClassScrollItemManager")
        ORVEX_SERIALIZED_FIELD(m_goChanceCounter)
        ORVEX_SERIALIZED_FIELD(m_splRemainParts)
        ORVEX_SERIALIZED_FIELD(m_lbRemainCnt)
        ORVEX_SERIALIZED_FIELD(m_goRetryButton)
        ORVEX_SERIALIZED_FIELD(m_goLocked)
        ORVEX_SERIALIZED_FIELD(m_trLockerPivot)
        ORVEX_SERIALIZED_FIELD(m_spLocker)
        ORVEX_SERIALIZED_FIELD(m_goPrizeInfo)
        ORVEX_SERIALIZED_FIELD(m_spContent)
        ORVEX_SERIALIZED_FIELD(m_lbPrizeCnt)
        ORVEX_SERIALIZED_FIELD(m_goT1CouponLimit)
        ORVEX_SERIALIZED_FIELD(m_lbT1CouponRemainCnt)
        ORVEX_SERIALIZED_FIELD(m_goRankInfo)
        ORVEX_SERIALIZED_FIELD(m_spRankArrow)
        ORVEX_SERIALIZED_FIELD(m_lbRankNum)
        ORVEX_SERIALIZED_FIELD(m_lbRankDiff)
        ORVEX_SERIALIZED_FIELD(m_spTrackAttrib_Left)
        ORVEX_SERIALIZED_FIELD(m_spTrackAttrib_Right)
        ORVEX_SERIALIZED_FIELD(m_spSuite_Left)
        ORVEX_SERIALIZED_FIELD(m_spSuite_Right)
        ORVEX_SERIALIZED_FIELD(m_spHurdle)
        ORVEX_SERIALIZED_FIELD(m_spRain)
        ORVEX_SERIALIZED_FIELD(m_lbHoure)
        ORVEX_SERIALIZED_FIELD(m_lbMinuite)
        ORVEX_SERIALIZED_FIELD(m_lbLap)
        ORVEX_SERIALIZED_FIELD(m_lbLapCnt)
        ORVEX_SERIALIZED_FIELD(m_lbTrackName)
        ORVEX_SERIALIZED_FIELD(m_lbDate)
        ORVEX_SERIALIZED_FIELD(m_spCostInfo)
        ORVEX_SERIALIZED_FIELD(m_lbCostCnt)
        ORVEX_SERIALIZED_FIELD(m_spClassShield)
        ORVEX_SERIALIZED_FIELD(m_spJoined)
        ORVEX_SERIALIZED_FIELD(m_spSelectedLine)
        ORVEX_SERIALIZED_FIELD(m_spClass)
        ORVEX_SERIALIZED_FIELD(m_txTrackThumb)
        ORVEX_SERIALIZED_FIELD(m_spSendClock)
        ORVEX_SERIALIZED_FIELD(m_spTimerBgNormal)
        ORVEX_SERIALIZED_FIELD(m_spTimerBgHistory)
        ORVEX_SERIALIZED_FIELD(m_lbLimitLv)
        ORVEX_SERIALIZED_FIELD(m_spPrizeIcon)
        ORVEX_SERIALIZED_FIELD(m_spDim)
        ORVEX_SERIALIZED_FIELD(m_lbClassNo)
        ORVEX_SERIALIZED_FIELD(m_spExpertMidBg)
        ORVEX_SERIALIZED_FIELD(m_spExpertBotBg)
        ORVEX_SERIALIZED_FIELD(m_sePlayer)
        ORVEX_FIELD(m_triger)
        ORVEX_FIELD(m_closeTime)
        ORVEX_FIELD(onItemReady)
        ORVEX_FIELD(m_thumbTrackNo)
        ORVEX_FIELD(m_thumbDirection)
        ORVEX_FIELD(m_thumbWeather)
        ORVEX_FIELD(m_thumbHurdle)
        ORVEX_METHOD(Awake)
        ORVEX_METHOD(OnEnable)
        ORVEX_METHOD(Start)
        ORVEX_METHOD(Update)
        ORVEX_METHOD(RefreshCloseTime)
        ORVEX_METHOD(SetCarAttrib)
        ORVEX_METHOD(SetRemainChance)
        ORVEX_METHOD(SetSelectedState)
        ORVEX_METHOD(SetSelectedHistoryState)
        ORVEX_METHOD(SetJoinedState)
        ORVEX_METHOD(OnThumbnailLoaded)
        .Method<&Self::add_onItemReady>("add_onItemReady", kScriptProperty)
        .Method<&Self::remove_onItemReady>("remove_onItemReady", kScriptProperty);
}

} // namespace Game
