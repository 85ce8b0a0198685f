// Assets/garage/Tests/GarageCarListTests.cpp
// The garage's car lists on their grid under the kit's stepped clock, over the group prefab the
// content builder makes, with the cars written into the data store and their icons among the
// scene's resources: groups and slots, what a car item shows, the over-limit marks, the race,
// tutorial and rent lists with their track match, selection, the title crown and the gasoline bar.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/Tests/ReleasedDataManagers.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/Tests/CarListStage.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_car_list_tests {

using OrvexEngine::GameObject;
using namespace GarageTables;

// The first four number entries in a held car's properties, the last two entries in a car's table
// record. The split matters in Own, whose first list goes to HoldCar and whose second goes to
// TableCar. The rent test writes kLevel and kMaxLevel into its own records too.
constexpr int16_t kLevel = 324;
constexpr int16_t kMaxLevel = 325;
constexpr int16_t kGas = 724;
constexpr int16_t kMaxGas = 722;
constexpr int16_t kOnRoad = 472;
constexpr int16_t kOffRoad = 473;

// A base class rather than a call in the fixture's constructor: bases are built before members, so
// the scripts are registered by the time m_Scene and m_Stage are constructed.
struct GarageScreensRegistered {
    GarageScreensRegistered() { RegisterGarageScreenScripts(); }
};

// What one slot of a built list shows.
struct SlotView {
    GameObject item;

    GameObject Part(const char* path) const { return UITools::FindChild(item, path); }
    // A part under an inactive parent counts as hidden, whatever its own flag says. A path that
    // finds nothing also reads as hidden, so a false answer does not tell the two apart.
    bool Shown(const char* path) const {
        const GameObject part = Part(path);
        return part && part.activeInHierarchy();
    }
    // The sprite name is read whether or not the part is active. A missing sprite and an unnamed
    // one both give the empty string, which Mark turns into "empty".
    std::string Sprite(const char* path) const {
        UISprite* sprite = UITools::FindChildComponent<UISprite>(item, path);
        return sprite != nullptr && sprite->spriteName != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
    }
    std::string Text(const char* path) const {
        UILabel* label = UITools::FindChildComponent<UILabel>(item, path);
        return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "";
    }
    // The slot must exist and carry the component: the result is dereferenced without a check, as
    // in Selected, Gas and Icon.
    CardListItemTrigger& Trigger() const { return *item.GetComponent<CardListItemTrigger>(); }
    bool Selected() const { return UITools::FindChildComponent<UIToggle>(item, "Toggle")->get_value(); }
    float Gas() const { return UITools::FindChildComponent<UISlider>(item, "UI-CarInfo/Gas-Bar")->get_value(); }
    UITexture& Icon() const { return *UITools::FindChildComponent<UITexture>(item, "Texture_Icon"); }
    // Marks count from 1, while slots count from 0. Mark(2) looks at
    // UI-CarInfo/UI-OverLimit/OverLimit2: "hidden" if that object does not show, "empty" if its
    // Checkmark has no sprite name, otherwise the sprite's name.
    std::string Mark(int32_t k) const {
        const std::string path = "UI-CarInfo/UI-OverLimit/OverLimit" + std::to_string(k);
        if (!Shown(path.c_str()))
            return "hidden";
        const std::string check = Sprite((path + "/Checkmark").c_str());
        return check.empty() ? "empty" : check;
    }
};

