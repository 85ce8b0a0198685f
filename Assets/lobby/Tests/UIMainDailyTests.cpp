// The daily reward board and the daily quest as a player meets them: today's box stamped, the
// reward named in the pop-up, days beyond the board's 28 left out, the quest's progress, its clock
// to the next day and its reward collected once, and a claim answered after its screen went.
#include "Assets/data/DataManager.h"
#include "Assets/lobby/Tests/BackKeyBehind.h"
#include "Assets/lobby/Tests/PolledLobbyTest.h"
#include "Assets/net/Common/Util.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Game {
namespace {

using C = UIMain;

class UIMainDailyTest : public PolledLobbyTest {
protected:
    static OrvexEngine::GameObject Part(const OrvexEngine::GameObject& box, const char* path) {
        const OrvexEngine::Transform part = box ? box.transform().Find(path) : OrvexEngine::Transform();
        return part ? part.gameObject() : OrvexEngine::GameObject();
    }
    static bool Shown(const OrvexEngine::GameObject& box, const char* path) {
        const OrvexEngine::GameObject part = Part(box, path);
        return part && part.activeInHierarchy();
    }
    static std::string TextOf(const OrvexEngine::GameObject& object) {
        const UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
    }
    // The board's boxes as the player sees them, in the order they were laid.
    std::vector<OrvexEngine::GameObject> Boxes() const {
        std::vector<OrvexEngine::GameObject> boxes;
        const OrvexEngine::Transform board = Screen().m_goPanelDailyReward.transform();
        for (int32_t at = 0; at < board.childCount(); ++at) {
            const OrvexEngine::GameObject child = board.GetChild(at).gameObject();
            if (child.activeSelf() && Part(child, "Label_day_cnt"))
                boxes.push_back(child);
        }
        return boxes;
    }
    void OpenQuest() {
        ASSERT_TRUE(Click("PanelMid/DailyQuestButton"));
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::m_plDailyQuest>() && Screen().enableClick; }));
    }
};

TEST_F(UIMainDailyTest, FirstDayStampsAndNamesOnlyItsOwnBox) {
    Events().SetDailyRewards({{1, {{315, 500}}}, {2, {{4998, 1}}}, {3, {{730, 2}}}}, 0);
    Show();
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_goPanelDailyReward>());
    EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbDailyRewardTitle>(), "Attendance rewards of month 1");
    const std::vector<OrvexEngine::GameObject> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(TextOf(Part(boxes[0], "Label_day_cnt")), "1");
    EXPECT_EQ(TextOf(Part(boxes[0], "Label_reward_cnt")), "x500");
    EXPECT_TRUE(Shown(boxes[0], "Rewards/Sprite_reward_coin"));
    EXPECT_EQ(boxes[1].transform().localPosition().x, -259.0f);
    EXPECT_EQ(boxes[1].transform().localPosition().y, 172.0f);
    EXPECT_TRUE(Shown(boxes[0], "Sprite_dim"));
    for (const OrvexEngine::GameObject& box : boxes)
        EXPECT_FALSE(Shown(box, "Sprite_reward_stamp")) << "no stamp before the animation";

    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::m_goDailyRewardPopup>(); }));
    const OrvexEngine::GameObject stamp = Part(boxes[0], "Sprite_reward_stamp");
    EXPECT_TRUE(stamp.activeInHierarchy());
    EXPECT_EQ(stamp.transform().localScale().x, 1.0f) << "the stamp shrank onto its box";
    EXPECT_NE(stamp.GetComponent<TweenScale>(), nullptr);
    for (size_t day = 1; day < boxes.size(); ++day) {
        EXPECT_FALSE(Shown(boxes[day], "Sprite_reward_stamp")) << day + 1;
        EXPECT_FALSE(Shown(boxes[day], "Sprite_dim")) << day + 1;
        EXPECT_EQ(Part(boxes[day], "Sprite_reward_stamp").GetComponent<TweenScale>(), nullptr) << day + 1;
    }
    EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbDailyRewardPopupDesc>(), "You received Coins x500.");
    EXPECT_EQ(DataManager::GetStore()->playerCoin(), 500);
}

