// Assets/garage/Tests/GarageScreenTests.cpp
// The garage screen as a whole, in the main scene the content builder makes: its opening in both
// modes, its subscriptions, the gacha over it, its leaving and its request errors.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/kit/Delegate.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/shop/GachaOpenerView.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Game {
namespace {

using C = GarageUIManager;

// The subscriptions a player's presses and the garage's requests reach it by: the back key, the
// common pop-up, a data manager's error and the shop's close; the lobby below may hold its own.
struct Subscriptions {
    // Handler counts of four events at one moment. Tests take them once with the garage open and
    // compare later counts with those, not with fixed numbers.
    int32_t backKey;
    int32_t popup;
    int32_t garageErrors;
    int32_t shopClose;

    // Compares all four counts, so one event left subscribed is enough to fail a test.
    bool operator==(const Subscriptions&) const = default;
    // What should remain when `count` subscribers leave every event: {2, 3, 1, 2} less 1 is {1, 2,
    // 0, 1}.
    Subscriptions Less(int32_t count) const {
        return {backKey - count, popup - count, garageErrors - count, shopClose - count};
    }
};

// Reads the garage's static managers without a null check, so a garage must have opened in the
// current scene first. It still works after that garage is destroyed, as the managers stay.
Subscriptions Count() {
    return {PopupReading::Handlers(BackKeyEventHandler::GetInstance()->onBackKeyEvent),
            PopupReading::Handlers(C::popupUIManager->pushSinglePopupBtn),
            PopupReading::Handlers(C::garageDataManager->errorResult),
            PopupReading::Handlers(C::shopUIManager->shopCloseButtnClicked)};
}

// GoogleTest finds this through the type's namespace and prints the four counts when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Subscriptions& s) {
    return out << "{" << s.backKey << ", " << s.popup << ", " << s.garageErrors << ", " << s.shopClose << "}";
}

TEST(GarageScreen, OpensFromTheLobbysGarageButtonWithEveryDescribedWidget) {
    GarageScene scene;
    // Made after the scene and before the opening, so the text searched below comes from the
    // garage's opening and not from building its prefab.
    const Orvex::ConsoleCapture console;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_MAIN);
    EXPECT_TRUE(scene.Probe().Shown<&C::panelGarage>());
    EXPECT_EQ(console.GetText().find("no object at"), std::string::npos) << console.GetText();
    // The atlas its name tells the garage by, with the garage's own sprites.
    ASSERT_NE(garage->atlasGarageV2, nullptr);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(OrvexEngine::ScriptBehaviour(garage->atlasGarageV2).name()), "DualGarageV2Atlas");
    for (const char* sprite : {"popup_c0", "grge_sell_ok", "comm_trac_m_info6", "card_special"})
        EXPECT_TRUE(garage->atlasGarageV2->GetSprite(Orvex::ManagedStringFromUTF8(sprite))) << sprite;
}

// The lobby's notice banner goes with the lobby the garage takes the place of: no notice slides over
// the garage's head.
TEST(GarageScreen, TheLobbysNoticeBannerLeavesWithTheLobby) {
    GarageScene scene;
    // Reads activeInHierarchy, so a banner under a hidden parent counts as not shown, and so does
    // a missing one.
    const auto bannerShown = [&] {
        const OrvexEngine::GameObject banner = scene.Lobby().Find("Panel-RealTimeNotification");
        return banner && banner.activeInHierarchy();
    };
    bool shownInTheLobby = false;
    // The banner is sampled just before the button press. Without this, its absence later would
    // prove nothing, since it might not have been there at all.
    ASSERT_NE(scene.OpenFromLobby([&] { shownInTheLobby = bannerShown(); }), nullptr);
    EXPECT_TRUE(shownInTheLobby) << "the lobby shows no banner";
    // The lobby goes once the garage has its cars.
    EXPECT_TRUE(scene.RunUntil([&] { return !bannerShown(); })) << "the banner stands over the garage";
    EXPECT_TRUE(scene.Probe().Shown<&C::panelGarage>());
}

// The described pictures of the description and the descriptions nested in it at the screen's own
// root, which the garage's are.
void DescribedPictures(const ScreenDescription& screen, std::vector<std::string>& paths) {
    // A widget is known as a picture by the address of its class function, so no object has to be
    // made to tell its type. Its path is kept as written, relative to the screen's root.
    for (const ScreenWidget& widget : screen.widgets)
        if (widget.widgetClass == &ManagedClassFor<UITexture*>)
            paths.push_back(widget.path);
    // Only descriptions nested at an empty path are followed, because their widgets' paths already
    // start at the garage's root and can be given to the probe unchanged. A nested description may
    // nest others, hence the recursion.
    for (const ScreenNested& nested : screen.nested)
        if (*nested.path == 0)
            DescribedPictures(*nested.description, paths);
}

