// Assets/garage/Tests/CarCollectionTests.cpp
// The car collection opened from the lobby's collection button against the loopback peer's
// collection: the grid's pages and cards as the player reads them, the brand tabs, the gacha's
// hand-over and the back key.
#include "Assets/garage/CarCollectionUIManager.h"
#include "Assets/garage/CarCollectionUIScreen.h"
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/garage/CollectionTrigger.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/CarCollectionPrefab.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace car_collection_tests {

using namespace GarageActionsSeeds;
using OrvexEngine::GameObject;
using C = CarCollectionUIManager;
using Cars = Orvex::GarageAnswers::Properties;

// These statics outlive a test, while the objects they point to belong to one scene. Left as they
// are, they would reach the next test pointing into a scene that is gone, so the screen's, the
// grid's and the card trigger's are all emptied.
void ForgetCollectionStatics() {
    C::garageDataManager = nullptr;
    C::gachaUIManager = GameObject();
    CollectionScrollList::garageDataManager = nullptr;
    CollectionTrigger::carCollectionUIManager = nullptr;
}

// Each test hands Open a callback that seeds the peer and the tables, gets the standing screen
// back, and then reads the grid by page and card index. The helpers look the screen and its cards
// up afresh on each call, so they follow a grid that was rebuilt and notice a screen that has
// gone. Those that go through Screen() need it standing, because they use it without a check.
class CarCollectionTest : public testing::Test {
protected:
    CarCollectionTest() { ForgetCollectionStatics(); }
    // The body runs before the members are destroyed, so the statics are emptied while m_Scene
    // still stands.
    ~CarCollectionTest() override { ForgetCollectionStatics(); }

    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }

    // Every car of a brand category on road, collected by the state the peer's table gives it.
    void Collect(int16_t category, Cars states) {
        // The table rows come first, because the move below hands the list over to the peer and
        // leaves nothing to walk through. Each car gets the single level cap 20, so a test that
        // needs limit-break steps must table its car again afterwards.
        for (const auto& [carNo, state] : states)
            TableCar(carNo, {{472, 1}}, {20});
        Peer().SetCollection(category, std::move(states));
    }

    // The lobby shown, the tables and the player's cars seeded, the collection button pressed, and
    // the screen standing with its grid built.
    C* Open(const std::function<void()>& seed) {
        m_Scene.Lobby().Start();
        // The collection button is pressed only once the lobby accepts clicks. The function
        // returns a pointer, so it cannot use gtest's ASSERT macros; it returns nullptr instead,
        // and the caller asserts on that.
        if (!m_Scene.RunUntil([&] { return m_Scene.Lobby().Screen() != nullptr && m_Scene.Lobby().Screen()->enableClick; }))
            return nullptr;
        // The seed runs with the lobby up but before the press, so the collection finds the cars,
        // the table rows and any gacha hand-over already in place when it opens.
        seed();
        SameBalances(Peer());
        m_Scene.Lobby().AddScreenPrefab("prefabs/uicarcollection/carcollection", &Orvex::AddCarCollectionScreenPrefab);
        EXPECT_TRUE(m_Scene.Lobby().Probe().PressButton<&UIMain::ShowCollection>()) << "the collection button";
        // The object alone is not enough: the keys are enabled only after the grid is built, and
        // cards read earlier could be absent or unfilled.
        const bool stands = m_Scene.RunUntil([&] { return Screen() != nullptr && Screen()->mIsEnableKey; });
        EXPECT_TRUE(stands) << "the collection never stands";
        return stands ? Screen() : nullptr;
    }
    // Gives nullptr while no collection stands, which is how the tests see that the screen has
    // closed.
    C* Screen() const {
        const GameObject screen = GameObject::Find("CarCollection(Clone)");
        return screen ? screen.GetComponent<C>() : nullptr;
    }
    ScreenProbe Probe() const { return ScreenProbe(kCarCollectionUIScreen, *Screen()); }
    // Once the grid's completion and the delayed AttachCar have given the keys back.
    bool Settled() {
        return m_Scene.RunUntil([&] { return Screen()->mIsEnableKey; });
    }

    int32_t Pages() const { return UIList::Count(Screen()->collectionScrollList->mScrollList); }
    // Both indices count from 0, and a page's cards are named CarItem0 to CarItem11. The
    // thirteenth car is therefore Card(1, 0).
    GameObject Card(int32_t page, int32_t index) const {
        return UITools::FindChild(UIList::At(Screen()->collectionScrollList->mScrollList, page),
                                  ("CarItem" + std::to_string(index)).c_str());
    }
    // Reads 0 on an empty card.
    static int16_t CarOf(const GameObject& card) { return card.GetComponent<CarDetailInfoScrollItemTrigger>()->carNo; }
    // A part counts as shown only when its parents are active too. A path that leads to no child
    // also reads as not shown.
    static bool ShownAt(const GameObject& card, const char* path) {
        const GameObject part = UITools::FindChild(card, path);
        return part && part.activeInHierarchy();
    }
    // Gives an empty string both when no sprite is found at the path and when the sprite has no
    // name.
    static std::string SpriteAt(const GameObject& card, const char* path) {
        UISprite* sprite = UITools::FindChildComponent<UISprite>(card, path);
        return sprite != nullptr && sprite->spriteName != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
    }

    GarageScene m_Scene;
};

