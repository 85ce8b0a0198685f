// Assets/shop/GachaScrollList.cpp
// The two lists share their frame: the pages under the grid, the clip of the scroll view in the
// common pop-up's scale, and the completion test; each fills its own slots.
#include "Assets/shop/GachaScrollList.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/item/player_card_coin_shop_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaTrigger.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/ScrollListFrame.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {

namespace {

using OrvexEngine::GameObject;
using brask::prop;

constexpr GachaScrollList::Frame kCatalogueFrame{-50, 1180, 620, 300};
constexpr GachaScrollList::Frame kCoinShopFrame{0, 1180, 520, 260};
// Filled slots of both lists join this one group in ShowCard; emptied slots are never given it
// there.
constexpr int32_t kSlotToggleGroup = 1;
constexpr Orvex::ColorLayout kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};

void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

void SetColor(UIWidget* widget, const Orvex::ColorLayout& color) {
    if (widget != nullptr)
        widget->color = color;
}

// The sprite number is one below the grade, so a car of grade 3 gets "popup_c2". The card number
// is narrowed to 16 bits because the garage data is asked by that width.
std::string GradeSprite(int32_t cardNo) {
    return "popup_c" + std::to_string(GarageDataManager::GetCarGrade(static_cast<int16_t>(cardNo)) - 1);
}

// One slot of a page and the parts both lists write.
template <typename Trigger>
struct Slot {
    GameObject item;
    // The part that is switched on or off as a whole; Part, Find and Show resolve their paths from
    // here, not from item.
    GameObject info;
    UIToggle* toggle = nullptr;
    Trigger* trigger = nullptr;
    UITexture* icon = nullptr;

    // Looks up the slot by prefix and zero-based index, such as "CarItem0". When the page has no
    // such child, the members keep their null defaults and the slot tests false.
    Slot(const GameObject& page, const char* prefix, int32_t index)
        : item(UITools::FindChild(page, (prefix + std::to_string(index)).c_str())) {
        if (!item)
            return;
        info = UITools::FindChild(item, "UI-CarInfo");
        toggle = UITools::FindChildComponent<UIToggle>(item, "Toggle");
        trigger = item.GetComponent<Trigger>();
        icon = UITools::FindChildComponent<UITexture>(item, "Texture_Icon");
        // Every slot starts unchecked, including those that end up empty. This happens before
        // ShowCard assigns the toggle group.
        if (toggle != nullptr)
            toggle->set_value(false);
    }
    // A slot is usable only with its item, its info part and its trigger. Toggle and icon may
    // still be null on a usable slot, so the methods below check them separately.
    explicit operator bool() const { return item && info && trigger != nullptr; }

    GameObject Part(const char* path) const { return UITools::FindChild(info, path); }
    template <typename Widget>
    Widget* Find(const char* path) const {
        return UITools::FindChildComponent<Widget>(info, path);
    }
    // A path the prefab lacks is passed over, so a caller can name optional marks without checking
    // first.
    void Show(const char* path, bool on) const {
        if (const GameObject part = Part(path))
            UITools::SetActive(part, on);
    }
    // The icon is looked up from item rather than info, so it is made transparent on its own as
    // well. ShowCard does not raise the alpha again; each build starts from new pages instead.
    void Empty() const {
        UITools::SetActive(info, false);
        if (icon != nullptr)
            icon->set_alpha(0);
    }
    // The face every filled slot shows: its icon, toggle group, name and grade.
    void ShowCard(GachaScrollList& list, int32_t cardNo) const {
        // This switch reaches the children of info too, so anything that hides a single part, such
        // as ShowOffer or the "new" mark, has to run after ShowCard.
        UITools::SetActive(info, true);
        list.StartIconLoad(icon, cardNo);
        if (toggle != nullptr)
            toggle->group = kSlotToggleGroup;
        SetText(Find<UILabel>("Label-CarName"),
                Localization::Localize(GarageDataManager::GetCarName(static_cast<int16_t>(cardNo))));
        SetSprite(Find<UISprite>("Grade"), GradeSprite(cardNo));
    }
};

using CatalogueSlot = Slot<CarDetailInfoScrollItemTrigger>;
using CoinShopSlot = Slot<GachaTrigger>;

