// Runtime/UI/Controls/Tests/InputFieldTests.cpp
// An input field takes validated characters from key events in place or from the touch keyboard,
// to its limit; presets set the settings they stand for; Escape restores the text; a password
// never reaches the clipboard; the keyboard answers only the field that opened it.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/TextEditor.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Controls/InputField.h"
#include "Runtime/UI/EventSystems/ValueList.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/Graphics/FontUpdateTracker.h"
#include "Runtime/UI/Graphics/Tests/TestFonts.h"
#include "Runtime/UI/Graphics/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using Content = InputField::ContentType;
using Validation = InputField::CharacterValidation;

// Feeds an InputField by the routes text can take: key events in the engine's queue, an on-screen
// keyboard whose text the test sets, and direct calls. The fixture picks the platform, builds a
// field with its label and focuses it. Queued keys are taken in OnUpdateSelected, while focus and
// the keyboard's text are handled in the late update, so a test runs those steps itself before it
// checks anything. The platform override and the installed keyboard are process-wide, and the
// fixture's destructor takes them back.
Orvex::ManagedString* Managed(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

std::string Utf8(Orvex::ManagedString* text) {
    return Orvex::ManagedStringToUTF8(text);
}

// The shell's on-screen keyboard, which Linux has none of: what the user typed is set by the test.
struct TypedKeyboard : Orvex::KeyboardOnScreenServices {
    // A null text is shown as empty, because a std::string must not be assigned from a null
    // pointer. The done flag is left as it was.
    void Show(int32_t, bool, bool, bool, bool, const char* shown, const char*) override {
        text = shown != nullptr ? shown : "";
        active = true;
    }
    void Hide() override { active = false; }
    void SetText(const char* typed) override { text = typed; }
    void GetText(std::string& typed) override { typed = text; }
    bool IsActive() override { return active; }
    // No call of the interface raises this flag; a test sets it to play the user's confirmation.
    bool IsDone() override { return done; }

    // One string serves both directions: a test writes it as the user's typing, and reads it to
    // see what the field sent back through SetText.
    std::string text;
    bool active = false;
    bool done = false;
};

// OrvexAction<string>, which the field's events call.
struct TextListener : Game::Delegate<void(Orvex::ManagedString*)> {};

// Adds fonts, a keyboard and a listener's record to the canvas scene. The destructor's body runs
// before these members and the base scene are destroyed, so the finalizers and resets in it still
// find the keyboard, the fonts and the stage alive.
class InputFieldTest : public ControlsTest {
protected:
    // Key events in place unless a test asks for a touch keyboard's platform.
    InputFieldTest() {
        // Tests of the keyboard's path override this again with 8 before they add their field.
        InputField::OverridePlatform(13);
        Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(&m_Keyboard);
    }
    ~InputFieldTest() override {
        // The keyboards' native halves go as the collector's finalizer would let them go; the tests
        // do not leave it to a collection a stale stack word may hold off.
        for (const Game::ManagedRef<Orvex::ManagedObject*>& kept : m_Opened) {
            Orvex::ManagedObject* opened = kept.Get();
            // The finalizer is looked up by name on the object's own class and run directly, so
            // the release happens at this point and not at some later collection.
            const Orvex::ManagedMethod* finalize = opened->m_Class->FindMethod("Finalize", 0, 0);
            Orvex::ManagedObject* exception = nullptr;
            if (finalize != nullptr)
                finalize->Invoke(opened, nullptr, &exception);
        }
        // The registry holds the address of m_Keyboard, so the entry is removed after the
        // finalizers have run but before the member is destroyed.
        Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(nullptr);
        InputField::Reset();
        FontUpdateTracker::Reset();
        Text::Reset();
    }

    // A field with a label in DejaVu Sans.
    InputField* AddField(const char* text = "") {
        const GameObject object = AddControl("Field", {512.0F, 512.0F}, {300.0F, 40.0F}, {"InputField"});
        // The label is built by hand and not through AddControl, because it has to hang under the
        // field's object, in whose space it is laid out.
        const GameObject label = ScriptBehaviour(m_Scene.AddObject("Label", {"Plain"})).gameObject();
        label.AddComponent<RectTransform>().SetParent(object.transform());
        label.GetComponent<RectTransform>().sizeDelta({300.0F, 40.0F});
        label.AddComponent<CanvasRenderer>();
        Text* shown = label.AddComponent<Text>();
        // The font goes on the label before the label goes to the field, and the text comes last,
        // so that setting the text finds a label able to show it.
        shown->font(TestFonts::FacadeOf(m_Fonts.MakeDynamicFont()));
        InputField* field = object.GetComponent<InputField>();
        field->textComponent(shown);
        field->text(Managed(text));
        return field;
    }
    // Selected and editing, as after a tap and the frame's end.
    void Focus(InputField* field) {
        // The call is followed by a late update before focus is checked, since the activation is
        // carried out there.
        field->ActivateInputField();
        Late();
        // A failed ASSERT in a helper returns from the helper only; the calling test would go on,
        // with the keyboard not recorded below.
        ASSERT_TRUE(field->isFocused());
        if (const TouchScreenKeyboard opened = field->keyboard())
            m_Opened.emplace_back(opened.GetLayout());
    }
    void Late() { Orvex::GetLateBehaviourManager()->Update(); }
    // Key presses as the engine queues them, taken by the field in its per-frame update.
    void Keys(InputField* field, const std::u16string& characters, int32_t modifiers = 0) {
        // The key code of a capital is that of its small letter: 'B' (66) is queued with key 98
        // and character 'B'. Other characters use their own code as the key. The whole string is
        // queued first, so the field takes it in a single update.
        for (const char16_t c : characters)
            Key(c >= u'A' && c <= u'Z' ? c + 32 : c, c, modifiers);
        field->OnUpdateSelected(nullptr);
    }
    // Only queues the press; the field sees it at its next OnUpdateSelected, which the caller has
    // to run.
    static void Key(int32_t keyCode, char16_t character, int32_t modifiers = 0) {
        Orvex::InputEvent event;
        event.type = Orvex::InputEvent::kKeyDown;
        event.keyCode = keyCode;
        event.character = character;
        event.modifiers = modifiers;
        Orvex::GetInputEventQueue().QueueEvent(event);
    }
    std::vector<std::string>& Heard(InputField::SubmitEvent* event) {
        // The listener's managed class is a generic action closed over string, made at run time.
        // It has to be set before MakeDelegate creates a delegate of that type.
        Orvex::ManagedTypeArgument<TextListener>::s_Class = Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(
            Game::ManagedClassFor<Orvex::ManagedString*>());
        // The listener keeps the address of m_Heard, which lives as long as the fixture, and
        // stores a UTF-8 copy of each text, so later edits of the field do not change what was
        // heard.
        Events::OrvexEventOf<Orvex::ManagedString*>(event).AddListener(Game::MakeDelegate<TextListener>(
            [heard = &m_Heard](Orvex::ManagedString* text) { heard->push_back(Utf8(text)); }));
        return m_Heard;
    }

    TestFonts m_Fonts;
    TypedKeyboard m_Keyboard;
    std::vector<std::string> m_Heard;
    // Focus adds an entry only when the field reports a keyboard. The references keep those
    // objects alive until the destructor has finalized them.
    std::vector<Game::ManagedRef<Orvex::ManagedObject*>> m_Opened;
};

// The two settings changed by hand behave differently: a validation turns the Pin preset into
// Custom, while a line type leaves Standard content Standard.
TEST_F(InputFieldTest, PresetsSetTheirSettingsAndAHandSetSettingMakesTheContentCustom) {
    InputField* field = AddField();
    field->contentType(Content::Pin);
    // Line type, input type, keyboard type and validation are compared as one vector, so a failure
    // prints all four.
    EXPECT_EQ((std::vector<int32_t>{field->m_LineType, field->m_InputType, field->m_KeyboardType,
                                    field->m_CharacterValidation}),
              (std::vector<int32_t>{0, 2, 4, 1}));
    field->characterValidation(Validation::Alphanumeric);
    EXPECT_EQ(field->contentType(), Content::Custom);
    field->contentType(Content::Standard);
    field->lineType(InputField::LineType::MultiLineNewline);
    EXPECT_EQ(field->contentType(), Content::Standard);
}

TEST_F(InputFieldTest, EachValidationAcceptsItsCharactersAndRefusesTheRest) {
    struct Case {
        Validation validation;
        const char* text;
        // Where a neighbour decides, it is the character at this index: in "jo " at 2 the space
        // turns 'a' into 'A', and in "Jo" at 1 the 'o' turns 'B' into 'b'.
        int32_t pos;
        char16_t ch;
        // Zero means the character is refused. A name may also return the character in the other
        // case, so the result is compared and not just tested for zero.
        char16_t expected;
    };
    // The rows pair an accepted character with a refused one where position matters: a minus is
    // taken at 0 of "12" but not at 1, and a digit is refused at 0 of "-12" because it would stand
    // before the sign.
    const Case cases[] = {
        {Validation::Integer, "12", 0, u'-', u'-'},
        {Validation::Integer, "12", 1, u'-', 0},
        {Validation::Integer, "-12", 0, u'3', 0},
        {Validation::Integer, "1", 1, u'a', 0},
        {Validation::Decimal, "1.5", 3, u'.', 0},
        {Validation::Decimal, "15", 2, u'.', u'.'},
        {Validation::Alphanumeric, "", 0, u'_', 0},
        {Validation::Name, "jo ", 2, u'a', u'A'},
        {Validation::Name, "Jo", 1, u'B', u'b'},
        {Validation::Name, "O'", 1, u'B', u'B'},
        {Validation::Name, "O'Ne", 3, u'\'', 0},
        {Validation::Name, "Jo ", 2, u' ', 0},
        {Validation::EmailAddress, "a@b", 3, u'@', 0},
        {Validation::EmailAddress, "a.b", 1, u'.', 0},
        {Validation::EmailAddress, "a.b", 0, u'.', 0},
        {Validation::EmailAddress, "ab", 1, u'#', u'#'},
        {Validation::EmailAddress, "", 0, u'.', u'.'},
    };
    // One field serves all rows, since the text and position are passed to Validate and only the
    // validation mode changes between them.
    InputField* field = AddField();
    for (const Case& c : cases) {
        field->characterValidation(c.validation);
        EXPECT_EQ(field->Validate(Managed(c.text), c.pos, c.ch), c.expected)
            << static_cast<int>(c.validation) << " \"" << c.text << "\" at " << c.pos << ": " << char(c.ch);
    }
}

TEST_F(InputFieldTest, AFocusedFieldTakesValidatedTypedCharactersToItsLimitAndShowsThem) {
    InputField* field = AddField("old");
    field->characterValidation(Validation::Integer);
    field->characterLimit(3);
    Focus(field);
    // The '1' replaces the selected "old", 'a' is no digit, '2' is taken, '-' is refused away from
    // the start, '3' fills the limit of three and '4' no longer fits.
    Keys(field, u"1a2-34");
    EXPECT_EQ(Utf8(field->text()), "123") << "the old text was selected and typed over";
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(Utf8(field->textComponent()->text()), "123");
    Keys(field, std::u16string(1, u'\t'));
    EXPECT_EQ(Utf8(field->text()), "123") << "a tab is no character of a single line";
}

TEST_F(InputFieldTest, EscapeEndsEditingAndRestoresTheTextBeforeEndEditHearsIt) {
    InputField* field = AddField("start");
    // The listener is added before editing begins, so an event raised by the typing itself would
    // show up as an extra entry.
    std::vector<std::string>& heard = Heard(field->onEndEdit());
    Focus(field);
    Keys(field, u"xy");
    EXPECT_EQ(Utf8(field->text()), "xy");
    // Escape is sent by key code with no character. Key only queues it, hence the separate update
    // on the next line.
    Key(27, 0);
    field->OnUpdateSelected(nullptr);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(Utf8(field->text()), "start");
    // A single entry holding the old text shows that the event came once and only after the text
    // had been put back; "xy" here would mean the order was reversed.
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
}

TEST_F(InputFieldTest, CopyAndCutOfAPasswordLeaveTheClipboardAndTheTextAlone) {
    // The clipboard is read by pasting into a fresh editor, so earlier reads leave nothing in the
    // result.
    const auto clipboard = [] {
        const TextEditor editor = TextEditor::New();
        editor.Paste();
        return Utf8(editor.content().text());
    };
    // A known word is copied first, so that a clipboard left alone can be told from one that was
    // emptied or overwritten.
    const TextEditor before = TextEditor::New();
    before.content(GUIContent::New(String("before")));
    before.OnFocus();
    before.Copy();
    constexpr int32_t kControl = 2;
    InputField* secret = AddField("secret");
    secret->contentType(Content::Password);
    Focus(secret);
    Keys(secret, u"c", kControl);
    EXPECT_EQ(clipboard(), "before");
    Keys(secret, u"x", kControl);
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(Utf8(secret->text()), "secret");
    // The mask exists only in the label: six characters show as six asterisks while the field's
    // own text stays readable.
    EXPECT_EQ(Utf8(secret->textComponent()->text()), "******");
    // A standard field's copy does reach the clipboard.
    secret->contentType(Content::Standard);
    // Everything is selected again, so the copy does not depend on what the two refused commands
    // left selected.
    secret->SelectAll();
    Keys(secret, u"c", kControl);
    EXPECT_EQ(clipboard(), "secret");
}

TEST_F(InputFieldTest, TheKeyboardsTextIsValidatedAndCutToTheLimitAndTheKeyboardShowsWhatWasKept) {
    InputField::OverridePlatform(8);
    InputField* field = AddField();
    field->characterLimit(5);
    Focus(field);
    ASSERT_TRUE(field->keyboard());
    m_Keyboard.text = "abcdefg";
    // The late update reads seven characters, keeps the five the limit allows and writes those
    // back, so the keyboard and the field agree. The caret lands after the last kept one, at 5.
    Late();
    EXPECT_EQ(Utf8(field->text()), "abcde");
    EXPECT_EQ(m_Keyboard.text, "abcde");
    EXPECT_EQ(field->caretPosition(), 5);
    // Another field neither reads nor writes the keyboard this one opened.
    InputField* other = AddField("other");
    EXPECT_FALSE(other->keyboard());
    EXPECT_EQ(Utf8(other->text()), "other");
    // Both fields share the one installed keyboard, so this write would overwrite "abcde" if the
    // field did not check that the keyboard is its own.
    other->text(Managed("changed"));
    EXPECT_EQ(m_Keyboard.text, "abcde");
    // Done ends the editing.
    m_Keyboard.done = true;
    // The flag is noticed at the next late update, which ends the editing and also lets go of the
    // keyboard.
    Late();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->keyboard());
}

