// Assets/shop/ShopUIManager.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/shop/ShopUIManager.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/item/game_shop_product_info.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/PaymentReport.h"
#include "Assets/shop/PurchasePopups.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopItemTrigger.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/shop/ShopUIScreen.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// Keys into a product's tables. The counts, the cost and kExpireInSec are read as numbers through
// GetPropTable; kCurrencyPrice, kStoreCode and kBuyName are read as text through GetTextTable.
constexpr int16_t kBuyCount = 515;
constexpr int16_t kEventBonusCount = 516;
constexpr int16_t kBonusCount = 518;
constexpr int16_t kExpireInSec = 379;
constexpr int16_t kCostCount = 513;
constexpr int16_t kCurrencyPrice = 520;
constexpr int16_t kStoreCode = 521;
constexpr int16_t kBuyName = 525;

std::string Text(const brask::protocol::game_shop_product_info& product, int16_t key) {
    return ToUTF8(product.GetTextTable(key));
}

std::string Localized(const char* key) {
    return Localization::Localize(key);
}

// Null becomes empty text, so a field that has not been set yet, such as mSelectItemID before a
// selection, can be passed.
std::string ToText(Orvex::ManagedString* text) {
    return text != nullptr ? Orvex::ManagedStringToUTF8(text) : std::string();
}

Orvex::ManagedString* ToManaged(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.c_str());
}

// "TrophyIcon/Label-Count" and "Label-Desc" of a monthly pack panel, for the store's locale.
void ShowMonthlyPackTexts(const GameObject& panel) {
    // One flag picks both the count and the description, so that the two agree: X330 goes with
    // MONTHLY_PACK_DESC2, X300 with MONTHLY_PACK_DESC.
    const bool korean = IABManager::shopLocale == 1;
    SetLabel(UITools::FindChildComponent<UILabel>(panel, "TrophyIcon/Label-Count"), korean ? "X330" : "X300");
    SetLabel(UITools::FindChildComponent<UILabel>(panel, "Label-Desc"),
             Localized(korean ? "MONTHLY_PACK_DESC2" : "MONTHLY_PACK_DESC"));
}

// The panel's countdown, started on this screen.
RemainTimeClockManager* StartClock(ShopUIManager& screen, const GameObject& panel, int64_t closeTime, bool onlyRed) {
    // The result is null when the panel has no clock, and CloseShop allows for that. The coroutine
    // is started on the screen's behaviour, not on the clock's own; CloseShop ends the countdown
    // through CloseTimeObject.
    auto* clock = UITools::FindChildComponent<RemainTimeClockManager>(panel, "TimeIcon");
    if (clock != nullptr)
        OrvexEngine::ScriptBehaviour(&screen).StartCoroutine(clock->StartCloseClockAnimation(closeTime, onlyRed).ToManagedObject());
    return clock;
}

} // namespace

// The gate starts open. mIsPaidItem starts true, so a finish reported by the store before any
// server answer is shown as a completed purchase.
void ShopUIManager::Construct() {
    mIsEnable = true;
    mIsPaidItem = true;
    mIOSItemTransactionID = ToManaged("");
}

// Each delegate is made once and kept, so that the later removals use the very object that was
// added. Nothing is subscribed here; that waits until a shop is opened.
void ShopUIManager::Start() {
    ReportScreenFaults(kShopUIScreen, *this);
    // A pointer to a pop-up manager that has been destroyed counts as missing and is looked up
    // again.
    if (popupUIManager == nullptr || !OrvexEngine::ScriptBehaviour(popupUIManager)) {
        const GameObject popup = GameObject::Find("Panel-Popup");
        popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    }
    shopMgrInstance = ShopDataManager::get_instance();
    m_onShowShopList = MakeDelegate<ShopInfoResultSuccess>(this, &ShopUIManager::ShowShopList);
    m_onErrorResult = MakeDelegate<ErrorResult>(this, &ShopUIManager::ShowErrorResult);
    m_onBackKey = MakeDelegate<OnBackKeyEvent>(this, &ShopUIManager::BackEvent);
}


// The handlers on the persistent store and the data manager would outlive the scene.
void ShopUIManager::OnDestroy() {
    // The delegate is null if the screen goes away before Start has made it.
    if (m_onBackKey != nullptr)
        if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance())
            backKey->remove_onBackKeyEvent(m_onBackKey);
    ClearItemList();
}

