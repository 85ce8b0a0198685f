// Assets/lobby/Tests/NoticeBannerTests.cpp
// The lobby's notice banner as the content builder makes it, against the loopback peer's
// notice table: which notices a pass shows, in which order and when they slide, what counts as
// seen, and the stop in mid-pass. Time runs on the kit's stepped clock, a quarter second a frame.
#include "Assets/lobby/Tests/DrawnQuads.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/UIRealTimeNotificationManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIRect.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace notice_banner_tests {

using Notice = Orvex::NoticeAnswers::Notice;
constexpr int32_t kNever = Orvex::NoticeAnswers::kNoExpiry;
// A frame of the clock's largest step: 300 seconds are 1,200 frames.
constexpr double kFrameSeconds = 0.25;
constexpr int kFramesPerSecond = 4;

class NoticeBannerTest : public testing::Test {
protected:
    // The game's manager as the title scene leaves it, asleep: its start would sign in at the hub.
    void SetUp() override {
        OrvexEngine::GameObject holder{OrvexEngine::String("GameManager")};
        holder.SetActive(false);
        GameManager* game = holder.AddComponent<GameManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->ClaimInstance());
        game->isPrioty_1 = true;
    }
    // The items of a pass still playing go while the built banner above them stands.
    void TearDown() override {
        if (m_Banner != nullptr)
            m_Banner->HideRealTimeNotification();
        m_Scene.RunFrames(1);
    }

    void Seed(std::initializer_list<std::pair<int32_t, Notice>> notices) {
        for (const auto& [number, notice] : notices)
            m_Scene.Peer().Notices().SetNotice(number, notice);
    }
    void Start() {
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        const OrvexEngine::GameObject panel = m_Scene.Find("Panel-RealTimeNotification");
        ASSERT_TRUE(panel) << "the lobby has no banner";
        m_Banner = panel.GetComponent<UIRealTimeNotificationManager>();
        ASSERT_NE(m_Banner, nullptr);
    }
    void RunSeconds(double seconds) {
        for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame)
            RunFrame();
    }
    void RunFrame() {
        m_Scene.Clock().Step(kFrameSeconds - 0.02);
        m_Scene.RunFrames(1);
    }
    // Frames until a pass lays its items out: false when none comes within the request period.
    bool RunUntilPass() {
        for (int frame = 0; frame < 320 * kFramesPerSecond; ++frame) {
            if (!Items().empty())
                return true;
            RunFrame();
        }
        return false;
    }
    bool RunUntilPassEnds() {
        for (int frame = 0; frame < 60 * kFramesPerSecond && !Items().empty(); ++frame)
            RunFrame();
        return Items().empty();
    }

    std::vector<OrvexEngine::Transform> Items() const {
        std::vector<OrvexEngine::Transform> items;
        const OrvexEngine::Transform list = m_Banner->goMessageList.transform();
        for (int32_t at = 0; at < list.childCount(); ++at)
            items.push_back(list.GetChild(at));
        return items;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const OrvexEngine::Transform& item : Items()) {
            const auto* label = item.Find("Label_desc").gameObject().GetComponent<UILabel>();
            texts.push_back(Orvex::ManagedStringToUTF8(label->text));
        }
        return texts;
    }
    // Each item's height: 339 in view, 390 above it.
    std::vector<int> Heights() const {
        std::vector<int> heights;
        for (const OrvexEngine::Transform& item : Items())
            heights.push_back(static_cast<int>(item.localPosition().y + 0.5f));
        return heights;
    }

    LobbyScene m_Scene;
    UIRealTimeNotificationManager* m_Banner = nullptr;
};

TEST_F(NoticeBannerTest, PassesAlternatePrioritiesAndASeenNumberNeverReturns) {
    Seed({{1, {1, kNever, u"one"}},
          {2, {2, kNever, u"two"}},
          {3, {2, kNever, u"three"}},
          {4, {1, 1, u"expired"}},
          {5, {0, 1, u"plain"}},
          {6, {1, kNever, u"forever"}}});
    Start();
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "forever", "plain"}))
        << "priority 1 in number order, the expired one left out, then the rest, whose expiry does not count";
    ASSERT_TRUE(RunUntilPassEnds());
    EXPECT_EQ(GameManager::GetInstance()->prioty_1_last_no, 6);
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"two", "plain"})) << "one priority-2 notice, only first";
    ASSERT_TRUE(RunUntilPassEnds());
    EXPECT_EQ(GameManager::GetInstance()->prioty_2_last_no, 2);
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"plain"})) << "seen priority-1 notices never return";
    ASSERT_TRUE(RunUntilPassEnds());
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"three", "plain"})) << "the next priority-2 notice, once 2 is seen";
}

