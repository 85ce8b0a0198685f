// Assets/garage/CollectionScrollList.cpp
#include "Assets/garage/CollectionScrollList.h"

#include "Assets/garage/CarIconDelivery.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/IconListCompletion.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/ScrollListFrame.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;
using brask::prop;

// Builds the collection's pages from a map of car number to collection state, and marks a car the
// gacha hands over. A build clears the last one, lays out pages of twelve cards and starts one
// icon coroutine per car on the list itself. Each icon that ends raises curScrollItemIndex, which
// is measured against scrollItemCount. Completion is checked both at the end of the build and
// after each counted icon, since either may come last. The triggers on the cards keep the car
// numbers that the gacha search reads later.
constexpr const char* kWingNormal = "grge_sell_count_wing_nm";
constexpr const char* kWingSpecial = "grge_sell_count_wing_sp";
constexpr const char* kMarkBlue = "grge_sell_count_blue";
constexpr const char* kMarkGrey = "grge_sell_count_non";
constexpr int32_t kCarToggleGroup = 1;
// The states of the map that count as collected; a car with another value is shown dimmed, without
// its wing and level.
constexpr int32_t kCollectedUnique = 2;
constexpr int32_t kCollected = 1;

OrvexEngine::ScriptBehaviour BehaviourOf(CollectionScrollList& list) { return OrvexEngine::ScriptBehaviour(&list); }

// Puts a car number back to the one ending in 1 within its ten: 2012 gives 2012 - 2 + 1 = 2011,
// and 2011 stays 2011.
int32_t BaseNumber(int32_t carNo) { return carNo - carNo % 10 + 1; }

void SetSprite(const GameObject& card, const char* path, const std::string& name) {
    if (UISprite* sprite = UITools::FindChildComponent<UISprite>(card, path))
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

void SetText(const GameObject& card, const char* path, const std::string& text) {
    SetLabel(UITools::FindChildComponent<UILabel>(card, path), text);
}

void SetToggle(const GameObject& card, bool on) {
    if (UIToggle* toggle = UITools::FindChildComponent<UIToggle>(card, "Toggle"))
        toggle->set_value(on);
}

// Cards are numbered from 0 on each page, so the index runs from 0 to 11. A page may lack a card,
// so callers test the result.
GameObject CardOf(const GameObject& page, int32_t index) {
    return UITools::FindChild(page, ("CarItem" + std::to_string(index)).c_str());
}

} // namespace

int32_t CollectionScrollList::PageCount(int32_t cars) {
    // Rounds up: 12 cars give 23 / 12 = 1 page, 13 give 24 / 12 = 2. No cars give 11 / 12 = 0,
    // which the lower bound lifts to 1.
    return std::max(1, (cars + CollectionScrollGroupNum - 1) / CollectionScrollGroupNum);
}

