// Assets/missions/UIMissionStageClear.cpp
// The stage clear of the mission stage screen: the rank with its diamonds, each race's rank, the
// coupons counted up, trophies or experience for a better rank or a first clear, the reward
// pop-ups, card buying, the clan-mission offer and the clear-info panel.
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/MissionStageRecords.h"
#include "Assets/missions/SPMRewardOpenAniHandler.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/TutorialType.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <cmath>
#include <string>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;
using MissionStageRecords::MissionProgress;
using MissionStageRecords::ObjectOf;
using MissionStageRecords::PlayerStage;
using MissionStageRecords::Tutorial;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Delay between two steps of the coupon count, each step adding one coupon: a reward of 300 takes
// at least about three seconds to count up, unless it is skipped.
constexpr float kCouponStepSeconds = 0.01f;
// Eight starts of the coupon sound a second, timed apart from the count's own steps.
constexpr float kCouponSoundSeconds = 0.125f;
constexpr float kSpmOpenSeconds = 0.7f;
constexpr float kSpmOkSeconds = 0.1f;
constexpr float kSpmCloseSeconds = 0.2f;
constexpr float kReceivedAlpha = 0.4f;
constexpr int32_t kTrackRows = 4;
constexpr int32_t kDiamonds = 5;
// Ranks run from 1 for S to 5 for D, so a smaller number is the better rank. Arrays indexed by
// rank use rank - 1, with S at 0 and D at 4.
constexpr int32_t kRanks = 5;
// This stage number pays no trophies or experience, looks up no next stage and ends its coupon
// count in the tutorial guide instead of the usual buttons.
constexpr int16_t kStageB = 102;
// Indexed by rank - 1, in the order of the rows in m_goCITrophyList. The first three keys are
// trophies and the last two experience; ShowClearInfoTrophyCnt counts on that border at index 3.
constexpr int16_t kRankRewardKeys[kRanks] = {prop::stage_s_rank_trophy, prop::stage_a_rank_trophy,
                                             prop::stage_b_rank_trophy, prop::stage_c_rank_exp,
                                             prop::stage_d_rank_exp};

Orvex::ManagedString* Text(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.c_str());
}

// Answers 0 while the store or its config record is missing. Callers can't tell that from a
// configured 0: the clear-info item is hidden in both cases.
int32_t Config(int16_t key) {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr && store->gameConfigInfo != nullptr ? store->gameConfigInfo->GetPropTable(key) : 0;
}

// Fills the composite format's numbered places, {0} for the first value, {1} for the next. The
// values go in as finished strings, so a number format inside the text has no effect on them;
// Grouped boxes an integer for that reason.
std::string Format(const std::string& format, std::initializer_list<std::string> values) {
    std::vector<Orvex::ManagedObject*> arguments;
    for (const std::string& value : values)
        arguments.push_back(Text(value));
    return Orvex::FormatComposite(format, arguments);
}

// The count with its thousands grouped and no decimals, 12500 reading as 12,500 where the culture
// groups with commas. The value has to be boxed as an integer, since n0 formats numbers and not
// strings.
std::string Grouped(int32_t count) {
    int32_t value = count;
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::Box(ManagedClassFor<int32_t>(), &value)};
    return Orvex::FormatComposite("{0:n0}", arguments);
}

// Sets the whole local position: y and z become 0 whatever they were, so it suits just widgets
// that lie on their parent's centre line.
void Place(Orvex::ScriptBehaviourLayout* widget, float x) {
    if (const GameObject object = ObjectOf(widget))
        object.transform().localPosition(OrvexEngine::Vector3(x, 0, 0));
}

template <typename T>
T* ChildComponent(const GameObject& parent, const char* path) {
    return UITools::FindChildComponent<T>(parent, path);
}

// A missing array or an index past its end gives an empty T, which the callers pass on or test as
// "no widget". The index must not be negative, as the lower bound isn't tested.
template <typename T>
T ElementAt(ArrayOf<T>* array, int32_t at) {
    return array != nullptr && at < static_cast<int32_t>(array->end() - array->begin()) ? array->begin()[at] : T{};
}

