// Assets/shop/Tests/ShopDataManagerTests.cpp
// The shop's requests against the loopback lobby peer, which holds the shop tables, packs, race
// items and slots a test seeds and charges only what its player holds: what each request carries,
// the lists each answer leaves, and that a refusal changes nothing.
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/Tests/DataStoreScene.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/item/game_shop_item_info.h"
#include "Assets/protocol/item/game_shop_product_info.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/GameManager.h"

#include <string>
#include <vector>

namespace Game {
namespace {

using Kind = Orvex::ItemAnswers::Kind;
using Header = std::vector<std::pair<int16_t, int32_t>>;

// Every test shares this recorder: each of the four shop events appends a short string to
// m_Raised, so a test can check which event came, in what order and with what payload by comparing
// text. The usual path is to seed Peer(), send a request through Shop(), wait in RunUntilRaised()
// and then read m_Raised, the shop's lists and Last().
class ShopDataTest : public DataStoreTest {
protected:
    ShopDataTest() {
        RegisterShopScripts();
        HoldMoney(Peer());
        // The handlers capture the vector's address and not the fixture, so they are valid only
        // while m_Raised lives. The destructor body releases the manager before the members are
        // destroyed.
        std::vector<std::string>* raised = &m_Raised;
        Shop().add_shopInfoResultSuccess(
            MakeDelegate<ShopInfoResultSuccess>([raised] { raised->push_back("table"); }));
        Shop().add_selectCarShopInfoResultSuccess(
            MakeDelegate<SelectCarShopInfoResultSuccess>([raised](int32_t slots, ShopItemList* items) {
                // The text holds the slot count and then the list's size, so one slot with two
                // listed items reads "items 1 of 2".
                raised->push_back("items " + std::to_string(slots) + " of " +
                                  std::to_string(items->Get()->size()));
            }));
        Shop().add_buySlotResultSuccess(MakeDelegate<BuySlotResultSuccess>(
            [raised](int32_t slots) { raised->push_back("slots " + std::to_string(slots)); }));
        Shop().add_errorResult(MakeDelegate<ErrorResult>(
            [raised](int32_t code) { raised->push_back("error " + std::to_string(code)); }));
    }
    ~ShopDataTest() override {
        // Reads the stored pointer itself and tests it, so Finalize is skipped when there is no
        // manager.
        if (ShopDataManager* manager = ShopDataManager::s_Instance.load())
            manager->Finalize();
        ShopDataManager::ReleaseInstance();
        // The race mode is static and outlives the fixture, so a mode set by one test would
        // otherwise reach the next.
        GameManager::mRaceMode = GameManager::RACE_NONE;
    }

    ShopDataManager& Shop() { return *ShopDataManager::get_instance(); }
    Orvex::ItemAnswers& Peer() { return m_Lobby->Items(); }
    // Returns a copy of the newest request. At least one request must have arrived, since back()
    // needs a non-empty list.
    Orvex::ItemAnswers::Request Last() { return Peer().GetRequests().back(); }
    bool RunUntilRaised() {
        // Counts from the moment of the call, so an event recorded earlier does not end the wait:
        // with one string already held, it runs until there are two.
        const size_t before = m_Raised.size();
        return RunUntil([&] { return m_Raised.size() > before; });
    }
    void SeedProduct(int16_t productNo, int32_t buyCount) {
        Peer().SetShopProduct(ShopDataManager::kTrophyShop, productNo, {{515, buyCount}}, {{521, u"gems"}});
    }

