// Scripts set a GUI text element's string, offset, font, anchor, size and colour through
// OrvexEngine.GUIText, across the engine assembly's internal-call frame to the element on a game
// object. The program's environment is the one SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Text/Font.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace Orvex {
namespace GUITextBindingsTests {
namespace {

class GUITextBindingsTest : public testing::Test {
protected:
    GUITextBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        const char* const components[] = {"Transform", "GUIText", nullptr};
        GameObject* gameObject = CreateGameObjectWithComponents("Caption", components);
        m_GameObjectID = gameObject->GetInstanceID();
        m_Element = static_cast<GUIText*>(gameObject->QueryComponentExactType(GUIText::kClassID));
        m_Font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Font->Reset();
        m_Wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Element));
        m_FontWrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Font));
    }
    ~GUITextBindingsTest() override {
        DestroyObjectHighLevel(m_Font, true);
        DestroyObjectHighLevel(ResolvePPtr(m_GameObjectID), true);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    ScriptResult Call(const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*m_Wrapper->m_Class, m_Wrapper, name, arguments);
    }

    ScriptAssemblyManager m_Scripting;
    int32_t m_GameObjectID = 0;
    GUIText* m_Element = nullptr;
    Font* m_Font = nullptr;
    ManagedObject* m_Wrapper = nullptr;
    ManagedObject* m_FontWrapper = nullptr;
};

// Each channel clamped to [0, 1], times 255, rounded: 0.5 gives 128.
TEST_F(GUITextBindingsTest, ColorIsStoredAsClampedRoundedBytes) {
    ColorLayout color{2.0f, -1.0f, 0.5f, 1.0f};
    ASSERT_EQ(Call("set_color", {&color}).exception, nullptr);
    EXPECT_EQ(m_Element->m_Color.r, 255);
    EXPECT_EQ(m_Element->m_Color.g, 0);
    EXPECT_EQ(m_Element->m_Color.b, 128);
    EXPECT_EQ(m_Element->m_Color.a, 255);
}

TEST_F(GUITextBindingsTest, SettersReachTheElementsFields) {
    ManagedString* text = ManagedStringFromUTF8("Lap 2/3 \xC3\xA9");
    Vector2Layout offset{3.5f, -2.0f};
    int32_t anchor = 8;
    int32_t size = 24;
    ASSERT_EQ(Call("set_text", {text}).exception, nullptr);
    ASSERT_EQ(Call("set_pixelOffset", {&offset}).exception, nullptr);
    ASSERT_EQ(Call("set_anchor", {&anchor}).exception, nullptr);
    ASSERT_EQ(Call("set_fontSize", {&size}).exception, nullptr);
    EXPECT_EQ(m_Element->m_Text, "Lap 2/3 \xC3\xA9");
    EXPECT_EQ(m_Element->m_PixelOffset.x, 3.5f);
    EXPECT_EQ(m_Element->m_PixelOffset.y, -2.0f);
    EXPECT_EQ(m_Element->m_Anchor, 8);
    EXPECT_EQ(m_Element->m_FontSize, 24);
}

TEST_F(GUITextBindingsTest, FontIsStoredAsAReferenceAndNullClearsIt) {
    ASSERT_EQ(Call("set_font", {m_FontWrapper}).exception, nullptr);
    EXPECT_EQ(m_Element->m_Font.GetInstanceID(), m_Font->GetInstanceID());
    ASSERT_EQ(Call("set_font", {nullptr}).exception, nullptr);
    EXPECT_EQ(m_Element->m_Font.GetInstanceID(), 0);
}

TEST_F(GUITextBindingsTest, EverySetterOfADestroyedElementRaisesNullReference) {
    DestroyObjectHighLevel(m_Element, true);
    ManagedString* text = ManagedStringFromUTF8("x");
    Vector2Layout offset{};
    ColorLayout color{};
    int32_t value = 1;
    struct Case {
        const char* member;
        std::initializer_list<void*> arguments;
    };
    const Case cases[] = {
        {"set_text", {text}},          {"set_pixelOffset", {&offset}}, {"set_font", {m_FontWrapper}},
        {"set_anchor", {&value}},      {"set_fontSize", {&value}},     {"set_color", {&color}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.member, c.arguments).ExceptionClass(), "NullReferenceException") << c.member;
}

} // namespace
} // namespace GUITextBindingsTests
} // namespace Orvex
