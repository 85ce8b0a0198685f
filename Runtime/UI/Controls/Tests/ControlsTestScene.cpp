// Runtime/UI/Controls/Tests/ControlsTestScene.cpp
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRaycaster.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/RaycasterManager.h"
#include "Runtime/UI/EventSystems/TouchInputModule.h"
#include "Runtime/UI/Canvas.h"

namespace OrvexEngine::UI {
namespace {

// Gives control tests a screen, touch input, a canvas and an event system, and plays frames
// through them. TouchStage installs its own screen, render loop and input objects globally and
// takes them out again, ControlsTest builds the scene, and RunCanvasFrame carries touches through
// a frame in a fixed order. The two NativeOf functions reach the engine object behind a script
// handle and dereference it untested, so the handle must refer to a live object.
Orvex::UI::Canvas& NativeOf(Canvas canvas) {
    return *static_cast<Orvex::UI::Canvas*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(canvas.ToManagedObject()), Orvex::UI::Canvas::kClassID));
}

Orvex::GameObject& NativeOf(GameObject object) {
    return *static_cast<Orvex::GameObject*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(object.ToManagedObject()), Orvex::GameObject::kClassID));
}

} // namespace

TouchStage::TouchStage() {
    Orvex::SetScreenManager(&m_Screen);
    Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&m_RenderLoop);
    // A square window of 1024 by 1024; Touch relies on this height when it flips y.
    m_RenderLoop.SetWindowRect(Orvex::Rectf{0.0F, 0.0F, 1024.0F, 1024.0F});
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
    Orvex::GetTouchInput().Initialize();
}

TouchStage::~TouchStage() {
    // Starts touch input afresh so no finger left down reaches the next test. The global pointers
    // are then cleared, as they refer to members of this object, and the resets empty the UI
    // library's static state.
    Orvex::GetTouchInput().Initialize();
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
    Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
    Orvex::SetScreenManager(nullptr);
    Selectable::Reset();
    EventSystems::EventSystem::Reset();
    EventSystems::RaycasterManager::Reset();
    CanvasUpdateRegistry::Reset();
    GraphicRegistry::Reset();
    Graphic::Reset();
}

ControlsTest::ControlsTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
    // The object is created with a Plain script because the scene hands back a script, from which
    // the game object is then reached.
    const GameObject canvas = ScriptBehaviour(m_Scene.AddObject("Canvas", {"Plain"})).gameObject();
    canvas.AddComponent<RectTransform>();
    m_Canvas = canvas.AddComponent<Canvas>();
    // In overlay mode the canvas maps straight to screen pixels, so a control placed at (200, 200)
    // is touched at (200, 200).
    NativeOf(m_Canvas).SetRenderMode(Orvex::UI::Canvas::kScreenSpaceOverlay);
    canvas.AddComponent<GraphicRaycaster>();
    m_System = static_cast<EventSystems::EventSystem*>(
        m_Scene.AddObject("Events", {"EventSystem"}, EventSystems::kEventSystemsNamespace, kUIAssemblyName));
    ScriptBehaviour(m_System).gameObject().AddComponent<EventSystems::TouchInputModule>();
    // Runs one frame without touches before the test body begins.
    Frame();
}

GameObject ControlsTest::AddControl(const char* name, Orvex::Vector2Layout centre, Orvex::Vector2Layout size,
                                    std::initializer_list<const char*> uiClasses,
                                    std::initializer_list<const char*> testClasses) {
    const GameObject object = ScriptBehaviour(m_Scene.AddObject(name, {"Plain"})).gameObject();
    const RectTransform rect = object.AddComponent<RectTransform>();
    object.AddComponent<CanvasRenderer>();
    // The parent comes first: sizeDelta is relative to the anchors in the parent, and the position
    // set last is a world position, which then holds.
    rect.SetParent(m_Canvas.transform());
    rect.sizeDelta(size);
    rect.position(Vector3{centre.x, centre.y, 0.0F});
    // Every control gets an image ahead of its other scripts, which gives the raycaster a graphic
    // to hit.
    m_Scene.AddScripts(NativeOf(object), {"Image"}, kUINamespace, kUIAssemblyName);
    // Scripts are added one at a time, so components end up in the order listed, UI classes before
    // test classes.
    for (const char* ui : uiClasses)
        m_Scene.AddScripts(NativeOf(object), {ui}, kUINamespace, kUIAssemblyName);
    for (const char* test : testClasses)
        m_Scene.AddScripts(NativeOf(object), {test});
    return object;
}

void ControlsTest::Touch(int32_t phase, float x, float y) {
    m_Finger.phase = phase;
    // Tests count y upwards from the bottom, while the platform's touch location counts down from
    // the top, so a touch at y 200 is sent as 824.
    m_Finger.location = {x, 1024.0F - y};
    // The same finger object is used for every phase, so an ended touch belongs to the one that
    // began. The array lives only for this call.
    const Orvex::PlatformTouch* touches[] = {&m_Finger};
    RunFrame(touches);
}

void ControlsTest::Frame() {
    RunFrame({});
}

void ControlsTest::RunFrame(Orvex::PlatformTouchSet touches) {
    RunCanvasFrame(m_Scene, m_Canvas, touches);
}

// The graphics are rebuilt and taken in by the canvas first, so that the raycaster finds them at
// their depths; the scene's frames send no transform changes, so the canvas collects its renderers
// anew each time.
void RunCanvasFrame(Game::KitScene& scene, Canvas canvas, Orvex::PlatformTouchSet touches) {
    Canvas::ForceUpdateCanvases();
    // Has to be marked before UpdateBatches, which otherwise would have no reason to collect the
    // renderers again.
    NativeOf(canvas).GetRenderList().orderDirty = true;
    NativeOf(canvas).UpdateBatches();
    // The touch is taken in and made current before the scene's frame runs, so the event system
    // handles it in this same frame and a test can check the outcome right after Touch.
    Orvex::GetTouchInput().ProcessTouchEvents(touches, touches);
    Orvex::GetTouchInput().UpdateTouchesForFrame();
    scene.RunFrame();
}

} // namespace OrvexEngine::UI