// achieve_no of race raceNo of the stage just cleared; nothing without its record.
std::optional<int32_t> RaceRank(const StageState& stage, int16_t raceNo) {
    // The two kinds of stage keep their race results in different records, but both lookups need
    // the record itself, an entry for the race and a non-null entry before a rank is read.
    if (stage.isSpecialMission) {
        const auto progress = MissionProgress(stage);
        std::shared_ptr<brask::protocol::player_mission_progress_race_info> race;
        if (progress != nullptr && progress->GetRaceProgressTable(raceNo, race) && race != nullptr)
            return race->GetPropTable(prop::achieve_no);
        return std::nullopt;
    }
    std::shared_ptr<brask::protocol::player_stage_current_info> race;
    if (stage.m_player_stage_current_table != nullptr &&
        stage.m_player_stage_current_table->GetStageCurrentTable(raceNo, race) && race != nullptr)
        return race->GetPropTable(prop::achieve_no);
    return std::nullopt;
}

// Counts the races that have a progress record, not the races the stage offers. ShowStageClear
// keeps the result in mTrackCount, which limits the rows SetTrackRanking fills.
int32_t ProgressCount(const StageState& stage) {
    if (stage.isSpecialMission) {
        const auto progress = MissionProgress(stage);
        return progress != nullptr ? static_cast<int32_t>(progress->GetRaceProgressTable().Count()) : 0;
    }
    return stage.m_player_stage_current_table != nullptr
               ? static_cast<int32_t>(stage.m_player_stage_current_table->GetStageCurrentTable().Count())
               : 0;
}

// How a special mission's bonus is announced: the item type it is matched by, the localisation key
// of the goods text and the sprite shown with it.
struct BonusLook {
    int32_t type;
    const char* textKey;
    const char* sprite;
};
// A type without a row here gets no bonus pop-up: RewardGageComplete then goes straight to the
// buttons. Type 0 must stay out of the table, because OnSPMBonusAnimationEnd writes it to mark the
// bonus as shown.
constexpr BonusLook kBonusLooks[] = {
    {314, "MSG_DESC_TROPHY", "goods_02"},
    {730, "MSG_DESC_CLOVER", "goods_01"},
    {320, "MSG_DESC_COUPON", "goods_03"},
};

} // namespace

// Coupons for the rank at rankIndex, 0 for S to 4 for D. With base 250 the tenth is 25, its last
// digit 5 moves it up to a step of 30, and the ranks from S to D pay 370, 340, 310, 280 and 250.
int32_t UIMissionStage::ClearInfoCoupons(int32_t base, int32_t rankIndex) {
    // Truncated before it is rounded, so base 249 gives 24 and a step of 20, not 30. A base under
    // 50 has a tenth of at most 4, hence a step of 0 and the same coupons for every rank.
    const int32_t tenth = static_cast<int32_t>(std::trunc(static_cast<float>(base) * 0.1f));
    const int32_t lastDigit = tenth % 10;
    const int32_t step = lastDigit < 5 ? tenth - lastDigit : tenth - lastDigit + 10;
    return base + (kRanks - 1 - rankIndex) * step;
}

// Prepares the stage-clear panel before the coupons are counted. The track count and the achieved
// rank have to be stored first, since the Set methods called further down read them from the
// members rather than from the stage state.
void UIMissionStage::ShowStageClear() {
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    SetLabel(labelEnableCoupon, "");
    // The event is found by adding the stage number to the start value, so stage 3 sends
    // MISSION_NO1_START + 3. The range check keeps other stages, 101 and 102 among them, from
    // turning into unrelated events.
    if (stage->m_stageNo >= 1 && stage->m_stageNo <= 10)
        PartytrackPlugIn::SendEvent(static_cast<Activity>(static_cast<int32_t>(Activity::MISSION_NO1_START) + stage->m_stageNo));
    UITools::SetActive(ObjectOf(panelStageClear), true);
    UITools::SetActive(m_goReawrdCoupon, true);
    // The buttons and the world rank stay hidden while the coupons are counted; RewardGageComplete
    // or the steps it starts bring them back.
    Show(ObjectOf(btnClose), false);
    Show(ObjectOf(btnBuyCard), false);
    Show(m_goSimpleWorldRankInStageClear, false);
    SetLabel(m_lbRewardCouponCnt, Grouped(0));
    mTrackCount = ProgressCount(*stage);
    // Rank 0 stands for unranked, so a missing ranking record and a player without a rank show the
    // same text.
    const int32_t rank =
        stage->m_playerStageRaceWorldRankInfo != nullptr ? stage->m_playerStageRaceWorldRankInfo->GetPlayerRank() : 0;
    SetLabel(ChildComponent<UILabel>(m_goSimpleWorldRankInStageClear, "Label_rank_value"),
             rank == 0 ? Localization::Localize("LUI_BUTTON_UNRANKED") : "#" + std::to_string(rank));
    mStageAchieveNo = stage->curStageRank;
    SetStageRewards();
    SetStageAchieveRank();
    SetTrackRanking();
    SetDiamond();
    // What follows looks for a newly opened stage, which applies to the regular stages alone.
    if (stage->isSpecialMission || stage->m_player_stage_current_table == nullptr)
        return;
    const int16_t current =
        static_cast<int16_t>(stage->m_player_stage_current_table->GetPropTable(prop::current_stage));
    if (current == 101 || current == kStageB || stage->m_stage_table == nullptr)
        return;
    std::shared_ptr<brask::protocol::game_stage_info> next;
    // The next number counts as opened just when the stage table has it: after stage 7,
    // m_NewStageNo becomes 8 if stage 8 exists. After the last stage it keeps its old value.
    if (stage->m_stage_table->GetStageTable(static_cast<int16_t>(current + 1), next))
        stage->m_NewStageNo = current + 1;
}

