// The player loop's mouse-event pass, run as the loop runs it: through the scripting manager's
// method of OrvexEngine.SendMouseEvents, over real cameras, colliders and the input manager, with a
// script that records the messages it hears.
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/Input/InputCodes.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptHostFrameServices.h"
#include "Runtime/Managed/ScriptHostServices.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace SendMouseEventsTests {
namespace {

constexpr const char* kScriptImage = "MouseEventScripts.dll";
constexpr const char* kMessages[] = {"OnMouseEnter", "OnMouseOver", "OnMouseExit",      "OnMouseDown",
                                     "OnMouseDrag",  "OnMouseUp",   "OnMouseUpAsButton"};
constexpr float kWidth = 200.0f;
constexpr float kHeight = 100.0f;

std::vector<std::string> g_Heard;

// Hears every mouse message and records it as "<game object>.<message>".
struct MouseListener : ScriptBehaviourLayout {
    template <int kMessage>
    void Hear() {
        const auto* script = static_cast<Object*>(m_OrvexRuntimeReferenceData.cachedPtr);
        g_Heard.push_back(std::string(script->GetName()) + "." + kMessages[kMessage]);
    }
};

template <int... kIndexes>
void DefineListenerMethods(ManagedClass& listener, std::integer_sequence<int, kIndexes...>) {
    (DefineManagedMethod<&MouseListener::Hear<kIndexes>>(listener, kMessages[kIndexes],
                                                         kManagedMethodPublic | kManagedMethodHideBySignature,
                                                         GetCoreType(kCoreVoid), {}),
     ...);
}

void DefineScriptImage(ManagedImage& image) {
    ManagedClass* scriptBehaviour = ManagedRuntime::GetDomain()
                                        ->OpenAssembly("OrvexEngine.dll")
                                        ->FindClass("OrvexEngine", "ScriptBehaviour");
    ManagedClass* listener =
        image.DefineClass<MouseListener>("", "MouseListener", scriptBehaviour, kManagedTypePublic);
    DefineListenerMethods(*listener, std::make_integer_sequence<int, std::size(kMessages)>{});
}

// A GUI element over a fixed screen rectangle, drawing nothing.
class TestGUIElement : public GUIElement {
public:
    static constexpr int32_t kClassID = 210;
    using GUIElement::GUIElement;
    int32_t GetClassID() const override { return kClassID; }
    void RenderGUIElement(const Rectf&) override {}
    Rectf GetScreenRect(const Rectf&) override { return Rectf{90.0f, 40.0f, 20.0f, 20.0f}; }
};

ORVEX_IMPLEMENT_CLASS(TestGUIElement, TestGUIElement::kClassID, GUIElement::kClassID)

// Registered before the engine's classes, so that their start-up knows the test element.
class GUIElementEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterTestGUIElementClassCallbacks(); }
};

class ScriptImageEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ManagedRuntime::GetDomain()->RegisterImage("MouseEventScripts", kScriptImage, &DefineScriptImage);
    }
};

// The files whose tests need the engine's classes over the managed runtime.
const std::initializer_list<const char*> kScriptedFiles = {"SendMouseEventsTests.cpp", "GUITextureBindingsTests.cpp",
                                                           "TextureBindingsTests.cpp", "MeshBindingsTests.cpp",
                                                           "FontBindingsTests.cpp", "GUITextBindingsTests.cpp",
                                                           "TextGeneratorBindingsTests.cpp", "GUIStyleBindingsTests.cpp",
                                                           "EventBindingsTests.cpp", "GUILayoutTests.cpp",
                                                           "GUISkinTests.cpp", "TextEditorTests.cpp",
                                                           "AuthorizationDialogTests.cpp", "CanvasBindingsTests.cpp"};
testing::Environment* const g_ElementEnvironment = FileEnvironments::Add(new GUIElementEnvironment, kScriptedFiles);
testing::Environment* const g_SceneEnvironment = FileEnvironments::Add(new EngineSceneEnvironment, kScriptedFiles);
testing::Environment* const g_ScriptEnvironment = FileEnvironments::Add(new ScriptImageEnvironment, kScriptedFiles);