// A test writes its cars with Own, lays the list out with Build and reads the result through Slot.
// Members are built in the order they are declared and destroyed in reverse, after the
// destructor's body has run.
class CarListTest : public testing::Test, protected GarageScreensRegistered {
protected:
    CarListTest() {
        // This is the manager that Icon adds textures to, so it has to be in the context before a
        // list is built. The context gets a bare pointer; m_Resources keeps the ownership.
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, m_Resources.get());
        m_Scene.AddObject("Store", {"DataManager"}, kDataNamespace, kDataAssemblyName);
        m_Scene.AddObject("AssetBundleManager", {"AssetBundleManager"}, "", kStartupAssemblyName);
        GameObject popup("Panel-Popup");
        // The ASSERT macros return from the function and cannot be used in a constructor, so the
        // failure is recorded without leaving it.
        if (m_Stage.List() == nullptr)
            ADD_FAILURE() << "the group prefab cannot be laid out";
        m_List = m_Stage.List();
        // The delegate keeps the counter's address, so it must not be raised after the fixture is
        // gone.
        int32_t* completed = &m_Completed;
        m_OnComplete = MakeDelegate<GarageScrollList::ScrollListComplete>([completed] { ++*completed; });
        m_Scene.RunFrame();
    }
    ~CarListTest() override {
        // The icons are assets: the scene's end leaves them.
        for (const OrvexEngine::Texture2D& icon : m_Icons)
            OrvexEngine::Object::DestroyImmediate(icon);
        // A test that never made the garage's data manager leaves the instance null, hence the
        // check. Finalize comes first because ReleaseInstance gives up the instance it is called
        // on.
        if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
            manager->Finalize();
        GarageDataManager::ReleaseInstance();
        // The list class holds this pointer in a static, which would otherwise carry the released
        // manager into the next test.
        GarageScrollList::garageDataManager = nullptr;
        // The player's manager outlives the scene and would read this scene's store in the next.
        ReleaseDataManagers();
        // Cleared before m_Resources is destroyed with the members, so the context is not left
        // pointing at a freed manager.
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
    }

    DataStore& Store() { return *DataManager::GetStore(); }
    // A car of the player with its table record (caps 10, 20, 30 give two possible steps) and icon.
    void Own(int16_t carNo, Properties properties, Properties table = {{kOnRoad, 1}}) {
        // The integer division drops the last digit to reach the normal form's number: 1232 / 10 *
        // 10 + 1 is 1231. A number ending in 2 is a special form and gets a table record of its
        // own below, but the icon is added under the normal number alone.
        TableCar(Store(), carNo / 10 * 10 + 1, table, {10, 20, 30});
        if (carNo % 10 == 2)
            TableCar(Store(), carNo, table, {10, 20, 30});
        HoldCar(Store(), carNo, properties);
        Icon(carNo / 10 * 10 + 1);
    }
    void Icon(int16_t iconNo) {
        OrvexEngine::Texture2D texture = OrvexEngine::Texture2D::New(4, 4);
        // The texture carries its number as its name, so a test can tell from a slot's material
        // which icon was loaded.
        texture.name(std::to_string(iconNo).c_str());
        // The manager gets a reference by instance id under a path such as caricon/1231. The
        // texture itself stays the fixture's to destroy, which is why it also goes into m_Icons.
        m_Resources->AddResource(("caricon/" + std::to_string(iconNo)).c_str(),
                                 Orvex::PPtr<Orvex::Object>(texture.GetInstanceID()));
        m_Icons.push_back(texture);
    }
    // To be called before the list is built. Without it m_Completed stays 0, whatever the list
    // raises.
    void Listen() { m_List->add_scrollListComplete(m_OnComplete); }
    void Build(const std::vector<int16_t>& cars) {
        // Reset here so that the count belongs to this build alone, even when a test builds
        // several times with one listener.
        m_Completed = 0;
        m_List->ShowCarScrollList(cars);
        m_Scene.RunFrame();
    }
    int32_t Groups() const { return UIList::Count(m_List->mScrollList); }
    // Slots are named CarItem0 to CarItem7 within their group, so the ninth car is Slot(1, 0).
    SlotView Slot(int32_t group, int32_t k) const {
        return {UITools::FindChild(UIList::At(m_List->mScrollList, group), ("CarItem" + std::to_string(k)).c_str())};
    }

    // Declared first so that it is destroyed last, after the scene and the stage that may still
    // refer to its assets.
    std::unique_ptr<Orvex::ResourceManager> m_Resources =
        std::make_unique<Orvex::ResourceManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    // The icons' materials find the kit's shader.
    UITests::UITestShader m_Shader;
    KitScene m_Scene{kGarageScreensAssemblyName, "", {kUIAssemblyName, kStartupAssemblyName, kDataAssemblyName}};
    CarListStage m_Stage;
    GarageScrollList* m_List = nullptr;
    GarageScrollList::ScrollListComplete* m_OnComplete = nullptr;
    std::vector<OrvexEngine::Texture2D> m_Icons;
    int32_t m_Completed = 0;
};