// Chooses between three layouts: coupons alone, coupons with trophies, or coupons with experience.
// The coupon label and icon move left to make room for whatever stands beside them.
void UIMissionStage::SetStageRewards() {
    const StageState* stage = StageManager::GetState();
    const auto record = stage != nullptr ? PlayerStage(*stage) : nullptr;
    const bool firstClear = record != nullptr && record->GetPropTable(prop::complete_count) == 1;
    // Something beyond coupons is paid when the new rank number is below the old one, or when the
    // player's record counts exactly one completion. Repeating a stage at the same or a worse rank
    // pays coupons alone, as do special missions, stage 102 and a running tutorial.
    const bool rewarded = stage != nullptr && !stage->isSpecialMission && stage->m_stageNo != kStageB &&
                          Tutorial() == 0 && (mStageAchieveNo < stage->oldStageRank || firstClear);
    if (!rewarded) {
        ShowWidget(m_lbRewardTrophyCnt, false);
        ShowWidget(m_spRewardTrophy, false);
        ShowWidget(m_lbRewardExpCnt, false);
        ShowWidget(m_spRewardExp, false);
        Place(m_lbRewardCouponCnt, 60);
        Place(m_spRewardCoupon, 10);
        return;
    }
    const int32_t s = Config(prop::stage_s_rank_trophy);
    const int32_t a = Config(prop::stage_a_rank_trophy);
    const int32_t b = Config(prop::stage_b_rank_trophy);
    // Trophies add up over the ranks, and the old rank's share is taken off below. With 3 for S, 2
    // for A and 1 for B, a first S pays 6, going from A to S pays 6 - 3 = 3, and from B to A pays
    // 3 - 1 = 2. Old ranks C and D take nothing off, having no trophies.
    int32_t trophies = mStageAchieveNo == 1 ? s + a + b : mStageAchieveNo == 2 ? a + b : mStageAchieveNo == 3 ? b : 0;
    // Experience belongs to ranks C and D. The better ranks leave it at 0 and are expected to take
    // the trophy branch.
    const int32_t experience = mStageAchieveNo == 4   ? Config(prop::stage_c_rank_exp)
                               : mStageAchieveNo == 5 ? Config(prop::stage_d_rank_exp)
                                                      : 0;
    // What the old rank already paid.
    trophies -= stage->oldStageRank == 3 ? b : stage->oldStageRank == 2 ? a + b : 0;
    // Trophies win over experience. Going from D to C leaves 0 trophies and so reaches the
    // experience layout with C's amount.
    if (trophies >= 1) {
        SetLabel(m_lbRewardTrophyCnt, std::to_string(trophies));
        ShowWidget(m_lbRewardTrophyCnt, true);
        ShowWidget(m_spRewardTrophy, true);
        Place(m_lbRewardCouponCnt, 10);
        Place(m_spRewardCoupon, -35);
        return;
    }
    ShowWidget(m_lbRewardTrophyCnt, false);
    ShowWidget(m_spRewardTrophy, false);
    SetLabel(m_lbRewardExpCnt, std::to_string(experience));
    ShowWidget(m_lbRewardExpCnt, true);
    ShowWidget(m_spRewardExp, true);
    Place(m_lbRewardExpCnt, 160);
    Place(m_spRewardExp, 114);
    Place(m_lbRewardCouponCnt, -5);
    Place(m_spRewardCoupon, -50);
}

