// Assets/shop/Tests/GachaCardsAndListsTests.cpp
// The drawn card's panels, the car information card, the catalogue's filter and the coin shop's
// buy button, on the screen opened from the lobby.
#include "Assets/data/DataManager.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/Tests/GachaScene.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace gacha_cards_tests {

using C = GachaUIManager;

// Opens the gacha screen from the lobby with draws 1 and 3 set up and the given coins under money
// key 315. The draws and money go in before the screen opens. This gives no balance to the peer,
// so the tests that really buy set the same amount there with SetBalances. Callers check the
// result for null before using it.
C* Open(GachaScene& scene, int32_t coins = 0) {
    scene.SetGacha(1, {320, 10, 5, {1011}});
    scene.SetGacha(3, {314, 50, 0, {3011}});
    scene.Money({{315, coins}});
    return scene.OpenFromLobby();
}

// Finds a filter toggle by the end of its object name: "Grade2" looks up
// "CarSorting/Toggle-Grade2" under the sorting panel. Callers use the result without a null check,
// so the name must exist in the scene.
UIToggle* SortingToggle(C& gacha, const std::string& name) {
    return GachaWidgets::ChildOf<UIToggle>(GachaWidgets::ObjectOf(gacha.panelSorting),
                                           ("CarSorting/Toggle-" + name).c_str());
}

TEST(GachaCards, TheLargestAccelerationNamesTheTypeTiesGoingToTheMiddleThenTheStart) {
    // One row holds three acceleration values and the text key expected for them. The last three
    // rows are the ties: 130/130/110 and 120/120/120 go to the middle value, while 130/110/130,
    // where the middle is smallest, goes to the first.
    struct Case {
        int32_t accel1, accel2, accel3;
        const char* key;
    };
    const Case cases[] = {
        {130, 120, 110, "ACCELTYPE_INFO1"}, {110, 130, 120, "ACCELTYPE_INFO2"},
        {110, 120, 130, "ACCELTYPE_INFO3"}, {130, 130, 110, "ACCELTYPE_INFO2"},
        {120, 120, 120, "ACCELTYPE_INFO2"}, {130, 110, 130, "ACCELTYPE_INFO1"},
    };
    GachaScene scene;
    C* gacha = Open(scene);
    ASSERT_NE(gacha, nullptr);
    // The label is found from its effect object, because SetAccelType takes the label itself. The
    // loop reads the same label back by its full path under Effect7.
    UILabel* label =
        GachaWidgets::ChildOf<UILabel>(gacha->uiEffectObj->begin()[C::kCardDetails], "Label-CardAcceleType");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        // A new record for each row keeps the previous row's values out. SetAccelType gets a plain
        // pointer, so this local has to hold the record during the call.
        const auto stats = brask::protocol::game_car_level_stat_info::New();
        stats->SetPropTable(brask::prop::accel1, c.accel1);
        stats->SetPropTable(brask::prop::accel2, c.accel2);
        stats->SetPropTable(brask::prop::accel3, c.accel3);
        gacha->SetAccelType(label, stats.get());
        EXPECT_EQ(scene.Probe().PartText("Panel-Effect/Effect7/Label-CardAcceleType"), c.key)
            << c.accel1 << " " << c.accel2 << " " << c.accel3;
    }
}

TEST(GachaCards, TheCardsFrameAndGradeFollowTheirNumbers) {
    // In these rows the number in the grade sprite is the card number's thousands digit less one:
    // 4011 expects popup_c3 and 1232 expects popup_c0. Frame and wing go in pairs, card_special
    // with the _sp wing and card_normal with the _nm wing.
    struct Case {
        int32_t cardNo;
        const char* frame;
        const char* grade;
        const char* wing;
    };
    const Case cases[] = {
        {1232, "card_special", "popup_c0", "grge_sell_count_wing_sp"},
        {3002, "card_special", "popup_c2", "grge_sell_count_wing_sp"},
        {4011, "card_normal", "popup_c3", "grge_sell_count_wing_nm"},
    };
    GachaScene scene;
    C* gacha = Open(scene);
    ASSERT_NE(gacha, nullptr);
    for (const Case& c : cases) {
        // ShowGachaCard is not told the card's number, so the result field must hold it before the
        // call. ShowCarInfo takes the number as an argument.
        gacha->mResultCardNo = c.cardNo;
        gacha->ShowGachaCard(false);
        gacha->ShowCarInfo(c.cardNo, false);
        const ScreenProbe probe = scene.Probe();
        EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect2/CardType"), c.frame) << c.cardNo;
        EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect2/Grade"), c.grade) << c.cardNo;
        EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect8/Grade"), c.grade) << c.cardNo;
        EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect8/Wing1"), c.wing) << c.cardNo;
        EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect8/Wing2"), c.wing) << c.cardNo;
    }
}