TEST_F(InputFieldTest, AReturnFromTheKeyboardOfASubmittingFieldKeepsWhatCameBeforeAndEndsEditing) {
    InputField::OverridePlatform(8);
    InputField* field = AddField();
    field->lineType(InputField::LineType::MultiLineSubmit);
    Focus(field);
    // The newline acts as the submit: "ab" is kept, "cd" is dropped, and editing ends although the
    // done flag was never set.
    m_Keyboard.text = "ab\ncd";
    Late();
    EXPECT_EQ(Utf8(field->text()), "ab");
    EXPECT_FALSE(field->isFocused());
}

// With "hi" the text's length is 2, so the focus at 5 is pulled back to 2, while the anchor at 1
// is still inside and does not move.
TEST_F(InputFieldTest, SettingAShorterTextBringsBothSelectionEndsInside) {
    InputField* field = AddField("hello");
    field->selectionAnchorPosition(1);
    field->selectionFocusPosition(5);
    field->text(Managed("hi"));
    EXPECT_EQ(field->selectionAnchorPosition(), 1);
    EXPECT_EQ(field->selectionFocusPosition(), 2);
}

TEST_F(InputFieldTest, SelectionMovesCollapseClampAndJumpByWords) {
    InputField* field = AddField("one two");
    Focus(field);
    EXPECT_EQ((std::vector<int32_t>{field->selectionAnchorPosition(), field->selectionFocusPosition()}),
              (std::vector<int32_t>{7, 0}))
        << "select all leaves the anchor at the end";
    // With 7 to 0 selected, a move without extending only collapses the selection to its left end;
    // the next one finds the caret at 0 already and stays there.
    field->MoveLeft(false, false);
    EXPECT_EQ(field->caretPosition(), 0);
    field->MoveLeft(false, false);
    EXPECT_EQ(field->caretPosition(), 0);
    // A word jump to the right stops at the start of the next word, so from 0 it passes "one " and
    // lands on 4. The jump to the left from 7 finds the same place.
    field->MoveRight(false, true);
    EXPECT_EQ(field->caretPosition(), 4);
    field->MoveTextEnd(false);
    field->MoveLeft(false, true);
    EXPECT_EQ(field->caretPosition(), 4);
    // With its second argument true, moving up goes to the start of the text, from 4 to 0, and not
    // to a line above.
    field->MoveUp(false, true);
    EXPECT_EQ(field->caretPosition(), 0);
    // The first argument keeps the anchor, so the jump to the end selects the whole text from 0 to
    // 7.
    field->MoveDown(true, true);
    EXPECT_EQ((std::vector<int32_t>{field->selectionAnchorPosition(), field->selectionFocusPosition()}),
              (std::vector<int32_t>{0, 7}));
}

