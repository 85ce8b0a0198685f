// Runtime/IMGUI/GUIStyleDrawing.cpp
// The style's choice of state, its drawing of background, image and text, and its measuring.
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIContentRects.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kTabSize = 16.0f;
constexpr int32_t kTextClippingClip = 1;
// The anchor's column sets the line alignment.
constexpr int32_t kAlignmentFromAnchor = 3;
constexpr float kWrappedMinWidth = 32.0f;
constexpr float kMeasureHeight = 1000.0f;

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ColorRGBA32 ToColor32(const ColorRGBAf& color) {
    ColorRGBA32 out;
    ConvertColorRGBAToColorRGBA32(out, color);
    return out;
}

// Only the alpha is halved, so a disabled control keeps its colour and lets more of what is behind
// it through: an alpha of 0.8 becomes 0.4.
ColorRGBAf Dimmed(ColorRGBAf color, bool enabled) {
    if (!enabled)
        color.a *= 0.5f;
    return color;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not. Of two
// controls spanning 0 to 10 and 10 to 20, a pointer at 10 is in the second only.
bool Contains(const Rectf& rect, float x, float y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// Null tells GetStyleState to go on to its next choice.
const GUIStyleState* Usable(const GUIStyleState& state) {
    return state.HasBackground() ? &state : nullptr;
}

// Nothing clamps the result: paddings of 4 and 4 turn a width of 0 into -8.
Rectf Padded(const GUIStyle& style, const Rectf& rect) {
    const RectOffset& p = style.m_Padding;
    return {rect.x + static_cast<float>(p.m_Left), rect.y + static_cast<float>(p.m_Top),
            rect.width - static_cast<float>(p.m_Left + p.m_Right), rect.height - static_cast<float>(p.m_Top + p.m_Bottom)};
}

// A text-only style and an ID that does not resolve both give null, which callers count as an
// image of size 0.
Texture2D* ImageOf(const GUIStyle& style, const GUIContent& content) {
    return style.m_ImagePosition != kTextOnly ? PPtr<Texture2D>::Resolve(content.image) : nullptr;
}

// The text laid out for the text rectangle: wrapped to its width (less a fitted image beside it)
// when the style wraps. Null without text or font.
CachedTextMesh* GenerateText(const GUIStyle& style, const Rectf& textRect, const GUIContent& content, Font* font,
                             ColorRGBA32 color, int32_t fontSize, int32_t fontStyle, bool wordWrap) {
    if (content.text.empty() || font == nullptr)
        return nullptr;
    float wrapWidth = 0.0f;
    if (wordWrap) {
        if (style.m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = textRect.width;
        const Texture2D* image = PPtr<Texture2D>::Resolve(content.image);
        // The size checks keep the divisions below from dividing by zero.
        if (style.m_ImagePosition == kImageLeft && image != nullptr && image->GetDataWidth() > 0 &&
            image->GetDataHeight() > 0) {
            const float iw = static_cast<float>(image->GetDataWidth());
            const float ih = static_cast<float>(image->GetDataHeight());
            // The image is shrunk to fit but not enlarged, and its rounded width is taken from the
            // line. A 64 by 32 image in a 100 by 16 rectangle gets the scale 0.5, takes 32 and
            // leaves 68 for the text. The lower bound of 0 covers a rectangle that padding has
            // made negative.
            const float scale = std::clamp(std::min(textRect.height / ih, textRect.width / iw), 0.0f, 1.0f);
            wrapWidth -= std::floor(iw * scale + 0.5f);
        }
    }
    // The mesh stays the cache's, which deletes meshes left unused for some frames, so callers use
    // it at once and keep no pointer to it.
    return TextMeshCache::GetTextMesh(content.text.data(), static_cast<int32_t>(content.text.size()), font,
                                      style.m_Alignment, kAlignmentFromAnchor, wrapWidth, kTabSize, 1.0f,
                                      style.m_RichText, true, color, fontSize, fontStyle);
}

// Measuring lays the text out in the normal state's colour, so it meets the mesh drawing caches.
CachedTextMesh* GenerateMeasureText(const GUIStyle& style, const Rectf& rect, const GUIContent& content) {
    const GUIState& gui = GetGUIState();
    // The products and the dimming match those of DrawContent, so that a control in its normal
    // state comes to the same 32-bit colour. A change to one has to be made in the other.
    const ColorRGBAf color =
        Dimmed(Multiply(style.m_Normal.m_TextColor, Multiply(gui.m_Color, gui.m_ContentColor)), gui.m_Enabled);
    return GenerateText(style, Padded(style, rect), content, style.GetCurrentFont(), ToColor32(color),
                        style.m_FontSize, style.m_FontStyle, style.m_WordWrap);
}

void DrawBackground(const GUIStyle& style, const Rectf& rect, const GUIStyleState& state) {
    const GUIState& gui = GetGUIState();
    // Set before the texture is checked: DrawContent may return without setting a matrix, and the
    // visible rectangle's has to be in place even when the state has no background.
    SetGUIClipTextureMatrix(gui.m_Clip.visibleRect);
    Texture2D* background = PPtr<Texture2D>::Resolve(state.m_Background);
    if (background == nullptr)
        return;
    const RectOffset& o = style.m_Overflow;
    // Overflow grows the background outward and leaves the content where it is. With 2 on the left
    // and 3 on the right, x 10 and width 50 become x 8 and width 55.
    const Rectf grown{rect.x - static_cast<float>(o.m_Left), rect.y - static_cast<float>(o.m_Top),
                      rect.width + static_cast<float>(o.m_Left + o.m_Right),
                      rect.height + static_cast<float>(o.m_Top + o.m_Bottom)};
    const RectOffset& b = style.m_Border;
    DrawGUIStyleTexture(grown, background, static_cast<float>(b.m_Left), static_cast<float>(b.m_Right),
                        static_cast<float>(b.m_Top), static_cast<float>(b.m_Bottom),
                        Dimmed(Multiply(gui.m_Color, gui.m_BackgroundColor), gui.m_Enabled));
}

void DrawContent(const GUIStyle& style, const Rectf& rect, const GUIContent& content, const GUIStyleState& state) {
    const GUIState& gui = GetGUIState();
    // The image is drawn in this tint; the text is multiplied by its state's colour as well. The
    // background uses the background colour in place of the content colour.
    const ColorRGBAf tint = Dimmed(Multiply(gui.m_Color, gui.m_ContentColor), gui.m_Enabled);
    const ColorRGBAf textColor =
        Dimmed(Multiply(state.m_TextColor, Multiply(gui.m_Color, gui.m_ContentColor)), gui.m_Enabled);
    const Rectf padded = Padded(style, rect);
    // Only a text needs the font: a repaint of image-only or empty contents neither asks for it nor
    // reports its absence.
    const bool hasText = style.m_ImagePosition != kImageOnly && !content.text.empty();
    Font* font = hasText ? style.GetCurrentFont() : nullptr;
    CachedTextMesh* text = hasText ? GenerateText(style, padded, content, font, ToColor32(textColor), style.m_FontSize,
                                              style.m_FontStyle, style.m_WordWrap)
                               : nullptr;
    const float tw = text != nullptr ? text->GetBounds().width : 0.0f;
    const float th = text != nullptr ? text->GetBounds().height : 0.0f;
    Texture2D* image = ImageOf(style, content);
    const float iw = image != nullptr ? static_cast<float>(image->GetDataWidth()) : 0.0f;
    const float ih = image != nullptr ? static_cast<float>(image->GetDataHeight()) : 0.0f;
    const GUIContentRects rects = CalcContentRects(padded, iw, ih, tw, th, style.m_ImagePosition, style.m_Alignment,
                                                   style.m_ContentOffset.x, style.m_ContentOffset.y);

    const Rectf& visible = gui.m_Clip.visibleRect;
    // Content that fits needs no clip of its own, so the narrower matrix is set only for a
    // clipping style whose content is wider or higher than the padded area.
    const bool clipped = style.m_TextClipping == kTextClippingClip &&
                         (rects.contentWidth > padded.width || rects.contentHeight > padded.height);
    if (clipped) {
        // The clip moves with the content offset and is then cut to the visible rectangle, so a
        // control scrolled partly out of view draws nothing beyond it.
        Rectf clip{padded.x + style.m_ContentOffset.x, padded.y + style.m_ContentOffset.y, padded.width,
                   padded.height};
        IntersectRect(clip, visible);
        if (clip.width <= 0.0f || clip.height <= 0.0f)
            return;
        SetGUIClipTextureMatrix(clip);
    } else {
        SetGUIClipTextureMatrix(visible);
    }
    // A width of 0 skips the part. The text comes before the image, so the image covers it where
    // they overlap.
    if (rects.text.width != 0.0f && text != nullptr && font != nullptr)
        DrawGUIStyleText(*font, rects.text, *text);
    if (rects.image.width != 0.0f)
        DrawGUIStyleTexture(rects.image, image, 0.0f, 0.0f, 0.0f, 0.0f, tint);
    // Puts the visible rectangle back, or this control's clip would carry over to what is drawn
    // next.
    if (clipped)
        SetGUIClipTextureMatrix(visible);
}

} // namespace

bool GUIStyleState::HasBackground() const {
    return PPtr<Texture2D>::Resolve(m_Background) != nullptr;
}

const GUIStyleState& GUIStyle::GetStyleState(bool hover, bool active, bool on, bool focus) const {
    const bool enabled = GetGUIState().m_Enabled;
    const GUIStyleState& hoverState = on ? m_OnHover : m_Hover;
    const GUIStyleState& focusState = on ? m_OnFocused : m_Focused;
    const GUIStyleState& activeState = on ? m_OnActive : m_Active;
    // Later choices override earlier ones: hover, then focus, then active, each only if its state
    // has a background. With hover and focus both set, a style without a focused background shows
    // its hover state.
    const GUIStyleState* candidate = hover ? Usable(hoverState) : nullptr;
    // A focused control without a focused background takes the hover state even when the pointer
    // is elsewhere.
    if (focus) {
        if (const GUIStyleState* focused = Usable(focusState))
            candidate = focused;
        else if (const GUIStyleState* hovered = Usable(hoverState))
            candidate = hovered;
    }
    // Active counts only together with hover, so a pressed control loses its active look once
    // hover is withheld.
    if (hover && active && Usable(activeState) != nullptr)
        candidate = &activeState;
    if (!enabled)
        candidate = &m_Normal;
    if (!on)
        return candidate != nullptr && candidate->HasBackground() ? *candidate : m_Normal;
    if (candidate != nullptr && candidate->HasBackground() && enabled)
        return *candidate;
    // Reached by a control that is on but disabled or without a usable candidate. m_Normal is the
    // last resort and is returned even without a background, so the caller still gets a text
    // colour.
    return m_OnNormal.HasBackground() ? m_OnNormal : m_Normal;
}

void GUIStyle::Draw(const Rectf& position, const GUIContent& content, int32_t controlID, bool on) const {
    GUIState& gui = GetGUIState();
    const InputEvent& event = gui.GetCurrentEvent();
    const int32_t hot = GetGUIUtilityState().hotControl;
    const bool inside = Contains(position, event.mousePositionX, event.mousePositionY);
    bool hover = false;
    // The pointer has to be in the control and in the visible part of the clip. The mouse-used
    // flag is then set even if another control is hot, while hover is not: with control 5 hot,
    // control 3 under the pointer sets the flag but draws without hover.
    if (inside && Contains(gui.m_Clip.visibleRect, event.mousePositionX, event.mousePositionY)) {
        gui.m_MouseUsed = true;
        hover = controlID == hot || hot == 0;
    }
    const bool active = controlID == hot && inside && gui.m_Enabled;
    const bool focus = gui.m_Enabled && controlID == gui.m_KeyboardControl && gui.m_KeyboardFocusVisible;
    DrawStates(position, content, hover, active, on, focus);
}

void GUIStyle::DrawStates(const Rectf& position, const GUIContent& content, bool hover, bool active, bool on,
                          bool focus) const {
    const GUIState& gui = GetGUIState();
    // A fixed size of 0 means not fixed, and the caller's size applies.
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : position.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : position.height;
    // Both edges are rounded, not the width, so neighbours meet without a gap. A control at 10.4
    // with width 20.3 spans 10 to 31, and the next one, at 30.7, starts at 31.
    const float x0 = std::floor(position.x + 0.5f), x1 = std::floor(position.x + width + 0.5f);
    const float y0 = std::floor(position.y + 0.5f), y1 = std::floor(position.y + height + 0.5f);
    const Rectf& visible = gui.m_Clip.visibleRect;
    // Only the vertical range is tested here; a control to the left or right of the visible
    // rectangle goes on to be drawn.
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    const Rectf rect{x0, y0, x1 - x0, y1 - y0};
    // Withholding hover here also withholds the active state, which depends on it.
    const GUIStyleState& state = GetStyleState(hover && GetGUIUtilityState().hoverAllowed, active, on, focus);
    DrawBackground(*this, rect, state);
    DrawContent(*this, rect, content, state);
}

GUISize GUIStyle::CalcSize(const GUIContent& content) const {
    // With both dimensions fixed, no text has to be laid out.
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return {m_FixedWidth, m_FixedHeight};
    const bool hasText = !content.text.empty();
    const CachedTextMesh* text =
        hasText && m_ImagePosition != kImageOnly ? GenerateMeasureText(*this, Rectf{}, content) : nullptr;
    const float tw = text != nullptr ? text->GetBounds().width : 0.0f;
    const float th = text != nullptr ? text->GetBounds().height : 0.0f;
    const Texture2D* image = ImageOf(*this, content);
    const float iw = image != nullptr ? static_cast<float>(image->GetDataWidth()) : 0.0f;
    const float ih = image != nullptr ? static_cast<float>(image->GetDataHeight()) : 0.0f;
    GUISize size;
    // Side by side the widths add up and the larger height counts; stacked it is the other way
    // round. A text of 40 by 12 with an image of 16 by 16 gives 56 by 16 on the left and 40 by 28
    // above.
    switch (m_ImagePosition) {
    case kImageLeft: size = {tw + iw, std::max(th, ih)}; break;
    case kImageAbove: size = {std::max(tw, iw), th + ih}; break;
    case kImageOnly: size = {iw, ih}; break;
    case kTextOnly: size = {tw, th}; break;
    default: break;
    }
    if (m_ImagePosition != kImageOnly && PPtr<Texture2D>::Resolve(content.image) == nullptr && !hasText)
        size.height = GetLineHeight();
    // A fixed dimension is final and gets no padding, a measured one does: a width of 40 with
    // paddings of 4 and 4 becomes 48.
    size.width = m_FixedWidth != 0.0f ? m_FixedWidth : size.width + static_cast<float>(m_Padding.m_Left + m_Padding.m_Right);
    size.height =
        m_FixedHeight != 0.0f ? m_FixedHeight : size.height + static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom);
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    const Texture2D* image = PPtr<Texture2D>::Resolve(content.image);
    const float ih = image != nullptr ? static_cast<float>(image->GetDataHeight()) : 0.0f;
    // An image beside the text is fitted to the rectangle before the text wraps. The large height
    // leaves the width as the limit for ordinary images, so the text wraps as it would in a
    // rectangle with enough height.
    const CachedTextMesh* text = GenerateMeasureText(*this, Rectf{0.0f, 0.0f, width, kMeasureHeight}, content);
    const float th = text != nullptr ? text->GetBounds().height : 0.0f;
    float height = 0.0f;
    switch (m_ImagePosition) {
    case kImageLeft: height = std::max(th, ih); break;
    case kImageAbove: height = th + ih; break;
    case kImageOnly: height = ih; break;
    case kTextOnly: height = th; break;
    default: break;
    }
    // Without text or image this is the padding alone; the one-line minimum is CalcSize's.
    return height + static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom);
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const {
    if (m_FixedWidth != 0.0f) {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    // One line, in the style's size and style only when the style has a font of its own.
    const bool ownFont = PPtr<Font>::Resolve(m_Font) != nullptr;
    // Without wrapping the rectangle is not used, and white serves because only the bounds are
    // read.
    const CachedTextMesh* text = GenerateText(*this, Rectf{}, content, GetCurrentFont(), ColorRGBA32(0xffffffffu),
                                              ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0, false);
    maxWidth = text != nullptr ? text->GetBounds().width : 0.0f;
    // A wrapping text 200 wide gives 32 and 200, one 20 wide gives 20 for both.
    minWidth = m_WordWrap ? std::min(maxWidth, kWrappedMinWidth) : maxWidth;
    if (const Texture2D* image = PPtr<Texture2D>::Resolve(content.image)) {
        const float iw = static_cast<float>(image->GetDataWidth());
        // The image comes in after the 32 limit, so the minimum can exceed it: an image of 16 on
        // the left of a long wrapping text makes it 48.
        switch (m_ImagePosition) {
        case kImageOnly: minWidth = maxWidth = iw; break;
        case kImageAbove:
            minWidth = std::max(minWidth, iw);
            maxWidth = std::max(maxWidth, iw);
            break;
        case kImageLeft:
            minWidth += iw;
            maxWidth += iw;
            break;
        default: break;
        }
    }
    // Padding is added last and is not part of the limit either; a fixed width has already
    // returned without it.
    const float padding = static_cast<float>(m_Padding.m_Left + m_Padding.m_Right);
    minWidth += padding;
    maxWidth += padding;
}

float GUIStyle::GetLineHeight() const {
    const Font* font = GetCurrentFont();
    // Without any font the height is 0, so an empty content then measures as its padding.
    return font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
}

GUIClipPoint GUIStyle::GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int32_t index) const {
    const CachedTextMesh* text = GenerateMeasureText(*this, position, content);
    if (text == nullptr)
        return {};
    // The padded rectangle is the one the text was laid out for, so the cursor follows the same
    // line breaks. The layout knows nothing of the content offset, which is added afterwards.
    const TextOffset cursor = text->GetCursorPosition(Padded(*this, position), index);
    return {cursor.x + m_ContentOffset.x, cursor.y + m_ContentOffset.y};
}

Font* GUIStyle::GetCurrentFont() const {
    // Looked up on each call, so when a font's ID stops resolving the next choice takes over at
    // once.
    if (Font* font = PPtr<Font>::Resolve(m_Font))
        return font;
    if (Font* font = GetDefaultGUIFont())
        return font;
    return GetBuiltinGUIFont();
}

void GUIStyle::SetDefaultFont(Font* font) {
    // The default is shared, not this style's: it changes the font of each style whose own does
    // not resolve.
    SetDefaultGUIFont(font);
}

} // namespace Orvex