// Every picture the garage fills (the cars of the tuning, the race menu, the evolution and the
// build's summary, a card's parts icon, the compound's cards) stands at a size of its own: of no
// size, it draws nothing whatever texture it is given.
TEST(GarageScreen, EveryPictureItFillsHasASize) {
    GarageScene scene;
    ASSERT_NE(scene.OpenFromLobby(), nullptr);
    std::vector<std::string> paths;
    DescribedPictures(kGarageUIScreen, paths);
    // Keeps the loop below from passing on an empty or shortened list, should the descriptions
    // stop yielding their pictures.
    ASSERT_GE(paths.size(), 9u);
    const ScreenProbe probe = scene.Probe();
    for (const std::string& path : paths) {
        const OrvexEngine::GameObject part = probe.PartAt(path.c_str());
        const UITexture* picture = part ? part.GetComponent<UITexture>() : nullptr;
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_GT(picture->width, 0) << path;
        EXPECT_GT(picture->height, 0) << path;
    }
}

// The card list's row spans the window beside the car data: the car data reads over it, and a
// card's effects stand over both.
TEST(GarageScreen, TheCarDataAndTheEffectsDrawOverTheCardList) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    // A higher panel depth draws later and so on top. An object without a panel reads as -1000.
    const auto depthOf = [](const OrvexEngine::GameObject& object) {
        const UIPanel* panel = object ? object.GetComponent<UIPanel>() : nullptr;
        return panel != nullptr ? panel->depth : -1000;
    };
    const int32_t list = depthOf(OrvexEngine::ScriptBehaviour(garage->panelPlayerCardScrollView).gameObject());
    const int32_t carData = depthOf(garage->uiGarageCarInfo);
    const int32_t effects = depthOf(OrvexEngine::ScriptBehaviour(garage->panelEffect).gameObject());
    // Strict on both steps: equal depths would leave the drawing order open. Together the two
    // checks also place the effects above the list.
    EXPECT_GT(carData, list);
    EXPECT_GT(effects, carData);
}

TEST(GarageScreen, GarageModeShowsTheCoinsAndTracksTheFirstEntryOnlyBeforeTheTutorial) {
    // Step 0 is a player who has not begun the tutorial and step 2 one who has; everything but the
    // tracked first entry is expected to be the same for both. Each gets a scene of its own.
    for (const int32_t tutorial : {0, 2}) {
        GarageScene scene;
        scene.Lobby().Player().coins = 1234567;
        // The lobby plays its own tutorial at other steps: the step is the garage's from its press.
        GarageUIManager* garage = scene.OpenFromLobby([tutorial] { DataManager::GetStore()->tutorial = tutorial; });
        ASSERT_NE(garage, nullptr);
        const ScreenProbe probe = scene.Probe();
        EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_MAIN);
        EXPECT_EQ(probe.Text<&C::labelPlayerCoin>(), "1,234,567");
        EXPECT_TRUE(probe.Shown<&C::panelGarage>());
        EXPECT_FALSE(probe.Shown<&C::panelRaceCar>());
        EXPECT_TRUE(probe.Shown<&C::panelBottom>());
        EXPECT_TRUE(probe.PartAt("Panel-Bottom/UI-Default").activeSelf());
        // The place is compared exactly, with no tolerance, so a layout change of the car type
        // icons shows up here.
        const OrvexEngine::Vector3 carType = probe.PartAt("Panel-Bottom/UI-CarType").transform().localPosition();
        EXPECT_EQ(carType.x, 178.0f);
        EXPECT_EQ(carType.y, 20.0f);
        // True is expected for step 0 and false for step 2. As step 2 runs second, the tracker's
        // record must also start anew with each scene.
        EXPECT_EQ(Party::PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_GARAGE_ENTER), tutorial == 0)
            << "tutorial " << tutorial;
    }
}

// The bottom bar's tune button opens tuning only for a selected car, and its card-list tab only from
// the main view, never over another view.
TEST(GarageScreen, TheBottomBarOpensTuningOrTheCardListFromTheMainViewOnly) {
    {
        GarageScene scene;
        GarageUIManager* garage = scene.OpenFromLobby();
        ASSERT_NE(garage, nullptr);
        const ScreenProbe probe = scene.Probe();
        // OpenFromLobby returns as soon as the garage stands; these frames let the first press be
        // taken.
        scene.RunFrames(2);
        // Car 0 means none selected. The press itself must still be taken, so the unchanged state
        // shows that the method turned it down and not that the button was blocked.
        garage->mSelectCarNo = 0;
        ASSERT_TRUE(probe.PressButton<&C::TuningCar>());
        scene.RunFrames(2);
        EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_MAIN) << "tuning without a selected car";
        // A car below its cap, which the tuning view opens for.
        GarageTables::HoldCar(*DataManager::GetStore(), 1011, {{324, 1}, {325, 10}});
        garage->mSelectCarNo = 1011;
        ASSERT_TRUE(probe.PressButton<&C::TuningCar>());
        scene.RunFrames(2);
        EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING);
        EXPECT_TRUE(probe.Shown<&C::panelTuning>());
        EXPECT_FALSE(probe.Shown<&C::panelGarage>());
        // The bar stays in the tuning view and its card-list button takes the press, but the
        // method acts only in the main view, so neither the state nor the panel changes.
        ASSERT_TRUE(probe.PressButton<&C::InitCardList>());
        scene.RunFrames(2);
        EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING);
        EXPECT_FALSE(probe.Shown<&C::panelCardList>());
    }
    // The first scene ended with its block. Two scenes must not stand at once, because they would
    // share the garage's statics and the game mode.
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    const ScreenProbe probe = scene.Probe();
    scene.RunFrames(2);
    ASSERT_TRUE(probe.PressButton<&C::InitCardList>());
    scene.RunFrames(2);
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_CARD_LIST);
    EXPECT_TRUE(probe.Shown<&C::panelCardList>());
    EXPECT_FALSE(probe.Shown<&C::panelGarage>());
}