// The three handles own native containers. ClearItemList still reads mTableList when the screen is
// destroyed, so they must not be released before that.
void ShopUIManager::Finalize() {
    itemList.Release();
    mTableList.Release();
    mSelectProductItemInfo.Release();
}

// mIsEnable is the one gate against double taps and overlapping actions. Whoever takes it shuts
// out the others until a result or a pop-up button sets it to true again. CloseShop and BackEvent
// only look at it, so the shop cannot be closed while it is taken. A new path that takes the gate
// has to reopen it, or lead to a pop-up that does, at each of its ends.
bool ShopUIManager::TakeGate() {
    if (!mIsEnable)
        return false;
    mIsEnable = false;
    return true;
}

// The list comes later: a good answer runs ShowShopList, which reopens the gate, and a failed one
// runs ShowErrorResult, whose pop-up does so when it is answered.
void ShopUIManager::OpenTrophyShop() {
    if (!TakeGate())
        return;
    // This is the screen's own constant for the kind of shop on show. The one from ShopDataManager
    // below is the shop number sent to the server.
    mShopItemType = kTrophyShop;
    SubscribeBackKey();
    isOpenShop = true;
    RequestShopInfo(ShopDataManager::kTrophyShop);
}

// Once, whichever of the offers, the monthly pack's status and the trophy shop open it first, so
// that one back key closes the shop once.
void ShopUIManager::SubscribeBackKey() {
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance()) {
        // Removing first leaves a single entry, however often this runs.
        backKey->remove_onBackKeyEvent(m_onBackKey);
        backKey->add_onBackKeyEvent(m_onBackKey);
    }
}

// Subscribed once, whichever path opens the shop first, so that one purchase runs each handler once.
void ShopUIManager::Subscribe() {
    // ClearItemList resets the flag together with the subscriptions, so the next opening
    // subscribes afresh.
    if (isAddedDelegate)
        return;
    m_popupSubscription.Subscribe(popupUIManager, this, &ShopUIManager::PushSinglePopupBtn,
                                  &ShopUIManager::PushPopupCloseBtn, &ShopUIManager::PushPopupLeftBtn,
                                  &ShopUIManager::PushPopupRightBtn);
    if (shopMgrInstance != nullptr) {
        shopMgrInstance->add_shopInfoResultSuccess(m_onShowShopList);
        shopMgrInstance->add_errorResult(m_onErrorResult);
    }
    m_purchaseSubscription.Subscribe(this, &ShopUIManager::ShowProductItemSuccess, &ShopUIManager::ShowProductItemFail,
                                     &ShopUIManager::ShowProductItemFinish, &ShopUIManager::ShowProductItemCancel);
    isAddedDelegate = true;
}

// The handlers are in place before the request goes out, so the answer finds them however soon it
// comes.
void ShopUIManager::RequestShopInfo(int32_t itemType) {
    Subscribe();
    // Drops the numbers of the previous list, so that none are left standing if this request
    // fails.
    itemList.Get().clear();
    if (shopMgrInstance != nullptr)
        shopMgrInstance->RequestShopTable(itemType);
}

// Runs on shopInfoResultSuccess. It makes one row for each product number, in the order of the
// table, and records the row in mTableList, which is how ClearItemList later finds the rows to
// destroy.
void ShopUIManager::ShowShopList() {
    Show(uiDefault, true);
    itemList.Get() = shopMgrInstance->get_productList();
    const GameObject table = uiTableView != nullptr ? OrvexEngine::ScriptBehaviour(uiTableView).gameObject() : GameObject();
    for (int16_t productNo : itemList.Get()) {
        const GameObject row = UITools::AddChild(table, shopItem);
        if (!row)
            continue;
        // Position and scale are set relative to the table, whatever the template brought along.
        // The row is filled before it is shown.
        row.transform().localPosition({0, 0, 0});
        row.transform().localScale({1, 1, 1});
        ShowRow(row, productNo);
        Show(row, true);
        mTableList.Get().push_back(row);
    }
    // The layout runs once, after the last row has been added.
    if (uiTableView != nullptr)
        uiTableView->Reposition();
    // Reopens the gate that OpenTrophyShop took.
    mIsEnable = true;
}