using Heard = std::vector<std::string>;

// A 200 by 100 window, physics and input in the context, a camera "Eye" at z = -10 looking down +z
// and a unit box "Box" at the origin with a listening script: the window's centre is over the box.
// Public, so that the cases of a table can arrange the scene.
class SendMouseEventsTest : public testing::Test {
public:
    SendMouseEventsTest()
        : m_Scripting(kMemManager, kCreateObjectDefault),
          m_Physics(std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault)) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back(kScriptImage);
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        InitializePhysics();
        SetManagerInContext(kPhysicsManagerSlot, m_Physics.get());
        SetManagerInContext(kInputManagerSlot, &m_Input);
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kWidth, kHeight});
        InstallScriptHostFrameServices();
        BuildScene();
    }
    ~SendMouseEventsTest() override {
        ClearScene();
        for (const PPtr<ScriptAsset>& script : m_Scripting.GetScripts())
            DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
        RemoveScriptHostFrameServices();
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        SetManagerInContext(kInputManagerSlot, nullptr);
        SetManagerInContext(kPhysicsManagerSlot, nullptr);
        m_Physics.reset();
        CleanupPhysics();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    void BuildScene() {
        g_Heard.clear();
        m_Eye = &MakeCamera("Eye", Vector3f(0, 0, -10));
        m_Box = &MakeListeningBox("Box", Vector3f(0, 0, 0));
    }
    // The scene's objects gone; a frame over nothing leaves the pass with no hover or press.
    void ClearScene() {
        for (int32_t instanceID : m_Objects)
            DestroyObjectHighLevel(PPtr<Object>::Resolve(instanceID), true);
        m_Objects.clear();
        OverNothing(false);
    }

    // An active game object on the layer, at the position under the parent, with the named engine
    // components added after the layer and parent are set, as a shape takes its group and body when
    // it is made.
    GameObject& Make(const char* name, const Vector3f& position,
                     std::initializer_list<const char*> components, uint32_t layer = 0,
                     GameObject* parent = nullptr) {
        const char* const transformOnly[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObjectWithComponents(name, transformOnly);
        m_Objects.push_back(gameObject->GetInstanceID());
        gameObject->SetLayer(layer);
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        gameObject->GetTransformComponent()->SetPosition(position);
        for (const char* component : components) {
            std::string error;
            EXPECT_NE(AddComponentByName(*gameObject, component, error), nullptr) << error;
        }
        return *gameObject;
    }
    Camera& MakeCamera(const char* name, const Vector3f& position) {
        return *static_cast<Camera*>(
            Make(name, position, {"Camera"}).QueryComponentExactType(Camera::kClassID));
    }
    void Listen(GameObject& gameObject) {
        ManagedClass* listener =
            ManagedRuntime::GetDomain()->OpenAssembly(kScriptImage)->FindClass("", "MouseListener");
        ManagedObject* wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(&gameObject));
        const ScriptResult added =
            CallMember(*wrapper->m_Class, wrapper, "AddComponent", {GetCoreSystemType(listener)});
        ASSERT_NE(added.value, nullptr) << added.ExceptionClass();
    }
    GameObject& MakeListeningBox(const char* name, const Vector3f& position, uint32_t layer = 0) {
        GameObject& box = Make(name, position, {"BoxCollider"}, layer);
        Listen(box);
        return box;
    }

    // A GUI layer on the eye, with the element registry that the layer's class start-up makes.
    GUILayer* AddGUILayer() {
        GUILayer::InitializeClass();
        std::string error;
        Component* layer = AddComponentByName(*m_Eye->GetGameObject(), "GUILayer", error);
        EXPECT_NE(layer, nullptr) << error;
        return static_cast<GUILayer*>(layer);
    }

    // One frame of the player loop's pass with the pointer at (x, y) and button 0 in that state;
    // the messages heard in it.
    Heard Frame(float x, float y, bool held, bool mouseUsedByGUI = false) {
        g_Heard.clear();
        m_Input.SetMousePosition(x, y);
        m_Input.SetKeyState(kMouseButtonKeyBase, held);
        GetModuleInterface<ScriptHostServices>().InvokeSendMouseEvents(mouseUsedByGUI ? 1 : 0, 1);
        m_Input.ClearFrameState();
        return g_Heard;
    }
    Heard OverTheBox(bool held, bool mouseUsedByGUI = false) {
        return Frame(kWidth / 2, kHeight / 2, held, mouseUsedByGUI);
    }
    // The lower-left corner, where the rays of both cameras pass every object.
    Heard OverNothing(bool held) { return Frame(1, 1, held); }

    ScriptAssemblyManager m_Scripting;
    std::unique_ptr<PhysicsManager> m_Physics;
    InputManager m_Input{kMemManager, kCreateObjectDefault};
    std::vector<int32_t> m_Objects;
    Camera* m_Eye = nullptr;
    GameObject* m_Box = nullptr;
};

