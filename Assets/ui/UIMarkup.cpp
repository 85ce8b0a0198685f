// Assets/ui/UIMarkup.cpp
#include "Assets/ui/UIMarkup.h"

#include <cstdint>

namespace Game {
namespace {

// Reads colour tags in a single walk that serves both drawing and glyph requests. Walk hands each
// remaining character and its colour to a callback: Parse keeps both and StripTags only the
// character, so for the same text and markup flag they agree on what is left. ReadTag recognises a
// tag but does not move the index; Walk skips it. Escape doubles brackets so that Walk gives back
// single ones.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

enum class TagKind { kNone, kColor, kPop };

// The tag starting at the index, if one does: "[rrggbb]" (8 characters) or "[-]" (3).
TagKind ReadTag(std::u16string_view text, size_t index, Orvex::Color32Layout& color) {
    // compare cuts its count at the end of the text, so a "[" among the last characters is simply
    // no match.
    if (text.compare(index, 3, u"[-]") == 0)
        return TagKind::kPop;
    // The length test has to come first, as it keeps text[index + 7] within the text.
    if (index + 8 > text.size() || text[index + 7] != u']')
        return TagKind::kNone;
    uint8_t channels[3];
    for (size_t channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(text[index + 1 + channel * 2]);
        const int low = HexDigit(text[index + 2 + channel * 2]);
        if (high < 0 || low < 0)
            return TagKind::kNone;
        // In "[ff8000]" channel 1 reads the digits 8 and 0, giving 8 * 16 + 0 = 128.
        channels[channel] = static_cast<uint8_t>(high * 16 + low);
    }
    // Written only after all six digits have passed, so a refused tag leaves the colour alone.
    // Alpha stays as the caller set it.
    color.r = channels[0];
    color.g = channels[1];
    color.b = channels[2];
    return TagKind::kColor;
}

template <typename Emit>
void Walk(std::u16string_view text, Orvex::Color32Layout base, bool markup, Emit emit) {
    std::vector<Orvex::Color32Layout> stack{base};
    for (size_t index = 0; index < text.size(); ++index) {
        if (markup && text[index] == u'[') {
            // Tested before the tags, so "[[-]" draws "[-]" and does not end a colour.
            if (index + 1 < text.size() && text[index + 1] == u'[') {
                emit(u'[', stack.back());
                ++index;
                continue;
            }
            Orvex::Color32Layout color = base;
            const TagKind kind = ReadTag(text, index, color);
            if (kind == TagKind::kColor) {
                stack.push_back(color);
                // Seven, because the loop's own increment passes the eighth character.
                index += 7;
                continue;
            }
            if (kind == TagKind::kPop) {
                // The base colour stays on the stack, so a surplus "[-]" draws nothing, changes
                // nothing and leaves stack.back() valid.
                if (stack.size() > 1)
                    stack.pop_back();
                index += 2;
                continue;
            }
        }
        emit(text[index], stack.back());
    }
}

} // namespace

std::vector<UIColoredCharacter> UIMarkup::Parse(std::u16string_view text, Orvex::Color32Layout base,
                                                bool markup) {
    std::vector<UIColoredCharacter> characters;
    characters.reserve(text.size());
    Walk(text, base, markup, [&](char16_t character, Orvex::Color32Layout color) {
        characters.push_back({character, color});
    });
    return characters;
}

std::u16string UIMarkup::StripTags(std::u16string_view text, bool markup) {
    std::u16string plain;
    plain.reserve(text.size());
    Walk(text, {}, markup, [&](char16_t character, Orvex::Color32Layout) { plain.push_back(character); });
    return plain;
}

std::u16string UIMarkup::Escape(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (const char16_t character : text) {
        escaped.push_back(character);
        if (character == u'[')
            escaped.push_back(u'[');
    }
    return escaped;
}

} // namespace Game
