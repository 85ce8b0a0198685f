// Assets/lobby/Tests/AchieveScreenTests.cpp
// The achievement screen over its named objects, beside the data store, against the loopback
// peer's table: the first list and its scroll view, a category chosen through its toggle's
// trigger, a claim through the entry's trigger ending in the reward pop-up, and the back key on
// that pop-up.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/lobby/AchieveUIManager.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/Tests/AchieveEntryPrefab.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <string_view>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace achieve_screen_tests {

using OrvexEngine::GameObject;
using C = AchieveUIManager;
using Entries = std::vector<Orvex::PeerProperties>;

// Runs the achievement screen against a peer whose table the fixture seeds, on an object tree
// built by hand instead of a loaded prefab. The constructor prepares table, texts and back key and
// hangs the screen's component on its objects; nothing opens until frames run, so a test waits on
// OpenFirstList before it reads the list or a label. Actions go in through AchieveTrigger or the
// back key's coroutine, and results are read from the widgets, from mScrollList and from the
// peer's recorded requests. Singletons and static pointers outlive a test, so the destructor
// releases or clears them.
struct LobbyRegistered {
    LobbyRegistered() { RegisterLobbyScripts(); }
};

// Numbers run on from firstNo, so (6, 21) gives 21 to 26 and a count of 0 gives an empty table.
// Each entry stands at 1 (key 561) of 10 (key 560), so none can be claimed and none adds to a
// badge.
Entries InProgress(int32_t count, int32_t firstNo) {
    Entries entries;
    for (int32_t at = 0; at < count; ++at)
        entries.push_back({{504, firstNo + at}, {512, 314}, {513, 5}, {560, 10}, {561, 1}});
    return entries;
}

// The name matters as much as the parent: the fixture and the tests find these objects again by
// name or by path.
GameObject Child(const GameObject& parent, const char* name) {
    GameObject child(name);
    child.transform().SetParent(parent.transform(), false);
    return child;
}

// Returns the component so that the caller can store it in the screen's field; the result is
// dropped where the widget is only looked up by name.
template <typename Widget>
Widget* ChildWidget(const GameObject& parent, const char* name) {
    return Child(parent, name).AddComponent<Widget>();
}

