// Assets/lobby/Tests/UIMainTimeLineTests.cpp
// The chat panel against the hub service and Prosody on loopback: the Clan tab's round trip through
// the hub's timeline, its 30 kept messages, the marks for another member's message, the league
// group's room shared with another device, the All list in the chat server's public room, and the
// waits before entering a room again while the chat is not signed in; and in the main scene, the
// handle that slides the panel and the clan notice of a player without a clan, on its tab alone.
// Entries are read as drawn: their labels' texts and templates.
#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/Tests/ScreenOfSize.h"
#include "Assets/lobby/Tests/TimeLinePanelScene.h"
#include "Assets/lobby/UIMainTimeLineScreen.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using Json = nlohmann::ordered_json;

// Milliseconds since 1970 of the articles the tests post: past 2^31, as the hub's times are.
constexpr int64_t kFirstTime = 1700000000000;

std::string Member(const std::string& text) {
    return Json{{"type", 0}, {"msg", text}}.dump();
}

void Type(const Transform& input, const std::string& text) {
    UIInput* field = input ? input.gameObject().GetComponent<UIInput>() : nullptr;
    ASSERT_NE(field, nullptr) << (input ? Orvex::ManagedStringToUTF8(input.gameObject().name()) : "no input");
    field->set_value(Orvex::ManagedStringFromUTF8(text.c_str()));
    field->Submit();
}

std::string Typed(const Transform& input) {
    return Orvex::ManagedStringToUTF8(input.gameObject().GetComponent<UIInput>()->get_value());
}

Transform Entry(const Transform& grid, int32_t index) {
    ListOf<Transform>* children = grid.gameObject().GetComponent<UIClanTimeLineTable>()->get_children();
    return index < UIList::Count(children) ? UIList::At(children, index) : Transform();
}

std::string Background(const Transform& entry) {
    return Orvex::ManagedStringToUTF8(entry.Find("Bg").gameObject().GetComponent<UISprite>()->spriteName);
}

bool Markup(const Transform& entry, const char* path) {
    return entry.Find(OrvexEngine::String(path)).gameObject().GetComponent<UILabel>()->markup;
}

size_t Kept() {
    return ClanManager::get_instance()->State().mTimelineMessages.size();
}

class TimeLinePanel : public TimeLinePanelScene {
protected:
    // Signed in, the panel up with the clan's session ready and its first list merged.
    UIMainTimeLine& ClanPanel(size_t kept = 0) {
        SignIn();
        UIMainTimeLine& panel = OpenPanel(77);
        EXPECT_TRUE(FramesUntil([&] { return panel.clanMgr != nullptr && panel.clanMgr->timeLineInitialized; }));
        EXPECT_TRUE(FramesUntil([&] { return Kept() == kept; }));
        return panel;
    }
    // The public room's entries the hub log has written since the last call; the log goes to
    // the standard error, which is captured between calls.
    size_t Attempts() {
        const std::string text = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        for (size_t at = text.find(kPublicEntry); at != std::string::npos; at = text.find(kPublicEntry, at + 1))
            ++m_Attempts;
        return m_Attempts;
    }
    size_t m_Attempts = 0;
    // The longest frame the kit's stepped clock takes.
    static constexpr double kStep = 0.2;
    static constexpr const char* kPublicEntry = "enterroom API called name:(null)";
};

TEST_F(TimeLinePanel, ASentClanMessageIsDrawnFromTheFetchedListAsExactlyTypeAndText) {
    UIMainTimeLine& panel = ClanPanel();
    panel.OnChatOpen();
    SelectTab("Clan");
    Type(panel.trClanInput, "hello <b>all</b>");
    EXPECT_TRUE(Shown(panel.goSending));
    EXPECT_EQ(Texts(panel.trClanGrid), std::vector<std::string>{});
    // The timeline's poll may draw the line before the send's answer ends the sending mark.
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trClanGrid).size() == 1 && !Shown(panel.goSending); }));
    EXPECT_EQ(Texts(panel.trClanGrid), std::vector<std::string>{"hello <b>all</b>"});
    EXPECT_EQ(Background(Entry(panel.trClanGrid, 0)), "button");
    EXPECT_EQ(Typed(panel.trClanInput), "");
    const Json articles = m_Hub.Community().Articles(kClanId).empty() ? m_Second.Community().Articles(kClanId)
                                                                       : m_Hub.Community().Articles(kClanId);
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_EQ(articles[0]["title"], R"({"type":0,"msg":"hello <b>all</b>"})");
}