namespace {

// The caret object's vertices, which the field made beside its label.
std::vector<UIVertex> CaretVertices(InputField* field) {
    // The renderer is null until the field has made its caret object; the result is then empty,
    // and the size checks of the callers fail cleanly.
    const CanvasRenderer renderer = field->m_CachedInputRenderer;
    if (!renderer)
        return {};
    const auto* native = static_cast<Orvex::UI::CanvasRenderer*>(Orvex::ScriptingObjectToObject(
        Orvex::AsScripting(renderer.ToManagedObject()), Orvex::UI::CanvasRenderer::kClassID));
    // The vertices are copied out, so a result taken earlier can still be compared after the
    // renderer has been given new geometry.
    return {native->GetVertices(), native->GetVertices() + native->GetVertexCount()};
}

} // namespace

TEST_F(InputFieldTest, TheCaretIsAOneUnitBarOfTheFontSizeAndASelectionALineOfHighlight) {
    InputField* field = AddField("ab");
    // A rate of zero keeps blinking out of the test, so the caret is there whenever the vertices
    // are read.
    field->caretBlinkRate(0.0F);
    Focus(field);
    // Selection and caret geometry is rebuilt with the canvases, so this has to run after each
    // change and before the vertices are read.
    Canvas::ForceUpdateCanvases();
    const std::vector<UIVertex> highlight = CaretVertices(field);
    ASSERT_EQ(highlight.size(), 4u) << "the whole text is selected: one line";
    // The channels are widened to int, because byte-sized values would be printed as characters on
    // a failure.
    EXPECT_EQ((std::vector<int>{highlight[0].color.r, highlight[0].color.g, highlight[0].color.b,
                                highlight[0].color.a}),
              (std::vector<int>{168, 206, 255, 192}));
    EXPECT_GT(highlight[1].position.x - highlight[0].position.x, 0.0F);
    field->MoveTextEnd(false);
    Canvas::ForceUpdateCanvases();
    const std::vector<UIVertex> caret = CaretVertices(field);
    ASSERT_EQ(caret.size(), 4u);
    // Corners 0 and 1 span the width and corners 1 and 2 the height, which is why the bar is
    // measured along x first and then along y.
    EXPECT_NEAR(caret[1].position.x - caret[0].position.x, 1.0F, 1e-4F);
    EXPECT_NEAR(caret[2].position.y - caret[1].position.y, 14.0F, 1e-4F);
    // The caret stands where the highlight of the whole text ended, give or take its own width of
    // one unit.
    EXPECT_NEAR(caret[0].position.x, highlight[1].position.x, 1.0F) << "after the last character";
}