// Each view shows the buttons it acts with and none of another view's: the bar's buttons stand in
// the garage view, the race view and the card list's tabs, the card's compound and build buttons
// only in the card list, the evolve buttons only in the garage view; the race view and the tuning
// view show neither over their own start buttons.
TEST(GarageScreen, EachViewShowsOnlyTheButtonsItActsWith) {
    const char* const bar[] = {"Panel-Bottom/UI-Default/Button-Sort",
                               "Panel-Bottom/UI-Default/Button-Gasoline", "Panel-Bottom/UI-Default/Button-Tuning",
                               "Panel-Bottom/UI-Default/Button-CardList"};
    const char* const cardButtons[] = {"UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard",
                                       "UI-GarageCarInfo/UI-HaveCard/Button-MakeCar"};
    const char* const evolve[] = {"Panel-Garage/Button-Evolve"};
    // What one view is expected to show. Each flag covers its whole group of buttons, true for all
    // shown and false for all hidden, and ownButton is one that must be there in any case.
    struct Case {
        const char* view;
        bool title;
        bool bar;
        bool cardButtons;
        bool evolve;
        const char* ownButton;
    };
    // Checks hidden groups as strictly as shown ones, so a button left over from the view before
    // fails just as a missing one does. The view's name tells the failures apart.
    const auto expect = [&](const ScreenProbe& probe, const Case& c) {
        EXPECT_EQ(probe.Shown<&C::btnTitleCar>(), c.title) << c.view << ": the title-car toggle";
        for (const char* path : bar)
            EXPECT_EQ(probe.PartShown(path), c.bar) << c.view << ": " << path;
        for (const char* path : cardButtons)
            EXPECT_EQ(probe.PartShown(path), c.cardButtons) << c.view << ": " << path;
        for (const char* path : evolve)
            EXPECT_EQ(probe.PartShown(path), c.evolve) << c.view << ": " << path;
        EXPECT_TRUE(probe.PartShown(c.ownButton)) << c.view << ": " << c.ownButton;
    };
    {
        // The race view gets a scene in its own block, gone before the garage-mode scene below is
        // made.
        GarageScene scene;
        ASSERT_NE(scene.OpenInRace(GameManager::RACE_MISSION), nullptr);
        scene.RunFrames(2);
        expect(scene.Probe(), {"race view", true, true, false, false, "Panel-RaceCar/Button-Start"});
    }
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    const ScreenProbe probe = scene.Probe();
    scene.RunFrames(2);
    expect(probe, {"garage view", true, true, false, true, "Panel-Garage/Button-Evolve"});
    ASSERT_TRUE(probe.PressButton<&C::InitCardList>());
    scene.RunFrames(2);
    ASSERT_EQ(garage->mGarageState, C::STATE_GARAGE_CARD_LIST);
    // In the card list the bar and the title toggle go and the two card buttons come, the reverse
    // of the garage view apart from the evolve button, which goes too.
    expect(probe, {"card list", false, false, true, false, "Panel-CardList/Button-Back"});
    ASSERT_TRUE(probe.PressPart("Panel-CardList/Button-Back"));
    scene.RunFrames(2);
    ASSERT_EQ(garage->mGarageState, C::STATE_GARAGE_MAIN);
    // The expectations match the first visit, so leaving the list has to bring back all that it
    // hid and hide all that it showed.
    expect(probe, {"garage view after the card list", true, true, false, true, "Panel-Garage/Button-Evolve"});
    // The car is given after the opening and selected by hand, since tuning opens only for a
    // selected car the player holds below its cap.
    GarageTables::HoldCar(*DataManager::GetStore(), 1011, {{324, 1}, {325, 10}});
    garage->mSelectCarNo = 1011;
    ASSERT_TRUE(probe.PressButton<&C::TuningCar>());
    scene.RunFrames(2);
    ASSERT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING);
    // Tuning keeps the bar but drops the title toggle and the evolve button.
    expect(probe, {"tuning view", false, true, false, false, "Panel-Tuning/Button-Start"});
    EXPECT_TRUE(probe.PartShown("Panel-Tuning/Button-CardList"));
}

