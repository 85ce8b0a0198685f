// Assets/clan/Tests/ClanTimeLineTests.cpp
// The clan chat against the hub service on loopback: a copy of the prefab the content builder makes,
// signed in as a member of the clan. A sent line goes as exactly its body and comes back drawn; the
// 31st kept message drops the oldest and its row; a list read again stores each entry once; another
// member's line and name are drawn with markup off; a resend sends the pending body once.
#include "Assets/clan/UIClanTimeLine.h"
#include "Assets/clan/UIClanTimeLineScreen.h"
#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/TimeLinePanelScene.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using Json = nlohmann::ordered_json;

// Milliseconds since 1970 of the articles the tests post: past 2^31, as the hub's times are.
constexpr int64_t kFirstTime = 1700000000000;

size_t Kept() {
    return ClanManager::get_instance()->State().mTimelineMessages.size();
}

class ClanTimeLine : public TimeLinePanelScene {
protected:
    void TearDown() override {
        if (m_TimeLine != nullptr)
            OrvexEngine::Object::DestroyImmediate(
                OrvexEngine::ScriptBehaviour(m_TimeLine).transform().parent().gameObject());
        m_TimeLine = nullptr;
        TimeLinePanelScene::TearDown();
    }

    // Signed in, the clan's number held, the chat's copy made and its session ready with the list
    // that the hub holds merged.
    UIClanTimeLine& Open(size_t kept = 0) {
        SignIn();
        ClanManager::get_instance()->State().mClanNo = std::stoi(kClanId);
        m_Prefabs = std::make_unique<Orvex::DemoContent>();
        Orvex::GameObject* holder = m_Prefabs->AddGameObject("Prefabs");
        Orvex::GameObject* prefab = Orvex::AddClanTimeLinePrefab(*m_Prefabs);
        EXPECT_NE(prefab, nullptr) << "the clan chat's prefab is not built";
        prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
        const GameObject screen{OrvexEngine::String("Clanner(Clone)")};
        const GameObject copy = UITools::AddChild(screen, Orvex::DemoData::HandleOf<GameObject>(*prefab));
        m_TimeLine = copy.GetComponent<UIClanTimeLine>();
        EXPECT_TRUE(FramesUntil([&] { return ClanManager::get_instance()->timeLineInitialized; }));
        EXPECT_TRUE(FramesUntil([&] { return Kept() == kept; }));
        return *m_TimeLine;
    }
    void Send(const std::string& text) {
        UIInput* input = m_TimeLine->trInput.gameObject().GetComponent<UIInput>();
        ASSERT_NE(input, nullptr);
        input->set_value(Orvex::ManagedStringFromUTF8(text.c_str()));
        input->Submit();
    }
    Json Articles() {
        return m_Hub.Community().Articles(kClanId).empty() ? m_Second.Community().Articles(kClanId)
                                                           : m_Hub.Community().Articles(kClanId);
    }
    static std::string Member(const std::string& text) { return UIClanTimeLine::MemberMessageBody(text); }
    static bool Markup(const Transform& row, const char* path) {
        return row.Find(OrvexEngine::String(path)).gameObject().GetComponent<UILabel>()->markup;
    }
    Transform Row(int32_t index) const {
        ListOf<Transform>* children = m_TimeLine->trGrid.gameObject().GetComponent<UIClanTimeLineTable>()->get_children();
        return index < UIList::Count(children) ? UIList::At(children, index) : Transform();
    }

    UIClanTimeLine* m_TimeLine = nullptr;
};

TEST_F(ClanTimeLine, ASentLineGoesAsExactlyTypeAndTextAndShowsAtOnceAndOnTheNextOpening) {
    UIClanTimeLine& chat = Open();
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Shown(chat.goChatBase); }));
    Send("hi");
    EXPECT_TRUE(Shown(chat.goPanelSending));
    Send("again");
    ASSERT_TRUE(FramesUntil([&] { return Kept() == 1; }));
    Frames(10);
    const Json articles = Articles();
    ASSERT_EQ(articles.size(), 1u) << "a second line went while one was pending";
    EXPECT_EQ(articles[0]["title"], R"({"type":0,"msg":"hi"})");
    EXPECT_FALSE(Shown(chat.goPanelSending));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(chat.trInput.gameObject().GetComponent<UIInput>()->get_value()), "");
    // The first line of an empty chat shows while it is open, and again when it opens next.
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).size() == 1; }));
    EXPECT_EQ(Texts(chat.trGrid), std::vector<std::string>{"hi"});
    chat.OnChatClose();
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).size() == 1; }));
    EXPECT_EQ(Texts(chat.trGrid), std::vector<std::string>{"hi"});
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Row(0).Find("Bg").gameObject().GetComponent<UISprite>()->spriteName),
              "button") << "the player's own line is drawn on another's template";
}

TEST_F(ClanTimeLine, TheThirtyFirstMessageDropsTheOldestAndItsRow) {
    for (int64_t index = 0; index < 30; ++index)
        PostArticle("555", "Bo", Member("line " + std::to_string(index)), kFirstTime + index * 1000);
    UIClanTimeLine& chat = Open(30);
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).size() == 30; }));
    PostArticle("555", "Bo", Member("line 30"), kFirstTime + 30 * 1000);
    HubMessage("onNewTimeline", "{}");
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).back() == "line 30"; }));
    Frames(10);
    const std::vector<std::string> texts = Texts(chat.trGrid);
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts.front(), "line 1");
    EXPECT_EQ(Kept(), 30u);
    EXPECT_FALSE(chat.trGrid.Find(OrvexEngine::String(std::to_string(kFirstTime))));
}

