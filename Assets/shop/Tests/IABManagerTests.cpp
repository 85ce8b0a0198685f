// Assets/shop/Tests/IABManagerTests.cpp
// The store's purchases against the loopback game-server peer, the hub's bridge and the local store:
// start-up's recovery of unfinished transactions, a purchase handed over, and the store's messages
// the component cannot read.
#include "Assets/kit/Delegate.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/Tests/StoreScene.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/StoreKit/PaymentQueue.h"
#include "Tools/GameServer/ItemAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Products = std::vector<std::string>;

// The standalone peer's new player.
constexpr int32_t kStartStars = 20;

// The conversion goes through c_str(), so the text ends at its first null character.
Orvex::ManagedString* Text(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.c_str());
}

// Store content is prepared with Seed, Restart and ScriptHandOver before RunStoreStep, because the
// recovery pass runs within that step.
class IABManagerTest : public testing::Test {
protected:
    // Start-up's store step to its end: the main menu, or the dialog of a failure.
    bool RunStoreStep() {
        // Going back to the title first lets one test run the step several times.
        m_Scene.BackToTitle();
        m_Scene.Manager().InitStoreItemList();
        // The condition is the main menu, so callers assert the result before they look at prices,
        // hand-overs or stars.
        return m_Scene.RunUntil([&] { return m_Scene.ReachedMainMenu(); });
    }

    // gtest builds a new fixture for each test, so each one starts from its own scene and the new
    // player's stars.
    StoreScene m_Scene;
};

TEST_F(IABManagerTest, PricesComeFromTheStoreForTheServersCodes) {
    ASSERT_TRUE(RunStoreStep());
    const IABManager::PriceDictionary& prices = m_Scene.Manager().purchasePriceDic();
    EXPECT_EQ(prices.size(), 6u);
    EXPECT_EQ(prices.count("star_10"), 1u);
    EXPECT_EQ(prices.count("monthly_pack"), 1u);
    // The locale is held as a number: 0 here, and 1 for the "ko" of the repeated-product test
    // below.
    EXPECT_EQ(IABManager::shopLocale, 0) << "en_US";
    EXPECT_EQ(m_Scene.HandOvers(), 0u) << "nothing was left unfinished";
}

// Three transactions are left over. The first is delivered and finished, the second is accepted
// with a status that keeps it open, and the pass then ends without touching the third.
TEST_F(IABManagerTest, RecoveryFinishesWhatTheServerDeliveredAndStopsAtTheFirstItLeavesOpen) {
    for (const char* product : {"star_10", "star_20", "star_30"})
        m_Scene.Seed(product);
    m_Scene.Restart();
    // The arguments are the product, the result code of the answer and its buy status. Code 1 is
    // acceptance, so it is the status 5 that leaves this one open.
    m_Scene.Peer().ScriptHandOver("star_20", 1, 5);
    ASSERT_TRUE(RunStoreStep());
    // star_10 and star_20 are the two handed over; star_30 would have made it three.
    EXPECT_EQ(m_Scene.HandOvers(), 2u) << "one at a time, none after the one left open";
    EXPECT_EQ(m_Scene.Stars(), kStartStars + 10);
    // The ledger may change some frames after the menu is reached, so the test waits for it
    // instead of reading it once.
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Unfinished() == Products{"star_20", "star_30"}; }));
    m_Scene.Restart();
    EXPECT_EQ(m_Scene.Unfinished(), (Products{"star_20", "star_30"})) << "offered again at the next start";

    // The start-up's retry runs another pass, from its own first entry.
    m_Scene.Peer().ScriptHandOver("star_20", 1, 2);
    ASSERT_TRUE(RunStoreStep());
    // The count runs on across the restart: two from the first pass and two from this one.
    EXPECT_EQ(m_Scene.HandOvers(), 4u);
    // The stars go from 30 to 63 over this pass.
    EXPECT_EQ(m_Scene.Stars(), kStartStars + 10 + 33);
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Unfinished().empty(); }));
}

TEST_F(IABManagerTest, ARefusedHandOverStaysOpenWhateverItsCode) {
    // Result codes a refusal could carry that once read as delivered statuses.
    for (int16_t refusal : {int16_t(0), int16_t(2), int16_t(3), int16_t(-1), int16_t(22502)}) {
        m_Scene.Seed("star_10");
        m_Scene.Restart();
        m_Scene.Peer().ScriptHandOver("star_10", refusal, 0);
        // Hand-overs add up over the whole test, so each round measures from its own baseline.
        const size_t handOvers = m_Scene.HandOvers();
        ASSERT_TRUE(RunStoreStep()) << refusal;
        EXPECT_EQ(m_Scene.HandOvers(), handOvers + 1) << refusal;
        // The check that follows is for something that must not happen, so frames are run to give
        // an unwanted finish time to reach the ledger.
        m_Scene.RunFrames(10);
        EXPECT_EQ(m_Scene.Unfinished(), Products{"star_10"}) << refusal;
        // An accepted answer with status 1 clears the leftover, so that the next refusal meets a
        // single transaction again.
        m_Scene.Peer().ScriptHandOver("star_10", 1, 1);
        ASSERT_TRUE(RunStoreStep());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Unfinished().empty(); }));
    }
}

