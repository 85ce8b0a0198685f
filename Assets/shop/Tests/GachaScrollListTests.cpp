// Assets/shop/Tests/GachaScrollListTests.cpp
// The gacha's catalogue and coin-shop lists on their grid under a clipped scroll view, over page
// prefabs of the slots the screen's pages hold, with the player's level and the cars' names in
// the data store and the icons among the scene's resources: pages and empty slots, what a slot
// shows, whether a coin-shop entry is for sale, its new mark and the completion event.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/protocol/item/player_card_coin_shop_info.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/shop/GachaScrollList.h"
#include "Assets/shop/GachaTrigger.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace gacha_scroll_list_tests {

using OrvexEngine::GameObject;
using Offer = std::shared_ptr<brask::protocol::player_card_coin_shop_info>;

// Registration happens in the constructor of a base class, and bases are built before members, so
// the shop's script types are known before the fixture's m_Scene is constructed.
struct ShopScriptsRegistered {
    ShopScriptsRegistered() { RegisterShopScripts(); }
};

// The nesting made here is what the slash-separated paths of SlotView follow, such as
// "UI-CarInfo/Grade".
GameObject Child(const GameObject& parent, const char* name) {
    GameObject child(name);
    child.transform().SetParent(parent.transform(), false);
    return child;
}

// Returns nothing, so it suits leaves only; a part that needs children of its own is built with
// Child.
template <typename Kind>
void Widget(const GameObject& parent, const char* name) {
    Child(parent, name).AddComponent<Kind>();
}

// A page of the screen's shape: slots named by the prefix, each with its trigger, toggle, icon and
// the information its list shows.
template <typename Trigger>
GameObject Page(const char* prefix, int32_t slots, bool coinShop) {
    GameObject page(coinShop ? "CardPage" : "CarPage");
    for (int32_t k = 0; k < slots; ++k) {
        // Slots count from 0, so twelve of prefix "CarItem" run from "CarItem0" to "CarItem11".
        // Slot() joins prefix and number in the same way to find them again.
        const GameObject item = Child(page, (prefix + std::to_string(k)).c_str());
        item.AddComponent<Trigger>();
        Widget<UIToggle>(item, "Toggle");
        Widget<UITexture>(item, "Texture_Icon");
        const GameObject info = Child(item, "UI-CarInfo");
        Widget<UILabel>(info, "Label-CarName");
        Widget<UISprite>(info, "Grade");
        // A catalogue slot ends here; the new mark, dimming, check, lock and price belong to
        // coin-shop slots alone.
        if (!coinShop)
            continue;
        Widget<UISprite>(info, "new");
        Widget<UISprite>(info, "Dim");
        Widget<UISprite>(info, "CheckIcon");
        Widget<UILabel>(info, "Label-Lock");
        // The price label is also the parent of its coin icon, which gives the path
        // "UI-CarInfo/Label-Price/CoinIcon".
        const GameObject price = Child(info, "Label-Price");
        price.AddComponent<UILabel>();
        Widget<UISprite>(price, "CoinIcon");
    }
    return page;
}

// What one slot of a built list shows.
struct SlotView {
    // The paths passed to the methods below start from this object.
    GameObject item;

    // An absent part and an inactive one both read as not shown. Because activeInHierarchy is
    // asked, a part under a hidden parent counts as hidden too.
    bool Shown(const char* path) const {
        const GameObject part = UITools::FindChild(item, path);
        return part && part.activeInHierarchy();
    }
    // An absent sprite or a null name gives an empty string, so a comparison fails with a readable
    // value instead of a crash.
    std::string Sprite(const char* path) const {
        UISprite* sprite = UITools::FindChildComponent<UISprite>(item, path);
        return sprite != nullptr && sprite->spriteName != nullptr
                   ? Orvex::ManagedStringToUTF8(sprite->spriteName)
                   : "";
    }
    std::string Text(const char* path) const {
        UILabel* label = UITools::FindChildComponent<UILabel>(item, path);
        return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "";
    }
    // The result is dereferenced unchecked, so the path must name an existing widget.
    float Red(const char* path) const { return UITools::FindChildComponent<UIWidget>(item, path)->color.r; }
    template <typename Trigger>
    Trigger& Of() const {
        // The slot must carry this trigger type: CarDetailInfoScrollItemTrigger for the catalogue,
        // GachaTrigger for the coin shop.
        return *item.GetComponent<Trigger>();
    }
};