// A rank outside 1 to 5 leaves the rank widgets as they are. S and A have an animation object
// each, while B, C and D share one and differ by its sprite.
void UIMissionStage::SetStageAchieveRank() {
    if (mStageAchieveNo < 1 || mStageAchieveNo > kRanks)
        return;
    Show(m_goClearRankAni_S, mStageAchieveNo == 1);
    Show(m_goClearRankAni_A, mStageAchieveNo == 2);
    Show(m_goClearRankAni_BCD, mStageAchieveNo >= 3);
    // Sprite names count from 0 at S, one below the rank number: B, rank 3, takes ms_rank_2 and D
    // takes ms_rank_4.
    if (mStageAchieveNo >= 3 && m_spBCD != nullptr)
        m_spBCD->spriteName = Text("ms_rank_" + std::to_string(mStageAchieveNo - 1));
}

// Fills the rows by race number, row 0 showing race 1. It needs mTrackCount, so ShowStageClear has
// to set that first; rows at or past the count are switched off.
void UIMissionStage::SetTrackRanking() {
    const StageState* stage = StageManager::GetState();
    for (int32_t at = 0; at < kTrackRows; ++at) {
        const GameObject row = ElementAt(uiTrackRankResult, at);
        // A race whose record is missing has no rank to show: its row stays off.
        const std::optional<int32_t> rank =
            at < mTrackCount && stage != nullptr ? RaceRank(*stage, static_cast<int16_t>(at + 1)) : std::nullopt;
        Show(row, rank.has_value());
        // The sprite is looked up just for a row with a rank. The numbering is the same as for the
        // stage rank, so an achieve_no of 1 gives ms_rank_0.
        if (UISprite* sprite = rank ? ChildComponent<UISprite>(row, "Result/Rank") : nullptr)
            sprite->spriteName = Text("ms_rank_" + std::to_string(*rank - 1));
    }
}

void UIMissionStage::SetDiamond() {
    // One diamond for D and one more for each better rank: rank 5 lights index 0 alone, rank 3
    // lights 0 to 2, and rank 1 lights all five.
    for (int32_t at = 0; at < kDiamonds; ++at)
        Show(ElementAt(m_goStageClearDiamonds, at), at <= kDiamonds - mStageAchieveNo);
}

// Starts the count towards the coupon difference held by the stage state. The count and its sound
// run as two separate timers, and RewardGageComplete stops both.
void UIMissionStage::StartCouponRewardCounting() {
    if (m_aniStageComplete)
        m_aniStageComplete.enabled(false);
    const StageState* stage = StageManager::GetState();
    totalRewardCount = stage != nullptr ? stage->m_stageClearRewardCouponDiff : 0;
    UITools::SetActive(m_goReawrdCoupon, true);
    // Has to be set before ShowRewardGage, which clears it at once when there is nothing to count.
    // Set afterwards, it would leave SkipRewardGage free to complete the reward a second time.
    isRewardEffect = true;
    ShowRewardGage();
    // With a total of 0 the call above has already run RewardGageComplete and its cancelling. A
    // sound loop started now would have nothing left to stop it.
    if (totalRewardCount != 0)
        Game::InvokeRepeating<&UIMissionStage::PlayCouponGageSound>(*this, 0.0f, kCouponSoundSeconds);
}

// One step of the count, which schedules the next one itself. For a total of 3 the label reads 0,
// 1 and 2, and the fourth call ends the count, leaving RewardGageComplete to write the 3.
void UIMissionStage::ShowRewardGage() {
    if (curRewardCount >= totalRewardCount) {
        isRewardEffect = false;
        RewardGageComplete();
        return;
    }
    SetLabel(m_lbRewardCouponCnt, Grouped(curRewardCount));
    curRewardCount += 1;
    Game::Invoke<&UIMissionStage::ShowRewardGage>(*this, kCouponStepSeconds);
}

void UIMissionStage::PlayCouponGageSound() {
    UISoundEffectPlayer::PlayClip(EffectName::COUPON_LOOP);
}

// Jumps to the end of a running count. The flag lets it through once per count, so repeated taps
// don't send the completion events or open the pop-ups again.
void UIMissionStage::SkipRewardGage() {
    if (!isRewardEffect)
        return;
    isRewardEffect = false;
    curRewardCount = totalRewardCount;
    RewardGageComplete();
}