// The forged transaction is seeded first, so the paid one behind it is reached only if the forged
// one does not stop the pass. Both are handed over, yet the stars rise only from 20 to 30.
TEST_F(IABManagerTest, AForgedReceiptEndsUnpaidAndThePassGoesOn) {
    m_Scene.Seed("star_30", "a forger's key");
    m_Scene.Seed("star_10");
    m_Scene.Restart();
    ASSERT_TRUE(RunStoreStep());
    EXPECT_EQ(m_Scene.HandOvers(), 2u);
    EXPECT_EQ(m_Scene.Stars(), kStartStars + 10) << "only the paid one is credited";
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Unfinished().empty(); }))
        << "the forged one finished unpaid";
}

// What a shop screen does with the purchase events: hand the purchase over, then finish it once the
// server has dealt with it.
struct Purchase {
    // The fields are static so that handlers without captures can write to them. They keep their
    // values from test to test, which is why SetUp clears them.
    static inline std::string receipt;
    static inline std::string transaction;
    static inline std::string failure;
    static inline int cancels = 0;
    // -1 stands for no answer yet; the tests wait until it changes.
    static inline int32_t status = -1;
};

// Sends whatever receipt and transaction the last success event stored, so a purchase must have
// succeeded first. The product id is captured by value because the answer may come after this
// function has returned.
void HandOverPurchase(int16_t productNo, const std::string& productId) {
    ShopDataManager::RequestBuyProductItem(productNo, productId, Purchase::transaction, Purchase::receipt,
                                           [productId](bool accepted, int32_t buyStatus) {
                                               // A refusal is stored with its sign turned, so a
                                               // refused status 3 reads as -3 and cannot pass for
                                               // an accepted 3.
                                               Purchase::status = accepted ? buyStatus : -buyStatus;
                                               // A transaction the server has not dealt with is
                                               // left unfinished, so the next start's recovery can
                                               // offer it again.
                                               if (!IABManager::FinishesTransaction(accepted, buyStatus))
                                                   return;
                                               // Finishing and being paid are separate questions:
                                               // the last argument tells whether the finished
                                               // purchase was paid.
                                               IABManager::instance()->PurchaseFinish(
                                                   Text(productId), Text(Purchase::transaction),
                                                   IABManager::IsPaidStatus(buyStatus));
                                           });
}

class IABManagerPurchase : public IABManagerTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no purchase is tried on a
        // store that did not load.
        ASSERT_TRUE(RunStoreStep());
        Purchase::receipt.clear();
        Purchase::transaction.clear();
        Purchase::failure.clear();
        Purchase::cancels = 0;
        Purchase::status = -1;
        IABManager& manager = m_Scene.Manager();
        // The handler copies both texts into std::string at once, so nothing holds on to the
        // managed strings after the event.
        manager.add_purchaseItemSuccess(MakeDelegate<PurchaseItemSuccess>(
            [](Orvex::ManagedString* receipt, Orvex::ManagedString* transaction) {
                Purchase::receipt = Orvex::ManagedStringToUTF8(receipt);
                Purchase::transaction = Orvex::ManagedStringToUTF8(transaction);
            }));
        manager.add_purchaseItemFail(MakeDelegate<PurchaseItemFail>(
            [](Orvex::ManagedString* code) { Purchase::failure = Orvex::ManagedStringToUTF8(code); }));
        manager.add_purchaseItemCancel(MakeDelegate<PurchaseItemCancel>([] { ++Purchase::cancels; }));
    }
};

TEST_F(IABManagerPurchase, AStoreFailureIsACancelForStatusTwoAndAFailureWithItsCodeOtherwise) {
    struct Case {
        const char* answer;
        int cancels;
        std::string failure;
    };
    // The status code decides, not the wording: "request canceled" with 906 is a failure. An
    // answer without a code reports kMalformedPurchaseAnswer instead.
    const Case cases[] = {
        {R"({"result":"cancelled","statusCode":2})", 1, ""},
        {R"({"result":"request canceled","statusCode":906})", 0, "906"},
        {R"({"result":"failed","statusCode":-1})", 0, "-1"},
        {R"({"result":"failed"})", 0, std::to_string(IABManager::kMalformedPurchaseAnswer)},
    };
    for (const Case& c : cases) {
        // Each event writes only its own field, so both are cleared to keep one case's outcome out
        // of the next.
        Purchase::failure.clear();
        Purchase::cancels = 0;
        // The store's message is delivered by a direct call, and its event is expected before the
        // call returns, without running a frame.
        m_Scene.Manager().onFailedToPurchaseProductItem(Text(c.answer));
        EXPECT_EQ(Purchase::cancels, c.cancels) << c.answer;
        EXPECT_EQ(Purchase::failure, c.failure) << c.answer;
    }
}

