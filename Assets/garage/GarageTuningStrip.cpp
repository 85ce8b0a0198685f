// Assets/garage/GarageTuningStrip.cpp
// The tuning material: the strip of eight picked copies on the tuning view, the same selection in
// the card list's eight detail slots, adding and taking back copies with their cost and experience,
// the experience preview over the car's bar, and the end of the bar's animation at a tap.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage/TuningExpPreview.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning_strip {

using brask::prop;
using OrvexEngine::GameObject;
using namespace GarageWidgets;
using VuxSoundEffect::UISoundEffectPlayer;

constexpr int32_t kPopupError = 1;

// Slots are reused for different cards, so the number on the trigger is written anew at each
// filling; a slot without a trigger is left alone.
void SetPartNo(const GameObject& slot, int32_t cardNo) {
    if (SelectPartsItemTrigger* trigger = slot.GetComponent<SelectPartsItemTrigger>())
        trigger->selectedPartNo = cardNo;
}

// An empty parent gives an empty object instead of a search, so lookups can be chained without a
// test between them.
GameObject Child(const GameObject& parent, const char* path) {
    return parent ? UITools::FindChild(parent, path) : GameObject();
}

// The engineer's bonus on tuning; none without an engineer.
int32_t TuningBonus(GarageUIManager& garage, int16_t key) {
    const auto& engineer = garage.mEngineerStateInfo.Get();
    return engineer != nullptr ? engineer->GetPropTable(key) : 0;
}

// The icon is hidden before the loading starts, so a reused slot does not go on showing the
// previous card's picture. partsIcon chooses the loader: the strip asks for the car's picture, the
// detail slots for the parts' picture.
void StartIcon(GarageUIManager& garage, UITexture* icon, const std::string& name, bool partsIcon) {
    if (icon == nullptr)
        return;
    Show(icon, false);
    Orvex::ManagedString* fileName = Orvex::ManagedStringFromUTF8(name.c_str());
    OrvexEngine::ScriptBehaviour(&garage).StartCoroutine(
        (partsIcon ? garage.LoadPartsIcon(icon, fileName) : garage.LoadCarIcon(icon, fileName)).ToManagedObject());
}

void ShowStripSlot(GarageUIManager& garage, const GameObject& slot, int32_t cardNo) {
    Show(slot, true);
    const GameObject cardInfo = Child(slot, "UI-CardInfo");
    const GameObject carBackground = Child(slot, "BG0");
    const GameObject expBackground = Child(slot, "BG1");
    // Both backgrounds go off first because the slot may last have held the other kind of card;
    // the branch below then turns on BG1 for an experience card or BG0 for a car card.
    Show(carBackground, false);
    Show(expBackground, false);
    SetPartNo(slot, cardNo);
    if (GarageDataManager::IsExpCard(static_cast<int16_t>(cardNo))) {
        Show(cardInfo, false);
        Show(expBackground, true);
        SetLabel(UITools::FindChildComponent<UILabel>(expBackground, "Label"),
                Localization::Localize(GarageDataManager::GetExpName(static_cast<int16_t>(cardNo))));
        return;
    }
    Show(carBackground, true);
    Show(cardInfo, true);
    StartIcon(garage, UITools::FindChildComponent<UITexture>(cardInfo, "Texture_Icon"),
              std::to_string(GarageCardNumbers::NormalNo(cardNo)), false);
    SetSprite(UITools::FindChildComponent<UISprite>(cardInfo, "CardType"), GarageCardNumbers::CardTypeSprite(cardNo));
    SetSprite(UITools::FindChildComponent<UISprite>(cardInfo, "Grade"), GarageCardNumbers::GradeSprite(cardNo));
}

// The detail slots closed up over the whole selection.
void ShowSelectedDetailSlots(GarageUIManager& garage) {
    // Everything is hidden and filled again because taking a card out of the middle would leave a
    // gap. With three copies left, they stand in the first three slots.
    ForEach(garage.selectDetailCardList, [](const GameObject& slot) { Show(slot, false); });
    for (const auto& [cardNo, copies] : garage.mSelectCardCountDic.Get())
        for (int32_t copy = 0; copy < copies; ++copy)
            garage.ShowSelectTuningCardList(cardNo);
}

} // namespace garage_tuning_strip

// Counts copies, not different cards: two of one card and three of another give 5. This is the
// number AddCard holds against the limit.
int32_t GarageUIManager::GetSelectCardCount() {
    int32_t count = 0;
    for (const auto& [cardNo, copies] : mSelectCardCountDic.Get())
        count += copies;
    return count;
}

