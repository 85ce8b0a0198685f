// Assets/garage/GarageTuningTutorial.cpp
// The tuning tutorial's dummy tuning: the tutorial card 1111 picked without spending anything, the
// experience and statistics preview worked out from the game tables as a real tuning would, the
// parts icons, and the report of the finished tutorial to the server.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageLevelStats.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cmath>
#include <memory>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning_tutorial {

using brask::prop;
using namespace brask::protocol;
using namespace GarageWidgets;
using GarageLevelStats::kFullAccel;
using GarageLevelStats::kFullGrip;
using GarageLevelStats::kFullNitro;
using GarageLevelStats::kFullSpeed;
using GarageLevelStats::kSpeedDivisor;
using GarageLevelStats::kStatBase;
using OrvexEngine::GameObject;

// The one card the tutorial offers, picks and shows in its slots.
constexpr int16_t kTutorialCard = 1111;
// The level the tutorial treats as its car's cap.
constexpr int32_t kTutorialCap = 20;
// OpenDummyCardList selects this car, and the statistics preview then reads its table.
constexpr int16_t kTutorialCar = 1021;
// Index into tutorialObject of the highlight that is hidden once the card has been picked.
constexpr int32_t kTutorialCardHighlight = 14;
// Goes into the text of the closing popup and nowhere else here; no coins are added by this code.
constexpr int32_t kTutorialReward = 500;
constexpr int32_t kSuccess = 1;
// Gains: speed, nitro, grip, acceleration.
enum Gain : int32_t { kSpeed, kNitro, kGrip, kAccel };

// A bar over a span that is not positive stays empty.
float Part(int32_t value, int32_t span) {
    // 30 over a span of 120 fills a quarter of the bar; 30 over a span of 0 gives 0 and no
    // division takes place.
    return span > 0 ? static_cast<float>(value) / static_cast<float>(span) : 0.0f;
}

std::string GradeSprite(int32_t cardNo) {
    // The last digit is set to 1 and the thousands give the grade, counted from 0: 1115 becomes
    // 1111 and "popup_c0", 2034 becomes 2031 and "popup_c1".
    return "popup_c" + std::to_string((cardNo / 10 * 10 + 1) / 1000 - 1);
}

void HideAll(ArrayOf<GameObject>* slots) {
    if (slots != nullptr)
        for (const GameObject& slot : *slots)
            Show(slot, false);
}

// The slots the selection fills, one copy a slot from the first, as many as there are slots.
template <typename Fill>
void FillSlots(ArrayOf<GameObject>* slots, const CardCountDic& selection, Fill fill) {
    // Slots beyond the selection are not touched, so callers hide the whole list first. Copies
    // beyond the last slot are dropped.
    int32_t at = 0;
    const int32_t count = slots != nullptr ? int32_t(slots->end() - slots->begin()) : 0;
    for (const auto& [cardNo, copies] : selection)
        for (int32_t copy = 0; copy < copies && at < count; ++copy)
            fill(slots->begin()[at++], cardNo);
}

int32_t ShownSpeed(const game_car_level_stat_info& stats, float unit) {
    // Each speed is cut to a whole number before two of them are subtracted, so the rise agrees
    // with whole figures: 99.7 and 100.2 become 99 and 100, a rise of 1.
    return static_cast<int32_t>(std::trunc(static_cast<float>(stats.GetPropTable(prop::speed3)) * unit / kSpeedDivisor));
}

// A gain's marker, value and gauge: hidden with an empty gauge when nothing rises.
void ShowGain(GarageUIManager& garage, Gain gain, int32_t rise, float gauge) {
    // The gain is the index into the markers, values and gauges alike, so all three lists must
    // keep the order of the Gain enum.
    UISprite* marker = At(garage.tuningUpIcon, gain);
    Show(marker, rise >= 1);
    if (rise >= 1)
        SetLabel(At(garage.tuningUpGage, gain), GarageTexts::Thousands(rise));
    SetBar(At(garage.expectTuningGage, gain), rise >= 1 ? gauge : 0.0f);
}

} // namespace garage_tuning_tutorial

