// Assets/shop/LimitShopUIManager.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/shop/LimitShopUIManager.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/item/game_limited_item_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ILimitShopUIManager.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/LimitShopUIScreen.h"
#include "Assets/shop/PaymentReport.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <functional>
#include <utility>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

constexpr const char* kOfferLibrary = "OrvexShop";

// An unset button gives an empty GameObject rather than a null access.
GameObject ObjectOf(UIButton* button) {
    return button != nullptr ? OrvexEngine::ScriptBehaviour(button).gameObject() : GameObject();
}

// Null both for an empty panel and for one without the component; the door treats the two alike.
LimitShopUIManager* OfferOn(GameObject panel) {
    return panel ? panel.GetComponent<LimitShopUIManager>() : nullptr;
}

// The result screens' way to the offer: the panel's component, which raises the screen's callback
// once when it closes; a panel without one keeps the door's default.
class OfferDoor : public ILimitShopUIManager {
public:
    void OpenLimiteShop(GameObject panel, const brask::protocol::game_limited_item_info& itemInfo,
                        const brask::protocol::game_item_info& itemDetailInfo,
                        std::function<void()> buyLimiteItemResult) override {
        LimitShopUIManager* offer = OfferOn(panel);
        if (offer == nullptr) {
            ILimitShopUIManager::OpenLimiteShop(panel, itemInfo, itemDetailInfo, std::move(buyLimiteItemResult));
            return;
        }
        opened.push_back(panel.GetInstanceID());
        // The handler is filled in afterwards because the delegate needs the record before the
        // delegate itself exists. The record keeps it so that the callback can take its own
        // handler off.
        auto closed = std::make_shared<Closed>(Closed{std::move(buyLimiteItemResult), offer, nullptr});
        closed->handler = MakeDelegate<BuyLimiteItemResult>(closed, [](Closed& state) {
            state.offer->remove_buyLimiteItemResult(state.handler);
            // The callback is moved out of the record before it runs, so a second raise, even one
            // from inside the callback, finds it empty and does nothing.
            if (state.done)
                std::exchange(state.done, nullptr)();
        });
        // Subscribed before the offer opens, so that no close can go by unheard.
        offer->add_buyLimiteItemResult(closed->handler);
        offer->OpenLimiteShop(itemInfo, itemDetailInfo);
    }
    bool isOpenShop(GameObject panel) override {
        const LimitShopUIManager* offer = OfferOn(panel);
        return offer != nullptr && offer->isOpenShop;
    }

private:
    struct Closed {
        std::function<void()> done;
        LimitShopUIManager* offer;
        BuyLimiteItemResult* handler;
    };
};

OfferDoor g_OfferDoor;

} // namespace

// One static door serves every panel, as it finds the component from the panel passed to each
// call; installing it is not tied to a particular screen.
void LimitShopUIManager::InstallDoor() {
    Orvex::InstallAreaDoor<ILimitShopUIManager>(kOfferLibrary, "LimitShopUIManager", &g_OfferDoor);
}

void LimitShopUIManager::Construct() {
    mIOSItemTransactionID = Orvex::ManagedStringFromUTF8("");
    // Paid is the starting assumption, so a finish event that comes before any server answer shows
    // the result popup and not the failure.
    mIsPaidItem = true;
}

void LimitShopUIManager::Start() {
    ReportScreenFaults(kLimitShopUIScreen, *this);
    // A reference that is unset, or whose behaviour tests false, is replaced by looking the panel
    // up by name. If the scene has none it stays null, which is why the popup code here tests it.
    if (popupUIManager == nullptr || !OrvexEngine::ScriptBehaviour(popupUIManager)) {
        const GameObject popup = GameObject::Find("Panel-Popup");
        popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    }
}

// The handlers on the persistent store and back key would outlive the result scene.
void LimitShopUIManager::OnDestroy() {
    Unsubscribe();
}

void LimitShopUIManager::Finalize() {
    mLimitItemInfo.Release();
    mLimitedItemDetailInfo.Release();
}

