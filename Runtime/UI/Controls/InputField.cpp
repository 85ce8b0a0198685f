// Runtime/UI/Controls/InputField.cpp
#include "Runtime/UI/Controls/InputField.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptMessages.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/Plane.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/TextEditor.h"
#include "OrvexEngine/Api/TextGenerator.h"
#include "OrvexEngine/Api/WaitForSeconds.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/ValueList.h"
#include "Runtime/UI/Graphics/Text.h"
#include "Runtime/UI/Layout/LayoutElement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace OrvexEngine::UI {
namespace {

using EventSystems::BaseEventData;
using EventSystems::PointerEventData;
using Chars = std::u16string;

// Runs an editable text field, fed by key events or by an on-screen keyboard. Selecting or
// clicking only requests activation; LateUpdate carries it out and polls the keyboard, while
// OnUpdateSelected feeds key events to KeyPressed. Edits change the stored text and both caret
// ends, raise the change event and lead to UpdateLabel, which lays out the whole string, shows the
// part from m_DrawStart to m_DrawEnd and queues the caret mesh for Rebuild. Caret positions count
// from the start of the full text, the text component's own layout from m_DrawStart.
constexpr std::u16string_view kSeparators = u" .,";
constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

// Key codes the field reads beyond the engine's short list.
enum Key : int32_t {
    // Compared with the event's key code in KeyPressed. The letter keys equal their lower-case
    // ASCII codes; whether shift is held comes from the modifiers, not from the key code.
    kBackspace = 8, kTab = 9, kReturn = 13, kEscape = 27, kKeyA = 97, kKeyC = 99, kKeyV = 118, kKeyX = 120,
    kDelete = 127, kKeypadEnter = 271, kUpArrow = 273, kDownArrow = 274, kRightArrow = 275, kLeftArrow = 276,
    kHome = 278, kEnd = 279
};

// Negative means no override. The value is shared by all fields and is read on each platform test,
// so a change takes effect at once, even in the middle of an edit.
int32_t g_PlatformOverride = -1;

// Native memory the collector does not scan: the handle keeps the one keyboard reachable, and the
// instance ID says which field opened it.
struct SharedKeyboard {
    Game::ManagedRef<Orvex::ManagedObject*> handle;
    int32_t owner = 0;
};

// Built on the first call, so no managed handle is set up during static initialisation. Handle and
// owner have to change together, because keyboard() decides by the owner alone whether to hand out
// the handle.
SharedKeyboard& Keyboard() {
    static SharedKeyboard s_Keyboard;
    return s_Keyboard;
}

int32_t Platform() {
    // Zero is a valid platform number, hence the comparison with >= 0 and not a test for non-zero.
    return g_PlatformOverride >= 0 ? g_PlatformOverride : static_cast<int32_t>(Application::platform());
}

// The iOS, Android, Windows Phone, BlackBerry and Windows Store players.
bool TouchKeyboardSupported() {
    // The answer picks the input path. When true, LateUpdate copies the on-screen keyboard's text
    // and both Append methods do nothing; when false, characters arrive through key events.
    const int32_t platform = Platform();
    return platform == 8 || platform == 11 || platform == 21 || platform == 22 || platform == 23;
}

// Copies the characters out of the managed string. Null reads as empty, so the text setter treats
// null and an empty string as equal.
Chars CharsOf(Orvex::ManagedString* s) {
    if (s == nullptr)
        return {};
    const uint16_t* units = Orvex::ManagedStringGetChars(s);
    return Chars(units, units + s->m_Length);
}

Orvex::ManagedString* Managed(const Chars& chars) {
    // char16_t and uint16_t are distinct types of the same width, hence the cast. Each call makes
    // a new managed string.
    return Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(chars.data()),
                                         static_cast<int32_t>(chars.size()));
}

// Counts UTF-16 units, as the caret positions do: a character stored as a surrogate pair counts as
// two.
int32_t LengthOf(Orvex::ManagedString* s) {
    return s != nullptr ? s->m_Length : 0;
}

bool Contains(const Chars& text, char16_t c) {
    return text.find(c) != Chars::npos;
}

// The character at the index brought into the text, the fallback for an empty one.
char16_t ClampedAt(const Chars& text, int32_t index, char16_t empty) {
    // The empty text has to be answered first, since clamp would otherwise get an upper bound of
    // -1, below its lower one. For "ab", index -1 gives 'a' and index 5 gives 'b'.
    if (text.empty())
        return empty;
    return text[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(text.size()) - 1))];
}

// Letters as the basic Latin and Latin-1 blocks have them, with their one-to-one case pairs.
bool IsUpper(char16_t c) {
    // 0xD7, the multiplication sign, lies inside the range of capital letters but is no letter.
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLower(char16_t c) {
    // 0xF7, the division sign, is left out for the same reason.
    return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

char16_t ToUpper(char16_t c) {
    // Case pairs lie 0x20 apart, as 0xE0 and 0xC0 do. 0xDF and 0xFF count as lower case but have
    // no capital at that distance, so they are returned unchanged.
    return IsLower(c) && c != 0xDF && c != 0xFF ? static_cast<char16_t>(c - 0x20) : c;
}

char16_t ToLower(char16_t c) {
    return IsUpper(c) ? static_cast<char16_t>(c + 0x20) : c;
}

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

char16_t ValidateNumber(const Chars& text, int32_t pos, char16_t ch, bool decimal) {
    // Nothing may go in front of an existing minus sign: with "-5" and the caret at 0 even a digit
    // is refused. A result of 0 means refused in all the validators.
    if (pos == 0 && !text.empty() && text[0] == u'-')
        return 0;
    if (ch >= u'0' && ch <= u'9')
        return ch;
    // Position 0 is the only place for a minus sign; "5" with the caret at 1 refuses it.
    if (ch == u'-' && pos == 0)
        return ch;
    // One period in the whole text, wherever it stands: "1.5" refuses a second one at any
    // position. Integer fields pass decimal as false and refuse all periods.
    if (decimal && ch == u'.' && !Contains(text, u'.'))
        return ch;
    return 0;
}

// Names read the character at the position (not before it), as stored names were validated.
char16_t ValidateName(const Chars& text, int32_t pos, char16_t ch) {
    // Both reads are clamped. At the end of "ab", position 2, lastChar and nextChar are both 'b',
    // so typing at the end looks at the last character. For an empty text the space makes the
    // first letter count as the start of a word.
    const char16_t lastChar = ClampedAt(text, pos, u' ');
    const char16_t nextChar = ClampedAt(text, pos + 1, u'\n');
    if (IsUpper(ch) || IsLower(ch)) {
        // A letter after a space becomes a capital: 's' typed after "John " is stored as 'S'.
        if (IsLower(ch) && lastChar == u' ')
            return ToUpper(ch);
        // Inside a word a capital is lowered: 'N' typed after "Joh" is stored as 'n'. After an
        // apostrophe the typed case stands, so "O'" takes both 'B' and 'b'.
        if (IsUpper(ch) && lastChar != u' ' && lastChar != u'\'')
            return ToLower(ch);
        return ch;
    }
    // One apostrophe per text, and not after a space. "O" accepts it; "O'B" refuses another.
    if (ch == u'\'')
        return lastChar != u' ' && lastChar != u'\'' && nextChar != u'\'' && !Contains(text, u'\'') ? ch : 0;
    // No leading, doubled or apostrophe-adjacent space. An empty text reads lastChar as a space,
    // which refuses a space at the start.
    if (ch == u' ')
        return lastChar != u' ' && lastChar != u'\'' && nextChar != u' ' && nextChar != u'\'' ? ch : 0;
    return 0;
}

char16_t ValidateEmail(const Chars& text, int32_t pos, char16_t ch) {
    if (IsAsciiLetterOrDigit(ch))
        return ch;
    // One @ in the text: "a@b" refuses a second.
    if (ch == u'@')
        return Contains(text, u'@') ? 0 : ch;
    if (kEmailSpecialCharacters.find(ch) != std::u16string_view::npos)
        return ch;
    // Keeps two periods from standing next to each other. At the end of "a." both clamped reads
    // give the period, so another one is refused.
    if (ch == u'.')
        return ClampedAt(text, pos, u' ') != u'.' && ClampedAt(text, pos + 1, u'\n') != u'.' ? ch : 0;
    return 0;
}

// Reads the clipboard through a temporary TextEditor, whose Paste fills its content. Null comes
// back when the editor has no content; Append reads that as an empty string.
Orvex::ManagedString* Clipboard() {
    const TextEditor editor = TextEditor::New();
    editor.Paste();
    const GUIContent content = editor.content();
    return content ? content.text() : nullptr;
}

void Clipboard(Orvex::ManagedString* value) {
    const TextEditor editor = TextEditor::New();
    // The content has to be in place before OnFocus and Copy, since Copy takes its text from what
    // the editor holds.
    editor.content(GUIContent::New(String(value)));
    editor.OnFocus();
    editor.Copy();
}

} // namespace

void InputField::OverridePlatform(int32_t platform) {
    // A negative argument removes the override, after which the application's own platform counts
    // again.
    g_PlatformOverride = platform;
}

void InputField::Reset() {
    // Drops what the fields share: keyboard, owner and platform override. The editing state inside
    // a single field is not touched.
    Keyboard().handle.Reset();
    Keyboard().owner = 0;
    g_PlatformOverride = -1;
}

TouchScreenKeyboard InputField::keyboard() {
    // A field sees the shared keyboard only if it opened it. The others get a wrapper around null,
    // which tests as false, so they can neither read nor close a neighbour's keyboard.
    const bool mine = Keyboard().owner == ScriptBehaviour(this).GetInstanceID();
    return TouchScreenKeyboard::FromManagedReference(mine ? Keyboard().handle.Get() : nullptr);
}

void InputField::Construct() {
    m_AsteriskChar = u'*';
    // Either event stays null when its allocation fails; the two Send methods test for that before
    // they invoke.
    m_EndEdit = static_cast<SubmitEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<SubmitEvent>::s_Class));
    if (m_EndEdit != nullptr)
        m_EndEdit->ConstructOne();
    m_OnValueChange = static_cast<OnChangeEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<OnChangeEvent>::s_Class));
    if (m_OnValueChange != nullptr)
        m_OnValueChange->ConstructOne();
    m_SelectionColor = {168.0F / 255.0F, 206.0F / 255.0F, 255.0F / 255.0F, 192.0F / 255.0F};
    m_Text = Managed({});
    // Blink cycles per second: 1.7 gives a period of about 0.59 seconds, half of it visible.
    m_CaretBlinkRate = 1.7F;
    m_OriginalText = Managed({});
    m_Vbo = EventSystems::ValueList<UIVertex>::New();
    // The delegates are kept in fields because OnDisable has to unregister the same objects that
    // OnEnable registered.
    m_MarkGeometryCallback = Game::MakeDelegate<Graphic::DirtyCallback>(this, &InputField::MarkGeometryAsDirty);
    m_UpdateLabelCallback = Game::MakeDelegate<Graphic::DirtyCallback>(this, &InputField::UpdateLabel);
    Selectable::Construct();
}

