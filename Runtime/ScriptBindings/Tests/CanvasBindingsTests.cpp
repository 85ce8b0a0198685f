// Scripts read and set a canvas's settings through OrvexEngine.Canvas, across the internal-call frame
// to the native canvas and the canvas manager. The program's environment (the engine's classes over
// the managed runtime) is the one SendMouseEventsTests.cpp installs.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Orvex {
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

} // namespace
} // namespace Orvex