void LimitShopUIManager::Subscribe() {
    // Opening twice without closing would otherwise register the handlers twice, and one store
    // answer would then send two purchase requests.
    Unsubscribe();
    // Kept in a field because removal needs the same delegate that was added.
    m_onBackKey = MakeDelegate<OnBackKeyEvent>(this, &LimitShopUIManager::BackEvent);
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance())
        backKey->add_onBackKeyEvent(m_onBackKey);
    m_popupSubscription.Subscribe(popupUIManager, this, &LimitShopUIManager::PushSinglePopupBtn,
                                  &LimitShopUIManager::PushPopupCloseBtn, &LimitShopUIManager::PushPopupLeftBtn,
                                  &LimitShopUIManager::PushPopupRightBtn);
    // The order is success, fail, finish, cancel. Finish and cancel have the same signature, so
    // swapping them would compile and show the wrong popup.
    m_purchaseSubscription.Subscribe(this, &LimitShopUIManager::ShowProductItemSuccess,
                                     &LimitShopUIManager::ShowProductItemFail, &LimitShopUIManager::ShowProductItemFinish,
                                     &LimitShopUIManager::ShowProductItemCancel);
}

// Can be called repeatedly: opening, closing and destruction all come through here, and a null
// m_onBackKey means there is no back key handler to remove. The field is cleared last because the
// removal uses it.
void LimitShopUIManager::Unsubscribe() {
    if (m_onBackKey != nullptr)
        if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance())
            backKey->remove_onBackKeyEvent(m_onBackKey);
    m_popupSubscription.Unsubscribe();
    m_purchaseSubscription.Unsubscribe();
    m_onBackKey = nullptr;
}

void LimitShopUIManager::OpenLimiteShop(const brask::protocol::game_limited_item_info& itemInfo,
                                        const brask::protocol::game_item_info& itemDetailInfo) {
    isOpenShop = true;
    Subscribe();
    // The infos are copied, as the arguments belong to the caller and the cost is read again when
    // the server answers.
    mLimitItemInfo.Get() = std::make_shared<brask::protocol::game_limited_item_info>(itemInfo);
    mLimitedItemDetailInfo.Get() = std::make_shared<brask::protocol::game_item_info>(itemDetailInfo);
    mSelectItemNo = static_cast<int16_t>(itemInfo.GetPropTable(prop::product_no));
    bonusCount = itemInfo.GetPropTable(prop::bonus_count);
    itemCount1 = itemDetailInfo.GetItemTable(prop::trophy);
    const std::string storeCode = ToUTF8(itemInfo.GetTextTable(prop::store_code));
    mSelectItemID = Orvex::ManagedStringFromUTF8(storeCode.c_str());
    mSelectItemName = Orvex::ManagedStringFromUTF8(ToUTF8(itemInfo.GetTextTable(prop::buy_name)).c_str());
    mSelectItemCost = itemInfo.GetPropTable(prop::cost_count);
    ShowOffer(true);
    // Only a bonus of at least 1 is added: 100 with a bonus of 20 shows 120, and 100 with no bonus
    // shows 100.
    SetLabel(labelItem1Count, ShopTexts::Count(bonusCount >= 1 ? itemCount1 + bonusCount : itemCount1));
    SetLabel(labelItem1Percent, ShopTexts::OfferBonus(bonusCount, itemCount1));
    SetLabel(labelItemCost, ShopTexts::StorePrice(storeCode, ToUTF8(itemInfo.GetTextTable(prop::currency_price))));
    // Set last, so that neither buying nor the back key works before the offer is filled in.
    mIsEnableKey = true;
}

void LimitShopUIManager::ShowOffer(bool shown) {
    Show(uiDefault, shown);
    Show(ObjectOf(closeBtn), shown);
    Show(ObjectOf(buyBtn), shown);
}

