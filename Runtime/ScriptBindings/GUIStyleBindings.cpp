// Runtime/ScriptBindings/GUIStyleBindings.cpp
#include "Runtime/ScriptBindings/GUIStyleBindings.h"

#include "OrvexEngine/Interop/GUIStyleCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ScriptBindings/GUIContentConversion.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Text/Font.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

// Callers name Record and let Layout be deduced from the wrapper. The cast from the untyped
// pointer is unchecked, so Record must be the type that was stored: RecordOf<RectOffset> fits only
// a RectOffsetLayout. The raise has to leave the function, since the dereference follows.
template <class Record, class Layout>
Record& RecordOf(Layout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<Record*>(self->m_Ptr);
}

// A block the wrapper owns; one borrowed from a style is that style's to free.
template <class Record, class Layout>
void InitRecord(Layout* self) {
    // Replaces m_Ptr without freeing an earlier block, so it runs once per wrapper. It leaves the
    // other fields alone.
    self->m_Ptr = new Record();
}

// Frees the block made by InitRecord for style states and rect offsets. GUIStyle has its own
// version below.
template <class Record, class Layout>
void CleanupRecord(Layout* self) {
    // A set m_SourceStyle marks a block that lies inside a style, such as an address from
    // GUIStyle_GetStyleStatePtr. It was never allocated by itself, so deleting it would corrupt
    // the heap.
    if (self == nullptr || self->m_Ptr == nullptr || self->m_SourceStyle != nullptr)
        return;
    // The cast back to Record matters: deleting through a void pointer is undefined and would run
    // no destructor.
    delete static_cast<Record*>(self->m_Ptr);
    // Makes a second cleanup return early and a later access raise through RecordOf.
    self->m_Ptr = nullptr;
}

// ----- GUIStyleState

void GUIStyleState_SetBackgroundInternal(GUIStyleStateLayout* self, EngineObjectLayout* value) {
    // The state keeps the texture's instance ID and no pointer. A null or destroyed texture is
    // stored as 0, which is how a script clears the background.
    const Object* texture = ScriptingObjectToObject(AsScripting(value), Texture2D::kClassID);
    RecordOf<GUIStyleState>(self).m_Background = texture != nullptr ? texture->GetInstanceID() : 0;
}

// Resolves the stored ID on each read, so the script gets the wrapper of what the ID stands for
// now, not of what was once assigned.
EngineObjectLayout* GUIStyleState_GetBackgroundInternal(GUIStyleStateLayout* self) {
    return WrapperOf(PPtr<Texture2D>::Resolve(RecordOf<GUIStyleState>(self).m_Background));
}

void GUIStyleState_INTERNAL_set_textColor(GUIStyleStateLayout* self, const ColorLayout* value) {
    RecordOf<GUIStyleState>(self).m_TextColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}

// ----- RectOffset

template <int32_t RectOffset::*Member>
int32_t RectOffset_get(RectOffsetLayout* self) {
    // The member is a template argument, so each field gets a plain function of its own that can
    // be registered by address, all from this one body.
    return RecordOf<RectOffset>(self).*Member;
}

// Writes straight into the record. When the wrapper borrows its block from a style, this changes
// that style at once. The value is stored as given, negative ones included.
template <int32_t RectOffset::*Member>
void RectOffset_set(RectOffsetLayout* self, int32_t value) {
    RecordOf<RectOffset>(self).*Member = value;
}

// Computed on each read and not stored, so it follows changes to either side: left 4 and right 6
// give 10.
int32_t RectOffset_get_horizontal(RectOffsetLayout* self) {
    const RectOffset& offset = RecordOf<RectOffset>(self);
    return offset.m_Left + offset.m_Right;
}

int32_t RectOffset_get_vertical(RectOffsetLayout* self) {
    const RectOffset& offset = RecordOf<RectOffset>(self);
    return offset.m_Top + offset.m_Bottom;
}

