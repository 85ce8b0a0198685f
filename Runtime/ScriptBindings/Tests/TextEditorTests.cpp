// A script's TextEditor: selections deleted, replaced, copied and pasted through the copy buffer,
// and the scroll offset that follows the cursor. The program's environment is the one
// SendMouseEventsTests.cpp installs.
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/TextEditorClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace TextEditorTests {
namespace {

class TextEditorTest : public testing::Test {
protected:
    TextEditorTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        // The copy buffer is the process's: an earlier case may have copied.
        GUIUtilityMembers::SetSystemCopyBuffer(ManagedStringFromUTF8(""));
    }
    ~TextEditorTest() override {
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    static TextEditorMembers* NewEditor(const char* text) {
        ManagedClass* editorClass = ManagedRuntime::GetDomain()
                                        ->OpenAssembly("OrvexEngine.dll")
                                        ->FindClass("OrvexEngine", "TextEditor");
        auto* editor = static_cast<TextEditorMembers*>(ManagedHeap::NewObject(editorClass));
        editor->Construct();
        static_cast<GUIContentMembers*>(editor->content)->SetText(ManagedStringFromUTF8(text));
        return editor;
    }
    static std::string Text(TextEditorMembers* editor) {
        return ManagedStringToUTF8(static_cast<GUIContentMembers*>(editor->content)->GetText());
    }
    static std::string CopyBuffer() { return ManagedStringToUTF8(GUIUtilityMembers::GetSystemCopyBuffer()); }

    ScriptAssemblyManager m_Scripting;
};

TEST_F(TextEditorTest, DeletingASelectionKeepsWhatLiesOutsideIt) {
    struct Case {
        const char* text;
        int32_t pos, selectPos;
        bool deleted;
        const char* left;
        int32_t cursor;
    };
    const Case cases[] = {
        {"0123456789", 7, 2, true, "01789", 2},
        {"0123456789", 2, 7, true, "01789", 2},
        {"0123456789", 4, 4, false, "0123456789", 4},
        // An index beyond a text that shrank comes back to its end.
        {"abc", 10, 1, true, "a", 1},
    };
    for (const Case& c : cases) {
        TextEditorMembers* editor = NewEditor(c.text);
        editor->pos = c.pos;
        editor->selectPos = c.selectPos;
        editor->m_iAltCursorPos = 3;
        EXPECT_EQ(editor->DeleteSelection(), c.deleted) << c.text << " " << c.pos;
        EXPECT_EQ(Text(editor), c.left) << c.text << " " << c.pos;
        EXPECT_EQ(editor->pos, c.cursor);
        EXPECT_EQ(editor->selectPos, c.cursor);
        EXPECT_EQ(editor->m_iAltCursorPos, c.deleted ? -1 : 3);
    }
}

TEST_F(TextEditorTest, ReplacingAWholeSelectionLeavesTheCursorAfterTheNewText) {
    TextEditorMembers* editor = NewEditor("hello");
    editor->SelectAll();
    editor->ReplaceSelection(ManagedStringFromUTF8("ok"));
    EXPECT_EQ(Text(editor), "ok");
    EXPECT_EQ(editor->pos, 2);
    EXPECT_EQ(editor->selectPos, 2);
    EXPECT_TRUE(editor->m_TextHeightPotentiallyChanged);
}

// The copy buffer through editors, as the UI's input fields use them.
TEST_F(TextEditorTest, AFocusedSingleLineEditorCopiesItsWholeTextAndPastesTheBuffer) {
    TextEditorMembers* empty = NewEditor("keep");
    empty->SelectAll();
    EXPECT_FALSE(empty->Paste()) << "an empty copy buffer";
    EXPECT_EQ(Text(empty), "keep");

    TextEditorMembers* writer = NewEditor("Grüße");
    writer->OnFocus();
    EXPECT_TRUE(writer->m_HasFocus);
    writer->Copy();
    EXPECT_EQ(CopyBuffer(), "Grüße");

    TextEditorMembers* password = NewEditor("secret");
    password->isPasswordField = true;
    password->OnFocus();
    password->Copy();
    EXPECT_EQ(CopyBuffer(), "Grüße") << "a password field never copies";

    TextEditorMembers* multiline = NewEditor("two\nlines");
    multiline->multiline = true;
    multiline->pos = 3;
    multiline->OnFocus();
    EXPECT_EQ(multiline->pos, 0);
    EXPECT_EQ(multiline->selectPos, 0);
    multiline->Copy();
    EXPECT_EQ(CopyBuffer(), "Grüße") << "nothing selected";

    TextEditorMembers* reader = NewEditor("ab");
    reader->pos = reader->selectPos = 1;
    EXPECT_TRUE(reader->Paste());
    EXPECT_EQ(Text(reader), "aGrüßeb");
    EXPECT_EQ(reader->pos, 6);
}

// An empty text's cursor sits at (0, 0); a fixed-size style gives the content's size. The horizontal
// test is against the outer width, the vertical one against the inner height.
TEST_F(TextEditorTest, TheScrollOffsetFollowsTheCursorByTheOuterWidthAndTheInnerHeight) {
    struct Case {
        float contentWidth, contentHeight;
        Vector2Layout before, after;
    };
    const Case cases[] = {
        // Narrower than the outer 100 (wider than the inner 92): back to 0 whatever it was.
        {99.0f, 10.0f, {30.0f, 20.0f}, {0.0f, 0.0f}},
        // As wide as the position: a cursor left of the padding scrolls below 0.
        {100.0f, 10.0f, {0.0f, 0.0f}, {-4.0f, 0.0f}},
        // Taller than the inner 42: a cursor above the top padding never takes the offset below 0.
        {10.0f, 45.0f, {0.0f, 30.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        TextEditorMembers* editor = NewEditor("");
        auto* style = static_cast<GUIStyleMembers*>(ManagedHeap::NewObject(GetGUIStyleClass()));
        style->Construct();
        auto& native = *static_cast<GUIStyle*>(style->m_Ptr);
        native.m_FixedWidth = c.contentWidth;
        native.m_FixedHeight = c.contentHeight;
        native.m_Padding = RectOffset{4, 4, 4, 4};
        editor->style = style;
        editor->position = {0.0f, 0.0f, 100.0f, 50.0f};
        editor->scrollOffset = c.before;
        editor->UpdateScrollOffset();
        EXPECT_EQ(editor->scrollOffset.x, c.after.x) << c.contentWidth << " by " << c.contentHeight;
        EXPECT_EQ(editor->scrollOffset.y, c.after.y) << c.contentWidth << " by " << c.contentHeight;
    }
}

} // namespace
} // namespace TextEditorTests
} // namespace Orvex