// A car table record without a statistics entry for the level, nor level limits: the details show
// zeros and empty bars instead of reading a missing entry or dividing by a full level of 0.
TEST(GachaCards, ACarWithoutItsLevelsStatisticsShowsZerosAndItsRoadTypes) {
    GachaScene scene;
    C* gacha = Open(scene);
    ASSERT_NE(gacha, nullptr);
    DataStore& store = *DataManager::GetStore();
    const auto car = brask::protocol::game_car_info::New();
    // Two road flags are all the record gets. The road icons and the card type text expected below
    // come from them, while the statistics stay missing.
    car->SetPropTable(brask::prop::onroad_spec, 1);
    car->SetPropTable(brask::prop::offroadrain_spec, 1);
    // The whole car table is replaced, so card 1071 is its one entry. This has to be in place
    // before ShowGachaCard runs.
    store.carTableDic = brask::protocol::game_car_table_info::New();
    store.carTableDic->SetCarTable(1071, car);
    gacha->mResultCardNo = 1071;
    gacha->ShowGachaCard(true);
    const ScreenProbe probe = scene.Probe();
    for (int32_t bar = 0; bar < 5; ++bar) {
        EXPECT_EQ(gacha->sliderCarInfo->begin()[bar]->get_value(), 0.0f) << bar;
    }
    EXPECT_EQ(probe.PartText("Panel-Effect/Effect7/Stat1/Label"), "0");
    // The missing statistic counts as 0 and the label shows the distance from the base: 0 - 100 =
    // -100. The other label checked has no base and stays at 0.
    EXPECT_EQ(probe.PartText("Panel-Effect/Effect7/Stat4/Label"), "-100") << "grip above its base of 100";
    // The icon slots fill from the first without gaps: on-road takes slot 1, and off-road in the
    // rain takes slot 2 although the road types between them are not set.
    EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect7/RoadType1"), "comm_trac_m_info3") << "on-road";
    EXPECT_EQ(probe.PartSpriteName("Panel-Effect/Effect7/RoadType2"), "comm_trac_m_info0")
        << "off-road in the rain";
    EXPECT_EQ(probe.PartText("Panel-Effect/Effect7/Label-CardType"), "ON_OFF_ROAD_RAIN");
}

// Caps 20, 30 and 40 leave two over-limits: pips 1 and 2 show, each checked once done.
TEST(GachaCards, TheCarsPossibleOverLimitsShowAsPipsWithTheDoneOnesChecked) {
    // A car whose maximum level is still the first cap, 20, has no over-limit done. At 30 it has
    // done one, so the first pip is checked.
    struct Case {
        int32_t maxLevel;
        bool firstChecked;
    };
    GachaScene scene;
    C* gacha = Open(scene);
    ASSERT_NE(gacha, nullptr);
    DataStore& store = *DataManager::GetStore();
    GarageTables::TableCar(store, 3011, {}, {20, 30, 40});
    // The car's card as the build or the over-limit shows it.
    GachaWidgets::Show(gacha->panelGachaEffect, true);
    GachaWidgets::Show(GachaWidgets::At(gacha->uiEffectObj, C::kCarInfoCard), true);
    for (const Case& c : {Case{20, false}, Case{30, true}}) {
        // Property 325 carries the maximum level and is the one value that differs between the
        // rounds; 324 stays at 20 in both.
        GarageTables::HoldCar(store, 3011, {{324, 20}, {325, c.maxLevel}});
        gacha->ShowCarInfo(3011, false);
        const ScreenProbe probe = scene.Probe();
        EXPECT_TRUE(probe.PartShown("Panel-Effect/Effect8/UI-OverLimit/OverLimit1")) << c.maxLevel;
        EXPECT_TRUE(probe.PartShown("Panel-Effect/Effect8/UI-OverLimit/OverLimit2")) << c.maxLevel;
        // Three caps allow two steps, 20 to 30 and 30 to 40, so the third pip stays hidden
        // whatever the car has reached.
        EXPECT_FALSE(probe.PartShown("Panel-Effect/Effect8/UI-OverLimit/OverLimit3")) << c.maxLevel;
        EXPECT_EQ(probe.PartShown("Panel-Effect/Effect8/UI-OverLimit/OverLimit1/Checkmark"), c.firstChecked)
            << c.maxLevel;
        // The second pip would need a maximum level of 40, which neither round reaches.
        EXPECT_FALSE(probe.PartShown("Panel-Effect/Effect8/UI-OverLimit/OverLimit2/Checkmark")) << c.maxLevel;
    }
}

