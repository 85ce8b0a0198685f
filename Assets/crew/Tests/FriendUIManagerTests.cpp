// Assets/crew/Tests/FriendUIManagerTests.cpp: the friend screen opened from the lobby's friend
// button against the loopback peer's reward rules and invited players: its counts, reward table,
// invited list, back key, error pop-ups and the name filter of its inputs.
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/crew/Tests/FriendScene.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using C = FriendUIManager;
using Json = nlohmann::ordered_json;

// Parents of the rows the screen builds at run time: one row for each reward under the first, one
// for each invited player under the second. FriendScene::Rows reads the children of either in
// order, so a test can compare a row's index with the data it came from.
constexpr const char* kTable = "Panel_friend/Table";
constexpr const char* kGrid = "Panel_scroll_view/Grid";

// An invited player as the hub describes one. The id is text here but a number in the request to
// the peer, and the nickname is "n" plus the id, so it differs from every name the peer is seeded
// with. A label reading "Thirty" therefore took its text from the peer's answer, not from this
// record.
Json Inflow(const char* id, const char* channel) {
    return {{"user_id", id}, {"channel", channel}, {"nick_name", std::string("n") + id}};
}

TEST(FriendUIManager, ShowsTheCountsTicksTheRewardsReachedAndListsTheInvitedInTheHubsOrder) {
    FriendScene scene;
    // Step 1 gives one reward and steps 2 and 3 give two each, so the table must hold 1 + 2 + 2 =
    // 5 rows. With two players joined, steps 1 and 2 are reached and step 3 is not.
    scene.Rules({{390, 1500}, {891, 1}},
                {{1, {{315, 100}}}, {2, {{5998, 3}, {3052, 1}}}, {3, {{314, 2}, {3051, 1}}}});
    // The hub reported these, in this order, before the screen opened.
    scene.Inflow(Json::array({Inflow("30", "sh_wechat"), Inflow("10", "sh_sms"), Inflow("20", "other")}));
    // The peer knows 10 and 30 but not 20, and holds them in the opposite order to the hub. The
    // screen can show 30 before 10 only by keeping the hub's order, and its count must be 2, not
    // 3.
    scene.Lobby().Peer().Tables().SetInvitedPlayers({{10, u"Ten"}, {30, u"Thirty"}});
    ASSERT_TRUE(scene.Open());
    // The request names all three ids, 20 included: it is the peer's answer that drops the unknown
    // one, not the asking side.
    EXPECT_EQ(scene.Lobby().Peer().Tables().GetRequests().back().playerNos, (std::vector<int64_t>{30, 10, 20}));
    EXPECT_EQ(scene.Probe().Text<&C::labelSuccessInviteCount>(), "2");
    EXPECT_EQ(scene.Probe().Text<&C::labelRewardPerInvite>(), "1,500");
    EXPECT_FALSE(scene.Probe().PartShown("Panel_friend/EmptyList_1"));
    EXPECT_FALSE(scene.Probe().PartShown("Panel_friend/EmptyList_2"));
    EXPECT_TRUE(scene.Probe().Shown<&C::panelFriend>());

    const std::vector<OrvexEngine::GameObject> rows = scene.Rows(kTable);
    // Fatal on a mismatch, since the loop below indexes the expected rows by the position of the
    // row made.
    ASSERT_EQ(rows.size(), 5u);
    // One entry per reward, so a step with two rewards appears twice with the same object name and
    // the same needed count. Amounts differ in form: 100 coins read "100", three of item 5998 read
    // "X3". The card rows carry a null amount, which leaves their amount label unchecked.
    const struct {
        const char* name;
        const char* needed;
        bool ticked;
        const char* icon;
        const char* amount;
    } cases[] = {
        {"RewardItem1", "1", true, "comm_class_coin", "100"},
        {"RewardItem2", "2", true, "comm_class_c4", "X3"},
        {"RewardItem2", "2", true, "popup_c2", nullptr},
        {"RewardItem3", "3", false, "comm_class_cup", "2"},
        {"RewardItem3", "3", false, "popup_c2", nullptr},
    };
    for (size_t at = 0; at < rows.size(); ++at) {
        const auto& c = cases[at];
        EXPECT_EQ(Orvex::ManagedStringToUTF8(rows[at].name()), c.name) << at;
        EXPECT_EQ(FriendScene::TextAt(rows[at], "CountBG/Label-UserCount"), c.needed) << at;
        EXPECT_EQ(FriendScene::ShownAt(rows[at], "CountBG/CheckIcon"), c.ticked) << at;
        EXPECT_EQ(FriendScene::SpriteAt(rows[at], "RewardBG/Icon"), c.icon) << at;
        if (c.amount != nullptr) {
            EXPECT_EQ(FriendScene::TextAt(rows[at], "RewardBG/Label-Count"), c.amount) << at;
        }
    }
    // The rows stand one under another, as the player reads the steps.
    for (size_t at = 1; at < rows.size(); ++at) {
        // Heights grow upwards, so each following row must have the smaller y, and by more than 60
        // units. An equal x shows that the two rewards of one step are stacked as well and do not
        // share a line.
        const OrvexEngine::Vector3 above = rows[at - 1].transform().localPosition();
        const OrvexEngine::Vector3 below = rows[at].transform().localPosition();
        EXPECT_FLOAT_EQ(below.x, above.x) << at;
        EXPECT_LT(below.y, above.y - 60) << at;
    }
    // A card ending in 2 is unique; its picture stays hidden while no texture of it comes.
    EXPECT_TRUE(FriendScene::ShownAt(rows[2], "RewardBG/Unique"));
    // Row 4 is card 3051, which ends in 1. Row 2, checked above, is 3052.
    EXPECT_FALSE(FriendScene::ShownAt(rows[4], "RewardBG/Unique"));
    // Row 0 belongs to step 1, already reached with two players joined, and row 3 to step 3, still
    // ahead. One colour component of each is enough to tell the two looks apart.
    const Orvex::ColorLayout reached = rows[0].transform().Find("CountBG/Label-UserCount").gameObject().GetComponent<UILabel>()->color;
    const Orvex::ColorLayout ahead = rows[3].transform().Find("CountBG/Label-UserCount").gameObject().GetComponent<UILabel>()->color;
    EXPECT_FLOAT_EQ(reached.r, 0.49f);
    EXPECT_FLOAT_EQ(ahead.g, 0.81f);

    const std::vector<OrvexEngine::GameObject> invited = scene.Rows(kGrid);
    // Each row joins two sources by player id: the name comes from the peer and the icon from the
    // channel in the hub's record. Player 20 has only the hub's half and gets no row.
    ASSERT_EQ(invited.size(), 2u);
    EXPECT_EQ(FriendScene::TextAt(invited[0], "Label-Name"), "Thirty");
    EXPECT_EQ(FriendScene::SpriteAt(invited[0], "SNSIcon"), "img01");
    EXPECT_EQ(FriendScene::TextAt(invited[1], "Label-Name"), "Ten");
    EXPECT_EQ(FriendScene::SpriteAt(invited[1], "SNSIcon"), "sms");
}

