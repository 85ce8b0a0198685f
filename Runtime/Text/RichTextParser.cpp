/*
 * Turns rich text markup into a list of format changes with their positions in the original text.
 * Parse walks the text once, asks ReadTag at each position not already inside a tag, and steps
 * over what it read. ReadTag looks names up in kTagNames and reads values through the Scanner; a
 * quad adds its own closing change. IsBalanced then judges the whole list, and one misplaced tag
 * empties it, so the caller gets properly nested tags or none.
 */
#include "Runtime/Text/RichTextParser.h"

#include <charconv>

namespace Orvex {

namespace {

struct TagName {
    const char* name;
    int32_t flag;
};

// In the order they are tried; the last four are quad attributes, and as tags they close nothing.
constexpr TagName kTagNames[] = {
    {"b", kFormatBold},         {"i", kFormatItalic}, {"color", kFormatColor}, {"size", kFormatSize},
    {"material", kFormatMaterial}, {"quad", kFormatQuad}, {"x", 0},           {"y", 0},
    {"width", 0},               {"height", 0},
};
// These two index kTagNames, as do the literal case numbers in ReadTag and ReadQuadAttributes, so
// reordering the table means changing all of them.
constexpr int32_t kQuadName = 5;
constexpr int32_t kFirstAttributeName = 6;

struct NamedColor {
    const char* name;
    uint32_t rgba;
};

// Packed with red in the top byte and alpha in the lowest: orange, 0xffa500ff, is 255, 165, 0,
// 255. Names must be lower case here, as only the text compared with them is folded.
constexpr NamedColor kColors[] = {
    {"red", 0xff0000ff},    {"cyan", 0x00ffffff},     {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff}, {"white", 0xffffffff},   {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},  {"orange", 0xffa500ff},   {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},  {"olive", 0x808000ff},    {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff},
};

char FoldLow8(uint16_t unit) {
    auto c = static_cast<char>(unit & 0xFF);
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    return c;
}

bool EqualsIgnoringCase(const std::string& value, const char* name) {
    size_t i = 0;
    for (; name[i] != '\0'; ++i)
        if (i >= value.size() || FoldLow8(static_cast<uint8_t>(value[i])) != name[i])
            return false;
    return i == value.size();
}

class Scanner {
public:
    Scanner(const uint16_t* text, int32_t count) : m_Text(text), m_Count(count) {}

    // Whether the name's letters stand at p and fit before the end.
    bool MatchesName(int32_t p, const char* name) const {
        // A prefix test only: at "bold" the name "b" matches, so callers check the unit after it.
        for (int32_t i = 0; name[i] != '\0'; ++i)
            if (p + i >= m_Count || FoldLow8(m_Text[p + i]) != name[i])
                return false;
        return true;
    }

    // Zero past the end lets callers peek ahead freely, but a zero unit in the text looks the
    // same, so ReadTag also compares the position with Count.
    uint16_t At(int32_t p) const { return p < m_Count ? m_Text[p] : 0; }
    int32_t Count() const { return m_Count; }

