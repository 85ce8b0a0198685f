// Assets/race_ui/results/ResultExperience.h
#pragma once
// The experience bar the cup and mission result screens fill, and their level-up pop-up: the set-up
// from the levels and totals before and after the race, one step of the fill a frame through every
// level gained, and the pop-up's texts. The screen holds the fields under the names both screens use.
#include "Assets/kit/Waits.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UISlider.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game::ResultExperience {

// The levels and totals before and after, and the totals at which the old level, the level after
// the old one and the level after the new one begin.
struct Levels {
    int32_t oldLv, newLv, oldExp, newExp, oldLimitExp, curLimitExp, newLimitExp;
};

// The part of a span reached, 0 to 1; a span of nothing counts as filled.
float Fill(float reached, float span);
// player_exp of the level's row in the level table; none without it.
std::optional<int32_t> LevelExp(int32_t level);
// "{0}/{1} [5A99E8](+{2})[-]", or "{0}/{1} (+{2})" uncoloured.
std::string DetailText(int32_t reached, int32_t needed, int32_t gained, bool coloured = true);

// The full bar knows the highest level (mIsMaxLv) and sounds; the special mission's lighter page
// has neither.
template <typename Screen>
constexpr bool kFullBar = requires(Screen& s) { s.mIsMaxLv; };
// The pop-up's unlock message for a rise from one level to another: the last rule that applies
// of the cup, clan and league menus the race's answer opened, and the crew member, the cup class
// and the coin-shop entry the new level opens; empty when nothing opens.
std::string UnlockMessage(int32_t fromLv, int32_t toLv);
// The player's coin bonus and the game's, both given in tenths of a percent: "1.5%(+2)".
std::string CoinBonusText();
// The level's rental count, or the hint to join a clan (shown red) without one.
void ShowRental(UILabel* label, int32_t level);
// Every audio source of the pop-up at the game's sound volume.
void SetPopupVolumes(const OrvexEngine::GameObject& popup);
// The evaluation asked for but not done is asked again later.
void SettleEvaluationFlags();

inline void SetSlider(UISlider* slider, float value) {
    if (slider != nullptr)
        slider->set_value(value);
}

template <typename Screen>
void SetUp(Screen& s, const Levels& l) {
    ResultWidgets::SetLabel(s.labelLVBefore, std::to_string(l.oldLv));
    s.mStaticBeforeLvl = s.mBeforeLvl = l.oldLv;
    s.mAfterLvl = l.newLv;
    s.mIsLvUp = s.mIsMaxLv = false;
    float before = 0.0f, after = 0.0f;
    if (l.newLv != 1 && l.newExp == 0) {
        ResultWidgets::SetLabel(s.labelExpDetail, "");
        before = after = 1.0f;
        s.mIsMaxLv = true;
    } else if (l.newLv == 1 || l.oldLv == l.newLv) {
        const float span = float(l.newLimitExp - l.oldLimitExp);
        ResultWidgets::SetLabel(s.labelExpDetail,
                                DetailText(l.newLv == 1 ? l.newExp : l.newExp - l.oldLimitExp,
                                           l.newLimitExp - l.oldLimitExp, l.newExp - l.oldExp));
        before = Fill(float(l.oldExp - l.oldLimitExp), span);
        after = Fill(float(l.newExp - l.oldLimitExp), span);
    } else {
        s.mIsLvUp = true;
        ResultWidgets::SetLabel(s.labelExpDetail, DetailText(l.newExp - l.curLimitExp, l.newLimitExp - l.curLimitExp,
                                                             l.newExp - l.oldExp));
        after = Fill(float(l.newExp - l.curLimitExp), float(l.newLimitExp - l.curLimitExp));
        SetSlider(s.sliderExpBefore, 0.0f);
        SetSlider(s.sliderExpAfter, after);
        s.mBeforeTuningSlideValue = Fill(float(l.oldExp - l.oldLimitExp), float(l.curLimitExp - l.oldLimitExp));
        s.mAfterTuningSlideValue = after;
        return;
    }
    SetSlider(s.sliderExpBefore, before);
    SetSlider(s.sliderExpAfter, after);
    s.mBeforeTuningSlideValue = before;
    s.mAfterTuningSlideValue = after;
}

// EXP_START and the loop on the screen's object, unless at the highest level.
template <typename Screen>
void StartSounds(Screen& s) {
    using VuxSoundEffect::EffectName;
    if (s.mIsMaxLv)
        return;
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(EffectName::EXP_START);
    VuxSoundEffect::UISoundEffectPlayer::PlayLoopClip(EffectName::EXP_LOOP, 1.0f,
                                                      OrvexEngine::ScriptBehaviour(&s).gameObject());
}