TEST_F(TimeLinePanel, TheThirtyFirstMessageDropsTheOldestFromTheKeptListAndTheClanList) {
    for (int64_t index = 0; index < 30; ++index)
        PostArticle("555", "Bo", Member("line " + std::to_string(index)), kFirstTime + index * 1000);
    UIMainTimeLine& panel = ClanPanel(30);
    panel.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trClanGrid).size() == 30; }));
    PostArticle("555", "Bo", Member("line 30"), kFirstTime + 30 * 1000);
    HubMessage("onNewTimeline", "{}");
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trClanGrid).back() == "line 30"; }));
    Frames(10);
    const std::vector<std::string> texts = Texts(panel.trClanGrid);
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts.front(), "line 1");
    EXPECT_EQ(Kept(), 30u);
    EXPECT_FALSE(panel.trClanGrid.Find(OrvexEngine::String(std::to_string(kFirstTime))));
}

TEST_F(TimeLinePanel, AnotherMembersMessageWithThePanelClosedMarksTheClanTabAndBlinksTheArrow) {
    PostArticle("555", "Bo", Member("first"), kFirstTime);
    UIMainTimeLine& panel = ClanPanel(1);
    panel.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trClanGrid).size() == 1; }));
    panel.OnChatClose();
    Frame();
    EXPECT_FALSE(Shown(ChatBase("base_top/Tab/Clan/New")));

    // A writer id that is no number is another player's; their texts never read as tags.
    PostArticle("555x", "[ff0000]Bo", Member("[b]second"), kFirstTime + 1000);
    HubMessage("onNewTimeline", "{}");
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trClanGrid).size() == 2; }));
    ASSERT_TRUE(FramesUntil([&] { return Shown(ChatBase("base_top/Tab/Clan/New")); }));
    const Transform second = Entry(panel.trClanGrid, 1);
    EXPECT_EQ(PartText(second, "Bg/msg"), "[b]second");
    EXPECT_EQ(PartText(second, "Bg/nickname"), "[ff0000]Bo");
    EXPECT_FALSE(Markup(second, "Bg/msg"));
    EXPECT_FALSE(Markup(second, "Bg/nickname"));
    EXPECT_EQ(Background(second), "dialog");
    EXPECT_TRUE(Shown(ChatBase("base_top/Tab/Clan/New")));
    TweenAlpha* blink = ChatBase("base_mid/base_side_R/Handle/Arrow").GetComponent<TweenAlpha>();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(blink).enabled());
    EXPECT_EQ(blink->style, static_cast<int32_t>(UITweenStyle::Loop));

    // Opening stops the blinking and leaves the arrow fully shown.
    panel.OnChatOpen();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(blink).enabled());
}

TEST_F(TimeLinePanel, AListItemThatIsNoObjectIsSkippedAndTheRestOfTheListMerges) {
    UIMainTimeLine& panel = ClanPanel();
    const Json item = {{"id", 9}, {"create_time", kFirstTime}, {"nick_name", "Bo"}, {"user_id", "555"},
                       {"message", Member("kept")}};
    HubMessage("onGetTimelineList", Json{{"result", {{"timelineList", Json::array({42, "text", item})}}},
                                         {"statusCode", 1000}}.dump());
    ASSERT_TRUE(FramesUntil([] { return Kept() == 1; }));
    EXPECT_EQ(ClanManager::get_instance()->State().mTimelineMessages[0]->msg, "kept");
    panel.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trClanGrid).size() == 1; }));
}

