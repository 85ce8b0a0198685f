// Runtime/UI/Controls/Tests/ControlsTestScene.h
#pragma once
// An overlay canvas on a 1024-pixel square screen with its graphic raycaster, an event system with
// the touch module, and one finger the test moves through the engine's touch layer; controls are
// squares of an image and the control's class under the canvas.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/Tests/TouchScreen.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace OrvexEngine::UI {

// One frame of the scene over the canvas, with the touches handed to the engine's touch layer.
void RunCanvasFrame(Game::KitScene& scene, Canvas canvas, Orvex::PlatformTouchSet touches);

// The square screen, window, input manager and touch layer a touched canvas needs, installed for
// the stage's life; leaving it empties the UI library's process-wide lists too.
class TouchStage {
public:
    TouchStage();
    ~TouchStage();
    TouchStage(const TouchStage&) = delete;
    TouchStage& operator=(const TouchStage&) = delete;

private:
    EventSystems::SquareScreen m_Screen;
    Orvex::RenderLoopServices m_RenderLoop;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
};

class ControlsTest : public testing::Test {
protected:
    ControlsTest();

    // A game object of the size centred at the screen point, under the canvas, with a canvas
    // renderer, an image and the classes (the UI library's unless in the test assembly's list).
    GameObject AddControl(const char* name, Orvex::Vector2Layout centre, Orvex::Vector2Layout size,
                          std::initializer_list<const char*> uiClasses,
                          std::initializer_list<const char*> testClasses = {});
    // The finger at the pixel (origin bottom-left) in the phase, for one frame.
    void Touch(int32_t phase, float x, float y);
    // One frame without the finger's news.
    void Frame();
    void RunFrame(Orvex::PlatformTouchSet touches);

    Game::KitScene m_Scene;
    TouchStage m_Stage;
    Canvas m_Canvas;
    EventSystems::EventSystem* m_System = nullptr;
    EventSystems::Finger m_Finger;
};

} // namespace OrvexEngine::UI