// A drawn widget's box in the garage's space, its place and its size round it.
struct DrawnBox {
    // Edges in the garage's own units, so boxes of widgets under different parents can be compared
    // directly.
    float minX, minY, maxX, maxY;
    // The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to
    // 10 and one from 10 to 20 stand apart. They must cross on both axes to count.
    bool Overlaps(const DrawnBox& other) const {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
};

// Takes the widget's place as its centre and its size unscaled: at (100, 50) with width 40 and
// height 20 the box is {80, 40, 120, 60}. `drawn` must be a live object.
DrawnBox BoxOf(GarageUIManager& garage, const OrvexEngine::GameObject& drawn) {
    const UIWidget* widget = drawn.GetComponent<UIWidget>();
    EXPECT_NE(widget, nullptr);
    // ASSERT_NE needs a void function, so a missing widget is recorded as a failure and an empty
    // box at the origin is returned.
    if (widget == nullptr)
        return {};
    // Goes through world space, as the widget's local position would be relative to its own parent
    // and not to the garage.
    const OrvexEngine::Vector3 at = OrvexEngine::ScriptBehaviour(&garage).transform().InverseTransformPoint(drawn.transform().position());
    // Divides by 2.0f because the sizes are whole numbers: a width of 41 gives 20.5 on either
    // side, where integer division would lose half a unit.
    return {at.x - widget->width / 2.0f, at.y - widget->height / 2.0f, at.x + widget->width / 2.0f,
            at.y + widget->height / 2.0f};
}

// A button's ground, which its touch area matches.
DrawnBox ButtonBox(GarageUIManager& garage, const ScreenProbe& probe, const char* button) {
    // The box comes from the "Sprite_bg" child, so a button without a child of that name fails in
    // BoxOf.
    return BoxOf(garage, UITools::FindChild(probe.PartAt(button), "Sprite_bg"));
}

// The bar's car type icons and their match marks, where the garage view keeps them, stand clear of
// the bar's buttons.
TEST(GarageScreen, TheBarsCarTypeIconsCoverNoButton) {
    const char* const icons[] = {"Panel-Bottom/UI-CarType/Sprite-Type0", "Panel-Bottom/UI-CarType/Sprite-Type1",
                                 "Panel-Bottom/UI-CarType/Checkmark1", "Panel-Bottom/UI-CarType/Checkmark2"};
    const char* const bar[] = {"Panel-Bottom/UI-Default/Button-Sort", "Panel-Bottom/UI-Default/Button-Gasoline",
                               "Panel-Bottom/UI-Default/Button-Tuning", "Panel-Bottom/UI-Default/Button-CardList"};
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    scene.RunFrames(2);
    const ScreenProbe probe = scene.Probe();
    // Sixteen pairs, each icon against each button; the message names the pair that collides.
    for (const char* icon : icons)
        for (const char* button : bar)
            EXPECT_FALSE(BoxOf(*garage, probe.PartAt(icon)).Overlaps(ButtonBox(*garage, probe, button)))
                << icon << " over " << button;
}

// Each statistic's tuning gain stands in its row, left of the row's bar.
TEST(GarageScreen, TheTuningGainsStandInTheirStatisticsRows) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    const ScreenProbe probe = scene.Probe();
    // Pairs each gain icon with the bar of its row. The numbers in the names do not line up:
    // UpIcon0 belongs to Slider-Info1 and UpIcon1 to Slider-Info2.
    const struct {
        const char* icon;
        const char* bar;
    } rows[] = {{"UI-GarageCarInfo/UpIcon0", "UI-GarageCarInfo/Slider-Info1"},
                {"UI-GarageCarInfo/UpIcon1", "UI-GarageCarInfo/Slider-Info2"},
                {"UI-GarageCarInfo/UpIcon2", "UI-GarageCarInfo/Slider-Cornering"},
                {"UI-GarageCarInfo/UpIcon3", "UI-GarageCarInfo/Slider-Accel"}};
    for (const auto& row : rows) {
        const DrawnBox icon = BoxOf(*garage, probe.PartAt(row.icon));
        const DrawnBox bar = BoxOf(*garage, UITools::FindChild(probe.PartAt(row.bar), "Background"));
        // The icon need not be level with the bar, only reach across its middle: a bar from 10 to
        // 30 has its middle at 20, which an icon from 12 to 28 covers.
        const float middle = (bar.minY + bar.maxY) / 2;
        EXPECT_TRUE(icon.minY < middle && middle < icon.maxY) << row.icon << " from " << icon.minY << " to " << icon.maxY
                                                              << ", its bar's middle at " << middle;
        // The icon's right edge may touch the bar's left edge but not pass it.
        EXPECT_LE(icon.maxX, bar.minX) << row.icon << " left of " << row.bar;
    }
}

