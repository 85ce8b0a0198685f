// Runtime/IMGUI/GUIStyle.h
#pragma once
// How an immediate-mode GUI control looks: a background and text colour per interaction state, the
// spacing around and inside it, its font and how its text and image are laid out.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/IMGUI/RectOffset.h"

#include <cstdint>

namespace Orvex {

class CachedTextMesh;
class Font;
class RemapPPtrTransfer;
struct GUIClipPoint;
struct GUIContent;

struct GUISize {
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const GUISize&) const = default;
};

// One interaction state of a control. The background is a texture's instance ID, 0 for none.
struct GUIStyleState {
    int32_t m_Background = 0;
    ColorRGBAf m_TextColor{0.0f, 0.0f, 0.0f, 1.0f};

    static const char* GetTypeString() { return "GUIStyleState"; }

    // A state is used only when its background resolves to a live texture.
    bool HasBackground() const;

    // Instantiated for the read, write, type-tree and remap passes.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct GUIStyle {
    // Where the content is drawn relative to its place, in pixels.
    struct ContentOffset {
        float x = 0.0f;
        float y = 0.0f;

        static const char* GetTypeString() { return "Vector2f"; }

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    static const char* GetTypeString() { return "GUIStyle"; }

    // The state drawn for these flags; a disabled GUI draws the normal states.
    const GUIStyleState& GetStyleState(bool hover, bool active, bool on, bool focus) const;
    // Draws in the current repaint, its flags taken from the GUI state's event, hot control and focus.
    void Draw(const Rectf& position, const GUIContent& content, int32_t controlID, bool on) const;
    void DrawStates(const Rectf& position, const GUIContent& content, bool hover, bool active, bool on,
                    bool focus) const;

    // The size the content needs, padding included; an empty content is one line high.
    GUISize CalcSize(const GUIContent& content) const;
    // The height the content needs at the width, wrapping when the style wraps.
    float CalcHeight(const GUIContent& content, float width) const;
    // The narrowest width a wrapping text takes (at most 32) and the width of the text on one line.
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    // Where the cursor before the character index is drawn in the position, (0, 0) without text.
    GUIClipPoint GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int32_t index) const;
    // The style's font when it resolves, else the default GUI font, else the built-in one.
    Font* GetCurrentFont() const;
    // Null puts the built-in font back.
    static void SetDefaultFont(Font* font);

    // Instantiated for the read, write, type-tree and remap passes; the stored layout is the same in
    // all of them.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    EngineString m_Name;
    GUIStyleState m_Normal;
    GUIStyleState m_Hover;
    GUIStyleState m_Active;
    GUIStyleState m_Focused;
    GUIStyleState m_OnNormal;
    GUIStyleState m_OnHover;
    GUIStyleState m_OnActive;
    GUIStyleState m_OnFocused;
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    // A font's instance ID, 0 for the default font.
    int32_t m_Font = 0;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    ContentOffset m_ContentOffset;
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;
};

// Hands the eight state backgrounds and then the font to the pass's functor under the meta flags
// (pushed when not 0); the answers are stored only when the pass reads references.
void RemapGUIStyleReferences(RemapPPtrTransfer& transfer, GUIStyle& style, uint32_t metaFlags);

} // namespace Orvex
