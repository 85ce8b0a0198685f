// Assets/league_cup/UICupMainPoint.cpp: the basic cup's point level: the level, the progress in it
// and its reward, the gain animated frame by frame across levels, the skip, the level-up effect and
// the reward pages of ten levels.
#include "Assets/data/CupManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/UICupMain.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using CupWidgets::SetSprite;
using CupWidgets::SetText;
using CupWidgets::Show;
using OrvexEngine::GameObject;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Bar movement per frame, so a whole level takes about a hundred frames and the speed follows the
// frame rate.
constexpr float kStep = 0.01f;
constexpr float kLevelUpSeconds = 0.3f;
// A page is laid out as two columns of kRowsPerColumn cells. SetPointRewardPopUpItems walks the
// cells by these two numbers, so they have to match the Column_/row_ objects.
constexpr int32_t kLevelsPerPage = 10;
constexpr int32_t kRowsPerColumn = 5;

CupManagerState* PointCups() {
    CupManager* cups = CupManager::get_instance();
    return cups != nullptr ? &cups->State() : nullptr;
}

struct LevelSpan {
    int32_t progress;
    int32_t span;
};

// GetMyPoint(level) is used as the running total at which a level ends, so the level starts at the
// total of the one before. If level 2 ends at 100 and level 3 at 250, 160 points in level 3 give
// progress 60 of span 150. Level 1 asks for the total of level 0.
LevelSpan SpanOf(const CupManagerState& cups, int32_t level, int32_t points) {
    const int32_t below = cups.GetMyPoint(level - 1);
    return {points - below, cups.GetMyPoint(level) - below};
}

std::string Progress(const LevelSpan& at) {
    return std::to_string(at.progress) + "/" + std::to_string(at.span);
}

struct RewardIcon {
    int32_t itemNo;
    const char* sprite;
    bool common;
};
// The common flag picks which of a cell's two sprites shows the icon, so a wrong flag sets the
// sprite name on the wrong widget.
constexpr RewardIcon kRewardIcons[] = {
    {314, "comm_class_cup", true},      {315, "comm_class_coin", true},     {320, "comm_class_coupon", true},
    {725, "comm_class_gas", true},      {730, "comm_class_clover", true},   {22601, "challpoint_item0", false},
    {22602, "challpoint_item1", false}, {22603, "challpoint_item2", false}, {22604, "challpoint_item3", false},
    {22611, "evo_icon", false},
};

GameObject ChildOf(const GameObject& parent, const std::string& path) {
    return UITools::FindChild(parent, path.c_str());
}

} // namespace

