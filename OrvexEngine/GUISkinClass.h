// OrvexEngine/GUISkinClass.h
// OrvexEngine.GUISkin and GUISettings in the engine assembly: a data object bundling the GUI's
// twenty built-in styles, the custom ones found by name without regard to case, a font and the
// text-editing settings; one skin at a time is current.
#pragma once
#include "OrvexEngine/Interop/GUIStyleCalls.h"

namespace Orvex {

class ManagedImage;
struct ManagedArray;
struct ManagedHashtable;

struct GUISettingsLayout : ManagedObject {
    bool m_DoubleClickSelectsWord;
    bool m_TripleClickSelectsLine;
    ColorLayout m_CursorColor;
    float m_CursorFlashSpeed;
    ColorLayout m_SelectionColor;

    void Construct();
};

constexpr int32_t kGUISkinStyleCount = 20;

struct GUISkinLayout : EngineObjectLayout {
    EngineObjectLayout* m_Font;
    // In the stored order: box, button, toggle, label, textField, textArea, window, the sliders and
    // their thumbs, the scrollbars with their thumbs and buttons, scrollView.
    GUIStyleLayout* m_Styles[kGUISkinStyleCount];
    ManagedArray* m_CustomStyles;
    GUISettingsLayout* m_Settings;
    // Folded name to style; null until the cache is first built.
    ManagedHashtable* m_StyleCache;
};

struct GUISkinMembers : GUISkinLayout {
    enum Style : int32_t {
        kBox,
        kButton,
        kToggle,
        kLabel,
        kTextField,
        kTextArea,
        kWindow,
        kHorizontalSlider,
        kHorizontalSliderThumb,
        kVerticalSlider,
        kVerticalSliderThumb,
        kHorizontalScrollbar,
        kHorizontalScrollbarThumb,
        kHorizontalScrollbarLeftButton,
        kHorizontalScrollbarRightButton,
        kVerticalScrollbar,
        kVerticalScrollbarThumb,
        kVerticalScrollbarUpButton,
        kVerticalScrollbarDownButton,
        kScrollView
    };

    void Construct();
    template <int32_t Slot>
    GUIStyleLayout* GetStyleAt() {
        return m_Styles[Slot];
    }
    template <int32_t Slot>
    void SetStyleAt(GUIStyleLayout* value) {
        m_Styles[Slot] = value;
        Apply();
    }
    EngineObjectLayout* GetFont() { return m_Font; }
    // Passed on as the default font when this skin is current.
    void SetFont(EngineObjectLayout* value);
    ManagedArray* GetCustomStyles() { return m_CustomStyles; }
    void SetCustomStyles(ManagedArray* value);
    GUISettingsLayout* GetSettings() { return m_Settings; }
    void Apply();
    void BuildStyleCache();
    // Null when missing; on a destroyed skin logs "GUISkin is NULL".
    GUIStyleLayout* FindStyle(ManagedString* styleName);
    // A missing style logs a warning and answers the shared error style.
    GUIStyleLayout* GetStyle(ManagedString* styleName);
    void MakeCurrent();
    // Over the cached styles, each name once; the cache is built first.
    ManagedObject* GetEnumerator();
    // Builds the cache and refreshes each cached style's font and backgrounds.
    void OnEnable();

    static GUIStyleLayout* GetError();
    static GUISkinLayout* GetCurrent();
    // The string-to-style conversion: through the current skin, or the error style without one.
    static GUIStyleLayout* StyleFromName(ManagedString* name);
};

// After the style classes and the scriptable object.
void DefineGUISkinClasses(ManagedImage& image);

} // namespace Orvex