// The tap on the tutorial card. The key is dropped before SelectDummyCard runs because that method
// adds to mTuningExp, and a second tap would count the card's experience twice.
void GarageUIManager::SelectTutorialCard() {
    using namespace garage_tuning_tutorial;
    if (!mIsTutorialEnableKey)
        return;
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::TAB);
    mIsTutorialEnableKey = false;
    Show(At(tutorialObject, kTutorialCardHighlight), false);
    SelectDummyCard();
    mIsTutorialComplete = true;
    ShowTutorialComment();
}

// Picks one copy of the tutorial card and previews the result for a car taken to be at level 1
// with no experience. It leaves mExpectLevel for DummyTuningCardList and mAfterTuningSlideValue
// for the scripted slide.
void GarageUIManager::SelectDummyCard() {
    using namespace garage_tuning_tutorial;
    CardCountDic& selection = mSelectCardCountDic.Get();
    // Sets the count to 1 and does not raise it, so the selection holds one copy however often
    // this runs.
    selection.Set(kTutorialCard, 1);
    if (playerCardScrollList != nullptr)
        playerCardScrollList->ChangeDummuCount();
    // The bonus is 0, so an engineer does not change the tutorial's figures.
    mTuningExp += garageDataManager->CalculateTuningExp(kTutorialCard, 0);
    SetLabel(labelTuningCost, GarageTexts::Thousands(0));
    SetLabel(labelTuningDetailCost, GarageTexts::Thousands(0));
    const int32_t first = garageDataManager->GetMinExpect(1);
    // As the car starts from nothing, the gained experience is the whole experience and gives the
    // expected level directly.
    const int32_t level = garageDataManager->GetExpectLevel(mTuningExp);
    mExpectLevel = level;
    const int32_t begins = garageDataManager->GetMinExpect(level);
    const int32_t next = garageDataManager->GetMinExpect(level + 1);
    SetLabel(labelExpLvl, std::to_string(level));
    SetLabel(labelDetailExpLvl, std::to_string(level));
    // Experience within the expected level, then the whole gain. If that level began at 100 and
    // the next at 300, a gain of 150 would read 50/200 with +150 behind it.
    SetLabel(labelExp, std::to_string(mTuningExp - begins) + "/" + std::to_string(next - begins) + "[0099FF](+" +
                           std::to_string(mTuningExp) + ")[-]");
    SetLabel(labelDetailExp, "+" + GarageTexts::Thousands(mTuningExp));
    // Within level 1 both bars are measured over that level's span. Once a higher level is reached
    // the present fill is 0 and the new one is measured from that level's start: 150 between 100
    // and 300 fills a quarter.
    const float before = level == 1 ? Part(0 - first, next - first) : 0.0f;
    mAfterTuningSlideValue = level == 1 ? Part(mTuningExp - first, next - first) : Part(mTuningExp - begins, next - begins);
    SetBar(sliderCurExp, before);
    SetBar(sliderDetailCurExp, before);
    SetBar(sliderNewExp, mAfterTuningSlideValue);
    SetBar(sliderDetailNewExp, mAfterTuningSlideValue);
    HideAll(selectDetailCardList);
    FillSlots(selectDetailCardList, selection, [this](const GameObject& slot, int32_t cardNo) {
        Show(slot, true);
        Show(UITools::FindChild(slot, "UI-CarCardInfo"), true);
        Show(UITools::FindChild(slot, "UI-ExpCard"), false);
        UITexture* icon = UITools::FindChildComponent<UITexture>(slot, "UI-CarCardInfo/Texture_Icon");
        Show(icon, false);
        SetSprite(UITools::FindChildComponent<UISprite>(slot, "UI-CarCardInfo/CardTypeIcon"), "mini_normal");
        SetSprite(UITools::FindChildComponent<UISprite>(slot, "UI-CarCardInfo/Grade"), GradeSprite(cardNo));
        // The parts picture is named after the card number with its last digit set to 1, so card
        // 1111 asks for "parts_car_1111".
        const std::string file = "parts_car_" + std::to_string(cardNo / 10 * 10 + 1);
        Script().StartCoroutine(LoadPartsIcon(icon, Orvex::ManagedStringFromUTF8(file.c_str())).ToManagedObject());
    });
}

