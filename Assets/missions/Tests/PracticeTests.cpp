// Assets/missions/Tests/PracticeTests.cpp: the practice track selection opened from the lobby's
// More → Practice, its lists built from the track pool the loopback peer answers, the best times
// from the local practice records, and Go handing the choice to the race garage.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RankData.h"
#include "Assets/missions/PracticeMapListItemManager.h"
#include "Assets/missions/Tests/MissionFrameTest.h"
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/UIPracticeMain.h"
#include "Assets/missions/UIPracticeScreen.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/PracticePrefab.h"

#include <gtest/gtest.h>


#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using Properties = Orvex::StageAnswers::Properties;

// A pool row: track_no (308), lap (357), weather (182), direction (191), hurdle (477).
Properties PoolRow(int32_t track, int32_t weather = 1, int32_t direction = 1, int32_t hurdle = 0, int32_t laps = 2) {
    // The arguments do not follow the order of the row's keys: weather comes second and laps last.
    // PoolRow(103, 2) is track 103 with weather 2, and PoolRow(5, 1, 1, 0, 4) is track 5 with four
    // laps.
    return {{308, track}, {357, laps}, {182, weather}, {191, direction}, {477, hurdle}};
}

// The practice screen as a player reaches it from the lobby of the scene.
class PracticeRoad {
public:
    explicit PracticeRoad(MissionScene& scene) : m_Scene(scene) {}

    // The lobby with the pool at the peer, fetched as the start-up fetches it, the tracks of the
    // game's table by road type; then More and Practice pressed: true once the first list stands.
    bool Open(std::map<int32_t, Properties> pool, std::map<int16_t, int32_t> roads, bool twoDevices = false) {
        // Gives the lap label its pattern, so that a track of three laps reads "3 laps" in the
        // checks.
        m_Scene.Lobby().Texts({{"LAP", "{0} laps"}});
        if (!m_Scene.ShowLobby())
            return false;
        // The pool has to be at the peer before the request below, or the answer would not hold
        // the test's rows.
        m_Scene.Lobby().Peer().Stage().SetTrackPool(std::move(pool));
        int32_t fetched = 0;
        DataStore& store = *DataManager::GetStore();
        // Zero stands for "no answer yet" in the wait below, so a result of 0 is turned into -1.
        // Without that, a failed fetch would look like one still under way. Any value other than 1
        // then makes Open return false.
        store.RequestTrackPoolData([&fetched](int32_t result) { fetched = result == 0 ? -1 : result; });
        if (!m_Scene.Lobby().RunUntil([&] { return fetched != 0; }) || fetched != 1)
            return false;
        // The road type is not part of a pool row; it comes from this table, joined by track
        // number. A test therefore names each track twice, once in the pool and once in roads.
        auto tracks = brask::protocol::game_track_table_info::New();
        for (const auto& [track, road] : roads) {
            auto row = brask::protocol::game_track_info::New();
            row->SetPropTable(308, track);
            row->SetPropTable(476, road);
            tracks->SetTrackTable(track, row);
        }
        store.trackTableDic = tracks;
        auto* practice = static_cast<PracticeManager*>(
            m_Scene.Lobby().AddObject("PracticeManager", {"PracticeManager"}, kDataAssemblyName));
        if (practice == nullptr)
            return false;
        // Set before Practice is pressed, so that the screen is built with the mode already in
        // place.
        practice->isBlueToothGame = twoDevices;
        m_Scene.Lobby().AddScreenPrefab("prefabs/uipractice/practice", &Orvex::AddPracticeScreenPrefab);
        m_Scene.Lobby().AddScreenPrefab("prefabs/uidualgarage/dualgarage", &MissionStageRoad::AddGaragePlaceholder);
        const GameObject lobby = OrvexEngine::ScriptBehaviour(m_Scene.Lobby().Screen()).gameObject();
        // More is pressed first, and Practice is not tried when More takes no press.
        if (!LobbyScene::Click(lobby, "PanelBot/More") || !LobbyScene::Click(lobby, "PanelBot/MoreGroup/Practice")) {
            ADD_FAILURE() << "More and Practice take no press";
            return false;
        }
        // Waits for the new screen to stand with its gate open and for the lobby's to be gone, so
        // that a test starts with a single screen up.
        return m_Scene.Lobby().RunUntil([this] {
            return Screen() != nullptr && Screen()->enableClick && m_Scene.Lobby().Screen() == nullptr;
        });
    }
    // Null until the screen is built. Grid and the fixture's Probe and Stands use the result
    // unchecked, so call them after Open has returned true.
    UIPracticeMain* Screen() const {
        const GameObject screen = m_Scene.Lobby().Find("Practice(Clone)");
        return screen ? screen.GetComponent<UIPracticeMain>() : nullptr;
    }
    // Tab 0 is the list of dry on-road tracks that opens first; tab 2 is the rain list.
    GameObject Grid(int32_t tab) const {
        return UITools::FindChild(OrvexEngine::ScriptBehaviour(Screen()->List(tab)).gameObject(), "Grid");
    }
    // The shown items of a list, row by row.
    std::vector<PracticeMapListItemManager*> Items(int32_t tab) const {
        // A row has four slots even when fewer tracks are left, and the spare ones are switched
        // off. Fifteen tracks make four rows with sixteen slots, of which fifteen are returned, in
        // row order.
        std::vector<PracticeMapListItemManager*> items;
        const OrvexEngine::Transform rows = Grid(tab).transform();
        for (int32_t row = 0; row < rows.childCount(); ++row)
            for (int32_t at = 0; at < rows.GetChild(row).childCount(); ++at) {
                const GameObject item = rows.GetChild(row).GetChild(at).gameObject();
                if (item.activeSelf())
                    items.push_back(item.GetComponent<PracticeMapListItemManager>());
            }
        return items;
    }
    void DestroyScreens() {
        for (const char* name : {"Practice(Clone)", "DualGarage(Clone)"})
            if (const GameObject screen = m_Scene.Lobby().Find(name))
                OrvexEngine::Object::DestroyImmediate(screen);
        // The race mode and the manager's instance are static and would otherwise carry over into
        // the next test, some of which expect RACE_NONE.
        GameManager::mRaceMode = GameManager::RACE_NONE;
        PracticeManager::ClearInstance();
    }

private:
    MissionScene& m_Scene;
};