// The tuning view's car picture, which its icon fills once it has come, has a size to be seen
// under the car's badges and over-limit marks and above its level, clear of them all.
TEST(GarageScreen, TheTuningViewsCarPictureStandsUnderItsBadges) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    // Held and selected before the press, as without a car the tuning view would not open and its
    // picture could not be measured.
    GarageTables::HoldCar(*DataManager::GetStore(), 1011, {{324, 1}, {325, 10}});
    garage->mSelectCarNo = 1011;
    const ScreenProbe probe = scene.Probe();
    ASSERT_TRUE(probe.PressButton<&C::TuningCar>());
    scene.RunFrames(2);
    const DrawnBox picture = BoxOf(*garage, probe.Find<&C::textureTuningCar>());
    // A smallest size is asked for, since a picture of no size would pass the overlap checks below
    // almost anywhere.
    EXPECT_GE(picture.maxX - picture.minX, 100.0f) << "the picture is too narrow to see";
    EXPECT_GE(picture.maxY - picture.minY, 50.0f) << "the picture is too low to see";
    const char* const beside[] = {"Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UniqueIcon",
                                  "Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/Grade",
                                  "Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1/Background",
                                  "Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3/Background",
                                  "Panel-Tuning/Label-CarLvl"};
    for (const char* part : beside) {
        // Looked up from the garage's root by full path. A part that is not found stops the test
        // here, before BoxOf would read a component from it.
        const OrvexEngine::GameObject drawn = UITools::FindChild(OrvexEngine::ScriptBehaviour(garage).gameObject(), part);
        ASSERT_TRUE(drawn) << part;
        EXPECT_FALSE(picture.Overlaps(BoxOf(*garage, drawn))) << "the picture under " << part;
    }
}

// The race view's car menu keeps its buttons apart.
TEST(GarageScreen, TheCarMenusButtonsStandApart) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_PRACTICE);
    ASSERT_NE(garage, nullptr);
    // The menu is for the selected car and needs input free. Both are set by hand, so the test
    // does not depend on which cars the race list holds or when it completes.
    garage->mSelectCarNo = 1011;
    garage->mIsEnableKey = true;
    ASSERT_TRUE(scene.PressButton<&C::OpenGarageMenuInRace>());
    const ScreenProbe probe = scene.Probe();
    ASSERT_TRUE(probe.Shown<&C::panelGarageInRace>());
    const char* const menu[] = {"Panel-GarageInRace/Button-Tuning", "Panel-GarageInRace/Button-OverLimit",
                                "Panel-GarageInRace/Button-Break", "Panel-GarageInRace/Button-Evolve",
                                "Panel-GarageInRace/Button-Gasoline", "Panel-GarageInRace/Button-Close"};
    // Goes through every ordered pair, so two different buttons are compared twice. Comparing the
    // pointers is enough to skip a button against itself, as both come from the same array.
    for (const char* one : menu)
        for (const char* other : menu)
            EXPECT_TRUE(one == other || !ButtonBox(*garage, probe, one).Overlaps(ButtonBox(*garage, probe, other)))
                << one << " over " << other;
}

TEST(GarageScreen, RaceModeShowsTheRaceViewForAMissionAndAPractice) {
    // OpenInRace prepares the two modes differently, with a race number for the mission and a
    // manager object for the practice, yet both must end in the same view.
    for (const GameManager::RaceMode mode : {GameManager::RACE_MISSION, GameManager::RACE_PRACTICE}) {
        GarageScene scene;
        scene.Lobby().Player().coins = 5000;
        GarageUIManager* garage = scene.OpenInRace(mode);
        ASSERT_NE(garage, nullptr);
        const ScreenProbe probe = scene.Probe();
        EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_RACE) << mode;
        EXPECT_TRUE(probe.Shown<&C::panelRaceCar>());
        EXPECT_FALSE(probe.Shown<&C::panelGarage>());
        // The race view has a coin label of its own, separate from the garage view's; 5000 is
        // shown with a thousands separator.
        EXPECT_EQ(probe.Text<&C::labelPlayerCoinRace>(), "5,000");
    }
}

TEST(GarageScreen, TheTutorialStepsOpenTheirOverlayAtTheirComment) {
    // tutorial is the step stored before the garage opens, and tutorialIndex the comment its
    // overlay should start at.
    struct Case {
        bool race;
        int32_t tutorial;
        int32_t tutorialIndex;
    };
    // Step 3 starts at comment 110 in the garage and in a race alike, while step 1 starts at 128
    // in a race.
    for (const Case c : {Case{false, 3, 110}, Case{true, 3, 110}, Case{true, 1, 128}}) {
        GarageScene scene;
        // Passed as `prepare`, so the step is set after the lobby has opened and just before the
        // garage does.
        const auto step = [&c] { DataManager::GetStore()->tutorial = c.tutorial; };
        GarageUIManager* garage = c.race ? scene.OpenInRace(GameManager::RACE_MISSION, step) : scene.OpenFromLobby(step);
        ASSERT_NE(garage, nullptr);
        EXPECT_TRUE(scene.Probe().Shown<&C::panelTutorial>()) << c.tutorial;
        EXPECT_EQ(GameManager::tutorialIndex, c.tutorialIndex) << c.tutorial;
        // The overlay opens with its own input lock on, apart from the garage's mIsEnableKey.
        EXPECT_FALSE(garage->mIsTutorialEnableKey);
        // The comment's text comes some frames after the overlay, so it is awaited and not read at
        // once.
        EXPECT_TRUE(scene.RunUntil([&] { return !scene.Probe().Text<&C::labelTutorial>().empty(); }))
            << "the comment is written, " << c.tutorial;
    }
}

TEST(GarageScreen, TheLocalTwoDeviceMatchTurnsTheBackAndGarageButtonsOff) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_BLUETOOTH);
    ASSERT_NE(garage, nullptr);
    EXPECT_FALSE(scene.Probe().Shown<&C::m_goManageCarButton>());
    // The two buttons are turned off in different ways: the garage button is hidden, while the
    // back button loses its collider's press. Visibility alone would not tell for this one.
    const OrvexEngine::Collider back = garage->m_goBackButton.GetComponent<OrvexEngine::Collider>();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back.enabled()) << "the back button takes no press";
}

