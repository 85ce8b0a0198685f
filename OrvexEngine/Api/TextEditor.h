// OrvexEngine/Api/TextEditor.h
#pragma once
// OrvexEngine.TextEditor for compiled game code: an editable text's cursor, selection and scroll
// offset, and the way into and out of the copy buffer (give it a content, focus it and copy, or
// paste and read the content's text).
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/TextEditorClass.h"

namespace OrvexEngine {

class TextEditor : public GUIHandle<TextEditor, Orvex::TextEditorMembers> {
public:
    static constexpr const char* kClassName = "TextEditor";
    using GUIHandle::GUIHandle;

    static TextEditor New() {
        TextEditor editor(NewLayout());
        EngineFrame<"TextEditor", ".ctor", 0> frame;
        editor.m_Layout->Construct();
        return editor;
    }

    // The fields scripts read and write.
    Orvex::TextEditorLayout& state() const { return *m_Layout; }
    GUIContent content() const {
        return GUIContent(static_cast<Orvex::GUIContentMembers*>(m_Layout->content));
    }
    void content(GUIContent value) const { m_Layout->content = value.GetLayout(); }

    void ClearCursorPos() const { Call<"ClearCursorPos">(&Orvex::TextEditorMembers::ClearCursorPos); }
    void OnFocus() const { Call<"OnFocus">(&Orvex::TextEditorMembers::OnFocus); }
    void SelectAll() const { Call<"SelectAll">(&Orvex::TextEditorMembers::SelectAll); }
    bool DeleteSelection() const {
        EngineFrame<"TextEditor", "DeleteSelection", 0> frame;
        return m_Layout->DeleteSelection();
    }
    void ReplaceSelection(String replace) const {
        EngineFrame<"TextEditor", "ReplaceSelection", 1> frame;
        m_Layout->ReplaceSelection(static_cast<Orvex::ManagedString*>(replace));
    }
    void UpdateScrollOffset() const {
        Call<"UpdateScrollOffset">(&Orvex::TextEditorMembers::UpdateScrollOffset);
    }
    void Copy() const { Call<"Copy">(&Orvex::TextEditorMembers::Copy); }
    bool Paste() const {
        EngineFrame<"TextEditor", "Paste", 0> frame;
        return m_Layout->Paste();
    }

private:
    template <FixedName Name>
    void Call(void (Orvex::TextEditorMembers::*operation)()) const {
        EngineFrame<"TextEditor", Name, 0> frame;
        (m_Layout->*operation)();
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(TextEditor, DeclaredInstance<".ctor", void() const, TextEditor>(),
                  Method<"ClearCursorPos">(&TextEditor::ClearCursorPos),
                  Method<"OnFocus">(&TextEditor::OnFocus), Method<"SelectAll">(&TextEditor::SelectAll),
                  Method<"DeleteSelection">(&TextEditor::DeleteSelection),
                  Method<"ReplaceSelection">(&TextEditor::ReplaceSelection),
                  Method<"UpdateScrollOffset">(&TextEditor::UpdateScrollOffset),
                  Method<"Copy">(&TextEditor::Copy), Method<"Paste">(&TextEditor::Paste))
