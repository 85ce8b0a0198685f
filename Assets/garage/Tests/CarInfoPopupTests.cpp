// Assets/garage/Tests/CarInfoPopupTests.cpp
// The car information pop-up of the main scene, opened as the player opens it, by a car card's
// touch in the collection or a trigger's click: the figures of the level it shows, the tabs of the
// collection view, and a car the tables cannot fully show.
#include "Assets/garage/CarCollectionUIManager.h"
#include "Assets/garage/CarCollectionUIScreen.h"
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage/UICarInfoPopupManager.h"
#include "Assets/garage/UICarInfoPopupScreen.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/CarCollectionPrefab.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace car_info_popup_tests {

using namespace GarageActionsSeeds;
using OrvexEngine::GameObject;
using P = UICarInfoPopupManager;
using T = CarDetailInfoScrollItemTrigger;

// The pop-up belongs to the main scene, so the fixture only brings the lobby up, and each test
// then opens the pop-up through a card or Click and reads its labels and bars. A constructor
// cannot use gtest's ASSERT macros, so the outcome of the start is kept in m_Shown, which each
// test asserts before anything else. Probe, Spec, Bar, Click and Close use the pop-up without a
// null check.
class CarInfoPopupTest : public testing::Test {
protected:
    CarInfoPopupTest() {
        // Emptied before the lobby starts and again before m_Scene is destroyed, because the
        // collection opened by one test would otherwise leave its data manager to the next.
        CarCollectionUIManager::garageDataManager = nullptr;
        CollectionScrollList::garageDataManager = nullptr;
        m_Scene.Lobby().Start();
        m_Shown = m_Scene.RunUntil([&] { return m_Scene.Lobby().Screen() != nullptr && m_Scene.Lobby().Screen()->enableClick; });
    }
    ~CarInfoPopupTest() override {
        CarCollectionUIManager::garageDataManager = nullptr;
        CollectionScrollList::garageDataManager = nullptr;
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    P* Popup() const {
        const GameObject panel = GameObject::Find("Panel-CarInfoPopup");
        return panel ? panel.GetComponent<P>() : nullptr;
    }
    ScreenProbe Probe() const { return ScreenProbe(kCarInfoPopupScreen, *Popup()); }
    // Index 0 is the maximum level and 1 the top speed. Both are compared as text, so a value the
    // tables lack reads as an empty string and not as 0.
    std::string Spec(int32_t at) const {
        return Orvex::ManagedStringToUTF8(Popup()->labelCarSpec->begin()[at]->text);
    }
    // Bar 0 is the level as a share of the maximum level, bar 1 the top speed as a share of 3500.
    float Bar(int32_t at) const { return Popup()->sliderCarInfo->begin()[at]->get_value(); }
    // A trigger's click, as the league's icons and the collection's cards send it; true once the
    // pop-up stands ready.
    bool Click(int16_t carNo, int16_t carLv, int32_t type) {
        GameObject icon("CarIcon");
        T* trigger = icon.AddComponent<T>();
        trigger->carNo = carNo;
        trigger->carLv = carLv;
        trigger->type = type;
        trigger->OnCarIconClicked();
        // The icon goes before the pop-up is waited for, so whatever the pop-up shows must come
        // from what the click handed over.
        OrvexEngine::Object::DestroyImmediate(icon);
        return m_Scene.Lobby().RunUntil([&] { return Popup()->clickEnable; }) && Probe().Shown<&P::goCarInfo>();
    }
    void Close() {
        Popup()->CloseButtonAction();
    }

    GarageScene m_Scene;
    bool m_Shown = false;
};

// Grips 100, 100, 101 and accelerations 130, 140, 150 as the pop-up counts them.
constexpr GarageTables::LevelStats kTopLevel{20, {{449, 3500}, {450, 50}, {441, 100}, {442, 100}, {443, 101},
                                                  {444, 130}, {445, 140}, {446, 150}}};

TEST_F(CarInfoPopupTest, ACollectionCardsTouchShowsTheCarAtItsMaximumLevel) {
    // With these texts served the labels hold English. The tests without them compare the keys
    // themselves, such as ONROAD.
    const ServedEnglishTexts english;
    ASSERT_TRUE(m_Shown);
    ASSERT_NE(Popup(), nullptr) << "the main scene has no car information pop-up";
    TableCar(1011, {{472, 1}, {474, 1}}, {10, 20}, {kTopLevel});
    Peer().SetCollection(1, {{1011, 1}});
    SameBalances(Peer());
    m_Scene.Lobby().AddScreenPrefab("prefabs/uicarcollection/carcollection", &Orvex::AddCarCollectionScreenPrefab);
    ASSERT_TRUE(m_Scene.Lobby().Probe().PressButton<&UIMain::ShowCollection>());
    const auto collection = [] {
        const GameObject screen = GameObject::Find("CarCollection(Clone)");
        return screen ? screen.GetComponent<CarCollectionUIManager>() : nullptr;
    };
    ASSERT_TRUE(m_Scene.RunUntil([&] { return collection() != nullptr && collection()->mIsEnableKey; }));
    const GameObject card =
        UITools::FindChild(UIList::At(collection()->collectionScrollList->mScrollList, 0), "CarItem0");
    // What the card's touch sends; its own object is its button, which the probes do not reach.
    card.GetComponent<T>()->OnCarIconClicked();
    // Shown and ready are separate states, and the figures are read only when both hold.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Probe().Shown<&P::goCarInfo>() && Popup()->clickEnable; }));
    EXPECT_EQ(Probe().Text<&P::labelCarLv>(), "20");
    EXPECT_EQ(Spec(0), "20");
    // 3500 / 12 is 291.67 and the fraction is dropped. The car reveal rounds the same figure to
    // 292, so the two screens differ by one.
    EXPECT_EQ(Spec(1), "291");
    EXPECT_EQ(Spec(2), "50");
    // The expected 0 equals the grips' average less 100 with the fraction dropped, 301 / 3 being
    // 100.33. The 40 below equals the accelerations' average less 100, 420 / 3 being 140.
    EXPECT_EQ(Spec(3), "0");
    EXPECT_EQ(Spec(4), "40");
    EXPECT_FLOAT_EQ(Bar(0), 1.0f);
    EXPECT_NEAR(Bar(1), 1.0f, 1e-5);
    EXPECT_EQ(Probe().Text<&P::labelAccelerateType>(), english.Of("ACCELTYPE_INFO3"));
    EXPECT_EQ(Probe().Text<&P::labelCarAttrib>(), english.Of("ON_OFF_ROAD_RAIN"));
    EXPECT_TRUE(Probe().Shown<&P::m_goTabButtons>());
    EXPECT_FALSE(Probe().Shown<&P::m_lbMaxLvCatalog>());
    // Not the player's car: its tab takes no touch and the maximum's starts selected.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Popup()->m_goMaxLv.GetComponent<UIToggle>()->get_value(); }));
    EXPECT_FALSE(Popup()->m_goMyCar.GetComponent<OrvexEngine::Collider>().enabled());
}

TEST_F(CarInfoPopupTest, AnEmptyCardOpensNothingAndTheViewKindPicksTheCaptions) {
    ASSERT_TRUE(m_Shown);
    TableCar(1011, {{472, 1}}, {10, 20}, {kTopLevel});
    GameObject icon("CarIcon");
    icon.AddComponent<T>()->OnCarIconClicked();
    OrvexEngine::Object::DestroyImmediate(icon);
    // A few frames give a pop-up that opens late the chance to appear, so that the check for
    // nothing shown means something.
    m_Scene.RunFrames(3);
    EXPECT_FALSE(Probe().Shown<&P::goCarInfo>()) << "car 0";
    struct Case {
        int32_t type;
        bool tabs;
        bool catalogCaption;
    };
    // Neither of these kinds has tabs; those belong to the collection's view, which the test above
    // covers. Level 10 lies below the cap of 20, so the label shows that the given level is kept
    // and not raised to the maximum.
    for (const Case c : {Case{T::DEFAULT, false, false}, Case{T::CATALOG, false, true}}) {
        ASSERT_TRUE(Click(1011, 10, c.type)) << c.type;
        EXPECT_EQ(Probe().Shown<&P::m_goTabButtons>(), c.tabs) << c.type;
        EXPECT_EQ(Probe().Shown<&P::m_lbMaxLvCatalog>(), c.catalogCaption) << c.type;
        EXPECT_EQ(Probe().Text<&P::labelCarLv>(), "10") << c.type;
        EXPECT_EQ(Probe().Text<&P::labelCarAttrib>(), "ONROAD") << c.type;
        // Closed between cases, so that the next Click can only succeed by opening the pop-up
        // again.
        Close();
    }
}

TEST_F(CarInfoPopupTest, TheAccelerationTypeGoesToTheLargestAndTopSpeedTruncatesInMiles) {
    ASSERT_TRUE(m_Shown);
    struct Case {
        int16_t carNo;
        int32_t accel1, accel2, accel3;
        const char* type;
    };
    // Ties go to the earlier type: 10, 30, 30 gives the second and 30, 10, 30 the first. The third
    // wins only when it is larger than both others.
    const Case cases[] = {{1011, 10, 30, 30, "ACCELTYPE_INFO2"},
                          {1021, 30, 10, 30, "ACCELTYPE_INFO1"},
                          {1031, 10, 10, 30, "ACCELTYPE_INFO3"}};
    // The cast relies on the component named in the call being the type cast to, so the two must
    // be changed together.
    auto* settings = reinterpret_cast<GameSettings*>(
        m_Scene.Lobby().AddObject("Setting", {"GameSettings"}, kStartupAssemblyName));
    ASSERT_NE(settings, nullptr);
    settings->MPH = true;
    for (const Case& c : cases) {
        TableCar(c.carNo, {}, {10}, {{10, {{449, 1500}, {444, c.accel1}, {445, c.accel2}, {446, c.accel3}}}});
        // Level 0 stands for the car's maximum level. The only stat row is the one at level 10,
        // and the speed expected below comes from it.
        ASSERT_TRUE(Click(c.carNo, 0, T::DEFAULT)) << c.carNo;
        EXPECT_EQ(Probe().Text<&P::labelAccelerateType>(), c.type) << c.carNo;
        EXPECT_EQ(Spec(1), "77") << "1500 x 0.62137 / 12 = 77.67";
        // The bar takes the tabled 1500 over 3500, about 0.43, so the miles setting changes the
        // label and leaves the bar alone.
        EXPECT_NEAR(Bar(1), 1500.0f / 3500.0f, 1e-5) << "the bar stays in kilometres";
        Close();
    }
}

// A grade without a badge, a car without over-limit stages or a level the stat table lacks.
TEST_F(CarInfoPopupTest, ACarTheTablesCannotFullyShowStillOpensAndCloses) {
    ASSERT_TRUE(m_Shown);
    TableCar(7011, {}, {10}, {{10, {{449, 1200}}}});
    TableCar(1041, {}, {}, {{5, {{449, 1200}}}});
    TableCar(1051, {}, {10}, {{10, {{449, 1200}}}});
    struct Case {
        int16_t carNo;
        int16_t carLv;
        const char* maxLv;
        float levelBar;
        const char* speed;
    };
    // Car 7011 has its cap and its stat row, so level 10 of 10 fills the bar and 1200 / 12 gives
    // 100. Car 1041 has no caps, so the maximum is blank and the bar stays at 0, though the speed
    // is still found. Car 1051 at level 7 of 10 fills 0.7 of the bar, but its only stat row is for
    // level 10, so the speed is blank.
    for (const Case c : {Case{7011, 10, "10", 1.0f, "100"}, Case{1041, 5, "", 0.0f, "100"},
                         Case{1051, 7, "10", 0.7f, ""}}) {
        ASSERT_TRUE(Click(c.carNo, c.carLv, T::DEFAULT)) << c.carNo;
        for (UISprite* badge : *Popup()->spriteGrade)
            EXPECT_EQ(OrvexEngine::ScriptBehaviour(badge).gameObject().activeSelf(),
                      badge == Popup()->spriteGrade->begin()[c.carNo / 1000 - 1] && c.carNo < 7000)
                << c.carNo;
        EXPECT_EQ(Spec(0), c.maxLv) << c.carNo;
        EXPECT_FLOAT_EQ(Bar(0), c.levelBar) << c.carNo;
        EXPECT_EQ(Spec(1), c.speed) << c.carNo;
        EXPECT_TRUE(Popup()->clickEnable) << c.carNo;
        // Closes by the back key, where the other tests use the close button's action.
        Popup()->OnBackKey();
        EXPECT_FALSE(Probe().Shown<&P::goCarInfo>()) << c.carNo;
    }
}

} // namespace car_info_popup_tests
} // namespace Game