// Rows stand by creation time to the second, whatever order the hub lists them in, and lines of one
// second keep the order they came in.
TEST_F(ClanTimeLine, RowsStandByCreationTimeAndLinesOfOneSecondInTheirOrder) {
    PostArticle("555", "Bo", Member("last"), kFirstTime + 9000);
    PostArticle("555", "Bo", Member("first"), kFirstTime);
    PostArticle("555", "Bo", Member("same second, earlier"), kFirstTime + 2900);
    PostArticle("555", "Bo", Member("same second, later"), kFirstTime + 2100);
    PostArticle("555", "Bo", Member("second"), kFirstTime + 1000);
    UIClanTimeLine& chat = Open(5);
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).size() == 5; }));
    const std::vector<std::string> expected = {"first", "second", "same second, earlier", "same second, later", "last"};
    EXPECT_EQ(Texts(chat.trGrid), expected);
}

// Names in seconds and in milliseconds sort together, however far apart: a difference past 32
// bits reverses no pair.
TEST_F(ClanTimeLine, TheTableOrdersTimesWhoseDifferenceOverflowsThirtyTwoBits) {
    UIClanTimeLine& chat = Open();
    for (const char* name : {"5000000000000", "2147483647", "1700000000000", "2147483648", "-5"}) {
        const GameObject row{OrvexEngine::String(name)};
        row.transform().SetParent(chat.trGrid);
    }
    ListOf<Transform>* children = chat.trGrid.gameObject().GetComponent<UIClanTimeLineTable>()->get_children();
    std::vector<std::string> order;
    for (int32_t index = 0; index < UIList::Count(children); ++index)
        order.push_back(Orvex::ManagedStringToUTF8(UIList::At(children, index).name()));
    EXPECT_EQ(order, (std::vector<std::string>{"-5", "2147483648", "1700000000000", "2147483647", "5000000000000"}));
}

TEST_F(ClanTimeLine, AListAnsweredAgainStoresEachEntryOnce) {
    UIClanTimeLine& chat = Open();
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Shown(chat.goChatBase); }));
    const Json entry = {{"message", Member("once")}, {"user_id", "555"}, {"nick_name", "Bo"},
                        {"create_time", kFirstTime}, {"id", 41}};
    const std::string list = Json{{"result", {{"timelineList", Json::array({entry})}}}}.dump();
    HubMessage("onGetTimelineList", list);
    HubMessage("onGetTimelineList", list);
    Frames(20);
    EXPECT_EQ(Kept(), 1u);
    EXPECT_EQ(Texts(chat.trGrid), std::vector<std::string>{"once"});
    // Closed and opened again a frame apart, as a player's presses come.
    chat.OnChatClose();
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).empty(); }));
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return !Texts(chat.trGrid).empty(); }));
    EXPECT_EQ(Texts(chat.trGrid), std::vector<std::string>{"once"});
}

TEST_F(ClanTimeLine, AnotherMembersLineAndNameAreDrawnWithMarkupOffAndANoticeWithItsMark) {
    const ServedEnglishTexts english;
    PostArticle("555", "[ff0000]Bo", Member("[ff0000]red"), kFirstTime);
    const std::string notice = Json{{"type", 1}, {"clanMsgType", 1}, {"nickname", "Bo"}, {"remainBreakUpTime", 0}}.dump();
    PostArticle("555", "Bo", notice, kFirstTime + 1000);
    UIClanTimeLine& chat = Open(2);
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Texts(chat.trGrid).size() == 2; }));
    EXPECT_EQ(Texts(chat.trGrid).front(), "[ff0000]red");
    EXPECT_FALSE(Markup(Row(0), "Bg/msg"));
    EXPECT_FALSE(Markup(Row(0), "Bg/nickname"));
    EXPECT_EQ(PartText(Row(1), "Bg/nickname"), english.Of("CLAN_TIMELINE_CLANMSG"));
    UISprite* mark = Row(1).Find("Bg/Icon").gameObject().GetComponent<UISprite>();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(mark->spriteName), "cht_mark_1_clan");
}

TEST_F(ClanTimeLine, AResendAfterAFailureSendsThePendingBodyOnce) {
    UIClanTimeLine& chat = Open();
    chat.OnChatOpen();
    ASSERT_TRUE(FramesUntil([&] { return Shown(chat.goChatBase); }));
    Send("lost");
    // The hub's failure, as it reaches the chat, before its own answer to the send.
    chat.OnFailedToSendTimelineMessage("{}");
    ASSERT_TRUE(FramesUntil([&] { return !Articles().empty(); }));
    EXPECT_TRUE(Shown(chat.trSendingMsg.gameObject()));
    EXPECT_EQ(PartText(chat.trSendingMsg, "msg"), "lost");
    chat.OnResend();
    chat.OnResend();
    ASSERT_TRUE(FramesUntil([&] { return Articles().size() == 2; }));
    Frames(20);
    const Json articles = Articles();
    ASSERT_EQ(articles.size(), 2u) << "a resend went twice";
    EXPECT_EQ(articles[1]["title"], R"({"type":0,"msg":"lost"})");
}

} // namespace
} // namespace Game
