// Assets/garage/ItemScrollList.cpp
#include "Assets/garage/ItemScrollList.h"

#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/ItemTrigger.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/item/game_shop_item_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/ScrollListFrame.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Builds the race items' entries under this object and keeps their handles in mScrollList, which
// removal and marking walk later. ShowItemScrollList fetches the shop manager, clears the old
// entries, places the frame, then makes one entry for each item with a shop record and starts an
// icon load for it. AttachItem and DetachItem go through MarkItem, which finds an entry by the
// number its ItemTrigger holds, so they have an effect only after the list is shown. The shop
// manager is static, shared by every list and fetched once.
void ItemScrollList::InitInstance() {
    if (shopDataManager == nullptr)
        shopDataManager = ShopDataManager::get_instance();
}

// The list stands in the common pop-up's scale, as the garage's car list does.
void ItemScrollList::PlaceList() {
    ScrollListFrame::Place(*this, {-42, 600, 250, 70}, ratioScaleX, ratioScaleY);
}

// An item the shop has no record of is left out, and the rest still shown.
void ItemScrollList::ShowItemScrollList(const std::vector<int16_t>& items) {
    InitInstance();
    // Old entries go first; otherwise a second showing would add its entries behind those of the
    // first.
    RemoveScrollList();
    PlaceList();
    const OrvexEngine::GameObject list = OrvexEngine::ScriptBehaviour(this).gameObject();
    for (const int16_t itemNo : items) {
        const std::shared_ptr<brask::protocol::game_shop_item_info> offer =
            shopDataManager != nullptr ? shopDataManager->GetSelectCarShopItemInfo(itemNo) : nullptr;
        // A missing shop manager or an unset prefab ends here as well: each item is then logged
        // and skipped, and the list stays empty.
        if (offer == nullptr || !Item) {
            Tovrel::Logging::Log::Error("ItemScrollList: no shop record of race item " + std::to_string(itemNo));
            continue;
        }
        const OrvexEngine::GameObject entry = UITools::AddChild(list, Item);
        GarageWidgets::Show(UITools::FindChild(entry, "Select"), false);
        // Texts are keyed by the shop's buy number, but the icon by the race item number. With
        // item 5 sold under buy number 12, the title key is "item_title_12" and the icon's file
        // name is "5".
        const std::string buyNo = std::to_string(offer->GetPropTable(brask::prop::buy_no));
        // This number is the only link from an entry back to its item: MarkItem passes over an
        // entry without a trigger.
        if (ItemTrigger* trigger = entry.GetComponent<ItemTrigger>())
            trigger->selectedItemNo = itemNo;
        GarageWidgets::SetLabel(UITools::FindChildComponent<UILabel>(entry, "Label-Title"),
                                Localization::Localize("item_title_" + buyNo));
        GarageWidgets::SetLabel(UITools::FindChildComponent<UILabel>(entry, "Label-Desc"),
                                Localization::Localize("item_desc_" + buyNo));
        const std::string icon = std::to_string(itemNo);
        // Each entry's icon loads in a coroutine of its own, so the loop doesn't wait for it and
        // an entry can be shown before its icon arrives.
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            LoadITextureIcon(UITools::FindChildComponent<UITexture>(entry, "Texture-Item"),
                             Orvex::ManagedStringFromUTF8(icon.c_str()))
                .ToManagedObject());
        mScrollList.Get().push_back(entry);
    }
    // One layout pass after the loop places all the new entries together.
    if (UIGrid* grid = list.GetComponent<UIGrid>())
        grid->Reposition();
}

void ItemScrollList::RemoveScrollList() {
    // The handles are tested because an entry may have been destroyed by other means. The vector
    // is cleared only after the loop, as clearing it inside would invalidate the iteration.
    for (const OrvexEngine::GameObject& entry : mScrollList.Get())
        if (entry)
            UITools::Destroy(entry);
    mScrollList.Get().clear();
    ScrollListFrame::ResetScrollView(*this);
}

// Cost and selection mark exclude each other: selected hides "CostInfo" and shows "Select",
// unselected does the reverse. An item without an entry changes nothing, and the search ends at
// the first match, so a repeated item has only its first entry marked.
void ItemScrollList::MarkItem(int32_t itemNo, bool selected) {
    for (const OrvexEngine::GameObject& entry : mScrollList.Get()) {
        const ItemTrigger* trigger = entry ? entry.GetComponent<ItemTrigger>() : nullptr;
        if (trigger == nullptr || trigger->selectedItemNo != itemNo)
            continue;
        GarageWidgets::Show(UITools::FindChild(entry, "CostInfo"), !selected);
        GarageWidgets::Show(UITools::FindChild(entry, "Select"), selected);
        return;
    }
}

void ItemScrollList::AttachItem(int32_t itemNo) {
    MarkItem(itemNo, true);
}

void ItemScrollList::DetachItem(int32_t itemNo) {
    MarkItem(itemNo, false);
}

// An icon that arrives after its entry went is dropped.
Orvex::ManagedCoroutine ItemScrollList::LoadITextureIcon(UITexture* itemTexture, Orvex::ManagedString* fileName) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || fileName == nullptr)
        co_return;
    // The callback holds an engine handle rather than the bare pointer, so it can tell whether the
    // widget still exists when the icon comes. A null widget gives an empty handle: the load still
    // runs, but its result is dropped.
    const OrvexEngine::ScriptBehaviour target =
        itemTexture != nullptr ? OrvexEngine::ScriptBehaviour(itemTexture) : OrvexEngine::ScriptBehaviour();
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D icon) {
        if (!target || !icon)
            return;
        UITexture& widget = *static_cast<UITexture*>(target.GetLayout());
        // The widget gets a new material of its own, so setting the texture here leaves other
        // widgets' materials alone.
        widget.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        widget.material.mainTexture(icon);
    });
    // The coroutine yields only if there is something to wait for; with a null result it ends at
    // once.
    if (Orvex::ManagedObject* loading = WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                                                         bundles->LoadTexture(OrvexEngine::String("UITexture"),
                                                                              fileName, loaded)))
        co_yield loading;
}

} // namespace Game