void InputField::ApplyPreset() {
    struct Preset {
        // False means that the line type is left as it is, not that several lines are switched on.
        bool singleLine;
        InputType input;
        TouchScreenKeyboardType keyboard;
        CharacterValidation validation;
    };
    using K = TouchScreenKeyboardType;
    using V = CharacterValidation;
    // By content type, up to Custom, which changes nothing.
    static constexpr Preset kPresets[] = {
        {false, InputType::Standard, K::Default, V::None},
        {false, InputType::AutoCorrect, K::Default, V::None},
        {true, InputType::Standard, K::NumberPad, V::Integer},
        {true, InputType::Standard, K::NumbersAndPunctuation, V::Decimal},
        {true, InputType::Standard, K::ASCIICapable, V::Alphanumeric},
        {true, InputType::Standard, K::Default, V::Name},
        {true, InputType::Standard, K::EmailAddress, V::EmailAddress},
        {true, InputType::Password, K::Default, V::None},
        {true, InputType::Password, K::NumberPad, V::Integer},
    };
    // Covers Custom as well as a stored number outside the enumeration, which would otherwise
    // index past the table.
    if (m_ContentType < 0 || m_ContentType >= static_cast<int32_t>(std::size(kPresets)))
        return;
    const Preset& preset = kPresets[m_ContentType];
    if (preset.singleLine)
        m_LineType = static_cast<int32_t>(LineType::SingleLine);
    // The fields are written directly. Going through the setters would call SetToCustom and throw
    // away the content type that is being applied.
    m_InputType = static_cast<int32_t>(preset.input);
    m_KeyboardType = static_cast<int32_t>(preset.keyboard);
    m_CharacterValidation = static_cast<int32_t>(preset.validation);
}

void InputField::contentType(ContentType value) {
    // An unchanged type returns early, so setting the same preset again does not reapply its
    // values.
    if (m_ContentType == static_cast<int32_t>(value))
        return;
    m_ContentType = static_cast<int32_t>(value);
    ApplyPreset();
}

// Changing a single setting by hand takes the field out of its preset. Switching to Custom runs
// ApplyPreset again, but that changes nothing for Custom, so the setting just made survives.
void InputField::SetToCustom() {
    if (contentType() != ContentType::Custom)
        contentType(ContentType::Custom);
}

void InputField::SetToCustomIfContentTypeIsNot(ContentType a, ContentType b) {
    if (contentType() != a && contentType() != b)
        SetToCustom();
}

void InputField::inputType(InputType value) {
    if (m_InputType == static_cast<int32_t>(value))
        return;
    m_InputType = static_cast<int32_t>(value);
    SetToCustom();
}

void InputField::keyboardType(TouchScreenKeyboardType value) {
    if (m_KeyboardType == static_cast<int32_t>(value))
        return;
    m_KeyboardType = static_cast<int32_t>(value);
    SetToCustom();
}

void InputField::lineType(LineType value) {
    if (m_LineType == static_cast<int32_t>(value))
        return;
    m_LineType = static_cast<int32_t>(value);
    // The Standard and Autocorrected presets leave the line type free, so they stay in force; with
    // another preset the field becomes Custom.
    SetToCustomIfContentTypeIsNot(ContentType::Standard, ContentType::Autocorrected);
}

void InputField::characterValidation(CharacterValidation value) {
    if (m_CharacterValidation == static_cast<int32_t>(value))
        return;
    m_CharacterValidation = static_cast<int32_t>(value);
    SetToCustom();
}

void InputField::caretBlinkRate(float value) {
    if (m_CaretBlinkRate == value)
        return;
    m_CaretBlinkRate = value;
    // Matters when the rate rises from 0 during an edit: no blink coroutine runs then and one has
    // to be started. A coroutine already running reads the new rate at its next step.
    if (m_AllowInput)
        SetCaretActive();
}

bool InputField::multiLine() {
    return lineType() == LineType::MultiLineSubmit || lineType() == LineType::MultiLineNewline;
}

bool InputField::shouldHideMobileInput() {
    const int32_t platform = Platform();
    // On the listed platforms the field's own setting counts. Elsewhere the answer is true, and
    // UpdateGeometry, which returns early on false, goes on to draw the caret.
    return platform == 8 || platform == 11 || platform == 22 ? m_HideMobileInput : true;
}

// A generator apart from the text component's: this one holds the layout of the full string, the
// component's covers just the part shown. Mixing their indices is off by m_DrawStart.
TextGenerator InputField::cachedInputTextGenerator() {
    if (m_InputTextCache == nullptr)
        m_InputTextCache = TextGenerator::New();
    return TextGenerator(static_cast<TextGenerator::Layout*>(m_InputTextCache));
}

Orvex::ManagedString* InputField::text() {
    const TouchScreenKeyboard board = keyboard();
    // While this field's on-screen keyboard is open, its text is the current one; m_Text catches
    // up when LateUpdate calls KeyboardUpdate.
    if (board && board.active() && TouchKeyboardSupported())
        return board.text();
    return m_Text;
}

void InputField::text(Orvex::ManagedString* value) {
    const Chars next = CharsOf(value);
    // Compares characters, not references: an equal string raises no event and leaves the carets
    // alone.
    if (CharsOf(text()) == next)
        return;
    m_Text = Managed(next);
    // The getter reads from an active keyboard, so without this the old text would come back on
    // the next read.
    if (const TouchScreenKeyboard board = keyboard())
        board.text(m_Text);
    // Both ends, not only the caret: a selection end past the text would read beyond it later.
    const int32_t length = static_cast<int32_t>(next.size());
    m_CaretPosition = std::min(m_CaretPosition, length);
    m_CaretSelectPosition = std::min(m_CaretSelectPosition, length);
    // Listeners run before the label is updated, so text that a listener sets is what the label
    // finally shows.
    SendOnValueChanged();
    UpdateLabel();
}

int32_t InputField::caretPositionInternal() {
    // Characters still being composed by an input method are shown at the caret but are not in the
    // stored text. With m_CaretPosition 3 and two composed characters the caret is reported at 5.
    return m_CaretPosition + LengthOf(Input::compositionString());
}

void InputField::caretPositionInternal(int32_t value) {
    // Brings any target into 0 to the text length, so callers may pass a position one step too
    // far, as MoveTo does with -1 at the start of the text.
    m_CaretPosition = std::clamp(value, 0, LengthOf(text()));
}

int32_t InputField::caretSelectPositionInternal() {
    return m_CaretSelectPosition + LengthOf(Input::compositionString());
}

void InputField::caretSelectPositionInternal(int32_t value) {
    m_CaretSelectPosition = std::clamp(value, 0, LengthOf(text()));
}

void InputField::caretPosition(int32_t value) {
    // Setting both ends to one position drops any selection.
    selectionAnchorPosition(value);
    selectionFocusPosition(value);
}

int32_t InputField::selectionAnchorPosition() {
    return caretPositionInternal();
}

void InputField::selectionAnchorPosition(int32_t value) {
    // Ignored during composition: UpdateLabel inserts the unfinished string at m_CaretPosition,
    // and moving that would move the string while it is typed.
    if (LengthOf(Input::compositionString()) == 0)
        caretPositionInternal(value);
}

int32_t InputField::selectionFocusPosition() {
    return caretSelectPositionInternal();
}

void InputField::selectionFocusPosition(int32_t value) {
    if (LengthOf(Input::compositionString()) == 0)
        caretSelectPositionInternal(value);
}

void InputField::SendOnValueChanged() {
    // Passes text(), so while an on-screen keyboard is open the listeners get the keyboard's text.
    if (m_OnValueChange != nullptr)
        Events::OrvexEventOf<Orvex::ManagedString*>(m_OnValueChange).Invoke(text());
}

void InputField::SendOnSubmit() {
    // Raised for a cancelled edit too. DeactivateInputField has put the original text back by
    // then, and a listener can ask wasCanceled which case it is.
    if (m_EndEdit != nullptr)
        Events::OrvexEventOf<Orvex::ManagedString*>(m_EndEdit).Invoke(m_Text);
}

char16_t InputField::Validate(Orvex::ManagedString* managed, int32_t pos, char16_t ch) {
    // With no validation chosen, or with the component disabled, the character passes unchanged.
    // Otherwise the result is the character to store, possibly in another case, or 0 for refused.
    if (characterValidation() == CharacterValidation::None || !ScriptBehaviour(this).enabled())
        return ch;
    const Chars text = CharsOf(managed);
    switch (characterValidation()) {
    case CharacterValidation::Integer: return ValidateNumber(text, pos, ch, false);
    case CharacterValidation::Decimal: return ValidateNumber(text, pos, ch, true);
    case CharacterValidation::Alphanumeric: return IsAsciiLetterOrDigit(ch) ? ch : 0;
    case CharacterValidation::Name: return ValidateName(text, pos, ch);
    case CharacterValidation::EmailAddress: return ValidateEmail(text, pos, ch);
    default: return 0;
    }
}

// Stores the text and nothing more. Moving the carets, raising the event and updating the label
// are left to the caller.
void InputField::SetValue(const Chars& value) {
    m_Text = Managed(value);
}