// Four collected entries make three cards, since 3051 and 3052 are two forms of one car and share
// a card. The badge follows the thousands digit less one: 1011 shows popup_c0 and 3052 shows
// popup_c2.
TEST_F(CarCollectionTest, ShowsCollectedCardsInColourTheOthersDimmedAndEmptyCardsBlank) {
    ASSERT_NE(Open([&] {
        Collect(1, {{1011, 1}, {1021, 0}, {3051, 1}, {3052, 1}});
        HoldCar(Peer(), 1011, {{324, 7}, {325, 20}});
    }),
              nullptr);
    ASSERT_EQ(Pages(), 1);
    const GameObject owned = Card(0, 0);
    EXPECT_EQ(CarOf(owned), 1011);
    EXPECT_FALSE(ShownAt(owned, "Dim"));
    EXPECT_TRUE(ShownAt(owned, "UI-CarInfo/UI-Existed"));
    EXPECT_EQ(SpriteAt(owned, "UI-CarInfo/UI-Existed/UniqueCarIcon"), "grge_sell_count_wing_nm");
    EXPECT_EQ(SpriteAt(owned, "UI-CarInfo/Grade"), "popup_c0");
    const GameObject missing = Card(0, 1);
    EXPECT_EQ(CarOf(missing), 1021);
    EXPECT_TRUE(ShownAt(missing, "Dim"));
    EXPECT_FALSE(ShownAt(missing, "UI-CarInfo/UI-Existed"));
    // Collected in both forms: the card stands for the unique one.
    const GameObject unique = Card(0, 2);
    EXPECT_EQ(CarOf(unique), 3052);
    EXPECT_EQ(SpriteAt(unique, "UI-CarInfo/UI-Existed/UniqueCarIcon"), "grge_sell_count_wing_sp");
    EXPECT_EQ(SpriteAt(unique, "UI-CarInfo/Grade"), "popup_c2");
    // Three of the page's twelve cards are filled, so indices 3 to 11 must be blank.
    for (int32_t index = 3; index < 12; ++index) {
        EXPECT_EQ(CarOf(Card(0, index)), 0) << index;
        EXPECT_FALSE(ShownAt(Card(0, index), "UI-CarInfo")) << index;
    }
}

// Caps 20, 30 and 40 at 30: the first limit-break step blue, the second grey, both drawn from the
// card's own atlas.
TEST_F(CarCollectionTest, TheLimitBreakMarksOfAnOwnedCarAreSpritesOfItsAtlas) {
    ASSERT_NE(Open([&] {
        Collect(1, {{2011, 1}});
        // Replaces the single cap that Collect tabled for this car, so it must follow that call.
        // Three caps give two steps above the first: 20 to 30, which the car has reached, and 30
        // to 40, which it has not.
        TableCar(2011, {{472, 1}}, {20, 30, 40});
        HoldCar(Peer(), 2011, {{324, 25}, {325, 30}});
    }),
              nullptr);
    const GameObject owned = Card(0, 0);
    for (const auto& [mark, sprite] : {std::pair{"1", "grge_sell_count_blue"}, {"2", "grge_sell_count_non"}}) {
        SCOPED_TRACE(mark);
        const std::string path = std::string("UI-CarInfo/UI-Existed/UI-OverLimit/Icon") + mark;
        EXPECT_EQ(SpriteAt(owned, path.c_str()), sprite);
        const UISprite* drawn = UITools::FindChildComponent<UISprite>(owned, path.c_str());
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(drawn->atlas, nullptr);
        // A matching name proves little by itself, as the sprite can only be drawn if the atlas on
        // the card holds an entry of that name.
        EXPECT_TRUE(drawn->atlas->GetSprite(drawn->spriteName).has_value());
    }
}

