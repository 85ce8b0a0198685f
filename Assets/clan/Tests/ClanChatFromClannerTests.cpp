// Assets/clan/Tests/ClanChatFromClannerTests.cpp
// The clan chat as a member reaches it: the lobby's clan button opens the clan main screen, whose
// chat button opens the chat made under it, and the back key closes it, giving the screen its
// presses back.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanTimeLine.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/clan/UIClannerScreen.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>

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

// The open chat stands over the clan screen's right half, every part of it on the screen's ground
// (1000 by 640 units round its middle), its send button too, captioned.
TEST(ClanChatFromClanner, TheOpenChatStandsWithinTheClanScreen) {
    ClanScene scene;
    ASSERT_TRUE(scene.Open(true));
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    ASSERT_NE(clanner, nullptr);
    UIClanTimeLine* chat = clanner->goTimeline.GetComponent<UIClanTimeLine>();
    ASSERT_NE(chat, nullptr);
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(clanner).gameObject();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return clanner->enableClick; }));
    ASSERT_TRUE(LobbyScene::Click(screen, "Bottom/ClanMessage"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return chat->isChatOpen && chat->goChatBase.activeInHierarchy(); }));
    auto* drawn = static_cast<ArrayOf<UIWidget*>*>(chat->goChatBase.GetComponentsInChildren<UIWidget>());
    ASSERT_NE(drawn->begin(), drawn->end());
    for (UIWidget* widget : *drawn) {
        const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(widget).gameObject();
        if (!object.activeInHierarchy())
            continue;
        const OrvexEngine::Vector3 at = screen.transform().InverseTransformPoint(object.transform().position());
        const std::string name = Orvex::ManagedStringToUTF8(object.name());
        EXPECT_GE(at.x - widget->width / 2.0f, -500.0f) << name;
        EXPECT_LE(at.x + widget->width / 2.0f, 500.0f) << name;
        EXPECT_GE(at.y - widget->height / 2.0f, -320.0f) << name;
        EXPECT_LE(at.y + widget->height / 2.0f, 320.0f) << name;
    }
    const UILabel* send = UITools::FindChildComponent<UILabel>(chat->goChatBase, "Send/Label_caption");
    ASSERT_NE(send, nullptr) << "the send button has no caption";
    EXPECT_EQ(Orvex::ManagedStringToUTF8(send->text), "Send");
}

} // namespace
} // namespace Game