// Forwards to PracticeRoad, which stands apart from the fixture because the drawn test at the end
// uses the same road through MissionFrameTest.
class Practice : public testing::Test {
protected:
    // Runs before the members are destroyed, so the screens go while the scene still exists. It
    // also runs after a failed assertion, when some screens may never have been made.
    void TearDown() override { m_Road.DestroyScreens(); }

    bool Open(std::map<int32_t, Properties> pool, std::map<int16_t, int32_t> roads, bool twoDevices = false) {
        return m_Road.Open(std::move(pool), std::move(roads), twoDevices);
    }
    UIPracticeMain* Screen() const { return m_Road.Screen(); }
    GameObject Grid(int32_t tab) const { return m_Road.Grid(tab); }
    std::vector<PracticeMapListItemManager*> Items(int32_t tab) const { return m_Road.Items(tab); }
    ScreenProbe Probe() const { return ScreenProbe(kUIPracticeScreen, *Screen()); }
    // A missing label reads as an empty string, so a comparison fails with a message instead of a
    // crash.
    static std::string Text(const UILabel* label) {
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
    }
    bool Stands() {
        return m_Scene.Lobby().RunUntil([this] { return Screen()->enableClick; });
    }
    // The ASSERT ends this helper but not the test that called it: a failure is recorded and the
    // caller's next line still runs.
    void ClickItem(PracticeMapListItemManager& item) {
        item.m_button->OnClick();
        ASSERT_TRUE(Stands());
    }

    // Declared before the road, which keeps a reference to it. Members are built in this order and
    // destroyed in reverse.
    MissionScene m_Scene;
    PracticeRoad m_Road{m_Scene};
};