void GarageUIManager::ShowTuningCardList() {
    using namespace garage_tuning_strip;
    ForEach(selectCardList, [](const GameObject& slot) { Show(slot, false); });
    // A selection the adding step let grow past the strip shows its first eight copies.
    int32_t at = 0;
    // The slot index runs on across cards, so with 3 copies of one card and 7 of the next the
    // strip shows 3 and then 5. It also moves on where the list has no object, which leaves that
    // copy undrawn.
    for (const auto& [cardNo, copies] : mSelectCardCountDic.Get())
        for (int32_t copy = 0; copy < copies && at < MAX_SELECT_TUNING_CARD_COUNT; ++copy)
            if (const GameObject slot = At(selectCardList, at++))
                ShowStripSlot(*this, slot, cardNo);
}

// Brings the slide at once to the state RunTuningTimer would reach step by step, then closes it
// through the same StopTuningSlideEffect.
void GarageUIManager::SkipTuningSlideEffect() {
    using namespace garage_tuning_strip;
    // Both timed calls must go first: a step still waiting would run after the end and finish the
    // slide a second time, and the repeating sound would play on.
    Game::CancelInvoke<&GarageUIManager::RunTuningTimer>(*this);
    Game::CancelInvoke<&GarageUIManager::PlayTuningGageSound>(*this);
    Show(panelSkip, false);
    mBeforeTuningSlideValue = mAfterTuningSlideValue;
    SetBar(sliderCurExp, mBeforeTuningSlideValue);
    // The level is moved to its end along with the bar, so the label shows the level reached, not
    // the one the slide was passing.
    mBeforeLvl = mAfterLvl;
    SetLabel(labelTuningCurLvl, std::to_string(mBeforeLvl));
    StopTuningSlideEffect();
}

// Puts one copy into the first detail slot that is not active. The active flag is the sole record
// of which slots are taken, so whoever redraws the whole selection must hide the slots beforehand.
void GarageUIManager::ShowSelectTuningCardList(int32_t partsNo) {
    using namespace garage_tuning_strip;
    GameObject slot;
    for (int32_t at = 0; at < MAX_SELECT_TUNING_CARD_COUNT && !slot; ++at)
        if (const GameObject candidate = At(selectDetailCardList, at); candidate && !candidate.activeSelf())
            slot = candidate;
    // With every slot taken the copy is simply not drawn; the selection itself is not changed
    // here.
    if (!slot)
        return;
    Show(slot, true);
    SetPartNo(slot, partsNo);
    const GameObject carCard = Child(slot, "UI-CarCardInfo");
    const GameObject expCard = Child(slot, "UI-ExpCard");
    const bool isExp = GarageDataManager::IsExpCard(static_cast<int16_t>(partsNo));
    // The two faces get opposite flags, so a reused slot cannot show both.
    Show(carCard, !isExp);
    Show(expCard, isExp);
    if (isExp) {
        // The detail slot shows the experience as a number, where the strip shows the card's
        // localized name.
        SetLabel(UITools::FindChildComponent<UILabel>(expCard, "LabelExp"),
                std::to_string(GarageDataManager::GetExpValue(static_cast<int16_t>(partsNo))));
        return;
    }
    StartIcon(*this, UITools::FindChildComponent<UITexture>(carCard, "Texture_Icon"),
              GarageTexts::PartsIconName(GarageCardNumbers::NormalNo(partsNo)), true);
    SetSprite(UITools::FindChildComponent<UISprite>(carCard, "CardTypeIcon"),
              GarageDataManager::IsUniqueCard(static_cast<int16_t>(partsNo)) ? "mini_special" : "");
    SetSprite(UITools::FindChildComponent<UISprite>(carCard, "Grade"), GarageCardNumbers::GradeSprite(partsNo));
}

// Moves one copy from the list into the selection and adds its share to the running cost and
// experience. Those totals are not recomputed from the selection, so RemoveCard has to take off
// the same amounts, worked out with the same car, card and bonuses.
void GarageUIManager::AddCard(int32_t cardNo) {
    using namespace garage_tuning_strip;
    if (GetSelectCardCount() >= MAX_SELECT_TUNING_CARD_COUNT) {
        popupUIManager->OpenSinglePopup(Localization::Localize("POPUP_TUNING_TITLE"),
                                        Localization::Localize("DESC_SELECT_CARD_ERROR"),
                                        Localization::Localize("OK"), kPopupError, this);
        return;
    }
    UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::ADD_PARTS);
    CardCountDic& picked = mSelectCardCountDic.Get();
    const int32_t* held = picked.Find(cardNo);
    // What the player owns less what is already picked. With 3 owned and 2 picked, 1 is left; this
    // call raises the pick to 3 and the list then shows 0.
    const int32_t left = garageDataManager->GetCarCardCount(static_cast<int16_t>(cardNo)) - (held ? *held : 0);
    if (left < 1)
        return;
    picked.Set(cardNo, (held ? *held : 0) + 1);
    playerCardScrollList->ChangeItemCount(cardNo, left - 1);
    mCost += garageDataManager->CalculateTuningCost(mSelectCarNo, static_cast<int16_t>(cardNo),
                                                    TuningBonus(*this, brask::prop::tune_cost_bonus));
    mTuningExp += garageDataManager->CalculateTuningExp(static_cast<int16_t>(cardNo),
                                                        TuningBonus(*this, brask::prop::tune_exp_bonus));
    // Outside the tuning view the new copy goes into the next free detail slot. On the tuning view
    // UpdateTuningGage redraws the strip instead.
    if (mGarageState != STATE_GARAGE_TUNING)
        ShowSelectTuningCardList(cardNo);
    // Comes last because it draws from mCost and mTuningExp, which were changed just above.
    UpdateTuningGage();
}