TEST_F(CarListTest, CarsFillGroupsOfEightAndTheRestAreBuySlots) {
    // Nine cars, 1011 to 1091 in steps of 10: one more than a group holds, and all normal forms,
    // since the numbers end in 1.
    for (int16_t carNo = 1011; carNo <= 1091; carNo += 10)
        Own(carNo, {{kLevel, 1}, {kMaxLevel, 10}});
    Listen();
    struct Case {
        size_t cars;
        int32_t groups;
    };
    const std::vector<int16_t> all = {1011, 1021, 1031, 1041, 1051, 1061, 1071, 1081, 1091};
    // No cars still give one group, made of buy slots. Eight fill a group without opening another.
    // The ninth opens a second, with 1091 in its first slot and seven buy slots after it.
    for (const Case& c : {Case{0, 1}, Case{8, 1}, Case{9, 2}}) {
        Build(std::vector<int16_t>(all.begin(), all.begin() + c.cars));
        // Fatal, because the loops below index the groups by this count.
        ASSERT_EQ(Groups(), c.groups) << c.cars << " cars";
        EXPECT_EQ(m_Completed, 1) << c.cars << " cars";
        for (int32_t group = 0; group < c.groups; ++group)
            for (int32_t k = 0; k < 8; ++k) {
                const SlotView slot = Slot(group, k);
                const size_t entry = group * 8 + k;
                const bool car = entry < c.cars;
                // A buy slot carries the number 1000 in place of a car's.
                EXPECT_EQ(slot.Trigger().selectedCarNo, car ? all[entry] : 1000) << c.cars << " cars, slot " << entry;
                EXPECT_EQ(slot.Shown("Btn-Buy"), !car) << c.cars << " cars, slot " << entry;
                EXPECT_EQ(slot.Shown("UI-CarInfo"), car) << c.cars << " cars, slot " << entry;
                // The player's own list names no owner; the rent list is where userNo is filled.
                EXPECT_EQ(slot.Trigger().userNo, -1);
            }
    }
}

// A label's text starts at its box's left edge: the level's box starts on the card, not past it.
TEST_F(CarListTest, TheLevelIsWrittenOnTheCard) {
    Own(2011, {{kLevel, 12}, {kMaxLevel, 20}, {kGas, 30}, {kMaxGas, 120}});
    Build({2011});
    const SlotView car = Slot(0, 0);
    UIWidget* level = UITools::FindChildComponent<UIWidget>(car.item, "UI-CarInfo/Label-Level");
    UIWidget* card = UITools::FindChildComponent<UIWidget>(car.item, "UI-CarInfo/CarDecoIcon");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(card, nullptr);
    // Both widgets are children of UI-CarInfo, so their local positions share an origin and can be
    // compared. Half the width is taken off the position because it is the widget's centre: at x
    // 10 and width 40 the left edge is -10.
    const auto left = [](UIWidget& widget) {
        return OrvexEngine::ScriptBehaviour(&widget).transform().localPosition().x - float(widget.width) / 2;
    };
    EXPECT_GE(left(*level), left(*card)) << "the level's text starts left of the card";
}

TEST_F(CarListTest, ASpecialFormShowsItsNormalIconBadgeGradeLevelGasAndCrown) {
    // The tank holds 30 of 120, so the bar must read 0.25. Own adds the icon as 1231, the name
    // expected below for 1232.
    Own(1232, {{kLevel, 5}, {kMaxLevel, 10}, {kGas, 30}, {kMaxGas, 120}});
    // A maximum of 0 makes the gas ratio 0 / 0; the bar has to read 0 for it.
    Own(2011, {{kLevel, 1}, {kMaxLevel, 10}, {kGas, 0}, {kMaxGas, 0}});
    // Set before Build, which puts the crown on while filling the slots; later changes go through
    // SetTitleCar.
    Store().titleCarNo = 2011;
    Listen();
    Build({1232, 2011});
    const SlotView special = Slot(0, 0);
    ASSERT_TRUE(special.Icon().material);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(special.Icon().material.mainTexture().name()), "1231");
    EXPECT_FLOAT_EQ(special.Icon().get_alpha(), 1.0f);
    EXPECT_EQ(special.Sprite("UI-CarInfo/UniqueCarIcon"), "grge_sell_count_wing_sp");
    EXPECT_EQ(special.Sprite("UI-CarInfo/Grade"), "popup_c0");
    EXPECT_EQ(special.Sprite("UI-CarInfo/CarDecoIcon"), "grge_sell_deco");
    EXPECT_EQ(special.Text("UI-CarInfo/Label-Level"), "5");
    EXPECT_FLOAT_EQ(special.Gas(), 0.25f);
    EXPECT_FALSE(special.Shown("UI-CarInfo/Crown"));
    EXPECT_FALSE(special.Shown("UI-CarInfo/Label-Match"));
    const SlotView title = Slot(0, 1);
    EXPECT_TRUE(title.Shown("UI-CarInfo/Crown"));
    EXPECT_EQ(title.Sprite("UI-CarInfo/UniqueCarIcon"), "grge_sell_count_wing_nm");
    EXPECT_EQ(title.Sprite("UI-CarInfo/Grade"), "popup_c1");
    EXPECT_FLOAT_EQ(title.Gas(), 0.0f) << "an empty tank of no size reads empty";
    EXPECT_EQ(m_Completed, 1);

    // The crown moves between the slots already standing: special and title were taken before this
    // call and still show the outcome, with no rebuild between.
    m_List->SetTitleCar(1232);
    EXPECT_TRUE(special.Shown("UI-CarInfo/Crown"));
    EXPECT_FALSE(title.Shown("UI-CarInfo/Crown"));
    m_List->SetTitleCar(3011);
    EXPECT_FALSE(special.Shown("UI-CarInfo/Crown")) << "a car not listed takes every crown away";
}

