/*
 * Computes the box around four points and turns rectangles into text and back. Parsing passes one
 * string_view by reference through small helpers, each cutting off what it has read, so the order
 * of the calls is the grammar. Spaces are skipped before a token, never other white space.
 */
#include "Platform/AppFramework/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Orvex {

namespace {

// Reads spaces, then the literal character; false when something else stands there.
bool Expect(std::string_view& text, char literal) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty() || text.front() != literal)
        return false;
    text.remove_prefix(1);
    return true;
}

bool ReadNumber(std::string_view& text, float& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

bool ReadPair(std::string_view& text, float& first, float& second) {
    return Expect(text, '{') && ReadNumber(text, first) && Expect(text, ',') && ReadNumber(text, second) &&
           Expect(text, '}');
}

} // namespace

Rect BoundingBox(Point a, Point b, Point c, Point d) {
    const float minX = std::min({a.x, b.x, c.x, d.x});
    const float minY = std::min({a.y, b.y, c.y, d.y});
    return {{minX, minY}, {std::max({a.x, b.x, c.x, d.x}) - minX, std::max({a.y, b.y, c.y, d.y}) - minY}};
}

// Nine significant digits are enough for a float to come back unchanged. An origin of 0, 0 and a
// size of 375 by 667 give "{{0, 0}, {375, 667}}".
std::string RectToString(const Rect& rect) {
    char text[128];
    std::snprintf(text, sizeof(text), "{{%.9g, %.9g}, {%.9g, %.9g}}", rect.origin.x, rect.origin.y,
                  rect.size.width, rect.size.height);
    return text;
}

bool RectFromString(std::string_view text, Rect& out) {
    // Parsing fills a local, so a text that breaks off halfway leaves the caller's rectangle
    // untouched.
    Rect rect;
    if (!Expect(text, '{') || !ReadPair(text, rect.origin.x, rect.origin.y) || !Expect(text, ',') ||
        !ReadPair(text, rect.size.width, rect.size.height) || !Expect(text, '}'))
        return false;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // Anything but spaces after the closing brace refuses the whole text.
    if (!text.empty())
        return false;
    out = rect;
    return true;
}

} // namespace Orvex