TEST(GachaCatalogue, OpensOverThePipkarTabWithItsTitleAndTheBackKeyReturnsToTheTab) {
    GachaScene scene;
    C* gacha = Open(scene);
    ASSERT_NE(gacha, nullptr);
    // The tab is chosen first because the catalogue depends on it: the title names the tab, and
    // the back key must return to that tab's page.
    ASSERT_TRUE(scene.Probe().PressButton<&C::ShowPipkarGacha>());
    ASSERT_TRUE(scene.Probe().PressButton<&C::ShowCatalogue>());
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->mIsEnableKey; }))
        << "the list's completion gives input back";
    const ScreenProbe probe = scene.Probe();
    EXPECT_EQ(gacha->mGachaState, C::STATE_GACHA_CATALOGUE);
    EXPECT_TRUE(probe.Shown<&C::panelCatalogue>());
    EXPECT_EQ(probe.Text<&C::labelCatalogueTitle>(), "TITLE_CATALOGUE(TITLE_PIPKAR)");
    // The tab's page is hidden while the catalogue is open and must show again after the back key,
    // as the last check confirms.
    EXPECT_FALSE(probe.PartShown("Panel-Main/Page3"));
    scene.BackKey();
    EXPECT_EQ(gacha->mGachaState, C::STATE_GACHA_MAIN);
    EXPECT_FALSE(scene.Probe().Shown<&C::panelCatalogue>());
    EXPECT_TRUE(scene.Probe().PartShown("Panel-Main/Page3"));
}

TEST(GachaCatalogue, TheSavedFilterHoldsTheChosenGradesAndTypesAndReopensSo) {
    GachaScene scene;
    C* gacha = Open(scene);
    ASSERT_NE(gacha, nullptr);
    // Both lists start full, six grades and four types, so the shorter lists after the save can
    // come only from the toggles.
    EXPECT_EQ(gacha->filterList.Get(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}))
        << "every grade at the start";
    EXPECT_EQ(gacha->specList.Get(), (std::vector<int32_t>{1, 2, 3, 4}));
    gacha->OpenSortingMenu();
    ASSERT_TRUE(scene.Probe().Shown<&C::panelSorting>());
    // Changing a toggle does not by itself decide the filter; the lists are compared after
    // SaveCarSorting has run.
    for (int32_t grade = 1; grade <= 6; ++grade)
        SortingToggle(*gacha, "Grade" + std::to_string(grade))->set_value(grade == 2 || grade == 5);
    for (int32_t type = 1; type <= 4; ++type)
        SortingToggle(*gacha, "Type" + std::to_string(type))->set_value(type == 3);
    ASSERT_TRUE(scene.Probe().PressButton<&C::SaveCarSorting>());
    EXPECT_EQ(gacha->filterList.Get(), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(gacha->specList.Get(), (std::vector<int32_t>{3}));
    EXPECT_FALSE(scene.Probe().Shown<&C::panelSorting>());
    // All grades are switched on again without saving. Reopening must then set the toggles from
    // the saved list, leaving only 2 and 5 on; without this step, toggles merely left as they were
    // would pass too.
    for (int32_t grade = 1; grade <= 6; ++grade)
        SortingToggle(*gacha, "Grade" + std::to_string(grade))->set_value(true);
    gacha->OpenSortingMenu();
    for (int32_t grade = 1; grade <= 6; ++grade)
        EXPECT_EQ(SortingToggle(*gacha, "Grade" + std::to_string(grade))->get_value(),
                  grade == 2 || grade == 5)
            << grade;
    for (int32_t type = 1; type <= 4; ++type)
        EXPECT_EQ(SortingToggle(*gacha, "Type" + std::to_string(type))->get_value(), type == 3) << type;
}