// Shrinks a rectangle by the offsets. With left 4, right 6, top 3 and bottom 5, the rectangle at
// (10, 20) sized 100 by 50 becomes (14, 23) sized 90 by 42. Nothing is clamped: a width of 8 would
// come out as -2. The four values are computed before the assignment, so result may point at the
// same rectangle as rect.
void RectOffset_INTERNAL_CALL_Remove(RectOffsetLayout* self, const RectLayout* rect, RectLayout* result) {
    const RectOffset& o = RecordOf<RectOffset>(self);
    *result = {rect->x + static_cast<float>(o.m_Left), rect->y + static_cast<float>(o.m_Top),
               rect->width - static_cast<float>(o.m_Left + o.m_Right),
               rect->height - static_cast<float>(o.m_Top + o.m_Bottom)};
}

// ----- GUIStyle

GUIStyle& StyleOf(GUIStyleLayout* self) {
    // Shorthand for the checked access, used where a body receives the style's wrapper and not its
    // bare native pointer.
    return RecordOf<GUIStyle>(self);
}

// A style owns its record whatever its fields say.
void GUIStyle_Cleanup(GUIStyleLayout* self) {
    // No test of m_SourceStyle here, unlike CleanupRecord. Deleting the style also ends its
    // embedded states and offsets, so addresses handed out by the two slot functions below are
    // dead from then on.
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<GUIStyle*>(self->m_Ptr);
    self->m_Ptr = nullptr;
}

// The length comes from the stored string, so the conversion does not depend on a terminator.
ManagedString* GUIStyle_get_name(GUIStyleLayout* self) {
    const EngineString& name = StyleOf(self).m_Name;
    return ManagedStringFromUTF8(name.c_str(), name.size());
}

void GUIStyle_set_name(GUIStyleLayout* self, ManagedString* value) {
    // The temporary UTF-8 string lives until the end of this statement, long enough for the
    // assignment to read it. Passing c_str() means the name ends at the first zero character.
    StyleOf(self).m_Name = ManagedStringToUTF8(value).c_str();
}

// An index outside the slots would hand out an address past the record.
void* GUIStyle_GetStyleStatePtr(GUIStyleLayout* self, int32_t index) {
    GUIStyle& style = StyleOf(self);
    // The order of this table is the meaning of the index, agreed with the scripts: 0 to 3 are
    // normal, hover, active and focused, and 4 to 7 are the same four in their on form. Index 5 is
    // therefore m_OnHover. Moving an entry would silently redirect scripts to another state.
    GUIStyleState* const states[kGUIStyleStateSlots] = {&style.m_Normal,   &style.m_Hover,   &style.m_Active,
                                                        &style.m_Focused,  &style.m_OnNormal, &style.m_OnHover,
                                                        &style.m_OnActive, &style.m_OnFocused};
    // Has to stand before the table is read. Index 8 or -1 raises, and the script gets no pointer
    // at all.
    if (index < 0 || index >= kGUIStyleStateSlots)
        RaiseArgumentException("Style state index %d is outside 0 to 7", index);
    // An address inside the style, not a copy: writes through it change the style, it is valid
    // only while the style lives, and it must not be freed by itself.
    return states[index];
}

// Works like GUIStyle_GetStyleStatePtr, with the same rule that the returned address belongs to
// the style.
void* GUIStyle_GetRectOffsetPtr(GUIStyleLayout* self, int32_t index) {
    GUIStyle& style = StyleOf(self);
    // Slot order again fixes the meaning: 0 border, 1 margin, 2 padding, 3 overflow.
    RectOffset* const offsets[kGUIStyleOffsetSlots] = {&style.m_Border, &style.m_Margin, &style.m_Padding,
                                                       &style.m_Overflow};
    // Four slots, so index 3 is the last one accepted and 4 raises.
    if (index < 0 || index >= kGUIStyleOffsetSlots)
        RaiseArgumentException("Rect offset index %d is outside 0 to 3", index);
    return offsets[index];
}

// Value and Member are both spelled out at registration and must agree exactly: asking for a float
// from a bool member does not compile. This keeps the simple properties down to one body.
template <class Value, Value GUIStyle::*Member>
Value GUIStyle_get(GUIStyleLayout* self) {
    return StyleOf(self).*Member;
}