TEST_F(InputFieldTest, APointerHalfwayOverACharacterTakesTheIndexAfterIt) {
    InputField* field = AddField("ab");
    Focus(field);
    field->MoveTextEnd(false);
    Canvas::ForceUpdateCanvases();
    const TextGenerator shown = field->textComponent()->cachedTextGenerator();
    ASSERT_GE(shown.characterCount(), 2);
    const auto items =
        EventSystems::ValueList<UICharInfo>::Items(static_cast<Game::ListOf<UICharInfo>*>(shown.characters()));
    const float ppu = field->textComponent()->pixelsPerUnit();
    // The generator works in pixels and the field in local units, hence the division. A character
    // at 10 that is 8 wide, at 2 pixels a unit, has its middle at (10 + 4) / 2 = 7.
    const float middle = (items[0].cursorPos.x + items[0].charWidth / 2.0F) / ppu;
    EXPECT_EQ(field->GetCharacterIndexFromPosition({middle, 0.0F}), 1);
    // Half a unit left of the middle still belongs to the index before the character, and a point
    // far to the right is held to the text's length, 2.
    EXPECT_EQ(field->GetCharacterIndexFromPosition({middle - 0.5F, 0.0F}), 0);
    EXPECT_EQ(field->GetCharacterIndexFromPosition({1000.0F, 0.0F}), 2);
}

