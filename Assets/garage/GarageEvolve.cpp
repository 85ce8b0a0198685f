// Assets/garage/GarageEvolve.cpp
// The evolve screen turns the selected car into a car of the next grade for evolve items, coins
// and an optional booster; the server decides the outcome and names the card the effect view then
// presents. Also the car's row of over-limit marks, which the tuning screen shows too.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_evolve {

using Common::PopupType;
using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetLabel;
using GarageWidgets::SetSprite;
using GarageWidgets::Show;
using OrvexEngine::GameObject;

constexpr Orvex::ColorLayout kRed{1, 0, 0, 1};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
constexpr const char* kMainView = "UI-EvolveMain/";
// The mark objects are named with the numbers 1 to 3 after a common path, so the loop over them
// counts from 1.
constexpr int32_t kOverLimitMarks = 3;

// Paths run from the evolve panel's own object, so callers spell them from its direct children
// down.
UILabel* EvolveLabel(GarageUIManager& garage, const std::string& path) {
    return UITools::FindChildComponent<UILabel>(ObjectOf(garage.panelEvolve), path.c_str());
}

// Gives the stem of a localization key, not display text; ShowTypeLines localizes it. Whatever is
// not one of the three listed types falls to the default, including the -1 passed for a car
// without types.
std::string TypeName(int32_t type) {
    switch (type) {
    case GarageDataManager::kOnRoad: return "ONROAD";
    case GarageDataManager::kOffRoad: return "OFFROAD";
    case GarageDataManager::kOnRoadRain: return "ONROAD_RAIN";
    default: return "OFFROAD_RAIN";
    }
}

// The target card's icons: one type stands in the second place, two in both.
void ShowEvolveTypes(const GameObject& card, const brask::protocol::game_car_info* model) {
    // A null model is treated like a model without types, which blanks both icons.
    const std::vector<int32_t> types =
        model != nullptr ? GarageDataManager::GetEvolveCarType(model) : std::vector<int32_t>();
    UISprite* first = UITools::FindChildComponent<UISprite>(card, "Icon1");
    UISprite* second = UITools::FindChildComponent<UISprite>(card, "Icon2");
    SetSprite(first, types.size() >= 2 ? GarageDataManager::GetCarTypeIconSpriteName(types[0]) : "");
    // The index is 1 when there are two types and 0 when there is one: types {a, b} put a in Icon1
    // and b in Icon2, while {a} leaves Icon1 blank and puts a in Icon2.
    SetSprite(second, types.empty() ? "" : GarageDataManager::GetCarTypeIconSpriteName(types[types.size() >= 2 ? 1 : 0]));
}

// The parts a car of these types gives, on- and off-road for a two-road car, then the boosters' line.
void ShowTypeLines(GarageUIManager& garage, const brask::protocol::game_car_info* model) {
    // This reads the car's type list, while the icons beside it come from GetEvolveCarType; the
    // two lists are fetched separately and need not have the same length.
    const std::vector<int32_t> types = model != nullptr ? GarageDataManager::GetCarTypeList(model) : std::vector<int32_t>();
    const std::string boosters = Localization::Localize("LABEL_GET_EVOLVE_PIPKAR_TARVIK");
    const auto parts = [](const std::string& typeKey) {
        return GarageTexts::LocalizeFormatted("LABEL_GET_ENABLE_PARTS_TYPE", Localization::Localize(typeKey));
    };
    if (types.size() < 2) {
        SetLabel(At(garage.labelEvolveType, 0), parts(TypeName(types.empty() ? -1 : types[0])));
        SetLabel(At(garage.labelEvolveType, 1), boosters);
        // The third line is blanked because a two-road car shown earlier would have left its
        // boosters' text there.
        SetLabel(At(garage.labelEvolveType, 2), "");
        return;
    }
    // Only the first type is examined, and it decides dry or rain for both lines. A list starting
    // with kOffRoad still gives ONROAD and then OFFROAD, so the order on screen is fixed.
    const bool dry = types[0] == GarageDataManager::kOnRoad || types[0] == GarageDataManager::kOffRoad;
    SetLabel(At(garage.labelEvolveType, 0), parts(dry ? "ONROAD" : "ONROAD_RAIN"));
    SetLabel(At(garage.labelEvolveType, 1), parts(dry ? "OFFROAD" : "OFFROAD_RAIN"));
    SetLabel(At(garage.labelEvolveType, 2), boosters);
}

