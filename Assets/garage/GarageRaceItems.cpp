// Assets/garage/GarageRaceItems.cpp
// Race items: the item shop's reset, its slot covers and greyed cheer entry, the item price with
// the crew manager's sale bonus, and choosing and dropping items in the unlocked slots. An item
// comes from stock while the player holds one (never in the practice race and the local match);
// otherwise its price counts in mCost, which the coins held must cover.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/ItemTrigger.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/item/game_shop_item_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"

#include <algorithm>

namespace Game {
using brask::prop;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Named apart from its neighbours' helpers, which share its unity source.
namespace race_items {

// Resting x of the focus icon: InitShopInfo puts it here, and RefreshSelectRaceItem later moves it
// to the entry last chosen or dropped.
constexpr float kFocusHomeX = -400.0f;
constexpr float kFocusY = -10.0f;
// Added to the entry's own local x when the icon moves to it, so an entry at x 100 puts the icon
// at -370.
constexpr float kFocusOffsetX = -470.0f;
// Colour of an entry's count label while one piece of its stock is chosen; kPutBack returns the
// label to white once the item is dropped.
constexpr Orvex::ColorLayout kFromStock{0.8f, 0.32f, 0.05f, 1.0f};
constexpr Orvex::ColorLayout kPutBack{1, 1, 1, 1};

// Stock asks this before it reads the player's count. In these two modes it therefore answers 0,
// which makes SelectItem charge the price and leaves the entry's count label untouched.
bool LocalMatch() {
    return GameManager::mRaceMode == GameManager::RACE_PRACTICE || GameManager::mRaceMode == GameManager::RACE_BLUETOOTH;
}

// The stock a choice takes from; none in the practice race and the local match.
int32_t Stock(int32_t itemNo) {
    PlayerDataManager* player = PlayerDataManager::get_instance();
    if (LocalMatch() || player == nullptr)
        return 0;
    // A negative count is read as none. SelectItem and RemoveItem compare the stock with 0
    // exactly, so a -1 passed through would let an item be chosen without its price.
    return std::max(0, player->GetPlayerItemCount(static_cast<int16_t>(itemNo)));
}

// Without player data the coins are 0, so a choice that brings mCost above 0 is refused.
int32_t Coins() {
    PlayerDataManager* player = PlayerDataManager::get_instance();
    return player != nullptr ? player->GetPlayerCoin() : 0;
}

// Null both without a shop manager and when the shop returns no entry for the item. The callers
// treat either case as an item that is not on offer.
std::shared_ptr<brask::protocol::game_shop_item_info> Offer(int32_t itemNo) {
    ShopDataManager* shop = GarageUIManager::shopDataManager;
    return shop != nullptr ? shop->GetSelectCarShopItemInfo(static_cast<int16_t>(itemNo)) : nullptr;
}

// Only the title is a localization key here. The text and the button must arrive ready to show,
// because callers pass formatted numbers in them.
void OpenSingle(GarageUIManager& garage, const char* title, const std::string& text,
                const std::string& button, int32_t type) {
    if (PopupUIManager* popup = GarageUIManager::popupUIManager)
        popup->OpenSinglePopup(Localization::Localize(title), text, button, type, &garage);
}

// The first offered entry whose trigger holds the item.
OrvexEngine::GameObject EntryOf(UITable* table, int32_t itemNo) {
    // A missing table gives an empty object, as does an item no entry holds, so callers have to
    // test the result before using it.
    const OrvexEngine::GameObject list = GarageWidgets::ObjectOf(table);
    if (!list)
        return {};
    const OrvexEngine::Transform children = list.transform();
    for (int32_t at = 0; at < children.childCount(); ++at) {
        const OrvexEngine::GameObject entry = children.GetChild(at).gameObject();
        const ItemTrigger* trigger = entry.GetComponent<ItemTrigger>();
        if (trigger != nullptr && trigger->selectedItemNo == itemNo)
            return entry;
    }
    return {};
}

// An empty entry or one without a "Toggle" child is passed over, so the result of EntryOf can be
// handed in untested.
void SetToggle(const OrvexEngine::GameObject& entry, bool on) {
    if (UIToggle* toggle = entry ? UITools::FindChildComponent<UIToggle>(entry, "Toggle") : nullptr)
        toggle->set_value(on);
}

// Only x varies; y and z are fixed, so the icon slides along one row.
void PlaceFocus(UISprite* focus, float x) {
    if (const OrvexEngine::GameObject icon = GarageWidgets::ObjectOf(focus))
        icon.transform().localPosition({x, kFocusY, 0});
}

} // namespace race_items

// Must run before SetSlotCount: that method only hides covers, and this one shows them all again.
// Until SetSlotCount has run, mSlotCount is 0 and SelectItem refuses each new item.
void GarageUIManager::InitShopInfo() {
    using namespace race_items;
    mCost = 0;
    mSlotCount = 0;
    mRaceItemList.Get().clear();
    PlaceFocus(focusIcon, kFocusHomeX);
    GarageWidgets::SetLabel(labelPlayerItemCoin, GarageTexts::Thousands(mCost));
    GarageWidgets::SetLabel(labelItemShopCurCoin, GarageTexts::Thousands(Coins()));
    mItemTableList.Get().clear();
    mItemSelectTableList.Get().clear();
    GarageWidgets::ForEach(lockedObj,
                           [](const OrvexEngine::GameObject& cover) { GarageWidgets::Show(cover, true); });
    if (const OrvexEngine::GameObject list = GarageWidgets::ObjectOf(tableItemList)) {
        // Going from the last child down keeps the remaining indices valid even if a destroyed
        // child leaves the list at once.
        for (int32_t at = list.transform().childCount() - 1; at >= 0; --at)
            UITools::Destroy(list.transform().GetChild(at).gameObject());
    }
}

void GarageUIManager::EffectLock1() {
    using namespace race_items;
    UISoundEffectPlayer::PlayClip(EffectName::LOCK);
}

void GarageUIManager::EffectLock2() {
    using namespace race_items;
    UISoundEffectPlayer::PlayClip(EffectName::LOCK);
}

// Tests the key without taking it, then offers to buy a slot: the star count goes into the
// description and the slot's cost onto the button. Either number is 0 when its data is absent.
void GarageUIManager::EffectLock3() {
    using namespace race_items;
    if (!mIsEnableKey)
        return;
    UISoundEffectPlayer::PlayClip(EffectName::LOCK);
    const DataStore* store = DataManager::GetStore();
    PlayerDataManager* player = PlayerDataManager::get_instance();
    OpenSingle(*this, "POPUP_BUY_SLOT_TITLE",
               GarageTexts::LocalizeFormatted("POPUP_BUY_SLOT_DESC",
                                              player != nullptr ? player->GetPlayerStar() : 0),
               GarageTexts::Thousands(store != nullptr ? store->slotCost() : 0),
               Common::PopupType::POPUP_BUY_SLOT);
}

// The fourth cover makes the same purchase offer as the third, under the same key test.
void GarageUIManager::EffectLock4() {
    using namespace race_items;
    EffectLock3();
}

void GarageUIManager::DisableBuffItem() {
    using namespace race_items;
    if (!TakeKey())
        return;
    OpenSingle(*this, "POPUP_TITLE_TEAMBUFF", Localization::Localize("CSUI_TEAMSKILL_GRADE_0"),
               Localization::Localize("OK"), Common::PopupType::POPUP_ERROR);
}

// Answers -1 for an item not on offer. SelectItem and RemoveItem test the offer first, so the -1
// does not get into mCost.
int32_t GarageUIManager::GetRaceItemPrice(int32_t itemNo) {
    using namespace race_items;
    const std::shared_ptr<brask::protocol::game_shop_item_info> offer = Offer(itemNo);
    if (offer == nullptr)
        return -1;
    const int32_t cost = offer->GetPropTable(prop::cost_count);
    const std::shared_ptr<brask::protocol::game_crew_level_stat_info>& manager = mManagerStateInfo.Get();
    if (manager == nullptr)
        return cost;
    // The bonus is held in ten-thousandths and made negative here. A cost of 1000 with a bonus of
    // 500 gives -0.05 and so 950; a cost of 99 gives 94.05, which the cast cuts to 94.
    const float bonus = static_cast<float>(manager->GetPropTable(prop::sale_bonus)) / -10000.0f;
    return static_cast<int32_t>(static_cast<float>(cost) + static_cast<float>(cost) * bonus);
}

// Each refusal leaves mRaceItemList and mCost as they were. The paths that end in
// RefreshSelectRaceItem have the input given back there.
void GarageUIManager::SelectItem(int32_t itemNo) {
    using namespace race_items;
    if (!TakeKey())
        return;
    if (Offer(itemNo) == nullptr) {
        // This path does not reach RefreshSelectRaceItem, so the input is given back here.
        mIsEnableKey = true;
        return;
    }
    std::vector<int16_t>& chosen = mRaceItemList.Get();
    // An item already chosen is only redrawn as chosen; it is neither charged nor added again, so
    // this method puts an item into the list at most once.
    if (std::find(chosen.begin(), chosen.end(), itemNo) != chosen.end()) {
        RefreshSelectRaceItem(itemNo, true);
        return;
    }
    // With two slots and two items chosen, a third stops here. The refresh with false turns its
    // toggle off again and restores its count.
    if (static_cast<int32_t>(chosen.size()) >= mSlotCount) {
        RefreshSelectRaceItem(itemNo, false);
        return;
    }
    if (Stock(itemNo) == 0) {
        const int32_t price = GetRaceItemPrice(itemNo);
        // The price is added first and the whole sum is then tested. With 300 coins and 200
        // already counted, a price of 150 leaves -50, so mCost goes back to 200; a sum that equals
        // the coins is accepted.
        mCost += price;
        if (Coins() - mCost < 0) {
            mCost -= price;
            // The toggle is turned off directly because this path returns without the refresh that
            // would otherwise set it.
            SetToggle(EntryOf(tableItemList, itemNo), false);
            if (popupUIManager != nullptr)
                popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
                                                Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"),
                                                Localization::Localize("OK"),
                                                Localization::Localize("CSUI_TITLE_CREW_SYSTEM"),
                                                Common::PopupType::POPUP_INSUFFICIENT_COIN, this);
            return;
        }
        GarageWidgets::SetLabel(labelPlayerItemCoin, GarageTexts::Thousands(mCost));
    }
    UISoundEffectPlayer::PlayClip(EffectName::ITEM_BUY);
    // The item has to be in the list before the refresh, which rebuilds the row of chosen items
    // from that list.
    chosen.push_back(static_cast<int16_t>(itemNo));
    RefreshSelectRaceItem(itemNo, true);
}