TEST_F(CarCollectionTest, PagesHoldTwelveCardsAndAnEmptyBrandStillGivesOne) {
    Cars thirteen;
    // The numbers run from 1011 for model 1 to 1131 for model 13. Twelve fill the first page and
    // the last one opens the second.
    for (int16_t model = 1; model <= 13; ++model)
        thirteen.push_back({static_cast<int16_t>(1001 + 10 * model), 1});
    ASSERT_NE(Open([&] { Collect(1, thirteen); }), nullptr);
    EXPECT_EQ(Pages(), 2);
    EXPECT_EQ(CarOf(Card(1, 0)), 1131);
    EXPECT_EQ(CarOf(Card(1, 1)), 0);
    // Tab 2's brand has no car: one page of empty cards, and the keys come back at once.
    ASSERT_TRUE(Probe().PressButton<&C::ShowPipkarCarList>());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Screen()->mBrandType, 2);
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(CarOf(Card(0, 0)), 0);
}

TEST_F(CarCollectionTest, ATabPressedWhileTheGridBuildsOrPressedAgainRebuildsNothing) {
    C* screen = Open([&] {
        Collect(1, {{1011, 1}});
        Collect(2, {{1311, 1}});
    });
    ASSERT_NE(screen, nullptr);
    // The page object is kept to compare by identity: the same object afterwards means that the
    // grid was not built anew.
    const GameObject page = UIList::At(screen->collectionScrollList->mScrollList, 0);
    screen->ShowMirvenCarList();
    EXPECT_EQ(UIList::At(screen->collectionScrollList->mScrollList, 0), page) << "the tab on show";
    // Clearing the flag by hand puts the screen in the state it has while a grid builds. Brand 2
    // was given a car, so a tab change that got through would have something to show.
    screen->mIsEnableKey = false;
    screen->ShowPipkarCarList();
    EXPECT_EQ(screen->mBrandType, 1) << "while the grid builds";
    EXPECT_EQ(UIList::At(screen->collectionScrollList->mScrollList, 0), page);
}

// The gacha hands over the drawn car; a car collected in its unique form still gets the mark.
TEST_F(CarCollectionTest, TheGachaCarOpensItsBrandTabMarkedEvenInItsUniqueForm) {
    C* screen = Open([&] {
        // 1251 and 1252 share one card, so the drawn car stands at index 1, after 1211.
        Collect(3, {{1211, 1}, {1251, 1}, {1252, 1}});
        HoldCar(Peer(), 1252, {{324, 3}, {325, 20}});
        // Set within the seed because the screen takes the number over as it opens. It must read 0
        // afterwards, or a later opening would mark the same car again.
        GarageDataManager::GetInstance()->mCollectionCarFromGacha = 1252;
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mBrandType, 3) << "brand digit 2";
    const GameObject marked = Card(0, 1);
    EXPECT_EQ(CarOf(marked), 1252);
    EXPECT_TRUE(ShownAt(marked, "NewIcon"));
    EXPECT_FALSE(ShownAt(marked, "Dim"));
    EXPECT_FALSE(ShownAt(Card(0, 0), "NewIcon"));
    EXPECT_EQ(GarageDataManager::GetInstance()->mCollectionCarFromGacha, 0);
}

TEST_F(CarCollectionTest, TheBrandDigitPicksTheTab) {
    struct Case {
        int32_t brand;
        int16_t tab;
    };
    // The brand is the hundreds digit of a car number, and the tab is also the category the peer's
    // collection is seeded under. Car 1311 has digit 3 and belongs to tab 2, car 1211 has digit 2
    // and belongs to tab 3, digits 0 and 1 share tab 1, and digit 4 has no tab and gives 0.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 2}, Case{2, 3}, Case{4, 0}})
        EXPECT_EQ(C::TabOfBrand(c.brand), c.tab) << c.brand;
}

TEST_F(CarCollectionTest, TheBackKeyClosesTheSortingMenuFirstThenReturnsToTheLobby) {
    C* screen = Open([&] { Collect(1, {{1011, 1}}); });
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Probe().PressButton<&C::OpenSortingMenu>());
    ASSERT_TRUE(Probe().Shown<&C::panelSort>());
    screen->BackEvent();
    EXPECT_FALSE(Probe().Shown<&C::panelSort>());
    EXPECT_NE(Screen(), nullptr) << "only the menu closes";
    screen->BackEvent();
    // Waits for both halves of the change, the collection gone and the lobby's screen found again,
    // since they need not fall in the same frame.
    EXPECT_TRUE(m_Scene.RunUntil([&] { return Screen() == nullptr && m_Scene.Lobby().Screen() != nullptr; }))
        << "the lobby comes back";
}

