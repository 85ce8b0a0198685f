// Assets/shop/ShopUIManager.h
#pragma once
// The shop screen's component on the scene object "Panel-Shop", as the screens that open it see it:
// its two events, whether it shows, its open calls and its close. The shop's own pages are not
// built yet: an open call logs what it was asked, opens nothing and closes again at once, so the
// caller's gate reopens through the close event as it would after a real visit.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct ShopBuyItemResult : Delegate<void()> {};
struct ShopCloseButtnClicked : Delegate<void()> {};

struct ShopUIManager : Orvex::ScriptBehaviourLayout {
    ShopBuyItemResult* shopBuyItemResult;
    ShopCloseButtnClicked* shopCloseButtnClicked;
    bool isOpenShop;

    void add_shopBuyItemResult(ShopBuyItemResult* value) { AddHandler(shopBuyItemResult, value); }
    void remove_shopBuyItemResult(ShopBuyItemResult* value) { RemoveHandler(shopBuyItemResult, value); }
    void add_shopCloseButtnClicked(ShopCloseButtnClicked* value) { AddHandler(shopCloseButtnClicked, value); }
    void remove_shopCloseButtnClicked(ShopCloseButtnClicked* value) {
        RemoveHandler(shopCloseButtnClicked, value);
    }

    void OpenTrophyShop();
    // 1001 the starter pack, 1010 the monthly pack.
    void OpenPackShop(int16_t itemType);
    void OpenMonthlyPackInfo(int32_t remainDay);
    void CloseShop();
};

} // namespace Game