TEST(GarageScreen, SubscribesOnceAndGivesUpWhileTheGachaCoversItAndWhenItLeaves) {
    GarageScene scene;
    // Both screens must be among the resources before the garage asks for them, or the loads
    // awaited below would find nothing to copy.
    scene.AddScreen("UIGacha", "Gacha");
    scene.AddScreen("UIMission", "Mission");
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    const Subscriptions open = Count();
    // The garage is the one listener of its data manager's errors, so this count can be fixed; the
    // others are judged by how they change from `open`.
    EXPECT_EQ(open.garageErrors, 1);
    // Resuming a garage that was not suspended must add no handlers, so it has to notice that it
    // is subscribed already.
    garage->ResumeDetailView();
    EXPECT_EQ(Count(), open) << "a second subscription would answer each event twice";

    // The empty buy slot's tap, as the list hands it on once the list is complete.
    garage->mIsEnableKey = true;
    // Called directly and not through a press. It locks input and loads the gacha over the garage,
    // which stays in the scene but gives up one handler on every counted event.
    garage->OpenGachaView();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Loaded("Gacha"); }));
    EXPECT_EQ(Count(), open.Less(1));
    EXPECT_FALSE(garage->mIsEnableKey);
    // The gacha screen reaches the garage through the shop's door.
    GachaOpenerView& opener = *FindGachaOpener("DualGarage(Clone)");
    // Suspending hides the garage and marks the collection as opened from it; resuming undoes both
    // and subscribes again, bringing the counts back to exactly what they were.
    opener.SuspendView();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(garage).gameObject().activeSelf());
    EXPECT_TRUE(GarageDataManager::isCollectionFromGarage);
    opener.ResumeView();
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(garage).gameObject().activeSelf());
    EXPECT_FALSE(GarageDataManager::isCollectionFromGarage);
    EXPECT_EQ(Count(), open);

    // Outside a race the default path decides where the garage leaves for, here the mission screen
    // registered above.
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MISSION;
    // CloseUI is a coroutine, so leaving takes frames; the wait below ends when the next screen's
    // copy appears.
    OrvexEngine::ScriptBehaviour(garage).StartCoroutine(garage->CloseUI(nullptr, nullptr).ToManagedObject());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Loaded("Mission"); }));
    EXPECT_EQ(Count(), open.Less(1));
    // The state is back at the value that WaitForGarage takes for a garage that does not stand.
    EXPECT_EQ(garage->mGarageState, C::STATE_NONE);
}

TEST(GarageScreen, AGarageDestroyedWithoutLeavingHearsNoMoreEvents) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    const Subscriptions open = Count();
    // Destroys the garage at once, without CloseUI, so its teardown alone has to unsubscribe.
    // `garage` must not be used after this line; Count reads only the managers.
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(garage).gameObject());
    EXPECT_EQ(Count(), open.Less(1)) << "the managers outlive the screen";
}

TEST(GarageScreen, TheBuySlotTapTheTutorialRefusesLeavesTheScreenUsable) {
    GarageScene scene;
    scene.AddScreen("UIGacha", "Gacha");
    GarageUIManager* garage = scene.OpenFromLobby([] { DataManager::GetStore()->tutorial = 1; });
    ASSERT_NE(garage, nullptr);
    // Input as the tutorial has it while waiting for one certain tap: the garage's own lock open,
    // the tutorial's shut.
    garage->mIsEnableKey = true;
    garage->mIsTutorialEnableKey = false;
    const Subscriptions open = Count();
    garage->OpenGachaView();
    // Something that must not happen cannot be awaited, so a few frames are run to give a load the
    // chance to show.
    scene.RunFrames(3);
    EXPECT_TRUE(garage->mIsEnableKey) << "the lock stays free for the tap the tutorial waits for";
    EXPECT_FALSE(scene.Loaded("Gacha"));
    // The refusal has to come before the garage unsubscribes, or it would stay on screen deaf to
    // the back key and the pop-ups.
    EXPECT_EQ(Count(), open);
}

TEST(GarageScreen, AfterTheMainSceneLoadsAgainTheGarageHearsTheNewPopupAndShop) {
    GarageScene scene;
    // This first opening fills the static manager pointers with the first main scene's objects.
    // The reload replaces those objects, so the second opening has to look them up again.
    ASSERT_NE(scene.OpenFromLobby(), nullptr);
    GarageUIManager* garage = scene.OpenAgainAfterTheMainSceneReloads();
    ASSERT_NE(garage, nullptr);
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    const OrvexEngine::GameObject shop = OrvexEngine::GameObject::Find("Panel-Shop");
    ASSERT_TRUE(popup && shop);
    // Compared with the components found in the scene now, so a pointer kept from before the
    // reload fails.
    EXPECT_EQ(C::popupUIManager, popup.GetComponent<PopupUIManager>());
    EXPECT_EQ(C::shopUIManager, shop.GetComponent<ShopUIManager>());
    // Locked first, so that only the garage's handler on the new shop's event can open it again.
    garage->mIsEnableKey = false;
    InvokeIfSet(C::shopUIManager->shopCloseButtnClicked);
    EXPECT_TRUE(garage->mIsEnableKey) << "the shop's close gives input back";
}