void LimitShopUIManager::BuyLimiteItem() {
    if (!mIsEnableKey)
        return;
    // Cleared before the store is called, so a second tap cannot start another payment. It also
    // blocks the back key until OpenLimiteShop sets it again.
    mIsEnableKey = false;
    if (IABManager* store = IABManager::instance())
        store->PurchaseItem(mSelectItemID, mSelectItemNo, mSelectItemName, mSelectItemCost);
}

void LimitShopUIManager::ShowProductItemSuccess(Orvex::ManagedString* receipt, Orvex::ManagedString* signature) {
    // Kept for PurchaseFinish, which needs it after the server's answer. On this platform the
    // second argument is the store's transaction id.
    mIOSItemTransactionID = signature;
    ShopDataManager::RequestBuyProductItem(
        mSelectItemNo, OrvexEngine::ToUTF8(mSelectItemID), OrvexEngine::ToUTF8(signature), OrvexEngine::ToUTF8(receipt),
        [self = HeldBehaviour(this)](bool accepted, int32_t buyStatus) {
            if (self)
                static_cast<LimitShopUIManager*>(self.GetLayout())->CheckBuyResult(accepted, buyStatus);
        });
}

// Accepted with status 1: the payment is reported, the transaction finished and the result shown.
// Accepted with 3: finished as not paid, no report, and the failure popup shows "3". Not accepted,
// or status 0: nothing is finished and the failure popup shows the status.
void LimitShopUIManager::CheckBuyResult(bool accepted, int32_t buyStatus) {
    if (!IABManager::FinishesTransaction(accepted, buyStatus)) {
        // Left open at the store: the start-up's recovery hands it over again.
        PurchasePopups::ShowFail(popupUIManager, std::to_string(buyStatus), POPUP_ERROR, uiDefault);
        return;
    }
    // Stored in the field because ShowProductItemFinish also chooses its popup by it.
    mIsPaidItem = IABManager::IsPaidStatus(buyStatus);
    if (mIsPaidItem)
        PaymentReport::Send(std::to_string(mSelectItemNo), mLimitItemInfo.Get()->GetPropTable(prop::cost_count));
    // Finishing waits for the server's acceptance: a transaction closed earlier would no longer be
    // pending at the store for recovery to find.
    if (IABManager* store = IABManager::instance())
        store->PurchaseFinish(mSelectItemID, mIOSItemTransactionID, mIsPaidItem);
    if (mIsPaidItem)
        OpenShopResultPopup();
    else
        PurchasePopups::ShowFail(popupUIManager, std::to_string(buyStatus), POPUP_ERROR, uiDefault);
}

void LimitShopUIManager::OpenShopResultPopup() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::PAY);
    // Without a popup manager only the sound plays. For 100 items and a bonus of 20 the text gets
    // the numbers 120 and 1.
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(
            Localization::Localize("LIMITEDSHOP_TITLE"),
            ResultFlow::LocalizeWithNumbers("LIMITEDSHOP_CONFIRM", {itemCount1 + bonusCount, 1}),
            Localization::Localize("OK"), POPUP_LIMITED_RESULT, uiDefault);
}

// Answers the store's finish event, which IABManager raises after a single product is consumed.
// The "3" is the not-paid status, given as text because no status comes with the event.
void LimitShopUIManager::ShowProductItemFinish() {
    if (mIsPaidItem)
        OpenShopResultPopup();
    else
        PurchasePopups::ShowFail(popupUIManager, "3", POPUP_ERROR, uiDefault);
}

// The code arrives as text and is shown as it is, for instance "-9102" for a purchase answer that
// could not be read.
void LimitShopUIManager::ShowProductItemFail(Orvex::ManagedString* errorCode) {
    PurchasePopups::ShowFail(popupUIManager, OrvexEngine::ToUTF8(errorCode), POPUP_ERROR, uiDefault);
}

void LimitShopUIManager::ShowProductItemCancel() {
    // A cancel uses the error popup's type, so its button takes the default branch of
    // PushSinglePopupBtn and closes the offer.
    PurchasePopups::ShowCancel(popupUIManager, POPUP_ERROR, uiDefault);
}

