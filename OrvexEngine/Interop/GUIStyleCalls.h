// OrvexEngine/Interop/GUIStyleCalls.h
#pragma once
// The layouts of OrvexEngine.GUIStyle, GUIStyleState, RectOffset and GUIContent and the function
// types of their internal calls, shared by the script side and the native bodies. A style's m_Ptr
// is the engine style it owns; a state's or offset's is its own block, or one inside the engine
// style of m_SourceStyle, which the wrapper then keeps alive.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;
struct GUIStyleLayout;

struct GUIStyleStateLayout : ManagedObject {
    void* m_Ptr;
    GUIStyleLayout* m_SourceStyle;
    EngineObjectLayout* m_BackgroundInternal;
};

struct RectOffsetLayout : ManagedObject {
    void* m_Ptr;
    GUIStyleLayout* m_SourceStyle;
};

constexpr int32_t kGUIStyleStateSlots = 8;
constexpr int32_t kGUIStyleOffsetSlots = 4;

struct GUIStyleLayout : ManagedObject {
    void* m_Ptr;
    GUIStyleStateLayout* m_Normal;
    GUIStyleStateLayout* m_Hover;
    GUIStyleStateLayout* m_Active;
    GUIStyleStateLayout* m_Focused;
    GUIStyleStateLayout* m_OnNormal;
    GUIStyleStateLayout* m_OnHover;
    GUIStyleStateLayout* m_OnActive;
    GUIStyleStateLayout* m_OnFocused;
    // Border, padding, margin, overflow, as the fields are declared.
    RectOffsetLayout* m_Border;
    RectOffsetLayout* m_Padding;
    RectOffsetLayout* m_Margin;
    RectOffsetLayout* m_Overflow;
    EngineObjectLayout* m_FontInternal;
};

// The state fields in slot order.
inline constexpr GUIStyleStateLayout* GUIStyleLayout::*kGUIStyleStateFields[kGUIStyleStateSlots] = {
    &GUIStyleLayout::m_Normal,   &GUIStyleLayout::m_Hover,   &GUIStyleLayout::m_Active,
    &GUIStyleLayout::m_Focused,  &GUIStyleLayout::m_OnNormal, &GUIStyleLayout::m_OnHover,
    &GUIStyleLayout::m_OnActive, &GUIStyleLayout::m_OnFocused};

struct GUIContentLayout : ManagedObject {
    ManagedString* m_Text;
    EngineObjectLayout* m_Image;
    ManagedString* m_Tooltip;
};

struct GUIStyleStateCalls {
    using Init = void(GUIStyleStateLayout* self);
    using Cleanup = void(GUIStyleStateLayout* self);
    using SetBackgroundInternal = void(GUIStyleStateLayout* self, EngineObjectLayout* value);
    using GetBackgroundInternal = EngineObjectLayout*(GUIStyleStateLayout* self);
    using INTERNAL_set_textColor = void(GUIStyleStateLayout* self, const ColorLayout* value);
};

struct RectOffsetCalls {
    using Init = void(RectOffsetLayout* self);
    using Cleanup = void(RectOffsetLayout* self);
    using get_int = int32_t(RectOffsetLayout* self);
    using set_int = void(RectOffsetLayout* self, int32_t value);
    using INTERNAL_CALL_Remove = void(RectOffsetLayout* self, const RectLayout* rect, RectLayout* result);
};

struct GUIStyleCalls {
    using Init = void(GUIStyleLayout* self);
    using Cleanup = void(GUIStyleLayout* self);
    using get_name = ManagedString*(GUIStyleLayout* self);
    using set_name = void(GUIStyleLayout* self, ManagedString* value);
    using GetSlotPtr = void*(GUIStyleLayout* self, int32_t index);
    using get_int = int32_t(GUIStyleLayout* self);
    using set_int = void(GUIStyleLayout* self, int32_t value);
    using get_bool = bool(GUIStyleLayout* self);
    using set_bool = void(GUIStyleLayout* self, bool value);
    using get_float = float(GUIStyleLayout* self);
    using INTERNAL_set_contentOffset = void(GUIStyleLayout* self, const Vector2Layout* value);
    using Internal_GetLineHeight = float(void* target);
    using GetFontInternal = EngineObjectLayout*(GUIStyleLayout* self);
    using INTERNAL_CALL_Internal_Draw2 = void(void* style, const RectLayout* position, GUIContentLayout* content,
                                              int32_t controlID, bool on);
    using SetDefaultFont = void(EngineObjectLayout* font);
    using INTERNAL_CALL_Internal_GetCursorPixelPosition = void(void* target, const RectLayout* position,
                                                               GUIContentLayout* content, int32_t cursorStringIndex,
                                                               Vector2Layout* result);
    using Internal_CalcSize = void(void* target, GUIContentLayout* content, Vector2Layout* result);
    using Internal_CalcHeight = float(void* target, GUIContentLayout* content, float width);
    using Internal_CalcMinMaxWidth = void(void* target, GUIContentLayout* content, float* minWidth,
                                          float* maxWidth);
};

} // namespace Orvex