TEST_F(TimeLinePanel, TwoClientsInTheLeagueGroupsRoomSeeEachOthersLines) {
    JoinLeagueGroup(3, 2, 15);
    SignIn();
    UIMainTimeLine& panel = OpenPanel(0);
    ASSERT_TRUE(FramesUntil([] { return LeagueManager::get_instance()->State().mRoomName == "3_2_15"; }));
    // The room's waiting mark goes once the room is entered.
    EXPECT_TRUE(panel.goLeagueInit.activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !panel.goLeagueInit.activeSelf(); }));
    ASSERT_TRUE(m_Other.SignIn(m_Chat, std::string("i") + kClientId + "555",
                               [this](std::function<bool()> done) { return FramesUntil(done); }));
    m_Other.Join("abcd3_2_15@abcd.localhost", "555");
    ASSERT_TRUE(FramesUntil([this] { return m_Other.m_Joins == 1; }));

    Type(panel.trLeagueInput, "from the lobby");
    EXPECT_EQ(Typed(panel.trLeagueInput), "");
    ASSERT_TRUE(FramesUntil([this] { return !m_Other.m_Received.empty(); }));
    EXPECT_EQ(Json::parse(m_Other.m_Received.back())["userdata"]["message"],
              Mirven::MirvenString::base64String("from the lobby"));

    const Json body = {{"metadata", {{"nickname", "Bo"}}},
                       {"userdata", {{"message", Mirven::MirvenString::base64String("[b]from Bo")}}}};
    m_Other.m_Rooms.back()->SendMessageWithBody(body.dump());
    ASSERT_TRUE(FramesUntil([&] { return Texts(panel.trLeagueGrid).size() == 2; }));
    EXPECT_EQ(Texts(panel.trLeagueGrid), (std::vector<std::string>{"from the lobby", "[b]from Bo"}));
    EXPECT_EQ(Background(Entry(panel.trLeagueGrid, 0)), "button");
    EXPECT_EQ(Background(Entry(panel.trLeagueGrid, 1)), "dialog");
    EXPECT_FALSE(Markup(Entry(panel.trLeagueGrid, 1), "Bg/msg"));
    EXPECT_TRUE(Shown(ChatBase("base_top/Tab/League/New")));
}

TEST_F(TimeLinePanel, TheAllListEntersTheChatServersPublicRoomAndShowsALineSentThere) {
    SignIn();
    UIMainTimeLine& panel = OpenPanel(0);
    Frame();
    EXPECT_TRUE(panel.goAllInit.activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !panel.goAllInit.activeSelf(); }));
    EXPECT_TRUE(Shown(panel.trAllInput.gameObject()));

    Type(panel.trAllInput, "hello, all");
    EXPECT_EQ(Typed(panel.trAllInput), "");
    ASSERT_TRUE(FramesUntil([&] { return !Texts(panel.trAllGrid).empty(); }));
    EXPECT_EQ(Texts(panel.trAllGrid), std::vector<std::string>{"hello, all"});
    EXPECT_EQ(Background(Entry(panel.trAllGrid, 0)), "button");
}

TEST_F(TimeLinePanel, ARoomTheChatIsNotSignedInForIsEnteredAgainAfterWaitsDoublingToThirtySeconds) {
    Initialize();
    Mirven::MirvenLog::setDebugMode(true);
    testing::internal::CaptureStderr();
    UIMainTimeLine& panel = OpenPanel(0);
    // Seconds of game time and the entries made by then: at once, then 1, 2, 4, 8, 16, 30 and 30 s
    // after each failure, which answers a frame or two after its entry.
    struct Checkpoint {
        double seconds;
        size_t attempts;
    };
    const Checkpoint checkpoints[] = {{1.0, 1},  {2.0, 2},  {3.0, 2},  {5.0, 3},  {7.0, 3},  {10.0, 4},
                                      {15.0, 4}, {20.0, 5}, {31.0, 5}, {40.0, 6}, {62.0, 6}, {70.0, 7},
                                      {92.0, 7}, {100.0, 8}, {120.0, 8}};
    double now = 0;
    for (const Checkpoint& at : checkpoints) {
        for (; now < at.seconds; now += kStep)
            Frame(kStep);
        EXPECT_EQ(Attempts(), at.attempts) << at.seconds << " s";
    }
    EXPECT_TRUE(panel.goAllInit.activeSelf());

    // A failure still answering after the tear-down starts no further entry.
    for (double waited = 0; waited < 60; waited += kStep)
        Frame(kStep);
    const size_t before = Attempts();
    panel.DestroyTimeLine();
    for (double waited = 0; waited < 120; waited += kStep)
        Frame(kStep);
    const size_t after = Attempts();
    testing::internal::GetCapturedStderr();
    Mirven::MirvenLog::setDebugMode(false);
    EXPECT_EQ(after, before);
}