// Stores the value as it comes, with no range check, so an alignment number that means nothing
// would be kept too.
template <class Value, Value GUIStyle::*Member>
void GUIStyle_set(GUIStyleLayout* self, Value value) {
    StyleOf(self).*Member = value;
}

void GUIStyle_INTERNAL_set_contentOffset(GUIStyleLayout* self, const Vector2Layout* value) {
    StyleOf(self).m_ContentOffset = {value->x, value->y};
}

// Takes the bare native pointer and not the wrapper, so the GetRef check does not apply: target
// must point at a living GUIStyle. The same holds for the draw, cursor and Calc functions below.
float GUIStyle_Internal_GetLineHeight(void* target) {
    return static_cast<GUIStyle*>(target)->GetLineHeight();
}

// The style refers to its font by instance ID, which is resolved here on each call.
EngineObjectLayout* GUIStyle_GetFontInternal(GUIStyleLayout* self) {
    return WrapperOf(PPtr<Font>::Resolve(StyleOf(self).m_Font));
}

Rectf FromLayout(const RectLayout* rect) {
    return {rect->x, rect->y, rect->width, rect->height};
}

void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* style, const RectLayout* position, GUIContentLayout* content,
                                           int32_t controlID, bool on) {
    // The content is converted into the shared temporary, which stays valid for this call but is
    // overwritten by the next conversion. Null content logs a warning and is drawn as empty;
    // position is read without a test and must be valid.
    static_cast<GUIStyle*>(style)->Draw(FromLayout(position), GetTempGUIContent(content), controlID, on);
}

// A null or destroyed font reaches the style code as null, the same argument EngineGUIServices
// uses when it sets up the default font.
void GUIStyle_SetDefaultFont(EngineObjectLayout* font) {
    GUIStyle::SetDefaultFont(static_cast<Font*>(ScriptingObjectToObject(AsScripting(font), Font::kClassID)));
}

// The point goes back through result, which the caller provides. The index is passed on as given,
// without a check against the length of the text.
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* target, const RectLayout* position,
                                                            GUIContentLayout* content, int32_t index,
                                                            Vector2Layout* result) {
    const GUIClipPoint cursor = static_cast<GUIStyle*>(target)->GetCursorPixelPosition(
        FromLayout(position), GetTempGUIContent(content), index);
    *result = {cursor.x, cursor.y};
}

// Measures without a width limit from the script; GUIStyle_Internal_CalcHeight is the one that
// takes a width.
void GUIStyle_Internal_CalcSize(void* target, GUIContentLayout* content, Vector2Layout* result) {
    const GUISize size = static_cast<GUIStyle*>(target)->CalcSize(GetTempGUIContent(content));
    *result = {size.width, size.height};
}

// Here the width is an input and only the height is returned.
float GUIStyle_Internal_CalcHeight(void* target, GUIContentLayout* content, float width) {
    return static_cast<GUIStyle*>(target)->CalcHeight(GetTempGUIContent(content), width);
}

// The two floats are passed on by reference, so the style code writes directly into the script's
// variables and both pointers must be valid.
void GUIStyle_Internal_CalcMinMaxWidth(void* target, GUIContentLayout* content, float* minWidth, float* maxWidth) {
    static_cast<GUIStyle*>(target)->CalcMinMaxWidth(GetTempGUIContent(content), *minWidth, *maxWidth);
}

} // namespace

