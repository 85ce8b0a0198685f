// Scripts build styles, states, offsets and contents through OrvexEngine.GUIStyle, GUIStyleState,
// RectOffset and GUIContent, across the internal-call frame to the engine's style records. The
// program's environment is the one SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/GUIStyleCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/GUIContentConversion.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Text/Font.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Orvex {
namespace GUIStyleBindingsTests {
namespace {

class GUIStyleBindingsTest : public testing::Test {
protected:
    GUIStyleBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        m_Image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    }
    ~GUIStyleBindingsTest() override { SetManagerInContext(kScriptingManagerSlot, nullptr); }

    ManagedClass& Class(const char* name) const { return *m_Image->FindClass("OrvexEngine", name); }
    // A new object of the class, its constructor run with the arguments.
    ManagedObject* New(const char* className, std::initializer_list<void*> arguments = {}) {
        ManagedObject* object = ManagedHeap::NewObject(&Class(className));
        EXPECT_EQ(CallMember(Class(className), object, ".ctor", arguments).exception, nullptr) << className;
        return object;
    }
    static ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments = {}) {
        return CallMember(*target->m_Class, target, name, arguments);
    }
    // Finalizes as the collector would, so the test leaves no native record behind.
    static void Release(ManagedObject* object) { Call(object, "Finalize"); }

    ScriptAssemblyManager m_Scripting;
    ManagedImage* m_Image = nullptr;
};

TEST_F(GUIStyleBindingsTest, AnOffsetPrintsItsFourEdgesAndShrinksARectangle) {
    int32_t left = 1, right = 2, top = 3, bottom = 4;
    ManagedObject* offset = New("RectOffset", {&left, &right, &top, &bottom});
    EXPECT_EQ(Call(offset, "ToString").Text(), "RectOffset (l:1 r:2 t:3 b:4)");
    EXPECT_EQ(Call(offset, "get_horizontal").As<int32_t>(), 3);
    EXPECT_EQ(Call(offset, "get_vertical").As<int32_t>(), 7);
    RectLayout rect{10.0f, 10.0f, 100.0f, 50.0f};
    const RectLayout removed = Call(offset, "Remove", {&rect}).As<RectLayout>();
    EXPECT_EQ(removed.x, 11.0f);
    EXPECT_EQ(removed.y, 13.0f);
    EXPECT_EQ(removed.width, 97.0f);
    EXPECT_EQ(removed.height, 43.0f);
    Release(offset);
}

// A style's states and offsets are blocks of its own record, handed out once and kept.
TEST_F(GUIStyleBindingsTest, AStylesStatesAndOffsetsAreItsRecordsBlocks) {
    ManagedObject* style = New("GUIStyle");
    auto& native = *static_cast<GUIStyle*>(static_cast<GUIStyleLayout*>(style)->m_Ptr);
    EXPECT_EQ(Call(style, "get_name").Text(), "");
    ManagedObject* hover = Call(style, "get_hover").value;
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(Call(style, "get_hover").value, hover);
    EXPECT_EQ(static_cast<GUIStyleStateLayout*>(hover)->m_SourceStyle, style) << "the state keeps its style alive";
    ColorLayout red{1.0f, 0.0f, 0.0f, 1.0f};
    ASSERT_EQ(Call(hover, "set_textColor", {&red}).exception, nullptr);
    EXPECT_EQ(native.m_Hover.m_TextColor.r, 1.0f);
    EXPECT_EQ(native.m_Normal.m_TextColor.r, 0.0f);

    ManagedObject* padding = Call(style, "get_padding").value;
    int32_t five = 5;
    ASSERT_EQ(Call(padding, "set_left", {&five}).exception, nullptr);
    EXPECT_EQ(native.m_Padding.m_Left, 5);
    EXPECT_EQ(native.m_Margin.m_Left, 0);
    ManagedString* name = ManagedStringFromUTF8("Caption");
    ASSERT_EQ(Call(style, "set_name", {name}).exception, nullptr);
    EXPECT_EQ(Call(style, "ToString").Text(), "GUIStyle 'Caption'");
    // A borrowed block is the style's to free.
    Release(hover);
    Release(padding);
    EXPECT_EQ(static_cast<GUIStyleStateLayout*>(hover)->m_Ptr, &native.m_Hover);
    Release(style);
}

// Outside the eight states or four offsets the address would lie past the record.
TEST_F(GUIStyleBindingsTest, ASlotOutsideTheStylesRaisesAnArgumentException) {
    ManagedObject* style = New("GUIStyle");
    using Slot = GUIStyleCalls::GetSlotPtr;
    auto* states = reinterpret_cast<Slot*>(
        GetManagedInternalCallTable().Lookup("OrvexEngine.GUIStyle::GetStyleStatePtr(System.Int32)"));
    auto* offsets = reinterpret_cast<Slot*>(
        GetManagedInternalCallTable().Lookup("OrvexEngine.GUIStyle::GetRectOffsetPtr(System.Int32)"));
    ASSERT_NE(states, nullptr);
    ASSERT_NE(offsets, nullptr);
    auto* layout = static_cast<GUIStyleLayout*>(style);
    const auto raised = [layout](Slot* call, int32_t index) {
        ManagedObject* exception = nullptr;
        try {
            call(layout, index);
        } catch (...) {
            StoreCaughtException(&exception);
        }
        return exception != nullptr ? std::string(exception->m_Class->GetName()) : std::string();
    };
    const struct {
        Slot* call;
        int32_t index;
        bool raises;
    } cases[] = {{states, 0, false}, {states, 7, false}, {states, 8, true},  {states, -1, true},
                 {offsets, 3, false}, {offsets, 4, true}, {offsets, -1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(raised(c.call, c.index), c.raises ? "ArgumentException" : "")
            << (c.call == states ? "state " : "offset ") << c.index;
    Release(style);
}

TEST_F(GUIStyleBindingsTest, AContentReachesTheGUIAsUTF16WithItsImagesInstanceID) {
    ManagedString* text = ManagedStringFromUTF8("Lap \xC3\xA9");
    ManagedObject* content = New("GUIContent", {text});
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    static_cast<GUIContentLayout*>(content)->m_Image =
        reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(texture));
    const GUIContent& native = GetTempGUIContent(static_cast<GUIContentLayout*>(content));
    EXPECT_EQ(native.text, (std::vector<uint16_t>{'L', 'a', 'p', ' ', 0xE9}));
    EXPECT_EQ(native.image, texture->GetInstanceID());
    EXPECT_TRUE(native.tooltip.empty());

    ConsoleCapture console;
    EXPECT_TRUE(GetTempGUIContent(nullptr).text.empty());
    EXPECT_NE(console.GetText().find("GUIContent is null. Use GUIContent.none."), std::string::npos);
    DestroyObjectHighLevel(texture, true);
}

// A wrapper's cached object of another class is no object of the class asked for.
TEST_F(GUIStyleBindingsTest, AWrapperOfAnotherClassConvertsToNone) {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    ScriptingObject* wrapper = GetOrCreateScriptingObject(texture);
    EXPECT_EQ(ScriptingObjectToObject(wrapper, Texture2D::kClassID), texture);
    EXPECT_EQ(ScriptingObjectToObject(wrapper, Font::kClassID), nullptr);
    DestroyObjectHighLevel(texture, true);
}

} // namespace
} // namespace GUIStyleBindingsTests
} // namespace Orvex