TEST(FriendUIManager, NobodyInvitedShowsBothNoticesAndTicksNoReward) {
    FriendScene scene;
    // The one step needs a single player, the lowest count that still must stay unticked when
    // nobody has joined. No Inflow is set, so the friend data is handed an empty list.
    scene.Rules({{390, 1}, {895, 1}}, {{1, {{315, 100}}}});
    ASSERT_TRUE(scene.Open());
    EXPECT_EQ(scene.Probe().Text<&C::labelSuccessInviteCount>(), "0");
    EXPECT_TRUE(scene.Probe().PartShown("Panel_friend/EmptyList_1"));
    EXPECT_TRUE(scene.Probe().PartShown("Panel_friend/EmptyList_2"));
    // Each notice says why the list is empty.
    EXPECT_EQ(FriendScene::TextAt(scene.Probe().PartAt("Panel_friend/EmptyList_1"), "Label"),
              "No friend has joined through your invitations yet.");
    EXPECT_NE(FriendScene::TextAt(scene.Probe().PartAt("Panel_friend/EmptyList_2"), "Label"), "");
    const std::vector<OrvexEngine::GameObject> rows = scene.Rows(kTable);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(FriendScene::ShownAt(rows[0], "CountBG/CheckIcon"));
    EXPECT_TRUE(scene.Rows(kGrid).empty());
    // The notices stand clear of the reward rows beside them.
    const auto edge = [](const OrvexEngine::GameObject& object, float side) {
        // Gives the x of a widget's right edge for side 1 and of its left edge for side -1, as
        // half the width away from the object's origin. TransformPoint carries it out of local
        // space, which is needed because the two objects compared hang under different parents,
        // where local positions cannot be compared.
        const UIWidget* widget = object ? object.GetComponent<UIWidget>() : nullptr;
        return widget != nullptr ? object.transform().TransformPoint(side * widget->width / 2.0f, 0, 0).x : 0.0f;
    };
    const OrvexEngine::Transform ground = rows[0].transform().Find("RewardBG/Sprite_bg");
    ASSERT_TRUE(ground);
    // The right edge of the reward's ground may touch a notice's left edge but not pass it.
    for (const char* notice : FriendUIScreen::kEmptyNotices)
        EXPECT_LE(edge(ground.gameObject(), 1), edge(scene.Probe().PartAt(notice), -1)) << notice;
}