// Both lists report to one delegate and one counter, so a test that counts completions sets
// m_Completed to 0 before each build and builds one list at a time.
class GachaListTest : public testing::Test, protected ShopScriptsRegistered {
protected:
    GachaListTest() {
        // The store's object has to exist before PlayerLevel below writes through
        // DataManager::GetStore().
        m_Scene.AddObject("Store", {"DataManager"}, kDataNamespace, kDataAssemblyName);
        m_Prefabs.SetActive(false);
        GameObject popup("Panel-Popup");
        popup.transform().localScale({0.5f, 0.8f, 1});
        // The slot counts, 12 here and 8 for the coin shop, are the page sizes the tests calculate
        // with.
        m_Catalogue = List("Panel-Catalogue", Page<CarDetailInfoScrollItemTrigger>("CarItem", 12, false));
        m_CoinShop = List("Panel-CoinShop", Page<GachaTrigger>("CardItem", 8, true));
        // The delegate holds a plain pointer to the counter, so it must not be invoked once the
        // fixture is gone.
        int32_t* completed = &m_Completed;
        m_OnComplete = MakeDelegate<GachaScrollList::ScrollListComplete>([completed] { ++*completed; });
        m_Catalogue->add_scrollListComplete(m_OnComplete);
        m_CoinShop->add_scrollListComplete(m_OnComplete);
        PlayerLevel(3);
        // One frame passes before each test body, with the lists, their handlers and the player's
        // level already in place.
        m_Scene.RunFrame();
    }
    // A destructor's body runs before the members are destroyed, so the managers are dropped while
    // m_Scene still stands.
    ~GachaListTest() override {
        // The instance pointer is read directly and checked, so a test that made no manager skips
        // Finalize. Where there is one, it is finalized before it is released.
        if (GachaDataManager* manager = GachaDataManager::s_Instance.load())
            manager->Finalize();
        GachaDataManager::ReleaseInstance();
        // They hold the store of this scene.
        PlayerDataManager::ReleaseInstance();
        if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
            garage->Finalize();
        GarageDataManager::ReleaseInstance();
        // This static pointer outlives the fixture, and left alone it could still refer to the
        // garage manager released just above.
        GachaScrollList::garageDataManager = nullptr;
    }