// LobbyRegistered comes first among the bases because bases are built in order: the lobby's
// scripts are registered before DataStoreTest sets up its scene.
class AchieveScreenTest : protected LobbyRegistered, public DataStoreTest {
protected:
    AchieveScreenTest()
        : DataStoreTest({kUIAssemblyName, kStartupAssemblyName, kRaceResultsAssemblyName, kUICommonAssemblyName,
                         kShopAssemblyName, kLobbyAssemblyName}) {
        HoldMoney(m_Lobby->Achieve());
        Entries common = InProgress(4, 1);
        // The only entry that has reached its threshold, 2 of 2, and the last of five, so it sits
        // at index 4. Its 500 coins take the balance from 1,500 to 2,000 when claimed.
        common.push_back({{504, 9}, {512, 315}, {513, 500}, {560, 2}, {561, 2}});
        // One table for each of the five categories, in toggle order: five entries in the first,
        // six in the second, on either side of the scrolling limit, and three left empty.
        EXPECT_TRUE(m_Lobby->Achieve().SetTable({common, InProgress(6, 21), {}, {}, {}}));
        // The key ends in the entry's number and {0} takes its threshold, so entry 9 reads "Win 2
        // races".
        Localization::instance()->texts().mDictionary["achieve_desc_9"] = "Win {0} races";
        Localization::instance()->texts().mDictionary["ACHIEVE_POPUP_COMPLETE"] = "{0} done";
        // A static flag, so without this line the test would start with whatever value an earlier
        // one left.
        BackKeyEventHandler::isEnableBackKey = true;
        m_Keys = GameObject("BackKey").AddComponent<BackKeyEventHandler>();
        MakeScreen();
    }
    ~AchieveScreenTest() override {
        // The scene's frames stop short of the end of frame that destroys the entries a rebuild
        // replaced, switched off.
        Orvex::DynamicArray<Orvex::Object*> objects;
        // Matches by name, so entries still in the list are collected along with the replaced
        // ones.
        Orvex::Object::FindAllObjectsOfType(Orvex::GameObject::kClassID, &objects, false);
        // Ids are kept instead of pointers: an entry that is already gone when its turn comes
        // resolves to null and is skipped.
        std::vector<int32_t> replaced;
        for (Orvex::Object* object : objects)
            if (std::string_view(object->GetName()) == "Item(Clone)")
                replaced.push_back(object->GetInstanceID());
        for (int32_t id : replaced)
            if (Orvex::GameObject* entry = Orvex::PPtr<Orvex::GameObject>::Resolve(id))
                Orvex::DestroyObjectHighLevel(entry, true);
        // Must come before m_Root is destroyed, since List() reads through m_Screen, a component
        // on that object.
        OrvexEngine::Object::DestroyImmediate(List()->Item);
        OrvexEngine::Object::DestroyImmediate(m_Root);
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(m_Keys).gameObject());
        DestroyLiveTexts();
        AchieveDataManager::ReleaseInstance();
        // Statics carry over from test to test; left set, they would lead the next screen to this
        // test's objects.
        C::achieveMgrInstance = nullptr;
        C::playerDataManager = nullptr;
        AchieveTrigger::achieveUIManager = nullptr;
    }

    // The screen's objects as its prefab names them; the screen starts in the next frame.
    void MakeScreen() {
        m_Root = GameObject("Achievement(Clone)");
        // The fields below are filled after the component is added, which works because the screen
        // does not start before the next frame.
        m_Screen = m_Root.AddComponent<C>();
        m_Screen->panelAchieve = ChildWidget<UIPanel>(m_Root, "Panel-Achieve");
        const GameObject main = UITools::FindChild(m_Root, "Panel-Achieve");
        m_Screen->labelCoin = ChildWidget<UILabel>(main, "Label_coin");
        m_Screen->labelTrophy = ChildWidget<UILabel>(main, "Label_trophy");
        m_Screen->m_spBackButtonPressed = ChildWidget<UISprite>(main, "Sprite_pressed");
        m_Screen->uiCategory = Child(main, "Category");
        // Addresses of the screen's fields, so the loop below can fill badge and count by toggle
        // number: toggle 1 goes to index 0, toggle 5 to index 4.
        UISprite** badges[] = {&m_Screen->m_spCategory_1_badge, &m_Screen->m_spCategory_2_badge,
                               &m_Screen->m_spCategory_3_badge, &m_Screen->m_spCategory_4_badge,
                               &m_Screen->m_spCategory_5_badge};
        UILabel** counts[] = {&m_Screen->m_lbCategory_1_badgeCnt, &m_Screen->m_lbCategory_2_badgeCnt,
                              &m_Screen->m_lbCategory_3_badgeCnt, &m_Screen->m_lbCategory_4_badgeCnt,
                              &m_Screen->m_lbCategory_5_badgeCnt};
        for (int32_t number = 1; number <= 5; ++number) {
            const std::string name = "Toggle_" + std::to_string(number);
            GameObject toggle = Child(m_Screen->uiCategory, name.c_str());
            toggle.AddComponent<UIToggle>();
            // The number on the trigger decides which table SelectCategory shows, so it has to
            // agree with the one in the object's name.
            toggle.AddComponent<AchieveTrigger>()->selectedCategoryNo = number;
            ChildWidget<UILabel>(toggle, "Label");
            *badges[number - 1] = ChildWidget<UISprite>(toggle, "Sprite_badge");
            *counts[number - 1] = ChildWidget<UILabel>(toggle, "Label_count");
        }
        m_Screen->panelAchieveScrollView = ChildWidget<UIPanel>(main, "ScrollView");
        const GameObject view = UITools::FindChild(main, "ScrollView");
        view.AddComponent<UIScrollView>();
        // List and grid share one object below the scroll view.
        GameObject grid = Child(view, "Grid");
        grid.AddComponent<AchieveScrollList>()->Item = MakeAchieveEntryPrefab();
        grid.AddComponent<UIGrid>();
        m_Screen->panelGetAchievePopup = ChildWidget<UIPanel>(m_Root, "Panel-GetAchievePopup");
        // Popup() searches below m_Root by name, so it finds the panel only once the line above
        // has made it.
        const GameObject popup = Popup();
        for (const char* icon : {"CoinIcon", "GemIcon"})
            ChildWidget<UISprite>(popup, icon);
        for (const char* label : {"Label-Title", "Label-Desc", "Label-Count"})
            ChildWidget<UILabel>(popup, label);
        m_Screen->m_goPopupOkBtnPressed = Child(popup, "Ok_pressed");
        m_Screen->m_goPopupCloseBtnPressed = Child(popup, "Close_pressed");
        // Starts hidden, so that the pop-up turning active can serve as the sign that a claim has
        // been answered.
        popup.SetActive(false);
    }

    GameObject Popup() const { return UITools::FindChild(m_Root, "Panel-GetAchievePopup"); }
    // MakeScreen does not fill this field, so read it only after the screen has started.
    AchieveScrollList* List() const { return m_Screen->achieveScrollList; }
    bool ScrollEnabled() const {
        return OrvexEngine::ScriptBehaviour(UITools::FindChildComponent<UIScrollView>(m_Root, "Panel-Achieve/ScrollView"))
            .enabled();
    }
    AchieveTrigger* Toggle(int32_t number) const {
        const std::string path = "Panel-Achieve/Category/Toggle_" + std::to_string(number);
        return UITools::FindChildComponent<AchieveTrigger>(m_Root, path.c_str());
    }
    // A missing label or a null text reads as an empty string, so a check on it fails with a
    // message instead of crashing.
    static std::string Text(UILabel* label) {
        return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "";
    }
    std::string PopupText(const char* name) const {
        return Text(UITools::FindChildComponent<UILabel>(Popup(), name));
    }
    // Waits on the key flag because the screen sets it once its first list is complete; true alone
    // does not say which category is shown.
    bool OpenFirstList() { return RunUntil([&] { return m_Screen->mIsEnableKey; }); }

    GameObject m_Root;
    C* m_Screen = nullptr;
    BackKeyEventHandler* m_Keys = nullptr;
};

