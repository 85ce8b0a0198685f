// Runtime/IMGUI/GUIStyleDrawing.cpp
// The style's choice of state and its drawing of background, image and text.
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIContentRects.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

#include <cmath>

namespace Orvex {

namespace {

constexpr float kTabSize = 16.0f;

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ColorRGBA32 ToColor32(const ColorRGBAf& color) {
    ColorRGBA32 out;
    ConvertColorRGBAToColorRGBA32(out, color);
    return out;
}

ColorRGBAf Dimmed(ColorRGBAf color, bool enabled) {
    if (!enabled)
        color.a *= 0.5f;
    return color;
}

bool Contains(const Rectf& rect, float x, float y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

const GUIStyleState* Usable(const GUIStyleState& state) {
    return state.HasBackground() ? &state : nullptr;
}

Font* CurrentFont(const GUIStyle& style) {
    if (Font* font = PPtr<Font>::Resolve(style.m_Font))
        return font;
    return Font::GetDefaultFont();
}

// The text laid out in the text rectangle, drawn with the font's material.
void DrawText(const GUIStyle& style, const GUIContent& content, const Rectf& textRect, const Rectf& padded,
              ColorRGBA32 color) {
    Font* font = CurrentFont(style);
    if (font == nullptr || content.text.empty())
        return;
    Material* material = PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID());
    const float wrapWidth = style.m_WordWrap ? padded.width : 0.0f;
    CachedTextMesh* mesh = TextMeshCache::GetTextMesh(
        content.text.data(), static_cast<int32_t>(content.text.size()), font, style.m_Alignment, 3, wrapWidth,
        kTabSize, 1.0f, style.m_RichText, true, color, style.m_FontSize, style.m_FontStyle);
    if (material == nullptr || mesh == nullptr || mesh->GetDrawIndexCount() == 0)
        return;
    const TextOffset offset = mesh->GetTextOffset(textRect);
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesScope matrices(device);
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(0, 3) = offset.x;
    view.Get(1, 3) = offset.y;
    device.SetViewMatrix(view);
    for (int32_t pass = 0; pass < material->GetPassCount(); ++pass)
        if (const VertexChannelBindings* bindings = material->SetPass(pass, 0))
            mesh->Render(*bindings);
}

float TextWidthOf(const GUIStyle& style, const GUIContent& content, float& height) {
    height = 0.0f;
    Font* font = CurrentFont(style);
    if (font == nullptr || content.text.empty() || style.m_ImagePosition == kImageOnly)
        return 0.0f;
    CachedTextMesh* mesh = TextMeshCache::GetTextMesh(
        content.text.data(), static_cast<int32_t>(content.text.size()), font, style.m_Alignment, 3, 0.0f,
        kTabSize, 1.0f, style.m_RichText, true, ColorRGBA32(0xffffffffu), style.m_FontSize, style.m_FontStyle);
    if (mesh == nullptr)
        return 0.0f;
    height = mesh->GetBounds().height;
    return mesh->GetBounds().width;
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
    const GUIStyleState* candidate = hover ? Usable(hoverState) : nullptr;
    if (focus) {
        if (const GUIStyleState* focused = Usable(focusState))
            candidate = focused;
        else if (const GUIStyleState* hovered = Usable(hoverState))
            candidate = hovered;
    }
    if (hover && active && Usable(activeState) != nullptr)
        candidate = &activeState;
    if (!enabled)
        candidate = &m_Normal;
    if (!on)
        return candidate != nullptr && candidate->HasBackground() ? *candidate : m_Normal;
    if (candidate != nullptr && candidate->HasBackground() && enabled)
        return *candidate;
    return m_OnNormal.HasBackground() ? m_OnNormal : m_Normal;
}

void GUIStyle::Draw(const Rectf& position, const GUIContent& content, int32_t controlID, bool on) const {
    GUIState& gui = GetGUIState();
    const InputEvent& event = gui.GetCurrentEvent();
    const int32_t hot = GetGUIUtilityState().hotControl;
    const bool inside = Contains(position, event.mousePositionX, event.mousePositionY);
    bool hover = false;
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
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : position.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : position.height;
    const float x0 = std::floor(position.x + 0.5f), x1 = std::floor(position.x + width + 0.5f);
    const float y0 = std::floor(position.y + 0.5f), y1 = std::floor(position.y + height + 0.5f);
    const Rectf& visible = gui.m_Clip.visibleRect;
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    const Rectf rect{x0, y0, x1 - x0, y1 - y0};
    const GUIStyleState& state =
        GetStyleState(hover && GetGUIUtilityState().hoverAllowed, active, on, focus);

    if (Texture2D* background = PPtr<Texture2D>::Resolve(state.m_Background)) {
        const ColorRGBAf tint = Dimmed(Multiply(gui.m_Color, gui.m_BackgroundColor), gui.m_Enabled);
        const Rectf grown{rect.x - static_cast<float>(m_Overflow.m_Left), rect.y - static_cast<float>(m_Overflow.m_Top),
                          rect.width + static_cast<float>(m_Overflow.m_Left + m_Overflow.m_Right),
                          rect.height + static_cast<float>(m_Overflow.m_Top + m_Overflow.m_Bottom)};
        DrawGUITexture(grown, background, m_Border.m_Left, m_Border.m_Right, m_Border.m_Top, m_Border.m_Bottom,
                       ToColor32(tint), nullptr);
    }

    const ColorRGBAf tint = Dimmed(Multiply(gui.m_Color, gui.m_ContentColor), gui.m_Enabled);
    const ColorRGBAf textColor = Dimmed(Multiply(state.m_TextColor, Multiply(gui.m_Color, gui.m_ContentColor)),
                                        gui.m_Enabled);
    float th = 0.0f;
    const float tw = TextWidthOf(*this, content, th);
    Texture2D* image = m_ImagePosition != kTextOnly ? PPtr<Texture2D>::Resolve(content.image) : nullptr;
    const float iw = image != nullptr ? static_cast<float>(image->GetDataWidth()) : 0.0f;
    const float ih = image != nullptr ? static_cast<float>(image->GetDataHeight()) : 0.0f;
    const Rectf padded{rect.x + static_cast<float>(m_Padding.m_Left), rect.y + static_cast<float>(m_Padding.m_Top),
                       rect.width - static_cast<float>(m_Padding.m_Left + m_Padding.m_Right),
                       rect.height - static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom)};
    const GUIContentRects rects = CalcContentRects(padded, iw, ih, tw, th, m_ImagePosition, m_Alignment,
                                                   m_ContentOffset.x, m_ContentOffset.y);
    if (rects.text.width != 0.0f && tw > 0.0f)
        DrawText(*this, content, rects.text, padded, ToColor32(textColor));
    if (rects.image.width != 0.0f)
        DrawGUITexture(rects.image, image, ToColor32(tint), nullptr);
}

} // namespace Orvex