// The reverse of AddCard for one copy. The key is held while it runs, so a call that comes in
// meanwhile returns at once, and each way out after taking it gives it back.
void GarageUIManager::RemoveCard(int32_t cardNo) {
    using namespace garage_tuning_strip;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::DEL_PARTS);
    CardCountDic& picked = mSelectCardCountDic.Get();
    const int32_t* held = picked.Find(cardNo);
    if (held == nullptr) {
        mIsEnableKey = true;
        return;
    }
    // The number is taken out before Set or Remove changes the entry that held may point into.
    const int32_t remaining = *held - 1;
    const int32_t owned = garageDataManager->GetCarCardCount(static_cast<int16_t>(cardNo));
    // A card whose last copy goes is removed, not kept with a count of 0, because StartTuning and
    // ShowTuningView ask whether the selection is empty.
    if (remaining > 0)
        picked.Set(cardNo, remaining);
    else
        picked.Remove(cardNo);
    // The list gets back all that is not picked: with 3 owned and the single picked copy removed
    // it shows 3.
    playerCardScrollList->ChangeItemCount(cardNo, owned - remaining);
    mCost -= garageDataManager->CalculateTuningCost(mSelectCarNo, static_cast<int16_t>(cardNo),
                                                    TuningBonus(*this, brask::prop::tune_cost_bonus));
    mTuningExp -= garageDataManager->CalculateTuningExp(static_cast<int16_t>(cardNo),
                                                        TuningBonus(*this, brask::prop::tune_exp_bonus));
    // A full redraw, unlike the single slot in AddCard, since the copy taken out may have stood
    // between others.
    if (mGarageState != STATE_GARAGE_TUNING)
        ShowSelectedDetailSlots(*this);
    UpdateTuningGage();
    mIsEnableKey = true;
}

// Redraws everything that depends on the running totals. The cost labels are written even when the
// car is not found; the preview is then left as it was.
void GarageUIManager::UpdateTuningGage() {
    using namespace garage_tuning_strip;
    SetLabel(labelTuningDetailCost, GarageTexts::Thousands(mCost));
    SetLabel(labelTuningCost, GarageTexts::Thousands(mCost));
    const std::shared_ptr<brask::protocol::player_car_info> car = garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    if (car != nullptr) {
        // Works out what the car would become with mTuningExp on top of its present experience;
        // the car's own data is not changed here.
        const TuningExpPreview preview =
            TuningExpPreview::Of(*garageDataManager, car->GetPropTable(prop::car_exp), car->GetPropTable(prop::car_lv),
                                 car->GetPropTable(prop::car_max_lv), mTuningExp);
        mExpectLevel = preview.expectLevel;
        // Kept beyond the drawing: RunTuningTimer ends the slide when the bar reaches this fill on
        // the last level.
        mAfterTuningSlideValue = preview.afterSlide;
        SetLabel(labelExpLvl, preview.levelText);
        SetLabel(labelDetailExpLvl, preview.levelText);
        SetLabel(labelExp, preview.expText);
        SetLabel(labelDetailExp, mTuningExp != 0 ? "+" + GarageTexts::Thousands(mTuningExp) : "0");
        SetBar(sliderCurExp, preview.currentSlide);
        SetBar(sliderDetailCurExp, preview.currentSlide);
        SetBar(sliderNewExp, preview.afterSlide);
        SetBar(sliderDetailNewExp, preview.afterSlide);
    }
    if (mGarageState == STATE_GARAGE_TUNING)
        ShowTuningCardList();
}