void LimitShopUIManager::PushSinglePopupBtn(int32_t popupType) {
    switch (popupType) {
    case POPUP_LIMITED_RESULT:
        if (MirvenHubPlugin::GetLoginType() == 1 && popupUIManager != nullptr)
            popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_GAMECENTER_TITLE"),
                                            Localization::Localize("POPUP_GAMECENTER_DESC"),
                                            Localization::Localize("CANCEL"), Localization::Localize("OK"),
                                            POPUP_GAMECENTER, uiDefault);
        return;
    case POPUP_PAY_FAIL_RELOGIN:
        // Both values are reset before ReLogin is called. This branch does not close the offer, so
        // the result screen's callback is not raised from here.
        GameManager::isDirectReLogin = false;
        AuthConnector::playerID = 0;
        GameManager::ReLogin();
        return;
    default:
        CloseLimiteShop();
    }
}

// Closing a popup counts as pressing its single button: an error popup closes the offer, and so
// does the game centre choice, which falls to the default branch.
void LimitShopUIManager::PushPopupCloseBtn(int32_t popupType) {
    PushSinglePopupBtn(popupType);
}

// The left button is the choice popup's cancel, and it ends the offer whatever the popup type.
void LimitShopUIManager::PushPopupLeftBtn(int32_t) {
    CloseLimiteShop();
}

void LimitShopUIManager::PushPopupRightBtn(int32_t popupType) {
    if (popupType == POPUP_GAMECENTER)
        VUXMirvenHubListener::ShowLogInGuidePage(false);
}

// Every way of closing comes through here, bought or not, and the event carries no result. The
// flag is cleared and the handlers removed before the event is raised, so a listener that asks
// isOpenShop gets false; the widgets are hidden after it.
void LimitShopUIManager::CloseLimiteShop() {
    isOpenShop = false;
    Unsubscribe();
    InvokeIfSet(buyLimiteItemResult);
    ShowOffer(false);
}

void LimitShopUIManager::BackEvent() {
    // Ignored while a purchase is under way: closing would remove the purchase handlers, and the
    // store's answer would no longer reach this screen.
    if (mIsEnableKey)
        CloseLimiteShop();
}

// The serialized fields are the widgets set up with the panel; the others hold state that is
// filled in at run time.
ORVEX_SCRIPT_CLASS(LimitShopUIManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LimitShopUIManager")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(uiDefault)
        ORVEX_SERIALIZED_FIELD(labelItem1Count)
        ORVEX_SERIALIZED_FIELD(labelItem1Percent)
        ORVEX_SERIALIZED_FIELD(labelItemCost)
        ORVEX_SERIALIZED_FIELD(closeBtn)
        ORVEX_SERIALIZED_FIELD(buyBtn)
        ORVEX_FIELD(mLimitItemInfo)
        ORVEX_FIELD(mLimitedItemDetailInfo)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_FIELD(isOpenShop)
        ORVEX_FIELD(mSelectItemNo)
        ORVEX_FIELD(mSelectItemID)
        ORVEX_FIELD(bonusCount)
        ORVEX_FIELD(itemCount1)
        ORVEX_FIELD(mSelectItemName)
        ORVEX_FIELD(mSelectItemCost)
        ORVEX_FIELD(mIOSItemTransactionID)
        ORVEX_FIELD(mIsPaidItem)
        ORVEX_FIELD(buyLimiteItemResult)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_purchaseSubscription)
        .Finalizer<&Self::Finalize>()
        ORVEX_METHOD(add_buyLimiteItemResult)
        ORVEX_METHOD(remove_buyLimiteItemResult)
        ORVEX_METHOD(BuyLimiteItem)
        ORVEX_METHOD(CloseLimiteShop)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ShowProductItemFinish)
        ORVEX_METHOD(ShowProductItemCancel)
        ORVEX_METHOD(OpenShopResultPopup);
}

} // namespace Game
