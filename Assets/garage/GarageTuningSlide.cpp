// Assets/garage/GarageTuningSlide.cpp
// The tuning's answer and the experience bar sliding from the old fill through every level gained
// to the fill the picked cards foretold, on timed calls by name, with its sounds; its end opens the
// lock and draws the view again.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/FirstTimeData.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"

#include <algorithm>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning_slide {

using namespace GarageWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

constexpr float kStartDelay = 1.0f;
constexpr float kLevelUpDelay = 0.1f;
constexpr float kStepDelay = 0.02f;
constexpr float kStep = 0.05f;
constexpr float kLoopRate = 0.289f;
// A level is 20 steps of the bar; one more for the step that finds it full.
constexpr int32_t kStepsPerLevel = 21;

void ScheduleStep(GarageUIManager& garage, float delay) {
    Game::Invoke<&GarageUIManager::RunTuningTimer>(garage, delay);
    Game::InvokeRepeating<&GarageUIManager::PlayTuningGageSound>(garage, delay, kLoopRate);
}

} // namespace garage_tuning_slide

void GarageUIManager::ShowTuningResult() {
    using namespace garage_tuning_slide;
    PartytrackPlugIn::SendEvent(Activity::FIRST_CAR_TUNE);
    SetLabel(labelTuningPlayerCoin, GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    newCarInfo.Get() = garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    mAfterLvl =
        newCarInfo.Get() != nullptr ? newCarInfo.Get()->GetPropTable(brask::prop::car_lv) : mBeforeLvl;
    mSelectCardCountDic.Get().Clear();
    mExpectLevel = 0;
    SetBar(sliderNewExp, 0);
    StartTuningSlideEffect();
}

void GarageUIManager::StartTuningSlideEffect() {
    using namespace garage_tuning_slide;
    Show(panelSkip, true);
    UISoundEffectPlayer::PlayClip(EffectName::EXP_START);
    mTuningSlideSteps = 0;
    mTuningSlideStepLimit = (std::max(mAfterLvl - mBeforeLvl, 0) + 1) * kStepsPerLevel;
    ScheduleStep(*this, kStartDelay);
}

void GarageUIManager::RunTuningTimer() {
    using namespace garage_tuning_slide;
    Game::CancelInvoke<&GarageUIManager::RunTuningTimer>(*this);
    SetLabel(labelTuningCurLvl, std::to_string(mBeforeLvl));
    const int32_t span =
        garageDataManager->GetMinExpect(mBeforeLvl + 1) - garageDataManager->GetMinExpect(mBeforeLvl);
    const float x = mBeforeTuningSlideValue;
    SetLabel(labelExp,
             std::to_string(static_cast<int32_t>(x * static_cast<float>(span))) + "/" + std::to_string(span));
    ++mTuningSlideSteps;
    if (mBeforeLvl < mAfterLvl && x >= 1.0f) {
        Game::CancelInvoke<&GarageUIManager::PlayTuningGageSound>(*this);
        UISoundEffectPlayer::PlayClip(EffectName::TUNE_LEVELUP);
        mBeforeTuningSlideValue = 0;
        SetBar(sliderCurExp, 0);
        ++mBeforeLvl;
        ScheduleStep(*this, kLevelUpDelay);
        return;
    }
    // A mark the bar cannot reach, as a fill that is not a number, ends the slide all the same.
    if ((mBeforeLvl >= mAfterLvl && x >= mAfterTuningSlideValue) ||
        mTuningSlideSteps >= mTuningSlideStepLimit) {
        Game::CancelInvoke<&GarageUIManager::PlayTuningGageSound>(*this);
        UISoundEffectPlayer::PlayClip(EffectName::EXP_END);
        mBeforeTuningSlideValue = mAfterTuningSlideValue;
        SetBar(sliderCurExp, mAfterTuningSlideValue);
        StopTuningSlideEffect();
        return;
    }
    SetBar(sliderCurExp, x);
    mBeforeTuningSlideValue = x + kStep;
    Game::Invoke<&GarageUIManager::RunTuningTimer>(*this, kStepDelay);
}

void GarageUIManager::PlayTuningGageSound() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::EXP_LOOP);
}

void GarageUIManager::StopTuningSlideEffect() {
    using namespace garage_tuning_slide;
    Show(panelSkip, false);
    mCost = 0;
    mTuningExp = 0;
    mIsEnableKey = true;
    UISoundEffectPlayer::PlayClip(EffectName::TUNE_FINISH);
    if (GarageDataManager::isStartTuningTutorial) {
        dummyLevel = 3;
        dummyExp = 240;
        OpenDummyTuning();
    } else {
        TuningCarInfo();
    }
}

} // namespace Game