TEST_F(CarCollectionTest, TheSortingTogglesCaptionsStandInTheirMiddle) {
    // Declared before Open, so the glyphs are in place before the screen and its captions are
    // made.
    UITests::InstalledGridGlyphs glyphs;
    C* screen = Open([&] { Collect(1, {{1011, 1}}); });
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Probe().PressButton<&C::OpenSortingMenu>());
    const GameObject menu = OrvexEngine::ScriptBehaviour(screen->panelSort).gameObject();
    for (const char* toggle : {"CarSorting/Toggle-Grade1", "CarSorting/Toggle-Grade6", "CarSorting/Toggle-Type1",
                               "CarSorting/Toggle-Type4"}) {
        const UIRect caption = UITests::DrawnTextRect(UITools::FindChild(menu, toggle), "Label");
        // An empty rectangle at the origin would satisfy both sums below without any text drawn.
        ASSERT_FALSE(caption.IsEmpty()) << toggle;
        // The sum of the two edges is twice the distance of the caption's centre from the middle,
        // so a tolerance of 2 allows one unit. A caption from -30 to 32 sums to 2 and just passes.
        EXPECT_NEAR(caption.minX + caption.maxX, 0, 2) << toggle;
        EXPECT_NEAR(caption.minY + caption.maxY, 0, 2) << toggle;
    }
}

TEST_F(CarCollectionTest, ThePressedBackButtonReturnsToTheLobby) {
    ASSERT_NE(Open([&] { Collect(1, {{1011, 1}}); }), nullptr);
    // Goes through the button itself, so its wiring is tested as well as the method behind it.
    ASSERT_TRUE(Probe().PressButton<&C::BackEvent>());
    EXPECT_TRUE(m_Scene.RunUntil([&] { return Screen() == nullptr && m_Scene.Lobby().Screen() != nullptr; }))
        << "the lobby comes back";
}

TEST_F(CarCollectionTest, SortingByGradeKeepsOnlyThoseCars) {
    C* screen = Open([&] { Collect(1, {{1011, 1}, {2011, 1}, {3011, 0}}); });
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Probe().PressButton<&C::OpenSortingMenu>());
    const GameObject menu = OrvexEngine::ScriptBehaviour(screen->panelSort).gameObject();
    // The thousands digit is the grade. Switching 1 and 3 off rules out 1011 and 3011, and 2011
    // moves up to the first card.
    for (int32_t grade : {1, 3})
        UITools::FindChildComponent<UIToggle>(menu, ("CarSorting/Toggle-Grade" + std::to_string(grade)).c_str())
            ->set_value(false);
    // The choice takes effect on saving, which closes the menu and rebuilds the grid, so the cards
    // are read only after Settled.
    ASSERT_TRUE(Probe().PressButton<&C::SaveCarSorting>());
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(Probe().Shown<&C::panelSort>());
    EXPECT_EQ(CarOf(Card(0, 0)), 2011);
    EXPECT_EQ(CarOf(Card(0, 1)), 0);
}

} // namespace car_collection_tests
} // namespace Game