// The common end of a full and a skipped count, which decides what the player sees next. The
// tutorial step is tested first, then stage 102, then regular stages, and last the special
// missions with their bonus.
void UIMissionStage::RewardGageComplete() {
    // Always, the tutorial's step too: left running, the coupon sound would repeat for ever.
    Game::CancelInvoke<&UIMissionStage::ShowRewardGage>(*this);
    Game::CancelInvoke<&UIMissionStage::PlayCouponGageSound>(*this);
    UISoundEffectPlayer::StopClip(EffectName::COUPON_LOOP);
    // Needed after a full count too, since the last step stops before showing the total; after a
    // skip the label still holds some value in between.
    SetLabel(m_lbRewardCouponCnt, Grouped(totalRewardCount));
    const StageState* stage = StageManager::GetState();
    const bool special = stage != nullptr && stage->isSpecialMission;
    if (Tutorial() == Common::TutorialType::TUTORIAL_3) {
        enableClick = true;
        PartytrackPlugIn::SendEvent(Activity::FIRST_TUTORIAL_A_COMPLETE);
        SetLabel(labelEnableCoupon, "");
        Show(ObjectOf(btnClose), true);
        Show(ObjectOf(btnBuyCard), false);
    } else if (!special && stage != nullptr && stage->m_stageNo == kStageB) {
        // The guide takes over here: the close button stays hidden, and this branch doesn't open
        // the click gate.
        mIsOpenTutorial = true;
        PartytrackPlugIn::SendEvent(Activity::FIRST_TUTORIAL_B_COMPLETE);
        UITools::SetActive(ObjectOf(panelTutorial), true);
        if (tutorialObject != nullptr) {
            for (const GameObject& object : *tutorialObject)
                Show(object, false);
        }
        mIsTutorialComplete = true;
        mIsTutorialEnableKey = false;
        GameManager::tutorialIndex = 135;
        ShowTutorialComment();
    } else if (!special) {
        enableClick = true;
        StageClearButtonActivate();
    } else {
        // Reached just when special is true, which implies a stage state, so it is used without
        // another null test. After a match the method returns early: the buttons wait until the
        // bonus pop-up is closed.
        for (const BonusLook& look : kBonusLooks) {
            if (look.type == stage->m_spMissionBonusItemType) {
                OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                    StartSPMOpenAnimation(Text(look.textKey), Text(look.sprite)).ToManagedObject());
                return;
            }
        }
        enableClick = true;
        StageClearButtonActivate();
    }
}

// Opens the bonus pop-up after a short wait. The click gate is closed for the whole opening and is
// opened by OnSPMBonusAnimationEnd, so the pop-up's OK and close buttons don't react while it
// animates.
Orvex::ManagedCoroutine UIMissionStage::StartSPMOpenAnimation(Orvex::ManagedString* popupDesc,
                                                             Orvex::ManagedString* spriteName) {
    enableClick = false;
    co_yield WaitForSeconds(kSpmOpenSeconds);
    // Fetched after the wait rather than carried across it, so the count shown is the one held
    // when the pop-up opens.
    const StageState* stage = StageManager::GetState();
    // The text is built in two steps: the bonus count goes into the goods text, and that result
    // goes into the pop-up's sentence.
    const std::string goods = Format(Localization::Localize(Orvex::ManagedStringToUTF8(popupDesc)),
                                     {std::to_string(stage != nullptr ? stage->m_spMissionBonusItemCount : 0)});
    SetLabel(m_lbSPMBonusDesc, Format(Localization::Localize("SUI_REWARD_POPUP_DESC"), {goods}));
    if (m_spSPMBonusGoods != nullptr)
        m_spSPMBonusGoods->spriteName = spriteName;
    Show(m_goSPMBonusPopup, true);
    // The end handler is added before Play, so that an animation ending at once would still be
    // reported.
    if (m_aniSPMOpenAniHandler != nullptr) {
        m_aniSPMOpenAniHandler->add_onStopAnimation(
            MakeDelegate<OnStopAnimation>(this, &UIMissionStage::OnSPMBonusAnimationEnd));
        m_aniSPMOpenAniHandler->Play();
    }
}

// Opens the gate for the pop-up's buttons and marks the bonus as shown. With the type at 0, no row
// of kBonusLooks matches it again.
void UIMissionStage::OnSPMBonusAnimationEnd() {
    enableClick = true;
    if (StageState* stage = StageManager::GetState()) {
        stage->m_spMissionBonusItemType = 0;
        stage->needSPMClearAnimation = true;
    }
}

void UIMissionStage::OnSPMBonusOKClicked() {
    if (enableClick)
        Game::StartCoroutine<&UIMissionStage::SPMBonusOkClickEffect>(*this);
}