// "{0}/{1}" of the level being filled; empty at the highest level.
template <typename Screen>
void WriteProgress(Screen& s) {
    if constexpr (kFullBar<Screen>) {
        if (s.mIsMaxLv) {
            s.mAfterLvl = s.mBeforeLvl;
            ResultWidgets::SetLabel(s.labelExpDetail, "");
            return;
        }
    }
    const float low = float(LevelExp(s.mBeforeLvl).value_or(0));
    const float span = float(LevelExp(s.mBeforeLvl + 1).value_or(0)) - low;
    ResultWidgets::SetLabel(s.labelExpDetail, std::to_string(static_cast<int32_t>(span * s.mBeforeTuningSlideValue)) +
                                                  "/" + std::to_string(static_cast<int32_t>(span)));
}

enum class Step { kFilling, kLevelFilled, kFinished };

// One frame's step of the fill: 0.01 of a bar, a level filled (the bar starts again at 0), or the
// final fill reached.
template <typename Screen>
Step Advance(Screen& s) {
    WriteProgress(s);
    if (s.mBeforeLvl < s.mAfterLvl) {
        SetSlider(s.sliderExpAfter, 1.0f);
        if (s.mBeforeTuningSlideValue < 1.0f) {
            SetSlider(s.sliderExpBefore, s.mBeforeTuningSlideValue);
            s.mBeforeTuningSlideValue += 0.01f;
            return Step::kFilling;
        }
        s.mBeforeTuningSlideValue = 0.0f;
        SetSlider(s.sliderExpBefore, 0.0f);
        return Step::kLevelFilled;
    }
    SetSlider(s.sliderExpAfter, s.mAfterTuningSlideValue);
    if (s.mBeforeTuningSlideValue < s.mAfterTuningSlideValue) {
        SetSlider(s.sliderExpBefore, s.mBeforeTuningSlideValue);
        s.mBeforeTuningSlideValue += 0.01f;
        return Step::kFilling;
    }
    s.mBeforeTuningSlideValue = s.mAfterTuningSlideValue;
    SetSlider(s.sliderExpBefore, s.mAfterTuningSlideValue);
    if constexpr (kFullBar<Screen>) {
        if (!s.mIsMaxLv) {
            VuxSoundEffect::UISoundEffectPlayer::StopLoopClip(OrvexEngine::ScriptBehaviour(&s).gameObject());
            VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::EXP_END);
        }
    }
    WriteProgress(s);
    return Step::kFinished;
}

// After the fill's last moment: the new level shown, and on the full bar its mark after a rise.
template <typename Screen>
void ShowNewLevel(Screen& s) {
    ResultWidgets::SetLabel(s.labelExpDetail, "");
    ResultWidgets::SetLabel(s.labelLVBefore, std::to_string(s.mAfterLvl));
    if constexpr (kFullBar<Screen>) {
        if (!s.mIsLvUp)
            return;
        VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::USER_LEVEL_UP);
        ResultWidgets::ShowWidget(s.spriteLvUp, true);
    }
}

// One run of the screen's "RunExpTimer": a step of the fill, the next run started by name a frame
// later; once filled, after the settling time the new level shows and the screen's next routine
// starts.
template <auto Again, auto Then, typename Screen>
Orvex::ManagedCoroutine RunStep(Screen* s, float settleSeconds = 0.1f) {
    switch (Advance(*s)) {
    case Step::kFilling:
        co_yield nullptr;
        break;
    case Step::kLevelFilled:
        co_yield nullptr;
        ++s->mBeforeLvl;
        break;
    case Step::kFinished:
        co_yield WaitForSeconds(settleSeconds);
        ShowNewLevel(*s);
        Game::StartCoroutine<Then>(*s);
        co_return;
    }
    Game::StartCoroutine<Again>(*s);
}

// The level-up pop-up filled and opened, then the evaluation flags settled.
template <typename Screen>
void ShowLevelUpPopup(Screen& s) {
    ResultWidgets::SetLabel(s.m_lbLvPopupLevelValue, std::to_string(s.mAfterLvl));
    ResultWidgets::SetLabel(s.m_lbLvPopupCoinBonusValue, CoinBonusText());
    ShowRental(s.m_lbLvPopupRentalValue, s.mAfterLvl);
    const std::string unlock = UnlockMessage(s.mStaticBeforeLvl, s.mAfterLvl);
    ResultWidgets::SetLabel(s.m_lbLvPopupUnlockInfo, unlock);
    ResultWidgets::ShowWidget(s.m_lbLvPopupUnlockInfo, !unlock.empty());
    SetPopupVolumes(s.m_goLevelUpPopup);
    ResultWidgets::Show(s.m_goLevelUpPopup, true);
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::LEVEL_UP_POPUP_PAN);
    SettleEvaluationFlags();
}

} // namespace Game::ResultExperience