// The slots of every page in order, each filled with the entry of its place or left empty.
template <typename SlotType, typename Fill>
void BuildPages(GachaScrollList& list, int32_t slotsPerPage, const char* prefix, Fill fill) {
    // The entry index runs on across pages and stops at scrollItemCount, which fill reads as "no
    // entry". With 14 cars and twelve slots a page, two pages give 24 slots: the first fourteen
    // get 0 to 13 and the other ten all get 14.
    int32_t entry = 0;
    for (int32_t page = 0; page < GachaScrollList::PageCount(list.scrollItemCount, slotsPerPage); ++page) {
        const GameObject slots = list.AddPage();
        // Without a page the build stops early; the pages added so far stay in the list and the
        // caller still goes on to EndList.
        if (!slots)
            return;
        for (int32_t k = 0; k < slotsPerPage; ++k) {
            const SlotType slot(slots, prefix, k);
            // A slot that lacks a needed part does not use up an entry, so the next usable slot
            // takes it.
            if (!slot)
                continue;
            fill(slot, entry);
            entry = std::min(entry + 1, list.scrollItemCount);
        }
        // The page is kept so that RemoveScrollList can destroy it and SetNewIcon can search it
        // later.
        UIList::Add(list.mScrollList, slots);
    }
}

// Not for sale to this player: already gained, or above the player's level.
void ShowOffer(const CoinShopSlot& slot, const brask::protocol::player_card_coin_shop_info& entry, int32_t level) {
    // Sorts an offer into for sale, gained or locked. With open_lv 10, a level 8 player sees a
    // grey price, the dim layer and "Lv.10"; at level 10 the same card is white and can be bought.
    // Once gain_card is 1 the check icon wins over the lock, whatever the level.
    const int32_t openLevel = entry.GetPropTable(prop::open_lv);
    const int32_t gained = entry.GetPropTable(prop::gain_card);
    UILabel* price = slot.Find<UILabel>("Label-Price");
    UISprite* coin = slot.Find<UISprite>("Label-Price/CoinIcon");
    const bool forSale = level >= openLevel && gained == 0;
    SetColor(price, forSale ? kWhite : kGrey);
    SetColor(coin, forSale ? kWhite : kGrey);
    slot.Show("Dim", !forSale);
    // The buy flag follows the same test as the colours and the dim layer, so a slot that looks
    // closed also has buying switched off.
    slot.trigger->isEnableBuy = forSale;
    if (forSale) {
        slot.Show("Label-Lock", false);
        slot.Show("CheckIcon", false);
    } else if (gained == 1) {
        slot.Show("Label-Lock", false);
        slot.Show("CheckIcon", true);
    } else if (level < openLevel) {
        slot.Show("CheckIcon", false);
        slot.Show("Label-Lock", true);
        SetText(slot.Find<UILabel>("Label-Lock"), "Lv." + std::to_string(openLevel));
    }
}

} // namespace

