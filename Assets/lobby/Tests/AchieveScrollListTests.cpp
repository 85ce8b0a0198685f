// Assets/lobby/Tests/AchieveScrollListTests.cpp
// The achievement list on its grid under the kit's stepped clock, over a small entry prefab with the
// named children: each entry's texts, icons, colours and claim button by its state, the percentage,
// and the completion of every build.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/Tests/AchieveEntryPrefab.h"
#include "Assets/protocol/account/player_achieve_info.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace achieve_list_tests {

using OrvexEngine::GameObject;
using A = AchieveDataManager;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// Builds achievement entries from raw key and value pairs, shows them through AchieveScrollList
// and reads back what each entry displays. The fixture makes the list on a grid below a panel,
// gives it the entry prefab and counts its completion events; Build then resets that count, shows
// a list and runs one frame. The tests look at an entry through path helpers, so the paths must
// match the prefab's child names. The percentage is tested on its own, without a scene.
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
// The colour of the progress numbers on an entry that can be claimed; in the other states they are
// white.
constexpr Orvex::ColorLayout kGold{234.0f / 255.0f, 189.0f / 255.0f, 0, 1};

GameObject ObjectOf(Orvex::ScriptBehaviourLayout* layout) {
    return OrvexEngine::ScriptBehaviour(layout).gameObject();
}

// Sets only the keys given, which lets a test leave out threshold and count and see how the list
// treats their absence.
std::shared_ptr<brask::protocol::player_achieve_info> Entry(const Properties& properties) {
    auto entry = brask::protocol::player_achieve_info::New();
    for (const auto& [key, value] : properties)
        entry->SetPropTable(key, value);
    return entry;
}

struct LobbyRegistered {
    LobbyRegistered() { RegisterLobbyScripts(); }
};

// Registration is a base class and the scene a member, and bases are built before members, so the
// lobby's scripts are known by the time m_Scene is made.
class AchieveListTest : public testing::Test, protected LobbyRegistered {
protected:
    AchieveListTest() {
        Localization::instance()->texts().mDictionary["achieve_desc_7"] = "Win {0} races";
        Localization::instance()->texts().mDictionary["MUI_COMPLETE"] = "Complete";
        GameObject view("ScrollView");
        view.AddComponent<UIPanel>();
        m_List = static_cast<AchieveScrollList*>(Add("Grid", {"AchieveScrollList"}, kLobbyAssemblyName));
        ObjectOf(m_List).AddComponent<UIGrid>();
        ObjectOf(m_List).transform().SetParent(view.transform(), false);
        // The list copies this object for each entry, so it has to be set before the first Build.
        m_List->Item = MakeAchieveEntryPrefab();
        // The delegate captures a plain pointer to the fixture's counter, so the list must not
        // complete a build after the fixture is gone.
        int32_t* completed = &m_Completed;
        m_List->add_scrollListComplete(MakeDelegate<ScrollListComplete>([completed] { ++*completed; }));
    }
    // The dictionary belongs to a singleton, so texts left in it would show up in later tests.
    ~AchieveListTest() override { Localization::instance()->texts().mDictionary.clear(); }

    Orvex::ScriptBehaviourLayout* Add(const char* name, std::initializer_list<const char*> classes, const char* assembly) {
        return m_Scene.AddObject(name, classes, "", assembly);
    }
    // The count restarts here, so a test that expects 1 checks this build alone, however many came
    // before. The frame lets work put off by the build finish, such as the removal of replaced
    // entries.
    void Build(const AchieveInfoList& list) {
        m_Completed = 0;
        m_List->ShowAchieveScrollList(list);
        m_Scene.RunFrame();
    }
    GameObject Shown(int32_t at) { return UIList::At(m_List->mScrollList, at); }
    static std::string Text(const GameObject& entry, const char* path) {
        UILabel* label = UITools::FindChildComponent<UILabel>(entry, path);
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "<none>";
    }
    // An empty path asks about the entry itself. A part below a hidden parent counts as hidden,
    // and so does one that does not exist.
    static bool Visible(const GameObject& entry, const char* path) {
        const GameObject part = path[0] == 0 ? entry : UITools::FindChild(entry, path);
        return part && part.activeInHierarchy();
    }
    static Orvex::ColorLayout Colour(const GameObject& entry, const char* path) {
        return UITools::FindChildComponent<UILabel>(entry, path)->color;
    }
    static std::string SpriteName(const GameObject& entry, const char* path) {
        UISprite* sprite = UITools::FindChildComponent<UISprite>(entry, path);
        return sprite->spriteName != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
    }