// Init and Cleanup are instances of the shared templates. Both must name the same Record, or the
// block would be deleted as another type than it was created.
void RegisterGUIStyleStateInternalCalls() {
    using C = GUIStyleStateCalls;
    RegisterInternalCall<C::Init>("OrvexEngine.GUIStyleState::Init", &InitRecord<GUIStyleState, GUIStyleStateLayout>);
    RegisterInternalCall<C::Cleanup>("OrvexEngine.GUIStyleState::Cleanup",
                                     &CleanupRecord<GUIStyleState, GUIStyleStateLayout>);
    RegisterInternalCall<C::SetBackgroundInternal>("OrvexEngine.GUIStyleState::SetBackgroundInternal",
                                                   &GUIStyleState_SetBackgroundInternal);
    RegisterInternalCall<C::GetBackgroundInternal>("OrvexEngine.GUIStyleState::GetBackgroundInternal",
                                                   &GUIStyleState_GetBackgroundInternal);
    RegisterInternalCall<C::INTERNAL_set_textColor>("OrvexEngine.GUIStyleState::INTERNAL_set_textColor",
                                                    &GUIStyleState_INTERNAL_set_textColor);
}

// The four sides share the signatures get_int and set_int, so the compiler cannot notice a name
// paired with the wrong member. When changing a line, compare the string with the member by eye.
void RegisterRectOffsetInternalCalls() {
    using C = RectOffsetCalls;
    RegisterInternalCall<C::Init>("OrvexEngine.RectOffset::Init", &InitRecord<RectOffset, RectOffsetLayout>);
    RegisterInternalCall<C::Cleanup>("OrvexEngine.RectOffset::Cleanup", &CleanupRecord<RectOffset, RectOffsetLayout>);
    RegisterInternalCall<C::get_int>("OrvexEngine.RectOffset::get_left", &RectOffset_get<&RectOffset::m_Left>);
    RegisterInternalCall<C::set_int>("OrvexEngine.RectOffset::set_left", &RectOffset_set<&RectOffset::m_Left>);
    RegisterInternalCall<C::get_int>("OrvexEngine.RectOffset::get_right", &RectOffset_get<&RectOffset::m_Right>);
    RegisterInternalCall<C::set_int>("OrvexEngine.RectOffset::set_right", &RectOffset_set<&RectOffset::m_Right>);
    RegisterInternalCall<C::get_int>("OrvexEngine.RectOffset::get_top", &RectOffset_get<&RectOffset::m_Top>);
    RegisterInternalCall<C::set_int>("OrvexEngine.RectOffset::set_top", &RectOffset_set<&RectOffset::m_Top>);
    RegisterInternalCall<C::get_int>("OrvexEngine.RectOffset::get_bottom", &RectOffset_get<&RectOffset::m_Bottom>);
    RegisterInternalCall<C::set_int>("OrvexEngine.RectOffset::set_bottom", &RectOffset_set<&RectOffset::m_Bottom>);
    RegisterInternalCall<C::get_int>("OrvexEngine.RectOffset::get_horizontal", &RectOffset_get_horizontal);
    RegisterInternalCall<C::get_int>("OrvexEngine.RectOffset::get_vertical", &RectOffset_get_vertical);
    RegisterInternalCall<C::INTERNAL_CALL_Remove>("OrvexEngine.RectOffset::INTERNAL_CALL_Remove",
                                                  &RectOffset_INTERNAL_CALL_Remove);
}

