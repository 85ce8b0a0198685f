// Assets/shop/PurchasePopups.h
#pragma once
// The common pop-ups the shop's screens open for a payment: a store failure, which for the store's
// "10000" asks for a fresh login and otherwise shows its code, and the cancel.
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <string>

namespace Game {

struct PopupUIManager;

class PurchasePopups {
public:
    static constexpr int32_t kPayFailRelogin = 56;

    // The code as the store or the server gave it; the error pop-up opens as the screen's type, over
    // the screen's shown view.
    static void ShowFail(PopupUIManager* popup, const std::string& errorCode, int32_t errorType,
                         const OrvexEngine::GameObject& over);
    static void ShowCancel(PopupUIManager* popup, int32_t cancelType, const OrvexEngine::GameObject& over);
};

} // namespace Game
