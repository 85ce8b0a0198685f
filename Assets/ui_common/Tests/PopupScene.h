// Assets/ui_common/Tests/PopupScene.h
#pragma once
// The common pop-up on "Panel-Popup" built at the paths its description names, each button a
// collider a probe's finger presses, in frames on the kit's stepped clock; the back-key handler
// beside it, and physics for the colliders while it lives.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Runtime/Input/InputManager.h"

#include <memory>

namespace Orvex {
class PhysicsManager;
}

namespace Game::UICommonTests {

class PopupScene {
public:
    PopupScene();
    ~PopupScene();
    PopupScene(const PopupScene&) = delete;
    PopupScene& operator=(const PopupScene&) = delete;

    PopupUIManager& Popup() { return *m_Popup; }
    // A finger on the button at the described path; false when nothing there takes it.
    bool Press(const char* path);
    // Frames until the press's effect has finished, at most a second of them.
    bool RunUntilPressed();
    void RunFrame(double seconds = KitScene::kFrameSeconds) { m_Scene.RunFrame(seconds); }
    KitScene& Scene() { return m_Scene; }
    // The back key as the start-up's handler raises it, at once.
    void BackKey();
    // The form laid out at the builder's sizes: its title and text boxes, and its ground, answered.
    UISprite* AddFormGround(const OrvexEngine::GameObject& form);
    static constexpr int32_t kGroundWidth = 460;
    static constexpr int32_t kGroundHeight = 300;
    static constexpr int32_t kFontSize = 24;

private:
    std::unique_ptr<Orvex::PhysicsManager> m_Physics;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    KitScene m_Scene;
    PopupUIManager* m_Popup = nullptr;
};

} // namespace Game::UICommonTests