// Without a data store no car counts as the title car, and StartEvolveCar goes on to its other
// checks.
bool IsTitleCar(int16_t carNo) {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr && carNo == store->titleCarNo;
}

void Refuse(GarageUIManager& garage, const char* title, const char* text) {
    GarageUIManager::popupUIManager->OpenSinglePopup(
        Localization::Localize(title), Localization::Localize(text), Localization::Localize("OK"),
        PopupType::POPUP_ERROR, &garage);
}

} // namespace garage_evolve

// Enters the evolve view from whichever garage view is open. The old state must be tested before
// mGarageState is overwritten, since it tells which panels to take down; from a state other than
// race or main nothing is hidden here. Locked keys or a missing selection leave everything as it
// was.
void GarageUIManager::EvolveCar() {
    using namespace garage_evolve;
    if (!mIsEnableKey || mSelectCarNo == 0)
        return;
    if (mGarageState == STATE_GARAGE_RACE) {
        CloseGarageMenuInRace();
        if (garageScrollList != nullptr)
            garageScrollList->RemoveScrollList();
        Show(panelNoMatchCar, false);
        Show(panelRaceCar, false);
    } else if (mGarageState == STATE_GARAGE_MAIN) {
        Show(panelGarage, false);
        if (garageScrollList != nullptr)
            garageScrollList->RemoveScrollList();
    }
    mGarageState = STATE_GARAGE_EVOLVE;
    // Cost and booster choice of an earlier visit are dropped before the view is filled:
    // SetEvolveCar then writes the real cost, and SetBusterItem draws whatever
    // mSelectEvolveBusterItem holds, with -1 meaning no booster.
    mCost = 0;
    mSelectEvolveBusterItem = -1;
    SetLabel(EvolveLabel(*this, "UI-Default/UI-EvolveItem/Label-Evolve"),
             GarageTexts::Thousands(playerMgrInstance->GetPlayerEvolve()));
    SetLabel(EvolveLabel(*this, "UI-Default/UI-Gold/Label-Gold"), GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    SetEvolveCar();
    SetBusterItem();
    // The panel is shown last, after its labels have been set for the present car.
    Show(panelEvolve, true);
}

// Fills both halves of the main view from mSelectCarNo: CarItem shows the car as it is, CardItem
// what it turns into. It also stores the price in mCost, which StartEvolveCar later compares with
// the player's coins and sends, so it has to run before an evolve can be started.
void GarageUIManager::SetEvolveCar() {
    using namespace garage_evolve;
    const int16_t carNo = mSelectCarNo;
    const int32_t grade = GarageCardNumbers::Grade(carNo);
    const int32_t need = garageDataManager->GetEvolveItemCount(carNo);
    const int32_t have = playerMgrInstance->GetPlayerEvolve();
    if (UILabel* count = EvolveLabel(*this, std::string(kMainView) + "EvolveItem/Label-Count")) {
        // The held amount is capped at the need: 12 held for a need of 5 reads 5/5, while 3 held
        // reads 3/5. The uncapped total stands in the label EvolveCar sets.
        count->text = Orvex::ManagedStringFromUTF8((std::to_string(std::min(have, need)) + "/" + std::to_string(need)).c_str());
        // Red marks a car already at the top grade, not a shortage of items. White is written back
        // explicitly because the label is reused from car to car.
        count->color = grade == Common::Def::MAX_CAR_GRADE ? kRed : kWhite;
    }
    mCost = garageDataManager->GetEvolveCost(carNo);
    SetLabel(EvolveLabel(*this, std::string(kMainView) + "Label-Cost"), GarageTexts::Thousands(mCost));
    const GameObject view = UITools::FindChild(ObjectOf(panelEvolve), "UI-EvolveMain");
    const GameObject carItem = UITools::FindChild(view, "CarItem");
    if (UITexture* icon = UITools::FindChildComponent<UITexture>(carItem, "Texture_Icon"))
        Script().StartCoroutine(LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(carNo).c_str())).ToManagedObject());
    const std::shared_ptr<brask::protocol::player_car_info> owned = garageDataManager->GetPlayerCarInfo(carNo);
    // A car without a player record shows level 0 instead of failing.
    const std::string level = std::to_string(owned != nullptr ? owned->GetPropTable(brask::prop::car_lv) : 0);
    // The effect view's object gets the same level now, while the car's record is at hand.
    SetLabel(UITools::FindChildComponent<UILabel>(At(uiEffectObj, 1), "Label-Lvl"), level);
    SetLabel(UITools::FindChildComponent<UILabel>(carItem, "UI-CarInfo/Label-Level"), level);
    SetSprite(UITools::FindChildComponent<UISprite>(carItem, "UI-CarInfo/UniqueCarIcon"),
              GarageDataManager::IsUniqueCard(carNo) ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm");
    // Grade sprites are numbered one below the grade, so a grade 3 car shows popup_c2 and the
    // target card further down shows popup_c3, the picture of grade 4.
    SetSprite(UITools::FindChildComponent<UISprite>(carItem, "UI-CarInfo/Grade"), "popup_c" + std::to_string(grade - 1));
    ShowOverLimitMarks(carItem, "UI-CarInfo/UI-OverLimit/OverLimit", carNo);
    const GameObject cardItem = UITools::FindChild(view, "CardItem");
    SetSprite(UITools::FindChildComponent<UISprite>(cardItem, "Grade"), "popup_c" + std::to_string(grade));
    // The shared pointer keeps the model alive while the two helpers below work on the raw
    // pointer.
    const std::shared_ptr<brask::protocol::game_car_info> model = garageDataManager->GetGameCarInfo(carNo);
    ShowEvolveTypes(cardItem, model.get());
    ShowTypeLines(*this, model.get());
}