TEST_F(IABManagerPurchase, IsCreditedOnceAndFinishedEvenWhenHandedOverAgain) {
    const int32_t stars = kStartStars;
    m_Scene.Manager().PurchaseItem(Text("star_10"), 32, Text("Stars"), 1100);
    // The success event fills in the transaction, and HandOverPurchase needs it.
    ASSERT_TRUE(m_Scene.RunUntil([] { return !Purchase::transaction.empty(); }));
    EXPECT_EQ(m_Scene.Unfinished(), Products{"star_10"}) << "open until the server has dealt with it";
    HandOverPurchase(32, "star_10");
    ASSERT_TRUE(m_Scene.RunUntil([] { return Purchase::status != -1; }));
    EXPECT_EQ(Purchase::status, 1);
    EXPECT_EQ(m_Scene.Stars(), stars + 10);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Unfinished().empty(); })) << "the ledger drops it";

    // Without this reset the wait below would end at once on the first answer's status.
    Purchase::status = -1;
    // The stored receipt and transaction are unchanged, so the server receives the same purchase a
    // second time.
    HandOverPurchase(32, "star_10");
    ASSERT_TRUE(m_Scene.RunUntil([] { return Purchase::status != -1; }));
    EXPECT_EQ(Purchase::status, 2) << "handed over before";
    EXPECT_EQ(m_Scene.Stars(), stars + 10);
    // Both hand-overs reached the server, though the stars rose only once, from 20 to 30.
    EXPECT_EQ(m_Scene.HandOvers(), 2u);
}

TEST_F(IABManagerPurchase, AnAnswerWithoutItsReceiptOrTransactionFailsAndLeavesTheTransactionOpen) {
    // The first answer lacks the transaction id and the second the receipt; the third has text
    // where the result object belongs, and the last is not JSON at all.
    const char* const answers[] = {
        R"({"result":{"receipt":"cmVjZWlwdA=="},"statusCode":1000})",
        R"({"result":{"transactionId":"7"},"statusCode":1000})",
        R"({"result":"no purchase"})",
        "not json",
    };
    for (const char* answer : answers) {
        Purchase::failure.clear();
        m_Scene.Manager().onPurchaseProductItem(Text(answer));
        EXPECT_EQ(Purchase::failure, std::to_string(IABManager::kMalformedPurchaseAnswer)) << answer;
        // SetUp left this empty, and it stays so only if no success event was raised.
        EXPECT_TRUE(Purchase::transaction.empty()) << answer;
    }
}

TEST_F(IABManagerTest, AStoreMessageItCannotReadEndsInTheRetryDialog) {
    // Each message pairs with the receiver it is sent to. They cover a product without a locale, a
    // list given as an object, a failure without a status code, a pending entry holding only an
    // id, and an array at the top level.
    const std::pair<void (IABManager::*)(Orvex::ManagedString*), const char*> messages[] = {
        {&IABManager::onProductData,
         R"({"result":{"productList":[{"productId":"star_10","price":"$0.99"}]}})"},
        {&IABManager::onProductData, R"({"result":{"productList":{}}})"},
        {&IABManager::onFailedToProductData, R"({"result":"failed"})"},
        {&IABManager::onFinishPendingTransactionsEx, R"({"result":{"pendingList":[{"id":"star_10"}]}})"},
        {&IABManager::onFinishPendingTransactionsEx, "[]"},
    };
    const std::string expected =
        "Failed To Load Item.\nError code : " + std::to_string(IABManager::kMalformedStoreMessage);
    for (const auto& [receiver, message] : messages) {
        // The old text and state are cleared so that the dialog and the failed state can only come
        // from the message under test.
        m_Scene.Dialog().m_Message = nullptr;
        m_Scene.Game().SetHubState(GameManagerState::Init);
        (m_Scene.Manager().*receiver)(Text(message));
        EXPECT_EQ(m_Scene.Game().GetHubState(), GameManagerState::LoadStoreItemFail) << message;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Scene.Dialog().m_Message), expected) << message;
    }
}

TEST_F(IABManagerTest, ARepeatedProductIdKeepsTheLastPriceAndTheLastLocaleDecides) {
    // The two raw strings join into one message that lists star_10 twice, with "B" and "ko" last.
    m_Scene.Manager().onProductData(
        Text(R"({"result":{"productList":[{"productId":"star_10","price":"A","locale":"en"},)"
             R"({"productId":"star_10","price":"B","locale":"ko"}]}})"));
    EXPECT_EQ(m_Scene.Manager().purchasePriceDic(), (IABManager::PriceDictionary{{"star_10", "B"}}));
    EXPECT_EQ(IABManager::shopLocale, 1);
    // shopLocale is static and would carry the 1 into later tests, one of which expects 0.
    IABManager::shopLocale = 0;
}

} // namespace
} // namespace Game