// Reverses SelectItem. Whether the price comes off mCost depends on the same stock test, so the
// stock must not change between choosing and dropping, or the sum no longer fits the list.
void GarageUIManager::RemoveItem(int32_t itemNo) {
    using namespace race_items;
    UISoundEffectPlayer::PlayClip(EffectName::ITEM_CANCEL);
    std::vector<int16_t>& chosen = mRaceItemList.Get();
    if (const auto found = std::find(chosen.begin(), chosen.end(), itemNo); found != chosen.end())
        chosen.erase(found);
    if (Offer(itemNo) == nullptr)
        return;
    if (Stock(itemNo) == 0) {
        mCost -= GetRaceItemPrice(itemNo);
        GarageWidgets::SetLabel(labelPlayerItemCoin, GarageTexts::Thousands(mCost));
    }
    RefreshSelectRaceItem(itemNo, false);
}

// Shared end of choosing, dropping and refusing an item: it updates the item's entry, rebuilds the
// row of chosen items from mRaceItemList and gives the input back. isAdd is the state the entry
// should show, so a refused item comes with false.
void GarageUIManager::RefreshSelectRaceItem(int32_t itemNo, bool isAdd) {
    using namespace race_items;
    GarageWidgets::Show(focusIcon, true);
    const int32_t stock = Stock(itemNo);
    if (const OrvexEngine::GameObject entry = EntryOf(tableItemList, itemNo)) {
        UILabel* count = UITools::FindChildComponent<UILabel>(entry, "Label-Count");
        if (count == nullptr || !UITools::FindChild(entry, "Toggle"))
            Tovrel::Logging::Log::Error("GarageUIManager: a race-item entry without its toggle or count");
        if (stock >= 1 && count != nullptr) {
            // The piece in use is taken off the number shown, not off the player's stock. A stock
            // of 3 reads x2 while chosen and x3 once dropped; a stock of 1 leaves the label empty
            // while chosen.
            const int32_t shown = isAdd ? stock - 1 : stock;
            GarageWidgets::SetLabel(count, shown >= 1 ? "x" + std::to_string(shown) : "");
            count->color = isAdd ? kFromStock : kPutBack;
        }
        SetToggle(entry, isAdd);
        PlaceFocus(focusIcon, entry.transform().localPosition().x + kFocusOffsetX);
        // Leaves before the row is rebuilt and the input given back, so callers test the offer
        // beforehand, as SelectItem and RemoveItem do.
        if (Offer(itemNo) == nullptr)
            return;
        ShowItemDescription(itemNo);
    }
    std::vector<OrvexEngine::GameObject>& shown = mItemSelectTableList.Get();
    for (const OrvexEngine::GameObject& entry : shown)
        if (entry)
            UITools::Destroy(entry);
    // The list must hold only the copies of the current rebuild, or the next call would go over
    // objects already destroyed.
    shown.clear();
    const OrvexEngine::GameObject table = GarageWidgets::ObjectOf(tableSelectItemList);
    for (const int16_t chosen : mRaceItemList.Get()) {
        // The item number modulo 22600, less one, is the index of its pattern: 22601 takes index 0
        // and 22603 index 2. An item without a pattern is left out of the row but stays chosen.
        const OrvexEngine::GameObject pattern = GarageWidgets::At(selectRaceItemObj, chosen % 22600 - 1);
        if (!pattern || !table)
            continue;
        const OrvexEngine::GameObject copy = UITools::AddChild(table, pattern);
        // Shown explicitly, so the copy does not depend on whether its pattern is hidden.
        GarageWidgets::Show(copy, true);
        shown.push_back(copy);
    }
    if (tableSelectItemList != nullptr)
        tableSelectItemList->Reposition();
    mIsEnableKey = true;
}