    // The value after "=" at q, up to ">" or the end (or a space when asked); q moves past it.
    std::string ReadValue(int32_t& q, bool stopAtSpace) const {
        std::string value;
        if (q >= m_Count || m_Text[q] != '=')
            return value;
        ++q;
        // Quotes do not protect a ">" or, when asked for, a space: either ends the value even
        // inside them. q stays on the character that stopped the loop.
        while (q < m_Count && m_Text[q] != '>' && !(stopAtSpace && m_Text[q] == ' '))
            value.push_back(static_cast<char>(m_Text[q++] & 0xFF));
        if (value.size() > 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }

private:
    const uint16_t* m_Text;
    int32_t m_Count;
};

void ReadQuadFloat(const std::string& value, float& target) {
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The longest number at the front counts, so "1.5em" gives 1.5; "+1" or a leading space parses
    // nothing and leaves the target as it was.
    if (error == std::errc() && end != value.data())
        target = parsed;
}

// Reads quad attributes from q until ">" or the end; answers where reading ended.
int32_t ReadQuadAttributes(const Scanner& scanner, int32_t q, TextFormatChange& change) {
    // Names are tried at each position, so separators are skipped one unit at a time. In "size=20
    // x=0.5", size takes "20" and q stops at the space; that matches no name, and the next step
    // finds x.
    while (q < scanner.Count() && scanner.At(q) != '>') {
        bool matched = false;
        for (int32_t n = 0; n < static_cast<int32_t>(std::size(kTagNames)) && !matched; ++n) {
            const char* name = kTagNames[n].name;
            const auto length = static_cast<int32_t>(std::char_traits<char>::length(name));
            if (!scanner.MatchesName(q, name) || scanner.At(q + length) != '=')
                continue;
            matched = true;
            int32_t at = q + length;
            if (n == 0 || n == 1 || n == kQuadName) {
                q = at;
                break;
            }
            const std::string value = scanner.ReadValue(at, true);
            switch (n) {
            case 2:
                change.flags |= kFormatColor;
                change.color = RichTextParser::ParseColor(value);
                break;
            case 3:
                change.flags |= kFormatSize;
                change.size = RichTextParser::ParseTagInteger(value);
                break;
            case 4:
                change.flags |= kFormatMaterial;
                change.material = RichTextParser::ParseTagInteger(value);
                break;
            case 6:
                ReadQuadFloat(value, change.quadX);
                break;
            case 7:
                ReadQuadFloat(value, change.quadY);
                break;
            case 8:
                ReadQuadFloat(value, change.quadWidth);
                break;
            default:
                ReadQuadFloat(value, change.quadHeight);
                break;
            }
            q = at;
        }
        if (!matched)
            ++q;
    }
    return q;
}

// The tag at p, appended with its quad's closing copy; false when no tag starts there. end is the
// position of its last character.
bool ReadTag(const Scanner& scanner, int32_t p, std::vector<TextFormatChange>& changes, int32_t& end) {
    if (scanner.At(p) != '<' || p + 1 >= scanner.Count())
        return false;
    const bool closing = scanner.At(p + 1) == '/';
    const int32_t nameStart = p + (closing ? 2 : 1);
    for (int32_t n = 0; n < static_cast<int32_t>(std::size(kTagNames)); ++n) {
        const char* name = kTagNames[n].name;
        if (!scanner.MatchesName(nameStart, name))
            continue;
        int32_t q = nameStart + static_cast<int32_t>(std::char_traits<char>::length(name));
        const uint16_t after = scanner.At(q);
        const bool accepted = (q < scanner.Count() && after == '>') || (after == '=' && !closing && q < scanner.Count()) ||
                              (after == ' ' && n == kQuadName && q < scanner.Count());
        // Another letter after the name, as in "bold" for "b", rejects it; when the remaining
        // names fail too, the text is no tag.
        if (!accepted)
            continue;
        TextFormatChange change;
        change.start = p;
        change.flags = kTagNames[n].flag;
        // An attribute name used as a tag has flag 0 plus closing, so with nothing open it makes
        // IsBalanced fail and Parse return an empty list.
        if (n >= kFirstAttributeName || closing)
            change.flags |= kFormatClosing;
        if (!closing) {
            switch (n) {
            case 2:
                change.color = RichTextParser::ParseColor(scanner.ReadValue(q, false));
                // Without "=" the value is empty, so a bare color tag means white and a bare size
                // tag means 0.
                break;
            case 3:
                change.size = RichTextParser::ParseTagInteger(scanner.ReadValue(q, false));
                break;
            case 4:
                change.material = RichTextParser::ParseTagInteger(scanner.ReadValue(q, false));
                break;
            case kQuadName:
                q = ReadQuadAttributes(scanner, q, change);
                break;
            default:
                break;
            }
        }
        // A value or quad without its ">" leaves q at the count, one past the text, so the end is
        // pulled back to the last unit.
        end = std::min(q, scanner.Count() - 1);
        change.length = q - p + 1;
        changes.push_back(change);
        if (n == kQuadName && !closing) {
            // Copying the change keeps flags its attributes added, so a quad with a color still
            // pairs with its closing copy in IsBalanced. The copy takes up no text, hence length
            // 0.
            TextFormatChange close = change;
            close.flags |= kFormatClosing;
            close.length = 0;
            changes.push_back(close);
        }
        return true;
    }
    return false;
}

bool IsBalanced(const std::vector<TextFormatChange>& changes) {
    std::vector<int32_t> open;
    for (const TextFormatChange& change : changes) {
        if (!change.IsClosing()) {
            open.push_back(change.flags);
            continue;
        }
        // A closing tag must fit the newest open one: opening b, then i, then closing b finds i on
        // top and fails.
        if (open.empty() || open.back() != (change.flags & ~kFormatClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}

int32_t HexDigit(char c) {
    // Digits are not validated: every character counts by its code.
    if (c <= '9')
        return c - 48;
    if (c <= 'Z')
        return c - 55;
    return c - 87;
}

uint8_t HexPair(const std::string& value, size_t at) {
    return static_cast<uint8_t>((HexDigit(value[at]) << 4) + (HexDigit(value[at + 1]) & 15));
}

} // namespace

std::vector<TextFormatChange> RichTextParser::Parse(const uint16_t* text, int32_t count) {
    std::vector<TextFormatChange> changes;
    const Scanner scanner(text, count);
    for (int32_t p = 0; p < count; ++p) {
        int32_t end = p;
        if (ReadTag(scanner, p, changes, end))
            p = end;
    }
    if (!IsBalanced(changes))
        changes.clear();
    return changes;
}

ColorRGBA32 RichTextParser::ParseColor(const std::string& text) {
    // White is the answer for an unknown name, an empty string, or a "#" value without 3, 4, 6 or
    // 8 characters after the sign.
    ColorRGBA32 color(0xFFFFFFFFu);
    if (!text.empty() && text[0] == '#') {
        std::string value = text;
        // Short forms double each digit: "#f80" becomes "#ff8800", which reads as 255, 136, 0 with
        // alpha left at 255.
        if (value.size() == 4 || value.size() == 5) {
            value = "#";
            for (size_t i = 1; i < text.size(); ++i)
                value.append(2, text[i]);
        }
        if (value.size() == 7 || value.size() == 9) {
            color.r = HexPair(value, 1);
            color.g = HexPair(value, 3);
            color.b = HexPair(value, 5);
            if (value.size() == 9)
                color.a = HexPair(value, 7);
        }
        return color;
    }
    for (const NamedColor& named : kColors)
        if (EqualsIgnoringCase(text, named.name)) {
            color.r = static_cast<uint8_t>(named.rgba >> 24);
            color.g = static_cast<uint8_t>(named.rgba >> 16);
            color.b = static_cast<uint8_t>(named.rgba >> 8);
            color.a = static_cast<uint8_t>(named.rgba);
        }
    return color;
}

int32_t RichTextParser::ParseTagInteger(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    int32_t result = 0;
    // Clamped at each digit so that a long run of them stays at the limit. Reading stops at the
    // first non-digit: "12px" gives 12, and text without digits gives 0.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        result = std::min(result * 10 + (value[i] - '0'), kLargestTagValue);
    return negative ? 0 : result;
}

} // namespace Orvex