// Some properties are bound in one direction only: alignment has just a setter and wordWrap just a
// getter. A script method for the other direction would need its own line here, for which the
// templates above usually suffice.
void RegisterGUIStyleInternalCalls() {
    using C = GUIStyleCalls;
    using S = GUIStyle;
    RegisterInternalCall<C::Init>("OrvexEngine.GUIStyle::Init", &InitRecord<GUIStyle, GUIStyleLayout>);
    // The style's own cleanup, not CleanupRecord, because a style frees its record without asking
    // about a source style.
    RegisterInternalCall<C::Cleanup>("OrvexEngine.GUIStyle::Cleanup", &GUIStyle_Cleanup);
    RegisterInternalCall<C::get_name>("OrvexEngine.GUIStyle::get_name", &GUIStyle_get_name);
    RegisterInternalCall<C::set_name>("OrvexEngine.GUIStyle::set_name", &GUIStyle_set_name);
    // Both slot functions share one signature, so exchanging them would compile and give scripts a
    // RectOffset where they expect a GUIStyleState.
    RegisterInternalCall<C::GetSlotPtr>("OrvexEngine.GUIStyle::GetStyleStatePtr", &GUIStyle_GetStyleStatePtr);
    RegisterInternalCall<C::GetSlotPtr>("OrvexEngine.GUIStyle::GetRectOffsetPtr", &GUIStyle_GetRectOffsetPtr);
    RegisterInternalCall<C::get_int>("OrvexEngine.GUIStyle::get_imagePosition",
                                     &GUIStyle_get<int32_t, &S::m_ImagePosition>);
    RegisterInternalCall<C::set_int>("OrvexEngine.GUIStyle::set_alignment", &GUIStyle_set<int32_t, &S::m_Alignment>);
    RegisterInternalCall<C::get_bool>("OrvexEngine.GUIStyle::get_wordWrap", &GUIStyle_get<bool, &S::m_WordWrap>);
    RegisterInternalCall<C::INTERNAL_set_contentOffset>("OrvexEngine.GUIStyle::INTERNAL_set_contentOffset",
                                                        &GUIStyle_INTERNAL_set_contentOffset);
    RegisterInternalCall<C::get_float>("OrvexEngine.GUIStyle::get_fixedWidth",
                                       &GUIStyle_get<float, &S::m_FixedWidth>);
    RegisterInternalCall<C::get_float>("OrvexEngine.GUIStyle::get_fixedHeight",
                                       &GUIStyle_get<float, &S::m_FixedHeight>);
    RegisterInternalCall<C::get_bool>("OrvexEngine.GUIStyle::get_stretchWidth",
                                      &GUIStyle_get<bool, &S::m_StretchWidth>);
    RegisterInternalCall<C::set_bool>("OrvexEngine.GUIStyle::set_stretchWidth",
                                      &GUIStyle_set<bool, &S::m_StretchWidth>);
    RegisterInternalCall<C::get_bool>("OrvexEngine.GUIStyle::get_stretchHeight",
                                      &GUIStyle_get<bool, &S::m_StretchHeight>);
    RegisterInternalCall<C::set_bool>("OrvexEngine.GUIStyle::set_stretchHeight",
                                      &GUIStyle_set<bool, &S::m_StretchHeight>);
    RegisterInternalCall<C::Internal_GetLineHeight>("OrvexEngine.GUIStyle::Internal_GetLineHeight",
                                                    &GUIStyle_Internal_GetLineHeight);
    RegisterInternalCall<C::GetFontInternal>("OrvexEngine.GUIStyle::GetFontInternal", &GUIStyle_GetFontInternal);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_Draw2>("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2",
                                                          &GUIStyle_INTERNAL_CALL_Internal_Draw2);
    // Changes a default shared by the styles, which is why this call takes no style, only a font.
    RegisterInternalCall<C::SetDefaultFont>("OrvexEngine.GUIStyle::SetDefaultFont", &GUIStyle_SetDefaultFont);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_GetCursorPixelPosition>(
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
        &GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition);
    RegisterInternalCall<C::Internal_CalcSize>("OrvexEngine.GUIStyle::Internal_CalcSize", &GUIStyle_Internal_CalcSize);
    RegisterInternalCall<C::Internal_CalcHeight>("OrvexEngine.GUIStyle::Internal_CalcHeight",
                                                 &GUIStyle_Internal_CalcHeight);
    RegisterInternalCall<C::Internal_CalcMinMaxWidth>("OrvexEngine.GUIStyle::Internal_CalcMinMaxWidth",
                                                      &GUIStyle_Internal_CalcMinMaxWidth);
}

// Three script classes are served from here, each with its own function. States and offsets are
// needed along with the style, since scripts reach a style's slots through wrappers of those two
// classes.
void InstallGUIStyleInternalCalls() {
    SetInternalCallClassRegistration("GUIStyle", &RegisterGUIStyleInternalCalls);
    SetInternalCallClassRegistration("GUIStyleState", &RegisterGUIStyleStateInternalCalls);
    SetInternalCallClassRegistration("RectOffset", &RegisterRectOffsetInternalCalls);
}

} // namespace Orvex
