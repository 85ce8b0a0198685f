// Scripts read and set a canvas's settings through OrvexEngine.Canvas and hand vertices and colours to
// canvas renderers through OrvexEngine.CanvasRenderer, across the internal-call frame to the native
// canvas, its renderers and the canvas manager. The program's environment (the engine's classes over
// the managed runtime) is the one SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Orvex {
namespace CanvasBindingsTests {
namespace {

class CanvasBindingsTest : public testing::Test {
protected:
    CanvasBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        UI::CreateCanvasManager();
        m_Object = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        m_Object->ProduceAndAttachComponent(UI::RectTransform::kClassID, error);
        m_Canvas = static_cast<UI::Canvas*>(m_Object->ProduceAndAttachComponent(UI::Canvas::kClassID, error));
        m_Canvas->SetRenderMode(UI::Canvas::kScreenSpaceCamera);
        m_Object->Activate();
        m_Wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Canvas));
    }
    ~CanvasBindingsTest() override {
        DestroyObjectHighLevel(m_Object, true);
        UI::DestroyCanvasManager();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    ScriptResult Call(const char* name, std::initializer_list<void*> arguments = {}) const {
        return CallMember(*m_Wrapper->m_Class, m_Wrapper, name, arguments);
    }

    ScriptAssemblyManager m_Scripting;
    GameObject* m_Object = nullptr;
    UI::Canvas* m_Canvas = nullptr;
    ManagedObject* m_Wrapper = nullptr;
};

TEST_F(CanvasBindingsTest, ScriptsReadTheEffectiveSettingsAndTheScaleFactorStaysPositive) {
    // Camera mode without a camera reads as overlay.
    EXPECT_EQ(Call("get_renderMode").As<int32_t>(), 0);
    EXPECT_TRUE(Call("get_isRootCanvas").As<bool>());
    EXPECT_EQ(Call("get_renderOrder").As<int32_t>(), 0);
    EXPECT_EQ(Call("get_worldCamera").value, nullptr);
    float zero = 0.0f;
    ASSERT_EQ(Call("set_scaleFactor", {&zero}).exception, nullptr);
    EXPECT_EQ(Call("get_scaleFactor").As<float>(), 0.0001f);
    m_Canvas->SetSortingOrder(-1);
    EXPECT_EQ(Call("get_sortingOrder").As<int32_t>(), -1);
}

TEST_F(CanvasBindingsTest, ADeadCanvasRaisesTheNullReferenceException) {
    DestroyObjectHighLevel(m_Canvas, true);
    const ScriptResult result = Call("get_scaleFactor");
    EXPECT_EQ(result.ExceptionClass(), "NullReferenceException");
}

TEST_F(CanvasBindingsTest, TheRebuildEventWithoutSubscribersDoesNothing) {
    const ScriptResult result = CallMember(*m_Wrapper->m_Class, nullptr, "SendWillRenderCanvases", {});
    EXPECT_EQ(result.exception, nullptr);
}

class CanvasRendererBindingsTest : public CanvasBindingsTest {
protected:
    CanvasRendererBindingsTest() {
        GameObject& element = *static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        element.ProduceAndAttachComponent(UI::RectTransform::kClassID, error);
        m_Renderer = static_cast<UI::CanvasRenderer*>(element.ProduceAndAttachComponent(UI::CanvasRenderer::kClassID, error));
        element.GetTransformComponent()->SetParent(m_Object->GetTransformComponent(), 0);
        element.Activate();
        m_RendererWrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Renderer));
        m_VertexClass = m_Wrapper->m_Class->GetImage()->FindClass("OrvexEngine", "UIVertex");
    }
    ScriptResult CallRenderer(const char* name, std::initializer_list<void*> arguments = {}) const {
        return CallMember(*m_RendererWrapper->m_Class, m_RendererWrapper, name, arguments);
    }
    ManagedList* NewVertexList(int32_t count) const {
        auto* list = static_cast<ManagedList*>(
            ManagedHeap::NewObject(GetCoreClass(kCoreList)->MakeGenericInstance(m_VertexClass)));
        list->Construct();
        list->m_Items = ManagedHeap::NewArray(m_VertexClass, count);
        list->m_Size = count;
        return list;
    }

    UI::CanvasRenderer* m_Renderer = nullptr;
    ManagedObject* m_RendererWrapper = nullptr;
    ManagedClass* m_VertexClass = nullptr;
};