// Builds the text keys from the item number, so 22601 reads "item_title_22601". The price is the
// one after the sale bonus, and both pairs of labels, normal and AutoDrive, get the same text.
void GarageUIManager::ShowItemDescription(int32_t itemNo) {
    using namespace race_items;
    const std::string title = Localization::Localize("item_title_" + std::to_string(itemNo));
    const std::string desc = Localization::Localize("item_desc_" + std::to_string(itemNo));
    const std::string name = title + " | Price : " + std::to_string(GetRaceItemPrice(itemNo));
    GarageWidgets::SetLabel(labelItemName, name);
    GarageWidgets::SetLabel(labelItemNameAutoDrive, name);
    GarageWidgets::SetLabel(labelItemDesc, desc);
    GarageWidgets::SetLabel(labelItemDescAutoDrive, desc);
}

// A count beyond the covers or below 0 is the server's fault: no more slots are used than there
// are covers.
void GarageUIManager::SetSlotCount(int32_t slotCount) {
    using namespace race_items;
    const int32_t covers = lockedObj != nullptr ? static_cast<int32_t>(lockedObj->end() - lockedObj->begin()) : 0;
    // With 4 covers a count of 5 becomes 4 and a count of -1 becomes 0. Without a cover list the
    // upper bound is 0 and no slot opens.
    mSlotCount = std::clamp(slotCount, 0, covers);
    // Opens slots from the first cover on. A later, smaller count lowers mSlotCount but does not
    // bring covers back; InitShopInfo does that.
    for (int32_t at = 0; at < mSlotCount; ++at)
        GarageWidgets::Show(GarageWidgets::At(lockedObj, at), false);
}

} // namespace Game
