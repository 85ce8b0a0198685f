// Assets/crew/Tests/UICrewSystemMainTests.cpp: the crew main screen reached from the lobby's crew
// button, against the loopback peer that holds the player's crew and team.
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/crew/UICrewSystemMainScreen.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/FirstTimeData.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

constexpr const char* kCaption = "Sprite_change_button/Label_change";
constexpr const char* kBadge = "Sprite_change_button/Sprite_new";

TEST(UICrewSystemMain, CountsEveryHeldMemberOfAJobInItsCaption) {
    CrewScene scene;
    // Three mechanics, one of them in the team, and one driver; no engineer nor manager.
    scene.Crew() = {{11101, 2}, {12201, 1}, {12202, 4}, {12305, 7}};
    scene.Team() = {11101, 12202, 0, 0};
    ASSERT_TRUE(scene.Open());
    const struct {
        int32_t job;
        const char* caption;
    } cases[] = {{1, "CSUI_LABEL_DRIVER (1)"},
                 {2, "CSUI_LABEL_MECHANIC (3)"},
                 {3, "CSUI_LABEL_ENGINEER (0)"},
                 {4, "CSUI_LABEL_MANAGER (0)"}};
    for (const auto& c : cases)
        EXPECT_EQ(scene.SlotText(c.job, kCaption), c.caption) << "job " << c.job;
    // Fewer than four in the team: no team skill.
    EXPECT_EQ(scene.MainProbe().PartText("Panel_mid/TeamSkill/Label_team_skill_detail"), "CSUI_TEAMSKILL_GRADE_0");
}

TEST(UICrewSystemMain, ShowsTheTeamMembersCardsAndLeavesTheOtherSlotsEmpty) {
    CrewScene scene;
    scene.Crew() = {{11101, 2}, {12201, 1}, {12305, 7}};
    scene.Team() = {11101, 12305, 0, 0};
    ASSERT_TRUE(scene.Open());
    EXPECT_EQ(scene.SlotText(2, "Sprite_character_bg/Label_character_lv"), "7");
    EXPECT_EQ(scene.SlotText(2, "Sprite_character_bg/Label_character_name"), "CREW_NAME_12305");
    EXPECT_EQ(scene.SlotSprite(2, "Sprite_character_bg/Sprite_grad"), "popup_c2");
    EXPECT_EQ(scene.SlotSprite(2, "Sprite_character_bg"), "cw_card_base");
    EXPECT_TRUE(scene.SlotShown(2, "Sprite_character_bg/Sprite_character"));
    EXPECT_FALSE(scene.SlotShown(2, "Sprite_empty"));
    EXPECT_EQ(scene.SlotText(1, "Sprite_character_bg/Label_character_lv"), "2");
    // The engineer's slot is open and empty: the empty look, the card without its parts.
    EXPECT_TRUE(scene.SlotShown(3, "Sprite_empty"));
    EXPECT_EQ(scene.SlotText(3, "Sprite_empty/Label_crew_info"), "CSUI_INFO_ENGINEER");
    EXPECT_EQ(scene.SlotSprite(3, "Sprite_character_bg"), "card_box_s");
    EXPECT_FALSE(scene.SlotShown(3, "Sprite_character_bg/Label_character_name"));
    EXPECT_FALSE(scene.SlotShown(3, "Sprite_locked_bg"));
}

// An open slot left empty shows what its job brings over its box, the card's ground the screen
// shows as the box: above it, since a panel draws widgets of one depth in the order of their
// materials, which may put a text under its ground.
TEST(UICrewSystemMain, AnEmptySlotsInfoStandsAboveItsBox) {
    CrewScene scene;
    scene.Crew() = {{11101, 2}};
    scene.Team() = {11101, 0, 0, 0};
    ASSERT_TRUE(scene.Open());
    ASSERT_EQ(scene.SlotSprite(3, "Sprite_character_bg"), "card_box_s");
    ASSERT_TRUE(scene.SlotShown(3, "Sprite_empty/Label_crew_info"));
    const OrvexEngine::GameObject slot = UITools::FindChild(OrvexEngine::ScriptBehaviour(scene.Main()).gameObject(),
                                                            (std::string(UICrewSystemMainScreen::kTeamList) + "/Sprite_3").c_str());
    ASSERT_TRUE(slot);
    const UIWidget* info = UITools::FindChild(slot, "Sprite_empty/Label_crew_info").GetComponent<UIWidget>();
    ASSERT_NE(info, nullptr);
    for (const char* ground : {"Sprite_empty", "Sprite_character_bg"}) {
        const UIWidget* box = UITools::FindChild(slot, ground).GetComponent<UIWidget>();
        ASSERT_NE(box, nullptr) << ground;
        EXPECT_GT(info->depth, box->depth) << "the info over " << ground;
    }
}

TEST(UICrewSystemMain, TheTitleAndTheBarsCaptionsStandInTheirMiddle) {
    UITests::InstalledGridGlyphs glyphs;
    CrewScene scene;
    ASSERT_TRUE(scene.Open());
    const OrvexEngine::GameObject main = OrvexEngine::ScriptBehaviour(scene.Main()).gameObject();
    UITests::ExpectInTheMiddle([&](const char* path) { return UITools::FindChild(main, path); },
                               {{"Panel_top", "Label_title"},
                                {"Panel_top/Button_back", "Label_caption", UITests::kBothWays},
                                {"Panel_top/Button_scout", "Label_caption", UITests::kBothWays}});
}