// Shows the pressed look briefly, then closes the pop-up and goes on to the buttons that
// RewardGageComplete held back.
Orvex::ManagedCoroutine UIMissionStage::SPMBonusOkClickEffect() {
    Show(m_goSPMBonusOkPressed, true);
    co_yield WaitForSeconds(kSpmOkSeconds);
    Show(m_goSPMBonusOkPressed, false);
    Show(m_goSPMBonusPopup, false);
    StageClearButtonActivate();
}

void UIMissionStage::OnSPMBonusCloseClicked() {
    if (!enableClick)
        return;
    // Closed for the length of the effect, so a second tap can't start a second coroutine and run
    // StageClearButtonActivate twice.
    enableClick = false;
    Game::StartCoroutine<&UIMissionStage::SPMCloseBtnEffect>(*this);
}

Orvex::ManagedCoroutine UIMissionStage::SPMCloseBtnEffect() {
    Show(m_goSPMBonusClosePressed, true);
    co_yield WaitForSeconds(kSpmCloseSeconds);
    Show(m_goSPMBonusClosePressed, false);
    // Opened before StageClearButtonActivate, which may close the gate again for a reward pop-up.
    // In the other order the screen behind that pop-up would react to taps.
    enableClick = true;
    Show(m_goSPMBonusPopup, false);
    StageClearButtonActivate();
}

// The last step of a stage clear outside the tutorial, reached straight from the count or through
// the bonus pop-up's OK or close. Callers open the gate beforehand, as the reward pop-up called
// first may need it closed.
void UIMissionStage::StageClearButtonActivate() {
    ShowStageRewardPopup();
    Show(ObjectOf(btnClose), true);
    Show(m_goSimpleWorldRankInStageClear, true);
    UpdateBuyCardButton();
}

// Offers card buying when the player's gacha points pay for at least one draw. ResumeView calls it
// again, since the points may have changed while the screen was suspended.
void UIMissionStage::UpdateBuyCardButton() {
    const DataStore* store = DataManager::GetStore();
    const auto* gacha = store != nullptr ? store->gachaTableDictionary.Find(1) : nullptr;
    PlayerDataManager* player = PlayerDataManager::get_instance();
    // Without the card gacha there is no price to show: no buy button.
    const int32_t cost = gacha != nullptr && *gacha != nullptr ? (*gacha)->GetPropTable(prop::cost_count) : 0;
    const int32_t points = player != nullptr ? player->GetPlayerGachaPoint() : 0;
    // The test for a cost below 1 also guards the division below against zero. With a cost of 10,
    // 25 points show 2 and 9 points hide the button.
    if (cost < 1 || points < cost) {
        Show(ObjectOf(btnBuyCard), false);
        return;
    }
    SetLabel(labelEnableCoupon, Format(Localization::Localize("STAGE_RESULT_COUPONBUY"), {std::to_string(points / cost)}));
    Show(ObjectOf(btnBuyCard), true);
}

// Announces the car and card rewards held by the stage state. Each table is dropped once its text
// is built, so a later call doesn't announce it again; with neither present, the gate is left as
// it is.
void UIMissionStage::ShowStageRewardPopup() {
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    // Both names are references to the stage's own fields, not copies, so clearing a field clears
    // what they read.
    const auto& cars = stage->m_stageRewardCarTableInfo;
    const auto& cards = stage->m_stageRewardCardTableInfo;
    const bool hasCard = cards != nullptr && !cards->GetCardTable().Empty();
    const std::string stageNo = std::to_string(stage->m_stageNo);
    if (cars != nullptr && !cars->GetCarTable().Empty()) {
        enableClick = false;
        std::string text;
        for (const auto& [carNo, car] : cars->GetCarTable())
            text = Format(Localization::Localize("MUI_SPECIAL_CAR_REWARD_AFTER2"),
                          {stageNo, std::to_string(GarageDataManager::GetCarGrade(carNo)),
                           Localization::Localize(GarageDataManager::GetCarName(carNo))});
        // Must come after the loop, which walks the table through this very field.
        stage->m_stageRewardCarTableInfo = nullptr;
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("MUI_SPECIAL_REWARD"), text,
                                            Localization::Localize("OK"), Common::PopupType::POPUP_DEFAULT,
                                            this);
    }
    if (!hasCard)
        return;
    enableClick = false;
    std::string text;
    GarageDataManager* garage = GarageDataManager::get_instance();
    for (const auto& [cardNo, card] : stage->m_stageRewardCardTableInfo->GetCardTable()) {
        if (garage != nullptr && garage->IsValidCarCard(cardNo))
            text = Format(Localization::Localize("MUI_SPECIAL_CAR_REWARD_AFTER"),
                          {stageNo, std::to_string(GarageDataManager::GetCarGrade(cardNo)),
                           GarageDataManager::GetCardName(cardNo)});
    }
    // Dropped after the text is built and before the pop-up opens, so whatever runs from the
    // pop-up finds the reward already taken.
    stage->m_stageRewardCardTableInfo = nullptr;
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localization::Localize("MUI_SPECIAL_REWARD"), text,
                                        Localization::Localize("OK"), Common::PopupType::POPUP_DEFAULT, this);
}

