// Assets/shop/Tests/GachaAfterShopsTests.cpp
// A draw after a visit to the coin shop or the trophy shop, on the screen opened from the lobby
// against the loopback peer holding the client's balances: whatever the visit bought or left, the
// draw states the money the peer holds and is answered.
#include "Assets/data/DataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/ShopItemTrigger.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/shop/ShopUIScreen.h"
#include "Assets/shop/Tests/GachaScene.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/PeerArithmetic.h"
#include "Tools/GameServer/Tests/SignedReceipt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace gacha_after_shops_tests {

using C = GachaUIManager;
using Kind = Orvex::ItemAnswers::Kind;

// The client's balances, in the peer's order of money keys.
std::vector<int32_t> ClientBalances() {
    std::vector<int32_t> balances;
    for (const int16_t key : Orvex::kMoneyKeys)
        balances.push_back(DataManager::GetStore()->Money(key));
    return balances;
}

class GachaAfterShopsTest : public testing::Test {
protected:
    GachaAfterShopsTest() {
        m_Scene.SetGacha(1, {320, 10, 5, {1011}});
        m_Scene.Money({{314, 20}, {315, 500}, {320, 30}});
        Items().SetCoinShopOffer(1, {{841, 1}, {842, 0}, {302, 2012}, {366, 100}});
        Items().SetShopProduct(314, 30, {{513, 500}, {515, 100}, {516, 0}, {518, 0}, {379, 0}},
                               {{520, u"1,100"}, {521, u"gems.a"}, {525, u"Gems"}});
        Items().SetProduct(30, "gems.a", 314, 100);
        m_Store = static_cast<IABManager*>(m_Scene.Lobby().AddObject("IABManager", {"IABManager"}, kShopAssemblyName));
    }

    Orvex::ItemAnswers& Items() { return m_Scene.Lobby().Peer().Items(); }
    ShopUIManager& Shop() { return *m_Scene.Lobby().Find("Panel-Shop").GetComponent<ShopUIManager>(); }
    ScreenProbe ShopProbe() { return ScreenProbe(kShopUIScreen, Shop()); }

    // The gacha screen opened with the peer holding the client's balances.
    C* Open() {
        return m_Scene.OpenFromLobby([&] { m_Scene.Lobby().Peer().ShareBalances(ClientBalances()); });
    }
    // The trophy shop opened from the screen's button, its row listed.
    void OpenTrophyShop() {
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OpenTrophyShop>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return Shop().isOpenShop && Shop().Rows().size() == 1 && Shop().IsEnabled(); }))
            << "the trophy shop never lists its row";
    }
    void PressRow() {
        ShopItemTrigger* trigger = Shop().Rows().at(0).GetComponent<ShopItemTrigger>();
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(ScreenProbe(kShopItemScreen, *trigger).PressButton<&ShopItemTrigger::SelectShopItem>());
        ASSERT_TRUE(PopupReading::SingleShown(*C::popupUIManager)) << "the buy pop-up";
    }
    // The shop closed by its button, the screen taking input again.
    void CloseTrophyShop(C& gacha) {
        ASSERT_TRUE(ShopProbe().PressButton<&ShopUIManager::CloseShop>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return !Shop().isOpenShop && gacha.mIsEnableKey; }));
    }
    // The coupon draw pressed: answered, or refused by the peer.
    void Draw(C& gacha) {
        const size_t before = Draws();
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartGacha>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return Draws() == before + 1 && (gacha.mResultCardNo != 0 || Refused()); }));
    }
    size_t Draws() {
        size_t draws = 0;
        for (const auto& request : Items().GetRequests())
            draws += request.kind == Kind::kGachaRun ? 1 : 0;
        return draws;
    }
    bool Refused() {
        for (const auto& request : Items().GetRequests())
            if (!request.fault.empty())
                return true;
        return false;
    }

    GachaScene m_Scene;
    IABManager* m_Store = nullptr;
};

// The coin shop's purchase answer hands the client the money the peer holds.
TEST_F(GachaAfterShopsTest, TheCoinShopsCardLeavesTheClientWithThePeersMoney) {
    C* gacha = Open();
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OpenCoinShop>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return gacha->mIsEnableKey; })) << "the coin shop lists its offers";
    gacha->SelectCardInShop(1, 2012, 100, true);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::PurchaseCard>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return gacha->mResultCardNo == 2012 && gacha->mIsEnableKey; }));
    EXPECT_FALSE(Refused());
    EXPECT_EQ(ClientBalances()[1], 400);
    EXPECT_EQ(ClientBalances(), m_Scene.Lobby().Peer().SharedBalances());
}

// Left without buying: by the shop's close button, or the buy pop-up closed by its own button or
// by the back key first.
enum class Leaving { kShopClosed, kBuyPopupClosed, kBuyPopupBackKey };

class GachaAfterTrophyShopLeftTest : public GachaAfterShopsTest, public testing::WithParamInterface<Leaving> {};

TEST_P(GachaAfterTrophyShopLeftTest, ADrawAfterTheTrophyShopLeftWithoutBuyingStatesTheSameMoney) {
    C* gacha = Open();
    ASSERT_NE(gacha, nullptr);
    const std::vector<int32_t> held = ClientBalances();
    OpenTrophyShop();
    if (GetParam() != Leaving::kShopClosed)
        PressRow();
    if (GetParam() == Leaving::kBuyPopupClosed) {
        ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kSingleClose));
    }
    if (GetParam() == Leaving::kBuyPopupBackKey) {
        BackKeyEventHandler::GetInstance()->RaiseBackKey();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return !PopupReading::SingleShown(*C::popupUIManager) && Shop().IsEnabled(); }));
    }
    CloseTrophyShop(*gacha);
    Draw(*gacha);
    EXPECT_FALSE(Refused());
    EXPECT_EQ(ClientBalances()[4], held[4] - 10) << "the draw's points";
    EXPECT_EQ(ClientBalances(), m_Scene.Lobby().Peer().SharedBalances());
}

INSTANTIATE_TEST_SUITE_P(Leavings, GachaAfterTrophyShopLeftTest,
                         testing::Values(Leaving::kShopClosed, Leaving::kBuyPopupClosed, Leaving::kBuyPopupBackKey));

TEST_F(GachaAfterShopsTest, ADrawAfterGemsBoughtInTheTrophyShopStatesTheGemsCredited) {
    C* gacha = Open();
    ASSERT_NE(gacha, nullptr);
    OpenTrophyShop();
    PressRow();
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    const std::u16string receipt = Orvex::SignedReceipt("gems.a", "1000001");
    InvokeIfSet(m_Store->purchaseItemSuccess, Orvex::ManagedStringFromUTF8(std::string(receipt.begin(), receipt.end()).c_str()),
                Orvex::ManagedStringFromUTF8("1000001"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(*C::popupUIManager); })) << "the purchase's result";
    EXPECT_EQ(PopupReading::Text(*C::popupUIManager, PopupUIScreen::kSingleDesc), "PAY_POPUP_COMPLETE");
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shop().IsEnabled(); }));
    CloseTrophyShop(*gacha);
    EXPECT_EQ(ClientBalances()[0], 120) << "the gems credited";
    Draw(*gacha);
    EXPECT_FALSE(Refused());
    EXPECT_EQ(ClientBalances(), m_Scene.Lobby().Peer().SharedBalances());
}

} // namespace gacha_after_shops_tests
} // namespace Game