TEST_F(TimeLinePanel, ChatListsSettleOneEntryAboveTheirLimitsTheOldestLeavingFirst) {
    Initialize();
    UIMainTimeLine& panel = OpenPanel(0);
    Frame();
    struct Case {
        void (UIMainTimeLine::*incoming)(const UIMainTimeLine::RoomName&, const std::vector<ChattingMessage>&);
        Transform UIMainTimeLine::*grid;
        int32_t lines;
        size_t kept;
    };
    const Case cases[] = {
        {&UIMainTimeLine::OnIncomingLeagueMessage, &UIMainTimeLine::trLeagueGrid, 46, 26},
        {&UIMainTimeLine::OnIncomingPublicMessage, &UIMainTimeLine::trAllGrid, 50, 41},
    };
    for (const Case& c : cases) {
        std::vector<ChattingMessage> lines;
        for (int32_t index = 0; index < c.lines; ++index)
            lines.emplace_back("555", "Bo", "line " + std::to_string(index), kFirstTime + index * 1000);
        (panel.*c.incoming)(std::nullopt, lines);
        const Transform grid = panel.*c.grid;
        ASSERT_TRUE(FramesUntil([&] { return Texts(grid).back() == "line " + std::to_string(c.lines - 1); }));
        Frames(5);
        const std::vector<std::string> texts = Texts(grid);
        EXPECT_EQ(texts.size(), c.kept) << c.lines;
        EXPECT_EQ(texts.front(), "line " + std::to_string(c.lines - c.kept)) << c.lines;
    }
}

TEST_F(TimeLinePanel, ATabShowsItsListOnTopAndTakesNoFurtherTabTapForAFifthOfASecond) {
    Initialize();
    UIMainTimeLine& panel = OpenPanel(0);
    Frame();
    EXPECT_EQ(CheckScreen(kUIMainTimeLineScreen, panel), std::vector<std::string>{});
    const auto tabsTakeTouches = [&] {
        return ChatBase("base_top/Tab/All").collider().enabled() && ChatBase("base_top/Tab/Clan").collider().enabled();
    };
    EXPECT_TRUE(tabsTakeTouches());
    SelectTab("League");
    const auto depth = [](const GameObject& scroll) { return scroll.GetComponent<UIPanel>()->depth; };
    EXPECT_EQ(depth(panel.goLeagueScroll), 19);
    EXPECT_EQ(depth(panel.goAllScroll), 17);
    EXPECT_EQ(depth(panel.goClanScroll), 17);
    EXPECT_EQ(ChatBase("base_top/Tab/League/Label").GetComponent<UILabel>()->color.r, 1.0f);
    EXPECT_EQ(ChatBase("base_top/Tab/All/Label").GetComponent<UILabel>()->color.r, 0.5f);
    // No league group: the League tab says why it is empty.
    EXPECT_TRUE(Shown(ChatBase("base_mid/UnableLeagueChat")));
    EXPECT_FALSE(tabsTakeTouches());
    Frame(0.18);
    EXPECT_FALSE(tabsTakeTouches());
    // The wait runs from the frame after the tap.
    Frame(0.2);
    Frame(0.2);
    EXPECT_TRUE(tabsTakeTouches());

    // Closing brings the panel back on the All tab.
    panel.OnChatClose();
    EXPECT_EQ(depth(panel.goAllScroll), 19);
    EXPECT_FALSE(Shown(ChatBase("base_mid/UnableLeagueChat")));
}