    KitScene m_Scene{kLobbyAssemblyName, "",
                     {kUIAssemblyName, kStartupAssemblyName, kRaceResultsAssemblyName, kUICommonAssemblyName,
                      kShopAssemblyName}};
    AchieveScrollList* m_List = nullptr;
    int32_t m_Completed = 0;
};

// Compares floats exactly, which holds because the expected colours are constants and not results
// of blending.
bool operator==(const Orvex::ColorLayout& a, const Orvex::ColorLayout& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// One build for each state, all in the same list, so it also shows that nothing of the previous
// entry's state lingers.
TEST_F(AchieveListTest, EachStateShowsItsProgressRewardAndClaimButton) {
    // The three flags at the end are the reward icons, of which one is expected in each case.
    // percentText is compared only where percent is true.
    struct Case {
        const char* what;
        Properties entry;
        bool claimButton, dimmed, status, statusLabel, percent;
        std::string percentText, statusText, reward;
        Orvex::ColorLayout counts;
        bool coin, gem, none;
    };
    // Threshold is key 560, count 561, claimed mark 563. Count 1 of 3 gives 33 percent; 4 of 3 is
    // claimable. The mark counts only once the threshold is reached: 2 of 4 with the mark still
    // shows 50 percent. With neither value set, 0 against 0 is reached, so the entry is claimable.
    // Reward type 315 shows the coin and 314 the gem; a claimed entry shows neither and no amount.
    const Case cases[] = {
        {"in progress", {{504, 7}, {512, 315}, {513, 1200}, {560, 3}, {561, 1}, {564, 1}},
         false, true, true, false, true, "33", "", "1,200", kWhite, true, false, false},
        {"claimable", {{504, 7}, {512, 314}, {513, 5}, {560, 3}, {561, 4}, {564, 2}},
         true, false, false, false, false, "", "", "5", kGold, false, true, false},
        {"claimed", {{504, 7}, {512, 315}, {513, 5}, {560, 3}, {561, 3}, {563, 1}, {564, 2}},
         false, true, true, true, false, "", "Complete", "", kWhite, false, false, true},
        {"marked claimed, short of its threshold", {{504, 7}, {512, 0}, {513, 5}, {560, 4}, {561, 2}, {563, 1}},
         false, true, true, false, true, "50", "", "5", kWhite, false, true, false},
        {"neither threshold nor count", {{504, 7}, {512, 315}, {513, 5}}, true, false, false, false, false, "", "",
         "5", kGold, true, false, false},
    };
    for (const Case& c : cases) {
        Build({Entry(c.entry)});
        ASSERT_EQ(UIList::Count(m_List->mScrollList), 1) << c.what;
        const GameObject entry = Shown(0);
        EXPECT_EQ(Visible(entry, "Button-Accept"), c.claimButton) << c.what;
        EXPECT_EQ(Visible(entry, "AchieveInfo/Sprite_dim"), c.dimmed) << c.what;
        EXPECT_EQ(Visible(entry, "Status"), c.status) << c.what;
        // The parts below Status are checked only when it is shown, since a hidden parent would
        // make each of them read as hidden anyway.
        if (c.status) {
            EXPECT_EQ(Visible(entry, "Status/Label-Status"), c.statusLabel) << c.what;
            EXPECT_EQ(Visible(entry, "Status/Label_percent_cnt"), c.percent) << c.what;
            EXPECT_EQ(Visible(entry, "Status/Label_percent_suffix"), c.percent) << c.what;
            EXPECT_EQ(Text(entry, "Status/Label-Status"), c.statusText) << c.what;
            // The background follows the percentage, not the claimed mark, so the marked entry at
            // 50 percent keeps the active one.
            EXPECT_EQ(SpriteName(entry, "Status/Sprite_status_bg"), c.percent ? "ac_btn_active" : "ac_btn_clear") << c.what;
        }
        if (c.percent) {
            EXPECT_EQ(Text(entry, "Status/Label_percent_cnt"), c.percentText) << c.what;
        }
        EXPECT_EQ(Text(entry, "AchieveInfo/Label-RewardCount"), c.reward) << c.what;
        // Both numbers and the slash change colour together, while the description below stays
        // white even when they turn gold.
        for (const char* count : {"AchieveInfo/Label-Count_left", "AchieveInfo/Label_slash", "AchieveInfo/Label-Count_right"})
            EXPECT_TRUE(Colour(entry, count) == c.counts) << c.what << " " << count;
        EXPECT_TRUE(Colour(entry, "AchieveInfo/Label-Desc") == kWhite) << c.what;
        EXPECT_EQ(Visible(entry, "AchieveInfo/CoinIcon"), c.coin) << c.what;
        EXPECT_EQ(Visible(entry, "AchieveInfo/GemIcon"), c.gem) << c.what;
        EXPECT_EQ(Visible(entry, "AchieveInfo/NoneIcon"), c.none) << c.what;
        EXPECT_EQ(m_Completed, 1) << c.what;
    }
}

// The two entries give their keys in different orders, which must not matter, while the order of
// the entries themselves must be kept.
TEST_F(AchieveListTest, EntriesCarryTheirNumbersTextsAndEmblemInTableOrder) {
    Build({Entry({{504, 7}, {560, 3}, {561, 1}, {564, 1}, {512, 315}, {513, 10}}),
           Entry({{504, 8}, {560, 2}, {561, 2}, {564, 3}, {512, 314}, {513, 10}})});
    ASSERT_EQ(UIList::Count(m_List->mScrollList), 2);
    const GameObject first = Shown(0);
    EXPECT_EQ(Text(first, "AchieveInfo/Label-Desc"), "Win 3 races");
    EXPECT_EQ(Text(first, "AchieveInfo/Label-Count_left"), "1");
    EXPECT_EQ(Text(first, "AchieveInfo/Label-Count_right"), "3");
    // The emblem's number is one less than key 564: 1 gives ac_num_0 here, and 3 gives ac_num_2
    // for the second entry.
    EXPECT_EQ(SpriteName(first, "AchieveInfo/Sprite_title_emblem"), "ac_num_0");
    const AchieveTrigger* second = Shown(1).GetComponent<AchieveTrigger>();
    ASSERT_NE(second, nullptr);
    // The trigger carries what a claim needs from its own entry: number 8, index 3 from key 564,
    // and threshold 2. The index is not the position in the list, which is 1.
    EXPECT_EQ(second->selectedItemNo, 8);
    EXPECT_EQ(second->selectedIndex, 3);
    EXPECT_EQ(second->selectedThreshold, 2);
    EXPECT_EQ(SpriteName(Shown(1), "AchieveInfo/Sprite_title_emblem"), "ac_num_2");
    EXPECT_TRUE(ObjectOf(m_List).transform().GetChild(0).gameObject() == first) << "entries sit below the grid";
}

// A build replaces the last one, an empty one too, and each ends with its completion.
TEST_F(AchieveListTest, AnEmptyBuildClearsTheListAndStillCompletes) {
    Build({Entry({{504, 7}}), Entry({{504, 8}})});
    // A handle kept across the next build; it turns false once its object is destroyed, which is
    // what the check below relies on.
    const GameObject before = Shown(0);
    Build({});
    EXPECT_EQ(UIList::Count(m_List->mScrollList), 0);
    EXPECT_EQ(m_Completed, 1);
    EXPECT_FALSE(before) << "the earlier entries are destroyed";
    // The grid's children are checked as well as mScrollList, since clearing the list alone would
    // leave the objects in the scene.
    EXPECT_EQ(ObjectOf(m_List).transform().childCount(), 0);
}

// Integer percent, rounded down: 2 of 3 is 66, and 299 of 300 stays at 99, so 100 is not shown
// early. A threshold of zero or less gives 0, which avoids a division by zero and keeps -3 of -1
// from reading as 300.
TEST(AchieveListPercentage, TruncatesAndShowsZeroWithoutAPositiveThreshold) {
    const struct {
        int32_t count, threshold, percent;
    } cases[] = {{1, 3, 33}, {2, 3, 66}, {0, 5, 0}, {-1, 0, 0}, {-3, -1, 0}, {299, 300, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(AchieveScrollList::Percentage(c.count, c.threshold), c.percent) << c.count << "/" << c.threshold;
}

} // namespace achieve_list_tests
} // namespace Game