    std::vector<std::string> m_Raised;
};

TEST_F(ShopDataTest, ShopTableKeepsTheAnswersOrderAndItsRecords) {
    // The numbers are seeded out of order on purpose: a sorted list would read 10, 20, 30 and a
    // reversed one 20, 10, 30, and both would fail the comparison with 30, 10, 20.
    SeedProduct(30, 300);
    SeedProduct(10, 100);
    SeedProduct(20, 200);
    Shop().RequestShopTable(ShopDataManager::kTrophyShop);
    // No frame has run since the request, so an empty list here is the work of the request and not
    // of its answer.
    EXPECT_TRUE(Shop().get_productList().empty()) << "the old list goes when the request leaves";
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised, std::vector<std::string>{"table"});
    EXPECT_EQ(Shop().get_productList(), (std::vector<int16_t>{30, 10, 20}));
    ASSERT_NE(Shop().GetItemInfo(10), nullptr);
    EXPECT_EQ(Shop().GetItemInfo(10)->GetPropTable(515), 100);
    EXPECT_EQ(Shop().GetItemInfo(11), nullptr);
    EXPECT_EQ(Last().kind, Kind::kShop);
    // The header is a vector of pairs, so this checks the order of the keys as well as their
    // values.
    EXPECT_EQ(Last().header, (Header{{514, 314}, {101, AuthConnector::platformNo}, {5, 1}}));
}

TEST_F(ShopDataTest, PackRequestNamesTheStoreProductOrZeroAndEmptyWhenRefused) {
    Peer().SetPack(1001, 77, u"starter.pack");
    struct Case {
        int16_t packType;
        int32_t productNo;
        std::string storeCode;
    };
    // Only 1001 has a pack seeded. 1010 has none, so its answer is the refusal, which reaches the
    // callback as 0 and an empty code.
    const Case cases[] = {{1001, 77, "starter.pack"}, {1010, 0, ""}};
    for (const Case& c : cases) {
        bool answered = false;
        // The starting values differ from what a refusal hands back, so the refused case passes
        // only if the callback really wrote 0 and an empty string.
        int32_t productNo = -1;
        std::string storeCode = "unset";
        Shop().RequestPackItemInfo(
            [&](int32_t number, std::string code) {
                answered = true;
                productNo = number;
                storeCode = std::move(code);
            },
            c.packType);
        ASSERT_TRUE(RunUntil([&] { return answered; })) << c.packType;
        EXPECT_EQ(productNo, c.productNo) << c.packType;
        EXPECT_EQ(storeCode, c.storeCode) << c.packType;
        EXPECT_EQ(Last().header, (Header{{511, c.packType}, {101, AuthConnector::platformNo}, {5, 1}}));
        EXPECT_EQ(Last().money, Money());
    }
    EXPECT_TRUE(m_Raised.empty()) << "the pack's caller hears, errorResult does not";
}

TEST_F(ShopDataTest, SelectedCarItemsAreFreeInPracticeAndTheLocalMatchOnly) {
    struct Case {
        GameManager::RaceMode mode;
        int32_t sentMode;
        int32_t cost;
    };
    // Practice and Bluetooth both send 490 and expect a cost of 0, while the league sends 491 and
    // keeps the seeded 40.
    const Case cases[] = {
        {GameManager::RACE_PRACTICE, 490, 0},
        {GameManager::RACE_BLUETOOTH, 490, 0},
        {GameManager::RACE_LEAGUE, 491, 40},
    };
    // Both modes get the same price of 40 under key 513, so a cost of 0 for mode 490 cannot come
    // from the seeded rows.
    Peer().SetRaceItems(490, {{7, {{513, 40}}}, {3, {{513, 40}}}});
    Peer().SetRaceItems(491, {{7, {{513, 40}}}, {3, {{513, 40}}}});
    for (const Case& c : cases) {
        GameManager::mRaceMode = c.mode;
        Shop().SelectCarShopItemRequest();
        ASSERT_TRUE(RunUntilRaised()) << c.sentMode;
        // Only the newest event is compared, because m_Raised keeps growing from case to case.
        EXPECT_EQ(m_Raised.back(), "items 1 of 2");
        EXPECT_EQ(Last().header, (Header{{480, c.sentMode}, {5, 1}}));
        EXPECT_EQ(Shop().get_selectCarShopItemList(), (std::vector<int16_t>{7, 3}));
        ASSERT_NE(Shop().GetSelectCarShopItemInfo(3), nullptr);
        EXPECT_EQ(Shop().GetSelectCarShopItemInfo(3)->GetPropTable(513), c.cost) << c.sentMode;
        EXPECT_EQ(Shop().GetSelectCarShopItemInfo(4), nullptr);
    }
}

TEST_F(ShopDataTest, SlotPurchaseTakesTheServersMoneyAndARefusalLeavesItAsItWas) {
    Peer().SetItemSlots(1, 10);
    Shop().RequestBuySlot(1);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "error 20002") << "3 stars do not pay for a slot of 10";
    EXPECT_EQ(Store().playerStar(), 3);

    // At a price of 2 the same 3 stars are enough: 3 - 2 leaves 1, and the raised slot count is 2.
    Peer().SetItemSlots(1, 2);
    Shop().RequestBuySlot(1);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "slots 2");
    EXPECT_EQ(Store().playerStar(), 1);
    // The pair under 314 still says 3 although the store now holds 1: the request carries the
    // stars held before the purchase.
    EXPECT_EQ(Last().header, (Header{{365, Store().slotCost()}, {314, 3}, {733, 1}, {5, 1}}));
}

} // namespace
} // namespace Game