// Cuts the selected span and moves the higher end onto the lower. For "hello" with the caret at 1
// and the selection end at 4 it leaves "ho" with both at 1. It raises no event; each caller does
// so once its edit is complete.
void InputField::Delete() {
    if (!hasSelection())
        return;
    const Chars value = CharsOf(text());
    // The positions may include the length of a composition, which the stored text lacks.
    // Unclamped they could make substr start past the end, which throws.
    const auto at = [&value](int32_t index) {
        return static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(value.size())));
    };
    const int32_t caret = caretPositionInternal();
    const int32_t select = caretSelectPositionInternal();
    const size_t low = at(std::min(caret, select));
    const size_t high = at(std::max(caret, select));
    SetValue(value.substr(0, low) + value.substr(high));
    if (caret < select)
        caretSelectPositionInternal(caret);
    else
        caretPositionInternal(select);
}

void InputField::Insert(char16_t c) {
    // The selection goes first, so the limit is checked against the shortened text: a full field
    // whose text is wholly selected still accepts a character.
    Delete();
    const Chars value = CharsOf(text());
    // A limit of 0 or less means no limit. A full text drops the character silently, without an
    // event.
    if (m_CharacterLimit > 0 && static_cast<int32_t>(value.size()) >= m_CharacterLimit)
        return;
    const size_t at = static_cast<size_t>(std::clamp(m_CaretPosition, 0, static_cast<int32_t>(value.size())));
    SetValue(value.substr(0, at) + c + value.substr(at));
    // Both ends move behind the new character, which leaves no selection. The label is not updated
    // here: OnUpdateSelected does it once for all the keys it handled.
    const int32_t caret = caretPositionInternal() + 1;
    caretPositionInternal(caret);
    caretSelectPositionInternal(caret);
    SendOnValueChanged();
}

void InputField::Backspace() {
    if (hasSelection()) {
        Delete();
    } else if (caretPositionInternal() > 0) {
        // Removes the character before the caret: "abc" with the caret at 2 becomes "ac" with both
        // ends at 1.
        const Chars value = CharsOf(text());
        const size_t at = static_cast<size_t>(std::min(caretPositionInternal(), static_cast<int32_t>(value.size())));
        SetValue(value.substr(0, at - 1) + value.substr(at));
        // The new position is read once, before the setters change it, and given to both ends.
        const int32_t caret = caretPositionInternal() - 1;
        caretSelectPositionInternal(caret);
        caretPositionInternal(caret);
    } else {
        // With the caret at the start nothing changes, so neither the event nor the label update
        // follows.
        return;
    }
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::ForwardSpace() {
    if (hasSelection()) {
        Delete();
    } else {
        const Chars value = CharsOf(text());
        const int32_t caret = caretPositionInternal();
        if (caret >= static_cast<int32_t>(value.size()))
            return;
        // Removes the character after the caret, which itself stays: "abc" with the caret at 1
        // becomes "ac". At the end of the text the method has already returned without an event.
        SetValue(value.substr(0, static_cast<size_t>(caret)) + value.substr(static_cast<size_t>(caret) + 1));
    }
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::Append(Orvex::ManagedString* input) {
    if (TouchKeyboardSupported())
        return;
    for (const char16_t c : CharsOf(input)) {
        // Control characters are dropped, so tabs and line breaks in a pasted string do not
        // arrive. The rest go one by one through the virtual Append, where each is validated,
        // checked against the limit and reported as a change of its own.
        if (c >= u' ')
            Game::CallVirtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>(this, c);
    }
}

void InputField::Append(char16_t input) {
    if (TouchKeyboardSupported())
        return;
    // A validation callback replaces the built-in rules; the two are not combined. It receives the
    // text, the position and the character, and returns 0 to refuse.
    if (m_OnValidateInput != nullptr)
        input = m_OnValidateInput->Invoke(text(), caretPositionInternal(), input);
    else if (characterValidation() != CharacterValidation::None)
        input = Validate(text(), caretPositionInternal(), input);
    if (input == 0)
        return;
    Insert(input);
}

Orvex::ManagedString* InputField::GetSelectedString() {
    // An empty string, not null, stands for no selection.
    if (!hasSelection())
        return Managed({});
    const Chars value = CharsOf(text());
    const auto at = [&value](int32_t index) {
        return static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(value.size())));
    };
    const size_t low = at(std::min(caretPositionInternal(), caretSelectPositionInternal()));
    const size_t high = at(std::max(caretPositionInternal(), caretSelectPositionInternal()));
    return Managed(value.substr(low, high - low));
}

bool InputField::IsValidChar(char16_t c) {
    // The delete character is no text; the key itself is handled in KeyPressed by ForwardSpace.
    if (c == 127)
        return false;
    // Accepted without asking the font, which need not have glyphs for them.
    if (c == u'\t' || c == u'\n')
        return true;
    // Without a text component the default Font tests as false, so the character is refused.
    const Font font = m_TextComponent != nullptr ? m_TextComponent->font() : Font();
    return font && font.HasCharacter(c);
}

