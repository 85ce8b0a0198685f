// Assets/shop/PurchasePopups.cpp
#include "Assets/shop/PurchasePopups.h"

#include "Assets/shop/ShopTexts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui_common/PopupUIManager.h"

namespace Game {
namespace {

// The store failure that asks for a fresh login; compared as text, as the store reports it.
constexpr const char* kReloginCode = "10000";

} // namespace

// The code decides both the text and the pop-up's type: "10000" opens as kPayFailRelogin, 56, and
// errorType goes unused, while every other code, an empty one included, is put into the ERROR_CODE
// text and opens as errorType.
void PurchasePopups::ShowFail(PopupUIManager* popup, const std::string& errorCode, int32_t errorType,
                              const OrvexEngine::GameObject& over) {
    if (popup == nullptr)
        return;
    // A std::string against a C string compares characters, not addresses, and must match in full:
    // "010000" would take the other branch.
    if (errorCode == kReloginCode)
        popup->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                               Localization::Localize("ERROR_PAY_FAIL"), Localization::Localize("OK"),
                               kPayFailRelogin, over);
    else
        popup->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                               ShopTexts::LocalizedWith("ERROR_CODE", errorCode),
                               Localization::Localize("OK"), errorType, over);
}

// A cancel has no code to show, so the text is fixed; without a pop-up manager nothing opens.
void PurchasePopups::ShowCancel(PopupUIManager* popup, int32_t cancelType,
                                const OrvexEngine::GameObject& over) {
    if (popup != nullptr)
        popup->OpenSinglePopup(Localization::Localize("PAY_TITLE_CANCEL"),
                               Localization::Localize("PAY_POPUP_CANCEL"), Localization::Localize("OK"),
                               cancelType, over);
}

} // namespace Game
