// Assets/garage/GarageTuning.cpp
// Into the tuning view and its card list past the level checks, the start of a tuning with its
// refusals, the tutorial's scripted answer, and the garage tabs' highlight while the row is pressed.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning {

using brask::prop;
using Common::PopupType;
using namespace GarageWidgets;

// Title and text are localization keys, not finished strings; they are looked up here, so a caller
// hands over a key such as "POPUP_TUNING_TITLE".
void OpenError(GarageUIManager& garage, const char* title, const char* text) {
    GarageUIManager::popupUIManager->OpenSinglePopup(
        Localization::Localize(title), Localization::Localize(text), Localization::Localize("OK"),
        PopupType::POPUP_ERROR, &garage);
}

// The same cars that mSelectCarNo / 1000 puts in grade 1: 1021 passes, 2001 does not.
bool IsGradeOne(int16_t carNo) {
    return carNo >= 1000 && carNo <= 1999;
}

// The tab that is highlighted now: the car list on the main view, the card list elsewhere.
int32_t CurrentTab(const GarageUIManager& garage) {
    return garage.mGarageState == GarageUIManager::STATE_GARAGE_MAIN ? 0 : 1;
}

// A tab without a toggle in the list is passed over silently.
void SetTab(GarageUIManager& garage, int32_t tab, bool on) {
    if (UIToggle* toggle = At(garage.toggleGarage, tab))
        toggle->set_value(on);
}

} // namespace garage_tuning

// The way into the tuning view for an owned car. The cost is zeroed before any check, so it is
// reset even when the car is not found or is refused. The grade and over-limit counts are stored
// before TuningCarInfo, because ShowTuningView builds the grade sprite from mSelectCarGrade.
void GarageUIManager::RequestTuningCarInfo() {
    using namespace garage_tuning;
    mCost = 0;
    const std::shared_ptr<brask::protocol::player_car_info> car =
        garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    if (car == nullptr)
        return;
    mSelectCarTotalOverLimitCount = garageDataManager->GetCarMaxOverLimitCount(mSelectCarNo);
    mSelectCarCurOverLimitCount = garageDataManager->GetCarOverLimitCount(mSelectCarNo);
    mSelectCarGrade = mSelectCarNo / 1000;
    if (car->GetPropTable(prop::car_lv) >= car->GetPropTable(prop::car_max_lv)) {
        // Chooses the wording alone; a car at its cap is refused either way. With 3 over-limits in
        // total and 1 used the text is DESC2, with 3 of 3 used or a total of 0 it is DESC1.
        const bool canOverLimit =
            mSelectCarTotalOverLimitCount != 0 && mSelectCarTotalOverLimitCount > mSelectCarCurOverLimitCount;
        OpenError(*this, "POPUP_TUNING_TITLE",
                  canOverLimit ? "POPUP_TUNING_MAXLEVEL_DISABLE_DESC2"
                               : "POPUP_TUNING_MAXLEVEL_DISABLE_DESC1");
        return;
    }
    ShowTitleCarBtn(false);
    TuningCarInfo();
}