// Handles one key event. Editing, movement and shortcut keys return from the switch. Letters
// without the shortcut modifier, and Return where it makes a new line, break out of it and go on
// to the character part below. Finish tells OnUpdateSelected to end the edit.
InputField::EditState InputField::KeyPressed(Event evt) {
    const int32_t modifiers = static_cast<int32_t>(evt.modifiers());
    const int32_t platform = Platform();
    const bool commandIsCtrl = platform == 0 || platform == 1 || platform == 3;
    // The shortcut modifier is Command on some platforms and Control on the others. The same bit
    // makes the left and right arrows jump by words.
    const int32_t ctrlBit = static_cast<int32_t>(commandIsCtrl ? EventModifiers::Command : EventModifiers::Control);
    const bool ctrl = (modifiers & ctrlBit) != 0;
    const bool shift = (modifiers & static_cast<int32_t>(EventModifiers::Shift)) != 0;
    const bool alt = (modifiers & static_cast<int32_t>(EventModifiers::Alt)) != 0;
    // The shortcuts need the modifier alone. With Alt or Shift held as well the key falls through
    // to the character part.
    const bool ctrlOnly = ctrl && !alt && !shift;
    // A secret is never handed to the clipboard, by copying or by cutting.
    const bool secret = inputType() == InputType::Password;
    switch (static_cast<int32_t>(evt.keyCode())) {
    case kBackspace: Backspace(); return EditState::Continue;
    case kDelete: ForwardSpace(); return EditState::Continue;
    case kHome: MoveTextStart(shift); return EditState::Continue;
    case kEnd: MoveTextEnd(shift); return EditState::Continue;
    case kKeyA:
        if (!ctrlOnly)
            break;
        SelectAll();
        return EditState::Continue;
    case kKeyC:
        if (!ctrlOnly)
            break;
        // The shortcut counts as handled in a password field too, so no character is typed and the
        // clipboard keeps what it had.
        if (!secret)
            Clipboard(GetSelectedString());
        return EditState::Continue;
    case kKeyV:
        if (!ctrlOnly)
            break;
        // Pasting takes the virtual string Append, so pasted text passes the same validation and
        // limit as typed text.
        Game::CallVirtual<static_cast<void (InputField::*)(Orvex::ManagedString*)>(&InputField::Append)>(this,
                                                                                                       Clipboard());
        return EditState::Continue;
    case kKeyX:
        if (!ctrlOnly)
            break;
        if (!secret) {
            // The selection is copied before Delete removes it. Delete raises no event, so the
            // event and the label update follow here.
            Clipboard(GetSelectedString());
            Delete();
            SendOnValueChanged();
            UpdateLabel();
        }
        return EditState::Continue;
    case kLeftArrow: MoveLeft(shift, ctrl); return EditState::Continue;
    case kRightArrow: MoveRight(shift, ctrl); return EditState::Continue;
    case kUpArrow: MoveUp(shift, true); return EditState::Continue;
    case kDownArrow: MoveDown(shift, true); return EditState::Continue;
    case kReturn:
    case kKeypadEnter:
        // Return ends the edit except in MultiLineNewline, where it leaves the switch and its
        // character is inserted as a line break.
        if (lineType() != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    // The flag has to be set before Finish is returned, since DeactivateInputField reads it to
    // restore the original text.
    case kEscape: m_WasCanceled = true; return EditState::Finish;
    default: break;
    }
    char16_t c = evt.character();
    // A single-line field ignores the tab, which IsValidChar would accept.
    if (!multiLine() && c == u'\t')
        return EditState::Continue;
    // The different characters of the Return keys become '\n', the one line break that the stored
    // text uses.
    if (c == 3 || c == u'\r')
        c = u'\n';
    if (IsValidChar(c))
        Game::CallVirtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>(this, c);
    // An event without a character may still come from an input method that changed its unfinished
    // string, so the label is drawn again to show it.
    if (c == 0 && LengthOf(Input::compositionString()) > 0)
        UpdateLabel();
    return EditState::Continue;
}

void InputField::OnUpdateSelected(BaseEventData* eventData) {
    if (!m_AllowInput)
        return;
    bool consumedEvent = false;
    // Made on first use, not with the field: a field is made too where no GUI events exist.
    if (!m_ProcessingEvent)
        m_ProcessingEvent = Event::New();
    // Handles all waiting events in one call, so fast typing does not lag by a frame per key.
    // After Finish the loop stops and the remaining events stay in the queue.
    while (Event::PopEvent(m_ProcessingEvent)) {
        if (m_ProcessingEvent.rawType() != EventType::KeyDown)
            continue;
        consumedEvent = true;
        if (KeyPressed(m_ProcessingEvent) == EditState::Finish) {
            DeactivateInputField();
            break;
        }
    }
    // One label update serves all the keys handled above, since laying out the text for each would
    // repeat the work.
    if (consumedEvent)
        UpdateLabel();
    // The event is marked as used even when no key was pressed, as long as the field is being
    // edited.
    if (eventData != nullptr)
        eventData->Use();
}

// Only asks for activation; LateUpdate performs it. Without a text component that has a font, or
// when inactive or not interactable, the request is dropped.
void InputField::ActivateInputField() {
    if (m_TextComponent == nullptr || !m_TextComponent->font() || !IsActive() ||
        !Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this)))
        return;
    const TouchScreenKeyboard board = keyboard();
    // The field is already in editing but its keyboard has been closed: it is opened again and
    // given the stored text, as LateUpdate will not activate a second time.
    if (m_AllowInput && board && !board.active()) {
        board.active(true);
        board.text(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal() {
    EventSystems::EventSystem* system = EventSystems::EventSystem::current();
    const GameObject self = ScriptBehaviour(this).gameObject();
    // Covers activation from code, where the event system may have another object selected.
    // Without this, OnUpdateSelected would not be sent to this field.
    if (system != nullptr && system->currentSelectedGameObject() != self)
        system->SetSelectedGameObject(self);
    if (TouchKeyboardSupported()) {
        if (Input::touchSupported())
            TouchScreenKeyboard::hideInput(shouldHideMobileInput());
        const bool password = inputType() == InputType::Password;
        const TouchScreenKeyboard opened =
            TouchScreenKeyboard::Open(m_Text, keyboardType(), !password && inputType() == InputType::AutoCorrect,
                                      multiLine(), password);
        // From here on keyboard() returns this keyboard for this field alone, and text() reads
        // from it while it is active. Another field that owned the previous keyboard loses sight
        // of it.
        Keyboard().handle.Reset(opened.GetLayout());
        Keyboard().owner = ScriptBehaviour(this).GetInstanceID();
    } else {
        Input::imeCompositionMode(IMECompositionMode::On);
        // Everything starts out selected, so the first typed character replaces the old text.
        SelectAll();
    }
    // Has to be set before SetCaretVisible, which returns at once while no edit is running, and
    // before UpdateLabel, which would reset the shown range.
    m_AllowInput = true;
    // Kept so that a cancelled edit can be undone by DeactivateInputField.
    m_OriginalText = text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

// Takes over the on-screen keyboard's text by building it again character by character, each
// validated against what was accepted before it, as if typed at the end. Returns false when a line
// break submitted the text and the edit has ended.
bool InputField::TakeKeyboardText(TouchScreenKeyboard board) {
    const Chars typed = CharsOf(board.text());
    Chars value;
    for (char16_t c : typed) {
        if (c == 3 || c == u'\r')
            c = u'\n';
        Orvex::ManagedString* sofar = Managed(value);
        if (m_OnValidateInput != nullptr)
            c = m_OnValidateInput->Invoke(sofar, static_cast<int32_t>(value.size()), c);
        else if (characterValidation() != CharacterValidation::None)
            c = Validate(sofar, static_cast<int32_t>(value.size()), c);
        // In this line type a break submits. The text before it is kept and written back to the
        // keyboard, the rest is dropped, and OnDeselect ends the edit.
        if (lineType() == LineType::MultiLineSubmit && c == u'\n') {
            SetValue(value);
            board.text(m_Text);
            Game::CallVirtual<&Selectable::OnDeselect>(static_cast<Selectable*>(this), nullptr);
            return false;
        }
        // Refused characters are left out and the remaining ones move up: an integer field turns
        // "1a2" into "12".
        if (c != 0)
            value += c;
    }
    // The limit is applied after validation, so refused characters do not use it up.
    if (m_CharacterLimit > 0 && static_cast<int32_t>(value.size()) > m_CharacterLimit)
        value.resize(static_cast<size_t>(m_CharacterLimit));
    SetValue(value);
    // The carets go to the end of the new text, because no caret position is read from the
    // keyboard here.
    const int32_t end = static_cast<int32_t>(value.size());
    caretSelectPositionInternal(end);
    caretPositionInternal(end);
    // Gives the keyboard the corrected text. Otherwise its text would differ from m_Text on the
    // next frame too, and the same input would be processed and reported again and again.
    if (value != typed)
        board.text(m_Text);
    SendOnValueChanged();
    UpdateLabel();
    return true;
}

void InputField::KeyboardUpdate() {
    const TouchScreenKeyboard board = keyboard();
    // The keyboard is gone or was closed from outside. OnDeselect then ends the edit through
    // DeactivateInputField, and a cancellation has to be noted before that so the original text
    // returns.
    if (!board || !board.active()) {
        if (board && board.wasCanceled())
            m_WasCanceled = true;
        Game::CallVirtual<&Selectable::OnDeselect>(static_cast<Selectable*>(this), nullptr);
        return;
    }
    // False means that the edit ended inside TakeKeyboardText, so the keyboard's state is not
    // evaluated a second time.
    if (CharsOf(board.text()) != CharsOf(m_Text) && !TakeKeyboardText(board))
        return;
    // The text is taken over before this test, so the last characters typed before confirming are
    // not lost.
    if (board.done()) {
        if (board.wasCanceled())
            m_WasCanceled = true;
        Game::CallVirtual<&Selectable::OnDeselect>(static_cast<Selectable*>(this), nullptr);
    }
}

void InputField::LateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        // Cleared before the activation, since that may select this object, and OnSelect then
        // raises the flag again. In that case the next call finds m_AllowInput set, skips the
        // activation and goes on to the keyboard.
        m_ShouldActivateNextUpdate = false;
        if (!m_AllowInput) {
            ActivateInputFieldInternal();
            // The keyboard just opened is first polled in the next frame.
            return;
        }
    }
    if (!TouchKeyboardSupported() || !m_AllowInput)
        return;
    KeyboardUpdate();
}

void InputField::DeactivateInputField() {
    // Makes repeated calls harmless: Return ends the edit here, and the later OnDeselect comes
    // through again without raising the end event twice.
    if (!m_AllowInput)
        return;
    m_HasDoneFocusTransition = false;
    // Cleared before the text is restored and the listeners run. The label update then shows the
    // text from its start, the blink coroutine stops at its next step, and a listener that
    // deactivates the field again returns at once.
    m_AllowInput = false;
    if (m_TextComponent != nullptr && Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this))) {
        // Restored while the keyboard is still attached, so the setter writes the original text
        // there as well.
        if (m_WasCanceled)
            text(m_OriginalText);
        if (const TouchScreenKeyboard board = keyboard()) {
            board.active(false);
            // Handle and owner are released together, after which text() reads m_Text again.
            Keyboard().handle.Reset();
            Keyboard().owner = 0;
        }
        // Both ends return to 0, so the next edit starts without an old selection.
        m_CaretPosition = 0;
        m_CaretSelectPosition = 0;
        SendOnSubmit();
        Input::imeCompositionMode(IMECompositionMode::Auto);
    }
    // The rebuild this queues finds m_AllowInput false and fills no vertices, which removes the
    // caret or highlight from the screen.
    MarkGeometryAsDirty();
}

void InputField::OnSelect(BaseEventData* eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData* eventData) {
    // Comes before the base method because it clears m_HasDoneFocusTransition; until then
    // DoStateTransition would turn a state change into Highlighted.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData* eventData) {
    if (eventData->button() == PointerEventData::InputButton::Left)
        ActivateInputField();
}

bool InputField::MayDrag(PointerEventData* eventData) {
    // A field with its own on-screen keyboard open takes no pointer selection; the caret then
    // follows the keyboard's text.
    return IsActive() && Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this)) &&
           eventData->button() == PointerEventData::InputButton::Left && m_TextComponent != nullptr && !keyboard();
}

void InputField::OnPointerDown(PointerEventData* eventData) {
    if (!MayDrag(eventData))
        return;
    if (EventSystems::EventSystem* system = EventSystems::EventSystem::current())
        system->SetSelectedGameObject(ScriptBehaviour(this).gameObject(), eventData);
    // Remembered before the base handler runs. The press that gives the focus does not place the
    // caret, since activation selects the whole text; only a press during an edit does.
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    // With an on-screen keyboard the press goes straight to OnSelect, which requests the
    // activation that opens it.
    if (TouchKeyboardSupported() && !keyboard()) {
        Game::CallVirtual<&Selectable::OnSelect>(static_cast<Selectable*>(this), eventData);
        return;
    }
    if (hadFocusBefore) {
        // The index found counts from the first shown character, so m_DrawStart turns it into a
        // position in the full text: index 2 with m_DrawStart 5 means position 7.
        const int32_t at = GetCharacterIndexFromPosition(ScreenToLocal(eventData->position)) + m_DrawStart;
        caretPositionInternal(at);
        caretSelectPositionInternal(at);
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::OnSubmit(BaseEventData*) {
    // Submitting starts an edit like a click does. During an edit it does nothing, as KeyPressed
    // handles Return itself.
    if (IsActive() && Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this)) && !m_AllowInput)
        m_ShouldActivateNextUpdate = true;
}

void InputField::DoStateTransition(int32_t state, bool instant) {
    // After the first pressed look the field stays highlighted for the whole edit, whatever state
    // is asked for. DeactivateInputField ends this by clearing the flag.
    if (m_HasDoneFocusTransition)
        state = static_cast<int32_t>(SelectionState::Highlighted);
    else if (state == static_cast<int32_t>(SelectionState::Pressed))
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // A stored null becomes an empty string before the field is shown.
    if (m_Text == nullptr)
        m_Text = Managed({});
    m_DrawStart = 0;
    m_DrawEnd = LengthOf(m_Text);
    if (m_TextComponent != nullptr) {
        // When the text component's vertices become dirty, for example after a change of its look,
        // the caret mesh and the shown part are worked out again.
        m_TextComponent->RegisterDirtyVerticesCallback(m_MarkGeometryCallback);
        m_TextComponent->RegisterDirtyVerticesCallback(m_UpdateLabelCallback);
        UpdateLabel();
    }
}

void InputField::OnDisable() {
    // A coroutine stopped along with its game object never reaches its own last line, and
    // SetCaretActive starts no new one while this is set; the caret would stop blinking in the
    // next edit.
    m_BlinkCoroutine = nullptr;
    DeactivateInputField();
    if (m_TextComponent != nullptr) {
        m_TextComponent->UnregisterDirtyVerticesCallback(m_MarkGeometryCallback);
        m_TextComponent->UnregisterDirtyVerticesCallback(m_UpdateLabelCallback);
    }
    // Has to follow DeactivateInputField, which queues a rebuild; the other way round a disabled
    // field would stay in the queue.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(CanvasElement::OfComponent(this));
    // The caret is drawn by a separate object that is not disabled with the field, so its mesh is
    // emptied here.
    if (m_CachedInputRenderer)
        m_CachedInputRenderer.SetVertices(nullptr, 0);
    Selectable::OnDisable();
}