TEST(UICrewSystemMain, LocksASlotBelowItsOpeningLevelWithTheLevelAsText) {
    CrewScene scene;
    scene.Lobby().Player().level = 5;
    // The mechanic opens at the player's level, the engineer and the manager above it.
    scene.OpenLevels(5, 6, 30);
    scene.Crew() = {{11101, 1}};
    scene.Team() = {11101, 0, 0, 0};
    ASSERT_TRUE(scene.Open());
    EXPECT_FALSE(scene.SlotShown(2, "Sprite_locked_bg"));
    EXPECT_TRUE(scene.SlotShown(2, "Sprite_empty"));
    EXPECT_TRUE(scene.SlotShown(3, "Sprite_locked_bg"));
    EXPECT_EQ(scene.SlotText(3, "Sprite_locked_bg/Label_rank_value"), "6");
    EXPECT_EQ(scene.SlotText(4, "Sprite_locked_bg/Label_rank_value"), "30");
    EXPECT_FALSE(scene.SlotShown(3, "Sprite_character_bg"));
    EXPECT_FALSE(scene.SlotShown(3, "Sprite_empty"));
}

TEST(UICrewSystemMain, AFullTeamShowsTheSkillOfItsLowestGrade) {
    CrewScene scene;
    scene.Crew() = {{11401, 1}, {12201, 1}, {13301, 1}, {14501, 1}};
    scene.Team() = {11401, 12201, 13301, 14501};
    ASSERT_TRUE(scene.Open());
    EXPECT_EQ(scene.MainProbe().PartText("Panel_mid/TeamSkill/Label_team_skill_detail"), "CSUI_TEAMSKILL_GRADE_2");
}

TEST(UICrewSystemMain, BadgesTheJobsOfMembersGainedSinceTheLastLogin) {
    CrewScene scene;
    scene.Crew() = {{11101, 1}, {12201, 1}, {12202, 1}, {13101, 1}};
    scene.Team() = {11101, 0, 0, 0};
    ASSERT_TRUE(scene.ShowLobby());
    // The login recorded the driver, one mechanic and the engineer; the second mechanic is new.
    std::vector<int16_t>& old = RankData::get_instance()->GetOldPlayerCrewList();
    old = {11101, 12201, 13101};
    ASSERT_TRUE(scene.PressCrew());
    EXPECT_FALSE(scene.SlotShown(1, kBadge));
    EXPECT_TRUE(scene.SlotShown(2, kBadge));
    EXPECT_FALSE(scene.SlotShown(3, kBadge));
    EXPECT_FALSE(scene.SlotShown(4, kBadge));
}

TEST(UICrewSystemMain, NumbersOfNoJobAreNeitherCountedNorBadged) {
    CrewScene scene;
    // Job 0 and job 5 name no slot, caption or badge.
    scene.Crew() = {{10101, 1}, {15101, 1}, {14101, 1}};
    scene.Team() = {0, 0, 0, 14101};
    ASSERT_TRUE(scene.ShowLobby());
    // None of them recorded at the login: every one is new.
    RankData::get_instance()->GetOldPlayerCrewList().clear();
    ASSERT_TRUE(scene.PressCrew());
    for (int32_t job = 1; job <= 3; ++job) {
        EXPECT_FALSE(scene.SlotShown(job, kBadge)) << job;
        EXPECT_TRUE(scene.SlotText(job, kCaption).ends_with(" (0)")) << job;
    }
    EXPECT_EQ(scene.SlotText(4, kCaption), "CSUI_LABEL_MANAGER (1)");
    EXPECT_TRUE(scene.SlotShown(4, kBadge));
}

TEST(UICrewSystemMain, AChangeButtonNamesItsSlotsJobAndOnlyTheFirstPressActs) {
    CrewScene scene;
    scene.Crew() = {{11101, 1}, {13101, 1}};
    scene.Team() = {11101, 0, 13101, 0};
    ASSERT_TRUE(scene.Open());
    CrewDataManager::get_instance()->changeTargetCrewJob = 0;
    ASSERT_TRUE(scene.ClickChange(3));
    EXPECT_EQ(CrewDataManager::get_instance()->changeTargetCrewJob, 3);
    EXPECT_FALSE(scene.Main()->enableClick);
    // A second press while the first runs finds the gate closed.
    ASSERT_TRUE(scene.ClickChange(1));
    EXPECT_EQ(CrewDataManager::get_instance()->changeTargetCrewJob, 3);
    EXPECT_TRUE(scene.SlotShown(3, "Sprite_change_button/Sprite_pressed"));
}

TEST(UICrewSystemMain, TheFirstEntryIsReportedAsTheCrewsFirstTimeEvent) {
    CrewScene scene;
    scene.Crew() = {{11101, 1}};
    scene.Team() = {11101, 0, 0, 0};
    ASSERT_TRUE(scene.ShowLobby());
    EXPECT_FALSE(Party::PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_CREW_ENTER));
    ASSERT_TRUE(scene.PressCrew());
    EXPECT_TRUE(Party::PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_CREW_ENTER));
    EXPECT_EQ(static_cast<int32_t>(Activity::FIRST_CREW_ENTER), 27184);
}

TEST(UICrewSystemMain, BackReturnsToTheLobby) {
    CrewScene scene;
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.ClickMain("Panel_top/Button_back"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Main() == nullptr; }));
}

TEST(UICrewSystemMain, SlotNamesGiveTheirJobByTheLastCharacter) {
    const struct {
        const char* name;
        int32_t job;
    } cases[] = {{"Sprite_1", 1}, {"Sprite_4", 4}, {"Sprite_5", 0}, {"Sprite_0", 0}, {"", 0}, {"Slot", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UICrewSystemMain::JobOfSlotName(c.name), c.job) << c.name;
}

} // namespace
} // namespace Game
