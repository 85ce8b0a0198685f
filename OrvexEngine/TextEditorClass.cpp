// OrvexEngine/TextEditorClass.cpp
#include "OrvexEngine/TextEditorClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/ManagedNullCheck.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

int32_t Length(ManagedString* text) {
    return text != nullptr ? text->m_Length : 0;
}

const uint16_t* Units(ManagedString* text) {
    return text != nullptr ? ManagedStringGetChars(text) : nullptr;
}

// The text's units [0, cut) followed by [resume, end), with the insert between them.
ManagedString* Spliced(ManagedString* text, int32_t cut, int32_t resume, ManagedString* insert) {
    const uint16_t* units = Units(text);
    std::vector<uint16_t> result(units, units + cut);
    const uint16_t* inserted = Units(insert);
    result.insert(result.end(), inserted, inserted + Length(insert));
    result.insert(result.end(), units + resume, units + Length(text));
    return ManagedHeap::NewString(result.data(), int32_t(result.size()));
}

GUIContentMembers& Content(TextEditorLayout& editor) {
    return *static_cast<GUIContentMembers*>(Required(editor.content));
}

} // namespace

void TextEditorMembers::Construct() {
    pos = selectPos = 0;
    auto* made = static_cast<GUIContentMembers*>(ManagedHeap::NewObject(GetGUIContentClass()));
    made->Construct();
    content = made;
    style = GUIStyleMembers::GetNone();
    position = {};
    multiline = hasHorizontalCursorPos = isPasswordField = m_HasFocus = false;
    scrollOffset = graphicalCursorPos = {};
    m_TextHeightPotentiallyChanged = false;
    m_iAltCursorPos = -1;
}

void TextEditorMembers::ClearCursorPos() {
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}

void TextEditorMembers::OnFocus() {
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}

void TextEditorMembers::SelectAll() {
    pos = 0;
    selectPos = Length(Content(*this).GetText());
    ClearCursorPos();
}

bool TextEditorMembers::DeleteSelection() {
    GUIContentMembers& edited = Content(*this);
    ManagedString* text = edited.GetText();
    const int32_t length = Length(text);
    pos = std::min(pos, length);
    selectPos = std::min(selectPos, length);
    if (pos == selectPos)
        return false;
    const int32_t from = std::min(pos, selectPos);
    edited.SetText(Spliced(text, from, std::max(pos, selectPos), nullptr));
    pos = selectPos = from;
    ClearCursorPos();
    return true;
}

void TextEditorMembers::ReplaceSelection(ManagedString* replace) {
    DeleteSelection();
    GUIContentMembers& edited = Content(*this);
    edited.SetText(Spliced(edited.GetText(), pos, pos, replace));
    pos = selectPos = pos + Length(replace);
    ClearCursorPos();
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = true;
}

void TextEditorMembers::UpdateScrollOffset() {
    auto* measuring = static_cast<GUIStyleMembers*>(Required(style));
    graphicalCursorPos =
        measuring->GetCursorPixelPosition({0.0f, 0.0f, position.width, position.height}, content, pos);
    auto* padding = static_cast<RectOffsetMembers*>(measuring->GetPadding());
    const RectLayout inner = padding->Remove(position);
    const float contentWidth = measuring->CalcSize(content).x;
    const float contentHeight = measuring->CalcHeight(content, position.width);
    const auto left = float(padding->GetLeft()), top = float(padding->GetTop()),
               bottom = float(padding->GetBottom());
    const Vector2Layout cursor = graphicalCursorPos;
    if (contentWidth < position.width) {
        scrollOffset.x = 0.0f;
    } else {
        if (cursor.x + 1.0f > scrollOffset.x + inner.width)
            scrollOffset.x = cursor.x - inner.width;
        if (cursor.x < scrollOffset.x + left)
            scrollOffset.x = cursor.x - left;
    }
    if (contentHeight < inner.height) {
        scrollOffset.y = 0.0f;
    } else {
        const float lineHeight = measuring->GetLineHeight();
        if (cursor.y + lineHeight > scrollOffset.y + inner.height + top)
            scrollOffset.y = cursor.y - inner.height - top + lineHeight;
        if (cursor.y < scrollOffset.y + top)
            scrollOffset.y = cursor.y - top;
        if (scrollOffset.y > 0.0f && contentHeight - scrollOffset.y < inner.height)
            scrollOffset.y = contentHeight - inner.height - top - bottom;
    }
    if (scrollOffset.y < 0.0f)
        scrollOffset.y = 0.0f;
}