TEST_F(CanvasRendererBindingsTest, TooManyVerticesAreRefusedWithAWarning) {
    ConsoleCapture console;
    ManagedList* list = NewVertexList(65536);
    ASSERT_EQ(CallRenderer("SetVertices", {list}).exception, nullptr);
    EXPECT_EQ(list->m_Size, 0);
    EXPECT_EQ(m_Renderer->GetVertexCount(), 0);
    EXPECT_NE(console.GetText().find("Number of vertices set exceeds 65535, rendering of this element will be skipped"),
              std::string::npos)
        << console.GetText();

    ManagedList* most = NewVertexList(65535);
    CallRenderer("SetVertices", {most});
    EXPECT_EQ(m_Renderer->GetVertexCount(), 65535);

    // The array form takes the smaller of the size and the length and leaves the array alone.
    ManagedArray* ten = ManagedHeap::NewArray(m_VertexClass, 10);
    int32_t size = 70000;
    CallRenderer("SetVertices", {ten, &size});
    EXPECT_EQ(m_Renderer->GetVertexCount(), 0);
    EXPECT_EQ(ManagedArrayGetLength(ten), 10);
    size = 12;
    CallRenderer("SetVertices", {ten, &size});
    EXPECT_EQ(m_Renderer->GetVertexCount(), 10);
    size = -4;
    CallRenderer("SetVertices", {ten, &size});
    EXPECT_EQ(m_Renderer->GetVertexCount(), 0);
}

TEST_F(CanvasRendererBindingsTest, ColourAndDepthCrossTheFrame) {
    ColorLayout red{1.0f, 0.0f, 0.0f, 0.5f};
    CallRenderer("SetColor", {&red});
    EXPECT_EQ(CallRenderer("GetColor").As<ColorLayout>().a, 0.5f);
    EXPECT_EQ(CallRenderer("get_absoluteDepth").As<int32_t>(), -1);
    m_Canvas->UpdateBatches();
    EXPECT_EQ(CallRenderer("get_absoluteDepth").As<int32_t>(), 0);
    ASSERT_EQ(CallRenderer("SetMaterial", {nullptr, nullptr}).exception, nullptr);
    EXPECT_EQ(m_Renderer->GetMaterial(), 0);
}

TEST_F(CanvasBindingsTest, AGroupsRaycastFilterIsItsBlockingFlag) {
    std::string error;
    auto* group = static_cast<UI::CanvasGroup*>(m_Object->ProduceAndAttachComponent(UI::CanvasGroup::kClassID, error));
    auto* wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(group));
    Vector2Layout point{3.0f, 4.0f};
    const auto valid = [&] { return CallMember(*wrapper->m_Class, wrapper, "IsRaycastLocationValid", {&point, nullptr}); };
    EXPECT_TRUE(valid().As<bool>());
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(valid().As<bool>());
    EXPECT_FALSE(CallMember(*wrapper->m_Class, wrapper, "get_blocksRaycasts", {}).As<bool>());
    EXPECT_TRUE(CallMember(*wrapper->m_Class, wrapper, "get_interactable", {}).As<bool>());
    EXPECT_FALSE(CallMember(*wrapper->m_Class, wrapper, "get_ignoreParentGroups", {}).As<bool>());
}

TEST_F(CanvasRendererBindingsTest, TheSimpleVertexFacesBackWithAWhiteColourAndTheDefaultTangent) {
    const ManagedField* field = m_VertexClass->GetField("simpleVert");
    ASSERT_NE(field, nullptr);
    const auto& vertex = *static_cast<const UIVertex*>(field->GetStaticAddress());
    EXPECT_EQ(vertex.normal.z, -1.0f);
    EXPECT_EQ(vertex.color.a, 255);
    EXPECT_EQ(vertex.color.r, 255);
    EXPECT_EQ(vertex.tangent.x, 1.0f);
    EXPECT_EQ(vertex.tangent.w, -1.0f);
    EXPECT_EQ(vertex.position.x, 0.0f);
}