TEST_F(CarListTest, AListWithAMissingIconStillCompletes) {
    Own(1231, {{kLevel, 1}, {kMaxLevel, 10}});
    // Written out instead of calling Own, which would add the icon this test needs to be absent.
    TableCar(Store(), 1241, {{kOnRoad, 1}}, {10});
    HoldCar(Store(), 1241, {{kLevel, 1}, {kMaxLevel, 10}});
    Listen();
    Build({1231, 1241});
    EXPECT_EQ(m_Completed, 1) << "the garage would wait for the icon for ever";
    EXPECT_FALSE(Slot(0, 1).Icon().material);
}

TEST_F(CarListTest, OverLimitMarksOfferTheFirstOpenStep) {
    // Caps 10, 20, 30: two possible steps (M 2); the car's maximum level gives the steps taken (D)
    // and the caps still above it (E); A and S are its own and its special card's counts.
    struct Case {
        int16_t carNo;
        int32_t maxLevel, ownCards, specialCards;
        const char* marks[3];
        bool offered, uniqueEx;
    };
    // Two steps are possible, so the third mark stays hidden in every row. At maximum 10 no step
    // is taken and mark 1 shows the offer: blue for the car's own cards, orange once a special
    // card is held. At 20 mark 1 is a taken step and mark 2 the offer. At 30 both are taken, and a
    // special card offers 1231 its special form; 1232 already has it, so nothing is offered. Taken
    // steps and own-card offers are both blue, so the offered flag is checked as well.
    const Case cases[] = {
        {1231, 10, 3, 0, {"grge_sell_count_blue", "empty", "hidden"}, true, false},
        {1231, 10, 3, 1, {"grge_sell_count_orange", "empty", "hidden"}, true, false},
        {1231, 10, 0, 0, {"empty", "empty", "hidden"}, false, false},
        {1231, 20, 1, 0, {"grge_sell_count_blue", "grge_sell_count_blue", "hidden"}, true, false},
        {1231, 30, 0, 1, {"grge_sell_count_blue", "grge_sell_count_blue", "hidden"}, true, true},
        {1232, 30, 0, 1, {"grge_sell_count_blue", "grge_sell_count_blue", "hidden"}, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts without cards, so the counts of the case before cannot leak into its
        // offer.
        Store().playerCardDictionary = {};
        Own(c.carNo, {{kLevel, 1}, {kMaxLevel, c.maxLevel}});
        HoldCard(Store(), 1231, c.ownCards);
        HoldCard(Store(), 1232, c.specialCards);
        Build({c.carNo});
        const SlotView slot = Slot(0, 0);
        for (int32_t k = 1; k <= 3; ++k)
            EXPECT_EQ(slot.Mark(k), c.marks[k - 1]) << c.carNo << " at " << c.maxLevel << ", mark " << k;
        EXPECT_EQ(slot.Trigger().isEnableOverLimit, c.offered) << c.carNo << " at " << c.maxLevel;
        EXPECT_EQ(slot.Shown("UI-CarInfo/UniqueCarIconEx"), c.uniqueEx) << c.carNo << " at " << c.maxLevel;
    }
}

TEST_F(CarListTest, AnOverLimitStepChangesOnlyItsOwnSlot) {
    Own(2231, {{kLevel, 1}, {kMaxLevel, 10}});
    Own(1231, {{kLevel, 1}, {kMaxLevel, 10}});
    HoldCard(Store(), 1231, 1);
    HoldCard(Store(), 2231, 1);
    // The other ready car stands before the one that changes.
    Build({2231, 1231});
    // If the first slot were not on offer to begin with, the checks that it keeps its offer would
    // prove nothing.
    ASSERT_TRUE(Slot(0, 0).Trigger().isEnableOverLimit);
    // The step took the car to its special form, with no card left for the next step.
    Store().playerCarDictionary = {};
    // Maximum 20 with caps 10, 20, 30 means one step taken: mark 1 turns blue and mark 2 stays
    // open.
    Own(1232, {{kLevel, 1}, {kMaxLevel, 20}});
    // Emptying the dictionary dropped this car as well, so it is put back with the values it was
    // built with.
    HoldCar(Store(), 2231, {{kLevel, 1}, {kMaxLevel, 10}});
    HoldCard(Store(), 1231, 0);
    // The slot was built for 1231 and is found by the special form's number, which it then takes
    // over. The answer is false because no card is left for a next step; a car not listed gives
    // false too.
    EXPECT_FALSE(m_List->ChangeOverLimitCount(1232));
    const SlotView changed = Slot(0, 1);
    EXPECT_EQ(changed.Trigger().selectedCarNo, 1232);
    EXPECT_EQ(changed.Sprite("UI-CarInfo/UniqueCarIcon"), "grge_sell_count_wing_sp");
    EXPECT_EQ(changed.Mark(1), "grge_sell_count_blue");
    EXPECT_EQ(changed.Mark(2), "empty");
    EXPECT_TRUE(Slot(0, 0).Trigger().isEnableOverLimit) << "another ready car keeps its offer";
    EXPECT_FALSE(m_List->ChangeOverLimitCount(3231));
    EXPECT_TRUE(Slot(0, 0).Trigger().isEnableOverLimit) << "a car not listed changes nothing";
}

TEST_F(CarListTest, SelectingACarTurnsItsToggleOnAndAnswersItsOffer) {
    Own(1231, {{kLevel, 1}, {kMaxLevel, 10}});
    Own(1241, {{kLevel, 1}, {kMaxLevel, 10}});
    HoldCard(Store(), 1241, 1);
    Build({1231, 1241});
    // The answer tells whether the selected car has an over-limit step on offer: 1241 holds one
    // card, so it is true. An unlisted car answers false and leaves the selection alone.
    EXPECT_TRUE(m_List->AttachCarItem(1241));
    EXPECT_TRUE(Slot(0, 1).Selected());
    EXPECT_FALSE(Slot(0, 0).Selected());
    EXPECT_FALSE(m_List->AttachCarItem(1251));
    EXPECT_TRUE(Slot(0, 1).Selected()) << "a car not listed changes nothing";
}

TEST_F(CarListTest, TheRaceListMarksCarsThatSuitTheRaceTracks) {
    Own(1231, {{kLevel, 5}, {kMaxLevel, 10}}, {{kOnRoad, 1}});
    Own(1241, {{kLevel, 0}, {kMaxLevel, 10}}, {{kOffRoad, 1}});
    Store().titleCarNo = 1231;
    struct Case {
        std::vector<int32_t> tracks;
        bool onRoadMatches, offRoadMatches;
    };
    // One suitable track is enough for a match. Tracks 2 and 0 suit the off-road and the on-road
    // car in turn, so both are marked; 1 and 3 suit neither, as their tables hold just 472 and
    // 473; 0 alone suits the on-road car.
    for (const Case& c : {Case{{2, 0}, true, true}, Case{{1, 3}, false, false}, Case{{0}, true, false}}) {
        // The slots are read straight after the call, with no frame between, so the list has to
        // fill them before it returns.
        m_List->ShowRaceCarScrollList({1231, 1241}, c.tracks);
        for (const auto& [k, matches] : {std::pair{0, c.onRoadMatches}, std::pair{1, c.offRoadMatches}}) {
            const SlotView slot = Slot(0, k);
            EXPECT_EQ(slot.Sprite("UI-CarInfo/CarDecoIcon"), matches ? "grge_sell_ok" : "grge_sell_deco")
                << "slot " << k << " of race " << c.tracks.size();
            EXPECT_EQ(slot.Shown("UI-CarInfo/Label-Match"), matches) << "slot " << k;
            EXPECT_FALSE(slot.Shown("UI-CarInfo/Crown")) << "the title car wears no crown in a race";
        }
    }
    EXPECT_EQ(Slot(0, 0).Text("UI-CarInfo/Label-Level"), "5");
    EXPECT_FLOAT_EQ(Slot(0, 0).Icon().get_alpha(), 1.0f);
    // A car at level 0 stays in the list, but its level is left blank and its icon fades to 0.3.
    EXPECT_EQ(Slot(0, 1).Text("UI-CarInfo/Label-Level"), "") << "a car of level 0";
    EXPECT_FLOAT_EQ(Slot(0, 1).Icon().get_alpha(), 0.3f);
}

TEST_F(CarListTest, TheTutorialListShowsOneGroupOfAFullCar) {
    // Level 7 and 1 of 100 gas are chosen to differ from what the tutorial must show, level 1 and
    // a full bar, so values taken from the player's record would fail the checks below.
    Own(1021, {{kLevel, 7}, {kMaxLevel, 20}, {kGas, 1}, {kMaxGas, 100}});
    Listen();
    m_Completed = 0;
    // The ordinary list would need two groups for ten cars; this one stops at its first.
    m_List->ShowRaceCarDummyScollList({1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021}, {0});
    m_Scene.RunFrame();
    ASSERT_EQ(Groups(), 1) << "ten cars still make one group";
    EXPECT_EQ(m_Completed, 0) << "the tutorial's list raises no completion";
    m_List->ShowRaceCarDummyScollList({1021}, {0});
    const SlotView car = Slot(0, 0);
    EXPECT_TRUE(car.Selected());
    EXPECT_FLOAT_EQ(car.Gas(), 1.0f);
    EXPECT_EQ(car.Text("UI-CarInfo/Label-Level"), "1");
    EXPECT_EQ(car.Sprite("UI-CarInfo/Grade"), "popup_c0");
    EXPECT_EQ(car.Sprite("UI-CarInfo/CarDecoIcon"), "grge_sell_ok");
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_EQ(car.Mark(k), "hidden");
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_TRUE(Slot(0, k).Shown("Btn-Buy")) << k;
        EXPECT_FALSE(Slot(0, k).Selected()) << k;
    }
}

