// Assets/clan/Tests/ClanChatFromClannerTests.cpp
// The clan chat as a member reaches it: the lobby's clan button opens the clan main screen, whose
// chat button opens the chat made under it, and the back key closes it, giving the screen its
// presses back.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanTimeLine.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/clan/UIClannerScreen.h"
#include "Assets/lobby/Tests/LobbyScene.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(ClanChatFromClanner, TheChatButtonOpensTheChatAndTheBackKeyClosesIt) {
    ClanScene scene;
    ASSERT_TRUE(scene.Open(true));
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    ASSERT_NE(clanner, nullptr);
    ASSERT_TRUE(clanner->goTimeline) << "the main screen made no chat";
    UIClanTimeLine* chat = clanner->goTimeline.GetComponent<UIClanTimeLine>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->ownerClanner, clanner);
    EXPECT_TRUE(clanner->goTimeline.activeInHierarchy());
    EXPECT_FALSE(chat->goChatBase.activeInHierarchy());
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(clanner).gameObject();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return clanner->enableClick; }));
    ASSERT_TRUE(LobbyScene::Click(screen, "Bottom/ClanMessage"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return chat->isChatOpen && chat->goChatBase.activeInHierarchy(); }))
        << "the chat never opened";
    EXPECT_FALSE(clanner->enableClick) << "the screen under the open chat takes presses";
    ASSERT_TRUE(scene.PressBackKey());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !chat->isChatOpen && clanner->enableClick; }));
    EXPECT_FALSE(chat->goChatBase.activeInHierarchy());
}

} // namespace
} // namespace Game