TEST_F(CanvasRendererBindingsTest, ScriptsPlaceRectsFromAParentEdgeAndReadTheirCorners) {
    auto* rect = reinterpret_cast<ManagedObject*>(
        GetOrCreateScriptingObject(m_Renderer->GetGameObject()->GetTransformComponent()));
    const auto call = [&](const char* name, std::initializer_list<void*> arguments = {}) {
        return CallMember(*rect->m_Class, rect, name, arguments);
    };
    int32_t right = 1;
    float inset = 10.0f, size = 100.0f;
    ASSERT_EQ(call("SetInsetAndSizeFromParentEdge", {&right, &inset, &size}).exception, nullptr);
    EXPECT_EQ(call("get_anchoredPosition").As<Vector2Layout>().x, -60.0f);
    EXPECT_EQ(call("get_anchorMin").As<Vector2Layout>().x, 1.0f);
    EXPECT_EQ(call("get_sizeDelta").As<Vector2Layout>().x, 100.0f);

    ManagedClass* vector3 = m_VertexClass->GetImage()->FindClass("OrvexEngine", "Vector3");
    ManagedArray* corners = ManagedHeap::NewArray(vector3, 4);
    call("GetLocalCorners", {corners});
    const auto* corner = static_cast<const Vector3Layout*>(ManagedArrayElementAddress(corners, 0, sizeof(Vector3Layout)));
    EXPECT_EQ(corner[2].x, 50.0f);
    EXPECT_EQ(corner[0].y, -50.0f);
    ConsoleCapture console;
    call("GetLocalCorners", {ManagedHeap::NewArray(vector3, 3)});
    EXPECT_NE(console.GetText().find("Calling GetLocalCorners with an array that is null or has less than 4 elements."),
              std::string::npos);
}

TEST_F(CanvasBindingsTest, WithoutACameraTheScreenRayStartsBeforeThePointLookingIn) {
    const ManagedClass* utility = m_Wrapper->m_Class->GetImage()->FindClass("OrvexEngine", "RectTransformUtility");
    ASSERT_NE(utility, nullptr);
    Vector2Layout point{10.0f, 20.0f};
    const auto ray = CallMember(*utility, nullptr, "ScreenPointToRay", {nullptr, &point}).As<RayLayout>();
    EXPECT_EQ(ray.m_Origin.x, 10.0f);
    EXPECT_EQ(ray.m_Origin.y, 20.0f);
    EXPECT_EQ(ray.m_Origin.z, -100.0f);
    EXPECT_EQ(ray.m_Direction.z, 1.0f);
    EXPECT_EQ(CallMember(*utility, nullptr, "GetTransposed", {&point}).As<Vector2Layout>().x, 20.0f);
}

TEST_F(CanvasBindingsTest, ScriptsProjectScreenPointsOntoARectAndAskTheNativeTest) {
    auto* element =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    auto* native =
        static_cast<UI::RectTransform*>(element->ProduceAndAttachComponent(UI::RectTransform::kClassID, error));
    element->Activate();
    native->SetPosition(Vector3f(5, 0, 0));
    auto* rect = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(native));
    const ManagedClass& utility = *m_Wrapper->m_Class->GetImage()->FindClass("OrvexEngine", "RectTransformUtility");
    const auto call = [&](const char* name, std::initializer_list<void*> arguments) {
        return CallMember(utility, nullptr, name, arguments);
    };

    Vector2Layout screen{10.0f, 20.0f};
    Vector3Layout world{};
    Vector2Layout local{};
    EXPECT_TRUE(call("ScreenPointToWorldPointInRectangle", {rect, &screen, nullptr, &world}).As<bool>());
    EXPECT_EQ(world.x, 10.0f);
    EXPECT_EQ(world.y, 20.0f);
    EXPECT_EQ(world.z, 0.0f);
    EXPECT_TRUE(call("ScreenPointToLocalPointInRectangle", {rect, &screen, nullptr, &local}).As<bool>());
    EXPECT_EQ(local.x, 5.0f);
    EXPECT_EQ(local.y, 20.0f);
    EXPECT_TRUE(call("RectangleContainsScreenPoint", {rect, &screen, nullptr}).As<bool>());
    Vector2Layout outside{60.0f, 0.0f};
    EXPECT_FALSE(call("RectangleContainsScreenPoint", {rect, &outside, nullptr}).As<bool>());
    EXPECT_TRUE(call("RectangleContainsScreenPoint", {nullptr, &outside, nullptr}).As<bool>());

    // Behind the ray's origin the plane is missed, which leaves the point at zero.
    native->SetPosition(Vector3f(5, 0, -200));
    world = {1.0f, 1.0f, 1.0f};
    EXPECT_FALSE(call("ScreenPointToWorldPointInRectangle", {rect, &screen, nullptr, &world}).As<bool>());
    EXPECT_EQ(world.x, 0.0f);
    EXPECT_EQ(call("ScreenPointToLocalPointInRectangle", {nullptr, &screen, nullptr, &local}).ExceptionClass(),
              "NullReferenceException");

    // Without a canvas nothing snaps; the overload with an output writes the same point there.
    Vector2Layout adjusted{};
    EXPECT_EQ(call("PixelAdjustPoint", {&screen, rect, nullptr}).As<Vector2Layout>().x, 10.0f);
    ASSERT_EQ(call("PixelAdjustPoint", {&screen, rect, nullptr, &adjusted}).exception, nullptr);
    EXPECT_EQ(adjusted.y, 20.0f);
    EXPECT_EQ(call("PixelAdjustRect", {rect, nullptr}).As<RectLayout>().width, 100.0f);
    DestroyObjectHighLevel(element, true);
}