TEST_F(SendMouseEventsTest, PressAndReleaseOverTheBoxIsAClick) {
    EXPECT_EQ(OverTheBox(false), (Heard{"Box.OnMouseEnter", "Box.OnMouseOver"}));
    EXPECT_EQ(OverTheBox(false), (Heard{"Box.OnMouseOver"}));
    EXPECT_EQ(OverTheBox(true), (Heard{"Box.OnMouseDown", "Box.OnMouseOver"}));
    EXPECT_EQ(OverTheBox(true), (Heard{"Box.OnMouseDrag", "Box.OnMouseOver"}));
    EXPECT_EQ(OverTheBox(false), (Heard{"Box.OnMouseUpAsButton", "Box.OnMouseUp", "Box.OnMouseOver"}));
    EXPECT_EQ(OverNothing(false), (Heard{"Box.OnMouseExit"}));
    // A press on empty space remembers nothing.
    EXPECT_EQ(OverNothing(true), Heard{});
    EXPECT_EQ(OverTheBox(false), (Heard{"Box.OnMouseEnter", "Box.OnMouseOver"}));
}

TEST_F(SendMouseEventsTest, DraggingOffTheBoxReleasesWithoutAClick) {
    EXPECT_EQ(OverTheBox(true), (Heard{"Box.OnMouseDown", "Box.OnMouseEnter", "Box.OnMouseOver"}));
    EXPECT_EQ(OverNothing(true), (Heard{"Box.OnMouseDrag", "Box.OnMouseExit"}));
    EXPECT_EQ(OverNothing(true), (Heard{"Box.OnMouseDrag"}));
    EXPECT_EQ(OverNothing(false), (Heard{"Box.OnMouseUp"}));
    EXPECT_EQ(OverNothing(false), Heard{});
}

// With the GUI holding the mouse no ray is cast, yet the hovered box hears its exit at once and its
// press its release.
TEST_F(SendMouseEventsTest, MouseUsedByTheGUIEndsTheHoverAndKeepsThePress) {
    OverTheBox(true);
    EXPECT_EQ(OverTheBox(true, true), (Heard{"Box.OnMouseDrag", "Box.OnMouseExit"}));
    EXPECT_EQ(OverTheBox(false, true), (Heard{"Box.OnMouseUp"}));
    EXPECT_EQ(OverTheBox(false), (Heard{"Box.OnMouseEnter", "Box.OnMouseOver"}));
}

// A box whose game object is gone counts as missing: its press and hover are forgotten, and no
// message is sent to its wrapper, which would raise.
TEST_F(SendMouseEventsTest, DestroyedBoxIsForgottenWithoutAnError) {
    OverTheBox(true);
    DestroyObjectHighLevel(m_Box, true);
    ConsoleCapture console;
    EXPECT_EQ(OverNothing(true), Heard{});
    EXPECT_EQ(OverNothing(false), Heard{});
    EXPECT_EQ(console.GetText(), "");
}