void InputField::Rebuild(CanvasUpdate update) {
    // The caret is built in this late pass because it reads the text component's rect and layout,
    // which the earlier passes may still change.
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

Transform InputField::transform() {
    return ScriptBehaviour(this).transform();
}

bool InputField::IsDestroyed() {
    return !ScriptBehaviour(this);
}

void InputField::MarkGeometryAsDirty() {
    // Nothing is drawn at this point: the registry calls Rebuild during the canvas update.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(CanvasElement::OfComponent(this));
}

void InputField::SetCaretVisible() {
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    // The blink cycle starts over with each label update during an edit, so the caret stays
    // visible while someone types.
    m_BlinkStartTime = Time::unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive() {
    if (!m_AllowInput)
        return;
    // A rate of 0 or less means a steady caret. It also keeps CaretBlink from dividing by zero.
    if (m_CaretBlinkRate <= 0.0F) {
        m_CaretVisible = true;
        return;
    }
    // One coroutine at a time: a second would toggle the same flag. CaretBlink clears the handle
    // when it ends.
    if (m_BlinkCoroutine == nullptr)
        m_BlinkCoroutine = ScriptBehaviour(this).StartCoroutine(IEnumerator(CaretBlink(this).ToManagedObject()));
}

Orvex::ManagedCoroutine InputField::CaretBlink(InputField* self) {
    self->m_CaretVisible = true;
    co_yield nullptr;
    // Ends by itself when the field is destroyed, the edit is over or the rate drops to 0.
    while (ScriptBehaviour(self) && self->m_AllowInput && self->m_CaretBlinkRate > 0.0F) {
        const float period = 1.0F / self->m_CaretBlinkRate;
        // Visible in the first half of each period. With a rate of 2 the period is 0.5 seconds:
        // 0.6 seconds after the start the remainder is 0.1, below 0.25, so the caret shows.
        const bool visible = std::fmod(Time::unscaledTime() - self->m_BlinkStartTime, period) < period / 2.0F;
        if (self->m_CaretVisible != visible) {
            self->m_CaretVisible = visible;
            // The mesh is rebuilt only when the visibility flips, not in every frame.
            self->UpdateGeometry();
        }
        co_yield nullptr;
    }
    self->m_BlinkCoroutine = nullptr;
}

void InputField::SelectAll() {
    // The fixed end goes to the end of the text and the moving end to 0. As UpdateLabel scrolls to
    // the moving end, a long text shows its beginning.
    caretPositionInternal(LengthOf(text()));
    caretSelectPositionInternal(0);
}

void InputField::MoveTextStart(bool shift) {
    // With shift only the moving end goes to the start, which extends the selection; without it
    // both ends go there.
    if (shift) {
        caretSelectPositionInternal(0);
    } else {
        caretPositionInternal(0);
        caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift) {
    // The end is read once for both cases; through text() it includes what an open keyboard holds.
    const int32_t end = LengthOf(text());
    if (shift) {
        caretSelectPositionInternal(end);
    } else {
        caretPositionInternal(end);
        caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
}

namespace {

// Moves the selection's moving end, or both ends, to the target.
void MoveTo(InputField* field, int32_t target, bool shift) {
    field->caretSelectPositionInternal(target);
    if (!shift)
        field->caretPositionInternal(field->caretSelectPositionInternal());
}

void Collapse(InputField* field, int32_t to) {
    field->caretPositionInternal(to);
    field->caretSelectPositionInternal(to);
}

} // namespace

void InputField::MoveLeft(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        // Without shift, a selection collapses to its left edge and no further step is made: in
        // "hello" selected from 1 to 4 both ends go to 1.
        Collapse(this, std::min(caretPositionInternal(), caretSelectPositionInternal()));
        return;
    }
    // The step starts from the moving end, so holding shift extends or shrinks the selection. A
    // result of -1 is brought back to 0 by the setter.
    MoveTo(this, ctrl ? FindtPrevWordBegin() : caretSelectPositionInternal() - 1, shift);
}

void InputField::MoveRight(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        // The counterpart of MoveLeft: the selection from 1 to 4 collapses to 4.
        Collapse(this, std::max(caretPositionInternal(), caretSelectPositionInternal()));
        return;
    }
    MoveTo(this, ctrl ? FindtNextWordBegin() : caretSelectPositionInternal() + 1, shift);
}

void InputField::MoveUp(bool shift, bool goToFirstChar) {
    // Here the collapse is not the whole move: the line step that follows starts from the
    // selection's upper edge.
    if (hasSelection() && !shift)
        Collapse(this, std::min(caretPositionInternal(), caretSelectPositionInternal()));
    // A single-line field has no line above, so the caret jumps to the start of the text.
    MoveTo(this, multiLine() ? LineUpCharacterPosition(caretSelectPositionInternal(), goToFirstChar) : 0, shift);
}

void InputField::MoveDown(bool shift, bool goToLastChar) {
    // The line step then starts from the lower edge of the selection. In a single-line field the
    // target is the end of the text.
    if (hasSelection() && !shift)
        Collapse(this, std::max(caretPositionInternal(), caretSelectPositionInternal()));
    MoveTo(this,
           multiLine() ? LineDownCharacterPosition(caretSelectPositionInternal(), goToLastChar) : LengthOf(text()),
           shift);
}

int32_t InputField::FindtNextWordBegin() {
    const Chars value = CharsOf(text());
    // Starts one character further on, so a separator right at the caret is passed over. In "hello
    // world" from 0 the space at 5 gives 6; from 6 no separator follows and the result is 11, the
    // end.
    const int32_t from = caretSelectPositionInternal() + 1;
    if (from >= static_cast<int32_t>(value.size()))
        return static_cast<int32_t>(value.size());
    const size_t found = value.find_first_of(kSeparators, static_cast<size_t>(from));
    return found == Chars::npos ? static_cast<int32_t>(value.size()) : static_cast<int32_t>(found) + 1;
}

int32_t InputField::FindtPrevWordBegin() {
    const Chars value = CharsOf(text());
    // Two back, so the separator directly in front of a word does not stop the search at that
    // word's own start. In "hello world" from 11 the space at 5 gives 6; from 6 the search begins
    // at 4, finds nothing and gives 0.
    const int32_t from = caretSelectPositionInternal() - 2;
    if (from < 0)
        return 0;
    const size_t found =
        value.find_last_of(kSeparators, static_cast<size_t>(std::min(from, static_cast<int32_t>(value.size()) - 1)));
    return found == Chars::npos ? 0 : static_cast<int32_t>(found) + 1;
}

namespace {

int32_t LineCount(TextGenerator gen) {
    return gen.lineCount();
}

// An index past the generator's records reads as an empty record, never beyond the list.
template <typename T>
T RecordAt(Orvex::ManagedList* list, int32_t index) {
    const auto items = EventSystems::ValueList<T>::Items(static_cast<Game::ListOf<T>*>(list));
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : T{};
}

UILineInfo LineAt(TextGenerator gen, int32_t line) {
    return RecordAt<UILineInfo>(gen.lines(), line);
}

UICharInfo CharAt(TextGenerator gen, int32_t index) {
    return RecordAt<UICharInfo>(gen.characters(), index);
}

} // namespace

int32_t InputField::DetermineCharacterLine(int32_t charPos, TextGenerator generator) {
    if (!multiLine())
        return 0;
    const int32_t count = LineCount(generator);
    for (int32_t i = 0; i < count - 1; ++i) {
        if (LineAt(generator, i + 1).startCharIdx > charPos)
            return i;
    }
    // A multi-line layout without lines gives -1, which callers have to expect.
    return count - 1;
}

int32_t InputField::GetLineStartPosition(TextGenerator gen, int32_t line) {
    line = std::clamp(line, 0, LineCount(gen) - 1);
    return LineAt(gen, line).startCharIdx;
}

int32_t InputField::GetLineEndPosition(TextGenerator gen, int32_t line) {
    line = std::max(line, 0);
    if (line + 1 < LineCount(gen))
        return LineAt(gen, line + 1).startCharIdx;
    return gen.characterCountVisible();
}

int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar) {
    const TextGenerator gen = cachedInputTextGenerator();
    if (originalPos >= gen.characterCountVisible())
        return 0;
    const float x = CharAt(gen, originalPos).cursorPos.x;
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    if (originLine - 1 < 0)
        return goToFirstChar ? 0 : originalPos;
    // One before the start of the caret's own line, the last position that still belongs to the
    // line above.
    const int32_t endCharIdx = LineAt(gen, originLine).startCharIdx - 1;
    for (int32_t i = LineAt(gen, originLine - 1).startCharIdx; i < endCharIdx; ++i) {
        // Takes the first character at or right of the old x. With x 30 and characters at 0, 12,
        // 24 and 36 it is the one at 36; a shorter line gives its last position.
        if (CharAt(gen, i).cursorPos.x >= x)
            return i;
    }
    return endCharIdx;
}

int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar) {
    const TextGenerator gen = cachedInputTextGenerator();
    if (originalPos >= gen.characterCountVisible())
        return LengthOf(text());
    const float x = CharAt(gen, originalPos).cursorPos.x;
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    // On the last line the caret goes to the end of the text, or stays where it is when
    // goToLastChar is false.
    if (originLine + 1 >= LineCount(gen))
        return goToLastChar ? LengthOf(text()) : originalPos;
    const int32_t endCharIdx = GetLineEndPosition(gen, originLine + 1);
    for (int32_t i = LineAt(gen, originLine + 1).startCharIdx; i < endCharIdx; ++i) {
        // The same search as in LineUpCharacterPosition, but in the line below.
        if (CharAt(gen, i).cursorPos.x >= x)
            return i;
    }
    return endCharIdx;
}