TEST_F(NoticeBannerTest, ItemsSlideInTwentySecondsApartAndOutFourSecondsLater) {
    Seed({{1, {1, kNever, u"a"}}, {2, {0, kNever, u"b"}}, {3, {0, kNever, u"c"}}});
    Start();
    ASSERT_TRUE(RunUntilPass());
    const struct {
        double at;
        std::vector<int> heights;
    } moments[] = {
        {1, {390, 390, 390}},  {3, {339, 390, 390}},  {7, {390, 390, 390}},  {23, {390, 339, 390}},
        {27, {390, 390, 390}}, {43, {390, 390, 339}}, {45.5, {390, 390, 339}},
    };
    double now = 0;
    for (const auto& moment : moments) {
        RunSeconds(moment.at - now);
        now = moment.at;
        EXPECT_EQ(Heights(), moment.heights) << moment.at << " s after the pass began";
    }
    ASSERT_TRUE(RunUntilPassEnds());
    EXPECT_LE(now, 48.0);
}

// Every window shows 400 above the UI camera's centre and the lobby's player bar tops out at 362:
// the banner's strip lies between them; its clip hides a notice waiting above and leaves a
// standing one whole.
TEST_F(NoticeBannerTest, AStandingNoticeReadsWholeAboveThePlayerBar) {
    Seed({{1, {1, kNever, u"Server maintenance is planned for Monday."}}});
    Start();
    ASSERT_TRUE(RunUntilPass());
    const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
    const OrvexEngine::GameObject panel = m_Scene.Find("Panel-RealTimeNotification");
    // The panel lies at the camera's centre, so its clip region is in the camera's space.
    const UIPanel* strip = panel.GetComponent<UIPanel>();
    ASSERT_TRUE(strip->clipping) << "a sliding notice shows beyond the strip";
    const UIRect clip = UIRect::FromCenter(strip->clipRange.x, strip->clipRange.y, strip->clipRange.z, strip->clipRange.w);
    RunSeconds(1);
    ASSERT_EQ(Heights(), std::vector<int>{390}) << "the notice waits above";
    for (const DrawnQuad& box : WidgetBoxesUnder(panel, camera))
        EXPECT_TRUE(box.Inside(-1e4f, clip.maxY, 1e4f, 1e4f)) << "a waiting notice shows in the strip";
    RunSeconds(2);
    ASSERT_EQ(Heights(), std::vector<int>{339}) << "the notice stands";
    const std::vector<DrawnQuad> boxes = WidgetBoxesUnder(panel, camera);
    ASSERT_EQ(boxes.size(), 2u) << "the notice's ground and its text";
    for (const DrawnQuad& box : boxes) {
        EXPECT_TRUE(box.Inside(-512, 362, 512, 400))
            << "a widget from (" << box.corners[0].x << ", " << box.corners[0].y << ") leaves the strip";
        EXPECT_TRUE(box.Inside(clip.minX, clip.minY, clip.maxX, clip.maxY)) << "the strip's clip cuts the standing notice";
    }
}

// A stopped pass's notice stays unseen even when a later pass of the other priority plays whole.
TEST_F(NoticeBannerTest, StoppingMidPassRemovesTheItemsAndRecordsNothingSeen) {
    Seed({{7, {1, kNever, u"new"}}, {8, {2, kNever, u"two"}}});
    Start();
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"new"}));
    RunSeconds(3);
    m_Banner->HideRealTimeNotification();
    RunFrame();
    EXPECT_FALSE(m_Banner->goMessageList.activeSelf());
    EXPECT_TRUE(Items().empty());
    RunSeconds(60);
    EXPECT_EQ(GameManager::GetInstance()->prioty_1_last_no, 0);
    EXPECT_EQ(m_Scene.Peer().Notices().GetRequests().size(), 1u) << "a stopped banner asks nothing";
    m_Banner->ShowRealTimeNotification();
    RunSeconds(9);
    EXPECT_EQ(m_Scene.Peer().Notices().GetRequests().size(), 1u) << "a restarted banner waits its first 10 seconds";
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"two"})) << "the switch flipped with the stopped pass";
    ASSERT_TRUE(RunUntilPassEnds());
    EXPECT_EQ(GameManager::GetInstance()->prioty_2_last_no, 8);
    EXPECT_EQ(GameManager::GetInstance()->prioty_1_last_no, 0);
    ASSERT_TRUE(RunUntilPass());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"new"})) << "the stopped pass recorded nothing seen";
}

} // namespace notice_banner_tests
} // namespace Game
