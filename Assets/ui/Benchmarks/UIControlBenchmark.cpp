// Assets/ui/Benchmarks/UIControlBenchmark.cpp
// A touch (down and up) dispatched through the event camera over a screen of 1,000 collidered
// widgets, against one ray cast of the same ray; and 50 position tweens stepped, against setting
// the same 50 local positions from the same eased factors directly.
#include "Assets/ui/Benchmarks/UIBenchmarkEngine.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UIEasing.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UITweenValues.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Game::UIBenchmarks {
namespace {

using OrvexEngine::ScriptBehaviour;

constexpr float kWidth = 800;
constexpr float kHeight = 500;
constexpr int kWidgets = 1000;
constexpr int kTweens = 50;

// Physics, a time manager and an 800 x 500 window, up for the program's life.
void StartScene() {
    static const bool started = [] {
        StartUIBenchmarkEngine();
        Orvex::InitializePhysics();
        Orvex::SetManagerInContext(
            Orvex::kPhysicsManagerSlot,
            new Orvex::PhysicsManager(Orvex::kMemManager, Orvex::kCreateObjectDefault));
        Orvex::SetManagerInContext(Orvex::kTimeManagerSlot,
                                   new Orvex::TimeManager(Orvex::kMemManager, Orvex::kCreateObjectDefault));
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&Orvex::GetRenderManager());
        Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{0.0f, 0.0f, kWidth, kHeight});
        return true;
    }();
    (void)started;
}

// 40 x 25 buttons of 20 x 20 units on one panel filling the window under an orthographic event
// camera, one pixel a unit.
UICamera* ButtonScreen() {
    static UICamera* const camera = [] {
        StartScene();
        auto* eye = static_cast<UICamera*>(AddUIObject("Eye", {"Camera"}, {"UICamera"}));
        const OrvexEngine::GameObject eyeObject = ScriptBehaviour(eye).gameObject();
        auto* native =
            static_cast<Orvex::Camera*>(Orvex::PPtr<Orvex::GameObject>::Resolve(eyeObject.GetInstanceID())
                                            ->QueryComponentExactType(Orvex::Camera::kClassID));
        native->SetOrthographic(true);
        native->SetOrthographicSize(kHeight / 2);
        eyeObject.transform().position({0, 0, -100});
        eye->eventReceiverMask = 1;
        // Under a panel, as a screen's widgets are: the program's other cases step panels, each of
        // which would look at every widget left without one.
        const OrvexEngine::GameObject panel =
            ScriptBehaviour(static_cast<UIPanel*>(AddUIObject("Panel", {}, {"UIPanel"}))).gameObject();
        for (int index = 0; index < kWidgets; ++index) {
            auto* sprite = static_cast<UISprite*>(AddUIObject("Button", {}, {"UISprite", "UIButtonMessage"}));
            sprite->width = 20;
            sprite->height = 20;
            const OrvexEngine::GameObject object = ScriptBehaviour(sprite).gameObject();
            object.transform().SetParent(panel.transform(), false);
            object.transform().position({static_cast<float>(index % 40) * 20 - kWidth / 2 + 10,
                                         static_cast<float>(index / 40) * 20 - kHeight / 2 + 10, 0});
            UITools::AddWidgetCollider(object);
        }
        return eye;
    }();
    return camera;
}

constexpr Orvex::Vector2Layout kTouch{415, 255};

void BM_TouchThroughEventCamera(benchmark::State& state) {
    UICamera* camera = ButtonScreen();
    if (!camera->Raycast(kTouch))
        state.SkipWithError("no button under the touch");
    for (auto _ : state) {
        camera->ProcessTouch(0, kTouch, {0, 0}, OrvexEngine::TouchPhase::Began);
        camera->ProcessTouch(0, kTouch, {0, 0}, OrvexEngine::TouchPhase::Ended);
    }
    // The screen lives as long as the program; its native state goes with each run.
    camera->m_State.Release();
}
BENCHMARK(BM_TouchThroughEventCamera);

// The baseline: one ray cast of the touch's ray into the same colliders.
void BM_OneRaycastOfTheSameRay(benchmark::State& state) {
    UICamera* camera = ButtonScreen();
    const OrvexEngine::Camera eye = ScriptBehaviour(camera).gameObject().GetComponent<OrvexEngine::Camera>();
    const OrvexEngine::Ray ray = eye.ScreenPointToRay({kTouch.x, kTouch.y, 0});
    OrvexEngine::RaycastHit hit;
    if (!OrvexEngine::Physics::Raycast(ray, hit, eye.farClipPlane() - eye.nearClipPlane(), 1))
        state.SkipWithError("no button under the ray");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            OrvexEngine::Physics::Raycast(ray, hit, eye.farClipPlane() - eye.nearClipPlane(), 1));
}
BENCHMARK(BM_OneRaycastOfTheSameRay);

// 50 ease-in-out tweens of a second from (900, 0, 0) to the origin, played at the clock's time so
// that every step samples the same factor.
std::vector<TweenPosition*>& Tweens() {
    static std::vector<TweenPosition*> tweens = [] {
        StartScene();
        std::vector<TweenPosition*> made;
        for (int index = 0; index < kTweens; ++index) {
            auto* tween = static_cast<TweenPosition*>(AddUIObject("Slide", {}, {"TweenPosition"}));
            tween->from = {900, 0, 0};
            tween->to = {0, 0, 0};
            tween->duration = 1;
            tween->method = static_cast<int32_t>(UIEasingMethod::EaseInOut);
            tween->PlayForward();
            made.push_back(tween);
        }
        return made;
    }();
    return tweens;
}

void BM_StepPositionTweens(benchmark::State& state) {
    std::vector<TweenPosition*>& tweens = Tweens();
    for (auto _ : state)
        for (TweenPosition* tween : tweens)
            tween->Update();
}
BENCHMARK(BM_StepPositionTweens);

// The baseline: the same eased factors and positions, set straight through the transforms.
void BM_SetPositionsDirectly(benchmark::State& state) {
    std::vector<OrvexEngine::Transform> transforms;
    for (TweenPosition* tween : Tweens())
        transforms.push_back(ScriptBehaviour(tween).transform());
    const float factor = Tweens().front()->m_Factor;
    constexpr Orvex::Vector3Layout kFrom{900, 0, 0};
    constexpr Orvex::Vector3Layout kTo{0, 0, 0};
    for (auto _ : state) {
        const float eased = UIEasing::Apply(static_cast<int32_t>(UIEasingMethod::EaseInOut), factor);
        for (const OrvexEngine::Transform& transform : transforms)
            transform.localPosition(UITweenValues::Lerp(kFrom, kTo, eased));
    }
}
BENCHMARK(BM_SetPositionsDirectly);

} // namespace
} // namespace Game::UIBenchmarks
