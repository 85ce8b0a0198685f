// Assets/garage/GarageEffectItem.cpp
// The effect view made ready for what it presents: the evolved car with its grade, wings and every
// over-limit mark it can reach, or a card with its grade and frame.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_effect_item {

using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetSprite;
using GarageWidgets::Show;
using OrvexEngine::GameObject;

constexpr int32_t kCardView = 0;
constexpr int32_t kCarView = 1;
constexpr int32_t kOverLimitMarks = 3;

void ShowEvolvedCar(GarageUIManager& garage, UISprite* uniqueIcon) {
    const int16_t carNo = garage.mSelectCarNo;
    const GameObject view = At(garage.uiEffectObj, kCarView);
    Show(view, true);
    SetSprite(UITools::FindChildComponent<UISprite>(view, "Grade"), "popup_c" + std::to_string(carNo / 1000 - 1));
    SetSprite(uniqueIcon,
              GarageDataManager::IsUniqueCard(carNo) ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm");
    Show(uniqueIcon, true);
    const int32_t most = GarageUIManager::garageDataManager->GetCarMaxOverLimitCount(carNo);
    for (int32_t step = 1; step <= kOverLimitMarks; ++step) {
        const GameObject mark = UITools::FindChild(view, ("UI-OverLimit/OverLimit" + std::to_string(step)).c_str());
        Show(mark, most >= step);
        if (most >= step)
            Show(UITools::FindChild(mark, "Checkmark"), true);
    }
}

void ShowCard(GarageUIManager& garage, UISprite* uniqueIcon) {
    const int16_t cardNo = garage.targetEffectCardNo;
    Show(uniqueIcon, false);
    const GameObject view = At(garage.uiEffectObj, kCardView);
    Show(view, true);
    SetSprite(UITools::FindChildComponent<UISprite>(view, "Grade"), "popup_c" + std::to_string(cardNo / 1000 - 1));
    SetSprite(UITools::FindChildComponent<UISprite>(view, "CardType"), GarageCardNumbers::CardTypeSprite(cardNo));
}

} // namespace garage_effect_item

void GarageUIManager::SetEffectItem(bool isBuild) {
    using namespace garage_effect_item;
    Show(ObjectOf(panelEffect), true);
    if (particleObj)
        particleObj.Stop();
    if (uiEffectObj != nullptr)
        for (const GameObject& part : *uiEffectObj)
            Show(part, false);
    UISprite* uniqueIcon = UITools::FindChildComponent<UISprite>(At(uiEffectObj, kCarView), "UniqueIcon");
    const int16_t shown = mIsEvolveEffect ? mSelectCarNo : targetEffectCardNo;
    if (effectCarTexture != nullptr)
        Script().StartCoroutine(
            LoadCarIcon(effectCarTexture, Orvex::ManagedStringFromUTF8(std::to_string(shown).c_str())).ToManagedObject());
    if (mIsEvolveEffect)
        ShowEvolvedCar(*this, uniqueIcon);
    else
        ShowCard(*this, uniqueIcon);
    // An evolve and a build go on to the white flash; a card shown otherwise stays as it is.
    if (mIsEvolveEffect || isBuild)
        StartWhiteEffect();
}

} // namespace Game