TEST_F(UIMainDailyTest, RewardsShowTheirLookOnTheBoardAndTheirNameInThePopup) {
    struct Case {
        int16_t itemNo;
        const char* look;
        const char* sprite;
        const char* name;
    };
    const Case cases[] = {
        {4998, "Rewards/Sprite_reward_exp", "comm_class_c0", "You received 10,000 EXP x1."},
        {730, "Rewards/Sprite_reward_clover", nullptr, "You received Clovers x1."},
    };
    Show();
    int32_t day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemNo);
        // Each case is another server day's attendance.
        Events().SetClock(kServerNoon + 86400 * ++day);
        Events().SetDailyRewards({{1, {{c.itemNo, 1}}}}, 0);
        Poll();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::m_goDailyRewardPopup>(); }));
        const OrvexEngine::GameObject box = Boxes().back();
        EXPECT_TRUE(Shown(box, c.look));
        if (c.sprite != nullptr) {
            EXPECT_EQ(Orvex::ManagedStringToUTF8(Part(box, c.look).GetComponent<UISprite>()->spriteName), c.sprite);
        }
        EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbDailyRewardPopupDesc>(), c.name);
        ASSERT_TRUE(Click("PanelDailyReward/RewardPopup/Button_ok"));
        ASSERT_TRUE(m_Scene.RunUntil([&] { return !m_Scene.Probe().Shown<&C::m_goDailyRewardPopup>(); }));
    }
}

// Day 29 has no place among the board's 28 boxes: the board shows day 28 without it.
TEST_F(UIMainDailyTest, DaysBeyondTheBoardAreLeftOut) {
    Events().SetDailyRewards({{28, {{315, 100}}}, {29, {{315, 200}}}}, 27);
    Show();
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_goPanelDailyReward>());
    const std::vector<OrvexEngine::GameObject> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(TextOf(Part(boxes[0], "Label_day_cnt")), "28");
    EXPECT_EQ(boxes[0].transform().localPosition().x, -388.0f + 129.0f * 6);
    EXPECT_EQ(boxes[0].transform().localPosition().y, 172.0f - 92.0f * 3);
}

// A day counted while the tutorial runs comes without its item: no board, no stamp, and the
// player's data keeps its money.
TEST_F(UIMainDailyTest, DayCountedInTheTutorialShowsNoBoard) {
    // 3: the lobby's tutorial comments, which the main menu opens the lobby for.
    m_Scene.Player().tutorial = 3;
    Events().SetDailyRewards({{1, {{315, 500}}}}, 0);
    Show();
    // Past the stamp's two seconds, had there been one.
    m_Scene.RunFrames(300);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goPanelDailyReward>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goDailyRewardPopup>());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(DataManager::GetStore()->playerCoin(), 0);
}

TEST_F(UIMainDailyTest, QuestInProgressShowsItsProgressAndCollectsNothing) {
    Events().SetDailyMission({2, 3, 1200, 1, false});
    Show();
    OpenQuest();
    const ScreenProbe probe(kUIMainScreen, Screen());
    EXPECT_EQ(probe.Text<&C::m_lbQuestInfo>(), "Run 3 league races (1/3)");
    EXPECT_EQ(probe.Text<&C::m_lbQuestTitle>(), "Daily quest in progress");
    EXPECT_EQ(probe.Text<&C::m_lbQuestOkButton>(), "OK");
    EXPECT_EQ(probe.Text<&C::m_lbQuestReward>(), "Coins x1,200");
    // 12:00 on the server: twelve hours to its next day.
    EXPECT_EQ(probe.Text<&C::m_lbQuestRemainHour>(), "12h");
    EXPECT_EQ(probe.Text<&C::m_lbQuestRemainMin>(), "0m");

    ASSERT_TRUE(Click("PanelDailyQuest/Button_ok"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !probe.Shown<&C::m_plDailyQuest>() && Screen().enableClick; }));
    EXPECT_TRUE(Events().GetRequests().back().kind == Orvex::LobbyEventAnswers::Kind::kEventPolling)
        << "no claim for a quest not done";
}

// The device's clock, moved on by the test once the polling has set the server's gap.
int64_t g_DeviceNow = 0;
int64_t MovedDeviceClock() {
    return g_DeviceNow;
}

// The panel's sand clock counts its read-out down to the server's next midnight, turns it red in the
// last six minutes and hides itself once that day has begun.
TEST_F(UIMainDailyTest, QuestClockCountsDownToTheServersNextDay) {
    Events().SetDailyMission({2, 3, 1200, 1, false});
    Show();
    g_DeviceNow = kDeviceNow;
    Common::Util::SetClock(&MovedDeviceClock);
    OpenQuest();
    const ScreenProbe probe(kUIMainScreen, Screen());
    const auto shown = [&] { return probe.Text<&C::m_lbQuestRemainHour>() + " " + probe.Text<&C::m_lbQuestRemainMin>(); };
    ASSERT_TRUE(probe.Shown<&C::m_scmSandClock>());
    EXPECT_EQ(shown(), "12h 0m");

    // 23:54:01 on the server.
    g_DeviceNow += 12 * 3600 - 359;
    ASSERT_TRUE(m_Scene.RunUntil([&] { return shown() == "0h 5m"; })) << shown();
    const Orvex::ColorLayout hour = probe.Colour<&C::m_lbQuestRemainHour>();
    EXPECT_EQ(std::make_tuple(hour.r, hour.g, hour.b), std::make_tuple(1.0f, 0.0f, 0.0f));

    g_DeviceNow += 360;
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !probe.Shown<&C::m_scmSandClock>(); })) << shown();
    EXPECT_TRUE(probe.Shown<&C::m_plDailyQuest>());
}