// Moves the shown range so that it holds the caret. drawStart and drawEnd come in with the
// previous range, which is kept as far as possible so that the text does not jump while the caret
// moves inside it.
void InputField::SetDrawRangeToContainCaretPosition(TextGenerator gen, int32_t caretPos, int32_t& drawStart,
                                                    int32_t& drawEnd) {
    const Orvex::RectLayout extents = gen.rectExtents();
    const int32_t visible = gen.characterCountVisible();
    if (!multiLine()) {
        float width = extents.width;
        // The caret lies before the old end. The start moves only when the caret is left of it,
        // then characters are added until the width is used up. With width 100, characters of 30
        // and start 2, the range ends at 5.
        if (caretPos < drawEnd) {
            if (caretPos < drawStart)
                drawStart = caretPos;
            drawEnd = visible;
            for (int32_t i = drawStart; i < visible; ++i) {
                width -= CharAt(gen, i).charWidth;
                if (width < 0.0F) {
                    drawEnd = i;
                    break;
                }
            }
            return;
        }
        // The caret is at or past the old end, so the range ends at the caret and is filled
        // backwards. With width 100, characters of 30 and the caret at 10, the range is 7 to 10.
        drawEnd = std::min(caretPos, visible);
        drawStart = 0;
        for (int32_t i = drawEnd; i > 0; --i) {
            width -= CharAt(gen, i - 1).charWidth;
            if (width < 0.0F) {
                drawStart = i;
                break;
            }
        }
        return;
    }
    // Line heights are whole numbers, so the fraction of the available height is dropped.
    int32_t height = static_cast<int32_t>(extents.height);
    const int32_t count = LineCount(gen);
    if (drawEnd <= caretPos) {
        const int32_t caretLine = DetermineCharacterLine(caretPos, gen);
        drawEnd = GetLineEndPosition(gen, caretLine);
        for (int32_t i = caretLine; i >= 0 && i < count; --i) {
            height -= LineAt(gen, i).height;
            if (height < 0)
                break;
            drawStart = GetLineStartPosition(gen, i);
        }
        return;
    }
    // The caret is above the range, so its line becomes the first one shown.
    if (drawStart > caretPos)
        drawStart = GetLineStartPosition(gen, DetermineCharacterLine(caretPos, gen));
    int32_t startLine = DetermineCharacterLine(drawStart, gen);
    int32_t endLine = startLine;
    drawEnd = GetLineEndPosition(gen, endLine);
    height -= LineAt(gen, endLine).height;
    // Fills the remaining height, first with lines below and, once the last line is reached, with
    // lines above. Without the second part, text removed at the end would leave empty space below
    // although earlier lines could fill it.
    for (;;) {
        if (endLine < count - 1) {
            const int32_t next = LineAt(gen, endLine + 1).height;
            if (height < next)
                break;
            ++endLine;
            drawEnd = GetLineEndPosition(gen, endLine);
            height -= next;
        } else if (startLine > 0) {
            const int32_t previous = LineAt(gen, startLine - 1).height;
            if (height < previous)
                break;
            --startLine;
            drawStart = GetLineStartPosition(gen, startLine);
            height -= previous;
        } else {
            break;
        }
    }
}

void InputField::UpdateLabel() {
    // m_PreventFontCallback is set around Populate below: a dirty callback raised while the text
    // is laid out would otherwise enter this method again.
    if (m_TextComponent == nullptr || !m_TextComponent->font() || m_PreventFontCallback)
        return;
    const Chars composition = CharsOf(Input::compositionString());
    Chars fullText = CharsOf(text());
    if (!composition.empty()) {
        const size_t at = static_cast<size_t>(std::clamp(m_CaretPosition, 0, static_cast<int32_t>(fullText.size())));
        // The unfinished input-method string is shown at the caret but not stored: "ab" with the
        // caret at 1 and "x" being composed displays "axb".
        fullText = fullText.substr(0, at) + composition + fullText.substr(at);
    }
    // One mask character for each UTF-16 unit keeps the positions of the masked string equal to
    // those in the real text, so caret and selection need no translation.
    Chars processed = inputType() == InputType::Password ? Chars(fullText.size(), m_AsteriskChar) : fullText;
    // An unfinished composition already hides the placeholder, since fullText includes it.
    if (ScriptBehaviour(m_Placeholder))
        ScriptBehaviour(m_Placeholder).enabled(fullText.empty());
    // A field that is not being edited shows its text from the beginning, wherever it was scrolled
    // to.
    if (!m_AllowInput) {
        m_DrawStart = 0;
        m_DrawEnd = LengthOf(m_Text);
    }
    if (!fullText.empty()) {
        const Orvex::RectLayout r = m_TextComponent->rectTransform().rect();
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings({r.width, r.height});
        // Characters outside the rect are laid out as well; without their widths and lines the
        // range could not be scrolled to them.
        settings.generateOutOfBounds = true;
        m_PreventFontCallback = true;
        cachedInputTextGenerator().Populate(Managed(processed), settings);
        m_PreventFontCallback = false;
        // Follows the moving end of the selection, so extending a selection scrolls the text
        // along.
        SetDrawRangeToContainCaretPosition(cachedInputTextGenerator(), caretSelectPositionInternal(), m_DrawStart,
                                           m_DrawEnd);
        // The range comes from a layout of the shown string, which may hold fewer characters than
        // the ends claim: it is brought inside before the part is cut out.
        const int32_t length = static_cast<int32_t>(processed.size());
        const int32_t start = std::clamp(m_DrawStart, 0, length);
        const int32_t end = std::clamp(std::min(m_DrawEnd, length), start, length);
        processed = processed.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        SetCaretVisible();
    }
    m_TextComponent->text(Managed(processed));
    // The caret mesh depends on the shown range, so it is rebuilt even when the text itself stayed
    // the same.
    MarkGeometryAsDirty();
}

Orvex::Vector2Layout InputField::ScreenToLocal(Orvex::Vector2Layout screen) {
    const Canvas canvas = m_TextComponent->canvas();
    if (!canvas)
        return screen;
    const Transform shown = m_TextComponent->rectTransform();
    // On an overlay canvas screen points serve as world points, so no camera is needed.
    if (canvas.renderMode() == RenderMode::ScreenSpaceOverlay) {
        const Vector3 local = shown.InverseTransformPoint(Vector3{screen.x, screen.y, 0.0F});
        return {local.x, local.y};
    }
    const Camera camera = canvas.worldCamera();
    if (!camera)
        return {0.0F, 0.0F};
    // Otherwise the point becomes a ray from the canvas's camera, and the place where it meets the
    // plane of the text is taken. This also holds for text that is turned in space.
    const Ray ray = camera.ScreenPointToRay(Vector3{screen.x, screen.y, 0.0F});
    float distance = 0.0F;
    Plane(shown.forward(), shown.position()).Raycast(ray, distance);
    const Vector3 local = shown.InverseTransformPoint(ray.GetPoint(distance));
    return {local.x, local.y};
}

int32_t InputField::GetUnclampedCharacterLineFromPosition(Orvex::Vector2Layout pos, TextGenerator generator) {
    if (!multiLine())
        return 0;
    const Orvex::RectLayout r = m_TextComponent->rectTransform().rect();
    float top = r.y + r.height;
    // Above the rect gives -1 and below the last line gives the line count;
    // GetCharacterIndexFromPosition turns these into the first and the last position.
    if (pos.y > top)
        return -1;
    const int32_t count = LineCount(generator);
    for (int32_t i = 0; i < count; ++i) {
        const float lineHeight = static_cast<float>(LineAt(generator, i).height) / m_TextComponent->pixelsPerUnit();
        if (pos.y <= top && pos.y > top - lineHeight)
            return i;
        top -= lineHeight;
    }
    return count;
}

int32_t InputField::GetCharacterIndexFromPosition(Orvex::Vector2Layout pos) {
    // This is the layout of the shown part, so the result counts from m_DrawStart and the callers
    // add that.
    const TextGenerator gen = m_TextComponent->cachedTextGenerator();
    if (LineCount(gen) == 0)
        return 0;
    const int32_t line = GetUnclampedCharacterLineFromPosition(pos, gen);
    if (line < 0)
        return 0;
    const int32_t visible = gen.characterCountVisible();
    if (line >= LineCount(gen))
        return visible;
    const float ppu = m_TextComponent->pixelsPerUnit();
    const int32_t start = LineAt(gen, line).startCharIdx;
    const int32_t end = GetLineEndPosition(gen, line);
    for (int32_t i = start; i < end && i < visible; ++i) {
        const UICharInfo info = CharAt(gen, i);
        const float cursorX = info.cursorPos.x / ppu;
        const float distToCharStart = pos.x - cursorX;
        const float distToCharEnd = cursorX + info.charWidth / ppu - pos.x;
        // Picks the nearer side of a character. For one reaching from 10 to 20, x 13 puts the
        // caret before it; x 17 fails the test, and the next character, whose start is then
        // closer, is returned.
        if (distToCharStart < distToCharEnd)
            return i;
    }
    return end;
}

void InputField::OnBeginDrag(PointerEventData* eventData) {
    // Only sets the flag that keeps MouseDragOutsideRect running; the selection itself moves in
    // OnDrag.
    if (MayDrag(eventData))
        m_UpdateDrag = true;
}

void InputField::OnEndDrag(PointerEventData* eventData) {
    if (MayDrag(eventData))
        m_UpdateDrag = false;
}

void InputField::OnDrag(PointerEventData* eventData) {
    if (!MayDrag(eventData))
        return;
    const RectTransform shown = m_TextComponent->rectTransform();
    Orvex::Vector2Layout local{};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(shown, eventData->position, eventData->pressEventCamera(),
                                                             local);
    // Only the moving end follows the pointer; the other stays where the press put it, and the
    // text between them is selected.
    caretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds =
        !RectTransformUtility::RectangleContainsScreenPoint(shown, eventData->position, eventData->pressEventCamera());
    // Drag events come only while the pointer moves, so a pointer resting outside the rect needs
    // the coroutine to keep scrolling. The handle keeps a second one from starting and doubling
    // the speed.
    if (m_DragPositionOutOfBounds && m_DragCoroutine == nullptr)
        m_DragCoroutine =
            ScriptBehaviour(this).StartCoroutine(IEnumerator(MouseDragOutsideRect(this, eventData).ToManagedObject()));
    eventData->Use();
}

