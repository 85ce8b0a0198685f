// Assets/ui/UIFontGlyphSource.cpp
#include "Assets/ui/UIFontGlyphSource.h"

#include "Assets/kit/Delegate.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <map>

namespace Game {
namespace {

// The script Font's callback class, as the kit makes and combines delegates of it.
struct FontRebuilt : Delegate<void()> {
    using Layout = Orvex::ManagedDelegate;
    static constexpr const char* kClassName = "Font/FontTextureRebuildCallback";
};

std::map<int32_t, std::unique_ptr<UIFontGlyphSource>>& Sources() {
    static std::map<int32_t, std::unique_ptr<UIFontGlyphSource>> sources;
    return sources;
}

} // namespace

UIFontGlyphSource::UIFontGlyphSource(OrvexEngine::Font font)
    : m_Font(font), m_Subscription(std::make_shared<Subscription>(Subscription{this})) {
    OrvexEngine::ManagedClassOf<FontRebuilt>();
    FontRebuilt* own = MakeDelegate<FontRebuilt>(m_Subscription, [](Subscription& subscription) {
        if (subscription.source != nullptr)
            subscription.source->TextureRebuilt();
    });
    // Read, combine and write back, so the font's other subscribers stay.
    auto* combined = Orvex::ManagedDelegate::Combine(m_Font.textureRebuildCallback(), own);
    m_Font.textureRebuildCallback(static_cast<OrvexEngine::FontTextureRebuildCallback*>(combined));
}

UIFontGlyphSource::~UIFontGlyphSource() {
    m_Subscription->source = nullptr;
}

void UIFontGlyphSource::RequestCharactersInTexture(std::u16string_view text, int32_t size, int32_t style) {
    Orvex::ManagedString* characters = Orvex::ManagedHeap::NewString(
        reinterpret_cast<const uint16_t*>(text.data()), static_cast<int32_t>(text.size()));
    m_Font.RequestCharactersInTexture(characters, size, static_cast<OrvexEngine::FontStyle>(style));
}

bool UIFontGlyphSource::GetCharacterInfo(char16_t character, int32_t size, int32_t style, UIGlyph& glyph) {
    OrvexEngine::CharacterInfo info{};
    if (!m_Font.GetCharacterInfo(character, info, size, static_cast<OrvexEngine::FontStyle>(style)))
        return false;
    // The record's quad hangs from the font's ascent above the baseline (its height negative); the
    // script Font does not tell the ascent, which is taken as the font's own size.
    const float top = info.vert.y + static_cast<float>(m_Font.fontSize());
    glyph.advance = info.width;
    glyph.minX = info.vert.x;
    glyph.maxX = info.vert.x + info.vert.width;
    glyph.maxY = top;
    glyph.minY = top + info.vert.height;
    // The record's texture rectangle runs from the glyph's bottom edge up by a negative height.
    glyph.uvMinX = info.uv.x;
    glyph.uvMaxX = info.uv.x + info.uv.width;
    glyph.uvMinY = info.uv.y;
    glyph.uvMaxY = info.uv.y + info.uv.height;
    glyph.turned = info.flipped;
    return true;
}

float UIFontGlyphSource::GetLineHeight(int32_t size) const {
    return SizeOf(size);
}

int32_t UIFontGlyphSource::GetTextureID() const {
    const OrvexEngine::Material material = m_Font.material();
    if (!material)
        return 0;
    const OrvexEngine::Texture texture = material.mainTexture();
    return texture ? texture.GetInstanceID() : 0;
}

OrvexEngine::Material UIFontGlyphSource::GetMaterial() const {
    return m_Font.material();
}

float UIFontGlyphSource::SizeOf(int32_t size) const {
    return static_cast<float>(size != 0 ? size : m_Font.fontSize());
}

UIFontGlyphSource* UIFontGlyphSource::Of(OrvexEngine::Font font) {
    if (!font)
        return nullptr;
    std::unique_ptr<UIFontGlyphSource>& source = Sources()[font.GetInstanceID()];
    if (source == nullptr)
        source = std::make_unique<UIFontGlyphSource>(font);
    return source.get();
}

void UIFontGlyphSource::ForgetAll() {
    Sources().clear();
}

} // namespace Game