void ShopUIManager::ShowRow(const GameObject& row, int16_t productNo) {
    auto* trigger = row.GetComponent<ShopItemTrigger>();
    const std::shared_ptr<brask::protocol::game_shop_product_info> product = shopMgrInstance->GetItemInfo(productNo);
    if (trigger == nullptr || product == nullptr)
        return;
    // The trigger keeps the values that a later tap hands back through SelectShopItem, so the
    // purchase uses the product this row was filled from.
    trigger->selectedShopItemNo = productNo;
    const std::string storeCode = Text(*product, kStoreCode);
    // The store's own price text wins; the server's price is shown only when the store has given
    // none for this code.
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label-Price"),
             ShopTexts::StorePrice(storeCode, Text(*product, kCurrencyPrice)));
    trigger->itemID = ToManaged(storeCode);
    trigger->itemName = ToManaged(Text(*product, kBuyName));
    trigger->itemCost = product->GetPropTable(kCostCount);
    // A product with an expiry value of 1 or more is an event item and gets the badge; with 0 the
    // badge is hidden.
    trigger->isEventItem = product->GetPropTable(kExpireInSec) >= 1;
    const GameObject eventIcon = UITools::FindChild(row, "Event-Icon");
    Show(eventIcon, trigger->isEventItem);
    if (trigger->isEventItem)
        SetLabel(UITools::FindChildComponent<UILabel>(eventIcon, "Label-Title"),
                 ShopTexts::EventBonus(product->GetPropTable(kEventBonusCount)));
    // With a bonus the label shows the total behind an X, without one the bare number. Buying 300
    // with a bonus of 30 shows "X 330" and "(10% Bonus)", the percentage being taken of the 300.
    // The event bonus is left out here and appears only on the badge.
    const int32_t buyCount = product->GetPropTable(kBuyCount);
    const int32_t bonusCount = product->GetPropTable(kBonusCount);
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label-Count"),
             bonusCount >= 1 ? ShopTexts::Count(buyCount + bonusCount) : ShopTexts::Number(buyCount));
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label-Bonus"), ShopTexts::RowBonus(bonusCount, buyCount));
}

// Called by a row's trigger. The purchase, the server's answer and the payment report all read
// these mSelect fields later, and the gate keeps a second tap from replacing them in between.
void ShopUIManager::SelectShopItem(int16_t itemNo, Orvex::ManagedString* itemID, Orvex::ManagedString* itemName,
                                   int32_t itemCost) {
    if (!TakeGate())
        return;
    mSelectItemNo = itemNo;
    mSelectItemID = itemID;
    mSelectItemName = itemName;
    mSelectItemCost = itemCost;
    OpenBuyPopup();
}

void ShopUIManager::OpenBuyPopup() {
    // The shared pointer is kept in the field because ReportPayment reads the cost from it after
    // the purchase. It keeps the product alive even if the table is replaced meanwhile.
    mSelectProductItemInfo.Get() = shopMgrInstance->GetItemInfo(mSelectItemNo);
    const std::shared_ptr<brask::protocol::game_shop_product_info>& product = mSelectProductItemInfo.Get();
    // No pop-up opens in this case, so no button would reopen the gate; it is done here.
    if (product == nullptr || popupUIManager == nullptr) {
        mIsEnable = true;
        return;
    }
    // Unlike the row's label, this sum includes the event bonus: 300 bought, 30 bonus and 50 event
    // bonus are offered as 380, while the row shows "X 330" and a +50 badge.
    const int32_t count = product->GetPropTable(kBuyCount) + product->GetPropTable(kBonusCount) +
                          product->GetPropTable(kEventBonusCount);
    // The price is the button's text. Pressing it comes back to PushSinglePopupBtn with POPUP_BUY,
    // which starts the purchase.
    popupUIManager->OpenSinglePopup(Localized("TITLE_GEM_SHOP"), LocalizeWithNumber("GEM_SHOP_DESC", count),
                                    ShopTexts::StorePrice(Text(*product, kStoreCode), Text(*product, kCurrencyPrice)), POPUP_BUY,
                                    uiDefault);
}

// The gate stays closed while the store works. The outcome comes back through the four handlers
// that Subscribe gave to m_purchaseSubscription.
void ShopUIManager::BuyItem() {
    if (IABManager* store = IABManager::instance())
        store->PurchaseItem(mSelectItemID, mSelectItemNo, mSelectItemName, mSelectItemCost);
}