TEST_F(InputFieldTest, AWideSingleLineShowsAWindowThatFollowsTheCaret) {
    const std::string wide(100, 'a');
    InputField* field = AddField(wide.c_str());
    Focus(field);
    field->MoveTextEnd(false);
    const std::string atEnd = Utf8(field->textComponent()->text());
    ASSERT_FALSE(atEnd.empty());
    EXPECT_LT(atEnd.size(), wide.size()) << "the rectangle holds only part of the text";
    // The window ends at the caret, at 100, and starts as many characters earlier as are shown: if
    // 40 fit, it runs from 60 to 100.
    EXPECT_EQ((std::vector<int32_t>{field->m_DrawStart, field->m_DrawEnd}),
              (std::vector<int32_t>{static_cast<int32_t>(wide.size() - atEnd.size()), 100}));
    field->MoveTextStart(false);
    EXPECT_EQ(field->m_DrawStart, 0);
    // The letters are all alike, so the window holds the same number of them at either end of the
    // text.
    EXPECT_EQ(Utf8(field->textComponent()->text()).size(), atEnd.size());
    field->contentType(InputField::ContentType::Password);
    field->UpdateLabel();
    const std::string masked = Utf8(field->textComponent()->text());
    // The expected string is made from the label's own length, because how many asterisks fit
    // depends on their width in the font.
    EXPECT_EQ(masked, std::string(masked.size(), '*')) << "the window of the masked text, masked";
    EXPECT_TRUE(!masked.empty() && masked.size() < wide.size());
}

} // namespace
} // namespace OrvexEngine::UI
