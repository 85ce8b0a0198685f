// Assets/ui/Tests/UITouchScreen.cpp
#include "Assets/ui/Tests/UITouchScreen.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

namespace Game::UITests {

using OrvexEngine::TouchPhase;

// Puts physics, an input manager and a window size in the engine's global context for as long as
// the object lives, and sends touches straight to a camera. The destructor empties the same slots
// the constructor fills, so a second instance alive at the same time would lose its managers when
// the first goes. Tap and Swipe are static, use finger 0 and do not go through the input manager.
UITouchScreen::UITouchScreen()
    : m_Physics(std::make_unique<Orvex::PhysicsManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault)) {
    Orvex::InitializePhysics();
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, m_Physics.get());
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
    Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&Orvex::GetRenderManager());
    Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{0.0f, 0.0f, kWidth, kHeight});
}

UITouchScreen::~UITouchScreen() {
    // Undone in reverse order: the slots are emptied before the managers they point to are
    // destroyed, m_Input going last, after this body.
    Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{});
    Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, nullptr);
    m_Physics.reset();
    Orvex::CleanupPhysics();
}

void UITouchScreen::Tap(UICamera& camera, float x, float y) {
    camera.ProcessTouch(0, Over(x, y), {0, 0}, TouchPhase::Began);
    camera.ProcessTouch(0, Over(x, y), {0, 0}, TouchPhase::Ended);
}

void UITouchScreen::Swipe(UICamera& camera, float x, float y, std::initializer_list<Orvex::Vector2Layout> steps) {
    Orvex::Vector2Layout at = Over(x, y);
    camera.ProcessTouch(0, at, {0, 0}, TouchPhase::Began);
    // Steps add up: from (0, 0), steps (10, 0) and (0, 5) touch (330, 240), then (330, 245). An
    // empty list leaves a tap.
    for (const Orvex::Vector2Layout step : steps) {
        at = {at.x + step.x, at.y + step.y};
        camera.ProcessTouch(0, at, step, TouchPhase::Moved);
    }
    camera.ProcessTouch(0, at, {0, 0}, TouchPhase::Ended);
}

} // namespace Game::UITests