// The store's part has succeeded; now the game server has to accept the receipt. The signature
// doubles as the transaction id and is kept, because PurchaseFinish needs it once the answer is
// in.
void ShopUIManager::ShowProductItemSuccess(Orvex::ManagedString* receipt, Orvex::ManagedString* signature) {
    mIOSItemTransactionID = signature;
    // The answer may arrive after the scene is gone. The callback therefore holds the screen
    // through HeldBehaviour and does nothing if it no longer exists, where a bare pointer would
    // dangle.
    ShopDataManager::RequestBuyProductItem(
        mSelectItemNo, ToText(mSelectItemID), ToText(signature), ToText(receipt),
        [self = HeldBehaviour(this)](bool accepted, int32_t buyStatus) {
            if (self)
                static_cast<ShopUIManager*>(self.GetLayout())->OnCertificateResult(accepted, buyStatus);
        });
}

// There are three endings: the transaction stays open and only the error is shown, it is finished
// as paid, or it is finished as unpaid. In the first, the selection is kept and PurchaseFinish is
// not called.
void ShopUIManager::OnCertificateResult(bool accepted, int32_t buyStatus) {
    if (!IABManager::FinishesTransaction(accepted, buyStatus)) {
        // Left open at the store: the start-up's recovery hands it over again.
        ShowErrorResult(buyStatus);
        return;
    }
    // Set before PurchaseFinish is called, because ShowProductItemFinish reads this flag when the
    // store reports the finish.
    mIsPaidItem = IABManager::IsPaidStatus(buyStatus);
    if (mIsPaidItem)
        ReportPayment();
    if (IABManager* store = IABManager::instance())
        store->PurchaseFinish(mSelectItemID, mIOSItemTransactionID, mIsPaidItem);
    // Cleared only now: ReportPayment above still needs the number to tell the packs from the
    // other products.
    mSelectItemNo = 0;
    if (mIsPaidItem)
        ShowCompletePopup();
    else
        ShowErrorResult(buyStatus);
}

// The two packs are reported with fixed amounts; OnPackInfo stores their number and store code but
// no product to read a cost from. Other items report the cost of the product that OpenBuyPopup
// stored, or 0 without one, and send the purchase event as well.
void ShopUIManager::ReportPayment() {
    const std::string itemName = std::to_string(mSelectItemNo);
    if (mSelectItemNo == kStarterPack) {
        PaymentReport::Send(itemName, 1100.0);
    } else if (mSelectItemNo == kMonthlyPack) {
        PaymentReport::Send(itemName, 3300.0);
    } else {
        const auto& product = mSelectProductItemInfo.Get();
        PaymentReport::Send(itemName, product != nullptr ? product->GetPropTable(kCostCount) : 0);
        PaymentReport::SendPurchaseEvent();
    }
}

// Both the OK button and the close button of this pop-up lead on to CheckLoginStatue, which ends
// the purchase sequence.
void ShopUIManager::ShowCompletePopup() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::PAY);
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localized("PAY_TITLE_COMPLETE"), Localized("PAY_POPUP_COMPLETE"),
                                        Localized("OK"), POPUP_PAY_COMPLETE, ShownView());
}

// Serves as the handler for failed shop requests and is also called directly by the purchase code.
// The gate is closed so that the back key cannot close the shop under the pop-up; answering the
// pop-up reopens it. Lack of gems gets a pop-up whose button leads to the gem shop, while other
// codes are shown as a number.
void ShopUIManager::ShowErrorResult(int32_t resultCode) {
    mIsEnable = false;
    if (resultCode == kNotEnoughGem && popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localized("POPUP_INSUFFICIENT_GEM_TITLE"),
                                        Localized("POPUP_INSUFFICIENT_GEM_DESC"), Localized("BTN_BUY_GEM"),
                                        POPUP_INSUFFICIENT_GEM, ShownView());
    else
        ShowFail(std::to_string(resultCode));
}

void ShopUIManager::ShowProductItemFail(Orvex::ManagedString* errorCode) {
    ShowFail(ToText(errorCode));
}

void ShopUIManager::ShowFail(const std::string& errorCode) {
    PurchasePopups::ShowFail(popupUIManager, errorCode, POPUP_ERROR, ShownView());
}

