// Scripts set a GUI texture element's picture and tint through OrvexEngine.GUITexture, across the
// engine assembly's internal-call frame to the element on a game object. The program's environment
// (the engine's classes over the managed runtime) is the one SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace Orvex {
namespace GUITextureBindingsTests {
namespace {

ManagedObject* WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

// A game object with a GUI texture element and a render texture to show on it, each with its
// wrapper; both destroyed with the test.
class GUITextureBindingsTest : public testing::Test {
protected:
    GUITextureBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        const char* const components[] = {"Transform", "GUITexture", nullptr};
        GameObject* gameObject = CreateGameObjectWithComponents("Picture", components);
        m_GameObjectID = gameObject->GetInstanceID();
        m_Element = static_cast<GUITexture*>(gameObject->QueryComponentExactType(GUITexture::kClassID));
        m_Texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Texture->SetSize(16, 8);
        m_ElementWrapper = WrapperOf(m_Element);
        m_TextureWrapper = WrapperOf(m_Texture);
    }
    ~GUITextureBindingsTest() override {
        DestroyObjectHighLevel(m_Texture, true);
        DestroyObjectHighLevel(ResolvePPtr(m_GameObjectID), true);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    ScriptResult Call(const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*m_ElementWrapper->m_Class, m_ElementWrapper, name, arguments);
    }

    ScriptAssemblyManager m_Scripting;
    int32_t m_GameObjectID = 0;
    GUITexture* m_Element = nullptr;
    RenderTexture* m_Texture = nullptr;
    ManagedObject* m_ElementWrapper = nullptr;
    ManagedObject* m_TextureWrapper = nullptr;
};

TEST_F(GUITextureBindingsTest, TexturePropertyStoresTheObjectAndNullClearsIt) {
    ASSERT_EQ(Call("set_texture", {m_TextureWrapper}).exception, nullptr);
    EXPECT_EQ(m_Element->GetTexture(), m_Texture);
    EXPECT_EQ(Call("get_texture", {}).value, m_TextureWrapper);

    ASSERT_EQ(Call("set_texture", {nullptr}).exception, nullptr);
    EXPECT_EQ(m_Element->GetTexture(), nullptr);
    const ScriptResult cleared = Call("get_texture", {});
    EXPECT_EQ(cleared.exception, nullptr);
    EXPECT_EQ(cleared.value, nullptr);
}

// Four different channels, so that a swapped or dropped one shows.
TEST_F(GUITextureBindingsTest, ColorSetterReachesTheElementsColor) {
    ColorLayout color{0.125f, 0.25f, 0.75f, 1.0f};
    ASSERT_EQ(Call("set_color", {&color}).exception, nullptr);
    const ColorRGBAf& stored = m_Element->GetColor();
    EXPECT_EQ(stored.r, 0.125f);
    EXPECT_EQ(stored.g, 0.25f);
    EXPECT_EQ(stored.b, 0.75f);
    EXPECT_EQ(stored.a, 1.0f);
}

TEST_F(GUITextureBindingsTest, ColorGetterCopiesTheElementsColor) {
    m_Element->SetColor(ColorRGBAf(0.5f, 0.125f, 1.0f, 0.25f));
    const ScriptResult read = Call("get_color", {});
    ASSERT_EQ(read.exception, nullptr);
    const auto color = read.As<ColorLayout>();
    EXPECT_EQ(color.r, 0.5f);
    EXPECT_EQ(color.g, 0.125f);
    EXPECT_EQ(color.b, 1.0f);
    EXPECT_EQ(color.a, 0.25f);
}

TEST_F(GUITextureBindingsTest, EveryAccessorOfADestroyedElementRaisesNullReference) {
    DestroyObjectHighLevel(m_Element, true);
    ColorLayout color{};
    struct Case {
        const char* member;
        std::initializer_list<void*> arguments;
    };
    const Case cases[] = {
        {"get_texture", {}},
        {"set_texture", {m_TextureWrapper}},
        {"set_color", {&color}},
        {"get_color", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.member, c.arguments).ExceptionClass(), "NullReferenceException") << c.member;
}

} // namespace
} // namespace GUITextureBindingsTests
} // namespace Orvex
