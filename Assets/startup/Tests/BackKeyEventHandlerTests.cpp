// The back key's subscription in a scene under the kit's stepped clock: a press reaches the
// handlers after 0.3 s unless the loading cover is up, and always enables the key again; the
// Escape key presses it while it may act.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Game {
namespace {

class BackKeyTest : public testing::Test {
protected:
    BackKeyTest()
        : m_Handler(
              *reinterpret_cast<BackKeyEventHandler*>(m_Scene.AddObject("Back", {"BackKeyEventHandler"}))) {
        BackKeyEventHandler::isEnableBackKey = false;
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
    }
    ~BackKeyTest() override {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
        BackKeyEventHandler::ClearInstance();
    }

    OnBackKeyEvent* Recorder(char mark) {
        std::string* calls = &m_Calls;
        return MakeDelegate<OnBackKeyEvent>([calls, mark] { calls->push_back(mark); });
    }
    // The main scene's loading cover at that depth, gone with the scene so that no later test finds
    // it first.
    void Cover(int32_t depth) {
        m_Scene.AddObject("UI Root", {});
        const OrvexEngine::GameObject root = OrvexEngine::GameObject::Find("UI Root");
        OrvexEngine::GameObject camera("Camera");
        OrvexEngine::GameObject cover("Panel-Menu_loading");
        camera.transform().SetParent(root.transform());
        cover.transform().SetParent(camera.transform());
        cover.AddComponent<UIPanel>()->depth = depth;
    }
    void Press() { StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(m_Handler); }
    // Escape down for one frame and up again, the frame's key changes then cleared as the player
    // loop clears them.
    void Escape() {
        m_Input.SetKeyState(kEscape, true);
        m_Scene.RunFrame();
        m_Input.ClearFrameState();
        m_Input.SetKeyState(kEscape, false);
        m_Scene.RunFrame();
        m_Input.ClearFrameState();
    }

    static constexpr int32_t kEscape = 27;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};

    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
    BackKeyEventHandler& m_Handler;
    std::string m_Calls;
};

TEST_F(BackKeyTest, APressCallsEachHandlerOnceInOrderAfterAMoment) {
    OnBackKeyEvent* removed = Recorder('x');
    m_Handler.add_onBackKeyEvent(Recorder('a'));
    m_Handler.add_onBackKeyEvent(removed);
    m_Handler.add_onBackKeyEvent(Recorder('b'));
    m_Handler.remove_onBackKeyEvent(removed);
    Cover(10);
    Press();
    m_Scene.RunFrames(14);
    EXPECT_EQ(m_Calls, "");
    EXPECT_FALSE(BackKeyEventHandler::isEnableBackKey);
    m_Scene.RunFrames(2);
    EXPECT_EQ(m_Calls, "ab");
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
}

TEST_F(BackKeyTest, UnderTheLoadingCoverNothingIsCalledButTheKeyIsEnabledAgain) {
    m_Handler.add_onBackKeyEvent(Recorder('a'));
    Cover(500);
    Press();
    m_Scene.RunFrames(20);
    EXPECT_EQ(m_Calls, "");
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
}

TEST_F(BackKeyTest, WithoutHandlersAPressOnlyEnablesTheKey) {
    Press();
    m_Scene.RunFrames(20);
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
}

TEST_F(BackKeyTest, EscapePressesTheKeyOnlyWhileItMayAct) {
    m_Handler.add_onBackKeyEvent(Recorder('a'));
    Escape();
    m_Scene.RunFrames(20);
    EXPECT_EQ(m_Calls, "") << "the key was off";
    BackKeyEventHandler::isEnableBackKey = true;
    Escape();
    EXPECT_FALSE(BackKeyEventHandler::isEnableBackKey) << "off until the handlers have run";
    Escape();
    m_Scene.RunFrames(20);
    EXPECT_EQ(m_Calls, "a") << "a second press while the first runs is not one";
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
}

TEST_F(BackKeyTest, ALaterHandlerRemovesItselfAndLeavesItsGameObject) {
    m_Scene.AddObject("Later", {"BackKeyEventHandler"});
    m_Scene.RunFrames(2);
    EXPECT_EQ(BackKeyEventHandler::GetInstance(), &m_Handler);
    const OrvexEngine::GameObject later = OrvexEngine::GameObject::Find("Later");
    ASSERT_TRUE(later);
    EXPECT_EQ(later.GetComponent<BackKeyEventHandler>(), nullptr);
}

} // namespace
} // namespace Game