// Runs at the start of each build. The icon counter goes back to zero every time, while the
// manager and the page list are only made when they are missing, so the pages of the last build
// can still be found and destroyed.
void GachaScrollList::InitInstance() {
    curScrollItemIndex = 0;
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

// The order matters: InitInstance makes sure the page list exists before RemoveScrollList works on
// it, and scrollItemCount must hold the new size before BuildPages counts pages and slots with it.
void GachaScrollList::BeginList(int32_t entries, const Frame& frame) {
    InitInstance();
    RemoveScrollList();
    scrollItemCount = entries;
    ScrollListFrame::Place(*this, frame, ratioScaleX, ratioScaleY);
}

// Makes a copy of Item under this object, where the grid sits, and returns an empty handle when
// that fails.
GameObject GachaScrollList::AddPage() {
    const GameObject page = UITools::AddChild(BehaviourOf(*this).gameObject(), Item);
    if (!page)
        return page;
    // Position and scale are set to neutral values here; the pages are only spread out when
    // EndList has the grid reposition its children.
    page.transform().localPosition({0, 0, 0});
    page.transform().localScale({1, 1, 1});
    return page;
}

// The grid is laid out once, after all pages are in. An empty list then completes at once, since
// it has no icons that could raise curScrollItemIndex.
void GachaScrollList::EndList() {
    if (UIGrid* grid = BehaviourOf(*this).gameObject().GetComponent<UIGrid>())
        grid->Reposition();
    if (scrollListComplete != nullptr && (scrollItemCount == 0 || curScrollItemIndex == scrollItemCount))
        scrollListComplete->Invoke();
}

// Rounds up, so twelve entries at twelve a page make one page and thirteen make (13 + 11) / 12 =
// 2. Zero entries still give one page, which shows only empty slots.
int32_t GachaScrollList::PageCount(int32_t entries, int32_t slotsPerPage) {
    return std::max(1, (entries + slotsPerPage - 1) / slotsPerPage);
}

void GachaScrollList::ShowGachaCatalogueScrollList(const std::vector<int16_t>& list) {
    BeginList(static_cast<int32_t>(list.size()), kCatalogueFrame);
    BuildPages<CatalogueSlot>(*this, CatalogueScrollGroupNum, "CarItem", [&](const CatalogueSlot& slot, int32_t entry) {
        // Surplus slots arrive with entry equal to scrollItemCount, so this test also keeps
        // list[entry] within its bounds. The trigger's car number is zeroed along with the hidden
        // face.
        if (entry >= scrollItemCount) {
            slot.trigger->carNo = 0;
            slot.trigger->carLv = 0;
            slot.Empty();
            return;
        }
        slot.ShowCard(*this, list[entry]);
        slot.trigger->carNo = list[entry];
        slot.trigger->carLv = 0;
        slot.trigger->type = 2;
    });
    EndList();
}

void GachaScrollList::ShowGachaCoinShopScrollList(const CoinShopInfoDic& coinShopInfoDic) {
    // BuildPages hands out positions while the dictionary is looked up by key, so the keys are
    // copied out first to give every offer a fixed place for this build.
    std::vector<int16_t> keys;
    for (const auto& [key, entry] : coinShopInfoDic)
        keys.push_back(key);
    PlayerDataManager* player = PlayerDataManager::GetInstance();
    // Without a player manager the level counts as 0, so ungained cards with an open_lv above 0
    // show as locked.
    const int32_t level = player != nullptr ? player->GetPlayerLevel() : 0;
    // Despite its name this value is used as a card number: the slot whose card equals it shows
    // the "new" mark.
    const int32_t marked = GachaDataManager::get_instance() != nullptr ? GachaDataManager::get_instance()->isCoinShopNeedNewBtn : 0;
    BeginList(static_cast<int32_t>(keys.size()), kCoinShopFrame);
    BuildPages<CoinShopSlot>(*this, CoinshopScrollGroupNum, "CardItem", [&](const CoinShopSlot& slot, int32_t entry) {
        // The range is tested before keys[entry] is read. A place past the end and an entry whose
        // pointer is null both end up as an empty slot.
        const std::shared_ptr<brask::protocol::player_card_coin_shop_info>* found =
            entry < scrollItemCount ? coinShopInfoDic.Find(keys[entry]) : nullptr;
        if (found == nullptr || *found == nullptr) {
            slot.trigger->selectedCarNo = 0;
            slot.trigger->index = 0;
            slot.trigger->isEnableBuy = false;
            slot.Empty();
            // The mark's own active flag is cleared as well, separately from hiding the info part
            // that holds it.
            if (const GameObject newMark = slot.Part("new"))
                newMark.SetActive(false);
            return;
        }
        const brask::protocol::player_card_coin_shop_info& offer = **found;
        const int32_t cardNo = offer.GetPropTable(prop::card_no);
        const int32_t cost = offer.GetPropTable(prop::cost_coin);
        slot.ShowCard(*this, cardNo);
        // After the face, whose switch reaches every child: the mark compares the card as the
        // 16-bit number the result screens kept.
        if (const GameObject newMark = slot.Part("new"))
            newMark.SetActive(static_cast<int16_t>(cardNo) == marked);
        SetText(slot.Find<UILabel>("Label-Price"), ShopTexts::Number(cost));
        // Comes after ShowCard, because switching the info part on would otherwise undo the parts
        // that ShowOffer hides.
        ShowOffer(slot, offer, level);
        slot.trigger->cardPrice = cost;
        // The index is the offer's key in the dictionary, not its position in the list; the card
        // number goes into selectedCarNo.
        slot.trigger->index = keys[entry];
        slot.trigger->selectedCarNo = cardNo;
    });
    EndList();
}

// Every build calls this through BeginList, so new pages replace the old ones rather than joining
// them.
void GachaScrollList::RemoveScrollList() {
    ScrollListFrame::DestroyPages(mScrollList);
    ScrollListFrame::ResetScrollView(*this);
}

// Starts one coroutine for each filled slot and returns without waiting, so the page is built
// before its icons arrive. The file name is the bare card number, "105" for card 105.
void GachaScrollList::StartIconLoad(UITexture* icon, int32_t cardNo) {
    if (icon == nullptr)
        return;
    BehaviourOf(*this).StartCoroutine(
        LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(cardNo).c_str())).ToManagedObject());
}