TEST(UIClanTimeLineTable, OrdersNamesAsNumbersWithMillisecondsBySeconds) {
    struct Case {
        const char16_t* name;
        int64_t order;
    };
    const Case cases[] = {
        {u"2147483647", 2147483647},     {u"2147483648", 2147483},   {u"1700000000999", 1700000000},
        {u"12", 12},                     {u"abc", 0},                {u"", 0},
        {u"12x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIClanTimeLineTable::OrderOf(c.name), c.order);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The main screen's side of the panel in the main scene: loaded once, slid in and out by its
// handle, which takes one tap a slide, and closed by the back key.
class TimelineHandle : public testing::Test {
protected:
    void Show() {
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&UIMain::labelPlayerCoin>(); }));
    }
    GameObject Timeline(const char* path) const {
        const Transform found = m_Scene.Screen()->goTimeline.transform().Find(OrvexEngine::String(path));
        return found ? found.gameObject() : GameObject();
    }
    UIEventTrigger* Handle() const {
        return Timeline("chat_base/base_mid/base_side_R/Handle").GetComponent<UIEventTrigger>();
    }
    bool HandleTakesTouches() const {
        return Timeline("chat_base/base_mid/base_side_R/Handle").collider().enabled();
    }
    float X() const { return m_Scene.Screen()->goTimeline.transform().localPosition().x; }
    bool Open() const { return Timeline("BgPanel").activeSelf(); }

    LobbyScene m_Scene;
};

TEST_F(TimelineHandle, TheHandleSlidesThePanelInAndOutOneTapAtATime) {
    Show();
    UIMain& screen = *m_Scene.Screen();
    // A device whose background the screen scaled by 1.2.
    OrvexEngine::ScriptBehaviour(&screen).transform().Find("PanelBG").localScale({1.2f, 1.2f, 1});
    // As the opening sequence does once the clan number is known.
    screen.InitClanTime();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.goTimeline && Handle() != nullptr; }));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return EventDelegate::Count(Handle()->onClick) == 1; }));
    EXPECT_FLOAT_EQ(X(), -1134.0f);
    EXPECT_FLOAT_EQ(Timeline("BgPanel").transform().localPosition().x, 307.2f);
    EXPECT_FALSE(Open());
    UIMainTimeLine& panel = *screen.goTimeline.GetComponent<UIMainTimeLine>();
    EXPECT_EQ(panel.owner, &screen);

    // A second load keeps the one panel.
    screen.InitClanTime();
    m_Scene.RunFrames(20);
    int32_t panels = 0;
    const Transform root = OrvexEngine::ScriptBehaviour(&screen).transform();
    for (int32_t child = 0; child < root.childCount(); ++child)
        panels += root.GetChild(child).gameObject().GetComponent<UIMainTimeLine>() != nullptr ? 1 : 0;
    EXPECT_EQ(panels, 1);

    Handle()->OnClick();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(HandleTakesTouches());
    // A tap during the slide finds no handler.
    EXPECT_EQ(EventDelegate::Count(Handle()->onClick), 0);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return panel.isChatOpen; }));
    EXPECT_FLOAT_EQ(X(), -307.2f);
    EXPECT_TRUE(HandleTakesTouches());

    Handle()->OnClick();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !panel.isChatOpen && !Open(); }));
    EXPECT_FLOAT_EQ(X(), -1134.0f);
    EXPECT_EQ(EventDelegate::Count(Handle()->onClick), 1);
}