TEST_F(Practice, ListsTheDryOnRoadTracksFourToARowAndChoosesTheFirst) {
    // Sixteen dry on-road tracks among a hurdle row, a reverse row, a rain row and an off-road one.
    std::map<int32_t, Properties> pool;
    std::map<int16_t, int32_t> roads;
    int32_t key = 1;
    // These three share their numbers with listed tracks and each differs from a listed row in one
    // property: hurdle, direction or weather. Letting one through would make seventeen items
    // instead of sixteen.
    pool[key++] = PoolRow(101, 1, 1, 1);
    pool[key++] = PoolRow(102, 1, 2, 0);
    pool[key++] = PoolRow(103, 2);
    // Dry, forward and without hurdles, so its road type of 2 is the one thing that keeps it out
    // of the list.
    pool[key++] = PoolRow(200);
    roads[200] = 2;
    for (int16_t track = 101; track <= 116; ++track) {
        // Track 101 has three laps here and two in its hurdle row above, so the "3 laps" check
        // below also shows which of the two rows was chosen.
        pool[key++] = PoolRow(track, 1, 1, 0, track == 101 ? 3 : 2);
        roads[track] = 1;
    }
    ASSERT_TRUE(Open(pool, roads));
    const OrvexEngine::Transform rows = Grid(0).transform();
    ASSERT_EQ(rows.childCount(), 4);
    for (int32_t row = 0; row < 4; ++row) {
        // A row is named by the index of its first track, in four digits: row 2 starts at 2 * 4 =
        // 8, hence "0008".
        const char* names[] = {"0000", "0004", "0008", "0012"};
        EXPECT_EQ(Orvex::ManagedStringToUTF8(rows.GetChild(row).gameObject().name()), names[row]);
    }
    const std::vector<PracticeMapListItemManager*> items = Items(0);
    ASSERT_EQ(items.size(), 16u);
    for (size_t at = 0; at < items.size(); ++at) {
        // The list follows the order of the pool's keys: 101 has key 5 and comes first, 116 has
        // key 20 and comes last.
        EXPECT_EQ(items[at]->trackNo, static_cast<int32_t>(101 + at));
        EXPECT_EQ(items[at]->obstacle, 0);
    }
    EXPECT_EQ(Text(items[0]->m_lbTrackName), "TRACK_NAME_101");
    const UIScrollView* scroll = Screen()->List(0);
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(const_cast<UIScrollView*>(scroll)).enabled()) << "sixteen tracks scroll";
    // The first track is chosen as a tap would choose it.
    UIPracticeMain& screen = *Screen();
    EXPECT_EQ(screen.m_trackNo, 101);
    EXPECT_EQ(screen.m_direction, 1);
    EXPECT_EQ(Probe().Text<&UIPracticeMain::m_lbLap>(), "3 laps");
    // This test saves no record for the track, and the label then shows the time for 0.
    EXPECT_EQ(Probe().Text<&UIPracticeMain::m_lbRaceTime>(), Common::Util::RaceTimeToString(0));
    EXPECT_EQ(Probe().SpriteName<&UIPracticeMain::m_spTrackAttrib_Left>(), "comm_trac_m_info3");
    EXPECT_EQ(Probe().SpriteName<&UIPracticeMain::m_spTrackAttrib_Right>(), "comm_trac_m_info6");
    EXPECT_EQ(Probe().MissingSprites(), std::vector<std::string>{}) << "every sprite shown is one of the atlas";
    EXPECT_TRUE(items[0]->m_toggle->get_value());
}

TEST_F(Practice, FifteenTracksFitAndTheLastRowKeepsItsSpareSlotOff) {
    std::map<int32_t, Properties> pool;
    std::map<int16_t, int32_t> roads;
    for (int16_t track = 1; track <= 15; ++track) {
        pool[track] = PoolRow(track);
        roads[track] = 1;
    }
    ASSERT_TRUE(Open(pool, roads));
    EXPECT_EQ(Items(0).size(), 15u);
    // Fifteen tracks fill three rows of four and leave three for the row at index 3, so its fourth
    // slot, Toggle_3, has no track.
    const OrvexEngine::Transform last = Grid(0).transform().GetChild(3);
    EXPECT_FALSE(UITools::FindChild(last.gameObject(), "Toggle_3").activeSelf());
    const UIScrollView* scroll = Screen()->List(0);
    // One track fewer than the sixteen above, and the list no longer scrolls: the two tests hold
    // both sides of that limit.
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(const_cast<UIScrollView*>(scroll)).enabled());
}

