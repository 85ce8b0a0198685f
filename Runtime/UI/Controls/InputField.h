// Runtime/UI/Controls/InputField.h
#pragma once
// The editable text control: typed characters, filtered by a content preset's validation, go into
// the value shown through a text component, through the platform's touch keyboard where there is
// one and by key events in place elsewhere; it keeps a selection with two ends, scrolls the shown
// part to the moving end and masks passwords.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/Event.h"
#include "OrvexEngine/Api/TouchScreenKeyboard.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Core/CanvasElement.h"
#include "Runtime/UI/Core/Graphic.h"

#include <cstdint>
#include <string>

namespace OrvexEngine {
class TextGenerator;
}

namespace OrvexEngine::UI {

struct Text;

struct InputField : Selectable {
    enum class ContentType : int32_t {
        Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password,
        Pin, Custom
    };
    enum class InputType : int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation : int32_t { None = 0, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class EditState : int32_t { Continue = 0, Finish = 1 };
    // Events of one string: when editing ends, and when the value changes.
    struct SubmitEvent : Orvex::OrvexEventLayout {};
    struct OnChangeEvent : Orvex::OrvexEventLayout {};
    // The character to insert for (text, index, added character); 0 refuses it.
    struct OnValidateInput : Game::Delegate<char16_t(Orvex::ManagedString*, int32_t, char16_t)> {};

    Text* m_TextComponent;
    Graphic* m_Placeholder;
    // The enumerations above, stored as their numbers.
    int32_t m_ContentType;
    int32_t m_InputType;
    char16_t m_AsteriskChar;
    int32_t m_KeyboardType;
    int32_t m_LineType;
    bool m_HideMobileInput;
    int32_t m_CharacterValidation;
    int32_t m_CharacterLimit;
    SubmitEvent* m_EndEdit;
    OnChangeEvent* m_OnValueChange;
    OnValidateInput* m_OnValidateInput;
    Orvex::ColorLayout m_SelectionColor;
    Orvex::ManagedString* m_Text;
    float m_CaretBlinkRate;
    int32_t m_CaretPosition;
    int32_t m_CaretSelectPosition;
    Orvex::ManagedObject* m_InputTextCache;
    bool m_PreventFontCallback;
    bool m_AllowInput;
    bool m_ShouldActivateNextUpdate;
    bool m_CaretVisible;
    float m_BlinkStartTime;
    int32_t m_DrawStart;
    int32_t m_DrawEnd;
    Orvex::ManagedString* m_OriginalText;
    bool m_WasCanceled;
    bool m_HasDoneFocusTransition;
    Event m_ProcessingEvent;
    RectTransform caretRectTrans;
    Game::ArrayOf<UIVertex>* m_CursorVerts;
    CanvasRenderer m_CachedInputRenderer;
    VertexList* m_Vbo;
    bool m_UpdateDrag;
    bool m_DragPositionOutOfBounds;
    // The running coroutines' handles, null while none runs.
    Orvex::ManagedObject* m_BlinkCoroutine;
    Orvex::ManagedObject* m_DragCoroutine;
    // The text component's dirty-vertices listeners, made once so that both can be taken off.
    Graphic::DirtyCallback* m_MarkGeometryCallback;
    Graphic::DirtyCallback* m_UpdateLabelCallback;

    // The platform the keyboard and key rules follow, in place of the running one; -1 lets the
    // running one count again.
    static void OverridePlatform(int32_t platform);
    // Forgets the shared keyboard and the platform override, so tests start without either.
    static void Reset();
    // The keyboard while this field is the one that opened it; none for every other field.
    TouchScreenKeyboard keyboard();

    void Construct();
    Text* textComponent() { return m_TextComponent; }
    void textComponent(Text* value) { m_TextComponent = value; }
    Graphic* placeholder() { return m_Placeholder; }
    void placeholder(Graphic* value) { m_Placeholder = value; }
    ContentType contentType() { return static_cast<ContentType>(m_ContentType); }
    void contentType(ContentType value);
    InputType inputType() { return static_cast<InputType>(m_InputType); }
    void inputType(InputType value);
    TouchScreenKeyboardType keyboardType() { return static_cast<TouchScreenKeyboardType>(m_KeyboardType); }
    void keyboardType(TouchScreenKeyboardType value);
    LineType lineType() { return static_cast<LineType>(m_LineType); }
    void lineType(LineType value);
    CharacterValidation characterValidation() { return static_cast<CharacterValidation>(m_CharacterValidation); }
    void characterValidation(CharacterValidation value);
    int32_t characterLimit() { return m_CharacterLimit; }
    void characterLimit(int32_t value) { m_CharacterLimit = value; }
    char16_t asteriskChar() { return m_AsteriskChar; }
    void asteriskChar(char16_t value) { m_AsteriskChar = value; }
    SubmitEvent* onEndEdit() { return m_EndEdit; }
    OnChangeEvent* onValueChange() { return m_OnValueChange; }
    void onValidateInput(OnValidateInput* value) { m_OnValidateInput = value; }
    float caretBlinkRate() { return m_CaretBlinkRate; }
    void caretBlinkRate(float value);
    bool isFocused() { return m_AllowInput; }
    bool wasCanceled() { return m_WasCanceled; }
    bool multiLine();
    bool shouldHideMobileInput();
    void shouldHideMobileInput(bool value) { m_HideMobileInput = value; }
    TextGenerator cachedInputTextGenerator();

