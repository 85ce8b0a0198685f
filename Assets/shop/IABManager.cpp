/*
 * Turns the store's JSON messages into game state and events, through flows that advance one
 * callback at a time. At start-up the product codes lead to the price request, the price answer to
 * the pending transactions, and these go to the server one by one until onConsumeProducts opens
 * the main menu. In a purchase the store's answer becomes an event, and the subscribed screen
 * calls PurchaseFinish after the server has answered. A recovery pass keeps its place in
 * consumeListIndex and inAppPurchaseList between answers, so two passes must not overlap.
 */
#include "Assets/shop/IABManager.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/hub/GoogleProductItem.h"
#include "Assets/hub/MirvenHubIABHelper.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/gc_ls_game_store_code_ans.h"
#include "Assets/protocol/account/gc_ls_game_store_code_req.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequiredObject.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Game {
namespace {

using Json = nlohmann::json;
using iOS = MirvenHubIABHelper::iOS;

// Key of the request field in which InitStoreItemList sends the platform number.
constexpr int16_t kPlatformNoKey = 101;
constexpr const char* kLibrary = "OrvexShop";

// The start-up's way to the store step while the component lives.
class StoreDoor : public IIABManager {
public:
    // The calls that go through instance() do not test it for null. They rely on Awake installing
    // the door only after the instance is claimed, and on OnDestroy taking it out again.
    bool IsInitialed() const override { return IABManager::instance()->mIsInitialed; }
    // Does more than set the flag: InitializeStore also turns the hub's logging off, once.
    void MarkInitialed() override { IABManager::instance()->InitializeStore(); }
    bool IsSkipItemCheck() const override { return IABManager::isSkipItemCheck; }
    void InitStoreItemList() override { IABManager::instance()->InitStoreItemList(); }
};

// Holds no state of its own; its address is what OnDestroy compares to tell whether the installed
// door is still this one.
StoreDoor g_Door;

void Log(const std::string& line) { OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(line.c_str())); }

Orvex::ManagedString* Managed(const std::string& text) { return Orvex::ManagedStringFromUTF8(text.c_str()); }

// The message as a JSON object; null for anything else.
std::optional<Json> ParseObject(Orvex::ManagedString* msg) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // ends as null below.
    Json parsed = Json::parse(Orvex::ManagedStringToUTF8(msg), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

// Returns a pointer into object, not a copy, so it is valid only as long as the object it was
// found in.
const Json* Member(const Json& object, const char* name) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found != object.end() ? &*found : nullptr;
}