TEST_F(Practice, TheTitleAndEachTracksNameStandInTheMiddleOfTheirGrounds) {
    // Created before Open and kept to the end of the test, so that the labels are built and
    // measured with these glyphs in place.
    UITests::InstalledGridGlyphs glyphs;
    ASSERT_TRUE(Open({{1, PoolRow(1)}, {2, PoolRow(2)}}, {{1, 1}, {2, 1}}));
    EXPECT_TRUE(UITests::TextInTheMiddle(Probe().PartAt("Panel_top"), "Label_title", UITests::kBothWays));
    const std::vector<PracticeMapListItemManager*> items = Items(0);
    ASSERT_EQ(items.size(), 2u);
    for (PracticeMapListItemManager* item : items)
        EXPECT_TRUE(UITests::TextInTheMiddle(OrvexEngine::ScriptBehaviour(item).gameObject(), "Label_name"));
}

// The chosen track's picture and each listed track's have the size of a picture to be seen, the
// listed one inside its track's ground, so that the pictures show once they have come.
TEST_F(Practice, TheTracksPicturesHaveTheSizeOfAPicture) {
    ASSERT_TRUE(Open({{1, PoolRow(1)}}, {{1, 1}}));
    const std::vector<PracticeMapListItemManager*> items = Items(0);
    ASSERT_EQ(items.size(), 1u);
    const UIWidget* listed = items[0]->m_txTrackThumb;
    const UIWidget* chosen = Screen()->m_txThumnail;
    // ASSERT rather than EXPECT, because both pointers are dereferenced below.
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(chosen, nullptr);
    for (const UIWidget* picture : {listed, chosen}) {
        // The lower bounds hold for both pictures. The upper ones further down are for the listed
        // picture alone, which has to stay within its track's ground.
        EXPECT_GE(picture->width, 120);
        EXPECT_GE(picture->height, 60);
    }
    EXPECT_LE(listed->width, 200) << "wider than its track's ground";
    EXPECT_LE(listed->height, 110) << "higher than its track's ground";
}

TEST_F(Practice, TrackWithoutReverseForcesTheToggleOffAndShowsItsBestTime) {
    // Track 920 has the lower key, so it is items[0] and is chosen on opening, although 5 is the
    // smaller number.
    std::map<int32_t, Properties> pool = {{1, PoolRow(920)}, {2, PoolRow(5)}};
    ASSERT_TRUE(Open(pool, {{920, 1}, {5, 1}}));
    RankData& records = *RankData::get_instance();
    const std::vector<uint8_t> ghost = {1, 2, 3, 4};
    // The record's name is the track number, a 1 and the direction: "92011" is track 920 forward,
    // "512" is track 5 reversed. The records are saved after the screen opened, so each time shows
    // once its track or direction is chosen again.
    ASSERT_TRUE(records.SavePracticeData("92011", ghost, 65432, 1101, 3, 1));
    ASSERT_TRUE(records.SavePracticeData("512", ghost, 70001, 1101, 3, 1));
    UIPracticeMain& screen = *Screen();
    std::vector<PracticeMapListItemManager*> items = Items(0);
    ASSERT_EQ(items.size(), 2u);
    // Track 5 first, with reverse on.
    ClickItem(*items[1]);
    // Track 5 has a record for the reverse direction alone, so 70001 can show only after this
    // toggle has changed the direction to 2.
    screen.m_tgRevers->set_value(true);
    EXPECT_EQ(screen.m_direction, 2);
    EXPECT_EQ(Probe().Text<&UIPracticeMain::m_lbRaceTime>(), Common::Util::RaceTimeToString(70001));
    EXPECT_EQ(Probe().Text<&UIPracticeMain::m_lbMapName>(), "TRACK_NAME_5") << "the name is not refreshed";
    // Track 920 has no reverse: the toggle goes off and takes no touch.
    ClickItem(*items[0]);
    // Reverse was left on by track 5, so this shows that choosing 920 switches it off. The
    // direction returns to 1 with it, which is what selects the record "92011" and its 65432.
    EXPECT_FALSE(screen.m_tgRevers->get_value());
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(screen.m_tgRevers).gameObject().collider().enabled());
    EXPECT_EQ(screen.m_direction, 1);
    EXPECT_EQ(Probe().Text<&UIPracticeMain::m_lbRaceTime>(), Common::Util::RaceTimeToString(65432));
}