    // The panel and scroll view sit on the outer object, while the grid and the list component
    // share its "Grid" child. The returned pointer is borrowed from that child.
    GachaScrollList* List(const char* name, const GameObject& page) {
        GameObject view(name);
        view.AddComponent<UIPanel>();
        view.AddComponent<UIScrollView>();
        const GameObject grid = Child(view, "Grid");
        grid.AddComponent<UIGrid>();
        GachaScrollList* list = grid.AddComponent<GachaScrollList>();
        // The page stands as a prefab does: active itself, out of the scene's view.
        page.transform().SetParent(m_Prefabs.transform(), false);
        // Must be set before the first Show call, as the list builds its pages from it.
        list->Item = page;
        return list;
    }
    // The level decides which offers are open. At the fixture's level 3, open levels 1 and 3 are
    // for sale and 4 is locked.
    void PlayerLevel(int32_t level) {
        ValueMap levels;
        levels.Set(313, level);
        DataManager::GetStore()->UpdatePlayerLevelInfo(levels);
    }
    static int32_t Pages(const GachaScrollList& list) { return UIList::Count(list.mScrollList); }
    // Page and slot both count from 0: page 1 with slot 0 is "CarItem0" on the second page, the
    // thirteenth entry of a catalogue.
    static SlotView Slot(const GachaScrollList& list, const char* prefix, int32_t page, int32_t k) {
        return {UITools::FindChild(UIList::At(list.mScrollList, page), (prefix + std::to_string(k)).c_str())};
    }
    // The tests pass gained as 0 or 1; openLevel is weighed against the level set by PlayerLevel.
    static Offer MakeOffer(int32_t openLevel, int32_t gained, int32_t cardNo, int32_t cost) {
        Offer offer = brask::protocol::player_card_coin_shop_info::New();
        for (const auto& [key, value] : std::initializer_list<std::pair<int16_t, int32_t>>{
                 {841, openLevel}, {842, gained}, {302, cardNo}, {366, cost}})
            offer->SetPropTable(key, value);
        return offer;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the shader is
    // there before the scene and outlasts it, and m_Prefabs goes before the scene does.
    UITests::UITestShader m_Shader;
    KitScene m_Scene{kShopAssemblyName,
                     "",
                     {kUIAssemblyName, kStartupAssemblyName, kDataAssemblyName, kGarageAssemblyName}};
    OrvexEngine::GameObject m_Prefabs{"Prefabs"};
    // Both list pointers are filled in by the constructor and own nothing.
    GachaScrollList* m_Catalogue = nullptr;
    GachaScrollList* m_CoinShop = nullptr;
    GachaScrollList::ScrollListComplete* m_OnComplete = nullptr;
    int32_t m_Completed = 0;
};

// Pages are rounded up but never fall below one: 0 entries still give one empty page, and 13 cars
// give two, the second with one car and eleven empty slots.
TEST_F(GachaListTest, EntriesFillPagesOfTwelveAndEightAndTheRestStayEmpty) {
    struct Case {
        size_t entries;
        int32_t pages;
    };
    const std::vector<int16_t> cars = {1011, 1021, 1031, 1041, 1051, 1061, 1071,
                                       1081, 1091, 2011, 2021, 2031, 3012};
    for (const Case& c : {Case{0, 1}, Case{12, 1}, Case{13, 2}}) {
        // The three cases rebuild the same list, so the count starts afresh for each.
        m_Completed = 0;
        m_Catalogue->ShowGachaCatalogueScrollList(
            std::vector<int16_t>(cars.begin(), cars.begin() + c.entries));
        ASSERT_EQ(Pages(*m_Catalogue), c.pages) << c.entries << " cars";
        EXPECT_EQ(m_Completed, c.entries == 0 ? 1 : 0) << "icons still loading hold the event back";
        for (int32_t page = 0; page < c.pages; ++page)
            for (int32_t k = 0; k < 12; ++k) {
                const SlotView slot = Slot(*m_Catalogue, "CarItem", page, k);
                // For example, page 1 with slot 0 gives 1 * 12 + 0 = 12, the last car, 3012.
                const size_t entry = page * 12 + k;
                const bool car = entry < c.entries;
                // The vector is indexed only for a filled slot; on the second page, entries 13 to
                // 23 lie past its end and expect car number 0.
                EXPECT_EQ(slot.Of<CarDetailInfoScrollItemTrigger>().carNo, car ? cars[entry] : 0) << entry;
                EXPECT_EQ(slot.Shown("UI-CarInfo"), car) << entry;
            }
    }
    // The three builds made 1, 1 and 2 pages, so pages kept from earlier builds would raise this
    // above 2.
    EXPECT_EQ(UIList::Count(m_Catalogue->mScrollList), 2) << "a rebuild leaves no page of the last";
    // Still the build of 13 cars, so this slot holds car 3012.
    const SlotView last = Slot(*m_Catalogue, "CarItem", 1, 0);
    EXPECT_EQ(last.Sprite("UI-CarInfo/Grade"), "popup_c2");
    EXPECT_EQ(last.Of<CarDetailInfoScrollItemTrigger>().type, 2);
    EXPECT_EQ(UITools::FindChildComponent<UIToggle>(last.item, "Toggle")->group, 1);

    for (const Case& c : {Case{0, 1}, Case{8, 1}, Case{9, 2}}) {
        CoinShopInfoDic shop;
        for (size_t i = 0; i < c.entries; ++i)
            shop.Set(static_cast<int16_t>(i + 1), MakeOffer(1, 0, 1011, 100));
        m_Completed = 0;
        m_CoinShop->ShowGachaCoinShopScrollList(shop);
        ASSERT_EQ(Pages(*m_CoinShop), c.pages) << c.entries << " offers";
        EXPECT_EQ(m_Completed, c.entries == 0 ? 1 : 0);
        const SlotView last = Slot(*m_CoinShop, "CardItem", c.pages - 1, 7);
        // The last slot of the last page is filled only when the offers end exactly on a page: 8
        // offers match 1 * 8, while 9 offers on two pages do not match 16.
        const bool filled = static_cast<size_t>(c.pages * 8) == c.entries;
        EXPECT_EQ(last.Shown("UI-CarInfo"), filled) << c.entries << " offers";
        EXPECT_EQ(last.Of<GachaTrigger>().selectedCarNo, filled ? 1011 : 0) << c.entries << " offers";
        EXPECT_EQ(last.Of<GachaTrigger>().isEnableBuy, filled) << c.entries << " offers";
    }
}

TEST_F(GachaListTest, AnOfferIsForSaleOnlyWhenOpenAndNotGainedAndTheMarkedCardIsNew) {
    struct Case {
        int32_t openLevel;
        int32_t gained;
        bool forSale;
        bool check;
        std::string lock;
    };
    // Against player level 3, an equal open level is already open. A gained card shows its check
    // and no lock text, even with an open level of 9.
    const Case cases[] = {
        {1, 0, true, false, ""}, {3, 0, true, false, ""}, {4, 0, false, false, "Lv.4"},
        {1, 1, false, true, ""}, {9, 1, false, true, ""},
    };
    CoinShopInfoDic shop;
    for (int32_t k = 0; k < 5; ++k)
        shop.Set(static_cast<int16_t>(10 + k),
                 MakeOffer(cases[k].openLevel, cases[k].gained, 2011 + 10 * k, 1234567));
    // Set before the list is built. 2031 is 2011 + 10 * 2, the card of entry 2, hence the k == 2
    // checked for the new mark.
    GachaDataManager::get_instance()->isCoinShopNeedNewBtn = 2031;
    m_CoinShop->ShowGachaCoinShopScrollList(shop);
    for (int32_t k = 0; k < 5; ++k) {
        const Case& c = cases[k];
        const SlotView slot = Slot(*m_CoinShop, "CardItem", 0, k);
        GachaTrigger& trigger = slot.Of<GachaTrigger>();
        EXPECT_EQ(trigger.isEnableBuy, c.forSale) << k;
        EXPECT_EQ(slot.Shown("UI-CarInfo/Dim"), !c.forSale) << k;
        EXPECT_EQ(slot.Shown("UI-CarInfo/CheckIcon"), c.check) << k;
        EXPECT_EQ(slot.Shown("UI-CarInfo/Label-Lock"), !c.lock.empty()) << k;
        if (!c.lock.empty()) {
            EXPECT_EQ(slot.Text("UI-CarInfo/Label-Lock"), c.lock);
        }
        // The coin icon's colour is halved for whatever cannot be bought, locked and gained alike.
        EXPECT_FLOAT_EQ(slot.Red("UI-CarInfo/Label-Price/CoinIcon"), c.forSale ? 1.0f : 0.5f) << k;
        EXPECT_EQ(slot.Text("UI-CarInfo/Label-Price"), "1,234,567");
        // The index is the offer's key in the dictionary, not its slot: slot 0 carries 10.
        EXPECT_EQ(trigger.index, 10 + k);
        EXPECT_EQ(trigger.cardPrice, 1234567);
        EXPECT_EQ(trigger.selectedCarNo, 2011 + 10 * k);
        EXPECT_EQ(slot.Shown("UI-CarInfo/new"), k == 2) << k;
    }
}

} // namespace gacha_scroll_list_tests
} // namespace Game
