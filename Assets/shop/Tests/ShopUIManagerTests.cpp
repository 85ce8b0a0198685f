// The shop as the lobby meets it before its pages exist: every open call closes the shop again at
// once and says so through its close event, so the screen that opened it takes its input back.
// The engine's scene environment and the shop's image are the ones the program's other tests install.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/shop/ShopUIManager.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Game {
namespace {

TEST(ShopUIManager, EveryOpenCallClosesTheShopAndRaisesItsCloseEvent) {
    struct Case {
        const char* call;
        void (*open)(ShopUIManager& shop);
    };
    const Case cases[] = {
        {"OpenTrophyShop", [](ShopUIManager& shop) { shop.OpenTrophyShop(); }},
        {"OpenPackShop 1001", [](ShopUIManager& shop) { shop.OpenPackShop(1001); }},
        {"OpenMonthlyPackInfo 12", [](ShopUIManager& shop) { shop.OpenMonthlyPackInfo(12); }},
    };
    KitScene scene(kShopAssemblyName, "");
    auto* shop = static_cast<ShopUIManager*>(scene.AddObject("Panel-Shop", {"ShopUIManager"}));
    ASSERT_NE(shop, nullptr);
    int32_t closes = 0;
    int32_t* counted = &closes;
    shop->add_shopCloseButtnClicked(MakeDelegate<ShopCloseButtnClicked>([counted] { ++*counted; }));
    for (const Case& c : cases) {
        closes = 0;
        shop->isOpenShop = true;
        c.open(*shop);
        EXPECT_EQ(closes, 1) << c.call;
        EXPECT_FALSE(shop->isOpenShop) << c.call;
    }
}

} // namespace
} // namespace Game