void TextEditorMembers::Copy() {
    if (pos == selectPos || isPasswordField)
        return;
    ManagedString* text = Content(*this).GetText();
    const int32_t from = std::min(pos, selectPos);
    GUIUtilityMembers::SetSystemCopyBuffer(
        ManagedHeap::NewString(Units(text) + from, std::abs(pos - selectPos)));
}

bool TextEditorMembers::Paste() {
    ManagedString* buffer = GUIUtilityMembers::GetSystemCopyBuffer();
    if (Length(buffer) == 0)
        return false;
    ReplaceSelection(buffer);
    return true;
}

void DefineTextEditorClass(ManagedImage& image) {
    using T = TextEditorMembers;
    ManagedClass* editor = DefineClass<TextEditorLayout>(image, "TextEditor", GetCoreClass(kCoreObject));
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    constexpr uint32_t kPublic = kManagedFieldPublic;
    editor->AddField("pos", &T::pos, integer, kPublic);
    editor->AddField("selectPos", &T::selectPos, integer, kPublic);
    editor->AddField("content", &T::content, GetGUIContentClass()->GetType(), kPublic);
    editor->AddField("style", &T::style, GetGUIStyleClass()->GetType(), kPublic);
    editor->AddField("position", &T::position, ManagedValueClass<RectLayout>::s_Class->GetType(), kPublic);
    editor->AddField("multiline", &T::multiline, boolean, kPublic);
    editor->AddField("hasHorizontalCursorPos", &T::hasHorizontalCursorPos, boolean, kPublic);
    editor->AddField("isPasswordField", &T::isPasswordField, boolean, kPublic);
    editor->AddField("m_HasFocus", &T::m_HasFocus, boolean, kManagedFieldPrivate);
    editor->AddField("scrollOffset", &T::scrollOffset, vector2, kPublic);
    editor->AddField("m_TextHeightPotentiallyChanged", &T::m_TextHeightPotentiallyChanged, boolean,
                     kManagedFieldPrivate);
    editor->AddField("graphicalCursorPos", &T::graphicalCursorPos, vector2, kPublic);
    editor->AddField("m_iAltCursorPos", &T::m_iAltCursorPos, integer, kManagedFieldPrivate);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&T::Construct>(*editor, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&T::ClearCursorPos>(*editor, "ClearCursorPos", kPublicMethod, none, {});
    DefineManagedMethod<&T::OnFocus>(*editor, "OnFocus", kPublicMethod, none, {});
    DefineManagedMethod<&T::SelectAll>(*editor, "SelectAll", kPublicMethod, none, {});
    DefineManagedMethod<&T::DeleteSelection>(*editor, "DeleteSelection", kPublicMethod, boolean, {});
    DefineManagedMethod<&T::ReplaceSelection>(*editor, "ReplaceSelection", kPublicMethod, none,
                                              {GetCoreType(kCoreString)});
    DefineManagedMethod<&T::UpdateScrollOffset>(*editor, "UpdateScrollOffset", kPublicMethod, none, {});
    DefineManagedMethod<&T::Copy>(*editor, "Copy", kPublicMethod, none, {});
    DefineManagedMethod<&T::Paste>(*editor, "Paste", kPublicMethod, boolean, {});
}

} // namespace Orvex