// A car of the table with the road flags given (onroad_spec 472, offroad_spec 473, onroadrain_spec
// 474, offroadrain_spec 475), held by the player at level 1.
void HoldTableCar(int16_t carNo, std::initializer_list<int16_t> roads) {
    // The store must exist already, so this is called from `prepare` or later, once the lobby is
    // open.
    DataStore& store = *DataManager::GetStore();
    // Made only when missing, so a table the store already has keeps its other cars.
    if (store.carTableDic == nullptr)
        store.carTableDic = brask::protocol::game_car_table_info::New();
    auto model = brask::protocol::game_car_info::New();
    // Roads that are not listed stay unset on the model, which is what makes the car unsuited to
    // them.
    for (int16_t road : roads)
        model->SetPropTable(road, 1);
    store.carTableDic->SetCarTable(carNo, model);
    auto car = brask::protocol::player_car_info::New();
    car->SetPropTable(324, 1);
    store.playerCarDictionary.Set(carNo, car);
    // Appends, unlike the keyed entries above, so a second call for the same car would list it
    // twice.
    store.allCarList.push_back(carNo);
}

TEST(GarageScreen, TheRaceListSelectsTheFirstCarThatSuitsTheTrack) {
    // trackTypes is what the stage asks for, selected the car ResetList should settle on, and
    // noMatchingCar whether it had to settle for one that does not suit.
    struct Case {
        GameManager::RaceMode mode;
        std::vector<int32_t> trackTypes;
        int16_t selected;
        bool noMatchingCar;
    };
    const Case cases[] = {
        // The list runs by grade: the off-road 2011 first, then the on-road 1011.
        {GameManager::RACE_MISSION, {GarageDataManager::kOnRoad}, 1011, false},
        {GameManager::RACE_MISSION, {GarageDataManager::kOffRoad}, 2011, false},
        {GameManager::RACE_MISSION, {GarageDataManager::kOffRoadRain}, 2011, true},
        // The cup of grade 1 lists only its grade's cars.
        {GameManager::RACE_CHALLENGE, {GarageDataManager::kOffRoad}, 1011, true},
    };
    for (const Case& c : cases) {
        GarageScene scene;
        // Given just before the load, so the garage finds both cars as it builds its list.
        GarageUIManager* garage = scene.OpenInRace(c.mode, [] {
            HoldTableCar(2011, {473});
            HoldTableCar(1011, {472});
        });
        ASSERT_NE(garage, nullptr);
        // As the stage set-up leaves them for the list.
        garage->mTrackTypeList.Get() = c.trackTypes;
        garage->mChallengeLimitCarGrade = 1;
        // With no car selected, ResetList has to choose one itself instead of keeping the one
        // chosen at the opening.
        garage->mSelectCarNo = 0;
        garage->ResetList();
        // On the on-road track 2011 is passed over for 1011, though it comes first. In off-road
        // rain neither car has flag 475, so the first, 2011, is taken and marked as no match. In
        // the grade 1 cup only 1011 is listed, and it has just the on-road flag, so it is taken
        // and marked too.
        EXPECT_EQ(garage->mSelectCarNo, c.selected) << c.trackTypes.front() << " in " << c.mode;
        EXPECT_EQ(garage->mIsNoMachingCar, c.noMatchingCar) << c.trackTypes.front() << " in " << c.mode;
    }
}

TEST(GarageScreen, RentModeWithoutOwnersClearsTheCarAndGivesInputBack) {
    GarageScene scene;
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_CLAN_MISSION);
    ASSERT_NE(garage, nullptr);
    garage->mIsRentMode = true;
    // An owner left over from an earlier choice, which the reset must clear along with the owner's
    // panel shown below.
    garage->mSelectRentUserNo = 77;
    // Normally the list's completion frees input. With no owners no list is built, so ResetList
    // has to free it itself or the screen would stay locked.
    garage->mIsEnableKey = false;
    GarageWidgets::Show(garage->objRentOwnerInfo, true);
    garage->ResetList();
    EXPECT_EQ(garage->mSelectRentUserNo, 0);
    EXPECT_FALSE(scene.Probe().Shown<&C::objRentOwnerInfo>());
    EXPECT_TRUE(garage->mIsEnableKey) << "no list completion is awaited";
}