Orvex::ManagedCoroutine GachaScrollList::LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName) {
    // The handle answers false once the slot went with a rebuilt list.
    const OrvexEngine::ScriptBehaviour widget(carTexture);
    GachaScrollList* self = this;
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([widget, self](OrvexEngine::Texture2D icon) {
        // An icon that arrives for a vanished slot, or that failed to load, changes nothing and is
        // not counted.
        if (!widget || !icon)
            return;
        UITexture& target = *static_cast<UITexture*>(widget.GetLayout());
        // Each icon gets a material of its own, since setting the texture on a shared one would
        // change the picture in every slot that uses it.
        target.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        target.material.mainTexture(icon);
        UITools::SetActive(widget.gameObject(), true);
        // Loaded icons are only counted while a completion handler is attached; EndList compares
        // this count with scrollItemCount.
        if (self->scrollListComplete != nullptr)
            ++self->curScrollItemIndex;
    });
    // The coroutine waits only when there is a load to wait for; without a bundle manager it ends
    // at once and the slot keeps the look it had.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        if (Orvex::ManagedObject* loading = WaitForCoroutine(
                BehaviourOf(*this), bundles->LoadTexture(OrvexEngine::String("CarIcon"), fileName, shown)))
            co_yield loading;
}

// The first slot from the end of a page that is for sale gets the mark, unless a gained one comes first.
void GachaScrollList::SetNewIcon() {
    // Pages are searched from the first and slots from the last down to 0. Either return ends the
    // whole search, so at most one mark is set; a page on which no slot decides passes the search
    // on to the next.
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        for (int32_t k = CoinshopScrollGroupNum - 1; k >= 0; --k) {
            const GameObject info =
                UITools::FindChild(UIList::At(mScrollList, at), ("CardItem" + std::to_string(k) + "/UI-CarInfo").c_str());
            if (!info)
                continue;
            const GameObject check = UITools::FindChild(info, "CheckIcon");
            const GameObject dim = UITools::FindChild(info, "Dim");
            // Reads back what ShowOffer left: an active CheckIcon means gained and an inactive Dim
            // means for sale. The search therefore has to follow a coin shop build. Locked cards
            // have Dim on and no check, so they are passed over.
            if (check && check.activeSelf())
                return;
            if (dim && !dim.activeSelf()) {
                if (const GameObject mark = UITools::FindChild(info, "new"))
                    mark.SetActive(true);
                return;
            }
        }
    }
}

// The garage manager is a static shared by all lists, so another list still alive loses it too and
// takes it again at its next InitInstance.
void GachaScrollList::OnDestroy() {
    Item = GameObject();
    mScrollList = nullptr;
    garageDataManager = nullptr;
}

// Exposes the class to the script runtime by name. Item is the only serialized field, so the page
// prefab is set from outside while the rest is filled at run time. The delegate is registered as
// GachaScrollListComplete, which differs from its C++ name.
ORVEX_SCRIPT_CLASS(GachaScrollList) {
    DefineDelegate<Self::ScrollListComplete>(image, nameSpace, "GachaScrollListComplete");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GachaScrollList")
        ORVEX_SERIALIZED_FIELD(Item) ORVEX_FIELD(mScrollList) ORVEX_FIELD(ratioScaleX)
            ORVEX_FIELD(ratioScaleY) ORVEX_FIELD(scrollItemCount) ORVEX_FIELD(curScrollItemIndex)
                ORVEX_FIELD(scrollListComplete) ORVEX_METHOD(add_scrollListComplete)
                    ORVEX_METHOD(remove_scrollListComplete) ORVEX_METHOD(InitInstance)
                        ORVEX_METHOD(RemoveScrollList) ORVEX_METHOD(LoadCarIcon) ORVEX_METHOD(SetNewIcon)
                            ORVEX_METHOD(OnDestroy);
}

} // namespace Game