// The cast comes before the division, as 60 / 150 in integers would be 0 instead of 0.4. Progress
// beyond the span, such as 200 of 150, gives a full bar.
float UICupMain::BarValue(int32_t progress, int32_t span) {
    const float value = static_cast<float>(progress) / static_cast<float>(span > 0 ? span : 1);
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

// Sets the text first, then puts the icon 20 units beyond the label's width on its left: a label
// at x 100 with width 80 puts the icon at x 0. Both positions are local, so the two objects need
// parents that share a frame.
void UICupMain::SetPointDetailInfo(const std::string& text) {
    SetText(m_lbPointDetail, text);
    if (m_lbPointDetail == nullptr || m_spPoint == nullptr)
        return;
    const OrvexEngine::Transform label = OrvexEngine::ScriptBehaviour(m_lbPointDetail).transform();
    const OrvexEngine::Transform icon = OrvexEngine::ScriptBehaviour(m_spPoint).transform();
    OrvexEngine::Vector3 at = icon.localPosition();
    at.x = label.localPosition().x - static_cast<float>(m_lbPointDetail->width) - 20.0f;
    icon.localPosition(at);
}

// Shows one of the two sprites and hides the other, so an icon from an earlier call does not stay
// beside the new one. An item number missing from the table changes nothing.
void UICupMain::SetPointRewardType(int32_t itemNo, UISprite* item, UISprite* itemCommon) {
    for (const RewardIcon& icon : kRewardIcons) {
        if (icon.itemNo != itemNo)
            continue;
        SetSprite(icon.common ? itemCommon : item, icon.sprite);
        Show(icon.common ? itemCommon : item, true);
        Show(icon.common ? item : itemCommon, false);
        return;
    }
}

void UICupMain::InitPointGroup() {
    const CupManagerState* cups = PointCups();
    if (cups == nullptr)
        return;
    // While a gain is still to be shown, the group starts from the old level and points, so the
    // animation can continue from the picture already on screen.
    const bool changed = cups->IsPointChanged();
    const int32_t level = changed ? cups->MyOldPointLv() : cups->m_myPointLv;
    const LevelSpan at = SpanOf(*cups, level, changed ? cups->MyOldPoint() : cups->m_myPoint);
    SetText(m_lbPointLv, std::to_string(level));
    SetPointDetailInfo(Progress(at));
    if (m_slPointExp != nullptr)
        m_slPointExp->set_value(BarValue(at.progress, at.span));
    SetPointRewardType(cups->GetPointRewardType(cups->m_myPointLv), m_spRewardType, m_spRewardTypeCommon);
    Show(m_goCupPointGroup, !IsExpert());
}

// Prepares the fields that RunExpTimer steps through: the mBefore values move frame by frame until
// they meet the mAfter values. The loop sound is tied to this screen's object, which the two stop
// calls pass again.
void UICupMain::StartPointGainEffect() {
    CupManagerState* cups = PointCups();
    if (cups == nullptr)
        return;
    UISoundEffectPlayer::PlayClip(EffectName::EXP_START);
    UISoundEffectPlayer::PlayLoopClip(EffectName::EXP_LOOP, 1.0f, OrvexEngine::ScriptBehaviour(this).gameObject());
    mBeforeLvl = cups->MyOldPointLv();
    mAfterLvl = cups->m_myPointLv;
    if (mAfterLvl > mBeforeLvl)
        mIsLvUp = true;
    const LevelSpan after = SpanOf(*cups, mAfterLvl, cups->m_myPoint);
    const LevelSpan before = SpanOf(*cups, mBeforeLvl, cups->MyOldPoint());
    mAfterTuningSlideValue = BarValue(after.progress, after.span);
    mBeforeTuningSlideValue = BarValue(before.progress, before.span);
    // Stores the current level and points as the old ones, so it has to stay below the reads of
    // MyOldPointLv and MyOldPoint; moved above them, there would be no gain left to animate.
    RankData::get_instance()->SetCupPointOldData(cups->m_myPointLv, cups->m_myPoint);
    Game::StartCoroutine<&UICupMain::RunExpTimer>(*this);
}

// Each run does one step, waits a frame and starts the next run; the progress lives in the mBefore
// fields. From level 3 at 0.4 to level 5 at 0.2, the bar fills level 3, empties, fills level 4,
// empties, then climbs to 0.2.
Orvex::ManagedCoroutine UICupMain::RunExpTimer() {
    const CupManagerState* cups = PointCups();
    if (cups == nullptr)
        co_return;
    const int32_t rawSpan = cups->GetMyPoint(mBeforeLvl) - cups->GetMyPoint(mBeforeLvl - 1);
    // The number is worked back from the bar value and cut to a whole point: 0.41 of a span of 150
    // is shown as 61/150.
    SetPointDetailInfo(std::to_string(static_cast<int32_t>(static_cast<float>(rawSpan) * mBeforeTuningSlideValue)) + "/" +
                       std::to_string(rawSpan));
    if (mBeforeLvl < mAfterLvl) {
        if (mBeforeTuningSlideValue < 1.0f) {
            if (m_slPointExp != nullptr)
                m_slPointExp->set_value(mBeforeTuningSlideValue);
            mBeforeTuningSlideValue += kStep;
            co_yield nullptr;
        } else {
            // The bar is shown empty for one frame before the level number goes up, so the next
            // level fills from 0.
            mBeforeTuningSlideValue = 0;
            if (m_slPointExp != nullptr)
                m_slPointExp->set_value(0);
            co_yield nullptr;
            ++mBeforeLvl;
            SetText(m_lbPointLv, std::to_string(mBeforeLvl));
        }
        Game::StartCoroutine<&UICupMain::RunExpTimer>(*this);
        co_return;
    }
    if (mBeforeTuningSlideValue < mAfterTuningSlideValue) {
        if (m_slPointExp != nullptr)
            m_slPointExp->set_value(mBeforeTuningSlideValue);
        mBeforeTuningSlideValue += kStep;
        co_yield nullptr;
        Game::StartCoroutine<&UICupMain::RunExpTimer>(*this);
        co_return;
    }
    // The steps rarely land on the target. Towards 0.405, the bar shows 0.40, the value moves on
    // to 0.41 and the loop ends, so the exact value is set here.
    mBeforeTuningSlideValue = mAfterTuningSlideValue;
    if (m_slPointExp != nullptr)
        m_slPointExp->set_value(mBeforeTuningSlideValue);
    UISoundEffectPlayer::StopLoopClip(OrvexEngine::ScriptBehaviour(this).gameObject());
    UISoundEffectPlayer::PlayClip(EffectName::EXP_END);
    // Taken from the real points, as the cut numbers of the steps can be off by one.
    SetPointDetailInfo(Progress(SpanOf(*cups, mAfterLvl, cups->m_myPoint)));
    co_yield WaitForSeconds(0.1f);
    Show(m_goSkipper, false);
    if (mIsLvUp) {
        UISoundEffectPlayer::PlayClip(EffectName::USER_LEVEL_UP);
        StartPointLvUpEffect();
    }
}

// Jumps to the end state that StartPointGainEffect stored in mAfterLvl. The coroutine is stopped
// before the final values are written, or its next step would overwrite them. The level-up effect
// is started at the end of RunExpTimer, so a skipped gain ends without it.
void UICupMain::OnExpEffectSkip() {
    const CupManagerState* cups = PointCups();
    Show(m_goSkipper, false);
    UISoundEffectPlayer::StopLoopClip(OrvexEngine::ScriptBehaviour(this).gameObject());
    UISoundEffectPlayer::PlayClip(EffectName::EXP_END);
    Game::StopCoroutine<&UICupMain::RunExpTimer>(*this);
    if (cups == nullptr)
        return;
    const LevelSpan at = SpanOf(*cups, mAfterLvl, cups->m_myPoint);
    SetPointDetailInfo(Progress(at));
    if (m_slPointExp != nullptr)
        m_slPointExp->set_value(BarValue(at.progress, at.span));
    SetText(m_lbPointLv, std::to_string(mAfterLvl));
}

// The badge shrinks from six times its size to normal while it fades in, both over 0.3 seconds,
// and the god ray follows when the scale tween finishes.
void UICupMain::StartPointLvUpEffect() {
    SetText(m_lbPointLv, std::to_string(mAfterLvl));
    if (m_spPointLv == nullptr)
        return;
    const GameObject badge = OrvexEngine::ScriptBehaviour(m_spPointLv).gameObject();
    // An existing tween is reused, so that repeated level-ups do not pile up components on the
    // badge.
    TweenScale* scale = badge.GetComponent<TweenScale>();
    if (scale == nullptr)
        scale = badge.AddComponent<TweenScale>();
    TweenAlpha* alpha = badge.GetComponent<TweenAlpha>();
    if (alpha == nullptr)
        alpha = badge.AddComponent<TweenAlpha>();
    if (scale == nullptr || alpha == nullptr)
        return;
    scale->from = {6, 6, 6};
    scale->to = {1, 1, 1};
    scale->duration = kLevelUpSeconds;
    alpha->from = 0;
    alpha->to = 1;
    alpha->duration = kLevelUpSeconds;
    // Tweens left at their end by an earlier level-up have to go back to the start, or playing
    // forward would show nothing.
    scale->ResetToBeginning();
    alpha->ResetToBeginning();
    scale->PlayForward();
    alpha->PlayForward();
    // The handler stays on the tween for later plays. Without the flag, each further level-up
    // would add it again and the ray would be triggered several times.
    if (!m_godRayHandled) {
        EventDelegate::Add(scale->onFinished, OrvexEngine::ScriptBehaviour(this), "PlayPointGodLayEffect");
        m_godRayHandled = true;
    }
}

void UICupMain::PlayPointGodLayEffect() {
    if (m_psPointLvGodRay)
        m_psPointLvGodRay.Play();
}

void UICupMain::OpenPointRewardPopup() {
    if (!enableClick)
        return;
    const CupManagerState* cups = PointCups();
    // Without cup data the pop-up still opens, on the page of level 1, and the clock is left out.
    const int32_t level = cups != nullptr ? cups->m_myPointLv : 1;
    SetPointRewardPopUpLeftIndexes(level);
    SetPointRewardPopUpItems(level);
    if (m_scmSandClock != nullptr && cups != nullptr && cups->m_CupSeasonInfo != nullptr)
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            m_scmSandClock->StartSendClockAnimation(cups->m_CupSeasonInfo->GetPropTable(prop::close_time)).ToManagedObject());
    Show(m_goCupPointPopup, true);
}