// Leads from the card list back to the tuning view. It relies on SelectDummyCard having run, as
// the preview drawn at the end needs the expected level and the selection.
void GarageUIManager::TuningTutorialSelectCard() {
    using namespace garage_tuning_tutorial;
    if (!mIsTutorialEnableKey)
        return;
    mIsTutorialComplete = true;
    mIsTutorialEnableKey = false;
    ShowTutorialComment();
    if (playerCardScrollList != nullptr)
        playerCardScrollList->RemoveScrollList();
    mGarageState = STATE_GARAGE_TUNING;
    Show(ObjectOf(panelCardList), false);
    Show(ObjectOf(panelBottom), true);
    Show(ObjectOf(panelTuning), true);
    DummyTuningCardList();
}

// Compares the car's statistics at level 1 with those at mExpectLevel, then draws the picked card
// in the strip. It sends nothing and changes neither the car nor the selection.
void GarageUIManager::DummyTuningCardList() {
    using namespace garage_tuning_tutorial;
    HideAll(selectCardList);
    const std::shared_ptr<game_car_info> car = garageDataManager->GetGameCarInfo(mSelectCarNo);
    const std::shared_ptr<game_car_level_stat_info> from = GarageLevelStats::At(car.get(), 1);
    const std::shared_ptr<game_car_level_stat_info> to = GarageLevelStats::At(car.get(), mExpectLevel);
    Show(At(tuningUpIcon, kNitro), true);
    // The rise is counted in the converted, cut-off speed, while the gauge is the share of the
    // unconverted speed in the full one.
    ShowGain(*this, kSpeed, ShownSpeed(*to, kpm_to_mph) - ShownSpeed(*from, kpm_to_mph),
             static_cast<float>(to->GetPropTable(prop::speed3)) / kSpeedDivisor / kFullSpeed);
    ShowGain(*this, kNitro, to->GetPropTable(prop::nitro) - from->GetPropTable(prop::nitro),
             static_cast<float>(to->GetPropTable(prop::nitro)) / kFullNitro);
    // The gauge leaves out kStatBase, so a car at the base value shows an empty gauge. The rise
    // needs no such step, as the base cancels out between the two levels. Acceleration below works
    // the same way.
    ShowGain(*this, kGrip, GarageLevelStats::Mean(*to, prop::grip1) - GarageLevelStats::Mean(*from, prop::grip1),
             static_cast<float>(GarageLevelStats::Mean(*to, prop::grip1) - kStatBase) / kFullGrip);
    ShowGain(*this, kAccel, GarageLevelStats::Mean(*to, prop::accel1) - GarageLevelStats::Mean(*from, prop::accel1),
             static_cast<float>(GarageLevelStats::Mean(*to, prop::accel1) - kStatBase) / kFullAccel);
    // The card number handed in is ignored, since the tutorial card is the sole card the script
    // picks; its picture, type and grade are fixed.
    FillSlots(selectCardList, mSelectCardCountDic.Get(), [this](const GameObject& slot, int32_t) {
        Show(slot, true);
        const GameObject face = UITools::FindChild(slot, "UI-CardInfo");
        Show(UITools::FindChild(slot, "BG0"), false);
        Show(UITools::FindChild(slot, "BG1"), false);
        Show(UITools::FindChild(slot, "BG0"), true);
        Show(face, true);
        UITexture* icon = UITools::FindChildComponent<UITexture>(face, "Texture_Icon");
        Show(icon, false);
        const std::string file = std::to_string(kTutorialCard);
        Script().StartCoroutine(LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(file.c_str())).ToManagedObject());
        SetSprite(UITools::FindChildComponent<UISprite>(face, "CardType"), "card_normal");
        SetSprite(UITools::FindChildComponent<UISprite>(face, "Grade"), "popup_c0");
    });
}

// Closes the guide, locks the key and drops the car chosen by the script before the server is
// told; the rest waits for the answer in ShowTuningTutorialComplete.
void GarageUIManager::TuningTutorialComplete() {
    using namespace garage_tuning_tutorial;
    Show(ObjectOf(panelTutorial), false);
    mIsEnableKey = false;
    mSelectCarNo = 0;
    // The answer may come after the screen went: only a garage still standing shows it.
    const auto self = std::make_shared<ManagedRef<GarageUIManager*>>(this);
    garageDataManager->RequestTutorialTuning(false, [self](int32_t result) {
        GarageUIManager* garage = self->Get();
        if (OrvexEngine::Object(garage))
            garage->ShowTuningTutorialComplete(result);
    });
}