void CollectionScrollList::InitInstance() {
    // What is already there is kept, so this can run before each build.
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

void CollectionScrollList::OnDestroy() {
    Item = GameObject();
    mScrollList = nullptr;
    // This pointer is shared by all lists; InitInstance fetches it again for the next one.
    garageDataManager = nullptr;
}

void CollectionScrollList::PlaceList() {
    ScrollListFrame::Place(*this, {-68, 1000, 560, 280}, ratioScaleX, ratioScaleY);
}

void CollectionScrollList::ShowOwnedCard(const GameObject& card, int16_t carNo) {
    const std::shared_ptr<brask::protocol::player_car_info> car =
        garageDataManager != nullptr ? garageDataManager->GetPlayerCarInfo(carNo) : nullptr;
    // Without a player's car there is no level or limit to read. Past this point garageDataManager
    // is known to be set, since the car came from it.
    if (car == nullptr) {
        SetText(card, "UI-CarInfo/UI-Existed/Label-Level", "");
        SetText(card, "UI-CarInfo/UI-Existed/Label-LvTitle", "");
        Show(UITools::FindChild(card, "UI-CarInfo/UI-Existed/UI-OverLimit"), false);
        return;
    }
    SetText(card, "UI-CarInfo/UI-Existed/Label-Level", std::to_string(car->GetPropTable(prop::car_lv)));
    const int32_t maxCount = garageDataManager->GetCarMaxOverLimitCount(carNo);
    const int32_t doneCount = garageDataManager->GetCarOverLimitCount(carNo);
    for (int32_t k = 1; k <= 3; ++k) {
        const std::string mark = "UI-CarInfo/UI-Existed/UI-OverLimit/Icon" + std::to_string(k);
        // With a maximum of 2 and 1 done, the first icon is blue, the second grey and the third
        // has no sprite.
        SetSprite(card, mark.c_str(), maxCount < k ? "" : doneCount >= k ? kMarkBlue : kMarkGrey);
    }
}

void CollectionScrollList::ShowCard(const GameObject& card, int16_t carNo, int32_t state) {
    auto* trigger = card.GetComponent<CarDetailInfoScrollItemTrigger>();
    Show(UITools::FindChild(card, "UI-CarInfo"), true);
    UITexture* icon = UITools::FindChildComponent<UITexture>(card, "Texture_Icon");
    // The coroutine runs on the list, not on the card. The file is named by the base number, so a
    // unique car shares the icon of its normal form, as it does the grade and name below.
    if (icon != nullptr)
        BehaviourOf(*this).StartCoroutine(
            LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(carNo).c_str())).ToManagedObject());
    // The unique form is numbered one above its base: 2011 in state 2 becomes 2012. Level,
    // over-limit marks and the trigger go by this number.
    const auto shownNo = static_cast<int16_t>(state == kCollectedUnique ? carNo + 1 : carNo);
    const char* wing = state == kCollectedUnique ? kWingSpecial : state == kCollected ? kWingNormal : "";
    SetSprite(card, "UI-CarInfo/UI-Existed/UniqueCarIcon", wing);
    const bool collected = state == kCollectedUnique || state == kCollected;
    Show(UITools::FindChild(card, "Dim"), !collected);
    Show(UITools::FindChild(card, "UI-CarInfo/UI-Existed"), collected);
    if (UIToggle* toggle = UITools::FindChildComponent<UIToggle>(card, "Toggle"))
        toggle->group = kCarToggleGroup;
    // The thousands digit less one picks the grade sprite: 2011 / 1000 - 1 = 1 gives "popup_c1".
    SetSprite(card, "UI-CarInfo/Grade", "popup_c" + std::to_string(carNo / 1000 - 1));
    SetText(card, "UI-CarInfo/Label-CarName", Localization::Localize(GarageDataManager::GetCarName(carNo)));
    if (trigger != nullptr) {
        trigger->carNo = shownNo;
        trigger->carLv = static_cast<int16_t>(garageDataManager != nullptr ? garageDataManager->GetCarLevel(shownNo) : 0);
        trigger->type = CarDetailInfoScrollItemTrigger::COLLECTION;
    }
    ShowOwnedCard(card, shownNo);
}