// Unlike a failure, a cancelled purchase reopens the gate at once instead of waiting for a pop-up
// button.
void ShopUIManager::ShowProductItemCancel() {
    mIsEnable = true;
    PurchasePopups::ShowCancel(popupUIManager, POPUP_PAY_CANCEL, ShownView());
}

// The store's finish carries no verdict of its own, so the one OnCertificateResult stored in
// mIsPaidItem decides which pop-up appears.
void ShopUIManager::ShowProductItemFinish() {
    mIsEnable = false;
    if (mIsPaidItem)
        ShowCompletePopup();
    else
        ShowFail("3");
}

// The main button of a pop-up. The two buy types leave the gate closed while the store works; all
// other types open it.
void ShopUIManager::PushSinglePopupBtn(int32_t popupType) {
    switch (popupType) {
    case POPUP_BUY:
    case POPUP_BUY_PACK:
        BuyItem();
        return;
    case POPUP_INSUFFICIENT_GEM:
        // The order matters. OpenTrophyShop takes the gate and would return at once if it were
        // still closed. ClearItemList removes the old rows and handlers first, so the shop starts
        // with an empty table and subscribes again.
        mIsEnable = true;
        ClearItemList();
        OpenTrophyShop();
        return;
    case POPUP_PAY_COMPLETE:
        mIsEnable = true;
        CheckLoginStatue();
        return;
    case POPUP_PAY_FAIL_RELOGIN:
        mIsEnable = true;
        ClearItemList();
        // The login state is reset before ReLogin is called, and this screen's handlers are
        // already gone by then.
        GameManager::isDirectReLogin = false;
        AuthConnector::playerID = 0;
        GameManager::ReLogin();
        return;
    default:
        mIsEnable = true;
    }
}

// Closing a pop-up counts as an answer. After a completed payment or a demand to log in again, the
// same steps follow as with the main button, so they cannot be skipped. Closing a buy pop-up just
// drops the purchase, with the gate open again.
void ShopUIManager::PushPopupCloseBtn(int32_t popupType) {
    mIsEnable = true;
    if (popupType == POPUP_PAY_COMPLETE)
        CheckLoginStatue();
    else if (popupType == POPUP_GAMECENTER)
        EndPurchaseSequence();
    else if (popupType == POPUP_PAY_FAIL_RELOGIN)
        PushSinglePopupBtn(popupType);
}

// The left button, which is CANCEL in the login pop-up. The listeners of shopBuyItemResult are
// told for any pop-up type, but only an offer is closed, and only from the login pop-up.
void ShopUIManager::PushPopupLeftBtn(int32_t popupType) {
    InvokeIfSet(shopBuyItemResult);
    if (popupType == POPUP_GAMECENTER && mShopItemType != kTrophyShop)
        CloseShop();
}

void ShopUIManager::PushPopupRightBtn(int32_t popupType) {
    if (popupType != POPUP_GAMECENTER)
        return;
    // The guide page opens first; then the sequence ends just as it does without a login.
    VUXMirvenHubListener::ShowLogInGuidePage(false);
    EndPurchaseSequence();
}

// The purchase sequence has ended: the main screen refreshes, and an offer closes.
void ShopUIManager::EndPurchaseSequence() {
    InvokeIfSet(shopBuyItemResult);
    // The trophy shop stays open, so that the player can buy again.
    if (mShopItemType != kTrophyShop)
        CloseShop();
}

// Both callers have set the gate open before this. CloseShop needs that, since it returns at once
// while the gate is taken.
void ShopUIManager::CheckLoginStatue() {
    if (MirvenHubPlugin::GetLoginType() == 1 && popupUIManager != nullptr)
        popupUIManager->OpenChoosePopup(Localized("POPUP_GAMECENTER_TITLE"),
                                        Localized("POPUP_GAMECENTER_DESC"), Localized("CANCEL"),
                                        Localized("OK"), POPUP_GAMECENTER, ShownView());
    else
        EndPurchaseSequence();
}

void ShopUIManager::OpenPackShop(int16_t itemType) {
    if (!TakeGate())
        return;
    // Stored before the request, because OnPackInfo chooses the panel by it. The callback also
    // runs on failure, with 0 and an empty code, so the gate does not stay closed without a word.
    mShopItemType = itemType;
    shopMgrInstance->RequestPackItemInfo(
        [self = HeldBehaviour(this)](int32_t itemNo, std::string itemID) {
            if (self)
                static_cast<ShopUIManager*>(self.GetLayout())->OnPackInfo(itemNo, itemID);
        },
        itemType);
}