// The tutorial ends here whatever the server answered; a refusal shows its code instead of the
// reward, so the player is not told of a reward the server did not give.
void GarageUIManager::ShowTuningTutorialComplete(int32_t result) {
    using namespace garage_tuning_tutorial;
    // StartTuning, OpenTuningCardList and StopTuningSlideEffect all branch on this flag. Clearing
    // it before the result is looked at sends them down their real paths after a refusal too.
    GarageDataManager::isStartTuningTutorial = false;
    if (result != kSuccess) {
        ShowErrorResult(result);
        return;
    }
    popupUIManager->OpenSinglePopup(Localization::Localize("TUTO_POPUP_TITLE"),
                                    GarageTexts::LocalizeFormatted("TUTO_POPUP_END", kTutorialReward),
                                    Localization::Localize("OK"),
                                    Common::PopupType::POPUP_TUTORIAL_TUNING_END, this);
}

// Draws the tuning view from dummyLevel and dummyExp in place of the player's car. When the
// scripted slide ends, StopTuningSlideEffect sets these to 3 and 240 and calls here, so the view
// shows the state after the tuning.
void GarageUIManager::OpenDummyTuning() {
    using namespace garage_tuning_tutorial;
    ShowTitleCarBtn(false);
    // Cost and grade must be set before ShowTuningView, which draws both; grade 1 gives the sprite
    // "popup_c0".
    mCost = 0;
    mSelectCarGrade = 1;
    ShowTuningView(dummyLevel, false);
    const GameObject carInfo = UITools::FindChild(ObjectOf(panelTuning), "UI-TargetCarInfo/UI-CarInfo");
    // TuningCarInfo, which draws the over-limit marks for a real car, is not called on this path,
    // so marks left from an earlier car are hidden here.
    for (int32_t step = 1; step <= 3; ++step)
        Show(UITools::FindChild(carInfo, ("UI-OverLimit/OverLimit" + std::to_string(step)).c_str()), false);
    Show(ObjectOf(panelCardList), false);
    Show(ObjectOf(panelBottom), true);
    const int32_t begins = garageDataManager->GetMinExpect(dummyLevel);
    const int32_t next = garageDataManager->GetMinExpect(dummyLevel + 1);
    // The scripted slide starts from the bar as drawn here; the level treated as the cap keeps it.
    if (dummyLevel != kTutorialCap) {
        // Experience is counted from the start of the level: with 240, if the level began at 200
        // and the next at 300, the fill would be 0.4 and the label "40 / 100".
        mBeforeTuningSlideValue = Part(dummyExp - begins, next - begins);
        for (UISlider* bar : {sliderCurExp, sliderDetailCurExp})
            SetBar(bar, mBeforeTuningSlideValue);
        for (UISlider* bar : {sliderNewExp, sliderDetailNewExp})
            SetBar(bar, 0.0f);
        SetLabel(labelExp, std::to_string(dummyExp - begins) + " / " + std::to_string(next - begins));
    }
    ShowDummyCarInfo();
    HideAll(selectCardList);
    // The guide comes back over the view, whether a highlight opened it or the scripted slide
    // ended, which hid the guide when it started.
    Show(ObjectOf(panelTutorial), true);
    // Old highlights go before ShowTutorialComment, so none from an earlier step stays on the
    // view. The key is off by then, so the scripted taps that test it do nothing until it is given
    // back.
    HideAll(tutorialObject);
    mIsTutorialComplete = true;
    mIsTutorialEnableKey = false;
    ShowTutorialComment();
}

// The tutorial's counterpart to the normal part of OpenTuningCardList. It fixes the car, offers a
// list holding the one tutorial card, shows a cost of 0 and starts with empty detail slots, which
// SelectDummyCard fills after the tap.
void GarageUIManager::OpenDummyCardList() {
    using namespace garage_tuning_tutorial;
    mSelectCarNo = kTutorialCar;
    mGarageState = STATE_GARAGE_TUNING_DETAIL;
    Show(ObjectOf(panelTuning), false);
    Show(ObjectOf(panelBottom), false);
    Show(ObjectOf(panelCardList), true);
    Show(uiHaveCard, false);
    Show(uiTuningCardInfo, true);
    SetLabel(labelCardListPlayerCoin, GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    SetLabel(labelTuningDetailCost, GarageTexts::Thousands(0));
    if (playerCardScrollList != nullptr)
        playerCardScrollList->ShowDummyCardScrollList({kTutorialCard});
    HideAll(selectDetailCardList);
}

} // namespace Game