TEST_F(CanvasBindingsTest, ScriptsMirrorLayoutsOnAnAxisAndSwapTheirAxesChildrenFirst) {
    std::string error;
    const auto makeRect = [&](UI::RectTransform* parent) {
        auto* object = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* rect = static_cast<UI::RectTransform*>(
            object->ProduceAndAttachComponent(UI::RectTransform::kClassID, error));
        object->Activate();
        if (parent != nullptr)
            rect->SetParent(parent);
        rect->SetPivot({0.2f, 0.5f});
        rect->SetAnchorMin({0.0f, 0.1f});
        rect->SetAnchorMax({0.3f, 0.9f});
        rect->SetAnchoredPosition({10.0f, 5.0f});
        rect->SetSizeDelta({40.0f, 20.0f});
        return rect;
    };
    UI::RectTransform* parent = makeRect(nullptr);
    UI::RectTransform* child = makeRect(parent);
    const ManagedClass& utility =
        *m_Wrapper->m_Class->GetImage()->FindClass("OrvexEngine", "RectTransformUtility");
    auto* wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(parent));
    int32_t horizontal = 0;
    bool keep = false, recursive = true;
    ASSERT_EQ(
        CallMember(utility, nullptr, "FlipLayoutOnAxis", {wrapper, &horizontal, &keep, &recursive}).exception,
        nullptr);
    for (UI::RectTransform* rect : {parent, child}) {
        EXPECT_FLOAT_EQ(rect->GetPivot().x, 0.8f);
        EXPECT_EQ(rect->GetPivot().y, 0.5f);
        EXPECT_EQ(rect->GetAnchoredPosition().x, -10.0f);
        EXPECT_FLOAT_EQ(rect->GetAnchorMin().x, 0.7f);
        EXPECT_EQ(rect->GetAnchorMax().x, 1.0f);
        EXPECT_FLOAT_EQ(rect->GetAnchorMin().y, 0.1f);
    }
    // Keeping the positioning turns the pivot alone, and only the element's without recursion.
    keep = true;
    recursive = false;
    ASSERT_EQ(CallMember(utility, nullptr, "FlipLayoutAxes", {wrapper, &keep, &recursive}).exception,
              nullptr);
    EXPECT_FLOAT_EQ(parent->GetPivot().y, 0.8f);
    EXPECT_EQ(parent->GetSizeDelta().x, 20.0f);
    EXPECT_EQ(parent->GetAnchoredPosition().x, -10.0f);
    EXPECT_FLOAT_EQ(child->GetPivot().x, 0.8f);
    keep = false;
    ASSERT_EQ(CallMember(utility, nullptr, "FlipLayoutAxes", {wrapper, &keep, &recursive}).exception,
              nullptr);
    EXPECT_EQ(parent->GetAnchoredPosition().y, -10.0f);
    EXPECT_FLOAT_EQ(parent->GetAnchorMax().x, 0.9f);
    EXPECT_EQ(
        CallMember(utility, nullptr, "FlipLayoutOnAxis", {nullptr, &horizontal, &keep, &recursive}).exception,
        nullptr);
    DestroyObjectHighLevel(parent->GetGameObject(), true);
}

} // namespace
} // namespace CanvasBindingsTests
} // namespace Orvex