// Leaves the stage clear. With a clanMissionKey of 1 or more the leaving is put off: the request's
// answer decides in OnMakeClanMission, and the gate stays closed until then.
void UIMissionStage::CloseStageRanking() {
    if (!enableClick)
        return;
    enableClick = false;
    MissionStageRecords::ClearStageProgress();
    StageState* stage = StageManager::GetState();
    if (stage == nullptr || stage->clanMissionKey < 1) {
        LeaveToList();
        return;
    }
    stage->RequestMakeClanMission(Answering<&UIMissionStage::OnMakeClanMission>());
}

// Three ways on from the answer: an error shows its pop-up and stays on the screen, a result
// without a mission number leaves for the list, and a made mission asks the player whether to open
// it.
void UIMissionStage::OnMakeClanMission(int32_t result) {
    if (result != kResultSuccess) {
        // The pop-up's OK opens the gate again; closing the panel asks again.
        ShowErrorResult(result, false);
        return;
    }
    const StageState* stage = StageManager::GetState();
    if (stage == nullptr || stage->clanMissionNo <= 0) {
        LeaveToList();
        return;
    }
    UISoundEffectPlayer::PlayClip(EffectName::CLAN_MISSION);
    enableClick = false;
    // The pop-up type tells the screen's shared button handlers which question was answered.
    if (popupUIManager != nullptr)
        popupUIManager->OpenChoosePopup(Localization::Localize("COMISSION_TITLE"),
                                        Localization::Localize("COMISSION_POPUP_STARTMISSION"),
                                        Localization::Localize("CANCEL"), Localization::Localize("OK"),
                                        Common::PopupType::POPUP_OPEN_CLAN_MISSION, this);
}

// Closes the gate before the gacha screen loads, so further taps can't start another load.
// ResumeView opens it again.
void UIMissionStage::BuyCarCard() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIMissionStage::SuspendUI>(*this);
}

Orvex::ManagedCoroutine UIMissionStage::SuspendUI() {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // The load runs on the loader's script, not on this screen, which SuspendView can switch off.
    // This screen's object is handed over with the request.
    co_yield WaitForCoroutine(loader->Script(), loader->LoadUI(Text("UIGacha"), Text("Gacha"),
                                                               OrvexEngine::ScriptBehaviour(this).gameObject(), nullptr,
                                                               nullptr, false, nullptr));
}

// Switches the whole screen object off but keeps it, so the stage clear's values are still there
// when ResumeView switches it on again.
void UIMissionStage::SuspendView() {
    UITools::SetActive(OrvexEngine::ScriptBehaviour(this).gameObject(), false);
}

void UIMissionStage::ResumeView() {
    UITools::SetActive(OrvexEngine::ScriptBehaviour(this).gameObject(), true);
    enableClick = true;
    UpdateBuyCardButton();
}