Orvex::ManagedCoroutine InputField::MouseDragOutsideRect(InputField* self, PointerEventData* eventData) {
    constexpr float kHScrollSpeed = 0.05F;
    constexpr float kVScrollSpeed = 0.1F;
    // Stops once the field is destroyed, the drag ends or OnDrag finds the pointer back inside the
    // rect.
    while (ScriptBehaviour(self) && self->m_UpdateDrag && self->m_DragPositionOutOfBounds) {
        const RectTransform shown = self->m_TextComponent->rectTransform();
        Orvex::Vector2Layout local{};
        // The pointer position is converted anew in each step, because the scrolling direction
        // depends on which side it is now.
        RectTransformUtility::ScreenPointToLocalPointInRectangle(shown, eventData->position,
                                                                 eventData->pressEventCamera(), local);
        const Orvex::RectLayout r = shown.rect();
        if (self->multiLine()) {
            if (local.y > r.y + r.height)
                self->MoveUp(true, true);
            else if (local.y < r.y)
                self->MoveDown(true, true);
        } else {
            if (local.x < r.x)
                self->MoveLeft(true, false);
            else if (local.x > r.x + r.width)
                self->MoveRight(true, false);
        }
        // Moves the shown range after the selection end, which is what makes the text scroll.
        self->UpdateLabel();
        // Waits 0.1 seconds per line or 0.05 per character, so at most about 10 lines or 20
        // characters a second.
        co_yield WaitForSeconds(self->multiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
    self->m_DragCoroutine = nullptr;
}

void InputField::CreateCaretObject() {
    const GameObject self = ScriptBehaviour(this).gameObject();
    const GameObject caret(String(ToUTF8(self.name()) + " Input Caret"));
    // The caret object is made at run time and must not end up in a saved scene, where it would
    // remain beside the one made on the next run.
    caret.hideFlags(HideFlags::DontSave);
    // As a sibling of the text it shares the parent, so the rect values copied by
    // AssignPositioningIfNeeded mean the same place for both.
    caret.transform().SetParent(m_TextComponent->transform().parent());
    caret.layer(self.layer());
    caretRectTrans = caret.AddComponent<RectTransform>();
    m_CachedInputRenderer = caret.AddComponent<CanvasRenderer>();
    m_CachedInputRenderer.SetMaterial(Graphic::defaultGraphicMaterial(), Texture());
    // Keeps a layout group on the shared parent from giving the caret a place of its own.
    caret.AddComponent<LayoutElement>()->ignoreLayout(true);
    // Has to come after caretRectTrans is set, as the method returns without it.
    AssignPositioningIfNeeded();
}

void InputField::UpdateGeometry() {
    if (!shouldHideMobileInput())
        return;
    // The caret object is made at the first rebuild that needs it; without a text component there
    // is no place for it.
    if (!m_CachedInputRenderer && m_TextComponent != nullptr)
        CreateCaretObject();
    if (!m_CachedInputRenderer)
        return;
    OnFillVBO(m_Vbo);
    using Vertices = EventSystems::ValueList<UIVertex>;
    const int32_t count = static_cast<int32_t>(Vertices::Items(m_Vbo).size());
    // The count is passed separately because a list's array can be longer than the number of items
    // in use. A count of 0 clears the mesh, which is how caret and highlight disappear.
    m_CachedInputRenderer.SetVertices(count > 0 ? m_Vbo->m_Items : nullptr, count);
    // The list is used again for each rebuild; leftovers would be drawn along with the next caret.
    Vertices::Clear(m_Vbo);
}

void InputField::AssignPositioningIfNeeded() {
    if (m_TextComponent == nullptr || !caretRectTrans)
        return;
    const RectTransform from = m_TextComponent->rectTransform();
    const RectTransform to = caretRectTrans;
    // Compares first and writes only on a difference, so an unchanged caret does not cause
    // needless transform and layout updates.
    const bool differs = to.localPosition() != from.localPosition() || to.localRotation() != from.localRotation() ||
                         to.localScale() != from.localScale() || Vector2(to.anchorMin()) != Vector2(from.anchorMin()) ||
                         Vector2(to.anchorMax()) != Vector2(from.anchorMax()) ||
                         Vector2(to.anchoredPosition()) != Vector2(from.anchoredPosition()) ||
                         Vector2(to.sizeDelta()) != Vector2(from.sizeDelta()) || Vector2(to.pivot()) != Vector2(from.pivot());
    if (!differs)
        return;
    to.localPosition(from.localPosition());
    to.localRotation(from.localRotation());
    to.localScale(from.localScale());
    to.anchorMin(from.anchorMin());
    to.anchorMax(from.anchorMax());
    // Set after the anchors, since it is measured from them.
    to.anchoredPosition(from.anchoredPosition());
    to.sizeDelta(from.sizeDelta());
    to.pivot(from.pivot());
}

// Fills in either the caret or the highlight, never both; outside an edit the list stays empty.
void InputField::OnFillVBO(VertexList* vbo) {
    if (!m_AllowInput)
        return;
    const Orvex::RectLayout r = m_TextComponent->rectTransform().rect();
    const Orvex::Vector2Layout pivot = Text::GetTextAnchorPivot(m_TextComponent->alignment());
    const Orvex::Vector2Layout reference{r.x + (r.width) * pivot.x, r.y + r.height * pivot.y};
    const Orvex::Vector2Layout adjusted = m_TextComponent->PixelAdjustPoint(reference);
    // Collects how far the text is shifted to lie on whole pixels, so that caret and highlight can
    // be shifted the same way and do not sit beside the glyphs.
    Orvex::Vector2Layout offset{adjusted.x - reference.x + r.width * pivot.x,
                                adjusted.y - reference.y + r.height * pivot.y};
    // Leaves the distance to the nearest whole number, from -0.5 to below 0.5: 3.3 becomes 0.3 and
    // 3.7 becomes -0.3.
    offset.x -= std::floor(offset.x + 0.5F);
    offset.y -= std::floor(offset.y + 0.5F);
    if (!hasSelection())
        GenerateCursor(vbo, offset);
    else
        GenerateHightlight(vbo, offset);
}

void InputField::CreateCursorVerts() {
    // Four vertices kept for all later carets; GenerateCursor rewrites only their positions.
    m_CursorVerts = static_cast<Game::ArrayOf<UIVertex>*>(
        Orvex::ManagedHeap::NewArray(Game::ManagedClassFor<UIVertex>(), 4));
    UIVertex vertex = m_TextComponent->ColoredVertex();
    vertex.uv0 = {0.0F, 0.0F};
    for (UIVertex& v : *m_CursorVerts)
        v = vertex;
}

namespace {

// The text's size for one line: its font size, or the size best fit chose, in canvas units.
float LineSize(Text* shown) {
    if (shown->resizeTextForBestFit())
        return static_cast<float>(shown->cachedTextGenerator().fontSizeUsedForBestFit()) / shown->pixelsPerUnit();
    return static_cast<float>(shown->fontSize());
}

} // namespace

void InputField::GenerateCursor(VertexList* vbo, Orvex::Vector2Layout roundingOffset) {
    // In the dark half of the blink no vertices are added, so the rebuilt mesh is empty.
    if (!m_CaretVisible)
        return;
    if (m_CursorVerts == nullptr)
        CreateCursorVerts();
    const float width = 1.0F;
    const float height = LineSize(m_TextComponent);
    // Converts the position in the full text to one in the shown part: the caret at 10 with
    // m_DrawStart 7 is at 3.
    const int32_t adjustedPos = std::max(0, caretPositionInternal() - m_DrawStart);
    const TextGenerator gen = m_TextComponent->cachedTextGenerator();
    Orvex::Vector2Layout startPosition{0.0F, 0.0F};
    if (adjustedPos == 0 || adjustedPos <= gen.characterCountVisible()) {
        const UICharInfo info = CharAt(gen, adjustedPos);
        startPosition = {info.cursorPos.x / m_TextComponent->pixelsPerUnit(), info.cursorPos.y};
    }
    const Orvex::RectLayout r = m_TextComponent->rectTransform().rect();
    // Keeps a caret behind the last shown character from standing outside the rect.
    startPosition.x = std::min(startPosition.x, r.x + r.width);
    UIVertex* verts = m_CursorVerts->begin();
    // Corners in the order lower left, lower right, upper right, upper left. The cursor position
    // is the top of the line, so the caret hangs down from it.
    verts[0].position = {startPosition.x, startPosition.y - height, 0.0F};
    verts[1].position = {startPosition.x + width, startPosition.y - height, 0.0F};
    verts[2].position = {startPosition.x + width, startPosition.y, 0.0F};
    verts[3].position = {startPosition.x, startPosition.y, 0.0F};
    const bool shift = Vector2(roundingOffset) != Vector2(0.0F, 0.0F);
    for (int32_t i = 0; i < 4; ++i) {
        UIVertex v = verts[i];
        if (shift) {
            v.position.x += roundingOffset.x;
            v.position.y += roundingOffset.y;
        }
        EventSystems::ValueList<UIVertex>::Add(vbo, v);
    }
    Input::compositionCursorPos(
        Vector2(startPosition.x, static_cast<float>(Screen::height()) - startPosition.y));
}

void InputField::GenerateHightlight(VertexList* vbo, Orvex::Vector2Layout roundingOffset) {
    int32_t startChar = std::max(0, caretPositionInternal() - m_DrawStart);
    int32_t endChar = std::max(0, caretSelectPositionInternal() - m_DrawStart);
    // The moving end may lie before the fixed one when the selection was made backwards.
    if (startChar > endChar)
        std::swap(startChar, endChar);
    // From here on endChar is the last selected character itself: a selection from 2 to 5 covers
    // characters 2, 3 and 4.
    endChar -= 1;
    const TextGenerator gen = m_TextComponent->cachedTextGenerator();
    int32_t currentLineIndex = DetermineCharacterLine(startChar, gen);
    float height = LineSize(m_TextComponent);
    const TextGenerator input = cachedInputTextGenerator();
    // The height starts as the font size; a line of the full layout gives the real line height,
    // and with best fit the size chosen there replaces both.
    if (LineCount(input) > 0)
        height = static_cast<float>(LineAt(input, 0).height);
    if (m_TextComponent->resizeTextForBestFit())
        height = static_cast<float>(input.fontSizeUsedForBestFit());
    int32_t nextLineStartIdx = GetLineEndPosition(gen, currentLineIndex);
    UIVertex vert = m_TextComponent->ColoredVertex();
    vert.uv0 = {0.0F, 0.0F};
    // Adding 0.5 before the cast rounds to the nearest byte; without it a product slightly below
    // 168 would become 167.
    vert.color = Orvex::Color32Layout{static_cast<uint8_t>(m_SelectionColor.r * 255.0F + 0.5F),
                                      static_cast<uint8_t>(m_SelectionColor.g * 255.0F + 0.5F),
                                      static_cast<uint8_t>(m_SelectionColor.b * 255.0F + 0.5F),
                                      static_cast<uint8_t>(m_SelectionColor.a * 255.0F + 0.5F)};
    const float ppu = m_TextComponent->pixelsPerUnit();
    const Orvex::RectLayout r = m_TextComponent->rectTransform().rect();
    const int32_t visible = gen.characterCountVisible();
    for (int32_t currentChar = startChar; currentChar <= endChar && currentChar < visible; ++currentChar) {
        // One quad per line, closed at the line's last character or at the end of the selection.
        // With line starts 0 and 6 and characters 3 to 8 selected, the quads cover 3 to 5 and 6 to
        // 8.
        if (currentChar + 1 != nextLineStartIdx && currentChar != endChar)
            continue;
        const UICharInfo startInfo = CharAt(gen, startChar);
        const UICharInfo endInfo = CharAt(gen, currentChar);
        const Orvex::Vector2Layout start{startInfo.cursorPos.x / ppu, startInfo.cursorPos.y};
        Orvex::Vector2Layout end{(endInfo.cursorPos.x + endInfo.charWidth) / ppu, start.y - height / ppu};
        // A line's last character can report an end outside the rect; the highlight then reaches
        // to the right edge.
        if (end.x > r.x + r.width || end.x < r.x)
            end.x = r.x + r.width;
        const auto add = [&](float x, float y) {
            vert.position = {x + roundingOffset.x, y + roundingOffset.y, 0.0F};
            EventSystems::ValueList<UIVertex>::Add(vbo, vert);
        };
        add(start.x, end.y);
        add(end.x, end.y);
        add(end.x, start.y);
        add(start.x, start.y);
        // The next quad starts at the first character of the following line, and the line end is
        // moved on to match.
        startChar = currentChar + 1;
        ++currentLineIndex;
        nextLineStartIdx = GetLineEndPosition(gen, currentLineIndex);
    }
}

void DefineInputField(Orvex::ManagedImage& image) {
    using T = InputField;
    Orvex::ManagedClass* string = Game::ManagedClassFor<Orvex::ManagedString*>();
    // Both event classes derive from the generic event closed over string, so listeners receive
    // the text as their argument.
    const auto stringEvent = [&image, string](const char* name) {
        return image.DefineClass<Orvex::OrvexEventLayout>(
            kUINamespace, name, Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(string),
            Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    };
    // Construct allocates the two events from these classes, so they are set before any field can
    // be constructed.
    Orvex::ManagedTypeArgument<T::SubmitEvent>::s_Class = stringEvent("InputField/SubmitEvent");
    Orvex::ManagedTypeArgument<T::OnChangeEvent>::s_Class = stringEvent("InputField/OnChangeEvent");
    Game::DefineDelegate<T::OnValidateInput>(image, kUINamespace, "InputField/OnValidateInput");
    using EventSystems::IBeginDragHandler;
    using EventSystems::IDragHandler;
    using EventSystems::IEndDragHandler;
    using EventSystems::IPointerClickHandler;
    using EventSystems::ISubmitHandler;
    using EventSystems::IUpdateSelectedHandler;
    // SerializedField entries are saved with the component; plain Field entries hold state of a
    // running edit that starts afresh. The event saved as m_EndEdit also loads from two older
    // keys. The casts pick one of the overloads that share a name, such as the two Append methods.
    Game::DefineClass<T, Selectable>(image, kUINamespace, "InputField")
        .Attribute(AddComponentMenu(String("UI/Input Field"), 31))
        .Implements<IUpdateSelectedHandler>()
        .Implements<IPointerClickHandler>()
        .Implements<ISubmitHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IDragHandler>()
        .Implements<IEndDragHandler>()
        .SerializedField<&T::m_TextComponent>("m_TextComponent")
        .FormerlySerializedAs("text")
        .SerializedField<&T::m_Placeholder>("m_Placeholder")
        .SerializedField<&T::m_ContentType>("m_ContentType")
        .SerializedField<&T::m_InputType>("m_InputType")
        .FormerlySerializedAs("inputType")
        .SerializedField<&T::m_AsteriskChar>("m_AsteriskChar")
        .FormerlySerializedAs("asteriskChar")
        .SerializedField<&T::m_KeyboardType>("m_KeyboardType")
        .FormerlySerializedAs("keyboardType")
        .SerializedField<&T::m_LineType>("m_LineType")
        .SerializedField<&T::m_HideMobileInput>("m_HideMobileInput")
        .FormerlySerializedAs("hideMobileInput")
        .SerializedField<&T::m_CharacterValidation>("m_CharacterValidation")
        .FormerlySerializedAs("validation")
        .SerializedField<&T::m_CharacterLimit>("m_CharacterLimit")
        .FormerlySerializedAs("characterLimit")
        .SerializedField<&T::m_EndEdit>("m_EndEdit")
        .FormerlySerializedAs("m_OnSubmit")
        .FormerlySerializedAs("onSubmit")
        .SerializedField<&T::m_OnValueChange>("m_OnValueChange")
        .FormerlySerializedAs("onValueChange")
        .SerializedField<&T::m_OnValidateInput>("m_OnValidateInput")
        .FormerlySerializedAs("onValidateInput")
        .SerializedField<&T::m_SelectionColor>("m_SelectionColor")
        .FormerlySerializedAs("selectionColor")
        .SerializedField<&T::m_Text>("m_Text")
        .FormerlySerializedAs("mValue")
        .SerializedField<&T::m_CaretBlinkRate>("m_CaretBlinkRate")
        .Field<&T::m_CaretPosition>("m_CaretPosition")
        .Field<&T::m_CaretSelectPosition>("m_CaretSelectPosition")
        .Field<&T::m_InputTextCache>("m_InputTextCache")
        .Field<&T::m_PreventFontCallback>("m_PreventFontCallback")
        .Field<&T::m_AllowInput>("m_AllowInput")
        .Field<&T::m_ShouldActivateNextUpdate>("m_ShouldActivateNextUpdate")
        .Field<&T::m_CaretVisible>("m_CaretVisible")
        .Field<&T::m_BlinkStartTime>("m_BlinkStartTime")
        .Field<&T::m_DrawStart>("m_DrawStart")
        .Field<&T::m_DrawEnd>("m_DrawEnd")
        .Field<&T::m_OriginalText>("m_OriginalText")
        .Field<&T::m_WasCanceled>("m_WasCanceled")
        .Field<&T::m_HasDoneFocusTransition>("m_HasDoneFocusTransition")
        .Field<&T::m_ProcessingEvent>("m_ProcessingEvent")
        .Field<&T::caretRectTrans>("caretRectTrans")
        .Field<&T::m_CursorVerts>("m_CursorVerts")
        .Field<&T::m_CachedInputRenderer>("m_CachedInputRenderer")
        .Field<&T::m_Vbo>("m_Vbo")
        .Field<&T::m_UpdateDrag>("m_UpdateDrag")
        .Field<&T::m_DragPositionOutOfBounds>("m_DragPositionOutOfBounds")
        .Field<&T::m_BlinkCoroutine>("m_BlinkCoroutine")
        .Field<&T::m_DragCoroutine>("m_DragCoroutine")
        .Field<&T::m_MarkGeometryCallback>("m_MarkGeometryCallback")
        .Field<&T::m_UpdateLabelCallback>("m_UpdateLabelCallback")
        .Constructor<&T::Construct>()
        .Method<static_cast<Orvex::ManagedString* (T::*)()>(&T::text)>("get_text")
        .Method<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::text)>("set_text")
        .Method<&T::isFocused>("get_isFocused")
        .Method<&T::wasCanceled>("get_wasCanceled")
        .Method<&T::multiLine>("get_multiLine")
        .Method<static_cast<int32_t (T::*)()>(&T::characterLimit)>("get_characterLimit")
        .Method<static_cast<void (T::*)(int32_t)>(&T::characterLimit)>("set_characterLimit")
        .Method<static_cast<int32_t (T::*)()>(&T::caretPosition)>("get_caretPosition")
        .Method<static_cast<void (T::*)(int32_t)>(&T::caretPosition)>("set_caretPosition")
        .Method<&T::ActivateInputField>("ActivateInputField")
        .Method<&T::DeactivateInputField>("DeactivateInputField")
        .Method<&T::ProcessEvent>("ProcessEvent")
        .Method<&T::MoveTextStart>("MoveTextStart")
        .Method<&T::MoveTextEnd>("MoveTextEnd")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnPointerDown>("OnPointerDown")
        .Override<&T::OnSelect>("OnSelect")
        .Override<&T::OnDeselect>("OnDeselect")
        .Override<&T::DoStateTransition>("DoStateTransition")
        .Message<&T::LateUpdate>(Game::Messages::LateUpdate)
        .Virtual<&T::OnBeginDrag>("OnBeginDrag")
        .Virtual<&T::OnDrag>("OnDrag")
        .Virtual<&T::OnEndDrag>("OnEndDrag")
        .Virtual<&T::OnUpdateSelected>("OnUpdateSelected")
        .Virtual<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::Append)>("Append")
        .Virtual<static_cast<void (T::*)(char16_t)>(&T::Append)>("Append")
        .Virtual<&T::OnPointerClick>("OnPointerClick")
        .Virtual<&T::OnSubmit>("OnSubmit")
        .Method<&T::IsDestroyed>("IsDestroyed")
        .Method<&T::transform>("get_transform");
}

} // namespace OrvexEngine::UI