TEST(FriendUIManager, TheTitleAndTheButtonsCaptionsStandInTheirMiddle) {
    // Declared before the scene so that the glyphs are in place when the screen lays out its
    // labels, and so that they are destroyed only after the scene.
    UITests::InstalledGridGlyphs glyphs;
    FriendScene scene;
    scene.Rules({{390, 1}, {895, 1}});
    ASSERT_TRUE(scene.Open());
    UITests::ExpectInTheMiddle([&](const char* path) { return scene.Probe().PartAt(path); },
                               {{"Panel_friend", "Label_title"},
                                {"Panel_friend/Button_back", "Label_caption", UITests::kBothWays},
                                {"Panel_friend/Button_invite", "Label_caption", UITests::kBothWays}});
}

// A failed list used to leave the lobby's loading cover over a screen that never showed.
TEST(FriendUIManager, AFailedInviteListRevealsTheScreenEmptyThenItsErrorOpensInput) {
    FriendScene scene;
    // The pattern makes the number visible in the pop-up: result 7 must read "code 7".
    scene.Lobby().Texts({{"ERROR_CODE", "code {0}"}});
    scene.Rules({{390, 1}, {895, 1}}, {{1, {{315, 100}}}});
    scene.Lobby().Peer().Tables().SetInviteListResult(7);
    // The screen stands in place of the lobby, its input shut until the pop-up's button.
    ASSERT_TRUE(scene.Open(false));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(scene.Popup()); }));
    EXPECT_EQ(PopupReading::Text(scene.Popup(), PopupUIScreen::kSingleDesc), "code 7");
    EXPECT_TRUE(scene.Probe().Shown<&C::panelFriend>());
    EXPECT_TRUE(scene.Probe().PartShown("Panel_friend/EmptyList_1"));
    EXPECT_EQ(scene.Lobby().Screen(), nullptr) << "the lobby under it went";
    EXPECT_FALSE(scene.Screen()->mIsEnableKey);
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    // The press is not expected to open the input within the same call, so Unlocked runs frames
    // until it does.
    EXPECT_TRUE(scene.Unlocked());
}

TEST(FriendUIManager, BackKeyClosesTheChannelPanelFirstThenLeavesForTheLobby) {
    FriendScene scene;
    scene.Rules({{390, 1}, {895, 1}});
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.Click("Panel_friend/Button_invite"));
    ASSERT_TRUE(scene.Probe().Shown<&C::panelChannel>());
    // The lock is set by hand to hold the screen in the state it has while a request runs. It must
    // be lifted again before the next BackEvent, or that one would be ignored too.
    scene.Screen()->mIsEnableKey = false;
    scene.Screen()->BackEvent();
    EXPECT_TRUE(scene.Probe().Shown<&C::panelChannel>()) << "a locked screen ignores the back key";
    scene.Screen()->mIsEnableKey = true;
    scene.Screen()->BackEvent();
    EXPECT_FALSE(scene.Probe().Shown<&C::panelChannel>());
    // Closing the panel also switches its channel buttons off, not just the panel around them. The
    // fifth one stands for them here.
    EXPECT_EQ(scene.Screen()->channelButtonObj->begin()[4].activeSelf(), false);
    // With no panel left open, the same key now leaves the screen. The change of scene takes
    // frames, hence the wait for both halves: the lobby's screen present and the friend screen
    // gone.
    scene.Screen()->BackEvent();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screen() == nullptr; }));
    // The friend data is a single instance that outlives the screen. A handler left in it would be
    // called on a destroyed screen at the next answer.
    EXPECT_EQ(FriendDataManager::instance().loadFriendListSuccess, nullptr) << "the screen's handlers went with it";
    EXPECT_EQ(FriendDataManager::instance().errorResult, nullptr);
}