// The way into the tuning view from either list view, and its head: coins, costs, the car's level,
// picture, wing and grade, and the level labels.
void GarageUIManager::ShowTuningView(int32_t level, bool isUnique) {
    using namespace garage_tuning_strip;
    // The view left behind is closed according to the old state, so the new state is set after
    // these branches. From any other state, as when a finished slide draws the view again, nothing
    // is closed here.
    if (mGarageState == STATE_GARAGE_RACE) {
        CloseGarageMenuInRace();
        garageScrollList->RemoveScrollList();
        Show(panelRaceCar, false);
    } else if (mGarageState == STATE_GARAGE_MAIN) {
        Show(panelGarage, false);
        garageScrollList->RemoveScrollList();
    }
    mGarageState = STATE_GARAGE_TUNING;
    Show(panelTuning, true);
    const std::string coins = GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin());
    SetLabel(labelTuningPlayerCoin, coins);
    SetLabel(labelCardListPlayerCoin, coins);
    SetLabel(labelTuningCost, GarageTexts::Thousands(mCost));
    SetLabel(labelTuningDetailCost, GarageTexts::Thousands(mCost));
    SetLabel(labelTuningCarLvl, std::to_string(level));
    StartIcon(*this, textureTuningCar, std::to_string(mSelectCarNo), false);
    const GameObject carInfo = Child(ObjectOf(panelTuning), "UI-TargetCarInfo/UI-CarInfo");
    SetSprite(UITools::FindChildComponent<UISprite>(carInfo, "UniqueIcon"),
              isUnique ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm");
    // Sprites count from 0 and grades from 1, so car 1021 with grade 1 gets "popup_c0".
    // mSelectCarGrade must therefore be set before this method is called.
    SetSprite(UITools::FindChildComponent<UISprite>(carInfo, "Grade"),
              "popup_c" + std::to_string(mSelectCarGrade - 1));
    // Hidden for every car at first; TuningCarInfo turns it on again where it belongs.
    Show(Child(carInfo, "UniqueCarIconEx"), false);
    SetLabel(labelTuningCurLvl, std::to_string(level));
    SetLabel(labelDetailCurLvl, std::to_string(level));
    // The expected level stays blank until something is picked.
    SetLabel(labelExpLvl, mSelectCardCountDic.Get().Empty() ? "" : std::to_string(level));
    SetLabel(labelDetailExpLvl, mSelectCardCountDic.Get().Empty() ? "" : std::to_string(level));
    SetLabel(labelDetailExp, mTuningExp != 0 ? "+" + GarageTexts::Thousands(mTuningExp) : GarageTexts::Thousands(0));
}

// Draws the tuning view from the car's present data, both on entry and after the slide has ended.
// A car that is not found counts as level 1 of 1 with no experience, so it takes the full-level
// branch below with an empty bar and "0 / 0".
void GarageUIManager::TuningCarInfo() {
    using namespace garage_tuning_strip;
    const std::shared_ptr<brask::protocol::player_car_info> car = garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    const int32_t exp = car != nullptr ? car->GetPropTable(prop::car_exp) : 0;
    const int32_t level = car != nullptr ? car->GetPropTable(prop::car_lv) : 1;
    const int32_t maxLevel = car != nullptr ? car->GetPropTable(prop::car_max_lv) : 1;
    const bool isUnique = GarageDataManager::IsUniqueCard(mSelectCarNo);
    ShowTuningView(level, isUnique);
    const GameObject carInfo = Child(ObjectOf(panelTuning), "UI-TargetCarInfo/UI-CarInfo");
    // Must follow ShowTuningView, which hides this icon. It comes back for a car that shows
    // over-limit marks and is not unique.
    if (ShowOverLimitMarks(carInfo, "UI-OverLimit/OverLimit", mSelectCarNo) && !isUnique)
        Show(Child(carInfo, "UniqueCarIconEx"), true);
    SetBar(sliderNewExp, 0);
    SetBar(sliderDetailNewExp, 0);
    // At the cap there is no next level to measure against, so the bar is empty and the label
    // repeats the experience on both sides.
    if (level >= maxLevel) {
        mBeforeTuningSlideValue = 0;
        SetBar(sliderCurExp, 0);
        SetBar(sliderDetailCurExp, 0);
        SetLabel(labelExp, std::to_string(exp) + " / " + std::to_string(exp));
    } else {
        // A preview with 0 added experience gives the present fill, which is also where the next
        // slide starts.
        const TuningExpPreview before = TuningExpPreview::Of(*garageDataManager, exp, level, maxLevel, 0);
        mBeforeTuningSlideValue = before.currentSlide;
        SetBar(sliderCurExp, before.currentSlide);
        SetBar(sliderDetailCurExp, before.currentSlide);
        SetLabel(labelExp, before.expText);
    }
    // Drawn from the selection, so picks survive a return to the view, while a finished tuning,
    // which cleared them, leaves the strip empty.
    ShowTuningCardList();
}

} // namespace Game