TEST_F(UIMainDailyTest, DoneQuestPaysOnceAndMarksItsButton) {
    Events().SetDailyMission({1, 3, 1200, 3, false});
    Show();
    OpenQuest();
    const ScreenProbe probe(kUIMainScreen, Screen());
    EXPECT_EQ(probe.Text<&C::m_lbQuestOkButton>(), "Collect");
    EXPECT_EQ(probe.Text<&C::m_lbQuestTitle>(), "Daily quest done");
    ASSERT_TRUE(Click("PanelDailyQuest/Button_ok"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !probe.Shown<&C::m_plDailyQuest>() && Idle() && Screen().enableClick; }));
    EXPECT_TRUE(Shown(Screen().m_goDailyQuestMainButton, "Sprite_state_end"));
    EXPECT_EQ(probe.Text<&C::labelPlayerCoin>(), "1,200");
    EXPECT_EQ(Screen().m_daily_mission_reward, 1);

    OpenQuest();
    EXPECT_EQ(probe.Text<&C::m_lbQuestReward>(), "Coins x1,200 Reward collected");
    EXPECT_EQ(probe.Text<&C::m_lbQuestOkButton>(), "OK");

    // A second claim, as a stale screen would send it: the peer refuses it (and the request error
    // handler, not the screen, answers that refusal).
    Screen().RequestGetDailyQuestReward([](int32_t) {});
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Events().GetRequests().size() == 3 && Idle(); }));
    EXPECT_EQ(Events().GetRequests().back().answered, Orvex::LobbyEventAnswers::kRefused);
    EXPECT_EQ(Events().GetRequests().back().fault, "the quest's reward was taken");
    EXPECT_EQ(DataManager::GetStore()->playerCoin(), 1200);
}

// The paid coins still reach the player's data, but the completion never runs.
TEST_F(UIMainDailyTest, ClaimAnsweredForAReplacedScreenRunsNoCompletion) {
    Events().SetDailyMission({3, 2, 700, 2, false});
    Show();
    int completions = 0;
    Screen().RequestGetDailyQuestReward([&](int32_t) { ++completions; });
    DestroyScreenAndSettle(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(DataManager::GetStore()->playerCoin(), 700);
}

// The board and its reward pop-up are the lobby's own: the back key closes the pop-up, then the
// board, and a screen listening behind the lobby hears it only once neither shows.
TEST_F(UIMainDailyTest, TheBackKeyClosesTheRewardPopupThenTheBoardAndNothingBehind) {
    Orvex::InputManager input(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &input);
    struct Heard {
        ~Heard() { Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr); }
    } heard;
    Events().SetDailyRewards({{1, {{315, 500}}}}, 0);
    Show();
    const ScreenProbe probe(kUIMainScreen, Screen());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return probe.Shown<&C::m_goDailyRewardPopup>() && Screen().enableClick; }));
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, input), 0);
    EXPECT_FALSE(probe.Shown<&C::m_goDailyRewardPopup>()) << "the pop-up stays";
    EXPECT_TRUE(probe.Shown<&C::m_goPanelDailyReward>()) << "the key over the pop-up closed the board too";
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, input), 0);
    EXPECT_FALSE(probe.Shown<&C::m_goPanelDailyReward>()) << "the board stays";
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, input), 1);
}

// The quest panel is the lobby's own pop-up: a press beside it reaches no lobby button, and the back
// key closes it, heard behind only once it is gone.
TEST_F(UIMainDailyTest, TheQuestPanelTakesNoPressBesideItAndTheBackKeyClosesIt) {
    Orvex::InputManager input(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &input);
    struct Heard {
        ~Heard() { Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr); }
    } heard;
    Events().SetDailyMission({2, 3, 1200, 1, false});
    Show();
    OpenQuest();
    const ScreenProbe probe(kUIMainScreen, Screen());
    EXPECT_FALSE(probe.PressPart("PanelMid/DailyQuestButton")) << "taken by " << probe.TakenBy();
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, input), 0);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !probe.Shown<&C::m_plDailyQuest>(); }));
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, input), 1);
}

} // namespace
} // namespace Game