TEST_F(Practice, GoStoresTheChoiceAndOpensTheGarageInPracticeMode) {
    // Four laps instead of PoolRow's default of two, so that the stored lap count can be traced to
    // this row.
    ASSERT_TRUE(Open({{1, PoolRow(5, 1, 1, 0, 4)}}, {{5, 1}}));
    UIPracticeMain& screen = *Screen();
    screen.m_tgRevers->set_value(true);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&screen).gameObject(), "Panel_mid/Button_go"));
    // Go closes the gate at once, so a second press is not taken while the garage is coming up.
    EXPECT_FALSE(screen.enableClick);
    const PracticeManager& practice = *PracticeManager::get_instance();
    EXPECT_EQ(practice.trackNo, 5);
    EXPECT_EQ(practice.lapCnt, 4);
    EXPECT_EQ(practice.weather, 1);
    EXPECT_EQ(practice.road, 1);
    EXPECT_EQ(practice.direction, 2);
    // Track 5 with direction 2, the same form of name under which the best times are saved.
    EXPECT_EQ(practice.GetTrackKeyString(), "512");
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_PRACTICE);
    EXPECT_FALSE(GameManager::isGarageMode);
    // The garage's stand-in comes up; the real one removes this screen once it stands.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([this] { return bool(m_Scene.Lobby().Find("DualGarage(Clone)")); }));
}

TEST_F(Practice, EmptyListReopensInputAndGoWithNothingChosenIsRefused) {
    // The one track is a rain track, so the first tab has nothing to list and m_trackNo stays 0,
    // which means that nothing is chosen.
    ASSERT_TRUE(Open({{1, PoolRow(5, 2)}}, {{5, 1}}));
    UIPracticeMain& screen = *Screen();
    EXPECT_TRUE(Items(0).empty());
    EXPECT_EQ(screen.m_trackNo, 0);
    const GameObject object = OrvexEngine::ScriptBehaviour(&screen).gameObject();
    ASSERT_TRUE(LobbyScene::Click(object, "Panel_mid/Button_go"));
    // The press itself is taken, so the refusal shows in what follows. A few frames are run to
    // give a garage the chance to appear before its absence is checked.
    m_Scene.Lobby().RunFrames(5);
    EXPECT_TRUE(screen.enableClick);
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_NONE);
    EXPECT_EQ(m_Scene.Lobby().Find("DualGarage(Clone)"), GameObject());
    // The rain tab's list is built at its first showing and its track chosen.
    const GameObject rain = UITools::FindChild(object, UIPracticeScreen::kTabs[2]);
    // Pressed through the button's own message. The list is built in answer to it, so Stands has
    // to be waited for before the choice is read.
    rain.GetComponent<UIButtonMessage>()->OnClick();
    ASSERT_TRUE(Stands());
    EXPECT_EQ(screen.selectedTab, 2);
    EXPECT_EQ(screen.m_trackNo, 5);
    // The left sprite follows the weather: info1 for this rain track, info3 for the dry one in the
    // first test.
    EXPECT_EQ(Probe().SpriteName<&UIPracticeMain::m_spTrackAttrib_Left>(), "comm_trac_m_info1");
}