// The subscriptions come before the check on purpose: the error pop-up's buttons must reach this
// screen, or the gate taken by OpenPackShop would never reopen.
void ShopUIManager::OnPackInfo(int32_t itemNo, const std::string& itemID) {
    Subscribe();
    SubscribeBackKey();
    if (itemNo == 0 || itemID.empty()) {
        // No product behind the offer: nothing can be bought, and the pop-up says so.
        ShowErrorResult(itemNo);
        return;
    }
    mSelectItemNo = static_cast<int16_t>(itemNo);
    mSelectItemID = ToManaged(itemID);
    // Any type other than kStarterPack gets the monthly panel.
    const GameObject panel = mShopItemType == kStarterPack ? uiStarterPack : uiMonthlyPack;
    Show(panel, true);
    // Only the starter pack counts down here; the monthly pack's clock belongs to the panel of
    // OpenMonthlyPackInfo.
    if (mShopItemType == kStarterPack) {
        m_scmSandClock = StartClock(*this, panel, ShopDataManager::starterPackCloseTime, true);
        SetLabel(UITools::FindChildComponent<UILabel>(panel, "TrophyIcon/Label-Count"),
                 IABManager::shopLocale == 1 ? "X21" : "X20");
    } else {
        ShowMonthlyPackTexts(panel);
    }
    ShowPackPanel(panel);
    mIsEnable = true;
}

// The pack answer brings only a number and a store code. With no server price to fall back on, the
// button reads kNoPrice until the store knows the code.
void ShopUIManager::ShowPackPanel(const GameObject& panel) {
    SetLabel(UITools::FindChildComponent<UILabel>(panel, "Button-Buy/Label-Cost"),
             ShopTexts::StorePrice(ToText(mSelectItemID), ShopTexts::kNoPrice));
}

void ShopUIManager::OpenStarterPopup() {
    OpenPackPopup("STARTER_PACK_TITLE");
}

void ShopUIManager::OpenMonthlyPopup() {
    OpenPackPopup("MONTHLY_PACK_TITLE");
}

// The second step of a pack purchase, after OnPackInfo has stored the number and code that BuyItem
// will use. The title serves twice, as the heading and as the text put into the description.
// POPUP_BUY sends the button down the same path as a gem product.
void ShopUIManager::OpenPackPopup(const char* titleKey) {
    if (!TakeGate() || popupUIManager == nullptr)
        return;
    const std::string title = Localized(titleKey);
    popupUIManager->OpenSinglePopup(title, ShopTexts::LocalizedWith("POPUP_BUY_PACK_DESC", title),
                                    ShopTexts::StorePrice(ToText(mSelectItemID), ShopTexts::kNoPrice),
                                    POPUP_BUY, ShownView());
}

// A status panel with nothing to buy: it takes no gate, sends no request and needs only the back
// key. The days left come from the caller, while the clock runs to the monthly reset time.
void ShopUIManager::OpenMonthlyPackInfo(int32_t remainDay) {
    SubscribeBackKey();
    Show(uiMonthlyPackInfo, true);
    m_scmSandClock = StartClock(*this, uiMonthlyPackInfo, ShopDataManager::monthlyPackResetTime, false);
    SetLabel(UITools::FindChildComponent<UILabel>(uiMonthlyPackInfo, "Label-RemainDay"),
             ShopTexts::RemainDays(Localized("LEFT_DAYS"), LocalizeWithNumber("DAY", remainDay)));
    ShowMonthlyPackTexts(uiMonthlyPackInfo);
}

// Returns the first of the panels that is really visible, in this order, or an empty object when
// none is. A panel under a hidden parent does not count, as activeInHierarchy looks at the parents
// too.
OrvexEngine::GameObject ShopUIManager::ShownView() const {
    for (const GameObject& panel : {uiDefault, uiStarterPack, uiMonthlyPack, uiMonthlyPackInfo})
        if (panel && panel.activeInHierarchy())
            return panel;
    return {};
}

