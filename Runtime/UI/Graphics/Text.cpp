// Runtime/UI/Graphics/Text.cpp
#include "Runtime/UI/Graphics/Text.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ValueList.h"
#include "Runtime/UI/Graphics/FontUpdateTracker.h"
#include "Runtime/UI/Graphics/LayoutElementSlots.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"

#include <cmath>
#include <cstring>

namespace OrvexEngine::UI {
namespace {

using Vertices = EventSystems::ValueList<UIVertex>;

// Native memory the collector does not scan: the handle keeps the material reachable.
Game::ManagedRef<Material>& DefaultText() {
    // Made on first use, filled by defaultMaterial and emptied by Reset. Later calls share the one
    // handle.
    static Game::ManagedRef<Material> s_DefaultText;
    return s_DefaultText;
}

// Null counts as length 0, which is what makes null and empty text the same throughout this code.
int32_t LengthOf(Orvex::ManagedString* s) {
    return s != nullptr ? s->m_Length : 0;
}

// Ordinal: the same UTF-16 units.
bool SameText(Orvex::ManagedString* a, Orvex::ManagedString* b) {
    if (a == b)
        return true;
    const int32_t length = LengthOf(a);
    if (length != LengthOf(b))
        return false;
    // The length check comes first so that the characters of a null string are not asked for. The
    // size is in bytes, two per unit.
    return length == 0 || std::memcmp(Orvex::ManagedStringGetChars(a), Orvex::ManagedStringGetChars(b),
                                      sizeof(uint16_t) * static_cast<size_t>(length)) == 0;
}

// A scale of zero, or sizes the division cannot use, would turn every vertex into a NaN or an
// infinity: such a factor counts as 1.
float Usable(float factor) {
    // Infinity, NaN and 0 all give 1, while 0.5 or 2 pass through unchanged.
    return std::isfinite(factor) && factor != 0.0F ? factor : 1.0F;
}

// Virtual calls below name Graphic's methods, so they need the object as a Graphic.
Graphic* AsGraphic(Text* text) {
    return text;
}

} // namespace

// Drops the shared material, and the next defaultMaterial call fetches it again.
void Text::Reset() {
    DefaultText().Reset();
}

void Text::Construct() {
    // The fields get their defaults before the base constructor runs, so anything it calls finds
    // usable font data and a text that is not null.
    m_FontData = FontData::defaultFontData();
    m_Text = Orvex::ManagedStringFromUTF8("");
    MaskableGraphic::Construct();
}

// Made on first need, with the text's length at that moment as its starting size. The text owns it
// until OnDestroy disposes it.
TextGenerator Text::cachedTextGenerator() {
    if (m_TextCache == nullptr) {
        const int32_t length = LengthOf(m_Text);
        m_TextCache = length != 0 ? TextGenerator::New(length) : TextGenerator::New();
    }
    return TextGenerator(static_cast<TextGenerator::Layout*>(m_TextCache));
}

// Measuring uses a generator of its own, so asking for a preferred size does not replace the quads
// kept for drawing.
TextGenerator Text::cachedTextGeneratorForLayout() {
    if (m_TextCacheForLayout == nullptr)
        m_TextCacheForLayout = TextGenerator::New();
    return TextGenerator(static_cast<TextGenerator::Layout*>(m_TextCacheForLayout));
}

Material Text::defaultMaterial() {
    if (!DefaultText().Get())
        DefaultText().Reset(Canvas::GetDefaultCanvasTextMaterial());
    return DefaultText().Get();
}

// The font's atlas wins, since the glyph uvs refer to it. Without a font, font material or atlas,
// the text's own material is tried, and then the base class's texture.
Texture Text::mainTexture() {
    const Font shown = font();
    if (shown) {
        const Material fontMaterial = shown.material();
        if (fontMaterial) {
            const Texture atlas = fontMaterial.mainTexture();
            if (atlas)
                return atlas;
        }
    }
    if (m_Material)
        return m_Material.mainTexture();
    return Graphic::mainTexture();
}

float Text::pixelsPerUnit() {
    const Canvas owner = canvas();
    if (!owner)
        return 1.0F;
    const Font shown = font();
    // Dynamic glyphs are made at the canvas's scale, so that scale is the ratio. A text without a
    // font takes the same path.
    if (!shown || shown.dynamic())
        return Usable(owner.scaleFactor());
    // Either size at 0 or below would give a ratio of zero, infinity or the wrong sign.
    if (m_FontData.m_FontSize <= 0 || shown.fontSize() <= 0)
        return 1.0F;
    // A font made at 32 and shown at 16 has 2 of its pixels to a unit, so its quads are halved.
    return static_cast<float>(shown.fontSize()) / static_cast<float>(m_FontData.m_FontSize);
}

void Text::font(Font value) {
    if (m_FontData.m_Font == value)
        return;
    // The order matters: the tracker gets just the text, so it must leave the old font's list
    // while m_Font still names that font, and join the new one after the change. This happens
    // whether or not the text is enabled.
    FontUpdateTracker::UntrackText(this);
    m_FontData.m_Font = value;
    FontUpdateTracker::TrackText(this);
    Game::CallVirtual<&Graphic::SetAllDirty>(AsGraphic(this));
}

Orvex::ManagedString* Text::text() {
    // Callers get an empty string in place of null, so the generator is not handed a null.
    return m_Text != nullptr ? m_Text : Orvex::ManagedStringFromUTF8("");
}

void Text::text(Orvex::ManagedString* value) {
    if (LengthOf(value) == 0) {
        // Already empty, whether null or "": nothing changes and nothing is marked.
        if (LengthOf(m_Text) == 0)
            return;
        m_Text = Orvex::ManagedStringFromUTF8("");
        // The vertices alone are marked, so emptying a text does not by itself ask for a new
        // layout.
        Game::CallVirtual<&Graphic::SetVerticesDirty>(AsGraphic(this));
        return;
    }
    // Compared by content, so a new string object with the same characters costs no rebuild.
    if (SameText(m_Text, value))
        return;
    m_Text = value;
    Game::CallVirtual<&Graphic::SetVerticesDirty>(AsGraphic(this));
    Game::CallVirtual<&Graphic::SetLayoutDirty>(AsGraphic(this));
}

// Shared by the setters of the font data below. SetStruct stores the value and reports whether it
// differed, and an equal value marks nothing. The marks go through virtual calls, so a subclass's
// overrides run.
template <typename T>
void Text::SetAndDirty(T& field, T value) {
    if (!SetPropertyUtility::SetStruct(field, value))
        return;
    Game::CallVirtual<&Graphic::SetVerticesDirty>(AsGraphic(this));
    Game::CallVirtual<&Graphic::SetLayoutDirty>(AsGraphic(this));
}

void Text::supportRichText(bool value) {
    SetAndDirty(m_FontData.m_RichText, value);
}

void Text::resizeTextForBestFit(bool value) {
    SetAndDirty(m_FontData.m_BestFit, value);
}

void Text::resizeTextMinSize(int32_t value) {
    SetAndDirty(m_FontData.m_MinSize, value);
}

void Text::resizeTextMaxSize(int32_t value) {
    SetAndDirty(m_FontData.m_MaxSize, value);
}

void Text::alignment(TextAnchor value) {
    // Stored as a plain integer, like the other enum settings, so the cast is needed for the
    // field's type.
    SetAndDirty(m_FontData.m_Alignment, static_cast<int32_t>(value));
}

void Text::fontSize(int32_t value) {
    SetAndDirty(m_FontData.m_FontSize, value);
}

void Text::horizontalOverflow(HorizontalWrapMode value) {
    SetAndDirty(m_FontData.m_HorizontalOverflow, static_cast<int32_t>(value));
}

void Text::verticalOverflow(VerticalWrapMode value) {
    SetAndDirty(m_FontData.m_VerticalOverflow, static_cast<int32_t>(value));
}

void Text::lineSpacing(float value) {
    SetAndDirty(m_FontData.m_LineSpacing, value);
}

void Text::fontStyle(FontStyle value) {
    SetAndDirty(m_FontData.m_FontStyle, static_cast<int32_t>(value));
}

void Text::FontTextureChanged() {
    // A text destroyed while disabled is not untracked on the way out, so it takes itself off the
    // list at the first notice it receives.
    if (IsDestroyed()) {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    // Set while OnFillVBO populates: laying out new characters can itself remake the atlas, and
    // reacting here would re-enter the fill in progress.
    if (m_DisableFontTextureChangedCallback)
        return;
    // Done before the active check, so an inactive text does not come back with uvs into the old
    // atlas.
    cachedTextGenerator().Invalidate();
    if (!Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(static_cast<EventSystems::UIBehaviour*>(this)))
        return;
    // During a rebuild the text may already have had its turn, and marking it would come too late
    // for this pass, so its geometry is remade at once. Outside one, marking is enough and the
    // next update does the work.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        Game::CallVirtual<&Graphic::UpdateGeometry>(AsGraphic(this));
    else
        Game::CallVirtual<&Graphic::SetAllDirty>(AsGraphic(this));
}

TextGenerationSettings Text::GetGenerationSettings(Orvex::Vector2Layout extents) {
    TextGenerationSettings settings;
    settings.generationExtents = extents;
    const Font shown = font();
    // The sizes apply to dynamic fonts alone. For a fixed font they stay at the settings'
    // defaults, and the text's size acts through pixelsPerUnit instead.
    if (shown && shown.dynamic()) {
        settings.fontSize = m_FontData.m_FontSize;
        settings.resizeTextMinSize = m_FontData.m_MinSize;
        settings.resizeTextMaxSize = m_FontData.m_MaxSize;
    }
    settings.textAnchor = m_FontData.m_Alignment;
    // The generator lays out at this scale, so its results are in pixels. The callers divide by
    // the same pixelsPerUnit to return to canvas units.
    settings.scaleFactor = pixelsPerUnit();
    settings.color = m_Color;
    settings.font = shown.GetLayout();
    settings.pivot = rectTransform().pivot();
    settings.richText = m_FontData.m_RichText;
    settings.lineSpacing = m_FontData.m_LineSpacing;
    settings.fontStyle = m_FontData.m_FontStyle;
    settings.resizeTextForBestFit = m_FontData.m_BestFit;
    settings.updateBounds = false;
    settings.horizontalOverflow = m_FontData.m_HorizontalOverflow;
    settings.verticalOverflow = m_FontData.m_VerticalOverflow;
    return settings;
}

// Gives the anchor as fractions of the rectangle, with y 0 at the bottom and 1 at the top:
// UpperRight is {1, 1}.
Orvex::Vector2Layout Text::GetTextAnchorPivot(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft: return {0.0F, 1.0F};
    case TextAnchor::UpperCenter: return {0.5F, 1.0F};
    case TextAnchor::UpperRight: return {1.0F, 1.0F};
    case TextAnchor::MiddleLeft: return {0.0F, 0.5F};
    case TextAnchor::MiddleCenter: return {0.5F, 0.5F};
    case TextAnchor::MiddleRight: return {1.0F, 0.5F};
    case TextAnchor::LowerLeft: return {0.0F, 0.0F};
    case TextAnchor::LowerCenter: return {0.5F, 0.0F};
    case TextAnchor::LowerRight: return {1.0F, 0.0F};
    }
    // Reached by a stored integer outside the nine anchors, which is then treated as lower left.
    return {0.0F, 0.0F};
}

float Text::preferredWidth() {
    const TextGenerationSettings settings = GetGenerationSettings({0.0F, 0.0F});
    // Measured with zero extents, as no width is given to fit into. At a scale of 2, 100 generator
    // pixels come back as 50 units.
    return cachedTextGeneratorForLayout().GetPreferredWidth(text(), settings) / pixelsPerUnit();
}

float Text::preferredHeight() {
    // The height depends on the rectangle's current width, where lines wrap, so the width has to
    // be settled before this is asked. The zero height gives no limit to work from.
    const TextGenerationSettings settings = GetGenerationSettings({rectTransform().rect().width, 0.0F});
    return cachedTextGeneratorForLayout().GetPreferredHeight(text(), settings) / pixelsPerUnit();
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    // The atlas may have been remade while the text was disabled and untracked, so the quads kept
    // from before cannot be reused.
    cachedTextGenerator().Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable() {
    // Leaves the tracker first, so no rebuild notice arrives while the base class is disabling.
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

void Text::OnDestroy() {
    // The native layouts are released here and not left to the collector. The fields are then
    // cleared, so a disposed generator cannot be picked up again through them.
    for (Orvex::ManagedObject** cache : {&m_TextCache, &m_TextCacheForLayout}) {
        if (*cache != nullptr)
            TextGenerator(static_cast<TextGenerator::Layout*>(*cache)).Dispose();
        *cache = nullptr;
    }
    MaskableGraphic::OnDestroy();
}

void Text::UpdateGeometry() {
    // Without a font nothing is laid out, so the geometry is left as it was.
    if (font())
        Graphic::UpdateGeometry();
}

void Text::OnFillVBO(VertexList* vbo) {
    // Returns before the flag below is set, so leaving early cannot shut out later rebuild
    // notices.
    if (!font())
        return;
    m_DisableFontTextureChangedCallback = true;
    const Orvex::RectLayout r = rectTransform().rect();
    const TextGenerator generator = cachedTextGenerator();
    generator.Populate(text(), GetGenerationSettings({r.width, r.height}));
    const Orvex::Vector2Layout pivot = GetTextAnchorPivot(alignment());
    // The point to align to pixels is on the rectangle's edge: the right edge for right anchors
    // and the left otherwise, the bottom edge for lower anchors and the top otherwise. Centred
    // text thus uses the left edge, and middle text the top.
    const Orvex::Vector2Layout reference{pivot.x == 1.0F ? r.x + r.width : r.x,
                                         pivot.y == 0.0F ? r.y : r.y + r.height};
    const Orvex::Vector2Layout adjusted = PixelAdjustPoint(reference);
    const Orvex::Vector2Layout offset{adjusted.x - reference.x, adjusted.y - reference.y};
    // The squared length is compared, so a shift shorter than about 0.00001 units is skipped.
    const bool shift = offset.x * offset.x + offset.y * offset.y >= 9.99999944e-11F;
    // pixelsPerUnit does not return 0, so this is finite for ordinary scales. A ratio of 2 gives
    // 0.5, and an 8-pixel quad becomes 4 units wide.
    const float unitsPerPixel = 1.0F / pixelsPerUnit();
    // Taken by value: the generator keeps its vertices in pixels and may hand them out again on
    // the next fill. Scaling them in place would shrink the text a second time.
    for (UIVertex vertex : Vertices::Items(static_cast<VertexList*>(generator.verts()))) {
        vertex.position.x *= unitsPerPixel;
        vertex.position.y *= unitsPerPixel;
        vertex.position.z *= unitsPerPixel;
        // Applied after the scaling, because the offset is already in canvas units.
        if (shift) {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
        }
        Vertices::Add(vbo, vertex);
    }
    // Rebuild notices count again from here on.
    m_DisableFontTextureChangedCallback = false;
}

void DefineText(Orvex::ManagedImage& image) {
    // The font data's class is defined first, since the text has a field of that type.
    DefineFontData(image);
    using T = Text;
    // Only the font data and the string are declared as serialized fields. The generators and the
    // callback flag are working state, made or set again as needed.
    auto definition = Game::DefineClass<T, MaskableGraphic>(image, kUINamespace, "Text");
    definition
        .Attribute(AddComponentMenu(String("UI/Text"), 11))
        .Implements<ILayoutElement>()
        .SerializedField<&T::m_FontData>("m_FontData")
        .SerializedField<&T::m_Text>("m_Text")
        .Field<&T::m_TextCache>("m_TextCache")
        .Field<&T::m_TextCacheForLayout>("m_TextCacheForLayout")
        .Field<&T::m_DisableFontTextureChangedCallback>("m_DisableFontTextureChangedCallback")
        .Constructor<&T::Construct>()
        .Method<&T::pixelsPerUnit>("get_pixelsPerUnit")
        .Method<static_cast<Font (T::*)()>(&T::font)>("get_font")
        .Method<static_cast<void (T::*)(Font)>(&T::font)>("set_font")
        .Method<static_cast<bool (T::*)()>(&T::supportRichText)>("get_supportRichText")
        .Method<static_cast<void (T::*)(bool)>(&T::supportRichText)>("set_supportRichText")
        .Method<static_cast<bool (T::*)()>(&T::resizeTextForBestFit)>("get_resizeTextForBestFit")
        .Method<static_cast<void (T::*)(bool)>(&T::resizeTextForBestFit)>("set_resizeTextForBestFit")
        .Method<static_cast<int32_t (T::*)()>(&T::resizeTextMinSize)>("get_resizeTextMinSize")
        .Method<static_cast<void (T::*)(int32_t)>(&T::resizeTextMinSize)>("set_resizeTextMinSize")
        .Method<static_cast<int32_t (T::*)()>(&T::resizeTextMaxSize)>("get_resizeTextMaxSize")
        .Method<static_cast<void (T::*)(int32_t)>(&T::resizeTextMaxSize)>("set_resizeTextMaxSize")
        .Method<static_cast<int32_t (T::*)()>(&T::fontSize)>("get_fontSize")
        .Method<static_cast<void (T::*)(int32_t)>(&T::fontSize)>("set_fontSize")
        .Method<static_cast<float (T::*)()>(&T::lineSpacing)>("get_lineSpacing")
        .Method<static_cast<void (T::*)(float)>(&T::lineSpacing)>("set_lineSpacing")
        .Method<&T::FontTextureChanged>("FontTextureChanged")
        .Override<&T::defaultMaterial>("get_defaultMaterial")
        .Override<&T::mainTexture>("get_mainTexture")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnDestroy>("OnDestroy")
        .Override<&T::UpdateGeometry>("UpdateGeometry")
        .Override<&T::OnFillVBO>("OnFillVBO")
        .Virtual<static_cast<Orvex::ManagedString* (T::*)()>(&T::text)>("get_text")
        .Virtual<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::text)>("set_text");
    // Adds the slots behind the ILayoutElement interface declared above, through the helper shared
    // by layout elements.
    DefineLayoutElementSlots<T>(definition);
}

} // namespace OrvexEngine::UI
