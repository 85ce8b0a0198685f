// Assets/ui/Tests/UITouchScreen.h
#pragma once
// What a headless screen's event camera needs while this lives: physics for its colliders, an
// input manager and a 640 x 480 window in the context; and a finger on that window, at points of
// the screen's plane measured from the window's centre, one pixel a unit (an orthographic camera
// of half the window's height).
#include "Assets/ui/UICamera.h"
#include "Runtime/Input/InputManager.h"

#include <initializer_list>
#include <memory>

namespace Orvex {
class PhysicsManager;
}

namespace Game::UITests {

class UITouchScreen {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 480;

    UITouchScreen();
    ~UITouchScreen();
    UITouchScreen(const UITouchScreen&) = delete;
    UITouchScreen& operator=(const UITouchScreen&) = delete;

    Orvex::InputManager& GetInput() { return m_Input; }

    // The screen point over a point of the screen's plane.
    static Orvex::Vector2Layout Over(float x, float y) { return {x + kWidth / 2, y + kHeight / 2}; }
    static void Tap(UICamera& camera, float x, float y);
    // A finger down at the point, moved by the steps, and up where it ends.
    static void Swipe(UICamera& camera, float x, float y, std::initializer_list<Orvex::Vector2Layout> steps);

private:
    std::unique_ptr<Orvex::PhysicsManager> m_Physics;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
};

} // namespace Game::UITests
