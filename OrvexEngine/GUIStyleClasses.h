// OrvexEngine/GUIStyleClasses.h
// OrvexEngine.GUIStyle, GUIStyleState, RectOffset and GUIContent in the engine assembly: thin
// wrappers of the engine's style records (a style owns its record; its states and offsets borrow
// blocks inside it and keep it alive) and the plain content record controls show.
#pragma once
#include "OrvexEngine/Interop/GUIStyleCalls.h"

namespace Orvex {

class ManagedClass;
class ManagedImage;

struct RectOffsetMembers : RectOffsetLayout {
    void Construct();
    void Construct(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void Finalize();
    int32_t GetLeft();
    void SetLeft(int32_t value);
    int32_t GetRight();
    void SetRight(int32_t value);
    int32_t GetTop();
    void SetTop(int32_t value);
    int32_t GetBottom();
    void SetBottom(int32_t value);
    int32_t GetHorizontal();
    int32_t GetVertical();
    RectLayout Remove(RectLayout rect);
    // "RectOffset (l:1 r:2 t:3 b:4)".
    ManagedString* ToString();
};

struct GUIStyleStateMembers : GUIStyleStateLayout {
    void Construct();
    void Finalize();
    void SetBackground(EngineObjectLayout* value);
    void SetTextColor(ColorLayout value);
    // The background's wrapper kept from the block, so the texture stays alive with the state.
    void RefreshAssetReference();
};

struct GUIContentMembers : GUIContentLayout {
    void Construct();
    void Construct(ManagedString* text);
    // A null source raises.
    void Construct(GUIContentLayout* source);
    ManagedString* GetText() { return m_Text; }
    void SetText(ManagedString* value) { m_Text = value; }
    // The shared temporaries the GUI functions fill on every call.
    static GUIContentLayout* Temp(ManagedString* text);
    static GUIContentLayout* Temp(EngineObjectLayout* image);
    // At the end of every GUI pass, so the temporaries hold no references between passes.
    static void ClearStaticCache();
    static GUIContentLayout* None();
    // A new content with the source's text, image and tooltip; a null source raises.
    static GUIContentLayout* Copy(GUIContentLayout* source);
};

struct GUIStyleMembers : GUIStyleLayout {
    void Construct();
    void Finalize();
    ManagedString* GetName();
    void SetName(ManagedString* value);
    // Slot 0 to 7: normal, hover, active, focused, onNormal, onHover, onActive, onFocused.
    template <int32_t Slot>
    GUIStyleStateLayout* GetState() {
        return StateOf(Slot);
    }
    RectOffsetLayout* GetBorder();
    RectOffsetLayout* GetMargin();
    RectOffsetLayout* GetPadding();
    int32_t GetImagePosition();
    void SetAlignment(int32_t value);
    bool GetWordWrap();
    void SetContentOffset(Vector2Layout value);
    float GetFixedWidth();
    float GetFixedHeight();
    bool GetStretchWidth();
    void SetStretchWidth(bool value);
    bool GetStretchHeight();
    void SetStretchHeight(bool value);
    // Rounded to the nearest whole number, halves away from zero.
    float GetLineHeight();
    void Draw(RectLayout position, GUIContentLayout* content, int32_t controlID);
    // A null content logs "Style.Draw may not be called with GUIContent that is null." and draws nothing.
    void Draw(RectLayout position, GUIContentLayout* content, int32_t controlID, bool on);
    Vector2Layout GetCursorPixelPosition(RectLayout position, GUIContentLayout* content, int32_t cursorStringIndex);
    Vector2Layout CalcSize(GUIContentLayout* content);
    float CalcHeight(GUIContentLayout* content, float width);
    // Native callers only: the managed runtime has no out-parameters.
    void CalcMinMaxWidth(GUIContentLayout* content, float* minWidth, float* maxWidth);
    bool GetIsHeightDependantOnWidth();
    // "GUIStyle 'name'".
    ManagedString* ToString();
    static GUIStyleLayout* GetNone();
    // A new default style shared for the rest of the process (none, the layout's space style, a
    // skin's error style): its native record stays reachable natively, as the process never frees it.
    static GUIStyleLayout* NewShared();
    // Null selects the built-in font.
    static void SetDefaultFont(EngineObjectLayout* font);
    void CreateObjectReferences();

private:
    GUIStyleStateLayout* StateOf(int32_t slot);
    RectOffsetLayout* OffsetOf(RectOffsetLayout*& field, int32_t slot);
};

// For the classes built on styles; null before the classes are defined.
ManagedClass* GetGUIStyleClass();
ManagedClass* GetRectOffsetClass();
ManagedClass* GetGUIContentClass();

// After the serialization classes' plain classes; before anything that takes a style or content.
void DefineGUIStyleClasses(ManagedImage& image);

} // namespace Orvex
