// Assets/race_ui/results/ILimitShopUIManager.h
#pragma once
// The limited-time offer pop-up on the result frame's "UI Root/Camera/Panel-LimitSellerPopup", as
// the result screens open it after a failed race: its component is the shop area's, which sits
// above this one and installs these calls through the module-interface registry. Until it does,
// the default keeps each panel it was asked to open and ends the offer at once, so the offer counts
// as answered.
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/item/game_limited_item_info.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class ILimitShopUIManager {
public:
    virtual ~ILimitShopUIManager() = default;

    // OpenLimiteShop on the panel's component; buyLimiteItemResult runs once the pop-up is done,
    // bought or closed.
    virtual void OpenLimiteShop(OrvexEngine::GameObject panel, const brask::protocol::game_limited_item_info& /*itemInfo*/,
                                const brask::protocol::game_item_info& /*itemDetailInfo*/,
                                std::function<void()> buyLimiteItemResult) {
        opened.push_back(panel ? panel.GetInstanceID() : 0);
        buyLimiteItemResult();
    }
    // Whether the panel's pop-up is open.
    virtual bool isOpenShop(OrvexEngine::GameObject /*panel*/) { return false; }

    // The instance ids of the panels opened, in order.
    std::vector<int32_t> opened;
};

} // namespace Game