// Fills and opens the clear-info panel. A regular stage takes its base coupons from the stage
// table and its best rank from the player's record; a special mission takes its base from the
// mission and shows the day's bonuses instead of rank rewards. If a needed record is missing, the
// panel stays closed.
void UIMissionStage::OnStageClearInfoClicked() {
    if (!enableClick)
        return;
    const StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    int32_t base = 0;
    // Zero-based best rank, with -1 for none. A stored achieve_no of 0 becomes -1 as well, and
    // special missions leave it there.
    int32_t achieve = -1;
    if (!stage->isSpecialMission) {
        std::shared_ptr<brask::protocol::game_stage_info> info;
        const auto record = PlayerStage(*stage);
        if (stage->m_stage_table == nullptr ||
            !stage->m_stage_table->GetStageTable(static_cast<int16_t>(stage->m_stageNo), info) || info == nullptr ||
            record == nullptr)
            return;
        base = info->GetPropTable(prop::stage_gacha_point);
        achieve = record->GetPropTable(prop::achieve_no) - 1;
        Show(m_goCITrophySPM, false);
        for (int32_t at = 0; at < kRanks; ++at) {
            // Rows are 60 apart from the top, with y at 150, 90, 30, -30 and -90. The trophy
            // column uses the same heights, so each reward stands level with its rank.
            const float y = 150.0f - 60.0f * static_cast<float>(at);
            if (const GameObject row = ElementAt(m_goCIRewardList, at))
                row.transform().localPosition(OrvexEngine::Vector3(0, y, 0));
            if (const GameObject item = ElementAt(m_goCITrophyList, at))
                item.transform().localPosition(OrvexEngine::Vector3(180, y, 0));
        }
    } else {
        const auto mission = stage->get_selectedSpecialMissionInfo();
        if (mission == nullptr)
            return;
        base = mission->GetPropTable(prop::item_count);
        const int32_t count = mission->GetPropTable(prop::bonus_max_count);
        const auto progress = MissionProgress(*stage);
        const int32_t got = progress != nullptr ? progress->GetPropTable(prop::today_count) : 0;
        // The loop is bounded by the trophy objects present, so a larger bonus maximum shows no
        // more than these.
        const int32_t trophies =
            m_goCITrophySPMList != nullptr ? static_cast<int32_t>(m_goCITrophySPMList->end() - m_goCITrophySPMList->begin()) : 0;
        for (int32_t at = 0; at < trophies; ++at) {
            const GameObject trophy = ElementAt(m_goCITrophySPMList, at);
            // One trophy for each bonus the mission allows, ticked for those already received
            // today: a maximum of 3 with 1 received shows three trophies, the first one ticked.
            Show(trophy, at < count);
            Show(UITools::FindChild(trophy, "Sprite_check"), at < got);
        }
        Show(m_goCITrophySPM, true);
    }
    for (int32_t at = 0; at < kRanks; ++at)
        SetLabel(ElementAt(m_lbCICouponCnt, at), std::to_string(ClearInfoCoupons(base, at)));
    ShowClearInfoTrophyCnt(achieve);
    Show(m_goPanelClearInfo, true);
}

// Takes the zero-based rank. For A, passed as 1, the items 1 to 4 are marked received and S stays
// open. With -1 the three trophy items are shown as open and the two experience items are skipped.
void UIMissionStage::ShowClearInfoTrophyCnt(int32_t achieveNo) {
    const StageState* stage = StageManager::GetState();
    if (stage != nullptr && stage->isSpecialMission) {
        // Special missions have their own trophy list, filled by the caller, so the five rank
        // rewards are hidden.
        for (int32_t at = 0; at < kRanks; ++at)
            Show(ElementAt(m_goCITrophyList, at), false);
        return;
    }
    // Rewards of the best rank and of every rank below it count as received; with no best rank
    // the experience items keep their look.
    const bool ranked = achieveNo >= 0 && achieveNo < kRanks;
    for (int32_t target = 0; target < kRanks; ++target) {
        if (!ranked && target >= 3)
            continue;
        SetClearInfoTrophyState(target, ranked && target >= achieveNo);
    }
}

// Shows one rank's reward with its configured amount. An amount of 0, whether configured or from a
// missing config, hides the whole item rather than showing a zero.
void UIMissionStage::SetClearInfoTrophyState(int32_t target, bool isReceived) {
    const int32_t value = target >= 0 && target < kRanks ? Config(kRankRewardKeys[target]) : 0;
    const GameObject item = ElementAt(m_goCITrophyList, target);
    if (value == 0) {
        Show(item, false);
        return;
    }
    Show(item, true);
    UILabel* label = ChildComponent<UILabel>(item, "Label_trophy");
    SetLabel(label, std::to_string(value));
    if (isReceived) {
        if (UISprite* sprite = ChildComponent<UISprite>(item, "Sprite_trophy"))
            sprite->set_alpha(kReceivedAlpha);
        if (label != nullptr)
            label->set_alpha(kReceivedAlpha);
    }
    Show(UITools::FindChild(item, "Sprite_check"), isReceived);
}

// Hides the panel without looking at the click gate. Nothing needs resetting, as
// OnStageClearInfoClicked fills in the coupons and rewards again on each opening.
void UIMissionStage::OnStageClearInfoCloseClicked() {
    Show(m_goPanelClearInfo, false);
}

} // namespace Game
