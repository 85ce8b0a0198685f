// OrvexEngine/TextEditorClass.h
// OrvexEngine.TextEditor in the engine assembly: the script-side state of an editable text (its
// content, a cursor and a selection as UTF-16 indices, the style and rectangle it shows in and the
// scroll offset that keeps the cursor visible), and the copy buffer's way in and out.
#pragma once
#include "OrvexEngine/Interop/GUIStyleCalls.h"

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct TextEditorLayout : ManagedObject {
    int32_t pos;
    int32_t selectPos;
    GUIContentLayout* content;
    GUIStyleLayout* style;
    RectLayout position;
    bool multiline;
    bool hasHorizontalCursorPos;
    bool isPasswordField;
    bool m_HasFocus;
    Vector2Layout scrollOffset;
    bool m_TextHeightPotentiallyChanged;
    Vector2Layout graphicalCursorPos;
    int32_t m_iAltCursorPos;
};

// A null content or style raises the null-reference exception.
struct TextEditorMembers : TextEditorLayout {
    void Construct();
    void ClearCursorPos();
    // A single-line editor selects everything; a multiline one puts the cursor at the start.
    void OnFocus();
    void SelectAll();
    // False when nothing was selected; indices beyond a shrunken text come back to its end.
    bool DeleteSelection();
    // The cursor ends after the inserted text, with nothing selected.
    void ReplaceSelection(ManagedString* replace);
    // The horizontal test takes the outer width, the vertical one the inner height; only the
    // vertical offset is kept from going below 0.
    void UpdateScrollOffset();
    // Never from a password field, never an empty selection.
    void Copy();
    // False, changing nothing, when the copy buffer is empty.
    bool Paste();
};

// After the GUI style classes.
void DefineTextEditorClass(ManagedImage& image);

} // namespace Orvex