// The messages go to the game object of the collider's body when it has one.
TEST_F(SendMouseEventsTest, ColliderOfABodyIsHeardAsTheBody) {
    DestroyObjectHighLevel(m_Box, true);
    GameObject& car = Make("Car", Vector3f(0, 0, 0), {"Rigidbody"});
    Listen(car);
    Listen(Make("Wheel", Vector3f(0, 0, 0), {"BoxCollider"}, 0, &car));
    EXPECT_EQ(OverTheBox(false), (Heard{"Car.OnMouseEnter", "Car.OnMouseOver"}));
}

TEST_F(SendMouseEventsTest, A2DColliderIsClickedThroughTheRayAcrossItsDepth) {
    DestroyObjectHighLevel(m_Box, true);
    Physics2DModule::Initialize();
    Listen(Make("Tile", Vector3f(0, 0, 0), {"BoxCollider2D"}));
    EXPECT_EQ(OverTheBox(false), (Heard{"Tile.OnMouseEnter", "Tile.OnMouseOver"}));
    EXPECT_EQ(OverTheBox(true), (Heard{"Tile.OnMouseDown", "Tile.OnMouseOver"}));
    EXPECT_EQ(OverTheBox(false), (Heard{"Tile.OnMouseUpAsButton", "Tile.OnMouseUp", "Tile.OnMouseOver"}));
    EXPECT_EQ(OverNothing(false), (Heard{"Tile.OnMouseExit"}));
    ClearScene();
    Physics2DModule::Shutdown();
}

TEST_F(SendMouseEventsTest, CamerasAndBoxesOutsideTheRulesAreNotHit) {
    struct Case {
        const char* name;
        std::function<void(SendMouseEventsTest&)> arrange;
        bool hit;
    };
    const Case cases[] = {
        {"as made", [](SendMouseEventsTest&) {}, true},
        // The box's face is 9.2 from the near plane; the ray reaches one unit past the far plane.
        {"far plane 8", [](SendMouseEventsTest& test) { test.m_Eye->SetFar(8); }, false},
        {"far plane 8.6", [](SendMouseEventsTest& test) { test.m_Eye->SetFar(8.6f); }, true},
        {"event mask 0", [](SendMouseEventsTest& test) { test.m_Eye->SetEventMask(0); }, false},
        {"event mask without layer 0", [](SendMouseEventsTest& test) { test.m_Eye->SetEventMask(~1u); },
         false},
        {"culling mask without layer 0", [](SendMouseEventsTest& test) { test.m_Eye->SetCullingMask(~1u); },
         false},
        {"box on the layer rays ignore",
         [](SendMouseEventsTest& test) {
             DestroyObjectHighLevel(test.m_Box, true);
             test.MakeListeningBox("Box", Vector3f(0, 0, 0), 2);
         },
         false},
        {"pointer outside the viewport",
         [](SendMouseEventsTest& test) {
             test.m_Eye->SetNormalizedViewportRect(Rectf{0, 0, 0.4f, 1});
         },
         false},
        {"camera draws into a texture",
         [](SendMouseEventsTest& test) {
             auto* texture = static_cast<RenderTexture*>(
                 Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
             test.m_Objects.push_back(texture->GetInstanceID());
             texture->SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
             const RenderSurfaceHandle color = nullptr;
             test.m_Eye->SetTargetBuffers(texture, 1, &color, nullptr, nullptr);
         },
         false},
    };
    ClearScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScene();
        c.arrange(*this);
        EXPECT_EQ(!OverTheBox(false).empty(), c.hit);
        ClearScene();
    }
}