void GarageUIManager::OpenTuningCardList() {
    using namespace garage_tuning;
    mSelectCardNo = 0;
    // The key is spent here, so a second tap cannot run this scripted step again.
    // OpenDummyCardList also switches mSelectCarNo to the tutorial's car.
    if (GarageDataManager::isStartTuningTutorial && mIsTutorialEnableKey) {
        OpenDummyCardList();
        mIsTutorialEnableKey = false;
        mIsTutorialComplete = true;
        ShowTutorialComment();
        return;
    }
    const std::shared_ptr<brask::protocol::player_car_info> car =
        garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    if (car == nullptr)
        return;
    if (car->GetPropTable(prop::car_lv) == car->GetPropTable(prop::car_max_lv)) {
        // A grade-one car gets DESC2 without the garage data being asked.
        const bool canOverLimit =
            IsGradeOne(mSelectCarNo) || garageDataManager->GetCarEnableOverLimit(mSelectCarNo) != 0;
        OpenError(*this, "BTN_LABEL_TUNING",
                  canOverLimit ? "POPUP_TUNING_MAXLEVEL_DISABLE_DESC2"
                               : "POPUP_TUNING_MAXLEVEL_DISABLE_DESC1");
        return;
    }
    // AddCard and RemoveCard read this state to decide between redrawing the detail slots and the
    // strip.
    mGarageState = STATE_GARAGE_TUNING_DETAIL;
    Show(panelTuning, false);
    Show(panelBottom, false);
    Show(panelCardList, true);
    Show(uiHaveCard, false);
    Show(uiTuningCardInfo, true);
    SetLabel(labelCardListPlayerCoin, GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    SetLabel(labelTuningDetailCost, GarageTexts::Thousands(mCost));
    // Subscribed before the list is filled, so that a completion raised during the filling is not
    // missed.
    SubscribeCardGrid(m_onCardScrollListComplete, &GarageUIManager::CardScrollListComplete);
    playerCardScrollList->ShowCardScrollList(
        garageDataManager->GetPlayerCardList(cardFilterList.Get(), cardSpecList.Get()),
        mSelectCardCountDic.Get());
    // ShowSelectTuningCardList takes the first inactive slot, so all of them must be hidden first
    // or the selection would be added behind the old one. Two copies of one card and one of
    // another make three calls and fill three slots.
    ForEach(selectDetailCardList, [](const OrvexEngine::GameObject& slot) { Show(slot, false); });
    for (const auto& [cardNo, copies] : mSelectCardCountDic.Get())
        for (int32_t copy = 0; copy < copies; ++copy)
            ShowSelectTuningCardList(cardNo);
}

void GarageUIManager::StartTuning() {
    using namespace garage_tuning;
    if (!TakeKey())
        return;
    // Stands before the selection and coin checks, so the scripted tuning is bound by neither and
    // sends no request.
    if (GarageDataManager::isStartTuningTutorial) {
        Show(panelTutorial, false);
        DummyTuningResult();
        return;
    }
    if (mSelectCardCountDic.Get().Empty()) {
        OpenError(*this, "POPUP_TUNING_TITLE", "POPUP_TUNING_EMPTY_DISABLE_DESC");
        return;
    }
    // Coins equal to the cost are enough: 500 coins pay for a cost of 500.
    if (playerMgrInstance->GetPlayerCoin() < mCost) {
        popupUIManager->OpenChoosePopup(
            Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
            Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"), Localization::Localize("OK"),
            Localization::Localize("CSUI_TITLE_CREW_SYSTEM"), PopupType::POPUP_INSUFFICIENT_COIN, this);
        return;
    }
    // The level is noted before the request, since ShowTuningResult reads the car again for
    // mAfterLvl and the bar slides from the one to the other.
    oldCarInfo.Get() = garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    mBeforeLvl = oldCarInfo.Get() != nullptr ? oldCarInfo.Get()->GetPropTable(prop::car_lv) : 0;
    garageDataManager->RequestTuning(mSelectCarNo, mSelectCardCountDic.Get(), mCost);
}

// Stands in for ShowTuningResult with a fixed rise from level 1 to 3. The slide's end mark,
// mAfterTuningSlideValue, is left as SelectDummyCard worked it out.
void GarageUIManager::DummyTuningResult() {
    mBeforeLvl = 1;
    mAfterLvl = 3;
    mSelectCardCountDic.Get().Clear();
    mExpectLevel = 0;
    GarageWidgets::SetBar(sliderNewExp, 0);
    StartTuningSlideEffect();
}

void GarageUIManager::PressGarageTabList() {
    using namespace garage_tuning;
    SetTab(*this, CurrentTab(*this), false);
}

void GarageUIManager::ReleaseGarageTabList() {
    using namespace garage_tuning;
    // Turns on the tab opposite to the current one: 1 - 0 gives the card list from the main view,
    // 1 - 1 the car list from elsewhere.
    SetTab(*this, 1 - CurrentTab(*this), true);
}

} // namespace Game