// Five entries fit without scrolling; the sixth turns the scroll view on.
TEST_F(AchieveScreenTest, TheFirstListShowsCommonAndScrollsOnlyPastFiveEntries) {
    ASSERT_TRUE(OpenFirstList());
    EXPECT_TRUE(m_Screen->uiCategory.activeSelf());
    EXPECT_EQ(m_Screen->mAchieveState, C::STATE_ACHIEVE_MAIN);
    EXPECT_EQ(UIList::Count(List()->mScrollList), 5);
    EXPECT_FALSE(ScrollEnabled());
    EXPECT_EQ(Text(m_Screen->labelCoin), "1,500");
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(m_Screen->m_spCategory_1_badge).gameObject().activeSelf());
    // Counts what is ready to claim, not what is listed: one of the five common entries, and none
    // of the six in category 2, whose badge stays hidden.
    EXPECT_EQ(Text(m_Screen->m_lbCategory_1_badgeCnt), "1");
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Screen->m_spCategory_2_badge).gameObject().activeSelf());

    // No frame is run before the checks, so the new list and the scroll state must be in place
    // when the call returns.
    Toggle(2)->SelectCategory();
    EXPECT_EQ(UIList::Count(List()->mScrollList), 6);
    EXPECT_TRUE(ScrollEnabled());
    // Reads only the red channel, which is enough to tell the chosen toggle's caption (1.0) from
    // the others (0.63).
    const auto caption = [&](int32_t number) {
        return UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(Toggle(number)).gameObject(), "Label")
            ->color.r;
    };
    EXPECT_EQ(caption(2), 1.0f);
    EXPECT_FLOAT_EQ(caption(1), 0.63f);
}

// The claim goes once through the entry's trigger; the back key on the reward pop-up acts as its OK:
// the pop-up goes, the list comes back with the entry claimed, and the screen stays.
TEST_F(AchieveScreenTest, AClaimShowsItsRewardAndTheBackKeyOnThePopupActsAsOk) {
    ASSERT_TRUE(OpenFirstList());
    AchieveTrigger* claim = UIList::At(List()->mScrollList, 4).GetComponent<AchieveTrigger>();
    // Called twice on purpose, like a double tap: the second call must send nothing, which the
    // request count below proves.
    claim->SelectItem();
    claim->SelectItem();
    ASSERT_TRUE(RunUntil([&] { return Popup().activeSelf(); }));
    EXPECT_EQ(m_Lobby->Achieve().GetRequests().size(), 2u) << "the table, then one claim";
    EXPECT_EQ(PopupText("Label-Count"), "500");
    // Two templates in turn: the description becomes "Win 2 races", which then fills {0} of the
    // pop-up's own text.
    EXPECT_EQ(PopupText("Label-Desc"), "Win 2 races done");
    EXPECT_TRUE(UITools::FindChild(Popup(), "CoinIcon").activeSelf());
    EXPECT_FALSE(UITools::FindChild(Popup(), "GemIcon").activeSelf());
    EXPECT_EQ(Text(m_Screen->labelCoin), "2,000");
    // The list is empty while the reward is up, so the claim pointer taken above must not be used
    // from here on.
    EXPECT_EQ(UIList::Count(List()->mScrollList), 0);

    // Starts the handler's coroutine directly, so no key state has to be fed to the input.
    Game::StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*m_Keys);
    // The pop-up going is not enough: the key flag returns when the list has been rebuilt, and the
    // checks below read that new list.
    ASSERT_TRUE(RunUntil([&] { return !Popup().activeSelf() && m_Screen->mIsEnableKey; }));
    EXPECT_EQ(m_Screen->mAchieveState, C::STATE_ACHIEVE_MAIN) << "the screen stays";
    ASSERT_EQ(UIList::Count(List()->mScrollList), 5);
    EXPECT_FALSE(UITools::FindChild(UIList::At(List()->mScrollList, 4), "Button-Accept").activeSelf());
    // Entry 9 was the only one to claim, so its category has nothing left to count.
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Screen->m_spCategory_1_badge).gameObject().activeSelf());
}

} // namespace achieve_screen_tests
} // namespace Game