// The type is tested first because get<std::string>() throws on any other type. A price sent as
// the number 990 therefore counts as absent, while "990" is read.
std::optional<std::string> TextMember(const Json& object, const char* name) {
    const Json* member = Member(object, name);
    if (member == nullptr || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

// Accepts signed and unsigned integers alike; 2.0 and "2" are both refused, with no rounding or
// conversion.
std::optional<int64_t> IntegerMember(const Json& object, const char* name) {
    const Json* member = Member(object, name);
    if (member == nullptr || !member->is_number_integer())
        return std::nullopt;
    return member->get<int64_t>();
}

// "result" → name, an array of objects each with every one of the texts; null when any is missing.
const Json* ResultList(const std::optional<Json>& message, const char* name, std::initializer_list<const char*> texts) {
    // The result points into message and lives no longer than it does.
    const Json* result = message ? Member(*message, "result") : nullptr;
    const Json* list = result != nullptr ? Member(*result, name) : nullptr;
    if (list == nullptr || !list->is_array())
        return nullptr;
    // One bad entry refuses the whole list, which lets later code read these texts with operator[]
    // and get without testing again. An empty array passes and is returned as a list with nothing
    // in it, which is not the same as null.
    for (const Json& entry : *list) {
        for (const char* text : texts) {
            if (!TextMember(entry, text))
                return nullptr;
        }
    }
    return list;
}

// Reads "statusCode" at the top level of the message, not inside "result". Null covers unreadable
// JSON, an absent code and a code that is not an integer.
std::optional<int64_t> StatusCode(Orvex::ManagedString* msg) {
    const std::optional<Json> message = ParseObject(msg);
    return message ? IntegerMember(*message, "statusCode") : std::nullopt;
}

void LoadStoreItemDataFail(int64_t code) { RequiredObject(GameManager::GetInstance()).LoadStoreItemDataFail(code); }

// A store message start-up cannot read would leave it waiting: it ends in the Retry dialog.
void MalformedStoreMessage(const char* receiver) {
    Log(std::string("The store's message ") + receiver + " could not be read");
    LoadStoreItemDataFail(IABManager::kMalformedStoreMessage);
}

// Starts from an empty dictionary, so products no longer offered disappear; when a product comes
// twice, the later price wins. The locale is overwritten by each product: "ko" followed by "en"
// leaves shopLocale at 0, and an empty list leaves it as it was. Without withLocale it is not
// touched, since those entries are not checked for a locale.
void RebuildPrices(IABManager::PriceDictionary& prices, const Json& products, bool withLocale) {
    prices.clear();
    for (const Json& product : products) {
        prices[product["productId"].get<std::string>()] = product["price"].get<std::string>();
        if (withLocale)
            IABManager::shopLocale = product["locale"].get<std::string>() == "ko" ? 1 : 0;
    }
}

// A pending entry goes to the game server with no product number, its store's texts in the
// signature and receipt slots; the answer reaches the pass that is running then.
void HandOver(const Json& entry, const char* id, const char* signature, const char* receipt,
              void (IABManager::*checked)(bool accepted, int32_t buyStatus)) {
    // The entry's texts are read unchecked, so the entry must come from a list that ResultList has
    // passed with these same names.
    ShopDataManager::RequestBuyProductItem(0, entry[id].get<std::string>(), entry[signature].get<std::string>(),
                                           entry[receipt].get<std::string>(),
                                           [checked](bool accepted, int32_t buyStatus) {
                                               // The component is looked up again when the answer
                                               // comes, not captured, because it may have been
                                               // destroyed while the request was under way; the
                                               // answer is then dropped.
                                               if (IABManager* self = IABManager::instance())
                                                   (self->*checked)(accepted, buyStatus);
                                           });
}

} // namespace

void IABManager::Awake() {
    // A duplicate stops here, before it can reset the flag or install the door over the living
    // instance.
    if (!ClaimInstance())
        return;
    mIsInitialed = false;
    Orvex::InstallAreaDoor<IIABManager>(kLibrary, "IABManager", &g_Door);
}

void IABManager::OnDestroy() {
    // A component that does not hold the instance leaves the door and the rest alone.
    if (!ReleaseInstance())
        return;
    // Takes the door out only if it is still this one, so that a door installed by someone else
    // stays.
    if (Orvex::FindModuleInterface<IIABManager>() == &g_Door)
        Orvex::InstallAreaDoor<IIABManager>(kLibrary, "IABManager", nullptr);
    Finalize();
}

void IABManager::Finalize() {
    mPurchasePriceDic.Release();
    inAppPurchaseList.Release();
    consumeList.Release();
}

void IABManager::InitStoreItemList() {
    using Request = RequestClosure<brask::protocol::gc_ls_game_store_code_req, brask::protocol::gc_ls_game_store_code_ans>;
    // Shared by the two callbacks below, which run after this method has returned: the first fills
    // it from the answer, the second passes it to the store. Neither captures the component.
    auto codes = std::make_shared<std::vector<std::string>>();
    Request::SendOnOwnHeader(
        {{kPlatformNoKey, AuthConnector::platformNo}}, false,
        [codes](const std::shared_ptr<brask::protocol::gc_ls_game_store_code_ans>& ans) {
            for (const std::u16string& code : ans->GetStoreCodeList())
                codes->push_back(ToUTF8(code));
        },
        [codes](int32_t result) {
            // The store is asked for prices only on success; any other result goes to GameManager
            // as the failure code, and the chain stops there.
            if (result == kResultSuccess)
                iOS::requestProductData(*codes, false);
            else
                LoadStoreItemDataFail(result);
        });
}

void IABManager::PurchaseItem(Orvex::ManagedString* sku, int16_t, Orvex::ManagedString*, int32_t) {
    iOS::purchaseProduct(Orvex::ManagedStringToUTF8(sku), 1);
}

// The transaction id alone picks what is finished; the product identifier is not used.
void IABManager::PurchaseFinish(Orvex::ManagedString*, Orvex::ManagedString* transactionID, bool isPaidItem) {
    iOS::finishTransaction(Orvex::ManagedStringToUTF8(transactionID), isPaidItem);
}

// Refers to the live dictionary, which each price answer releases and builds again, so a caller
// should not keep the reference across one.
const IABManager::PriceDictionary& IABManager::purchasePriceDic() { return mPurchasePriceDic.Get(); }

void IABManager::InitializeStore() {
    // Later calls do nothing; Awake sets the flag back to false for a new instance.
    if (mIsInitialed)
        return;
    mIsInitialed = true;
    MirvenHubIABHelper::android::IABEnableLogging(false);
}

// Raises the finish event, not purchaseItemSuccess, which PurchaseSuccess raises while the server
// still has to check the payment. With no handler set, these four methods do nothing.
void IABManager::ShowSuccessPopup() { InvokeIfSet(purchaseItemFinish); }

void IABManager::ShowCancelPopup() { InvokeIfSet(purchaseItemCancel); }

void IABManager::ShowErrorPopup(Orvex::ManagedString* code) { InvokeIfSet(purchaseItemFail, code); }

// The receipt comes first here, whereas RequestBuyProductItem takes the signature before the
// receipt. Both are strings, so a swap would go unnoticed by the compiler. On this platform sig
// carries the transaction id.
void IABManager::PurchaseSuccess(Orvex::ManagedString* receipt, Orvex::ManagedString* sig) {
    InvokeIfSet(purchaseItemSuccess, receipt, sig);
}

void IABManager::onProductData(Orvex::ManagedString* msg) {
    const Json* products = ResultList(ParseObject(msg), "productList", {"productId", "price", "locale"});
    if (products == nullptr) {
        MalformedStoreMessage("onProductData");
        return;
    }
    mPurchasePriceDic.Release();
    RebuildPrices(mPurchasePriceDic.Get(), *products, true);
    // Pending transactions are asked for only after the prices; onFinishPendingTransactionsEx
    // carries the start-up on from there.
    iOS::finishPendingTransactionsEx();
}

// Both branches end in GameManager, so start-up hears of the failure even when the message has no
// usable code; it then gets -9101.
void IABManager::onFailedToProductData(Orvex::ManagedString* msg) {
    if (const std::optional<int64_t> code = StatusCode(msg))
        LoadStoreItemDataFail(*code);
    else
        MalformedStoreMessage("onFailedToProductData");
}

void IABManager::onPurchaseProductItem(Orvex::ManagedString* msg) {
    const std::optional<Json> message = ParseObject(msg);
    const Json* result = message ? Member(*message, "result") : nullptr;
    const std::optional<std::string> receipt = result != nullptr ? TextMember(*result, "receipt") : std::nullopt;
    const std::optional<std::string> transactionId =
        result != nullptr ? TextMember(*result, "transactionId") : std::nullopt;
    // Both texts are needed: the server checks the receipt, and without the transaction id the
    // purchase could not be finished later.
    if (!receipt || !transactionId) {
        // The screen's gate must reopen; the transaction stays open for the next recovery pass.
        ShowErrorPopup(Managed(std::to_string(kMalformedPurchaseAnswer)));
        return;
    }
    PurchaseSuccess(Managed(*receipt), Managed(*transactionId));
}

void IABManager::onFailedToPurchaseProductItem(Orvex::ManagedString* msg) {
    const std::optional<int64_t> code = StatusCode(msg);
    // An absent code never equals the cancel status, so an unreadable message takes the error
    // branch and is shown as -9102. Status 2 gives the cancel popup, 7 the error popup with "7".
    if (code == kStatusCancelled)
        ShowCancelPopup();
    else
        ShowErrorPopup(Managed(std::to_string(code.value_or(kMalformedPurchaseAnswer))));
}

void IABManager::onFinishPendingTransactionsEx(Orvex::ManagedString* msg) {
    const Json* pending = ResultList(ParseObject(msg), "pendingList", {"id", "receipt", "transaction_id"});
    if (pending == nullptr) {
        MalformedStoreMessage("onFinishPendingTransactionsEx");
        return;
    }
    inAppPurchaseList.Release();
    inAppPurchaseList.Get().assign(pending->begin(), pending->end());
    // Every pass begins at the first entry; the index left by an earlier pass would skip some.
    consumeListIndex = 0;
    CheckConsumeListIOS();
}

// The common end of the recovery passes. It ignores its message, so they call it directly with
// null when the list is done or an entry is not accepted.
void IABManager::onConsumeProducts(Orvex::ManagedString*) { GameManager::TransitionToMainMenu(); }

void IABManager::CheckConsumeListIOS() {
    const PendingList& list = inAppPurchaseList.Get();
    // Serves as the end test as well as a bounds check: after the last entry the index equals the
    // size, and the main menu opens.
    if (list.empty() || consumeListIndex < 0 || size_t(consumeListIndex) >= list.size()) {
        onConsumeProducts(nullptr);
        return;
    }
    // The transaction id takes the signature slot, as it does for a fresh purchase, so the server
    // sees the same layout in both cases.
    HandOver(list[size_t(consumeListIndex)], "id", "transaction_id", "receipt", &IABManager::CheckedConsumeIOS);
}

// Handles the server's answer for the entry at consumeListIndex and moves on. With three entries
// answered 1, 3 and 0, the first is finished as paid and the second as not paid; the third stops
// the pass and stays open while the main menu opens.
void IABManager::CheckedConsumeIOS(bool accepted, int32_t buyStatus) {
    const PendingList& list = inAppPurchaseList.Get();
    if (!FinishesTransaction(accepted, buyStatus) || size_t(consumeListIndex) >= list.size()) {
        // This entry and those after it stay open for the next start.
        onConsumeProducts(nullptr);
        return;
    }
    // Must come before the increment, as the index still has to name the entry that was answered.
    iOS::finishTransaction(list[size_t(consumeListIndex)]["transaction_id"].get<std::string>(),
                           IsPaidStatus(buyStatus));
    ++consumeListIndex;
    CheckConsumeListIOS();
}

void IABManager::onIABInit(Orvex::ManagedString* msg) {
    // An unreadable message gives no code, which compares unequal and clears the flag. The failure
    // receiver below shares this code, so either message can set the skip.
    isSkipItemCheck = StatusCode(msg) == kStatusSkipItemCheck;
    if (isSkipItemCheck)
        Log("Skip Item Information");
}

void IABManager::onFailedToIABInit(Orvex::ManagedString* msg) { onIABInit(msg); }

void IABManager::onQueryInventory(Orvex::ManagedString* msg) {
    // Kept in a local because skus and purchases both point into it.
    const std::optional<Json> message = ParseObject(msg);
    const Json* skus = ResultList(message, "skuinfo", {"productId", "price"});
    const Json* purchases = ResultList(message, "purchase", {"itemType", "productId", "signature", "originalJson"});
    if (skus == nullptr || purchases == nullptr)
        return;
    consumeListIndex = 0;
    mPurchasePriceDic.Release();
    RebuildPrices(mPurchasePriceDic.Get(), *skus, false);
    inAppPurchaseList.Release();
    for (const Json& purchase : *purchases) {
        // Other item types are left out, so they are neither handed to the server nor consumed.
        if (purchase["itemType"] == "inapp")
            inAppPurchaseList.Get().push_back(purchase);
    }
    CheckConsumeList();
}

void IABManager::onFailedToQueryInventory(Orvex::ManagedString* msg) {
    if (const std::optional<int64_t> code = StatusCode(msg))
        LoadStoreItemDataFail(*code);
}

void IABManager::onPurchaseProduct(Orvex::ManagedString* msg) {
    const std::optional<Json> message = ParseObject(msg);
    const Json* result = message ? Member(*message, "result") : nullptr;
    // The texts sit one level deeper than in onPurchaseProductItem, under "result" and then
    // "purchase".
    const Json* purchase = result != nullptr ? Member(*result, "purchase") : nullptr;
    const std::optional<std::string> receipt = purchase ? TextMember(*purchase, "originalJson") : std::nullopt;
    const std::optional<std::string> signature = purchase ? TextMember(*purchase, "signature") : std::nullopt;
    if (receipt && signature)
        PurchaseSuccess(Managed(*receipt), Managed(*signature));
}

void IABManager::onFailedToPurchaseProduct(Orvex::ManagedString* msg) {
    const std::optional<int64_t> code = StatusCode(msg);
    if (!code)
        return;
    // On this path -205 is the status treated as a cancel, where the other purchase receiver uses
    // kStatusCancelled.
    if (*code == -205)
        ShowCancelPopup();
    else
        ShowErrorPopup(Managed(std::to_string(*code)));
}

void IABManager::onConsumeProduct(Orvex::ManagedString*) { ShowSuccessPopup(); }

void IABManager::onFailedToConsumeProduct(Orvex::ManagedString*) {}

void IABManager::onFailedToConsumeProducts(Orvex::ManagedString*) {}

void IABManager::onGetRejoinTimestamp(Orvex::ManagedString*) {}

void IABManager::onFailedToGetRejoinTimestamp(Orvex::ManagedString*) {}

void IABManager::CheckConsumeList() {
    const PendingList& list = inAppPurchaseList.Get();
    // A negative index becomes a huge size_t and so also ends the pass here.
    if (list.empty() || size_t(consumeListIndex) >= list.size()) {
        onConsumeProducts(nullptr);
        return;
    }
    HandOver(list[size_t(consumeListIndex)], "productId", "signature", "originalJson", &IABManager::CheckedConsume);
}

// Unlike CheckedConsumeIOS, which finishes each transaction at once, this collects the accepted
// products and consumes them together after the last one.
void IABManager::CheckedConsume(bool accepted, int32_t buyStatus) {
    const PendingList& list = inAppPurchaseList.Get();
    if (!FinishesTransaction(accepted, buyStatus) || size_t(consumeListIndex) >= list.size()) {
        onConsumeProducts(nullptr);
        return;
    }
    consumeList.Get().emplace_back(list[size_t(consumeListIndex)]["productId"].get<std::string>(), true);
    // With two entries, index 0 gives 1, not 2, so the second is handed over; index 1 gives 2 and
    // both go to the store in one call.
    if (size_t(consumeListIndex) + 1 == list.size()) {
        MirvenHubIABHelper::android::consumeProducts(consumeList.Get());
        return;
    }
    ++consumeListIndex;
    CheckConsumeList();
}

// The hub bridge reaches the store receivers by name, so a receiver must stay registered here
// under the name the bridge sends.
ORVEX_SCRIPT_CLASS(IABManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "IABManager")
        ORVEX_FIELD(mPurchasePriceDic)
        ORVEX_FIELD(mIsInitialed)
        ORVEX_FIELD(consumeListIndex)
        ORVEX_FIELD(inAppPurchaseList)
        ORVEX_FIELD(consumeList)
        ORVEX_FIELD(purchaseItemSuccess)
        ORVEX_FIELD(purchaseItemFail)
        ORVEX_FIELD(purchaseItemCancel)
        ORVEX_FIELD(purchaseItemFinish)
        .Finalizer<&Self::Finalize>()
        ORVEX_METHOD(add_purchaseItemSuccess)
        ORVEX_METHOD(remove_purchaseItemSuccess)
        ORVEX_METHOD(add_purchaseItemFail)
        ORVEX_METHOD(remove_purchaseItemFail)
        ORVEX_METHOD(add_purchaseItemCancel)
        ORVEX_METHOD(remove_purchaseItemCancel)
        ORVEX_METHOD(add_purchaseItemFinish)
        ORVEX_METHOD(remove_purchaseItemFinish)
        ORVEX_METHOD(InitStoreItemList)
        ORVEX_METHOD(PurchaseItem)
        ORVEX_METHOD(PurchaseFinish)
        ORVEX_METHOD(InitializeStore)
        ORVEX_METHOD(ShowSuccessPopup)
        ORVEX_METHOD(ShowCancelPopup)
        ORVEX_METHOD(ShowErrorPopup)
        ORVEX_METHOD(PurchaseSuccess)
        ORVEX_METHOD(onProductData)
        ORVEX_METHOD(onFailedToProductData)
        ORVEX_METHOD(onPurchaseProductItem)
        ORVEX_METHOD(onFailedToPurchaseProductItem)
        ORVEX_METHOD(onFinishPendingTransactionsEx)
        ORVEX_METHOD(onConsumeProducts)
        ORVEX_METHOD(CheckConsumeListIOS)
        ORVEX_METHOD(CheckedConsumeIOS)
        ORVEX_METHOD(onIABInit)
        ORVEX_METHOD(onFailedToIABInit)
        ORVEX_METHOD(onQueryInventory)
        ORVEX_METHOD(onFailedToQueryInventory)
        ORVEX_METHOD(onPurchaseProduct)
        ORVEX_METHOD(onFailedToPurchaseProduct)
        ORVEX_METHOD(onConsumeProduct)
        ORVEX_METHOD(onFailedToConsumeProduct)
        ORVEX_METHOD(onFailedToConsumeProducts)
        ORVEX_METHOD(onGetRejoinTimestamp)
        ORVEX_METHOD(onFailedToGetRejoinTimestamp)
        ORVEX_METHOD(CheckConsumeList)
        ORVEX_METHOD(CheckedConsume);
}

} // namespace Game
