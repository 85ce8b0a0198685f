// Assets/clan/Tests/ClanChatFromClannerTests.cpp
// The clan chat as a member reaches it: the lobby's clan button opens the clan main screen, whose
// chat button opens the chat made under it, and the back key closes it, giving the screen its
// presses back. Drawn on Mesa, the open chat shows where the player types.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanTimeLine.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/clan/UIClannerScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// The clan main screen and its chat, opened by the screen's chat button.
struct OpenedChat {
    UIClanTimeLine* chat = nullptr;
    OrvexEngine::GameObject screen;
};

// The chat of the lobby's clan screen opened; its chat null, with the failure, when it does not open.
OpenedChat OpenChat(ClanScene& scene) {
    UIClanner* clanner = scene.Open(true) ? scene.Find<UIClanner>("Clanner") : nullptr;
    UIClanTimeLine* chat = clanner != nullptr ? clanner->goTimeline.GetComponent<UIClanTimeLine>() : nullptr;
    if (chat == nullptr) {
        ADD_FAILURE() << "the clan screen or its chat is not there";
        return {};
    }
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(clanner).gameObject();
    if (!scene.Lobby().RunUntil([&] { return clanner->enableClick; }) || !LobbyScene::Click(screen, "Bottom/ClanMessage") ||
        !scene.Lobby().RunUntil([&] { return chat->isChatOpen && chat->goChatBase.activeInHierarchy(); })) {
        ADD_FAILURE() << "the chat never opened";
        return {};
    }
    return {chat, screen};
}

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
    // The first visit's help closed, as a player must before the chat's button takes a press and
    // before the back key reaches the screen.
    ASSERT_TRUE(scene.HelpShown() == -1 || scene.CloseHelp());
    ASSERT_TRUE(LobbyScene::Click(screen, "Bottom/ClanMessage"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return chat->isChatOpen && chat->goChatBase.activeInHierarchy(); }))
        << "the chat never opened";
    EXPECT_FALSE(clanner->enableClick) << "the screen under the open chat takes presses";
    ASSERT_TRUE(scene.PressBackKey());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !chat->isChatOpen && clanner->enableClick; }));
    EXPECT_FALSE(chat->goChatBase.activeInHierarchy());
}

// The clan screen's chat asks the hub to start its timeline, which no hub answers here: the start
// goes with the scene, so that a chat of a later scene in this process starts its own.
TEST(ClanChatFromClanner, ATimelineStartLeftUnansweredGoesWithItsScene) {
    {
        ClanScene scene;
        ASSERT_TRUE(scene.Open(true));
        ASSERT_NE(ClanManager::get_instance(), nullptr);
        ASSERT_TRUE(ClanManager::get_instance()->timeLineInitializing);
    }
    const ClanManager* next = ClanManager::get_instance();
    EXPECT_FALSE(next != nullptr && next->timeLineInitializing);
}

// The open chat stands over the clan screen's right half, every part of it on the screen's ground
// (1000 by 640 units round its middle), its send button too, captioned.
TEST(ClanChatFromClanner, TheOpenChatStandsWithinTheClanScreen) {
    ClanScene scene;
    const OpenedChat opened = OpenChat(scene);
    ASSERT_NE(opened.chat, nullptr);
    auto* drawn = static_cast<ArrayOf<UIWidget*>*>(opened.chat->goChatBase.GetComponentsInChildren<UIWidget>());
    ASSERT_NE(drawn->begin(), drawn->end());
    for (UIWidget* widget : *drawn) {
        const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(widget).gameObject();
        if (!object.activeInHierarchy())
            continue;
        const OrvexEngine::Vector3 at = opened.screen.transform().InverseTransformPoint(object.transform().position());
        const std::string name = Orvex::ManagedStringToUTF8(object.name());
        EXPECT_GE(at.x - widget->width / 2.0f, -500.0f) << name;
        EXPECT_LE(at.x + widget->width / 2.0f, 500.0f) << name;
        EXPECT_GE(at.y - widget->height / 2.0f, -320.0f) << name;
        EXPECT_LE(at.y + widget->height / 2.0f, 320.0f) << name;
    }
    const UILabel* send = UITools::FindChildComponent<UILabel>(opened.chat->goChatBase, "Send/Label_caption");
    ASSERT_NE(send, nullptr) << "the send button has no caption";
    EXPECT_EQ(Orvex::ManagedStringToUTF8(send->text), "Send");
}

// The open chat stands between the clan screen's top and bottom bars: every button of theirs stays
// in sight beside the chat's ground.
TEST(ClanChatFromClanner, TheOpenChatLeavesTheBarsButtonsInSight) {
    ClanScene scene;
    const OpenedChat opened = OpenChat(scene);
    ASSERT_NE(opened.chat, nullptr);
    struct Box {
        float left, bottom, right, top;
    };
    const auto boxOf = [&](const OrvexEngine::GameObject& drawn) {
        const UIWidget* widget = drawn ? drawn.GetComponent<UIWidget>() : nullptr;
        if (widget == nullptr)
            return Box{};
        const OrvexEngine::Vector3 at = opened.screen.transform().InverseTransformPoint(drawn.transform().position());
        return Box{at.x - widget->width / 2.0f, at.y - widget->height / 2.0f, at.x + widget->width / 2.0f,
                   at.y + widget->height / 2.0f};
    };
    const Box ground = boxOf(UITools::FindChild(opened.chat->goChatBase, "Sprite_bg"));
    ASSERT_LT(ground.left, ground.right) << "the chat has no ground";
    for (const char* button : {"Top/Button_back", "Bottom/ClanMessage", "Bottom/ClanMember", "Bottom/ClanMission",
                               "Bottom/Ranking", "Bottom/Center/ClanRaceAttend", "Bottom/Manage", "Bottom/LastResult"}) {
        const OrvexEngine::GameObject drawn = UITools::FindChild(UITools::FindChild(opened.screen, button), "Sprite_bg");
        ASSERT_TRUE(drawn && drawn.activeInHierarchy()) << button << " is not drawn";
        const Box box = boxOf(drawn);
        const bool apart = box.right <= ground.left || ground.right <= box.left || box.top <= ground.bottom ||
                           ground.top <= box.bottom;
        EXPECT_TRUE(apart) << button << " from (" << box.left << ", " << box.bottom << ") to (" << box.right << ", "
                           << box.top << ") under the chat";
    }
}

class ClanChatGLES : public SceneFrameTest<ClanScene> {};

// The empty input stands as a white field framed in the chat's frame colour on its pale ground.
TEST_F(ClanChatGLES, TheOpenChatDrawsItsInputField) {
    const OpenedChat opened = OpenChat(*m_Scene);
    ASSERT_NE(opened.chat, nullptr);
    const UISprite* ground = UITools::FindChildComponent<UISprite>(opened.chat->goChatBase, "Sprite_bg");
    ASSERT_NE(ground, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(ground->atlas));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame(m_Scene->Lobby());
    const OrvexEngine::Vector3 input =
        opened.screen.transform().InverseTransformPoint(opened.chat->trInput.position());
    ExpectColour(PixelAt(input.x - 150, input.y), {255, 255, 255, 255}, "the input's left");
    ExpectColour(PixelAt(input.x + 150, input.y), {255, 255, 255, 255}, "the input's right");
    ExpectColour(PixelAt(input.x - 213, input.y), {56, 77, 115, 255}, "the input's frame");
}

} // namespace
} // namespace Game
