/*
 * Finds positions in GLSL text and edits it by plain character search, with no knowledge of
 * comments or syntax. The scanning helpers clamp a failed search to the end of the text, so their
 * positions can go straight into substr or insert. The section and precision functions prepare
 * texts for compiling, while the version, statement and replacement functions serve the fog patch.
 */
#include "Runtime/GfxDevice/GLES/GlslTextUtility.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace Orvex {

namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";
constexpr std::string_view kLineBreaks = "\n\r";
// The trailing space is part of the match, so a longer identifier that starts with the same
// letters is not counted.
constexpr std::string_view kVaryingKeyword = "varying ";
// The fog patch adds the fog factor and the premultiplied fog colour.
constexpr int64_t kFogVaryingCount = 2;

// Answers the text size instead of npos, also for a position already at the end, which lets
// callers chain calls without checks.
size_t SkipCharacters(std::string_view text, size_t position, std::string_view characters) {
    const size_t found = text.find_first_not_of(characters, position);
    return found == std::string_view::npos ? text.size() : found;
}

// Sign and decimal digits as the C library's integer conversion reads them, saturating instead of
// overflowing on absurdly long numbers.
int ParseLeadingInteger(std::string_view text, size_t position) {
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    // One above the largest int, so that the smallest int, -2147483648, can still be represented
    // before the sign is applied.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int>::max()} + 1;
    int64_t magnitude = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        magnitude = magnitude * 10 + (text[position] - '0');
        // Clamping after each digit keeps the next multiplication by ten well inside 64 bits. A
        // positive 2147483648 is then lowered to 2147483647 below.
        if (magnitude > kLimit)
            magnitude = kLimit;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

// "#version 300 es" gives 300, and "# version 100" gives 100. A comment ahead of the directive
// makes the answer 0.
int GetGLSLVersion(std::string_view text, size_t start) {
    size_t position = SkipCharacters(text, start, kWhitespace);
    if (position >= text.size() || text[position] != '#')
        return 0;
    position = SkipCharacters(text, position + 1, kWhitespace);
    if (text.substr(position, 7) != "version")
        return 0;
    return ParseLeadingInteger(text, SkipCharacters(text, position + 7, kWhitespace));
}

size_t SkipPreprocessorLines(std::string_view text, size_t start) {
    size_t position = SkipCharacters(text, start, kWhitespace);
    // Each pass drops one directive line and the blank space after it, so the loop stops at the
    // first code or comment, even one inside an open #ifdef.
    while (position < text.size() && text[position] == '#') {
        position = text.find_first_of(kLineBreaks, position);
        if (position == std::string_view::npos)
            return text.size();
        position = SkipCharacters(text, position, kWhitespace);
    }
    return position;
}

bool SkipToNextStatement(std::string_view text, size_t& position) {
    const size_t semicolon = text.find(';', position);
    position = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
    // Skips line breaks but not indentation: from the start of "gl_Position = p;\n  x" the
    // position ends at 17, on the first of the two spaces.
    position = SkipCharacters(text, position, kLineBreaks);
    return position < text.size();
}

// Counts each declaration as one vector. With a limit of 8, six declarations leave room for the
// two fog varyings and seven do not.
bool CanAddFogVaryings(std::string_view vertexText) {
    int64_t count = 0;
    for (size_t found = vertexText.find(kVaryingKeyword); found != std::string_view::npos;
         found = vertexText.find(kVaryingKeyword, found + kVaryingKeyword.size() - 1))
        ++count;
    return count + kFogVaryingCount <= GetGfxDeviceCaps().maxVaryingVectors;
}

bool IsArrayUniformName(const char* name, size_t nameLength, int arraySize, bool* endsInFirstElement) {
    // The minimum of four requires at least one character before the "[0]" and keeps the
    // comparison inside the name.
    const bool firstElement = nameLength >= 4 && std::memcmp(name + nameLength - 3, "[0]", 3) == 0;
    if (endsInFirstElement != nullptr)
        *endsInFirstElement = firstElement;
    return arraySize > 1 || firstElement;
}

void ReplaceAll(EngineString& text, std::string_view what, std::string_view replacement, size_t start) {
    // An empty search text matches at every position, so the loop below would never end.
    if (what.empty())
        return;
    for (size_t found = text.find(what, start); found != EngineString::npos;
         found = text.find(what, found + replacement.size()))
        text.replace(found, what.size(), replacement);
}

// Nested conditionals are matched by depth: each "#if" found before the next "#endif" raises it,
// and the section ends where it returns to 0. If the closing directive is missing, the remainder
// is left as it was.
EngineString ExtractShaderSection(std::string_view name, std::string_view text, EngineString* remainder) {
    const std::string key = "#ifdef " + std::string(name);
    const size_t keyAt = text.find(key);
    if (keyAt == std::string_view::npos)
        return EngineString();
    const size_t start = keyAt + key.size();
    size_t cursor = start;
    for (int depth = 1;;) {
        const size_t endif = text.find("#endif", cursor);
        if (endif == std::string_view::npos)
            return EngineString();
        const size_t nestedIf = text.find("#if", cursor);
        // When no further "#if" exists, the search gives npos, which is larger than any position,
        // so the test fails as needed.
        if (nestedIf < endif) {
            ++depth;
            cursor = nestedIf + 1;
            continue;
        }
        if (--depth > 0) {
            cursor = endif + 1;
            continue;
        }
        EngineString section(text.substr(start, endif - start));
        if (remainder != nullptr) {
            // The directive and the line end after it go; a text that ends at "#endif" has none.
            const size_t after = std::min(endif + 7, text.size());
            // The text may be a view of the remainder string itself, so the section and the rest
            // are both built as separate strings before the remainder is overwritten.
            EngineString rest(text.substr(0, keyAt));
            rest.append(text.substr(after));
            *remainder = std::move(rest);
        }
        return section;
    }
}

EngineString InsertFragmentPrecision(std::string_view fragmentText, bool highPrecision) {
    // A #version directive must stay ahead of all code, so the precision line goes after the
    // directives. In a fog-patched text it lands ahead of the fog declarations, which start at the
    // same place.
    const size_t preamble = SkipPreprocessorLines(fragmentText, 0);
    EngineString out(fragmentText.substr(0, preamble));
    out.append(highPrecision ? "precision highp float;\n" : "precision mediump float;\n");
    out.append(fragmentText.substr(preamble));
    return out;
}

} // namespace Orvex