// Does nothing while the gate is taken. The close event fires after the handlers are removed and
// isOpenShop is false, but before the panels are hidden, so a listener finds the shop marked as
// closed with its panel still up.
void ShopUIManager::CloseShop() {
    if (!mIsEnable)
        return;
    // The clock may be missing from the panel or already destroyed; both are checked before it is
    // stopped.
    if (m_scmSandClock != nullptr && OrvexEngine::ScriptBehaviour(m_scmSandClock))
        m_scmSandClock->CloseTimeObject();
    m_scmSandClock = nullptr;
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance())
        backKey->remove_onBackKeyEvent(m_onBackKey);
    isOpenShop = false;
    ClearItemList();
    InvokeIfSet(shopCloseButtnClicked);
    for (const GameObject& panel : {uiDefault, uiStarterPack, uiMonthlyPack, uiMonthlyPackInfo})
        Show(panel, false);
}

void ShopUIManager::BackEvent() {
    if (mIsEnable)
        CloseShop();
}

// Undoes Subscribe as well as removing the rows, so the next opening has to subscribe again. The
// back key handler is not touched here; CloseShop and OnDestroy remove it themselves.
void ShopUIManager::ClearItemList() {
    m_popupSubscription.Unsubscribe();
    if (shopMgrInstance != nullptr) {
        shopMgrInstance->remove_errorResult(m_onErrorResult);
        shopMgrInstance->remove_shopInfoResultSuccess(m_onShowShopList);
    }
    m_purchaseSubscription.Unsubscribe();
    isAddedDelegate = false;
    for (const GameObject& row : mTableList.Get()) {
        // Hidden first, so that the row is out of sight even if its destruction takes effect
        // later.
        Show(row, false);
        UITools::Destroy(row);
    }
    mTableList.Get().clear();
}

// The serialized fields are the panels, the table and the row template, which this code reads but
// never assigns. The other fields are running state. Construct is registered as the constructor,
// so the gate is open before Start runs.
ORVEX_SCRIPT_CLASS(ShopUIManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ShopUIManager")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(uiDefault)
        ORVEX_SERIALIZED_FIELD(uiStarterPack)
        ORVEX_SERIALIZED_FIELD(uiMonthlyPack)
        ORVEX_SERIALIZED_FIELD(uiMonthlyPackInfo)
        ORVEX_SERIALIZED_FIELD(uiTableView)
        ORVEX_SERIALIZED_FIELD(shopItem)
        ORVEX_FIELD(itemList)
        ORVEX_FIELD(mSelectItemNo)
        ORVEX_FIELD(mSelectItemID)
        ORVEX_FIELD(mSelectItemName)
        ORVEX_FIELD(mSelectItemCost)
        ORVEX_FIELD(mIsEnable)
        ORVEX_FIELD(isOpenShop)
        ORVEX_FIELD(m_scmSandClock)
        ORVEX_FIELD(mShopItemType)
        ORVEX_FIELD(isAddedDelegate)
        ORVEX_FIELD(mTableList)
        ORVEX_FIELD(mSelectProductItemInfo)
        ORVEX_FIELD(mIOSItemTransactionID)
        ORVEX_FIELD(mIsPaidItem)
        ORVEX_FIELD(shopBuyItemResult)
        ORVEX_FIELD(shopCloseButtnClicked)
        ORVEX_FIELD(m_onShowShopList)
        ORVEX_FIELD(m_onErrorResult)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_purchaseSubscription)
        .Finalizer<&Self::Finalize>()
        ORVEX_METHOD(add_shopBuyItemResult)
        ORVEX_METHOD(remove_shopBuyItemResult)
        ORVEX_METHOD(add_shopCloseButtnClicked)
        ORVEX_METHOD(remove_shopCloseButtnClicked)
        ORVEX_METHOD(OpenTrophyShop)
        ORVEX_METHOD(OpenPackShop)
        ORVEX_METHOD(OpenMonthlyPackInfo)
        ORVEX_METHOD(CloseShop)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(SelectShopItem)
        ORVEX_METHOD(OpenStarterPopup)
        ORVEX_METHOD(OpenMonthlyPopup)
        ORVEX_METHOD(ShowShopList)
        ORVEX_METHOD(ShowProductItemFinish)
        ORVEX_METHOD(ShowProductItemCancel)
        ORVEX_METHOD(ShowErrorResult);
}

} // namespace Game