TEST_F(CarListTest, TheRentListShowsEachOwnersCar) {
    // TableCar alone: the cars belong to the owners in the rent table, so the player holds none of
    // them and no icon is added.
    TableCar(Store(), 1232, {{kOnRoad, 1}}, {10, 20, 30});
    TableCar(Store(), 2011, {{kOffRoad, 1}}, {10, 20});
    RentCarTable rents;
    const auto rent = [](int16_t carNo, int32_t level, int32_t maxLevel) {
        // The record names its car under 555. The table record of that car still supplies the caps
        // and roads, so both are needed for the marks and the track match.
        auto record = brask::protocol::player_clan_rent_car_info::New();
        record->SetPropTable(555, carNo);
        record->SetPropTable(kLevel, level);
        record->SetPropTable(kMaxLevel, maxLevel);
        return record;
    };
    rents.Set(70, rent(1232, 4, 20));
    // Two owners lend the same car, so the car's number cannot tell their slots apart and the
    // owner's number has to.
    rents.Set(80, rent(2011, 0, 10));
    rents.Set(90, rent(2011, 2, 10));
    Listen();
    m_Completed = 0;
    m_List->ShowRentCarScrollList(rents, {0});
    m_Scene.RunFrame();
    EXPECT_EQ(m_Completed, 1);
    ASSERT_EQ(Groups(), 1);
    const SlotView first = Slot(0, 0);
    EXPECT_EQ(first.Trigger().userNo, 70);
    EXPECT_EQ(first.Trigger().selectedCarNo, 0) << "a rent item keeps the prefab's car 0";
    EXPECT_EQ(first.Sprite("UI-CarInfo/UniqueCarIcon"), "grge_sell_count_wing_sp");
    EXPECT_EQ(first.Sprite("UI-CarInfo/CarDecoIcon"), "grge_sell_ok");
    EXPECT_EQ(first.Text("UI-CarInfo/Label-Level"), "4");
    EXPECT_FALSE(first.Shown("UI-CarInfo/Gas-Bar"));
    // Caps 10, 20, 30 with a maximum of 20: one step taken, one open. A lent car shows its steps,
    // yet is offered none.
    EXPECT_EQ(first.Mark(1), "grge_sell_count_blue");
    EXPECT_EQ(first.Mark(2), "empty");
    EXPECT_FALSE(first.Trigger().isEnableOverLimit);
    EXPECT_EQ(Slot(0, 1).Text("UI-CarInfo/Label-Level"), "");
    EXPECT_FLOAT_EQ(Slot(0, 1).Icon().get_alpha(), 0.3f);
    EXPECT_EQ(Slot(0, 1).Sprite("UI-CarInfo/Grade"), "popup_c1");
    // Three rents fill slots 0 to 2. The rest hold -1 rather than 1000 and show no buy button.
    for (int32_t k = 3; k < 8; ++k) {
        EXPECT_EQ(Slot(0, k).Trigger().selectedCarNo, -1) << k;
        EXPECT_FALSE(Slot(0, k).Shown("Btn-Buy")) << k;
    }
    // The lookup goes by owner: 90 is the third entry, so slot 2 is selected, although slot 1
    // shows the same car.
    m_List->AttachRentItem(90);
    EXPECT_TRUE(Slot(0, 2).Selected());
    m_List->AttachRentItem(100);
    EXPECT_TRUE(Slot(0, 2).Selected()) << "an owner not listed changes nothing";
}