TEST_F(TimelineHandle, TheBackKeyClosesAnOpenPanelThroughItsHandle) {
    Show();
    UIMain& screen = *m_Scene.Screen();
    screen.InitClanTime();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.goTimeline && Handle() != nullptr; }));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return EventDelegate::Count(Handle()->onClick) == 1; }));
    Handle()->OnClick();
    UIMainTimeLine& panel = *screen.goTimeline.GetComponent<UIMainTimeLine>();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return panel.isChatOpen; }));
    // The back key waits for the gate the opening sequence opens once its answers are in, as a
    // player's press does: opened by hand, an answer arriving later closes it again.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick; }));
    screen.OnBackKey();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !panel.isChatOpen && !Open(); }));
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// On a phone's long screen and on a 4:3 one the closed panel keeps its frame off the screen and its
// handle whole on the screen's left edge, where a finger's press slides the chat in and the next
// slides it out.
TEST(TimelineHandleOnScreen, StandsOnTheScreensEdgeWhereAPressOpensAndClosesTheChat) {
    constexpr const char* kHandle = "chat_base/base_mid/base_side_R/Handle";
    for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const ScreenOfSize screenSize(width, height);
        LobbyScene scene;
        scene.Start();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Screen()->enableClick; }));
        UIMain& screen = *scene.Screen();
        screen.InitClanTime();
        const auto handle = [&] {
            const Transform found =
                screen.goTimeline ? screen.goTimeline.transform().Find(kHandle) : Transform();
            return found ? found.gameObject() : GameObject();
        };
        ASSERT_TRUE(scene.RunUntil([&] {
            const UIEventTrigger* trigger = handle() ? handle().GetComponent<UIEventTrigger>() : nullptr;
            return trigger != nullptr && EventDelegate::Count(trigger->onClick) == 1;
        }));
        // Half of what the lobby's camera shows across, in the screen's units.
        const float shown = screen.goCamera.camera().orthographicSize() * static_cast<float>(width) / height;
        const float middle = OrvexEngine::ScriptBehaviour(&screen).transform().position().x;
        const float handleX = handle().transform().position().x - middle;
        const float handleHalf = static_cast<float>(handle().GetComponent<UISprite>()->width) / 2;
        EXPECT_NEAR(handleX - handleHalf, -shown, 0.5f)
            << "the handle does not stand on the screen's left edge";
        const GameObject frame = screen.goTimeline.transform().Find("chat_base").gameObject();
        const float frameRight = frame.transform().position().x - middle +
                                 static_cast<float>(frame.GetComponent<UISprite>()->width) / 2;
        EXPECT_LE(frameRight, -shown + 0.5f) << "the closed frame shows on the screen";

        UIMainTimeLine& panel = *screen.goTimeline.GetComponent<UIMainTimeLine>();
        ASSERT_TRUE(scene.Probe().PressMade(handle()));
        ASSERT_TRUE(scene.RunUntil([&] { return panel.isChatOpen; }))
            << "a press on the handle opens no chat";
        EXPECT_TRUE(screen.goTimeline.transform().Find("BgPanel").gameObject().activeSelf());
        ASSERT_TRUE(scene.Probe().PressMade(handle()));
        EXPECT_TRUE(scene.RunUntil([&] { return !panel.isChatOpen; }))
            << "a second press leaves the chat open";
    }
}

// A player without a clan reads the clan notice on the Clan tab only: the chat opens on All, whose
// waiting mark stands where the notice would.
TEST(TimelineTabsOnScreen, TheNoClanNoticeStandsOnTheClanTabAlone) {
    LobbyScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Screen()->enableClick; }));
    UIMainTimeLine* panel = scene.OpenChat();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->clanNo, 0);
    const GameObject notice = scene.ChatPart("chat_base/base_mid/UnableClanChat");
    EXPECT_FALSE(notice.activeInHierarchy()) << "the clan notice stands on the All tab";
    const auto press = [&](const char* tab) {
        const GameObject toggle = scene.ChatPart(std::string("chat_base/base_top/Tab/") + tab);
        ASSERT_TRUE(scene.RunUntil([&] { return toggle.collider().enabled(); }));
        ASSERT_TRUE(scene.Probe().PressMade(toggle)) << tab;
    };
    ASSERT_NO_FATAL_FAILURE(press("Clan"));
    EXPECT_TRUE(scene.RunUntil([&] { return notice.activeInHierarchy(); })) << "the Clan tab shows no notice";
    ASSERT_NO_FATAL_FAILURE(press("All"));
    EXPECT_TRUE(scene.RunUntil([&] { return !notice.activeInHierarchy(); }));
}

} // namespace
} // namespace Game