void CollectionScrollList::ShowCarCollectionScrollList(const OrderedMap<int16_t, int32_t>& carDic) {
    InitInstance();
    RemoveScrollList();
    curScrollItemIndex = 0;
    scrollItemCount = 0;
    // Cleared before the first icon starts, because an icon may end while later pages are still
    // being laid out and must not complete the grid then.
    m_isBuilt = false;
    std::vector<std::pair<int16_t, int32_t>> cars;
    for (const auto& [carNo, state] : carDic)
        cars.emplace_back(carNo, state);
    scrollItemCount = static_cast<int32_t>(cars.size());
    PlaceList();
    const GameObject grid = BehaviourOf(*this).gameObject();
    size_t next = 0;
    // An empty map still gets one page, made up of blank cards.
    for (int32_t page = 0; page < PageCount(scrollItemCount); ++page) {
        const GameObject items = UITools::AddChild(grid, Item);
        if (!items)
            break;
        items.transform().localPosition({0, 0, 0});
        items.transform().localScale({1, 1, 1});
        items.SetActive(true);
        for (int32_t k = 0; k < CollectionScrollGroupNum; ++k) {
            const GameObject card = CardOf(items, k);
            if (!card)
                continue;
            Show(UITools::FindChild(card, "NewIcon"), false);
            Show(UITools::FindChild(card, "Dim"), false);
            SetToggle(card, false);
            // The last page is filled up with blank cards: 13 cars leave cards 1 to 11 of the
            // second page without one. Their number 0 makes the gacha search pass over them.
            if (next >= cars.size()) {
                if (auto* trigger = card.GetComponent<CarDetailInfoScrollItemTrigger>()) {
                    trigger->carNo = 0;
                    trigger->carLv = 0;
                }
                Show(UITools::FindChild(card, "UI-CarInfo"), false);
                if (UITexture* icon = UITools::FindChildComponent<UITexture>(card, "Texture_Icon"))
                    icon->set_alpha(0);
                continue;
            }
            ShowCard(card, cars[next].first, cars[next].second);
            ++next;
        }
        UIList::Add(mScrollList, items);
    }
    // The grid is arranged once, after all pages have been added to it.
    if (UIGrid* layout = grid.GetComponent<UIGrid>())
        layout->Reposition();
    // The flag has to be set before the check. The check covers a build whose icons all ended
    // during the layout, after which no icon is left to raise completion.
    m_isBuilt = true;
    RaiseCompleteWhenAllIconsCame(*this);
}

// An icon counts once its load has ended, whether a texture came or not: a missing icon would
// otherwise hold back the grid's completion, and with it the screen's input, for good.
Orvex::ManagedCoroutine CollectionScrollList::LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName) {
    // Taken before the wait, so that it can tell afterwards whether the widget still exists.
    const OrvexEngine::ScriptBehaviour widget(carTexture);
    OnTextureLoaded* shown = DeliverCarIconTo(carTexture);
    // Without a bundle manager or a coroutine to wait for, the icon goes straight on to be
    // counted.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        if (Orvex::ManagedObject* loading = WaitForCoroutine(
                BehaviourOf(*this), bundles->LoadTexture(OrvexEngine::String("CarIcon"), fileName, shown)))
            co_yield loading;
    // An icon whose widget went with an earlier build must not count towards the present one.
    // Icons are not counted without a handler either, so the handler has to be added before the
    // build.
    if (widget && scrollListComplete != nullptr) {
        ++curScrollItemIndex;
        RaiseCompleteWhenAllIconsCame(*this);
    }
}

void CollectionScrollList::RemoveScrollList() {
    ScrollListFrame::DestroyPages(mScrollList);
    ScrollListFrame::ResetScrollView(*this);
}

// A car collected in its unique form carries the unique number: its base number is what the gacha
// hands over.
void CollectionScrollList::AttachCarItemFromGacha(int32_t carNo) {
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        const GameObject page = UIList::At(mScrollList, at);
        for (int32_t k = 0; k < CollectionScrollGroupNum; ++k) {
            const GameObject card = CardOf(page, k);
            const auto* trigger = card ? card.GetComponent<CarDetailInfoScrollItemTrigger>() : nullptr;
            // The argument must be a base number: a card holding 2012 matches 2011, but no card
            // matches 2012.
            if (trigger == nullptr || trigger->carNo == 0 || BaseNumber(trigger->carNo) != carNo)
                continue;
            // Ownership is asked for the card's own number, so a unique card is judged by its
            // unique form.
            const bool owned = garageDataManager != nullptr && garageDataManager->IsExistCar(trigger->carNo);
            Show(UITools::FindChild(card, "Dim"), !owned);
            Show(UITools::FindChild(card, "NewIcon"), true);
            SetToggle(card, true);
            // Centres the page that holds the card, not the card itself. The search then ends at
            // this first match.
            if (UICenterOnChild* center = BehaviourOf(*this).gameObject().GetComponent<UICenterOnChild>())
                center->CenterOn(page.transform());
            return;
        }
    }
}

} // namespace Game