TEST(FriendUIManager, HubErrorsShowTheChannelsTextOrNothingForACancelledMessage) {
    FriendScene scene;
    scene.Lobby().Texts({{"ERROR_CODE", "code {0}"}});
    scene.Rules({{390, 1}, {894, 1}, {895, 1}});
    ASSERT_TRUE(scene.Open());
    // The text depends on the channel pressed last as well as on the status: 202 is silent after
    // the sms button but reads "code 202" after the email button. A status without a text of its
    // own, such as 903, falls back to the ERROR_CODE pattern. The other expected texts are bare
    // keys, as only ERROR_CODE is given a text.
    const struct {
        const char* button;
        int64_t status;
        const char* text;
    } cases[] = {
        {"Panel_channel/Button_sms", 202, nullptr},
        {"Panel_channel/Button_sms", 5101, "LABEL_EXIST_PLAY_USER"},
        {"Panel_channel/Button_sms", 900, "LABEL_ERROR_NOT_SUPPORT_SMS"},
        {"Panel_channel/Button_sms", 903, "code 903"},
        {"Panel_channel/Button_email", 202, "code 202"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(scene.Click("Panel_friend/Button_invite"));
        ASSERT_TRUE(scene.Click(c.button)) << c.button;
        // Pressing a channel shuts the input until an answer comes. This confirms the lock, so
        // that the open input checked below is the error's doing.
        ASSERT_FALSE(scene.Screen()->mIsEnableKey);
        // The status is handed straight to the friend data, in place of an answer from the hub.
        FriendDataManager::instance().FailFriendError(c.status);
        // A cancelled message needs no acknowledgement, so the input must be open again at once,
        // with no frame run in between.
        if (c.text == nullptr) {
            EXPECT_FALSE(PopupReading::SingleShown(scene.Popup())) << c.status;
            EXPECT_TRUE(scene.Screen()->mIsEnableKey) << c.status;
        } else {
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(scene.Popup()); })) << c.status;
            EXPECT_EQ(PopupReading::Text(scene.Popup(), PopupUIScreen::kSingleDesc), c.text) << c.status;
            EXPECT_EQ(PopupReading::Text(scene.Popup(), PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
            ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
            EXPECT_TRUE(scene.Unlocked()) << c.status;
        }
        // The contact page stands over the screen's invite button until it is closed.
        if (scene.Probe().Shown<&C::panelContent>()) {
            ASSERT_TRUE(scene.Click("Panel_content/Button_close"));
        }
        // Puts the channel panel away, as each case starts by opening it from the invite button.
        scene.Screen()->CloseChannel();
    }
}

TEST(FriendUIManager, TheInputsTakeOnlyNameCharactersOnOneLine) {
    FriendScene scene;
    scene.Rules({{390, 1}, {895, 1}});
    ASSERT_TRUE(scene.Open());
    UIInput* comment = scene.Screen()->inputComment;
    UIInput* name = scene.Screen()->inputNickName;
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(name, nullptr);
    // Letters of three scripts, an accented letter and a space stay; punctuation, DEL, a C1 control
    // and the line breaks go.
    comment->Insert(Orvex::ManagedStringFromUTF8("A\xea\xb0\x80\xc3\xa9 !@\x7f\xc2\x85\n\r\xe2\x80\xa8z"));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(comment->get_value()), "A\xea\xb0\x80\xc3\xa9 z");
    name->Insert(Orvex::ManagedStringFromUTF8("Kim\tLee~"));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(name->get_value()), "Kim\tLee~");
}

} // namespace
} // namespace Game