// The bar's values as they are set, the end event marked -1 where it comes; a value set again in
// a row counts once.
TEST_F(CarListTest, TheGasolineBarDrainsAUnitAStepThenReportsOnce) {
    Own(1231, {{kLevel, 1}, {kMaxLevel, 10}, {kGas, 40}, {kMaxGas, 100}});
    Build({1231});
    UISlider* bar = UITools::FindChildComponent<UISlider>(Slot(0, 0).item, "UI-CarInfo/Gas-Bar");
    std::vector<float> seen;
    std::vector<float>* record = &seen;
    EventDelegate::Add(bar->onChange, MakeDelegate<EventDelegate::Callback>([record, bar] {
        // A change event that repeats the last value is dropped, so the sequence does not depend
        // on how often the slider reports it.
        if (record->empty() || record->back() != bar->get_value())
            record->push_back(bar->get_value());
    }));
    m_List->add_spendGasSuccess(MakeDelegate<GarageScrollList::SpendGasSuccess>([record] { record->push_back(-1); }));
    // The bar's values lie between 0 and 1, so -1 cannot be mistaken for one of them.
    const auto drained = [&] { return std::count(seen.begin(), seen.end(), -1.0f); };

    // Of a tank of 100 the bar goes from 45 down to 40: five units, hence six values counting the
    // start.
    m_List->SpendGasBar(100, 40, 45, 1231);
    // The limit of 20 frames turns a drain that never ends into a failed check rather than an
    // endless loop.
    for (int frame = 0; frame < 20 && drained() == 0; ++frame)
        m_Scene.RunFrame();
    // The extra frames would bring out a second report or a further step.
    m_Scene.RunFrames(5);
    // The floats are compared exactly. 44 / 100 rounds to the same float as 0.44f, whereas
    // repeated subtraction of 0.01f may drift and fail here.
    EXPECT_EQ(seen, (std::vector<float>{0.45f, 0.44f, 0.43f, 0.42f, 0.41f, 0.40f, -1}));

    seen.clear();
    m_List->SpendGasBar(100, 40, 40, 1231);
    // No frame has run since the call, so the report must be raised inside it.
    EXPECT_EQ(seen, (std::vector<float>{-1})) << "nothing to drain reports at once";
    seen.clear();
    // The 30 units asked for would show as steps within these frames; for an unlisted car neither
    // a value nor the end event may come.
    m_List->SpendGasBar(100, 10, 40, 2011);
    m_Scene.RunFrames(3);
    EXPECT_TRUE(seen.empty()) << "a car not listed drains nothing";
}

} // namespace garage_car_list_tests
} // namespace Game