    // The keyboard's text while this field's keyboard is open, else the stored value.
    Orvex::ManagedString* text();
    // Neither validated nor cut to the limit; both selection ends are brought within the new text.
    void text(Orvex::ManagedString* value);

    // The selection's ends, with the composition string typed at the caret counted in.
    int32_t caretPositionInternal();
    void caretPositionInternal(int32_t value);
    int32_t caretSelectPositionInternal();
    void caretSelectPositionInternal(int32_t value);
    bool hasSelection() { return caretPositionInternal() != caretSelectPositionInternal(); }
    int32_t caretPosition() { return caretSelectPositionInternal(); }
    void caretPosition(int32_t value);
    int32_t selectionAnchorPosition();
    void selectionAnchorPosition(int32_t value);
    int32_t selectionFocusPosition();
    void selectionFocusPosition(int32_t value);

    void ActivateInputField();
    void DeactivateInputField();
    void ProcessEvent(Event e) { KeyPressed(e); }
    EditState KeyPressed(Event evt);
    char16_t Validate(Orvex::ManagedString* text, int32_t pos, char16_t ch);
    void Append(Orvex::ManagedString* input);
    void Append(char16_t input);

    void SelectAll();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift, bool goToLastChar);
    int32_t FindtNextWordBegin();
    int32_t FindtPrevWordBegin();
    int32_t DetermineCharacterLine(int32_t charPos, TextGenerator generator);
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    static int32_t GetLineStartPosition(TextGenerator gen, int32_t line);
    static int32_t GetLineEndPosition(TextGenerator gen, int32_t line);
    void SetDrawRangeToContainCaretPosition(TextGenerator gen, int32_t caretPos, int32_t& drawStart,
                                            int32_t& drawEnd);
    void UpdateLabel();
    void MarkGeometryAsDirty();
    void SetCaretVisible();
    void SetCaretActive();

    // Screen points to characters of the shown part.
    Orvex::Vector2Layout ScreenToLocal(Orvex::Vector2Layout screen);
    int32_t GetUnclampedCharacterLineFromPosition(Orvex::Vector2Layout pos, TextGenerator generator);
    int32_t GetCharacterIndexFromPosition(Orvex::Vector2Layout pos);
    void OnBeginDrag(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void OnEndDrag(EventSystems::PointerEventData* eventData);

    // The caret or the selection, drawn on a caret object beside the text component.
    void UpdateGeometry();
    void AssignPositioningIfNeeded();
    void OnFillVBO(VertexList* vbo);

    void LateUpdate();
    void OnEnable();
    void OnDisable();
    void OnSelect(EventSystems::BaseEventData* eventData);
    void OnDeselect(EventSystems::BaseEventData* eventData);
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnSubmit(EventSystems::BaseEventData* eventData);
    void OnUpdateSelected(EventSystems::BaseEventData* eventData);
    void DoStateTransition(int32_t state, bool instant);
    void Rebuild(CanvasUpdate update);
    Transform transform();
    bool IsDestroyed();

private:
    void ApplyPreset();
    // The preset no longer describes the settings once one of them is set by hand.
    void SetToCustom();
    void SetToCustomIfContentTypeIsNot(ContentType a, ContentType b);
    void SendOnValueChanged();
    void SendOnSubmit();
    void ActivateInputFieldInternal();
    void Insert(char16_t c);
    void Delete();
    void Backspace();
    void ForwardSpace();
    // What the text shows and the keyboard reads: the value after a key or a keyboard change.
    void SetValue(const std::u16string& value);
    bool IsValidChar(char16_t c);
    void KeyboardUpdate();
    Orvex::ManagedString* GetSelectedString();
    // The value with every character of the keyboard's text in turn validated; false where a
    // line break of a field that submits on Return ended the editing.
    bool TakeKeyboardText(TouchScreenKeyboard board);
    // The left button of an active, interactable field with a text component, edited in place.
    bool MayDrag(EventSystems::PointerEventData* eventData);
    void CreateCaretObject();
    void CreateCursorVerts();
    void GenerateCursor(VertexList* vbo, Orvex::Vector2Layout roundingOffset);
    void GenerateHightlight(VertexList* vbo, Orvex::Vector2Layout roundingOffset);
    static Orvex::ManagedCoroutine CaretBlink(InputField* self);
    static Orvex::ManagedCoroutine MouseDragOutsideRect(InputField* self, EventSystems::PointerEventData* eventData);
};

void DefineInputField(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