void UICupMain::ClosePointRewardPopup() {
    enableClick = true;
    Show(m_goCupPointPopup, false);
}

void UICupMain::SetPointRewardPopUpLeftIndexes(int32_t myLevel) {
    const int32_t page = (myLevel - 1) / kLevelsPerPage;
    const Orvex::ColorLayout white{1, 1, 1, 1};
    const Orvex::ColorLayout gray{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1};
    for (int32_t tab = 1; tab <= 4; ++tab) {
        // The first three tabs stand for ten levels each: level 10 gives page 0 and tab 1, level
        // 11 gives page 1 and tab 2. The fourth takes everything above 30, as level 45 gives page
        // 4, which no tab number would match.
        const bool selected = tab < 4 ? page == tab - 1 : myLevel > 30;
        const std::string at = std::to_string(tab);
        Show(ChildOf(m_goIndexes, at + "/Sprite_selected"), selected);
        if (UILabel* label = UITools::FindChildComponent<UILabel>(m_goIndexes, (at + "/Label_index").c_str()))
            label->color = selected ? white : gray;
    }
}

void UICupMain::SetPointRewardPopUpItems(int32_t myLevel) {
    const CupManagerState* cups = PointCups();
    const auto table = cups != nullptr && cups->m_CupSeasonInfo != nullptr ? cups->m_CupSeasonInfo->GetPointRewardTableInfo()
                                                                           : nullptr;
    // Integer division rounds down to the page start: level 14 gives 13 / 10 * 10 + 1 = 11, so
    // levels 11 to 20 are shown, while level 10 still gives 1.
    const int32_t first = (myLevel - 1) / kLevelsPerPage * kLevelsPerPage + 1;
    int32_t column = 1;
    int32_t row = 1;
    for (int32_t level = first; level < first + kLevelsPerPage; ++level) {
        // Declared inside the loop, so that a failed lookup cannot leave the reward of the
        // previous level in it.
        std::shared_ptr<brask::protocol::game_cup_season_reward_info> entry;
        const bool found = table != nullptr && table->GetPointTable(static_cast<int16_t>(level), entry) && entry != nullptr;
        const GameObject cell = ChildOf(m_goItems, "Column_" + std::to_string(column) + "/row_" + std::to_string(row));
        SetText(UITools::FindChildComponent<UILabel>(cell, "Label_lv"), std::to_string(level));
        UISprite* item = UITools::FindChildComponent<UISprite>(cell, "Sprite_item");
        UISprite* common = UITools::FindChildComponent<UISprite>(cell, "Sprite_item_comm");
        if (found) {
            SetText(UITools::FindChildComponent<UILabel>(cell, "Label_cnt"),
                    std::to_string(entry->GetPropTable(prop::item_count)));
            SetPointRewardType(entry->GetPropTable(prop::item_no), item, common);
        } else {
            // A level the season has no reward for shows an empty cell with its level.
            SetText(UITools::FindChildComponent<UILabel>(cell, "Label_cnt"), "");
            Show(item, false);
            Show(common, false);
        }
        // Levels below the player's are dimmed and checked; the current one is not. At level 14,
        // that is 11 to 13.
        Show(ChildOf(cell, "Dim"), level < myLevel);
        Show(ChildOf(cell, "Sprite_checked"), level < myLevel);
        // Cells fill downwards first: on the page from 11, levels 11 to 15 go to column 1 and 16
        // to 20 to column 2.
        if (++row > kRowsPerColumn) {
            ++column;
            row = 1;
        }
    }
}

} // namespace Game
