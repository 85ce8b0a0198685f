// Skins find their built-in and custom styles by name without regard to case and answer the shared
// error style, with a warning, for a name they lack. The program's environment is the one
// SendMouseEventsTests.cpp installs.
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUISkinClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/Interop/ScriptableObjectMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex {
namespace GUISkinTests {
namespace {

class GUISkinTest : public testing::Test {
protected:
    GUISkinTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        m_Script = ScriptAsset::CreateForClass(
            reinterpret_cast<ScriptingClass*>(engine->FindClass("OrvexEngine", "GUISkin")));
        EventMembers::MakeMasterEventCurrent();
        GetGUIState().GetCurrentEvent().type = 8;
    }
    ~GUISkinTest() override {
        for (GUISkinMembers* skin : m_Skins)
            if (ScriptBehaviour* native =
                    ScriptingObjectToNative(reinterpret_cast<ScriptingObject*>(static_cast<EngineObjectLayout*>(skin))))
                DestroySingleObject(native);
        DestroySingleObject(m_Script);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Made as scripts make it, so it is enabled and has built its cache.
    GUISkinMembers* NewSkin(const char* name) {
        auto* skin = static_cast<GUISkinMembers*>(
            ScriptableObjectMembers::CreateInstance(ManagedStringFromUTF8("GUISkin")));
        EXPECT_NE(skin, nullptr);
        static_cast<ObjectMembers*>(static_cast<EngineObjectLayout*>(skin))->SetName(ManagedStringFromUTF8(name));
        m_Skins.push_back(skin);
        return skin;
    }
    static GUIStyleMembers* NewStyle(const char* name) {
        auto* style = static_cast<GUIStyleMembers*>(ManagedHeap::NewObject(GetGUIStyleClass()));
        style->Construct();
        style->SetName(ManagedStringFromUTF8(name));
        return style;
    }
    static GUIStyleLayout* Find(GUISkinMembers* skin, const char* name) {
        return skin->FindStyle(ManagedStringFromUTF8(name));
    }

    ScriptAssemblyManager m_Scripting;
    ScriptAsset* m_Script = nullptr;
    std::vector<GUISkinMembers*> m_Skins;
};

TEST_F(GUISkinTest, StylesAreFoundByNameWithoutRegardToCase) {
    GUISkinMembers* skin = NewSkin("MySkin");
    ASSERT_NE(skin->GetStyleAt<GUISkinMembers::kBox>(), nullptr);
    EXPECT_EQ(Find(skin, "BOX"), skin->GetStyleAt<GUISkinMembers::kBox>());
    EXPECT_EQ(Find(skin, "box"), skin->GetStyleAt<GUISkinMembers::kBox>());
    EXPECT_EQ(Find(skin, "ScrollView"), skin->GetStyleAt<GUISkinMembers::kScrollView>());

    // A stored style takes the key as its name.
    GUIStyleMembers* button = NewStyle("Big Button");
    skin->SetStyleAt<GUISkinMembers::kButton>(button);
    EXPECT_EQ(ManagedStringToUTF8(button->GetName()), "button");
    EXPECT_EQ(Find(skin, "Button"), button);

    // A custom style named like a built-in key wins the lookup; nulls are skipped.
    ManagedArray* customs = ManagedHeap::NewArray(GetGUIStyleClass(), 3);
    GUIStyleMembers* label = NewStyle("Label");
    GUIStyleMembers* title = NewStyle("Title");
    *static_cast<GUIStyleLayout**>(ManagedArrayElementAddress(customs, 0, sizeof(void*))) = label;
    *static_cast<GUIStyleLayout**>(ManagedArrayElementAddress(customs, 2, sizeof(void*))) = title;
    skin->SetCustomStyles(customs);
    EXPECT_EQ(Find(skin, "label"), label);
    EXPECT_NE(skin->GetStyleAt<GUISkinMembers::kLabel>(), label);
    EXPECT_EQ(Find(skin, "TITLE"), title);
    EXPECT_EQ(Find(skin, "Nothing"), nullptr);
}

TEST_F(GUISkinTest, AMissingStyleWarnsAndAnswersTheSharedErrorStyle) {
    GUISkinMembers* first = NewSkin("MySkin");
    GUISkinMembers* second = NewSkin("Other");
    ConsoleCapture console;
    GUIStyleLayout* error = first->GetStyle(ManagedStringFromUTF8("Foo"));
    EXPECT_NE(console.GetText().find("Unable to find style 'Foo' in skin 'MySkin' Layout"), std::string::npos)
        << console.GetText();
    EXPECT_EQ(second->GetStyle(ManagedStringFromUTF8("Foo")), error);
    EXPECT_EQ(error, GUISkinMembers::GetError());
    const auto& native = *static_cast<const GUIStyle*>(error->m_Ptr);
    EXPECT_EQ(native.m_Normal.m_TextColor.r, 1.0f);
    EXPECT_EQ(native.m_Normal.m_TextColor.g, 0.0f);
    EXPECT_TRUE(native.m_StretchHeight);

    // A name turns into a style only through a current skin.
    console.Clear();
    EXPECT_EQ(GUISkinMembers::StyleFromName(ManagedStringFromUTF8("box")), error);
    EXPECT_NE(console.GetText().find("Unable to use a named GUIStyle without a current skin."), std::string::npos);
    second->MakeCurrent();
    EXPECT_EQ(GUISkinMembers::StyleFromName(ManagedStringFromUTF8("box")),
              second->GetStyleAt<GUISkinMembers::kBox>());
}

// A script's foreach over a skin: every cached style once, a custom style named like a built-in one in
// its place.
TEST_F(GUISkinTest, EnumeratingASkinVisitsEachNamedStyleOnce) {
    GUISkinMembers* skin = NewSkin("MySkin");
    ManagedArray* customs = ManagedHeap::NewArray(GetGUIStyleClass(), 2);
    GUIStyleMembers* label = NewStyle("Label");
    GUIStyleMembers* title = NewStyle("Title");
    *static_cast<GUIStyleLayout**>(ManagedArrayElementAddress(customs, 0, sizeof(void*))) = label;
    *static_cast<GUIStyleLayout**>(ManagedArrayElementAddress(customs, 1, sizeof(void*))) = title;
    skin->SetCustomStyles(customs);
    ManagedObject* enumerator = skin->GetEnumerator();
    std::vector<ManagedObject*> seen;
    while (CallMember(*enumerator->m_Class, enumerator, "MoveNext", {}).As<bool>())
        seen.push_back(CallMember(*enumerator->m_Class, enumerator, "get_Current", {}).value);
    EXPECT_EQ(seen.size(), size_t(kGUISkinStyleCount + 1));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), label), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), title), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), skin->GetStyleAt<GUISkinMembers::kLabel>()), 0);
}

} // namespace
} // namespace GUISkinTests
} // namespace Orvex