TEST(GachaCoinShop, OneCoinShortOpensTheCoinPopupAndGivesBackOnlyABuyableEntrysButton) {
    // Each round builds its own scene, so the pop-up and button state of the first cannot reach
    // the second.
    for (const bool buyable : {true, false}) {
        GachaScene scene;
        // With 99 coins against a price of 100, the purchase stops at the coin pop-up. That
        // happens for both values of the flag, which decides only whether the buy button is
        // enabled again.
        C* gacha = Open(scene, 99);
        ASSERT_NE(gacha, nullptr);
        gacha->SelectCardInShop(0, 1011, 100, buyable);
        gacha->PurchaseCard();
        EXPECT_TRUE(PopupReading::ChooseShown(*C::popupUIManager)) << buyable;
        EXPECT_EQ(gacha->btnCoinShop->begin()[1]->get_isEnabled(), buyable);
        EXPECT_FALSE(gacha->mIsEnableKey) << "the pop-up's buttons give the screen back";
    }
}

// Coins equal to the price are enough: the card is bought at the peer without the coin pop-up.
TEST(GachaCoinShop, APriceEqualToTheCoinsBuys) {
    GachaScene scene;
    // The offer's card 2012 and price 100 match what SelectCardInShop is given below, so the
    // client asks for what the peer sells.
    scene.Lobby().Peer().Items().SetCoinShopOffer(1, {{841, 1}, {842, 0}, {302, 2012}, {366, 100}});
    // The second balance is the coins. The peer keeps its own count, so it needs the same 100 as
    // the client; after the sale it holds 100 - 100 = 0.
    scene.Lobby().Peer().Items().SetBalances({0, 100, 0, 0, 0, 0});
    C* gacha = Open(scene, 100);
    ASSERT_NE(gacha, nullptr);
    gacha->SelectCardInShop(1, 2012, 100, true);
    gacha->PurchaseCard();
    EXPECT_FALSE(PopupReading::ChooseShown(*C::popupUIManager));
    // The card number arrives with the peer's answer, so the scene has to run before the peer's
    // balance is read.
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->mResultCardNo == 2012; }));
    EXPECT_EQ(scene.Lobby().Peer().Items().GetBalances()[1], 0) << "the peer took the price";
}

// The mark names one card: buying it clears the mark, buying another keeps it.
TEST(GachaCoinShop, BuyingTheMarkedCardClearsTheMark) {
    // Both rounds start with the mark on 2012. Buying 2012 leaves 0, and buying 2022 leaves 2012.
    struct Case {
        int16_t bought;
        int32_t markAfter;
    };
    for (const Case& c : {Case{2012, 0}, Case{2022, 2012}}) {
        GachaScene scene;
        scene.Lobby().Peer().Items().SetCoinShopOffer(1, {{841, 1}, {842, 0}, {302, 2012}, {366, 100}});
        scene.Lobby().Peer().Items().SetCoinShopOffer(2, {{841, 1}, {842, 0}, {302, 2022}, {366, 100}});
        scene.Lobby().Peer().Items().SetBalances({0, 200, 0, 0, 0, 0});
        C* gacha = Open(scene, 200);
        ASSERT_NE(gacha, nullptr);
        // The mark is set once the screen is open and before the purchase, so that only the
        // purchase can change it.
        C::gachaDataManager->isCoinShopNeedNewBtn = 2012;
        // The first argument must be the number the card is offered under: 1 for card 2012, 2 for
        // card 2022.
        gacha->SelectCardInShop(c.bought == 2012 ? 1 : 2, c.bought, 100, true);
        gacha->PurchaseCard();
        ASSERT_TRUE(scene.RunUntil([&] { return gacha->mResultCardNo == c.bought; })) << c.bought;
        EXPECT_EQ(C::gachaDataManager->isCoinShopNeedNewBtn, c.markAfter) << c.bought;
    }
}

} // namespace gacha_cards_tests
} // namespace Game