// Draws up to three marks below holder and returns true only when the car has made all its
// over-limit steps, at least one, and a card of its special number is held. With most 2, done 1,
// open 1 and one normal card, mark 1 is blue as done, mark 2 is blue as a preview, mark 3 is
// hidden and the result is false.
bool GarageUIManager::ShowOverLimitMarks(OrvexEngine::GameObject holder, const char* markPath, int16_t carNo) {
    using namespace garage_evolve;
    const int32_t done = garageDataManager->GetCarOverLimitCount(carNo);
    const int32_t most = garageDataManager->GetCarMaxOverLimitCount(carNo);
    const int32_t open = garageDataManager->GetCarEnableOverLimit(carNo);
    const int32_t normalCards = garageDataManager->GetCarCardCount(GarageCardNumbers::NormalNo(carNo));
    const int32_t uniqueCards = garageDataManager->GetCarCardCount(GarageCardNumbers::SpecialNo(carNo));
    // Only the first open step previews the card it would spend.
    bool previewed = false;
    bool becomesUnique = false;
    for (int32_t step = 1; step <= kOverLimitMarks; ++step) {
        const GameObject mark = UITools::FindChild(holder, (markPath + std::to_string(step)).c_str());
        Show(mark, true);
        // Steps beyond this car's own maximum are hidden; the others were switched on just before,
        // since the same marks may have been hidden for another car.
        if (most < step) {
            Show(mark, false);
            continue;
        }
        Show(UITools::FindChild(mark, "Background"), true);
        UISprite* check = UITools::FindChildComponent<UISprite>(mark, "Checkmark");
        // Cleared first, so a step neither done nor previewed does not keep the picture of the car
        // shown before.
        SetSprite(check, "");
        if (done >= step) {
            SetSprite(check, "grge_sell_count_blue");
            if (TweenAlpha* tween = mark ? mark.GetComponent<TweenAlpha>() : nullptr)
                tween->PlayReverse();
            // The step equal to done occurs once in the loop, so the verdict is reached at the
            // last finished mark; a car with no step done never gets here.
            becomesUnique = becomesUnique || (step == done && done == most && uniqueCards >= 1);
        } else if (open >= 1 && !previewed) {
            // A special card takes precedence over a normal one when both are held, and orange
            // sets it apart.
            if (uniqueCards >= 1)
                SetSprite(check, "grge_sell_count_orange");
            else if (normalCards >= 1)
                SetSprite(check, "grge_sell_count_blue");
            // Set even when no card is held, so later steps stay blank as well.
            previewed = true;
        }
    }
    return becomesUnique;
}