// A second camera, later in the list, looks at x = 100, where a box "Ball" stands or not: where it
// hits it wins, and where it misses its clear flags decide whether the first camera's hit shows.
TEST_F(SendMouseEventsTest, LaterCameraWinsAndOnlyAClearingOneHidesEarlierHits) {
    struct Case {
        uint32_t clearFlags;
        bool ballThere;
        Heard expected;
    };
    const Case cases[] = {
        {Camera::kClearSolidColor, true, {"Ball.OnMouseEnter", "Ball.OnMouseOver"}},
        {Camera::kClearDepth, true, {"Ball.OnMouseEnter", "Ball.OnMouseOver"}},
        {Camera::kClearSkybox, false, {}},
        {Camera::kClearSolidColor, false, {}},
        {Camera::kClearDepth, false, {"Box.OnMouseEnter", "Box.OnMouseOver"}},
        {Camera::kClearNothing, false, {"Box.OnMouseEnter", "Box.OnMouseOver"}},
    };
    ClearScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clear flags " << c.clearFlags << (c.ballThere ? ", ball" : ""));
        BuildScene();
        Camera& side = MakeCamera("Side", Vector3f(100, 0, -10));
        side.SetDepth(1);
        side.SetClearFlags(c.clearFlags);
        if (c.ballThere)
            MakeListeningBox("Ball", Vector3f(100, 0, 0));
        EXPECT_EQ(OverTheBox(false), c.expected);
        ClearScene();
    }
}

// An element under the pointer is hit through the camera's GUI layer and heard beside the box behind it.
TEST_F(SendMouseEventsTest, GUIElementUnderThePointerIsHeardBesideTheBox) {
    GUILayer* layer = AddGUILayer();
    ASSERT_NE(layer, nullptr);
    Listen(Make("Label", Vector3f(0, 0, 0), {"TestGUIElement"}));
    layer->RenderGUILayer();
    EXPECT_EQ(OverTheBox(false),
              (Heard{"Label.OnMouseEnter", "Label.OnMouseOver", "Box.OnMouseEnter", "Box.OnMouseOver"}));
    EXPECT_EQ(OverNothing(false), (Heard{"Label.OnMouseExit", "Box.OnMouseExit"}));
}

// The script-facing hit test answers the element's wrapper; once the layer is gone, the null-reference
// error.
TEST_F(SendMouseEventsTest, ScriptHitTestAnswersTheElementsWrapper) {
    GUILayer* layer = AddGUILayer();
    ASSERT_NE(layer, nullptr);
    GameObject& label = Make("Label", Vector3f(0, 0, 0), {"TestGUIElement"});
    layer->RenderGUILayer();
    auto* wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(layer));
    auto* element = reinterpret_cast<ManagedObject*>(
        GetOrCreateScriptingObject(label.QueryComponentExactType(TestGUIElement::kClassID)));
    ASSERT_NE(element, nullptr);
    Vector3Layout centre{kWidth / 2, kHeight / 2, 0};
    Vector3Layout corner{1, 1, 0};
    EXPECT_EQ(CallMember(*wrapper->m_Class, wrapper, "HitTest", {&centre}).value, element);
    EXPECT_EQ(CallMember(*wrapper->m_Class, wrapper, "HitTest", {&corner}).value, nullptr);
    DestroyObjectHighLevel(layer, true);
    EXPECT_EQ(CallMember(*wrapper->m_Class, wrapper, "HitTest", {&centre}).ExceptionClass(),
              "NullReferenceException");
}

// The pass's camera list: the array a script hands in must hold every camera.
TEST_F(SendMouseEventsTest, CameraListRefusesAShortOrMissingArray) {
    ManagedClass* camera =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Camera");
    ManagedArray* empty = ManagedHeap::NewArray(camera, 0);
    const ScriptResult tooShort = CallMember(*camera, nullptr, "GetAllCameras", {empty});
    EXPECT_EQ(tooShort.ExceptionClass(), "OrvexException");
    EXPECT_EQ(tooShort.ExceptionMessage(),
              "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
              "Camera.allCamerasCount to get the needed size.");
    const ScriptResult missing = CallMember(*camera, nullptr, "GetAllCameras", {nullptr});
    EXPECT_EQ(missing.ExceptionClass(), "NullReferenceException");
}

} // namespace
} // namespace SendMouseEventsTests
} // namespace Orvex