TEST_F(Practice, TwoDeviceMatchKeepsTheScreenAndOnlyStoresTheChoice) {
    ASSERT_TRUE(Open({{1, PoolRow(5)}}, {{5, 1}}, true));
    UIPracticeMain& screen = *Screen();
    // Compares the localisation key and not the drawn text, so the check does not depend on a
    // translation. A label without UILocalize gives an empty string and fails the comparison.
    const auto key = [](UILabel* label) {
        const UILocalize* localize = OrvexEngine::ScriptBehaviour(label).gameObject().GetComponent<UILocalize>();
        return localize != nullptr ? Orvex::ManagedStringToUTF8(localize->key) : std::string();
    };
    EXPECT_EQ(key(screen.m_lbTitle), "TITLE_TRACK_SELECT");
    EXPECT_EQ(key(screen.m_lbGobutton), "NEXT");
    // In this mode leaving the screen stores the choice, track 5, without opening a garage or
    // setting a race mode. The frames run below give the screen time to disappear if it were going
    // to.
    screen.OnBack();
    EXPECT_EQ(PracticeManager::get_instance()->trackNo, 5);
    m_Scene.Lobby().RunFrames(5);
    EXPECT_NE(Screen(), nullptr);
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_NONE);
}

// The list as a player sees it, drawn by the OpenGL ES device on Mesa: a row of four tracks inside
// the screen, from the list's left end 441.73 left of the middle to as far right, the fifth below
// the first.
using PracticeGLES = MissionFrameTest<PracticeRoad>;

// The tracks' ground, which nothing else of the screen draws.
constexpr Orvex::GLESTestPixel kTrackGround{89, 128, 191, 255};

TEST_F(PracticeGLES, ListDrawsFourTracksToARowInsideTheScreen) {
    std::map<int32_t, Properties> pool;
    std::map<int16_t, int32_t> roads;
    // Five tracks are one more than a row holds, the fewest that show where the row breaks.
    for (int16_t track = 1; track <= 5; ++track) {
        pool[track] = PoolRow(track);
        roads[track] = 1;
    }
    ASSERT_TRUE(m_Road->Open(pool, roads));
    // The wrapper stops the test when a fatal check inside the helper fails; otherwise the pixels
    // would be read from a frame that was never set up.
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Road->Screen()->m_atPracticeAtlas));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    // Each 200-wide track's middle, just inside its edges, and the gap beside it.
    constexpr float kFirst = -441.73f + 100.0f;
    // The middles of the first and the last track are 883.46 - 200 = 683.46 apart, in three steps
    // of 227.82. The middles lie at -341.73, -113.91, 113.91 and 341.73, with gaps of 27.82
    // between the tracks.
    constexpr float kStep = (2 * 441.73f - 200.0f) / 3;
    // Sampled 30 above the row's line at -172. The second row lies 120 lower, so its sample is at
    // -262.
    constexpr float kRowY = -172.0f + 30.0f;
    std::vector<bool> row;
    std::vector<bool> edges;
    std::vector<bool> gaps;
    // The fifth position, 341.73 + 227.82 = 569.55, is past the list's right end at 441.73. It is
    // sampled to show that the row stops at four.
    for (int32_t at = 0; at < 5; ++at) {
        const float x = kFirst + kStep * static_cast<float>(at);
        row.push_back(IsColour(PixelAt(x, kRowY), kTrackGround));
        // A track reaches 100 to each side of its middle, so 96 is 4 inside the edge. A track cut
        // off or shifted by more than that fails here, even if its middle is drawn.
        edges.push_back(IsColour(PixelAt(x - 96.0f, kRowY), kTrackGround) && IsColour(PixelAt(x + 96.0f, kRowY), kTrackGround));
        // The middle of the gap, 13.91 past the track's right edge. Ground colour there would mean
        // that tracks touch or are too wide.
        gaps.push_back(IsColour(PixelAt(x + 100.0f + (kStep - 200.0f) / 2, kRowY), kTrackGround));
    }
    EXPECT_EQ(row, (std::vector<bool>{true, true, true, true, false})) << "four tracks to a row";
    EXPECT_EQ(edges, (std::vector<bool>{true, true, true, true, false})) << "each track whole, inside the screen";
    EXPECT_EQ(gaps, (std::vector<bool>(5, false)));
    EXPECT_FALSE(IsColour(PixelAt(-441.73f - 4.0f, kRowY), kTrackGround)) << "nothing of the row left of the list";
    EXPECT_TRUE(IsColour(PixelAt(kFirst, -172.0f - 120.0f + 30.0f), kTrackGround)) << "the fifth below the first";
}

} // namespace
} // namespace Game