TEST(GarageScreen, LeavesForTheScreenOfTheRaceModeOrOfTheDefaultPath) {
    // race picks how the garage is opened. mode counts in a race and path outside one, and
    // modeAfter is the race mode expected once the next screen has loaded.
    struct Case {
        bool race;
        GameManager::RaceMode mode;
        GameManager::DefaultPath path;
        const char* bundle;
        const char* prefab;
        GameManager::RaceMode modeAfter;
    };
    // One row for each way out. The clan attack keeps its race mode for the screen it returns to,
    // while the clan record and the mission reset it to RACE_NONE.
    const Case cases[] = {
        {true, GameManager::RACE_CLAN_MATCH_ATTACK, GameManager::DEFAULT_PATH_MAIN, "UIClan", "ClanRace",
         GameManager::RACE_CLAN_MATCH_ATTACK},
        {true, GameManager::RACE_CLAN_MATCH_RECORD, GameManager::DEFAULT_PATH_MAIN, "UIClan", "PracticeRace",
         GameManager::RACE_NONE},
        {true, GameManager::RACE_MISSION, GameManager::DEFAULT_PATH_MAIN, "UIMission", "MissionStage",
         GameManager::RACE_NONE},
        {false, GameManager::RACE_NONE, GameManager::DEFAULT_PATH_PURCHASE, "PurchaseParts", "PurchaseParts",
         GameManager::RACE_NONE},
        {false, GameManager::RACE_NONE, GameManager::DEFAULT_PATH_MISSION, "UIMission", "Mission", GameManager::RACE_NONE},
    };
    for (const Case& c : cases) {
        GarageScene scene;
        // Only the expected screen is registered, so leaving for another one cannot satisfy the
        // wait below.
        scene.AddScreen(c.bundle, c.prefab);
        GarageUIManager* garage = c.race ? scene.OpenInRace(c.mode) : scene.OpenFromLobby();
        ASSERT_NE(garage, nullptr);
        // Set after the opening and before CloseUI, which reads it to choose the next screen.
        GameManager::mDefaultPath = c.path;
        OrvexEngine::ScriptBehaviour(garage).StartCoroutine(garage->CloseUI(nullptr, nullptr).ToManagedObject());
        EXPECT_TRUE(scene.RunUntil([&] { return scene.Loaded(c.prefab); })) << c.prefab;
        EXPECT_EQ(GameManager::mRaceMode, c.modeAfter) << c.prefab;
        // Input stays locked after leaving, so no further press can act on a garage that is on its
        // way out.
        EXPECT_FALSE(garage->mIsEnableKey);
    }
}

TEST(GarageScreen, AnEmptyClanGarageExplainsItselfWithoutAPopup) {
    GarageScene scene;
    // Stands before the garage opens and until the test ends, so the label can be compared with
    // the real sentence and not with its key.
    const ServedEnglishTexts english;
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_CLAN_MISSION);
    ASSERT_NE(garage, nullptr);
    // Raised by hand on the data manager's event, as if a request had failed; no answer from the
    // peer is needed.
    InvokeIfSet(C::garageDataManager->errorResult, 23510);
    const ScreenProbe probe = scene.Probe();
    // This code is handled within the screen: the message goes to the empty-list label, the rent
    // panel shows without an owner, and input is given back.
    EXPECT_FALSE(C::popupUIManager->isOpenPopup);
    EXPECT_EQ(probe.Text<&C::labelEmptyCar>(), english.Of("CLANGARAGE_EMPTYCLANCAR"));
    EXPECT_TRUE(probe.Shown<&C::objRentInfo>());
    EXPECT_FALSE(probe.Shown<&C::objRentOwnerInfo>());
    EXPECT_FALSE(probe.Shown<&C::btnTitleCar>());
    EXPECT_TRUE(garage->mIsEnableKey);
}

TEST(GarageScreen, RequestErrorsOpenTheirPopups) {
    // errorCodeText is the text served for "ERROR_CODE", type the kind of pop-up expected, and
    // shown its description.
    struct Case {
        int32_t code;
        const char* errorCodeText;
        int32_t type;
        const char* shown;
    };
    // The two 236xx codes have a pop-up type and text of their own and do not use the served
    // format. Other codes go into it, so "code {0}" with 22102 reads "code 22102".
    const Case cases[] = {
        {23601, "code {0}", Common::PopupType::POPUP_ERROR_EXPIRED_CO_MISSION, "COMISSION_POPUP_ENDMISSION"},
        {23602, "code {0}", Common::PopupType::POPUP_ERROR_EXPIRED_CO_MISSION, "COMISSION_POPUP_ENDMISSION"},
        {22102, "code {0}", Common::PopupType::POPUP_ERROR, "code 22102"},
        // A downloaded text that is no format shows as it stands.
        {22102, "code {0", Common::PopupType::POPUP_ERROR, "code {0"},
    };
    for (const Case& c : cases) {
        GarageScene scene;
        // Served before the garage opens, and it is the only text given, so the other labels show
        // their bare keys.
        scene.Lobby().Texts({{"ERROR_CODE", c.errorCodeText}});
        ASSERT_NE(scene.OpenFromLobby(), nullptr);
        // Raised on the shop's data manager and not the garage's, so the garage has to listen for
        // errors there as well.
        InvokeIfSet(C::shopDataManager->errorResult, c.code);
        PopupUIManager& popup = *C::popupUIManager;
        ASSERT_TRUE(PopupReading::SingleShown(popup)) << c.code;
        EXPECT_EQ(popup.mCurPopupType, c.type) << c.code;
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), c.shown) << c.code;
        EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kNormalCaption), "OK");
    }
}

} // namespace
} // namespace Game