void GarageUIManager::ShowEvolveItemTip() {
    using namespace garage_evolve;
    if (!TakeKey())
        return;
    Refuse(*this, "LABEL_EVOLVE_ITEM", "LABEL_GET_EVOLVE_ITEM_TIP");
}

// The checks run in a fixed order and the first that fails picks the pop-up: title car, car not
// able to evolve, too few items, too few coins. A player short of both items and coins is told
// about the items only. The request is sent once all four pass.
void GarageUIManager::StartEvolveCar() {
    using namespace garage_evolve;
    if (!TakeKey())
        return;
    const int16_t carNo = mSelectCarNo;
    const int32_t need = garageDataManager->GetEvolveItemCount(carNo);
    const int32_t have = playerMgrInstance->GetPlayerEvolve();
    if (IsTitleCar(carNo)) {
        Refuse(*this, "LABEL_BUTTON_EVOLVE", "POPUP_EVOLVE_TITLE_CAR_DESC");
    } else if (!garageDataManager->IsEnableEvolveCar(carNo)) {
        Refuse(*this, "LABEL_BUTTON_EVOLVE", "POPUP_EVOLVE_DISABLE_DESC");
    } else if (have < need) {
        Refuse(*this, "POPUP_INSUFFICIENT_EVOLVE_TITLE", "ERROR_INSUFFICENT_EVOLVE_ITEM");
    } else if (playerMgrInstance->GetPlayerCoin() < mCost) {
        // Unlike the other refusals this one offers a second button, so it needs the choosing
        // pop-up.
        popupUIManager->OpenChoosePopup(
            Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
            Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"), Localization::Localize("OK"),
            Localization::Localize("CSUI_TITLE_CREW_SYSTEM"), PopupType::POPUP_INSUFFICIENT_COIN, this);
    } else {
        // The lock stays taken through the effect view, which gives it back when it closes.
        garageDataManager->RequestEvolveCar(carNo, mCost, need, GarageDataManager::GetBoosterItem(mSelectEvolveBusterItem),
                                            [self = HeldBehaviour(this)](int32_t cardNo) {
                                                // The answer may arrive after the garage screen is
                                                // gone; the held reference then tests false and the
                                                // result is dropped.
                                                if (self)
                                                    static_cast<GarageUIManager*>(self.GetLayout())->OnEvolveResult(cardNo);
                                            });
    }
}

// Continues from the server's answer. The effect flag and the resulting card number are stored
// before SetEffectItem is called, and the number is narrowed to the 16 bits that car numbers have
// throughout this screen.
void GarageUIManager::OnEvolveResult(int32_t cardNo) {
    mIsEvolveEffect = true;
    targetEffectCardNo = static_cast<int16_t>(cardNo);
    SetEffectItem(false);
}

} // namespace Game
