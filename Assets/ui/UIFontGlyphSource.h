// Assets/ui/UIFontGlyphSource.h
#pragma once
// The glyph source of a dynamic font: characters go into the font's texture through the script
// Font, and each glyph's record becomes the kit's metrics, measured from the baseline. It counts
// the font's texture rebuilds through the font's callback, into which it combines its own.
#include "Assets/ui/UIGlyphSource.h"
#include "OrvexEngine/Api/Font.h"

#include <memory>

namespace Game {

class UIFontGlyphSource : public UIGlyphSource {
public:
    explicit UIFontGlyphSource(OrvexEngine::Font font);
    ~UIFontGlyphSource() override;
    UIFontGlyphSource(const UIFontGlyphSource&) = delete;
    UIFontGlyphSource& operator=(const UIFontGlyphSource&) = delete;

    void RequestCharactersInTexture(std::u16string_view text, int32_t size, int32_t style) override;
    bool GetCharacterInfo(char16_t character, int32_t size, int32_t style, UIGlyph& glyph) override;
    // One size a line; 0 is the font's own size.
    float GetLineHeight(int32_t size) const override;
    // The instance ID of the font material's main texture; 0 without one.
    int32_t GetTextureID() const override;
    // The font's own material.
    OrvexEngine::Material GetMaterial() const override;

    // The source of the font, made on first use and kept until ForgetAll; null for a null or
    // destroyed font.
    static UIFontGlyphSource* Of(OrvexEngine::Font font);
    static void ForgetAll();

private:
    struct Subscription {
        UIFontGlyphSource* source;
    };

    float SizeOf(int32_t size) const;

    OrvexEngine::Font m_Font;
    // The callback's closure outlives this source; it finds the source gone.
    std::shared_ptr<Subscription> m_Subscription;
};

} // namespace Game
